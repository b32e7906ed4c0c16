// Small components that open, close or clear views from a template.

#include "engine/injection/container.h"
#include "engine/localization/localization.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_streams.h"
#include "lobby/guide/guide_controller.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/ui/dialogs/dialog_popup.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "lobby/utils/reactive_assistant.h"
#include "utils/lobby/term_format.h"
#include "views/base_popup.h"

namespace {

/// Closes the popup of its object when that object's button, usually the whole backdrop, is tapped.
class ButtonHidePopup final : public Component {
  /// The tap that opened a popup is often followed by a second one.
  static constexpr float ReleaseTime = 0.75f;

  void OnWake() override {
    _button = GetComponent<Button>();
    Streams::Clicks(*_button).ThrottleFirst(0.5).Subscribe(this, &ButtonHidePopup::OnClick);
  }
  void OnEnable() override { StartRoutine(LockBriefly()); }

  Task<> LockBriefly() {
    _button->SetInteractable(false);
    co_await Wait::Seconds(ReleaseTime);
    _button->SetInteractable(true);
  }

  void OnClick() {
    const auto popup = GetComponent<BasePopup>();
    if (!popup) return GetComponent<UIView>()->Hide();
    if (popup->CanHide()) popup->Hide();
  }

  Ref<Button> _button;
};

/// Empties the stack and hides nothing.
class ClearUIStackButton final : public Component {
  void OnWake() override {
    GetComponent<Button>()->OnClick.Add(this, [] { UIViewController::Instance()->ClearStack(); });
  }
};

/// Opens a view, by default in place of all others.
class ShowViewButton final : public Component {
 public:
  void Describe(Fields& f) override {
    f("View", _name).Required();
    f("HideAll", _hideAll);
  }

 private:
  void OnWake() override {
    ReactiveAssistant::OnClickSoundAsObservable(GetComponent<Button>(), 0.25f).Subscribe(this, [this] {
      if (_hideAll) UIViewController::Instance()->HideAll();
      UIViewController::ShowView(_name);
    });
  }

  std::string _name;
  bool _hideAll = true;
};

/// Opens a view from anything that can be tapped, button or not.
class ShowViewOnPointerClick final : public Component {
 public:
  void Describe(Fields& f) override { f("View", _name).Required(); }

 private:
  void OnWake() override { Streams::PointerClicks(GetObject()).Subscribe(this, &ShowViewOnPointerClick::OnClick); }

  void OnClick() {
    if (const auto control = GetComponent<Selectable>(); control && !control->IsInteractable()) return;
    LobbyClicks::PlaySound();
    if (UIViewController::CheckView(_name)) return;
    if (_name == ViewDB::PlayerLevel && !PrepareLevelPopup()) return;
    UIViewController::ShowView(_name);
  }

  static bool PrepareLevelPopup() {
    if (const auto guide = GuideController::Instance(); guide && !guide->IsFinish(TutorialStep::QuestClear1040)) {
      return false;
    }
    // That line of the story asks for this very tap, and must stay.
    const auto dialogue = DialogueController::Instance();
    if (!dialogue || !dialogue->isProgress || !dialogue->ShowsOnly(300, 2)) UIViewController::Instance()->HideAll();
    LobbyClicks::IsMapOnScreen() ? LobbyClicks::Count(LobbyHUDButtonCategory::Level)
                                 : LobbyClicks::Count(MissiongameButtonCategory::Level);
    return true;
  }

  std::string _name;
};

/// Answers a tap with a toast.
class ShowToastButton final : public Component {
 public:
  void Describe(Fields& f) override { f("Message", _msg); }

 private:
  void OnWake() override {
    ReactiveAssistant::OnClickSoundAsObservable(GetComponent<Button>(), 0.5f).Subscribe(this, [this] {
      BubbleupNoticeView::Toast(AppUtils::TermFormat(_msg.Key));
    });
  }

  TermKey _msg;
};

/// Answers a tap with the one-button dialog.
class DialogButton final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Title", _termTitle);
    f("Message", _termMsg);
  }

 private:
  void OnWake() override {
    ReactiveAssistant::OnClickSoundAsObservable(GetComponent<Button>(), 0.5f).Subscribe(this, [this] {
      if (const auto dialog = DialogPopup::Instance()) {
        dialog->DialogForget(_termMsg.Key, _termTitle.Key, "Dialog_OK", true, true);
      }
    });
  }

  TermKey _termTitle;
  TermKey _termMsg;
};

}  // namespace

REGISTER_COMPONENT(ButtonHidePopup);
REGISTER_COMPONENT(ClearUIStackButton);
REGISTER_COMPONENT(ShowViewButton);
REGISTER_COMPONENT(ShowViewOnPointerClick);
REGISTER_COMPONENT(ShowToastButton);
REGISTER_COMPONENT(DialogButton);
