/*
 * Offers the player's ids through one shared instance per class, with an empty string standing for
 * no id.
 */
#pragma once

#include <string>

#include "backend/environment.h"
#include "base/singleton.h"
#include "base/unbuilt.h"

/// The player's id at the game server.
class UidController {
 public:
  static UidController& Instance() { return Global<UidController>(); }

  std::string Id() const {
    UNBUILT("player ids");
    return {};
  }
};

class DeviceIdController {
 public:
  static DeviceIdController& Instance() { return Global<DeviceIdController>(); }

  // Asked for anew on each call; nothing is cached here.
  std::string DeviceId() const { return Defines::GetUniqueIdentifier(); }
};

/// The player's ids at the sign-in providers.
struct LoginPlatformId {
  std::string Google;
  std::string Apple;
  std::string Facebook;
};

/// The provider account that the player has linked.
class LoginPlatformController {
 public:
  static LoginPlatformController& Instance() { return Global<LoginPlatformController>(); }

  std::string GoogleId() const {
    UNBUILT("player ids");
    return {};
  }
  std::string FacebookId() const {
    UNBUILT("player ids");
    return {};
  }
  std::string AppleId() const { return {}; }

  // Follows from the ids alone, so there is no separate login flag to keep in step.
  bool IsLogin() const { return !CurrentPlatformId().empty(); }
  std::string CurrentPlatformId() const {
    // The first id that is not empty wins: Facebook, then Apple, then Google. Google's is returned
    // untested, so the result is empty when none is present.
    return !FacebookId().empty() ? FacebookId() : !AppleId().empty() ? AppleId() : GoogleId();
  }
};
