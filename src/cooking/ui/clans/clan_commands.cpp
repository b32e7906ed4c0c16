// Script commands that read the player's clan as the cooking state holds it.

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/json.h"
#include "cooking/state/social/controller_clans.h"
#include "cooking/ui/clans/clan_chat.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/driver/script.h"

namespace {

/// The typed lines of the open chat, from the top; empty while it is not open.
JsonValue ChatTexts() {
  JsonValue texts = JsonValue::array();
  const Ref<Controller_Window> window = Manager_Window::Instance().CurrentWindow();
  const auto chat = window ? window->GetComponent<Window_Clans_Chat>() : nullptr;
  if (chat) {
    for (const std::string& text : chat->TypedTexts()) texts.push_back(text);
  }
  return texts;
}

JsonValue Describe(const Controller_Clans& clans) {
  const auto clan = clans.GetCurrentPlayerClan();
  const Controller_Clans::State& state = clans.SavedState();
  JsonValue members = JsonValue::array();
  if (clan) {
    for (const auto& [id, member] : clan->Members) members.push_back({{"id", id}, {"role", member.role}});
  }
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

void PrintClans(Script& script) {
  const auto& clans = Controller_Clans::Instance();
  if (!clans) script.Fail("no cooking state");
  script.Print(DumpJson(Describe(*clans)));
  script.Step();
}

/// A member of the printed record against a JSON value or a text: `expect-clans owner true`.
void ExpectClans(Script& script) {
  const auto& clans = Controller_Clans::Instance();
  if (!clans) script.Fail("no cooking state");
  const JsonValue record = Describe(*clans);
  const std::string key = script.Text(0);
  if (!record.contains(key)) script.Fail("no such value: " + key);
  const std::string text = script.Rest(1);
  JsonValue expected = text;
  try {
    expected = ParseJson(text);
  } catch (const std::exception&) {
  }
  if (record[key] != expected) script.Fail(Format("{0} is {1}", key, DumpJson(record[key])));
}

const ScriptCommand ClansCommand{"clans", "", PrintClans};
const ScriptCommand ExpectClansCommand{"expect-clans", "KEY JSON...", ExpectClans};

}  // namespace
