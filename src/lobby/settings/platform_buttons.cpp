/*
 * Links the player's account to a sign-in provider and settles which save survives when the
 * provider's identity already has one in the cloud. A tap passes through `Clicked` to the concrete
 * button's `OnClick`, which starts `TryLogin` while no provider id is stored. `TryLogin` signs in,
 * pauses cloud saving and hands the identity to `AsyncServer`, which ends in `LinkAccount` when
 * the local save is kept or in `SetAsSecondaryDevice` when the cloud one is picked. The provider's
 * id is stored only after the server has agreed, and a refusal turns cloud saving back on. The
 * account deletion button at the end works apart from all this.
 */
#include "lobby/settings/platform_buttons.h"

#include "analytics/events/account_reports.h"
#include "backend/nakama/nakama_session_api.h"
#include "backend/nakama/nakama_storage_api.h"
#include "backend/player_ids.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "boot/profile/user_profile_save_server_controller.h"
#include "boot/title/title_popups.h"
#include "boot/title/user_profile_select_popup.h"
#include "engine/injection/container.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "framework/log/debug.h"
#include "lobby/board/visuals/indicator.h"
#include "lobby/ui/dialogs/dialog_popup.h"
#include "lobby/ui/lobby_clicks.h"
#include "platform/key_value_store.h"
#include "platform/sign_in.h"
#include "utils/lobby/term_format.h"
#include "utils/save_json.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

REGISTER_COMPONENT(GoogleButton);
REGISTER_COMPONENT(FacebookButton);
REGISTER_COMPONENT(AppleButton);
REGISTER_COMPONENT(DeleteAccountButton);

namespace {

// Does nothing where no server saver exists, so callers need not check for one.
void SetCloudSaving(bool on) {
  if (const auto cloud = UserProfileSaveServerController::Instance()) cloud->SetState(on);
}

/// The busy overlay keeps its count but steps aside while the player, not a server, is awaited.
struct OverlayHeldBack {
  OverlayHeldBack() { Indicator::HoldBack(true); }
  ~OverlayHeldBack() { Indicator::HoldBack(false); }
  // A copy would release the hold in its own destructor while the first holder still needs it.
  OverlayHeldBack(const OverlayHeldBack&) = delete;
  OverlayHeldBack& operator=(const OverlayHeldBack&) = delete;
};

// Without a dialog instance the message is dropped silently; callers get no sign of it.
void ShowDialog(std::string_view message, std::string_view title) {
  if (const auto dialog = DialogPopup::Instance()) dialog->DialogForget(message, title, "Dialog_OK", true, true);
}

}  // namespace

// The codes are those of `GetPlatformType`, and the order differs from the one in which the
// buttons are declared: 2 gives the Apple term, 3 the Facebook one. A new provider needs a case
// here and in `SuccessMessage`, or its dialogs throw.
const char* PlatformButton::AlreadyMessage(int platformType) {
  switch (platformType) {
    case 1: return "Popup_desc_alreadygoogle";
    case 2: return "Popup_desc_alreadyapple";
    case 3: return "Popup_desc_alreadyfb";
    default: throw InvalidOperationException("Unknown platform type " + ToText(platformType));
  }
}

const char* PlatformButton::SuccessMessage(int platformType) {
  switch (platformType) {
    case 1: return "Popup_desc_googlesuccess";
    case 2: return "Popup_desc_applesuccess";
    case 3: return "Popup_desc_fbsuccess";
    default: throw InvalidOperationException("Unknown platform type " + ToText(platformType));
  }
}

void PlatformButton::Describe(Fields& f) {
  f("_textStatus", _textStatus).Required();
  f("_termLogin", _termLogin);
  f("_termAlreadyLogin", _termAlreadyLogin);
  f("Button", _button).Required();
}

// Both lookups may come back empty. `AsyncServer` therefore tests `_localUserData` before it
// offers a choice between two saves.
void PlatformButton::Inject(Container& container) {
  _indicator = container.TryResolve<IIndicator>();
  _localUserData = container.TryResolve<UserData>();
}

void PlatformButton::OnStart() { _button->OnClick.Add(this, &PlatformButton::Clicked); }

// A linked button that does not take every click stops here, before the sound, so the tap has no
// effect at all. Facebook and Apple let it through because a tap on their linked button offers the
// logout.
void PlatformButton::Clicked() {
  if (!TakesEveryClick() && IsLogin()) return;
  LobbyClicks::PlaySound();
  OnClick();
}

// The label follows the link as it was when the button was last shown.
void PlatformButton::OnEnable() { AppUtils::TermFormat(_textStatus, IsLogin() ? _termAlreadyLogin : _termLogin); }

// The busy state lasts as long as the returned object, so a caller has to keep it in a named
// local. As a discarded temporary it would end at once.
ScopeLockIndicator PlatformButton::ScopeIndicator() { return ScopeLockIndicator(_indicator); }

void PlatformButton::AlreadyLogin() { ShowDialog(AlreadyMessage(GetPlatformType()), "Popup_title_alreadylogin"); }

void PlatformButton::FailedLogin() {
  // The picture is set on the shared dialog before `ShowDialog` fills in and opens that same
  // instance.
  if (const auto dialog = DialogPopup::Instance()) dialog->WithPicture("icons/warning");
  ShowDialog("Popup_desc_loginerr", "Popup_title_loginerr");
}

// Asks first and acts only in the confirm handler; the empty second handler means that declining
// changes nothing. `LogoutAll` is not told which provider the button stands for, so the logout is
// not limited to this one.
void PlatformButton::TryLogout() {
  const auto request = UIViewController::GetView<RequestPopup>(ViewDB::Request, false);
  if (!request) return;
  request->DialogForgetNo("zhuxiao_2", "zhuxiao_1", "zhuxiao_1", "zhuxiao_3",
                          {this,
                           [this] {
                             const ScopeLockIndicator busy = ScopeIndicator();
                             // The server keeps its link: only this device forgets it.
                             LoginPlatformController::Instance().LogoutAll();
                           }},
                          {}, true, false);
}

Task<> PlatformButton::TryLogin() {
  // Lives in the coroutine's frame, so the overlay stays through each await below and goes on
  // every way out.
  const ScopeLockIndicator busy = ScopeIndicator();
  const PlatformLogin login = co_await Login();
  // An empty id is how `Login` reports that no identity was obtained. Nothing has been changed
  // yet, so there is nothing to restore.
  if (login.UserId.empty()) {
    FailedLogin();
    co_return;
  }
  // Must come before the server is asked: from here until the outcome is known, the local progress
  // should not be uploaded over the save being compared.
  SetCloudSaving(false);
  if (co_await AsyncServer(Type(), login.UserId, login.Token)) {
    // Cloud saving stays off: the success dialog leads to the title, which builds the savers afresh.
    StoreId(login.UserId);
    co_return;
  }
  SetCloudSaving(true);
  FailedLogin();
}

// Returns true once the link or the switch of device has gone through, and false on any refusal,
// which `TryLogin` turns into the error dialog. The strings are taken by value because the
// coroutine outlives the call that starts it.
Task<bool> PlatformButton::AsyncServer(std::string platformType, std::string platformId, std::string platformToken) {
  const std::optional<SavePacket> packet =
      co_await NakamaStorageApi::Instance().SyncDataWithAuth(platformId, platformType, platformToken);
  if (!packet) co_return false;
  // Closes the open views before the selection popup is fetched and shown, so that the popup is
  // not among those hidden.
  if (const auto views = UIViewController::Instance()) views->HideAll();
  const CloudSave save = NakamaStorageApi::ParseUserData(*packet);
  // Only a save that was found is parsed. For any other status `cloud` stays null, and the account
  // is linked without a question.
  const std::shared_ptr<UserData> cloud =
      save.Status == CloudSave::State::Found ? UserProfileSaveController::Load(save.ProfileJson) : nullptr;
  const auto choice = cloud ? UIViewController::GetView<UserProfileSelectPopup>(ViewDB::UserDataDiff, false) : nullptr;
  // A choice needs two saves and a popup to show them. If one of the three is lacking, the local
  // progress stays and the identity is linked to it.
  if (!cloud || !choice || !_localUserData) co_return co_await LinkAccount(platformType, platformId, platformToken);
  std::shared_ptr<UserData> picked;
  {
    // Else the overlay would lie over the two copies, and nothing could be picked.
    const OverlayHeldBack choosing;
    picked = co_await choice->Show(_localUserData, cloud);
  }
  // Compares pointers, not contents: the popup has to hand back the very object it was given for
  // the local save to count as kept.
  const bool keepsLocal = picked == _localUserData;
  AnalyticsController::LogEvent_ProfileSave_SelectProfile(platformType, keepsLocal);
  co_return keepsLocal ? co_await LinkAccount(platformType, platformId, platformToken)
                       : co_await SetAsSecondaryDevice(platformType, platformId, platformToken);
}

// The report and the success dialog follow only a link the server accepted.
Task<bool> PlatformButton::LinkAccount(std::string platformType, std::string platformId, std::string platformToken) {
  if (!co_await HijackLink(platformType, platformId, platformToken)) co_return false;
  AnalyticsController::LogEvent_ProfileSave_LinkAcount(platformType, platformId);
  AsyncLoginSuccessMoveTitle();
  co_return true;
}

Task<bool> PlatformButton::HijackLink(std::string platformType, std::string platformId, std::string platformToken) {
  NakamaSessionApi& server = NakamaSessionApi::Instance();
  try {
    // Awaiting inside the `try` matters: returning the task unawaited would let a failed request
    // throw past the handler below.
    if (platformType == "facebook") co_return co_await server.HijackFacebookLink(platformId, platformToken);
    if (platformType == "applesign") co_return co_await server.HijackAppleLink(platformId, platformToken);
    if (platformType == "googlesign") co_return co_await server.HijackGoogleLink(platformId, platformToken);
  } catch (const std::exception& error) {
    Debug::LogErrorFormat("[HijackLink] {0}", error.what());
    co_return false;
  }
  Debug::LogError("[HijackLink] unknown " + platformType);
  co_return false;
}

Task<bool> PlatformButton::SetAsSecondaryDevice(std::string platformType, std::string platformId,
                                                std::string platformToken) {
  // Exactly one of the three gets the id, the others stay empty. For "applesign", `apple` holds
  // the id while `facebook` and `google` are "".
  std::string facebook, google, apple;
  if (platformType == "facebook") {
    facebook = platformId;
  } else if (platformType == "applesign") {
    apple = platformId;
  } else if (platformType == "googlesign") {
    google = platformId;
  } else {
    // An unknown name throws here, whereas `HijackLink` logs it and returns false.
    throw InvalidOperationException("[SetAsSecondaryDevice] unknow platform " + platformType);
  }
  NakamaSessionApi& server = NakamaSessionApi::Instance();
  // The token proves the identity whose account this device joins.
  if (!co_await server.SetAsSecondaryDevice(facebook, google, apple, "", platformType, platformToken)) co_return false;
  AnalyticsController::LogEvent_ProfileSave_LinkAcount(platformType, platformId);
  AsyncLoginSuccessMoveTitle();
  Debug::LogError("SetAsSecondaryDevice success and will quit.");
  // Reached only after the server has accepted the device. A refusal has returned earlier, with
  // the session and the local store untouched.
  server.Invalidate();
  KeyValueStore::Profile().DeleteAll();
  TitlePopup::QuitGame();
  co_return true;
}

Task<bool> PlatformButton::AsyncSaveAndLoginSuccessMoveTitle(std::shared_ptr<UserData> userData, std::string userId) {
  UidController& uid = UidController::Instance();
  // Kept for the way back, since the id is switched before the upload whose result is still
  // unknown.
  const std::string previous = uid.Id();
  uid.SetId(userId);
  UserProfileSaveController* saver = UserProfileSaveController::Instance();
  // Both savers rest during the upload, so that neither writes the running session's progress in
  // between.
  if (saver) saver->EnableAutoSave = false;
  SetCloudSaving(false);
  if (co_await NakamaStorageApi::Instance().SaveUserData(ObscuredUtils::SerializeObject(*userData),
                                                         userData->Level.Value())) {
    // The device's copy is written only once the cloud has taken the data, so a failed upload
    // leaves the local profile as it was.
    UserProfileSaveController::Save(*userData, false);
    AsyncLoginSuccessMoveTitle();
    co_return true;
  }
  // Undoes the three changes made before the upload.
  SetCloudSaving(true);
  if (saver) saver->EnableAutoSave = true;
  uid.SetId(previous);
  co_return false;
}

// Unlike the cloud variant it awaits nothing and has no failure path: it runs straight through and
// returns true.
Task<bool> PlatformButton::AsyncLocalSaveAndLoginSuccessMoveTitle(std::shared_ptr<UserData> userData,
                                                                  std::string userId) {
  SetCloudSaving(false);
  if (UserProfileSaveController* saver = UserProfileSaveController::Instance()) saver->EnableAutoSave = false;
  UserProfileSaveController::Save(*userData, false);
  UidController::Instance().SetId(std::move(userId));
  AsyncLoginSuccessMoveTitle();
  co_return true;
}

void PlatformButton::AsyncLogoutMoveTitle() {
  if (const auto done =
          UIViewController::GetView<DialogPlatformLoginSuccessPopup>(ViewDB::DialogPlatformLoginSuccess, false)) {
    done->ShowMessage("delete_archive_8", "delete_archive_9");
  }
}

void PlatformButton::AsyncLoginSuccessMoveTitle() {
  if (const auto done =
          UIViewController::GetView<DialogPlatformLoginSuccessPopup>(ViewDB::DialogPlatformLoginSuccess, false)) {
    done->ShowMessage(SuccessMessage(GetPlatformType()));
  }
}

// The buttons

void GoogleButton::OnClick() {
  if (LoginPlatformController::Instance().GoogleId().empty()) return TryLogin().Forget();
  AlreadyLogin();
}
bool GoogleButton::IsLogin() const { return !LoginPlatformController::Instance().GoogleId().empty(); }
Task<PlatformLogin> GoogleButton::Login() { return LoginPlatformController::Instance().LoginGoogle(); }
void GoogleButton::StoreId(std::string id) { LoginPlatformController::Instance().SetGoogleId(std::move(id)); }

// The stored id decides between the two flows: empty starts the sign-in, anything else asks about
// logging out.
void FacebookButton::OnClick() {
  if (LoginPlatformController::Instance().FacebookId().empty()) return TryLogin().Forget();
  TryLogout();
}
bool FacebookButton::IsLogin() const { return !LoginPlatformController::Instance().FacebookId().empty(); }
Task<PlatformLogin> FacebookButton::Login() { return LoginPlatformController::Instance().LoginFacebook(); }
void FacebookButton::StoreId(std::string id) { LoginPlatformController::Instance().SetFacebookId(std::move(id)); }

void AppleButton::OnWake() {
  GetObject().SetActive(false);
  GetObject().Destroy();
}
void AppleButton::OnClick() {
  if (LoginPlatformController::Instance().AppleId().empty()) return TryLogin().Forget();
  TryLogout();
}
bool AppleButton::IsLogin() const { return !LoginPlatformController::Instance().AppleId().empty(); }
Task<PlatformLogin> AppleButton::Login() { return LoginPlatformController::Instance().LoginApple(); }
void AppleButton::StoreId(std::string id) { LoginPlatformController::Instance().SetAppleId(std::move(id)); }

void DeleteAccountButton::Describe(Fields& f) {
  f("Btn_Manage", _btnManage).Required();
  f("Btn_Delete", _btnDelete).Required();
}

void DeleteAccountButton::OnStart() {
  _btnManage->OnClick.Add(this, &DeleteAccountButton::ManageClicked);
  _btnDelete->OnClick.Add(this, &DeleteAccountButton::DeleteClicked);
}

// Each time the settings open, the delete button is hidden again, so an earlier tap on manage does
// not carry over.
void DeleteAccountButton::OnEnable() { _btnDelete->SetActive(false); }

void DeleteAccountButton::ManageClicked() {
  LobbyClicks::PlaySound();
  _btnDelete->SetActive(true);
}

void DeleteAccountButton::DeleteClicked() {
  LobbyClicks::PlaySound();
  // Hidden before the confirmation opens, so that coming back from it requires the manage tap
  // again.
  _btnDelete->SetActive(false);
  UIViewController::ShowViewWith(ViewDB::GameLeave, {});
}
