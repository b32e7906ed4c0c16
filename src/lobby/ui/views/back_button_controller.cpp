#include "base/disposable.h"
#include "boot/lobby_bindings.h"
#include "engine/input/input.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/guide/guide_dialog.h"
#include "lobby/map/change_object_controller.h"
#include "lobby/ui/cooking_status.h"
#include "lobby/ui/level/progress_level_up.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/ui/rewards/get_reward_popup.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"

namespace {

/// Gives the back key its meaning in the lobby: it undoes the nearest thing, and at last offers to quit.
class BackButtonController final : public Service, public IInitializable, public IDisposable {
 public:
  explicit BackButtonController(Container& container) { container.Fill(_uiViewManager); }

  void Initialize() override { Input::BackPressed().Add(this, &BackButtonController::OnMessage); }
  void Dispose() override { Input::BackPressed().Remove(this, &BackButtonController::OnMessage); }

 private:
  void OnMessage() {
    // A cooking window covers the whole lobby, and hears the key by itself.
    if (CookingStatus::IsAnyWindowOpen()) return;
    if (CookingStatus::IsTutorialActive() || CloseCelebration() || GuideDialog::TakeBackKey() ||
        _uiViewManager->PopLastByBackButton())
      return;
    if (!LobbyClicks::IsMapOnScreen()) return ScreenController::Instance()->Transition(ScreenState::Lobby);
    MoveToBack();
  }

  /// These two lie over the stack, so nothing beneath them may take the press.
  static bool CloseCelebration() {
    const auto& hub = UIEventHandleManage::Instance();
    if (hub && hub->ProgressLevelUp->IsActiveSelf()) return hub->ProgressLevelUp->Hide(), true;
    const auto rewards = GetRewardPopup::Instance();
    if (rewards && rewards->IsShown()) return rewards->StartTimer(), true;
    return false;
  }

  static Ref<BasePopup> OpenPopup(std::string_view name) {
    const Ref<UIView> view = UIView::FindVisible(name);
    const Ref<BasePopup> popup = view ? view->GetComponent<BasePopup>() : nullptr;
    return popup && popup->IsShown() ? popup : nullptr;
  }

  static void MoveToBack() {
    if (const auto change = OpenPopup(ViewDB::ChangeObject)) {
      if (const auto controller = ChangeObjectController::Instance()) {
        controller->CancelChange();
      } else {
        change->Hide();
      }
    } else if (const auto eventChange = OpenPopup(ViewDB::LobbyEventChangeObject)) {
      // What its cancel button calls: the shop comes back.
      eventChange->Call("Cancel");
    } else if (!OpenPopup(ViewDB::FullDialogue) && !UIViewController::CheckView(ViewDB::ExitGame)) {
      UIViewController::ShowView(ViewDB::ExitGame);
    }
  }

  Ref<UIViewController> _uiViewManager;
};

const LobbyController<BackButtonController> Bound{LobbySlot::BackButtonController};

}  // namespace
