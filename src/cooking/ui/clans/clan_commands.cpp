// Script commands that read the player's clan as the cooking state holds it.

#include <nlohmann/json.hpp>

#include "cooking/state/social/controller_clans.h"
#include "cooking/state/social/controller_clans_tournaments.h"
#include "cooking/ui/clans/clan_chat.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/driver/record_commands.h"
#include "engine/driver/script.h"

namespace {

/// The typed lines of the open chat, from the top; empty while it is not open.
JsonValue ChatTexts() {
  // Starting from an explicit array makes a closed chat print as [] and not as null, so a script
  // can compare it with an empty list.
  JsonValue texts = JsonValue::array();
  const Ref<Controller_Window> window = Manager_Window::Instance().CurrentWindow();
  // Only the current window is looked at. When there is none, or it carries no chat component, the
  // pointer stays null and the list empty.
  const auto chat = window ? window->GetComponent<Window_Clans_Chat>() : nullptr;
  if (chat) {
    for (const std::string& text : chat->TypedTexts()) texts.push_back(text);
  }
  return texts;
}

// Gathers the saved state and the loaded clan record into one object. The id under "clan" comes
// from the saved state, while name, members and openness come from the record, so without a record
// the id is still reported beside an empty name, no members and false.
JsonValue Describe(const Controller_Clans& clans) {
  const auto clan = clans.GetCurrentPlayerClan();
  const Controller_Clans::State& state = clans.SavedState();
  JsonValue members = JsonValue::array();
  if (clan) {
    for (const auto& [id, member] : clan->Members) members.push_back({{"id", id}, {"role", member.role}});
  }
  // The check of clan comes first in "owner", since GroupId can only be read from a record that
  // exists. "joined" turns true as soon as the saved join time is later than the minimum date.
  return {{"clan", state.CurrentPlayerClan},
          {"name", clan ? clan->Name : ""},
          {"open", clan ? clan->IsOpenGroup : false},
          {"members", members},
          {"owner", clan && clans.IsPlayerOwnClan(clan->GroupId)},
          {"request", state.LastClanRequest},
          {"joined", state.ClanJoinDateTime > DateTime::MinValue()},
          {"help_request", state.CurrentHelpRequest},
          {"last_message", state.LastChannelMessageId},
          {"player", Controller_Clans::PlayerId()},
          {"chat", ChatTexts()}};
}

// Gives the commands a reference, so they need no null check of their own. The dereference relies
// on Fail not returning.
const Controller_Clans& Clans(const Script& script) {
  const auto& clans = Controller_Clans::Instance();
  if (!clans) script.Fail("no cooking state");
  return *clans;
}

// The record is built anew at each call, here and in ExpectClans, so a script sees the state at
// the moment its command runs.
void PrintClans(Script& script) { PrintRecord(script, Describe(Clans(script))); }
/// `expect-clans owner true`.
void ExpectClans(Script& script) { ExpectRecordMember(script, Describe(Clans(script))); }

/// The clan cup as the cooking state saves it, with the place and league that the clan's data gives.
JsonValue DescribeCup(const Script& script) {
  const auto& cups = Controller_Clans_Tournaments::Instance();
  if (!cups) script.Fail("no cooking state");
  const Controller_Clans_Tournaments::State& state = cups->SavedState();
  // An explicit object keeps "completed" as {} when no event has been finished; a default JSON
  // value would be null.
  JsonValue completed = JsonValue::object();
  for (const auto& [name, points] : state.CompletedEvents) completed[name] = points;
  return {{"name", state.Info_Event_Progress.Name},
          {"progress", state.Info_Event_Progress.Progress},
          {"completed", completed},
          {"visits", state.MapVisitCountWithReward},
          {"place", cups->GetFinalPlace()},
          {"league", cups->GetFinalLeague()},
          {"reward", cups->IsLastEventRewardAvailable()}};
}

void PrintCup(Script& script) { PrintRecord(script, DescribeCup(script)); }
/// `expect-clans-cup visits 0`.
void ExpectCup(Script& script) { ExpectRecordMember(script, DescribeCup(script)); }

// Each constant ties a script word to its handler. The printing commands take no arguments, while
// the expecting ones take a member's key and the JSON it should hold.
const ScriptCommand ClansCommand{"clans", "", PrintClans};
const ScriptCommand CupCommand{"clans-cup", "", PrintCup};
const ScriptCommand ExpectCupCommand{"expect-clans-cup", "KEY JSON...", ExpectCup};
const ScriptCommand ExpectClansCommand{"expect-clans", "KEY JSON...", ExpectClans};

}  // namespace
