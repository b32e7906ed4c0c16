/*
 * Runs the account controls: starting a login, logging out without losing the save, and a badge
 * for unseen pictures and content. The login button hands its work to the starter, then listens
 * for a later logout that sends the player back to the start. The account picture goes on to the
 * account window only once its own upload, if it is asked for one, has succeeded. The badge
 * recounts from the controllers at start and on each of four events.
 */
#include "cooking/ui/social/login_widgets.h"

#include "base/fields.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/economy/controller_avatars.h"
#include "cooking/state/economy/controller_custom_content.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/ui/animation/helper_tween.h"
#include "cooking/ui/avatars/avatar_player.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/app_events.h"
#include "events/avatar_events.h"
#include "events/custom_content_events.h"
#include "events/social_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Button_Login);
REGISTER_COMPONENT(Avatar_Login);
REGISTER_COMPONENT(Effect_Settings);

// ---- the login button ----

void Button_Login::OnStart() {
  _button = GetComponent<Button>();
  if (_button) _button->OnClick.Add(this, &Button_Login::OnClick);
}

void Button_Login::OnEnable() {
  const auto& social = Controller_Social::Instance();
  // Decided afresh on each enable: only a player logged in as a user without Facebook is watched.
  // With Facebook logged in, or no user, a later logout moves nobody.
  _watchLogout = social && !social->IsFacebookLogged() && social->IsLoggedInAsUser();
}

void Button_Login::OnDisable() { EventManager::Unsubscribe(this, &Button_Login::OnLoggedInChange); }

void Button_Login::OnClick() {
  const auto& social = Controller_Social::Instance();
  const Ref<Starter_Common>& starter = Starter_Common::AbstractInstance();
  if (!social || !starter) return;
  const bool asUser = social->IsLoggedInAsUser();
  if (asUser) {
    // Dropping the old subscription first leaves a single one however often the button is clicked.
    EventManager::Unsubscribe(this, &Button_Login::OnLoggedInChange);
    EventManager::Subscribe(this, &Button_Login::OnLoggedInChange);
  }
  // The login may outlast this button; the save goes up whatever became of it.
  starter->ProcessLogin({starter.Get(),
                         [] {
                           if (const auto& state = GameState::Instance()) state->SaveAndUpload();
                         }},
                        asUser);
}

void Button_Login::OnLoggedInChange(const Social_LoggedInChange&) {
  const auto& social = Controller_Social::Instance();
  // The exchange stands last, so an event turned away by an earlier test does not use up the
  // single return. Once it has run, _loggedOut stays true and later logouts are ignored for this
  // component's life.
  if (!social || social->IsLoggedInAsUser() || !_watchLogout || std::exchange(_loggedOut, true)) return;
  if (const auto& map = MapStarter::Instance()) map->GoToStart(true);
  if (const auto& level = Controller_Level::Instance(); level && level->IsLevelActive()) level->GoToStart(true);
}

// ---- the account's picture ----

void Avatar_Login::Describe(Fields& f) {
  f("Avatar_Player", Avatar_Player);
  f("UploadState", UploadState);
}

void Avatar_Login::OnStart() {
  _logoutClicked = false;
  if (UploadState) Upload();
}

// Called with true from the logout control and with false after the upload it waited for. With
// UploadState on and nothing uploaded yet, a click uploads and comes back here through OnUploaded:
// success goes on to the account window, failure finds firstTry false and opens the no-connection
// window, so there is no endless retry.
void Avatar_Login::TryLogout(bool firstTry) {
  const auto& social = Controller_Social::Instance();
  const Ref<Starter_Common>& starter = Starter_Common::AbstractInstance();
  if (!social || !social->IsLoggedInAsUser() || !starter) return;
  Controller_Download& download = *Controller_Download::Instance();
  if (UploadState && !_stateUploaded) {
    // A state that did not go up is not given up by logging out: a second failure only says so.
    if (!download.CheckConnection() || !firstTry) return starter->OpenNoConnectionWindow();
    // Set before Upload, which calls OnUploaded at once when the upload cannot start; set later,
    // the flag would miss that answer.
    _needLogoutAfterUpload = true;
    return Upload();
  }
  if (!UploadState && download.IsSaveUploading()) return starter->OpenWindow_Notice(NoticeMessageTypes::save_uploading);
  _logoutClicked = true;
  starter->TryShowAccountInfoOrNetworkError();
}

void Avatar_Login::Upload() {
  _stateUploaded = false;
  // An upload that cannot start (one already running, no user yet) never answers: it counts as failed.
  if (!Controller_Download::Instance()->SaveUpload({this, &Avatar_Login::OnUploaded})) OnUploaded({});
}

void Avatar_Login::OnUploaded(const Download_SaveUploaded& e) {
  _stateUploaded = e.IsSuccess;
  TryLogoutAfterUploadIfNeeded();
}

void Avatar_Login::TryLogoutAfterUploadIfNeeded() {
  // An upload begun by OnStart has no logout waiting and only records its result.
  if (std::exchange(_needLogoutAfterUpload, false)) TryLogout(false);
}

// ---- the settings badge ----

void Effect_Settings::Describe(Fields& f) {
  f("ActiveItems", ActiveItems);
  f("RotateTarget", RotateTarget);
  f("CountText", CountText);
}

void Effect_Settings::OnStart() {
  EventManager::Subscribe(this, &Effect_Settings::OnAvatarOpened);
  EventManager::Subscribe(this, &Effect_Settings::OnAvatarViewed);
  EventManager::Subscribe(this, &Effect_Settings::OnPackObtained);
  EventManager::Subscribe(this, &Effect_Settings::OnSettingsOpened);
  Refresh();
}

void Effect_Settings::OnDestroy() {
  EventManager::Unsubscribe(this, &Effect_Settings::OnAvatarOpened);
  EventManager::Unsubscribe(this, &Effect_Settings::OnAvatarViewed);
  EventManager::Unsubscribe(this, &Effect_Settings::OnPackObtained);
  EventManager::Unsubscribe(this, &Effect_Settings::OnSettingsOpened);
  Stop();
}

void Effect_Settings::Refresh() {
  const auto& avatars = Controller_Avatars::Instance();
  const auto& content = Controller_Custom_Content::Instance();
  const int newAvatars = avatars ? avatars->RecentlyOpenedAvatarsAvailableCount() : 0;
  const bool newContent = content && content->HasNewContent();
  if (newAvatars <= 0 && !newContent) return Stop();
  // New content adds one however much there is: three new pictures with content read 4, content
  // alone reads 1.
  if (CountText) CountText->SetText(std::to_string(newAvatars + (newContent ? 1 : 0)));
  Animate();
}

void Effect_Settings::Animate() {
  ShowItems(true);
  _seq = Helper_Tween::ReplaceSequence(this, _seq, true);
  if (!RotateTarget) return;
  const float from = RotateTarget->LocalAngle();
  // A full turn at even speed, repeated without end: from 30 the angle runs to -330, the same
  // direction, so the loop shows no jump.
  _seq.Append(Tween::LocalRotate(RotateTarget, from - 360, 5).SetEase(Ease::Linear)).SetLoops(-1);
}

void Effect_Settings::Stop() {
  ShowItems(false);
  _seq = Helper_Tween::ResetSequence(_seq);
}

void Effect_Settings::ShowItems(bool shown) {
  for (const Ref<SceneObject>& item : ActiveItems) {
    if (item) item->SetActive(shown);
  }
}
