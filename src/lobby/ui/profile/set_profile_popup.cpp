// The player's profile popup: the picker of the avatar and frame with which the player stands in the weekly cup's
// tables, and the row of the town's own profile pictures. It closes once the picker has saved a choice, and its
// picture follows any change of the player's, a subscription's VIP picture coming or going among them.

#include <any>

#include "analytics/events/player_reports.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "cooking/ui/avatars/window_tournament_avatar.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/social_events.h"
#include "framework/events/event_manager.h"
#include "lobby/ui/profile/profile_image_scroller_view.h"
#include "lobby/utils/reactive_assistant.h"
#include "views/base_popup.h"

using AnalyticsController::ProfilePopupOpenedBy;

class SetProfilePopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("AvatarPanel", _avatarPanel).Required();
    f("Pictures", _pictures).Required();
    f("ConfirmButton", _confirm).Required();
  }
  /// The one argument, where it was opened from, goes into the report of a changed picture.
  void Show(bool instant, const ViewArguments& arguments) override {
    const auto* openedBy = arguments.empty() ? nullptr : std::any_cast<ProfilePopupOpenedBy>(&arguments[0]);
    _openedBy = openedBy ? *openedBy : ProfilePopupOpenedBy::None;
    BasePopup::Show(instant, arguments);
    _avatarPanel->Show();
    if (const auto user = UserData::Instance()) _pictures->Show(user->ProfileData->Profile.Value());
  }
  void ShowTips() { _avatarPanel->ShowTips(); }

 private:
  void OnWake() override {
    EventManager::Subscribe(this, &SetProfilePopup::OnProfileChange);
    _confirm->OnClick.Add(this, &SetProfilePopup::OnConfirm);
  }
  void OnDestroy() override { EventManager::Unsubscribe(this, &SetProfilePopup::OnProfileChange); }
  void OnProfileChange(const ProfileChange&) { _avatarPanel->SetPreview(); }
  void OnUpdate() override {
    if (IsShown() && !_avatarPanel->GetObject().IsActiveSelf()) Hide();
  }

  // The name is not edited here (it comes from the server), so the report always tells of the picture alone.
  void OnConfirm() {
    const auto user = UserData::Instance();
    if (!user || !_pictures->GetObject().IsActiveSelf()) return;
    ProfileDataLocal& profile = *user->ProfileData;
    const int chosen = _pictures->Selected();
    if (chosen == profile.Profile.Value()) return;
    // Told before it is kept, so that its count is of the changes before this one.
    AnalyticsController::LogEvent_PROFILE_PICTURE_SET(chosen, _openedBy, false);
    profile.SetProfileImage(chosen);
    if (auto* save = UserProfileSaveController::Instance()) save->Save(true);
  }

  Ref<Window_Tournament_Avatar> _avatarPanel;
  Ref<ProfileImageScrollerView> _pictures;
  Ref<Button> _confirm;
  ProfilePopupOpenedBy _openedBy = ProfilePopupOpenedBy::None;
};
REGISTER_COMPONENT(SetProfilePopup);

/// Opens the profile popup in place of all others, saying where from.
class ShowProfileButton final : public Component {
 public:
  void Describe(Fields& f) override { f("OpenedBy", _openedBy); }

 private:
  void OnWake() override {
    ReactiveAssistant::OnClickSoundAsObservable(GetComponent<Button>(), 0.25f).Subscribe(this, [this] {
      UIViewController::Instance()->HideAll();
      UIViewController::ShowView(ViewDB::SetProfile, _openedBy);
    });
  }

  ProfilePopupOpenedBy _openedBy = ProfilePopupOpenedBy::None;
};
REGISTER_COMPONENT(ShowProfileButton);
