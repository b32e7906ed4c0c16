/*
 * Wraps the download panels in a title popup and a lobby popup, and adds a support popup and a HUD
 * button. In both download popups, Requested starts StartDownload; a failure ends it early with
 * the panels back at their offer, so another click tries again. Success sets _isCompleted, the
 * flag that WaitForComplete polls. The lobby popup also carries a Request, whose actions are taken
 * out of it as they run.
 */
#include "lobby/delivery/download_popups.h"
#include "lobby/map/map_controller.h"

#include "backend/environment.h"
#include "backend/player_ids.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_streams.h"
#include "engine/views/ui_view.h"
#include "lobby/delivery/download_panels.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/ui/hud/lobby_hud_button.h"
#include "platform/device.h"
#include "views/ui_view_controller.h"

REGISTER_COMPONENT(DownloadAssetsTitlePopup);
REGISTER_COMPONENT(DownloadAssetsPopup);
REGISTER_COMPONENT(DownloadErrorLoadingPopup);

void DownloadAssetsTitlePopup::Describe(Fields& f) { f("Panels", _panels).Required(); }

void DownloadAssetsTitlePopup::OnWake() {
  _panels->Requested.Add(this, [this] { StartDownload().Forget(); });
}

Task<> DownloadAssetsTitlePopup::WaitForComplete() {
  // Cleared before each wait, since a flag left over from an earlier download would end this one
  // at once.
  _isCompleted = false;
  _panels->ShowOffer();
  GetComponent<UIView>()->Show();
  co_await Wait::Until([this] { return _isCompleted; });
}

Task<> DownloadAssetsTitlePopup::StartDownload() {
  // After a failure the flag stays false, so WaitForComplete goes on holding the title screen.
  if (!co_await _panels->Download()) co_return;
  co_await Wait::NextFrame();
  _isCompleted = true;
  GetComponent<UIView>()->Hide();
}

void DownloadAssetsPopup::Open(Request request) {
  // If no popup comes back, the request is dropped and none of its actions run.
  if (const auto popup = UIViewController::ShowView<DownloadAssetsPopup>(ViewDB::DownloadAssets)) {
    popup->SetView(std::move(request));
  }
}

void DownloadAssetsPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("Panels", _panels).Required();
  f("Back", _btnBack).Required();
}

void DownloadAssetsPopup::DescribeOperations(Operations& op) {
  BasePopup::DescribeOperations(op);
  op("Decline", &DownloadAssetsPopup::Decline);
}

void DownloadAssetsPopup::OnWake() {
  _panels->Requested.Add(this, [this] { StartDownload().Forget(); });
}

void DownloadAssetsPopup::SetView(Request request) {
  // Replaces the whole request, so actions left unused by an earlier opening are not carried over.
  _request = std::move(request);
  _isCompleted = false;
  _btnBack->SetActive(!_request.Force);
  _panels->ShowOffer();
}

Task<> DownloadAssetsPopup::WaitForComplete(Action<> onComplete, bool force) {
  // Goes through SetView and so discards a request set by Open; OnHide, OnCompleteHide and
  // TargetMapArea are empty for this download.
  SetView({.OnComplete = std::move(onComplete), .Force = force});
  co_await Wait::Until([this] { return _isCompleted; });
}

bool DownloadAssetsPopup::CanHide() const { return _panels->IsShowingProgress(); }

void DownloadAssetsPopup::Decline() {
  // Hidden first, so that a popup opened by the action is not hidden again by this call. The
  // exchange empties OnHide before the action runs, which keeps a second call from repeating it
  // and leaves a newly set request alone.
  Hide();
  std::exchange(_request.OnHide, {})();
}

Task<> DownloadAssetsPopup::StartDownload() {
  if (!co_await _panels->Download()) co_return;
  // The area is initialised before OnComplete is called. Without a map, or with no area named,
  // this step is skipped and the actions still run.
  if (MapController* map = MapController::Instance(); map && !_request.TargetMapArea.empty()) {
    map->Init_MapArea(_request.TargetMapArea, false);
  }
  std::exchange(_request.OnComplete, {})();
  // OnComplete runs right after the download, OnCompleteHide a second later. The flag is set after
  // that second too, so WaitForComplete outlasts OnComplete.
  co_await Wait::Seconds(1);
  _isCompleted = true;
  std::exchange(_request.OnCompleteHide, {})();
  Hide();
}

void DownloadErrorLoadingPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("UID", _uid).Required();
}

void DownloadErrorLoadingPopup::DescribeOperations(Operations& op) {
  BasePopup::DescribeOperations(op);
  op("CopyId", &DownloadErrorLoadingPopup::CopyId);
  op("MoveToSupport", &DownloadErrorLoadingPopup::MoveToSupport);
}

void DownloadErrorLoadingPopup::Show(bool instant, const ViewArguments& arguments) {
  BasePopup::Show(instant, arguments);
  const UidController& user = UidController::Instance();
  // Read anew at each showing. CopyId puts this id on the clipboard, not the support line that the
  // label shows.
  _id = user.SupportId();
  _uid->SetText(user.SupportLine());
}

void DownloadErrorLoadingPopup::CopyId() { Device::Current().SetClipboard(_id); }

void DownloadErrorLoadingPopup::MoveToSupport() { PlatformURLUtils::MoveToFaceBookSupport(); }

namespace {

/// A HUD button for the download. Nothing ever switches it on: the quests offer their downloads themselves.
class DownloadAssetsButton final : public Component, public ILobbyHUDButtonTutorial, public ILobbyHUDButtonLayout {
 public:
  void Describe(Fields& f) override {
    // The layout may be absent: LayoutUpdate then does nothing.
    f("Layout", _verticalLayoutGroup);
    f("Quest", _quest);
  }
  void Inject(Container&) override {
    // A second tap while the popup opens would open it again.
    Streams::Clicks(*GetComponent<Button>())
        .ThrottleFirst(0.25)
        .Subscribe(this, &DownloadAssetsButton::OnButtonClicked);
    TrySetObject();
    if (const Ref<QuestController> quests = QuestController::Instance(); quests && CantEnable()) {
      quests->ObservableQuestClear(_quest).Subscribe(this, [this](bool) { TrySetObject(); });
    }
    // Comes last and so overrides what TrySetObject has just set: the button starts out hidden.
    SetActive(false);
  }

  bool CantEnable() const override { return false; }
  void TrySetObject() override {
    // Remembered so that the column is settled only when the visibility has really changed.
    const bool wasOn = IsActiveSelf();
    SetObject(!CantEnable());
    if (IsActiveSelf() != wasOn) LayoutUpdate();
  }
  void SetObject(bool onOff) override {
    const Ref<LobbyHUDButton> hud = GetComponent<LobbyHUDButton>();
    // Being allowed is not enough: the object also needs a LobbyHUDButton that reports itself as
    // showed.
    SetActive(onOff && hud && hud->IsShowed());
  }
  void LayoutUpdate() override {
    if (_verticalLayoutGroup) SettleLayout().Forget();
  }

 private:
  void OnButtonClicked() {
    DownloadAssetsPopup::Open({.OnComplete = {this, [this] { TrySetObject(); }}});
  }
  /// The buttons of the column come back to where the layout has put them, not where they stood before.
  Task<> SettleLayout() {
    // The layout gets a frame to place the buttons before their positions are taken over.
    co_await Wait::NextFrame();
    for (const Ref<LobbyHUDButton>& button : _verticalLayoutGroup->GetComponentsInChildren<LobbyHUDButton>())
      button->UpdateInitPos();
  }

  Ref<VerticalLayout> _verticalLayoutGroup;
  /// Whose completion makes a button that cannot show yet look again.
  int _quest = 1060;
};

REGISTER_COMPONENT(DownloadAssetsButton);

}  // namespace
