// The player's profile popup: for now the picker of the avatar and frame with which the player stands in the weekly
// cup's tables. It closes once the picker has saved a choice, and its picture follows any change of the player's,
// a subscription's VIP picture coming or going among them.

#include "cooking/ui/avatars/window_tournament_avatar.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "events/social_events.h"
#include "framework/events/event_manager.h"
#include "views/base_popup.h"

class SetProfilePopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("AvatarPanel", _avatarPanel).Required();
  }
  void Show(bool instant, const ViewArguments& arguments) override {
    BasePopup::Show(instant, arguments);
    _avatarPanel->Show();
  }
  void ShowTips() { _avatarPanel->ShowTips(); }

 private:
  void OnWake() override { EventManager::Subscribe(this, &SetProfilePopup::OnProfileChange); }
  void OnDestroy() override { EventManager::Unsubscribe(this, &SetProfilePopup::OnProfileChange); }
  void OnProfileChange(const ProfileChange&) { _avatarPanel->SetPreview(); }
  void OnUpdate() override {
    if (IsShown() && !_avatarPanel->GetObject().IsActiveSelf()) Hide();
  }

  Ref<Window_Tournament_Avatar> _avatarPanel;
};
REGISTER_COMPONENT(SetProfilePopup);
