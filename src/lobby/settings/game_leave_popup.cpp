/*
 * Guards the deletion of the local account behind a typed code. Each showing draws a new code;
 * typing compares the field with it to colour the button, and a press compares again before the
 * login, the user id and the saved profile are cleared. The flag `_disabled` keeps a second press
 * from starting while one is being handled. The two transfer popups at the end are separate small
 * forms that share only the base class with it.
 */
#include "lobby/settings/game_leave_popup.h"

#include "backend/player_ids.h"
#include "boot/profile/user_profile_save_controller.h"
#include "engine/injection/container.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_streams.h"
#include "framework/log/debug.h"
#include "lobby/board/visuals/indicator.h"
#include "lobby/ui/dialogs/dialog_popup.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "lobby/utils/reactive_assistant.h"
#include "utils/lobby/app_random.h"
#include "utils/lobby/button_common.h"
#include "utils/lobby/term_format.h"

REGISTER_COMPONENT(GameLeavePopup);
REGISTER_COMPONENT(TransferStartPopup);
REGISTER_COMPONENT(TransferThanksPopup);

// Each place is drawn on its own, so characters may repeat. The bound passed is the size of the
// set, 62, and the code relies on RandomRange leaving it out: valid indexes run from 0 to 61.
std::string GameLeavePopup::NewCode() {
  std::string code(CodeLength, ' ');
  for (char& character : code) {
    character = CodeCharacters[AppUtils::RandomRange(0, static_cast<int>(CodeCharacters.size()))];
  }
  return code;
}

void GameLeavePopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("Text_Code", _textCode).Required();
  f("Btn_DeleteAccount", _btnDeleteAccount).Required();
  f("BC_DeleteAccount", _bcDeleteAccount);
  f("Input_Uid", _inputUid).Required();
  f("ToastOffset", _toastOffset);
}

void GameLeavePopup::Inject(Container& container) {
  BasePopup::Inject(container);
  _indicator = container.TryResolve<IIndicator>();
  _btnDeleteAccount->OnClick.Add(this, &GameLeavePopup::OnDeleteAccountButtonClicked);
  _inputUid->OnValueChanged.Add(this, &GameLeavePopup::OnInputFieldValueChanged);
}

// Every showing starts afresh, so a code seen earlier no longer works. The field is cleared
// silently to keep OnInputFieldValueChanged from running, and resetting `_disabled` frees a button
// that a failed deletion left blocked.
void GameLeavePopup::Show(bool instant, const ViewArguments& arguments) {
  BasePopup::Show(instant, arguments);
  _code = NewCode();
  _textCode->SetText(_code);
  SetLook(ButtonColorType::Gray);
  _inputUid->SetTextSilently("");
  _disabled = false;
}

void GameLeavePopup::SetLook(ButtonColorType look) {
  _look = look;
  // Indexed by ButtonColorType, so the entries must keep that enum's order: Red is 1 and picks the
  // second state. A new colour needs an entry here too.
  static constexpr ButtonCommon::State States[] = {ButtonCommon::State::Green, ButtonCommon::State::Red,
                                                   ButtonCommon::State::Gray};
  if (_bcDeleteAccount) _bcDeleteAccount->SetState(States[static_cast<int>(look)]);
}

// The look only signals: the button stays pressable, and a wrong code earns a toast.
void GameLeavePopup::OnInputFieldValueChanged(const std::string& text) {
  // The match is exact, case included: for the code "aB3xY9", typing "ab3xy9" stays gray.
  SetLook(text == _code ? ButtonColorType::Red : ButtonColorType::Gray);
}

void GameLeavePopup::OnDeleteAccountButtonClicked() {
  if (!_disabled) TryDeleteAccount().Forget();
}

ScopeLockIndicator GameLeavePopup::ScopeIndicator() { return ScopeLockIndicator(_indicator); }

Task<> GameLeavePopup::TryDeleteAccount() {
  _disabled = true;
  const std::string& typed = _inputUid->GetText();
  // The test for an empty field matters before the first Show, when `_code` is empty as well and
  // would equal it.
  if (typed.empty() || typed != _code) {
    LobbyClicks::PlaySound();
    BubbleupNoticeView::Toast(AppUtils::TermFormat("Popup_deleteAccount_toast_incorrectUID"), _toastOffset);
    _disabled = false;
    co_return;
  }
  LobbyClicks::PlaySound();
  try {
    // Lives until the end of the try block, so it is destroyed on success and also when
    // DeleteAccount throws, before the error is logged.
    const ScopeLockIndicator busy = ScopeIndicator();
    DeleteAccount();
  } catch (const std::exception& error) {
    // The steps left are skipped, and the button stays still until the popup is shown again.
    Debug::LogException(error);
    co_return;
  }
  _disabled = false;
}

// Everything open is hidden before the closing message is requested, so that the message is not
// hidden with the rest. A step that throws leaves the earlier ones done; nothing is rolled back.
void GameLeavePopup::DeleteAccount() {
  LoginPlatformController::Instance().LogoutAll();
  UidController::Instance().SetId("");
  UserProfileSaveController::DeleteAll();
  _viewManager->HideAll();
  if (const auto done =
          UIViewController::GetView<DialogPlatformLoginSuccessPopup>(ViewDB::DialogPlatformLoginSuccess, false)) {
    done->ShowMessage("delete_archive_8", "delete_archive_9");
  }
}

void TransferStartPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("Input_Code", _inputCode).Required();
  f("Btn_Submit", _btnSubmit).Required();
}

void TransferStartPopup::OnWake() {
  _btnSubmit->OnClick.Add(this, [] { LobbyClicks::PlaySound(); });
}

// Text left from an earlier showing is cleared, so the form opens empty each time.
void TransferStartPopup::OnStartShow() {
  BasePopup::OnStartShow();
  _inputCode->SetText("");
}

void TransferThanksPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("OK", _buttonOK).Required();
}

void TransferThanksPopup::OnStart() {
  ReactiveAssistant::OnClickSoundAsObservable(_buttonOK).First().Subscribe(this, [this] { OnClick(); });
}

void TransferThanksPopup::OnClick() { Hide(); }
