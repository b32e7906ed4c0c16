#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/replaceable.h"

/// What a sign-in gives. An empty id means that it failed or was cancelled.
struct PlatformLogin {
  std::string UserId;
  std::string Token;
};

/// A friend whom a sign-in with the friends' permission lists.
struct PlatformFriend {
  std::string UserId;
  std::string Name;
};

/// The sign-in providers' kits. The desktop has none: every sign-in fails, and nothing is sent anywhere.
class SignInKit : public Replaceable<SignInKit> {
 public:
  using Done = std::function<void(PlatformLogin)>;

  static std::unique_ptr<SignInKit> CreateDefault() { return std::make_unique<SignInKit>(); }
  virtual ~SignInKit() = default;

  virtual bool IsFacebookReady() const { return _isFacebookReady; }
  virtual void StartFacebook(const std::function<void()>& ready) {
    _isFacebookReady = true;
    ready();
  }
  virtual void SetAdvertiserTracking(bool /*isEnabled*/) {}
  virtual void ActivateApp() {}
  /// Whoever is signed in already.
  virtual PlatformLogin CurrentFacebookUser() const { return {}; }
  virtual void LoginFacebook(const std::string& /*permission*/, const Done& done) { done({}); }
  virtual void LoginApple(const Done& done) { done({}); }
  /// The signed-in user granted their friends list; no desktop sign-in does.
  virtual bool HasFriendsPermission() const { return false; }
  virtual std::vector<PlatformFriend> Friends() const { return {}; }

 private:
  bool _isFacebookReady = false;
};
