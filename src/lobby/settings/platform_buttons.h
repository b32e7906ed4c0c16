#pragma once

#include <memory>
#include <string>

#include "base/task.h"
#include "engine/scene/component.h"

class Button;
class IIndicator;
class ScopeLockIndicator;
class Text;
struct PlatformLogin;
struct UserData;

/// One sign-in provider's button in the settings: it links the player's account to the provider's identity. When
/// that identity's account has a cloud save, the player keeps one of the two saves. The provider's token goes with
/// every request, and the server takes over only what it proves.
class PlatformButton : public Component {
 public:
  void Describe(Fields& f) override;
  void Inject(Container& container) override;

  virtual void OnClick() = 0;
  /// 1 Google, 2 Apple, 3 Facebook.
  virtual int GetPlatformType() const = 0;
  virtual bool IsLogin() const = 0;
  /// The provider's name on the server.
  virtual const char* Type() const = 0;

  void AlreadyLogin();
  void FailedLogin();
  void TryLogout();
  Task<bool> AsyncServer(std::string platformType, std::string platformId, std::string platformToken);
  Task<bool> SetAsSecondaryDevice(std::string platformType, std::string platformId, std::string platformToken);
  Task<bool> LinkAccount(std::string platformType, std::string platformId, std::string platformToken);
  Task<bool> HijackLink(std::string platformType, std::string platformId, std::string platformToken);
  /// Makes `userData` the cloud save of `userId`, then leads to the title. On failure the id, autosave and cloud
  /// saving are as before.
  Task<bool> AsyncSaveAndLoginSuccessMoveTitle(std::shared_ptr<UserData> userData, std::string userId);
  /// Makes `userData` this device's profile under `userId`, then leads to the title.
  Task<bool> AsyncLocalSaveAndLoginSuccessMoveTitle(std::shared_ptr<UserData> userData, std::string userId);
  /// Tells the player the account has gone from this device, with the way back to the title.
  void AsyncLogoutMoveTitle();
  ScopeLockIndicator ScopeIndicator();

  /// The message term of the already-linked dialog, and of the success dialog. Throws for any other code.
  static const char* AlreadyMessage(int platformType);
  static const char* SuccessMessage(int platformType);

 protected:
  /// Every tap reaches `OnClick`; by default only those while not linked.
  virtual bool TakesEveryClick() const { return false; }
  virtual Task<PlatformLogin> Login() = 0;
  virtual void StoreId(std::string id) = 0;
  Task<> TryLogin();
  void AsyncLoginSuccessMoveTitle();

 private:
  void OnStart() override;
  void OnEnable() override;
  void Clicked();

  Ref<Text> _textStatus;
  std::string _termLogin, _termAlreadyLogin;
  Ref<IIndicator> _indicator;
  std::shared_ptr<UserData> _localUserData;
  Ref<Button> _button;
};

class GoogleButton final : public PlatformButton {
 public:
  void OnClick() override;
  int GetPlatformType() const override { return 1; }
  bool IsLogin() const override;
  const char* Type() const override { return "googlesign"; }

 private:
  Task<PlatformLogin> Login() override;
  void StoreId(std::string id) override;
};

class FacebookButton final : public PlatformButton {
 public:
  void OnClick() override;
  int GetPlatformType() const override { return 3; }
  bool IsLogin() const override;
  const char* Type() const override { return "facebook"; }

 private:
  bool TakesEveryClick() const override { return true; }
  Task<PlatformLogin> Login() override;
  void StoreId(std::string id) override;
};

/// Not on this platform: it removes itself as it is made.
class AppleButton final : public PlatformButton {
 public:
  void OnClick() override;
  int GetPlatformType() const override { return 2; }
  bool IsLogin() const override;
  const char* Type() const override { return "applesign"; }

 private:
  void OnWake() override;
  bool TakesEveryClick() const override { return true; }
  Task<PlatformLogin> Login() override;
  void StoreId(std::string id) override;
};

/// The settings' way to the account's deletion: the manage button reveals the delete button, which opens the
/// confirmation. Two taps keep a stray one from reaching it.
class DeleteAccountButton final : public Component {
 public:
  void Describe(Fields& f) override;

 private:
  void OnStart() override;
  void OnEnable() override;
  void ManageClicked();
  void DeleteClicked();

  Ref<Button> _btnManage, _btnDelete;
};
