#pragma once

// The least of guilds that the rest of the game reads: no screen ships that joins a guild, so nothing here does.

#include <string>
#include <vector>

#include "base/reactive_property.h"
#include "social/data_guild.h"
#include "social/guild_chat.h"

class GuildController {
 public:
  static constexpr int FirstToastCode = 9001;
  static constexpr int LastToastCode = 9015;
  /// Guilds open to players above this level.
  static constexpr int OpenLevel = 5;

  /// The toast text key of a guild error code; "error" for a code outside 9001 to 9015.
  static std::string GetGuildToastMessageKey(int enumCode);
  static bool IsGuildOpened();
  /// The player's guild; none, as no guild can be joined.
  static const DataGuild* CurrentGuild() { return nullptr; }
  /// Turns an open guild view to its join or create tab; there is no such view to turn.
  static void ShowJoinTab(bool /*create*/) {}
};

/// One guild member's energy help that the player has not collected yet.
struct GetHelpMembers {
  std::string message_id;
  /// Milliseconds since the Unix epoch.
  int64_t request_timestamp = 0;
  std::string sender_uid;
  std::string nickname;
  int user_pic = 0;
  std::string message_key;
};

/// The energy helps that guild members sent. Only a guild chat fills it, so it stays empty here.
class GuildHelpListController {
 public:
  static std::vector<GetHelpMembers>& GetHelps();
  static ReactiveProperty<int>& GetHelpCnt();
  static void RemoveGetHelpMembers(const std::string& messageId);
  static void ClearGetHelpMembers();
  static std::vector<int64_t> GetHelpMembersTimestamp();
  /// "{timestamp}:{sender}" of each help.
  static std::vector<std::string> GetReqHelpList();
};
