#pragma once

#include "cooking/state/core/controller_unbuilt.h"
#include "cooking/state/model/user_info.h"

/// The social login.
class Controller_Social final : public Controller_Unbuilt<Controller_Social> {
 public:
  UNBUILT("social login");
  using Controller_Unbuilt::Controller_Unbuilt;

  const UserInfo& CurrentUser() const { return _currentUser; }
  bool IsFacebookLogged() const { return false; }
  bool IsFacebookClassicLogged() const { return false; }
  bool IsLoggedInAsBrenkUser() const { return false; }
  std::vector<UserInfo> UserFriends() const { return {}; }
  void TryUpdateCurrentUser() {}
  void TryLogin(Action<> onDone) { onDone(); }
  void TryLoginSkipRave(Action<> onDone) { onDone(); }
  bool IsLoggedIn() const { return false; }
  void Logout() {}
  bool TryShowAccountInfo() { return false; }

 private:
  UserInfo _currentUser;
};
REGISTER_STATE_CONTROLLER(Controller_Social);
