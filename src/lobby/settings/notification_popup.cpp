/*
 * Runs the settings popup for notifications, which has two kinds of switch. The toggles mirror the
 * cooking side's notification controller: they are read once at injection and written back on each
 * change. The energy and wheat switches show options from the user's settings, and SetButtons
 * redraws them at every showing. The energy switch stays locked until the player's progress opens
 * it.
 */
#include "lobby/settings/notification_popup.h"

#include "base/singleton.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/messaging/controller_notifications.h"
#include "engine/injection/container.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/lobby/term_format.h"

REGISTER_COMPONENT(NotificationPopup);
REGISTER_COMPONENT(PlatformItemView);

namespace {

// Entry 0 is the off look and entry 1 the on look. With `on` true, index 0 gives false == true and
// is hidden, while index 1 gives true == true and is shown. Missing entries are skipped and extra
// ones left alone.
void ShowPair(const std::vector<Ref<SceneObject>>& pair, bool on) {
  for (size_t i = 0; i < pair.size() && i < 2; ++i) {
    if (pair[i]) pair[i]->SetActive((i == 1) == on);
  }
}

}  // namespace

void ToggleNotification::Describe(Fields& f) {
  f("Type", Type);
  f("Control", Control);
}

// A toggle without a control counts as off.
bool ToggleNotification::State() const { return Control && Control->IsOn(); }

Ref<NotificationPopup> NotificationPopup::Instance() { return Global<Ref<NotificationPopup>>(); }

void NotificationPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("Btn_WheatNoti", _btnWheatNoti);
  f("Btn_EnergyNoti", _btnEnergyNoti).Required();
  f("EnergyHint", _energyHint).Required();
  f("Obj_EnergyNoti", _objEnergyNoti);
  f("EnergyLock", _energyLock);
  f("Obj_WheatNoti", _objWheatNoti);
  f("Toggles", _toggles);
}

void NotificationPopup::Inject(Container& container) {
  BasePopup::Inject(container);
  _user = container.Resolve<UserData>();
  InitToggles();
}

void NotificationPopup::InitToggles() {
  const auto& cooking = Controller_Notifications::Instance();
  for (size_t i = 0; i < _toggles.size(); ++i) {
    const ToggleNotification& toggle = _toggles[i];
    if (!toggle.Control) continue;
    // Set silently, so that filling in the stored state neither clicks nor writes back. Without a
    // cooking controller the toggle starts on.
    toggle.Control->SetOnSilently(!cooking || cooking->GetEnabledState(toggle.Type));
    // The handler keeps the index and looks the toggle up at each change, so the order and size of
    // `_toggles` must not change after injection.
    toggle.Control->OnValueChanged.Add(this, [this, i](bool) { OnToggleValueChanged(_toggles[i]); });
  }
  if (_btnWheatNoti) _btnWheatNoti->OnClick.Add(this, &NotificationPopup::OnWheatNotiButtonClicked);
  _btnEnergyNoti->OnClick.Add(this, &NotificationPopup::OnEnergyNotiButtonClicked);
}

void NotificationPopup::OnStartShow() {
  BasePopup::OnStartShow();
  // Instance therefore gives the popup that was shown last, and none before the first showing.
  Global<Ref<NotificationPopup>>() = this;
  AppUtils::TermFormatSetParams(_energyHint, AppUtils::TermFormat(std::string(EnergyCity) + "_name"));
  SetButtons();
}

void NotificationPopup::SetButtons() {
  ShowPair(_objEnergyNoti, _user->Settings->OptionNotification_Energy.Value());
  if (_energyLock) _energyLock->SetActive(!IsEnergySwitchOpen(*_user));
  ShowPair(_objWheatNoti, _user->Settings->OptionNotification_Wheat.Value());
}

// All conditions must hold: a progress controller exists, the city's count has reached
// EnergyLevelsNeeded, and the quest is completed. With no controller the switch is closed.
bool NotificationPopup::IsEnergySwitchOpen(const UserData& user) {
  const auto& progress = Controller_Progress::Instance();
  return progress && progress->GetRecommendationCountForCity(EnergyCity) >= EnergyLevelsNeeded &&
         user.Quest->Completed.Contains(EnergyQuestNeeded);
}

void NotificationPopup::OnEnergyNotiButtonClicked() {
  // The lock is only a picture, so the press has to be checked again here. While locked, a press
  // changes nothing and makes no sound.
  if (!IsEnergySwitchOpen(*_user)) return;
  LobbyClicks::PlaySound();
  // LocalNotificationController reads this option when the application is next left, so switching
  // it needs no scheduling here.
  _user->Settings->OptionNotification_Energy = !_user->Settings->OptionNotification_Energy.Value();
  SetButtons();
}

void NotificationPopup::OnToggleValueChanged(const ToggleNotification& toggle) {
  // The same click as every other switch of the settings.
  LobbyClicks::PlaySound();
  // The new value is read from the control itself through State, not from the event's argument.
  if (const auto& cooking = Controller_Notifications::Instance()) cooking->SetEnabledState(toggle.Type, toggle.State());
}

void PlatformItemView::OnWake() {
  // Decided by the item's own target alone, and the whole object goes, not just this component.
  if (_platformTarget == PlatformTarget::iOS) GetObject().Destroy();
}
