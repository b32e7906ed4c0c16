#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backend/braincloud/braincloud_records.h"
#include "backend/braincloud/group_service.h"
#include "base/enum.h"
#include "base/fields.h"

/// The kind of a clan chat message.
NAMED_ENUM(Content_MessageType, Message, Sticker, Help, Notice, BattlePassNotice);

namespace Content_MessageTypeFactory {
inline Content_MessageType DefaultValue() { return Content_MessageType::Message; }
/// By name, then ignoring case; anything else is a typed message, and logged.
Content_MessageType Parse(std::string_view text);
bool TryParse(std::string_view text, Content_MessageType& value);
}  // namespace Content_MessageTypeFactory

namespace Content_MessageTypeFactoryExtensions {
std::string ConvertToString(Content_MessageType value);
}  // namespace Content_MessageTypeFactoryExtensions

/// The help a clan's members gave, as the help scripts count it.
struct Counters_Help {
  int total_count = 0;
  std::map<std::string, int> user_help_count;
  std::map<std::string, int> total_count_days_split;
  std::map<std::string, std::map<std::string, int>> user_help_count_days_split;

  void Describe(Fields& f) {
    f("total_count", total_count);
    f("user_help_count", user_help_count);
    f("total_count_days_split", total_count_days_split);
    f("user_help_count_days_split", user_help_count_days_split);
  }
};

/// The cooking side's data block of a clan: written by the server's scripts, read after each full read.
struct Container_Cooking_Group_Data {
  Dto::StandardEventMetadata event_metadata;
  /// Each open help request's message id, and who answered it.
  std::map<std::string, std::vector<std::string>> help_requests;
  Counters_Help help_requests_counters;

  void Describe(Fields& f) {
    f("event_metadata", event_metadata);
    f("help_requests", help_requests);
    f("help_requests_counters", help_requests_counters);
  }
};

/// One clan in the group cache.
class Data_Cooking_Group final : public GroupDataOf<Container_Cooking_Group_Data> {};

/// The request of both help scripts.
struct Dto_Clan_Help {
  std::string group_id;
  std::string message_id;

  JsonValue ToJsonValue() const;
};
using Dto_Send_Clan_Help = Dto_Clan_Help;
using Dto_Claim_Clan_Help = Dto_Clan_Help;
