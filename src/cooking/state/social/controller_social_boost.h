#pragma once

#include "cooking/state/core/controller_unbuilt.h"

/// One who can be called: a friend, or the game's own chef.
struct SocialBoostInfo {
  std::string UserId;
  bool IsChef = false;
};

/// The friends who can be called to help in a lost level.
class Controller_Social_Boost final : public Controller_Unbuilt<Controller_Social_Boost> {
 public:
  UNBUILT("friend booster");
  using Controller_Unbuilt::Controller_Unbuilt;

  bool IsAvailable() const { return false; }
  int Count() const { return 0; }
  const SocialBoostInfo* GetSelectedInfo() const { return nullptr; }
  const SocialBoostInfo* SelectInfo() { return nullptr; }
  void ResetCount() {}
  /// Spends the friend who was called.
  void UseSelectedInfo() {}
};
REGISTER_STATE_CONTROLLER(Controller_Social_Boost);
