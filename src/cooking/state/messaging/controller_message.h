#pragma once

#include <string>
#include <vector>

#include "cooking/state/core/controller_unbuilt.h"
#include "cooking/state/model/message_types.h"
#include "cooking/state/model/user_info.h"

/// Gifts and requests between friends.
class Controller_Message final : public Controller_Unbuilt<Controller_Message> {
 public:
  UNBUILT("cooking messages");
  using Controller_Unbuilt::Controller_Unbuilt;

  bool IsReadyToUse() const { return false; }
  bool CanAskLives() const { return false; }
  std::vector<UserInfo> Friends() const { return {}; }
  bool CanSendToUser(const std::string& /*id*/, MessageType) const { return false; }
  int GetWaitHours() const { return 0; }
  void OnFriendsSelectedForLives(const std::vector<std::string>& /*ids*/) {}
  /// The built-in chef who befriends every player, and its record.
  bool IsChefFriend(const std::string& /*id*/) const { return false; }
  UserInfo ChefFriend() const { return {}; }
};
REGISTER_STATE_CONTROLLER(Controller_Message);
