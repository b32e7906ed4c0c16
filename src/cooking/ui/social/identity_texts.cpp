/*
 * Writes two small identity lines into the Text beside each component. UserIdText refreshes
 * whenever it is enabled, the login changes or a user code arrives. Text_Game_Ver writes what it
 * knows at the start, then writes again when the server's answer comes or the definitions are
 * refreshed.
 */
#include "cooking/ui/social/identity_texts.h"

#include <charconv>

#include "backend/player_ids.h"
#include "base/format.h"
#include "base/singleton.h"
#include "boot/profile/user_data.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/controller_version.h"
#include "cooking/state/core/settings_cooking_api.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "events/app_events.h"
#include "events/social_events.h"
#include "framework/events/event_manager.h"
#include "platform/fetch.h"

// The lobby has a support id text of its own.
REGISTER_COMPONENT_AS(UserIdText, "Common.UserIdText");
REGISTER_COMPONENT(Text_Game_Ver);

void UserIdText::OnEnable() {
  EventManager::Subscribe(this, &UserIdText::OnLoggedInChange);
  EventManager::Subscribe(this, &UserIdText::OnUserCode);
  Refresh();
}

void UserIdText::OnDisable() {
  EventManager::Unsubscribe(this, &UserIdText::OnLoggedInChange);
  EventManager::Unsubscribe(this, &UserIdText::OnUserCode);
}

// The download controller's code wins, then the support ID if user data exists; with neither, the
// text is hidden.
void UserIdText::Refresh() {
  const auto& download = Controller_Download::Instance();
  const std::string code = download ? download->UserCode() : std::string();
  const Ref<Text> text = GetComponent<Text>();
  if (!text) return;
  // Inside the game the kitchens have no code of their own: the player's ID stands here in the words that the
  // lobby's Settings give it, so that both settings windows tell one ID by one name.
  if (code.empty() && UserData::Instance()) {
    // An earlier refresh may have switched the text off, so it is switched on again here.
    text->SetEnabled(true);
    text->SetText(
        Controller_Locale::TransFormat("MapUI.Window_Settings.PlayerId", UidController::Instance().SupportId()));
    return;
  }
  text->SetEnabled(!code.empty());
  if (!code.empty()) text->SetText("u: " + code);
}

// Empty optional means no answer yet, while an empty string means the request failed. A failure
// therefore counts as an answer, and texts started later do not ask again.
std::optional<std::string>& Text_Game_Ver::ServerVersion() {
  struct Holder {
    std::optional<std::string> Value;
  };
  return Global<Holder>().Value;
}

std::string Text_Game_Ver::VersionText(const std::string& serverVersion) {
  long long number = 0;
  const char* end = serverVersion.data() + serverVersion.size();
  const auto [at, error] = std::from_chars(serverVersion.data(), end, number);
  // The number must use up the entire string: "1700000000" passes, "17a" stops at the letter, and
  // a value too large for long long gives an error. Whatever fails leaves the "s:" part blank.
  const bool whole = !serverVersion.empty() && error == std::errc() && at == end;
  const auto& version = Controller_Version::Instance();
  return Format("v: {0} {1}\nc: {2}\ns: {3}", Configs::Version().ClientVerString(), Configs::Current().BuildType,
                version ? version->ContentVersion() : std::string(), whole ? serverVersion : std::string());
}

void Text_Game_Ver::OnStart() {
  // Written before the request, so the client's and content's versions do not wait for the
  // network.
  Write();
  if (!ServerVersion()) FetchServerVersion().Forget();
  EventManager::Subscribe(this, &Text_Game_Ver::OnDefsRefreshed);
}

void Text_Game_Ver::OnDestroy() { EventManager::Unsubscribe(this, &Text_Game_Ver::OnDefsRefreshed); }

Task<> Text_Game_Ver::FetchServerVersion() {
  const HttpResponse response =
      co_await Fetch({.Method = HttpMethod::Get, .Url = Init_Api_Settings::CreateApiSettings().ServerGetVersion()});
  // The body of a failed response is dropped, and the second Write then shows the other versions
  // without it.
  ServerVersion() = response.IsSuccess() ? response.Body : std::string();
  Write();
}

void Text_Game_Ver::Write() {
  const Ref<Text> text = GetComponent<Text>();
  if (!text) return;
  // Code-like lines mean nothing to a player: only testers behind the debug gate see them.
  const bool open = Configs::Current().EnableDebugGUI;
  text->SetEnabled(open);
  text->SetText(open ? VersionText(ServerVersion().value_or("")) : std::string());
}
