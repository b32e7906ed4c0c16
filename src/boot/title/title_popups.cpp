/*
 * Drives the dialogs that can interrupt a start. Each hooks up its buttons on waking and works
 * through the view on its own object; those with changing contents refresh them at every showing.
 * Some hand the next step to an action set by their owner, while the account deletion here does
 * its own work: it signs out, clears the id, wipes the local stores and quits.
 */
#include "boot/title/title_popups.h"

#include "backend/environment.h"
#include "backend/player_ids.h"
#include "boot/profile/user_profile_save_controller.h"
#include "engine/render/text.h"
#include "engine/scene/application.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_streams.h"
#include "engine/views/ui_view.h"
#include "platform/device.h"
#include "platform/key_value_store.h"
#include "utils/lobby/app_random.h"

REGISTER_COMPONENT(UpdateTitlePopup);
REGISTER_COMPONENT(BannedTitlePopup);
REGISTER_COMPONENT(GameLeaveBannedPopup);
REGISTER_COMPONENT(ApplePermissionPopup);

namespace {

// Six characters out of 62. Upper and lower case both occur and the comparison is exact, so for
// "aB3dE9" the input "ab3dE9" is refused.
std::string NewConfirmationCode() {
  constexpr std::string_view Characters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::string code(6, ' ');
  for (char& character : code) character = Characters[AppUtils::RandomRange(0, static_cast<int>(Characters.size()))];
  return code;
}

}  // namespace

// The result is dereferenced unchecked, so the object must carry a `UIView`.
UIView& TitlePopup::View() const { return *GetComponent<UIView>(); }

void UpdateTitlePopup::Describe(Fields& f) {
  f("Update", _buttonUpdate).Required();
  f("HideButtons", _hideButtons);
  f("ForcedOnly", _forcedOnly);
}

void UpdateTitlePopup::OnWake() {
  _buttonUpdate->OnClick.Add(this, [] { GameStoreUtils::MoveToStore(); });
  for (const auto& button : _hideButtons) button->OnClick.Add(this, &UpdateTitlePopup::Close);
}

void UpdateTitlePopup::Show(bool isForceUpdate) {
  if (IsDestroyed()) return;
  View().Show();
  // Cleared at each showing, so that an earlier close is not taken for the answer to this one.
  _isHidden = false;
  for (const auto& button : _hideButtons) button->SetActive(!isForceUpdate);
  for (const auto& object : _forcedOnly) object->SetActive(isForceUpdate);
}

// One that is only fading out does not count: a quick server would make every start after an offer skip the choice
// of saves.
bool UpdateTitlePopup::IsOnScreen() const { return View().IsVisible() || View().IsShowing(); }

void UpdateTitlePopup::Close() {
  View().Hide();
  _isHidden = true;
}

void BannedTitlePopup::Describe(Fields& f) {
  f("Support", _buttonSupport).Required();
  f("Copy", _buttonCopy).Required();
  f("Delete", _deleteButton).Required();
  f("Id", _textUID).Required();
}

void BannedTitlePopup::OnWake() {
  _buttonSupport->OnClick.Add(this, [] { PlatformURLUtils::MoveToFaceBookSupport(); });
  _buttonCopy->OnClick.Add(this, [this] { Device::Current().SetClipboard(_id); });
  _deleteButton->OnClick.Add(this, &BannedTitlePopup::DeleteArchive);
}

void BannedTitlePopup::Show() {
  if (IsDestroyed()) return;
  View().Show();
  RefreshInfo();
}

// Read anew at each showing, so that a changed id is picked up. The label gets the support line,
// while the copy button hands out `_id`.
void BannedTitlePopup::RefreshInfo() {
  const UidController& player = UidController::Instance();
  _id = player.SupportId();
  _textUID->SetText(player.SupportLine());
}

void BannedTitlePopup::DeleteArchive() {
  // The popup deletes nothing itself: without an action set, the button only hides it.
  if (_deleteCallBack) _deleteCallBack();
  View().Hide();
}

void GameLeaveBannedPopup::Describe(Fields& f) {
  f("Code", _textCode).Required();
  f("Delete", _deleteButton).Required();
  f("DeleteGray", _deleteGray).Required();
  f("Input", _input).Required();
}

void GameLeaveBannedPopup::OnWake() {
  _deleteButton->OnClick.Add(this, &GameLeaveBannedPopup::TryDeleteAccount);
  Streams::Values(*_input).Subscribe(this, &GameLeaveBannedPopup::OnInputFieldValueChanged);
}

void GameLeaveBannedPopup::Show() {
  if (IsDestroyed()) return;
  View().Show();
  _code = NewConfirmationCode();
  _textCode->SetText(_code);
  _input->SetText("");
  // Set directly, so that the buttons do not depend on the field reporting that it was emptied.
  // The new code must be in place before this, as the handler compares with it.
  OnInputFieldValueChanged("");
}

// Called through the name given in `DescribeOperations`; `OnWake` hooks no button to it.
void GameLeaveBannedPopup::HidePopup() {
  if (_callBack) _callBack();
  View().Hide();
}

void GameLeaveBannedPopup::OnInputFieldValueChanged(const std::string& value) {
  _deleteGray->SetActive(value != _code);
  _deleteButton->SetActive(value == _code);
}

void GameLeaveBannedPopup::TryDeleteAccount() {
  // Before the first showing the code is empty and would match an empty field, hence the first
  // test.
  if (_code.empty() || _input->GetText() != _code) return;
  LoginPlatformController::Instance().LogoutAll();
  UidController::Instance().SetId("");
  // This also retires the controllers made before, so the save that a lobby's controller makes on
  // quitting writes nothing and cannot bring the old profile back.
  UserProfileSaveController::DeleteAll();
  QuitGame();
}

void TitlePopup::QuitGame() {
  KeyValueStore::Profile().Flush();
  Application::Quit();
}

void ApplePermissionPopup::Describe(Fields& f) { f("OK", _buttonOK).Required(); }

void ApplePermissionPopup::OnWake() { _buttonOK->OnClick.Add(this, &ApplePermissionPopup::OnClickOK); }

void ApplePermissionPopup::OnClickOK() {
  // Once only: a second tap during the fade must not start the wait again.
  _buttonOK->OnClick.Remove(this, &ApplePermissionPopup::OnClickOK);
  OnClickRun().Forget();
}

Task<> ApplePermissionPopup::OnClickRun() {
  View().Hide();
  // Gives the note half a second to fade before `IsFinished` turns true.
  co_await Wait::Seconds(0.5);
  _isFinished = true;
}
