#include "cooking/state/social/controller_social.h"

#include "backend/braincloud/braincloud_connectors.h"
#include "backend/braincloud/braincloud_records.h"
#include "backend/environment.h"
#include "base/format.h"
#include "base/random.h"
#include "base/strings.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/social/controller_brain_cloud.h"
#include "cooking/state/social/controller_shared_state.h"
#include "cooking/utils/text_utils.h"
#include "events/backend_events.h"
#include "events/social_events.h"
#include "framework/storage/device_storage.h"
#include "platform/crypto.h"
#include "platform/encoding.h"
#include "platform/sign_in.h"

REGISTER_STATE_CONTROLLER(Controller_Social);

namespace {

IDeviceStorage& Device() { return Context_Cooking::DeviceStorage(); }

/// The device's own identifier in the form of a GUID: two data folders of one device are one player, and folders
/// given different device ids are different players, however the game was seeded.
std::string DeviceGuid() {
  std::string hex = Strings::ToLower(
      Hex::Encode(Crypto::Sha256("tournament player:" + Defines::GetUniqueIdentifier())).substr(0, 32));
  for (const size_t position : {20, 16, 12, 8}) hex.insert(position, "-");
  return hex;
}

}  // namespace

void Controller_Social::Init() { Listen(&Controller_Social::OnBrainCloudLogin); }

void Controller_Social::OnBrainCloudLogin(const BrainCloudLoginSuccess& e) {
  // A profile that never named itself answers an empty name; keep the generated one rather than lose it. The next
  // save of the document writes it.
  if (e.UserInfo && !e.UserInfo->playerName.empty()) _stdPlayerName = e.UserInfo->playerName;
}

void Controller_Social::Load(XmlNode node) { _stdPlayerName = node.GetAttrValue("player_display_name", ""); }

void Controller_Social::Save(XmlNode node) { node.AddAttrValue("player_display_name", _stdPlayerName); }

void Controller_Social::PostLoad() {
  // Without a name of its own the player would stand in every table as the same default; the id keeps it apart.
  if (_stdPlayerName.empty()) _stdPlayerName = GenerateStandardName(std::hash<std::string>()(UserId()));
}

bool Controller_Social::IsLoggedInAsUser() const { return Device().GetBool(LoggedInKey); }

std::string Controller_Social::UserId() const {
  if (!_overrideUserId.empty()) return _overrideUserId;
  if (Device().HasKey(FakeIdKey)) return Device().GetString(FakeIdKey);
  std::string id = Format("Fake_{0}", DeviceGuid());
  Device().SetString(FakeIdKey, id);
  return id;
}

std::shared_ptr<Data_Player_Shared_State> Controller_Social::OwnSharedState() const {
  const auto& cloud = Controller_Brain_Cloud::Instance();
  const auto& shared = Controller_Shared_State::Instance();
  return cloud && shared ? shared->TryGetSharedStateForBrainCloudId(cloud->Connector().UserId()) : nullptr;
}

std::string Controller_Social::OwnDisplayName() const {
  std::string name = LocalDisplayName();
  return name.empty() ? DefaultDisplayName : name;
}

UserInfo Controller_Social::CurrentUser() const {
  UserInfo user;
  user.RaveId = UserId();
  // The name the back end holds for this profile comes first, as the other players see it.
  const auto shared = OwnSharedState();
  const std::string account = AccountName();
  user.DisplayName = !account.empty()                         ? account
                     : shared && !shared->DisplayName.empty() ? shared->DisplayName
                                                              : OwnDisplayName();
  return user;
}

bool Controller_Social::IsFacebookClassicLogged() const {
  return IsLoggedInAsUser() && SignInKit::Current().HasFriendsPermission();
}

std::vector<UserInfo> Controller_Social::UserFriends() const {
  std::vector<UserInfo> friends;
  if (!IsFacebookClassicLogged()) return friends;
  for (const PlatformFriend& listed : SignInKit::Current().Friends()) {
    if (listed.UserId.empty()) continue;
    UserInfo& user = friends.emplace_back();
    user.RaveId = listed.UserId;
    user.DisplayName = listed.Name;
  }
  return friends;
}

UserInfo Controller_Social::FindUser(const std::string& raveId) const {
  UserInfo user = CurrentUser();
  if (user.RaveId == raveId) return user;
  for (UserInfo& friendUser : UserFriends()) {
    if (friendUser.RaveId == raveId) return friendUser;
  }
  return {};
}

void Controller_Social::SetLoggedIn(bool isLoggedIn) {
  Device().SetBool(LoggedInKey, isLoggedIn);
  EventManager::Fire(Social_LoggedInChange{});
  if (Owner) Owner->Save();
}

void Controller_Social::TryLogin(Action<> onDone) {
  if (!IsLoggedInAsUser()) SetLoggedIn(true);
  if (onDone) onDone();
}

void Controller_Social::TryLogout() {
  if (IsLoggedInAsUser()) SetLoggedIn(false);
}

bool Controller_Social::TryShowAccountInfo() {
  TryLogout();
  return true;
}

void Controller_Social::TryUpdateCurrentUserName(const std::string& name) {
  // An empty name would leave the player as the default in every table: draw a new one, keeping the old without counts.
  std::string chosen = name.empty() ? GenerateStandardName(Random::NextBits()) : name;
  if (!chosen.empty()) _stdPlayerName = std::move(chosen);
  // A name drawn on a board is the player's new name everywhere, Settings too.
  if (const std::shared_ptr<UserData>& user = UserData::Instance();
      user && !AccountName().empty() && !_stdPlayerName.empty()) {
    user->ProfileData->SetNickName(Utils_Locale::GetStandardNameLocalized(_stdPlayerName), true);
  }
  // The held copy of the player's own record would keep the old name until the next fetch.
  if (const auto shared = OwnSharedState()) shared->DisplayName = OwnDisplayName();
  if (Owner) Owner->SaveLocalOnly();
  if (const auto& shared = Controller_Shared_State::Instance()) shared->ForceUpdate();
  EventManager::Fire(Social_StandartNameChange{});
}

std::string Controller_Social::AccountName() {
  const std::shared_ptr<UserData>& user = UserData::Instance();
  return user ? user->ProfileData->NickName.Value() : std::string();
}

std::string Controller_Social::LocalDisplayName() const {
  if (std::string account = AccountName(); !account.empty()) return account;
  return _stdPlayerName.empty() ? std::string() : Utils_Locale::GetStandardNameLocalized(_stdPlayerName);
}

std::string Controller_Social::GenerateStandardName(uint64_t seed) {
  const auto& defs = Controller_Defs::Instance();
  const auto* shared = defs && defs->Defs().SharedState ? &*defs->Defs().SharedState : nullptr;
  if (!shared || shared->StdNameCount < 1 || shared->StdLastNameCount < 1) return {};
  const auto first = static_cast<int>(seed % static_cast<uint64_t>(shared->StdNameCount));
  const auto last = static_cast<int>((seed / 7919) % static_cast<uint64_t>(shared->StdLastNameCount));
  return Format(Utils_Locale::NameFormat, first, last);
}
