/*
 * Declares how the game logs in to the social back end and keeps that login alive. The callers'
 * view is an interface; an abstract base implements it with retries, stored ids and reconnect
 * state, and leaves the authentication step to its derived classes. Every connector built on that
 * base goes through the same process-wide client, while login promise, user info and events belong
 * to each connector. Init() supplies the settings, Login() runs attempts, and the outcome is seen
 * through the promise and the two event buses. A pair class holds an anonymous and an authorised
 * connector side by side.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "backend/braincloud/braincloud_calls.h"
#include "backend/braincloud/braincloud_records.h"
#include "base/enum.h"
#include "base/object.h"
#include "base/promise.h"
#include "framework/events/event_bus.h"
#include "framework/web/retry_runner.h"
#include "ids/connector_type.h"

// Stable is the starting value. ReconnectRequest is a note that a reconnect is wanted, kept apart
// from ReconnectProcess.
NAMED_ENUM(ConnectionStatus, Stable, ReconnectRequest, ReconnectProcess);

/// Where and as what the game logs in.
struct ConnectorSettings {
  /// The server's base address; the dispatcher's path goes after it.
  std::string Url;
  std::string SecretKey;
  std::string AppId;
  std::string Version;
};

/// One way of logging in to the social back end.
class ICloudConnector : public Object {
 public:
  // In BrainCloudConnector this looks at the stored profile id and not at the connection, so it
  // can be true while IsConnected() is false.
  virtual bool IsLoggedIn() const = 0;
  virtual bool IsConnected() const = 0;
  // Hands out a reference into the connector, so it must not outlive the connector; the optional
  // has to be checked before use.
  virtual const std::optional<Dto::UserInfo>& UserInfo() const = 0;
  virtual std::string UserId() const = 0;
  virtual bool IsReadyToLogin() const = 0;
  virtual EventBus<bool>& OnLogin() = 0;
  virtual EventBus<>& OnLogout() = 0;
  virtual Promise<> LoginPromise() const = 0;
  virtual void Init(const ConnectorSettings& settings) = 0;
  virtual Promise<> Login(bool switchAuth) = 0;
  virtual void Logout(bool resetStoredId) = 0;
  virtual void Reset() = 0;
  virtual void RequestReconnect() = 0;
  virtual void OnAppFocus(bool inFocus) = 0;
  virtual Promise<> TryChangePlayerName(const std::string& localPlayerName) = 0;
};

/// The one client of the process, made on first use.
namespace BrainCloudWrapperHolder {
// All users get the same object, so the stored profile id and anonymous id are common to the
// connectors: what one of them resets is gone for the others too.
BrainCloudWrapper& Instance();
}  // namespace BrainCloudWrapperHolder

using LoginAttempt = Promise<Dto::DataResponse<Dto::UserInfo>>;

/// Logs in with up to five attempts, 1, 2.7, 7.4 and 20 seconds apart, waits for the network when it was missing,
/// and reconnects after the game has been away.
class BrainCloudConnector : public ICloudConnector {
 public:
  static constexpr float IdleReconnectInterval = 600;
  static constexpr float RetryReconnectInterval = 15;

  BrainCloudConnector();
  ~BrainCloudConnector() override;

  // A non-empty stored profile id is enough. Virtual, because the anonymous login asks for more.
  bool IsLoggedIn() const override { return !StoredUserId().empty(); }
  bool IsConnected() const final;
  const std::optional<Dto::UserInfo>& UserInfo() const final { return _userInfo; }
  std::string UserId() const final { return StoredUserId(); }
  bool IsReadyToLogin() const override { return true; }
  EventBus<bool>& OnLogin() final { return _onLogin; }
  EventBus<>& OnLogout() final { return _onLogout; }
  Promise<> LoginPromise() const final { return _loginPromise; }

  void Init(const ConnectorSettings& settings) final;
  Promise<> Login(bool switchAuth) override;
  void Logout(bool resetStoredId) final;
  void Reset() override;
  // Sets the status and returns; nothing is sent from here, and repeated requests collapse into
  // one.
  void RequestReconnect() final { _connectionStatus = ConnectionStatus::ReconnectRequest; }
  void OnAppFocus(bool inFocus) final;
  Promise<> TryChangePlayerName(const std::string& localPlayerName) final;

  virtual ::ConnectorType ConnectorType() const = 0;
  virtual void ResetStoredId();
  ConnectionStatus Status() const { return _connectionStatus; }

 protected:
  // The one step in which the logins differ. The attempt is itself the promise of the answer, and
  // CallAuthenticate() settles it from the success and failure callbacks it passes to the call. An
  // attempt left unsettled would never report an outcome.
  virtual void Authenticate(const LoginAttempt& attempt, bool switchAuth) = 0;

  std::string StoredUserId() const { return Wrapper().StoredProfileId(); }
  bool HasStoredAnonymousId() const { return !Wrapper().StoredAnonymousId().empty(); }
  bool IsReconnectPossiblyRequired() const;
  // Looked up on each use and returned non-const, which lets const accessors such as
  // StoredUserId() read from the client.
  BrainCloudWrapper& Wrapper() const { return BrainCloudWrapperHolder::Instance(); }
  /// Settles the attempt with the answer to an authentication.
  void CallAuthenticate(const LoginAttempt& attempt, const std::string& operation,
                        const std::function<void(BrainCloudSuccess, BrainCloudFailure)>& call);

  ApiCallRunner Api;

 private:
  void ResetState();
  void RunAttempt(IRunner<LoginAttempt>& runner, bool switchAuth);
  void OnResult(const LoginAttempt& attempt);
  void OnLoginSuccess(const Dto::DataResponse<Dto::UserInfo>& response);
  void OnLoginFailure(const Failure& error);
  void RetryIfNetworkAvailable();
  void OnConnectionEstablished();
  void TryReconnect();

  RetryRunner<LoginAttempt> _retryRunner;
  Promise<> _loginPromise;
  bool _isLoginRequested = false;
  bool _previousNetworkAvailable = false;
  bool _isMonitored = false;
  ConnectionStatus _connectionStatus = ConnectionStatus::Stable;
  float _lastHaveConnectionTime = 0;
  std::optional<Dto::UserInfo> _userInfo;
  EventBus<bool> _onLogin;
  EventBus<> _onLogout;
};

class BrainCloudAnonymousConnector final : public BrainCloudConnector {
 public:
  // Both ids are needed. With profile id "p1" and an empty anonymous id the base answers true and
  // this answers false, so a profile id stored by another kind of login does not count as
  // anonymous.
  bool IsLoggedIn() const override { return BrainCloudConnector::IsLoggedIn() && HasStoredAnonymousId(); }
  ::ConnectorType ConnectorType() const override { return ConnectorType::Anonymous; }
  void ResetStoredId() override;

 protected:
  void Authenticate(const LoginAttempt& attempt, bool switchAuth) override;
};

class BrainCloudRaveConnector final : public BrainCloudConnector {
 public:
  static constexpr const char* ExternalAuthName = "RaveAuth";

  bool IsReadyToLogin() const override;
  ::ConnectorType ConnectorType() const override { return ConnectorType::Rave; }
  // Authenticate() receives no credentials, so they are kept here and must be set before Login().
  // A later call replaces both together.
  void InitCredentials(std::string raveId, std::string token) {
    _raveId = std::move(raveId);
    _token = std::move(token);
  }

 protected:
  void Authenticate(const LoginAttempt& attempt, bool switchAuth) override;

 private:
  std::string _raveId;
  std::string _token;
};

class BrainCloudFacebookConnector final : public BrainCloudConnector {
 public:
  ::ConnectorType ConnectorType() const override { return ConnectorType::Facebook; }
  // The inherited IsReadyToLogin() answers true whatever is held here, so the caller has to supply
  // the credentials before Login().
  void InitCredentials(std::string userId, std::string token) {
    _facebookUserId = std::move(userId);
    _facebookAuthToken = std::move(token);
  }

 protected:
  void Authenticate(const LoginAttempt& attempt, bool switchAuth) override;

 private:
  std::string _facebookUserId;
  std::string _facebookAuthToken;
};

/// Stands in for every connector while the feature is switched off.
class DisabledCloudConnector final : public ICloudConnector {
 public:
  bool IsLoggedIn() const override { return false; }
  bool IsConnected() const override { return false; }
  // The interface returns a reference, so an empty member is needed for it to refer to.
  const std::optional<Dto::UserInfo>& UserInfo() const override { return _none; }
  std::string UserId() const override { return {}; }
  bool IsReadyToLogin() const override { return false; }
  EventBus<bool>& OnLogin() override { return _onLogin; }
  EventBus<>& OnLogout() override { return _onLogout; }
  // Already resolved, so code chained on a login runs on instead of waiting forever. Success here
  // does not mean a user exists: IsLoggedIn() stays false.
  Promise<> LoginPromise() const override { return Promise<>::Resolved(); }
  void Init(const ConnectorSettings&) override {}
  Promise<> Login(bool) override { return Promise<>::Resolved(); }
  // Still fires, so listeners that clean up on logout do so with the feature off as well.
  void Logout(bool) override { _onLogout.Fire(); }
  void Reset() override {}
  void RequestReconnect() override {}
  void OnAppFocus(bool) override {}
  Promise<> TryChangePlayerName(const std::string&) override { return Promise<>::Resolved(); }

 private:
  std::optional<Dto::UserInfo> _none;
  EventBus<bool> _onLogin;
  EventBus<> _onLogout;
};

/// The player's two logins: anonymous, and authorised once the social side has a user with a token.
class CrossCloudConnector {
 public:
  CrossCloudConnector(Ref<ICloudConnector> anonymous, Ref<ICloudConnector> authorized)
      : AnonymousConnector(std::move(anonymous)), AuthorizedConnector(std::move(authorized)) {}

  std::string UserId() const;
  bool IsLoggedIn(bool authorized = false) const;
  void Init(const ConnectorSettings& settings);
  Promise<> Login(bool authorized);
  Promise<> EnsureLogin(bool authorized);
  // Leaving out the second argument clears the stored id; a caller that wants to keep it must pass
  // false.
  void Logout(bool authorized, bool resetStoredId = true);

  Ref<ICloudConnector> AnonymousConnector;
  Ref<ICloudConnector> AuthorizedConnector;
};
