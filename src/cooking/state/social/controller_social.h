#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "cooking/state/core/controller_state.h"
#include "cooking/state/model/user_info.h"
#include "engine/render/sprite.h"

struct BrainCloudLoginSuccess;
struct Data_Player_Shared_State;

/// Who the player is on the social side. There is one way of logging in, on the device itself: a flag kept on the
/// device, an id made once for it, and a generated name. Friends come only from a sign-in kit that lists them, which
/// the desktop lacks; nobody has pictures.
class Controller_Social final : public Controller_State<Controller_Social> {
 public:
  static constexpr const char* LoggedInKey = "LoggedIn";
  static constexpr const char* FakeIdKey = "FakeId";
  static constexpr const char* DefaultDisplayName = "Fake Player";

  using Controller_State::Controller_State;

  void Init() override;
  void Load(XmlNode node) override;
  void Save(XmlNode node) override;
  void PostLoad() override;

  bool IsLoggedInAsUser() const;
  bool IsLoggedInAsGuest() const { return IsLoggedInAsUser(); }
  bool IsFacebookLogged() const { return IsLoggedInAsUser(); }
  /// With the friends' permission of the device's sign-in kit, which the desktop's never gives.
  bool IsFacebookClassicLogged() const;
  bool IsLoggedInAsBrenkUser() const { return false; }
  bool IsLoggedIn() const { return IsLoggedInAsUser(); }

  /// A fresh record each time: the user id, and the profile's name, else the name the back end holds for the player,
  /// else the generated one.
  UserInfo CurrentUser() const;
  /// The name this device gives the player: the generated key in words, else the default.
  std::string OwnDisplayName() const;
  /// The sign-in kit's friends, with the friends' login only.
  std::vector<UserInfo> UserFriends() const;
  /// The current user or a friend for that id, else a record with nothing in it.
  UserInfo FindUser(const std::string& raveId) const;

  void TryLogin(Action<> onDone);
  void TryLoginSkipRave(Action<> onDone) { TryLogin(std::move(onDone)); }
  void TryLogout();
  void Logout() { TryLogout(); }
  /// Logs out; there is no account to show.
  bool TryShowAccountInfo();
  void TryUpdateFriends() {}
  void TryUpdateCurrentUser() {}
  /// Stores the key of a generated name; an empty one draws a new name from the name counts.
  void TryUpdateCurrentUserName(const std::string& name);
  void TryUpdateUserPicture(const std::string& /*raveId*/, bool /*force*/) {}
  /// Empty: nobody has a picture here, so the game's own avatars stand in.
  Sprite TryLoadUserPicture(const std::string& /*raveId*/) const { return {}; }
  /// For testers: another id in place of the device's; empty goes back to it.
  void OverrideUserId(const std::string& raveId) { _overrideUserId = raveId; }
  /// The name the game's own profile gives the player (the one Settings shows); empty while the kitchens run alone
  /// or before one is given. It wins over the generated name, so that the player has one name everywhere.
  static std::string AccountName();
  /// The name of the game's profile when it has one, else the stored name key in words.
  std::string LocalDisplayName() const;
  const std::string& StdPlayerName() const { return _stdPlayerName; }

  /// A name key from the definitions' counts of first and last names, "stdname_A_B"; empty without counts.
  static std::string GenerateStandardName(uint64_t seed);

 private:
  void OnBrainCloudLogin(const BrainCloudLoginSuccess& e);
  std::string UserId() const;
  std::shared_ptr<Data_Player_Shared_State> OwnSharedState() const;
  void SetLoggedIn(bool isLoggedIn);

  std::string _stdPlayerName;
  std::string _overrideUserId;
};
