/*
 * Shows the lobby's message boxes and carries the player's answer back to the caller. The shared
 * base sets the texts and offers the OK press as a one-time stream; one box adds a picture for a
 * single message, another adds a second button for refusing. Callers either wait on the stream or
 * use the forgetting forms, which subscribe for them. Boxes are reused, so each showing has to
 * replace the texts and handlers of the one before.
 */
#include "lobby/ui/dialogs/dialog_popup.h"

#include "base/singleton.h"
#include "boot/scene_name.h"
#include "engine/render/text.h"
#include "engine/scene/application.h"
#include "engine/scene/object_streams.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/features/guild/guild_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/utils/reactive_assistant.h"
#include "utils/core/scene_load.h"
#include "utils/lobby/term_format.h"

namespace {

/// Asks before the back key ends the game.
class ExitGamePopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    // Required because OnStart uses the button without a check.
    f("Yes", _buttonYes).Required();
  }

 private:
  void OnStart() override {
    _buttonYes->OnClick.Add(this, [] { Application::Quit(); });
  }

  Ref<Button> _buttonYes;
};

}  // namespace

REGISTER_COMPONENT(DialogPopup);
REGISTER_COMPONENT(RequestPopup);
REGISTER_COMPONENT(DialogPlatformLoginSuccessPopup);
REGISTER_COMPONENT(ExitGamePopup);

void MessagePopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("OK", _buttonOK).Required();
  f("Message", _textMsg).Required();
  f("Title", _textTitle).Required();
  f("LabelOK", _textOK).Required();
}

// The message may be a term key or ready-made text, whereas the title and the button label are
// always looked up as terms. With `buttonEnable` false the OK button is hidden, which leaves the
// player no press to confirm with.
void MessagePopup::SetTexts(std::string_view termMsg, std::string_view termTitle, std::string_view termOK,
                            bool buttonEnable) {
  AppUtils::CheckTermKey(termMsg) ? AppUtils::TermFormat(_textMsg, termMsg) : AppUtils::TermSetFont(_textMsg, termMsg);
  AppUtils::TermFormat(_textTitle, termTitle);
  AppUtils::TermFormat(_textOK, termOK);
  _buttonOK->SetActive(buttonEnable);
}

Observable<> MessagePopup::Confirmation(bool clearUiStack) {
  const Ref<MessagePopup> self = this;
  // Being covered is not closing: the button must still work when the popup returns.
  const Observable<> closings =
      Streams::Disables(GetObject()).Where([self] { return !self || !self->_viewManager->Contains(self->GetView()); });
  // Only the first press counts, and the box is dismissed before steps added after this one run.
  // Anything a caller opens in its answer therefore comes up after this box was told to hide.
  return ReactiveAssistant::OnClickSoundAsObservable(_buttonOK).TakeUntil(closings).First().Do(
      [self, clearUiStack] { self->Dismiss(clearUiStack); });
}

void MessagePopup::Dismiss(bool clearUiStack) {
  if (clearUiStack) ClearStack();
  Hide();
}

Ref<DialogPopup> DialogPopup::Instance() { return Global<Ref<DialogPopup>>(); }

void DialogPopup::Inject(Container& container) {
  MessagePopup::Inject(container);
  // The box injected last is the one Instance returns.
  Global<Ref<DialogPopup>>() = this;
}

void DialogPopup::Describe(Fields& f) {
  MessagePopup::Describe(f);
  f("Picture", _picture);
}

// Holds for the next message only; returns the box itself so that the message call can follow
// directly.
DialogPopup& DialogPopup::WithPicture(std::string_view sprite) {
  _nextPicture = sprite;
  return *this;
}

Observable<> DialogPopup::DialogObservable(std::string_view termMsg, std::string_view termTitle,
                                           std::string_view termOK, bool buttonEnable, bool clearUiStack) {
  SetTexts(termMsg, termTitle, termOK, buttonEnable);
  if (_picture) {
    // Kept at the first message, before any other takes its place: the template's picture is not there yet when the
    // popup wakes.
    if (!_usualPicture) _usualPicture = _picture->GetSprite();
    _picture->SetSprite(_nextPicture.empty() ? _usualPicture : Sprite::Find(_nextPicture));
  }
  // Used up even where the box has no picture, so it cannot turn up with a later message.
  _nextPicture.clear();
  Show();
  return Confirmation(clearUiStack);
}

void DialogPopup::DialogForget(std::string_view termMsg, std::string_view termTitle, std::string_view termOK,
                               bool buttonEnable, bool clearUiStack) {
  // The empty handler is there to set the stream going: the dismissal is one of its steps.
  DialogObservable(termMsg, termTitle, termOK, buttonEnable, clearUiStack).Subscribe(this, [] {});
}

void RequestPopup::Describe(Fields& f) {
  MessagePopup::Describe(f);
  f("No", _buttonNO).Required();
  f("LabelNo", _textCancel).Required();
}

// Clears the handlers of both buttons, so an earlier question's answers cannot fire for this one.
// It must run before the new OK handler is attached, or it would remove that as well.
void RequestPopup::SetRefusal(std::string_view termNO, Action<> onNo, bool clearUiStack) {
  AppUtils::TermFormat(_textCancel, termNO);
  _buttonOK->OnClick.Clear();
  _buttonNO->OnClick.Clear();
  _buttonNO->OnClick.Add(this, [this, onNo, clearUiStack] {
    LobbyClicks::PlaySound();
    // On refusal the box closes first and the caller's action follows.
    Dismiss(clearUiStack);
    onNo();
  });
}

Observable<> RequestPopup::DialogObservable(std::string_view termMsg, std::string_view termTitle,
                                            std::string_view termOK, std::string_view termNO, Action<> onOK,
                                            bool buttonEnable, bool clearUiStack) {
  SetTexts(termMsg, termTitle, termOK, buttonEnable);
  SetRefusal(termNO, {}, clearUiStack);
  Show();
  // The caller's action runs after the step that dismisses the box, unlike in DialogForgetNo.
  return Confirmation(clearUiStack).Do([onOK] { onOK(); });
}

void RequestPopup::DialogForget(std::string_view termMsg, std::string_view termTitle, std::string_view termOK,
                                std::string_view termNO, Action<> onOK, bool buttonEnable, bool clearUiStack) {
  DialogObservable(termMsg, termTitle, termOK, termNO, std::move(onOK), buttonEnable, clearUiStack).Subscribe(this, [] {
  });
}

// Here the OK action runs while the box is still up, and the box is put away afterwards.
void RequestPopup::DialogForgetNo(std::string_view termMsg, std::string_view termTitle, std::string_view termOK,
                                  std::string_view termNO, Action<> onOK, Action<> onNo, bool buttonEnable,
                                  bool clearUiStack) {
  SetTexts(termMsg, termTitle, termOK, buttonEnable);
  SetRefusal(termNO, std::move(onNo), clearUiStack);
  _buttonOK->OnClick.Add(this, [this, onOK, clearUiStack] {
    LobbyClicks::PlaySound();
    // Done ahead of `onOK`, so that views the answer opens are not swept away with the old stack.
    if (clearUiStack) ClearStack();
    onOK();
    // If the answer opened another popup, this one is covered by now and must not return after it.
    GetView()->IsHidden() ? _viewManager->Remove(GetView()) : Hide();
  });
  Show();
}

void DialogPlatformLoginSuccessPopup::DescribeOperations(Operations& op) {
  op("Click_Exit", &DialogPlatformLoginSuccessPopup::Click_Exit);
}

// Takes the title first, the reverse of SetTexts, hence the swapped arguments below.
void DialogPlatformLoginSuccessPopup::ShowMessage(std::string_view termTitle, std::string_view termMsg) {
  _viewManager->HideAll();
  SetTexts(termMsg, termTitle, "Dialog_OK", true);
  Show();
}

Task<> DialogPlatformLoginSuccessPopup::Click_Exit() {
  LobbyClicks::PlaySound();
  ChatController::Logout();
  // The start scene is loaded only once the game scene has finished taking itself down.
  co_await SceneGame::DestroySelf();
  SceneLoad::LoadScene(SceneName::StartScene);
}
