/*
 * Drives the settings popup and the HUD button that opens it. Inject resolves the user, binds the
 * buttons and subscribes the name label; each showing then redraws switches, texts and login state
 * from the shared user data and controllers. A click on one of the three switches writes the
 * option first and redraws from it afterwards, so the pictures follow the stored values and keep
 * no state of their own. Music and sound changes are also passed to the cooking side when its
 * controller exists.
 */
#include "lobby/settings/settings_popup.h"

#include "analytics/events/account_reports.h"
#include "analytics/user_properties.h"
#include "backend/environment.h"
#include "backend/player_ids.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "cooking/state/core/controller_settings.h"
#include "engine/injection/container.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "framework/log/debug.h"
#include "lobby/ui/lobby_clicks.h"
#include "platform/device.h"
#include "utils/lobby/term_format.h"
#include "views/view_db.h"

REGISTER_COMPONENT(SettingsButton);
REGISTER_COMPONENT(SettingsPopup);

namespace {

// Comparing `i == 1` with `on` gives each element its state: for on = true, element 0 gets false
// and element 1 gets true. A short list or an unset entry is skipped, and entries past the second
// are left as they are.
void ShowPair(const std::vector<Ref<SceneObject>>& pair, bool on) {
  for (size_t i = 0; i < pair.size() && i < 2; ++i) {
    if (pair[i]) pair[i]->SetActive((i == 1) == on);
  }
}

void SetActiveIf(const Ref<SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// Does nothing for an unset button, so those not marked Required, such as haptic and copy, can go
// through the same call.
void Bind(const Ref<Button>& button, SettingsPopup* owner, void (SettingsPopup::*method)()) {
  if (button) button->OnClick.Add(owner, method);
}

}  // namespace

void SettingsButton::OnWake() {
  if (const auto button = GetComponent<Button>()) button->OnClick.Add(this, &SettingsButton::OnClick);
}

void SettingsButton::OnClick() {
  LobbyClicks::CountOnMap(LobbyHUDButtonCategory::Option);
  LobbyClicks::PlaySound();
  UIViewController::ShowViewWith(ViewDB::Settings, {});
}

void SettingsPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("Obj_SoundEffect", _objSoundEffect);
  f("Obj_BGM", _objBGM);
  f("Obj_Haptic", _objHaptic);
  f("Text_Version", _textVersion).Required();
  f("Text_PlayerID", _textPlayerID).Required();
  f("Text_UserName", _textUserName);
  f("Btn_SoundEffect", _btnSoundEffect).Required();
  f("Btn_BGM", _btnBGM).Required();
  f("Btn_Haptic", _btnHaptic);
  f("Btn_Notification", _btnNotification).Required();
  f("Btn_Language", _btnLanguage).Required();
  f("copyBtn", _copyBtn);
  f("Obj_Login", _objLogin);
  f("Obj_Logout", _objLogout);
  f("Obj_Facebook", _objFacebook);
  f("Obj_Apple", _objApple);
  f("grid", _grid);
}

// `_user` has to be resolved before the subscription below, which reads its profile at once. The
// click handlers use it too, without a check.
void SettingsPopup::Inject(Container& container) {
  BasePopup::Inject(container);
  _user = container.Resolve<UserData>();
  Bind(_btnSoundEffect, this, &SettingsPopup::OnSEButtonClicked);
  Bind(_btnBGM, this, &SettingsPopup::OnBGMButtonClicked);
  Bind(_btnHaptic, this, &SettingsPopup::OnHapticButtonClicked);
  Bind(_btnNotification, this, &SettingsPopup::OnNotificationButtonClicked);
  Bind(_btnLanguage, this, &SettingsPopup::OnLanguageButtonClicked);
  Bind(_copyBtn, this, &SettingsPopup::CopyPlayerId);
  // A name that changes later reaches the label through this subscription, without waiting for the
  // next showing.
  if (_textUserName) {
    _user->ProfileData->NickName.Subscribe(
        this, [this](const std::string& name) { AppUtils::TermSetFont(_textUserName, name); });
  }
}

void SettingsPopup::OnStartShow() {
  BasePopup::OnStartShow();
  SetButtons();
  SetTexts();
  SetLoggedIn();
  // Comes after SetLoggedIn, which switches objects on and off; counted earlier, any of them
  // inside the grid could give the wrong spacing. Each active child adds 1: four give 43, five
  // give 23.
  if (_grid) {
    int buttons = 0;
    for (const Ref<Transform>& child : _grid->GetTransform().Children()) buttons += child->GetObject().IsActiveSelf();
    _grid->Spacing = GridSpacing(buttons);
  }
}

// Redraws all three pairs whichever option changed, so a handler needs just this one call after
// its write.
void SettingsPopup::SetButtons() {
  const SettingsLocal& settings = *_user->Settings;
  ShowPair(_objSoundEffect, settings.OptionSoundEffect.Value());
  ShowPair(_objBGM, settings.OptionBGM.Value());
  ShowPair(_objHaptic, settings.OptionHaptic.Value());
}

// No space is added between the term and the version, so the term has to bring its own; the build
// part gets its space here.
std::string VersionText() {
  std::string version = AppUtils::TermFormat("set_up_13") + GlobalVars::Version();
  // The reader logs its own failure and gives nothing.
  if (const std::string build = AnalyticsController::ReadBuildNumber(); !build.empty()) {
    version += " " + AppUtils::TermFormat("set_up_build", build);
  }
  return version;
}

void SettingsPopup::SetTexts() {
  AppUtils::TermFormat(_textPlayerID, "UISettings_PlayerID", UidController::Instance().SupportId());
  // An empty name leaves the label's present text alone.
  if (_textUserName && !_user->ProfileData->NickName.Value().empty()) {
    AppUtils::TermSetFont(_textUserName, _user->ProfileData->NickName.Value());
  }
  AppUtils::TermSetFont(_textVersion, VersionText());
}

void SettingsPopup::SetLoggedIn() {
  const LoginPlatformController& login = LoginPlatformController::Instance();
  // Facebook wins when both ids are set: its object is shown and Apple's hidden. With neither id,
  // only the login and logout objects are switched here.
  const bool facebook = !login.FacebookId().empty(), apple = !login.AppleId().empty();
  const bool loggedIn = facebook || apple;
  SetActiveIf(_objLogin, !loggedIn);
  SetActiveIf(_objLogout, loggedIn);
  if (facebook) {
    SetActiveIf(_objFacebook, true);
    SetActiveIf(_objApple, false);
  } else if (apple) {
    SetActiveIf(_objFacebook, false);
    SetActiveIf(_objApple, true);
  }
}

void SettingsPopup::OnBGMButtonClicked() {
  ReactiveProperty<bool>& option = _user->Settings->OptionBGM;
  if (LobbyClicks::IsMapOnScreen()) {
    // Read before the toggle, so the value names the action about to happen: music that is on now
    // counts as BGM_Off. The extra event goes out for switching off alone.
    LobbyClicks::Count(option.Value() ? LobbyHUDButtonCategory::BGM_Off : LobbyHUDButtonCategory::BGM_On);
    if (option.Value()) AnalyticsController::LogDBEvent(AnalyticsController::AppEventType::BGM_off);
  }
  LobbyClicks::PlaySound();
  option = !option.Value();
  // Runs after the toggle and passes the new value on. The instance may be null, in which case the
  // option alone changes.
  if (const auto& cooking = Controller_Settings::Instance()) cooking->SetMusicOn(option.Value());
  SetButtons();
}

void SettingsPopup::OnSEButtonClicked() {
  ReactiveProperty<bool>& option = _user->Settings->OptionSoundEffect;
  if (LobbyClicks::IsMapOnScreen()) {
    LobbyClicks::Count(option.Value() ? LobbyHUDButtonCategory::Effect_Off : LobbyHUDButtonCategory::Effect_On);
    if (option.Value()) AnalyticsController::LogDBEvent(AnalyticsController::AppEventType::effect_off);
  }
  // Before the toggle: turning effects off still clicks, turning them on does not.
  LobbyClicks::PlaySound();
  option = !option.Value();
  // As with music, the cooking side must hear the value after the toggle, not the one the click
  // was counted with.
  if (const auto& cooking = Controller_Settings::Instance()) cooking->SetSoundsOn(option.Value());
  SetButtons();
}

// Haptics share the ETC category, the same for on and off, and nothing is passed to the cooking
// controller.
void SettingsPopup::OnHapticButtonClicked() {
  LobbyClicks::CountOnMap(LobbyHUDButtonCategory::ETC);
  LobbyClicks::PlaySound();
  _user->Settings->OptionHaptic = !_user->Settings->OptionHaptic.Value();
  SetButtons();
}

void SettingsPopup::OnLanguageButtonClicked() {
  LobbyClicks::PlaySound();
  UIViewController::ShowViewWith(ViewDB::Language, {});
}

void SettingsPopup::OnNotificationButtonClicked() {
  LobbyClicks::CountOnMap(LobbyHUDButtonCategory::Push);
  LobbyClicks::PlaySound();
  UIViewController::ShowViewWith(ViewDB::Notification, {});
}

void SettingsPopup::CopyPlayerId() {
  LobbyClicks::PlaySound();
  // Copies the same SupportId that SetTexts puts in the label, but without the wording around it.
  Device::Current().SetClipboard(UidController::Instance().SupportId());
}
