/*
 * Turns guild error codes into toast text keys, tells whether the player's level opens guilds, and
 * keeps the received energy helps beside a reactive count of them. List and count sit in one
 * global object that the static help methods share. Removing and clearing here set the count again
 * after the list changes, so code that edits the list through GetHelps has to set the count
 * itself.
 */
#include "lobby/features/guild/guild_controller.h"

#include <algorithm>

#include "base/format.h"
#include "base/singleton.h"
#include "boot/profile/user_data.h"

namespace {

// In code order, from 9001.
constexpr const char* ToastKeys[] = {
    "GuildErrorMessage_NotFound",    "GuildJoinErrorLost",
    "GuildErrorMessage_Full",        "GuildErrorMessage_AlreadyJoined",
    "GuildErrorMessage_LevelLow",    "GuildErrorMessage_Banned",
    "GuildErrorMessage_NameUsed",    "GuildErrorMessage_NameInvalid",
    "GuildErrorMessage_NotLeader",   "GuildErrorMessage_Cooldown",
    "GuildErrorMessage_RequestSent", "GuildErrorMessage_NoPermission",
    "GuildErrorMessage_NoMember",    "GuildErrorMessage_Closed",
    "GuildErrorMessage_Busy",
};
// Ties the table to the code range, 9015 - 9001 + 1 = 15 keys, so a code that passes the range
// check cannot index past the end.
static_assert(std::size(ToastKeys) == GuildController::LastToastCode - GuildController::FirstToastCode + 1);

struct HelpList {
  std::vector<GetHelpMembers> Helps;
  ReactiveProperty<int> Count;
};

HelpList& Helps() { return Global<HelpList>(); }

}  // namespace

std::string GuildController::GetGuildToastMessageKey(int enumCode) {
  if (enumCode < FirstToastCode || enumCode > LastToastCode) return "error";
  // Code 9003 gives index 2, "GuildErrorMessage_Full".
  return ToastKeys[enumCode - FirstToastCode];
}

bool GuildController::IsGuildOpened() {
  const auto user = UserData::Instance();
  // Strictly above: at OpenLevel 5, level 5 is still closed and level 6 is open. Without user data
  // guilds count as closed.
  return user && user->Level.Value() > OpenLevel;
}

std::vector<GetHelpMembers>& GuildHelpListController::GetHelps() { return Helps().Helps; }

ReactiveProperty<int>& GuildHelpListController::GetHelpCnt() { return Helps().Count; }

void GuildHelpListController::RemoveGetHelpMembers(const std::string& messageId) {
  const auto found = std::ranges::find(Helps().Helps, messageId, &GetHelpMembers::message_id);
  // An unknown id removes nothing, and the count is then set to the size it had.
  if (found != Helps().Helps.end()) Helps().Helps.erase(found);
  Helps().Count = static_cast<int>(Helps().Helps.size());
}

void GuildHelpListController::ClearGetHelpMembers() {
  Helps().Helps.clear();
  Helps().Count = 0;
}

std::vector<int64_t> GuildHelpListController::GetHelpMembersTimestamp() {
  std::vector<int64_t> times;
  for (const GetHelpMembers& help : Helps().Helps) times.push_back(help.request_timestamp);
  return times;
}

std::vector<std::string> GuildHelpListController::GetReqHelpList() {
  std::vector<std::string> requests;
  for (const GetHelpMembers& help : Helps().Helps) {
    requests.push_back(Format("{0}:{1}", help.request_timestamp, help.sender_uid));
  }
  return requests;
}
