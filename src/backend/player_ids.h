#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "backend/environment.h"
#include "base/observable.h"
#include "base/singleton.h"
#include "platform/sign_in.h"

/// The player's id at the game server, kept beside the profile.
class UidController {
 public:
  /// Published whenever the id is set.
  struct UserIdUpdate {
    static void Publish();
    /// At most one signal a frame, at its end.
    static Observable<> Receive();
  };

  static UidController& Instance() { return Global<UidController>(); }

  using IdListener = void (*)(std::string_view id);
  /// Told the id whenever it is known. Analytics, above this room, registers here before the game starts.
  static bool TellIdTo(IdListener listener);

  UidController();

  /// Empty until the first login, and after the account is deleted.
  const std::string& Id() const { return _id; }
  bool EmptyId() const { return _id.empty(); }
  void SetId(std::string id);

  /// What a player quotes to the support team: the id, or the device's without one. The line labels it.
  std::string SupportId() const { return EmptyId() ? Defines::Environment().UDID : _id; }
  std::string SupportLine() const { return (EmptyId() ? "IMEI: " : "UID: ") + SupportId(); }

 private:
  void InitId() const;
  static std::vector<IdListener>& Listeners();

  std::string _id;
};

class DeviceIdController {
 public:
  static DeviceIdController& Instance() { return Global<DeviceIdController>(); }

  const std::string& DeviceId() const { return _deviceId; }
  void SetDeviceId(std::string id) { _deviceId = std::move(id); }

 private:
  std::string _deviceId = Defines::GetUniqueIdentifier();
};

/// The player's ids at the sign-in providers.
struct LoginPlatformId {
  std::string Google;
  std::string Apple;
  std::string Facebook;
};

/// The provider account that the player has linked; at most one at a time.
class LoginPlatformController {
 public:
  static LoginPlatformController& Instance() { return Global<LoginPlatformController>(); }

  LoginPlatformController();

  const std::string& GoogleId() const { return _googleId; }
  const std::string& FacebookId() const { return _facebookId; }
  /// The Apple id is stored, but never read on this platform.
  std::string AppleId() const { return {}; }
  void SetGoogleId(std::string id);
  void SetFacebookId(std::string id);
  void SetAppleId(std::string id);
  void LogoutAll();

  bool IsLogin() const { return !CurrentPlatformId().empty(); }
  std::string CurrentPlatformId() const { return !_facebookId.empty() ? _facebookId : _googleId; }
  /// "Facebook", "Google", or empty.
  std::string CurrentPlarformType() const;

  static Task<PlatformLogin> LoginGoogle();
  static Task<PlatformLogin> LoginFacebook();
  static Task<PlatformLogin> LoginApple();

 private:
  void Link(const char* key, const std::string& id);

  std::string _googleId;
  std::string _facebookId;
};
