/*
 * Logs the player into the social back end, retries failed attempts and renews the session after
 * the network or the app has been away. A login goes through the retry runner, which starts an
 * attempt; the concrete connector checks its credentials and makes the client call, and the
 * outcome comes back to settle the login promise and fire the events. Beside this, a per-frame
 * callback watches the network and starts a login or a reconnect, but only once a login has been
 * asked for and the runner is idle. The last class pairs an anonymous with an authorized connector
 * and picks between them.
 */
#include "backend/braincloud/braincloud_connectors.h"

#include <nlohmann/json.hpp>

#include "base/frame_time.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "events/backend_events.h"
#include "framework/context/engine_context.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "platform/device.h"
#include "services/braincloud_wire.h"

namespace {

bool IsNetworkReachable() { return Device::Current().IsNetworkReachable(); }
float Now() { return FrameTime::RealTime(); }
// Text made of nothing but whitespace counts as blank, so it is refused as a credential before any
// call is made.
bool IsBlank(const std::string& text) { return Strings::Trim(text).empty(); }

// A type of its own, so that Global has one slot for the client.
struct WrapperSlot {
  Ref<BrainCloudWrapper> Instance;
};

}  // namespace

namespace BrainCloudWrapperHolder {
// The client is built on the first request, and later ones get the same object.
BrainCloudWrapper& Instance() {
  Ref<BrainCloudWrapper>& held = Global<WrapperSlot>().Instance;
  if (!held) held = MakeRef<BrainCloudWrapper>();
  return *held;
}
}  // namespace BrainCloudWrapperHolder

// Starting from the present network state keeps the first frame from taking a network that was up
// all along for one that has just returned.
BrainCloudConnector::BrainCloudConnector() : _previousNetworkAvailable(IsNetworkReachable()) {
  EngineContext::AddUpdateCallbackSafe({this, &BrainCloudConnector::RetryIfNetworkAvailable});
  _isMonitored = true;
}

BrainCloudConnector::~BrainCloudConnector() = default;

// The session belongs to the client and can be dropped while the user info is still held here, so
// both are checked.
bool BrainCloudConnector::IsConnected() const {
  return IsLoggedIn() && _userInfo.has_value() && Wrapper().IsAuthenticated();
}

// Measures the time since the network was last seen. If the interval were 60 and the last sighting
// at 100, this would turn true just after 160.
bool BrainCloudConnector::IsReconnectPossiblyRequired() const {
  return _lastHaveConnectionTime + IdleReconnectInterval < Now();
}

void BrainCloudConnector::Init(const ConnectorSettings& settings) {
  Wrapper().Init(settings.Url + std::string(BrainCloudWire::DispatcherPath), settings.SecretKey, settings.AppId,
                 settings.Version);
}

// Puts a new pending promise in place of the old one. Whoever holds the old one learns nothing of
// a later login, so a failed login rejects it before coming here.
void BrainCloudConnector::ResetState() {
  _isLoginRequested = false;
  _loginPromise = Promise<>();
  _userInfo.reset();
}

Promise<> BrainCloudConnector::Login(bool switchAuth) {
  // A resolved promise is not enough: once the session has been dropped, a real login has to run
  // again.
  if (_loginPromise.IsResolved() && Wrapper().IsAuthenticated()) return _loginPromise;
  // A pending promise is kept, so that earlier callers get the result of this login as well.
  if (!_loginPromise.IsPending()) ResetState();
  _isLoginRequested = true;
  _retryRunner.Handle({this, [this, switchAuth](IRunner<LoginAttempt>& runner) { RunAttempt(runner, switchAuth); }},
                      {this, [](const LoginAttempt& attempt) { return attempt.IsResolved(); }},
                      {this, &BrainCloudConnector::OnResult}, true, 4);
  return _loginPromise;
}

// Runs one try and reports its end to the runner, which is held by reference and must outlive the
// attempt. The callbacks are attached before Authenticate, since that may reject at once, for
// instance on a blank id.
void BrainCloudConnector::RunAttempt(IRunner<LoginAttempt>& runner, bool switchAuth) {
  const LoginAttempt attempt;
  // The attempt's own callbacks hold it weakly: one that never settles must not keep itself alive.
  const std::weak_ptr<AsyncState> weak = attempt.State();
  attempt.Then(this, [&runner, weak] { runner.OnIterationFinished(LoginAttempt(weak.lock())); })
      .Catch(this, [&runner, weak](const Failure& error) {
        const LoginAttempt attempt(weak.lock());
        const auto* brainCloud = error.As<BrainCloudException>();
        // Errors that do not come from the back end, such as a missing network, carry no reason
        // code, and -1 stands in for it.
        const int code = brainCloud ? brainCloud->Code : -1;
        // This error ends the whole run at once, where others only end the current iteration.
        if (code == BrainCloudWire::ReasonCode::FacebookError) {
          runner.ForceFinish(attempt);
        } else {
          runner.OnIterationFinished(attempt);
        }
      });
  if (IsNetworkReachable()) {
    _lastHaveConnectionTime = Now();
    Authenticate(attempt, switchAuth);
  } else {
    attempt.Reject(NetworkNotAvailableException());
  }
}

// Whatever is not resolved counts as a failure, even without an error to show, which is why
// OnLoginFailure tests `error` before using it.
void BrainCloudConnector::OnResult(const LoginAttempt& attempt) {
  if (attempt.IsResolved()) {
    OnLoginSuccess(attempt.Value());
  } else {
    OnLoginFailure(attempt.Error());
  }
}

void BrainCloudConnector::OnLoginSuccess(const Dto::DataResponse<Dto::UserInfo>& response) {
  // Set before the promise and the events, so that listeners already find the user info in place.
  _userInfo = response.data;
  if (_loginPromise.IsPending()) _loginPromise.Resolve();
  _onLogin.Fire(true);
  EventManager::Fire(BrainCloudLoginSuccess{std::make_shared<Dto::UserInfo>(response.data), ConnectorType()});
}

// A network failure keeps the stored ids and the login request, so the per-frame check can log in
// again when the network returns. Other failures drop the request, and the player stays logged out
// until Login is called.
void BrainCloudConnector::OnLoginFailure(const Failure& error) {
  const bool isNetwork = error && error.As<NetworkNotAvailableException>();
  if (!isNetwork) ResetStoredId();
  // Must come before ResetState, which would replace the promise and leave its waiters without an
  // answer.
  if (_loginPromise.IsPending()) _loginPromise.Reject(error ? error : Failure(NetworkNotAvailableException()));
  if (!isNetwork) ResetState();
  _onLogin.Fire(false);
  std::exception_ptr exception;
  if (error) {
    // The event carries a standard exception pointer, and rethrowing and catching is how the
    // Failure is turned into one. Without an error the pointer stays null.
    try {
      error.Rethrow();
    } catch (...) {
      exception = std::current_exception();
    }
  }
  EventManager::Fire(BrainCloudLoginFailure{this, exception});
}

void BrainCloudConnector::Logout(bool resetStoredId) {
  // The session ends with the login, so that the next login is a real one and reports the player afresh.
  Wrapper().DropSession();
  // Also clears the login request, so the per-frame check does not log the player straight back
  // in.
  ResetState();
  if (resetStoredId) ResetStoredId();
  _onLogout.Fire();
}

// Stops the retries and the per-frame watch. The flag makes sure the callback is removed only once
// if this is called again.
void BrainCloudConnector::Reset() {
  _retryRunner.Reset();
  if (_isMonitored) EngineContext::RemoveUpdateCallbackSafe({this, &BrainCloudConnector::RetryIfNetworkAvailable});
  _isMonitored = false;
}

// Leaving the app notes the time, so that on return the idle time counts from that moment. The
// reconnect is only requested here; TryReconnect starts it in a later frame.
void BrainCloudConnector::OnAppFocus(bool inFocus) {
  if (inFocus) {
    if (IsReconnectPossiblyRequired()) _connectionStatus = ConnectionStatus::ReconnectRequest;
  } else if (IsNetworkReachable()) {
    _lastHaveConnectionTime = Now();
  }
}

// Without user info the player is not logged in; with user info but no session, not connected. An
// unchanged name resolves without a call.
Promise<> BrainCloudConnector::TryChangePlayerName(const std::string& localPlayerName) {
  if (!_userInfo) return Promise<>::Rejected(NotLoggedInException());
  if (!IsConnected()) return Promise<>::Rejected(NotConnectedException());
  if (_userInfo->playerName == localPlayerName) return Promise<>::Resolved();
  return Api.Call(Wrapper(), "BrainCloudPlayerState", "UpdateName", {{"playerName", localPlayerName}});
}

void BrainCloudConnector::ResetStoredId() {
  if (Wrapper().StoredAuthenticationType().empty()) {
    Wrapper().ResetStoredProfileId();
    Wrapper().ResetStoredAuthenticationType();
  }
}

void BrainCloudConnector::RetryIfNetworkAvailable() {
  // While this returns early, `_previousNetworkAvailable` keeps its old value, so a network that
  // comes back during a running login is still noticed afterwards.
  if (!_isLoginRequested || !_retryRunner.IsFinished()) return;
  const bool reachable = IsNetworkReachable();
  if (reachable && !_previousNetworkAvailable) OnConnectionEstablished();
  _previousNetworkAvailable = reachable;
  // Runs before the time is updated below. The other way round, TryReconnect would measure from
  // this very frame and find the interval not yet over.
  TryReconnect();
  if (reachable) _lastHaveConnectionTime = Now();
}

// With no user info there is nothing to renew, so a full login runs. Otherwise a short loss of
// network is ignored and only a long one asks for a reconnect.
void BrainCloudConnector::OnConnectionEstablished() {
  if (!_userInfo) {
    Login(true);
  } else if (IsReconnectPossiblyRequired()) {
    _connectionStatus = ConnectionStatus::ReconnectRequest;
  }
}

void BrainCloudConnector::TryReconnect() {
  if (_connectionStatus != ConnectionStatus::ReconnectRequest) return;
  if (_lastHaveConnectionTime + RetryReconnectInterval > Now() || !IsNetworkReachable()) return;
  _lastHaveConnectionTime = Now();
  // Keeps the next frames from starting a second call while this one runs. Success sets the status
  // to Stable, and failure puts the request back.
  _connectionStatus = ConnectionStatus::ReconnectProcess;
  Api.Call<Dto::DataResponse<Dto::UserInfo>>("BrainCloudWrapper", "Reconnect",
                                             [&](const ApiCallHelper<Dto::DataResponse<Dto::UserInfo>>& helper) {
                                               Wrapper().Reconnect(helper.SuccessCallback(), helper.FailureCallback());
                                             })
      .Then(this, [this] { _connectionStatus = ConnectionStatus::Stable; })
      .Catch(this, [this] { _connectionStatus = ConnectionStatus::ReconnectRequest; });
}

// Joins a client call to the attempt. These callbacks hold the attempt itself, unlike the weak
// ones in RunAttempt, so it stays alive while the answer is awaited. The pending checks keep an
// answer from settling it twice.
void BrainCloudConnector::CallAuthenticate(const LoginAttempt& attempt, const std::string& operation,
                                           const std::function<void(BrainCloudSuccess, BrainCloudFailure)>& call) {
  Api.Call<Dto::DataResponse<Dto::UserInfo>>("BrainCloudWrapper", operation,
                                             [&](const ApiCallHelper<Dto::DataResponse<Dto::UserInfo>>& helper) {
                                               call(helper.SuccessCallback(), helper.FailureCallback());
                                             })
      .Then([attempt](const Dto::DataResponse<Dto::UserInfo>& response) {
        if (attempt.IsPending()) attempt.Resolve(response);
      })
      .Catch([attempt](const Failure& error) {
        if (attempt.IsPending()) attempt.Reject(error);
      });
}

// The anonymous id goes only when the stored login type is anonymous; after a Facebook login, for
// example, it is kept.
void BrainCloudAnonymousConnector::ResetStoredId() {
  const bool wasAnonymous = Wrapper().StoredAuthenticationType() == BrainCloudWrapper::AuthenticationTypeAnonymous;
  BrainCloudConnector::ResetStoredId();
  if (wasAnonymous) Wrapper().ResetStoredAnonymousId();
}

// `switchAuth` has no effect here, as the client offers no switching form of the anonymous login.
void BrainCloudAnonymousConnector::Authenticate(const LoginAttempt& attempt, bool /*switchAuth*/) {
  CallAuthenticate(attempt, "AuthenticateAnonymous", [this](BrainCloudSuccess success, BrainCloudFailure failure) {
    Wrapper().AuthenticateAnonymous(std::move(success), std::move(failure));
  });
}

// Tests for empty strings only; Authenticate also turns away whitespace.
bool BrainCloudRaveConnector::IsReadyToLogin() const { return !_raveId.empty() && !_token.empty(); }

void BrainCloudRaveConnector::Authenticate(const LoginAttempt& attempt, bool switchAuth) {
  // Rejecting the attempt, rather than throwing, sends the error through the same path as a failed
  // call.
  if (IsBlank(_raveId)) {
    return attempt.Reject(
        InvalidOperationException("BrainCloudRaveConnector.Authenticate: no raveId user id provided"));
  }
  if (IsBlank(_token)) {
    return attempt.Reject(
        InvalidOperationException("BrainCloudRaveConnector.Authenticate: no Rave auth token provided"));
  }
  CallAuthenticate(attempt, "AuthenticateExternal",
                   [this, switchAuth](BrainCloudSuccess success, BrainCloudFailure failure) {
                     if (switchAuth) {
                       Wrapper().SmartSwitchAuthenticateExternal(_raveId, _token, ExternalAuthName, true,
                                                                 std::move(success), std::move(failure));
                     } else {
                       Wrapper().AuthenticateExternal(_raveId, _token, ExternalAuthName, true, std::move(success),
                                                      std::move(failure));
                     }
                   });
}

void BrainCloudFacebookConnector::Authenticate(const LoginAttempt& attempt, bool switchAuth) {
  // Picks the first problem, the user id before the token. With both blank, the message reads
  // "BrainCloudFacebookConnector.Authenticate: no facebook user id provided".
  const char* missing = IsBlank(_facebookUserId)      ? "{0}.{1}: no facebook user id provided"
                        : IsBlank(_facebookAuthToken) ? "{0}.{1}: no facebook auth token provided"
                                                      : nullptr;
  if (missing) {
    const std::string message = Format(missing, "BrainCloudFacebookConnector", "Authenticate");
    Log::TraceError(LogTag::BrainCloud, message);
    return attempt.Reject(InvalidOperationException(message));
  }
  CallAuthenticate(attempt, "AuthenticateFacebook",
                   [this, switchAuth](BrainCloudSuccess success, BrainCloudFailure failure) {
                     if (switchAuth) {
                       Wrapper().SmartSwitchAuthenticateFacebook(_facebookUserId, _facebookAuthToken, true,
                                                                 std::move(success), std::move(failure));
                     } else {
                       Wrapper().AuthenticateFacebook(_facebookUserId, _facebookAuthToken, true, std::move(success),
                                                      std::move(failure));
                     }
                   });
}

// The authorized id wins while that login holds, even if the anonymous one is logged in too.
std::string CrossCloudConnector::UserId() const {
  return AuthorizedConnector->IsLoggedIn() ? AuthorizedConnector->UserId() : AnonymousConnector->UserId();
}

// Passing false asks for any login, not for an anonymous one: an authorized login satisfies it as
// well.
bool CrossCloudConnector::IsLoggedIn(bool authorized) const {
  if (authorized) return AuthorizedConnector->IsLoggedIn();
  return AnonymousConnector->IsLoggedIn() || AuthorizedConnector->IsLoggedIn();
}

void CrossCloudConnector::Init(const ConnectorSettings& settings) {
  AnonymousConnector->Init(settings);
  AuthorizedConnector->Init(settings);
}

// Passes true for `switchAuth`, so an authorized login takes the client's SmartSwitch calls.
Promise<> CrossCloudConnector::Login(bool authorized) {
  return (authorized ? AuthorizedConnector : AnonymousConnector)->Login(true);
}

// Starts no login itself, but hands out the promise of one begun through Login. Without
// `authorized`, whichever connector settles first decides.
Promise<> CrossCloudConnector::EnsureLogin(bool authorized) {
  if (authorized) return AuthorizedConnector->LoginPromise();
  return Promise<>::Race({AuthorizedConnector->LoginPromise(), AnonymousConnector->LoginPromise()});
}

void CrossCloudConnector::Logout(bool authorized, bool resetStoredId) {
  (authorized ? AuthorizedConnector : AnonymousConnector)->Logout(resetStoredId);
}
