#include "cooking/state/social/controller_brain_cloud.h"

#include "backend/braincloud/braincloud_connectors.h"
#include "base/fields.h"
#include "base/frame_time.h"
#include "base/singleton.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/features.h"
#include "cooking/state/social/controller_brain_cloud_friend.h"
#include "cooking/state/social/controller_social.h"
#include "events/social_events.h"
#include "framework/context/service_settings.h"
#include "framework/context/version_info.h"
#include "framework/log/log.h"

REGISTER_STATE_CONTROLLER(Controller_Brain_Cloud);

namespace {

struct LoginCallTime {
  // The first login may go at once.
  float Value = -Controller_Brain_Cloud::MinimalLoginCallDelay;
};

Controller_Social* Social() { return Controller_Social::Instance().Get(); }

}  // namespace

Controller_Brain_Cloud::Controller_Brain_Cloud(Ref<IGameState> owner)
    : Controller_State(std::move(owner)), _friendController(std::make_unique<Controller_Brain_Cloud_Friend>()) {
  // Fires on the first tick.
  _initTimer.Reset(InitInterval, InitInterval);
}

Controller_Brain_Cloud::~Controller_Brain_Cloud() {
  // A login under way holds its connector through the retries and the frame callback: stop them with the game.
  if (!_connector) return;
  _connector->AnonymousConnector->Reset();
  _connector->AuthorizedConnector->Reset();
}

float& Controller_Brain_Cloud::LastLoginCallTime() { return Global<LoginCallTime>().Value; }

bool Controller_Brain_Cloud::IsSafeToLogin() {
  return FrameTime::RealTime() > LastLoginCallTime() + MinimalLoginCallDelay;
}

CrossCloudConnector& Controller_Brain_Cloud::Connector() {
  if (!Features::BrainCloud()) {
    _disabled =
        std::make_unique<CrossCloudConnector>(MakeRef<DisabledCloudConnector>(), MakeRef<DisabledCloudConnector>());
    return *_disabled;
  }
  if (!_connector) {
    _connector = std::make_unique<CrossCloudConnector>(MakeRef<BrainCloudAnonymousConnector>(),
                                                       MakeRef<BrainCloudRaveConnector>());
  }
  return *_connector;
}

bool Controller_Brain_Cloud::IsInitRequired() {
  return _isInitRequired ||
         !(Connector().AnonymousConnector->IsConnected() || Connector().AuthorizedConnector->IsConnected());
}

void Controller_Brain_Cloud::PostInit() { Listen(&Controller_Brain_Cloud::OnLoggedInChanged); }

void Controller_Brain_Cloud::Update() {
  if (!Features::BrainCloud()) return;
  BrainCloudWrapperHolder::Instance().Update();
  FollowProfileName();
  if (!IsInitRequired()) return;
  if (!_initTimer.UnscaledDeltaTick()) return;
  if (!IsSafeToLogin()) return;
  _isInitRequired = !TryInitBrainCloud();
}

void Controller_Brain_Cloud::Reset() {
  if (_connector) {
    _connector->AnonymousConnector->Reset();
    _connector->AuthorizedConnector->Reset();
  }
  Controller_State::Reset();
}

void Controller_Brain_Cloud::OnAppFocus(bool inFocus) {
  Connector().AnonymousConnector->OnAppFocus(inFocus);
  Connector().AuthorizedConnector->OnAppFocus(inFocus);
}

ConnectorSettings Controller_Brain_Cloud::CreateSettings() {
  const Settings_Cooking_Api& api = Context_Cooking::Instance().Api;
  return {ServiceSettings::Current().GetString("braincloud_url"), api.BrainCloudSecret(), api.BrainCloudAppId(),
          Configs::Version().ClientShortVerString()};
}

bool Controller_Brain_Cloud::TryInitBrainCloud() {
  if (!Features::BrainCloud() || !Social() || !IsSafeToLogin()) return false;
  const Ref<Controller_Download>& download = Controller_Download::Instance();
  if (!download || !download->IsConnected()) return false;
  Connector().Init(CreateSettings());
  if (!Social()->IsLoggedInAsUser()) {
    TryEnsureLogin(false);
  } else {
    SetupToken([this] { TryEnsureLogin(true); });
  }
  return true;
}

Promise<> Controller_Brain_Cloud::EnsureLogin(bool requireAuthorized) {
  const bool authorized = Connector().IsLoggedIn(true);
  // The client outlives a reload of the cooking state; connectors made since then have logged nobody in yet.
  const bool isConnected =
      Connector().AnonymousConnector->IsConnected() || Connector().AuthorizedConnector->IsConnected();
  if (Connector().IsLoggedIn(requireAuthorized || authorized) &&
      BrainCloudWrapperHolder::Instance().IsAuthenticated() && isConnected) {
    return Promise<>::Resolved();
  }
  if (!IsSafeToLogin()) return Promise<>::Rejected(InvalidOperationException(""));
  bool ready = false;
  if (requireAuthorized || authorized) {
    TryInitCredentials();
    ready = Connector().AuthorizedConnector->IsReadyToLogin();
  }
  LastLoginCallTime() = FrameTime::RealTime();
  return Connector().Login(ready).Catch([](const Failure& error) {
    // Without network the connector waits for it: not worth an error.
    if (error.As<NetworkNotAvailableException>()) {
      Log::TraceWarning(LogTag::BrainCloud, error.Message());
    } else {
      Log::TraceException(error, true);
    }
    error.Rethrow();
  });
}

void Controller_Brain_Cloud::TryEnsureLogin(bool requireAuthorized) {
  EnsureLogin(requireAuthorized)
      .Then(
          this,
          [this, requireAuthorized] {
            // Without a token the authorised login went on anonymously: that connector has the player's name.
            ICloudConnector& authorized = *Connector().AuthorizedConnector;
            TryUpdateName(requireAuthorized && authorized.IsConnected() ? authorized : *Connector().AnonymousConnector);
            if (requireAuthorized) SyncFriends();
          })
      .Catch([](const Failure&) {});
}

void Controller_Brain_Cloud::TryInitCredentials() {
  if (!Social()) return;
  if (auto* rave = dynamic_cast<BrainCloudRaveConnector*>(Connector().AuthorizedConnector.Get())) {
    rave->InitCredentials(Social()->CurrentUser().RaveId, _raveToken);
  }
}

void Controller_Brain_Cloud::TryUpdateName(ICloudConnector& connector) {
  if (!Social()) return;
  _namedAs = Controller_Social::AccountName();
  connector.TryChangePlayerName(Social()->CurrentUser().DisplayName).Catch([](const Failure& error) {
    Log::TraceException(error, true);
  });
}

void Controller_Brain_Cloud::FollowProfileName() {
  const std::string name = Controller_Social::AccountName();
  if (name.empty() || name == _namedAs) return;
  // At a first start the name check may answer after the login named the player with the generated name: the back
  // end takes the profile's name now rather than at the next login.
  ICloudConnector& authorized = *Connector().AuthorizedConnector;
  ICloudConnector& anonymous = *Connector().AnonymousConnector;
  if (authorized.IsConnected()) {
    TryUpdateName(authorized);
  } else if (anonymous.IsConnected()) {
    TryUpdateName(anonymous);
  }
}

void Controller_Brain_Cloud::SetupToken(std::function<void()> onComplete) {
  // No sign-in service on this platform hands out a token, so the authorised login cannot start; the login goes on
  // with the anonymous profile, which keeps the player's clan and chat.
  onComplete();
}

void Controller_Brain_Cloud::SyncFriends() { _friendController->SyncFriends(); }

void Controller_Brain_Cloud::OnLoggedInChanged(const Social_LoggedInChange&) {
  _raveToken.clear();
  const bool authorized = Social() && Social()->IsLoggedInAsUser();
  // The anonymous profile is the player's only one while no authorised login is possible: resetting its stored id
  // would make a new profile and lose the clan, the chat identity and the shared record.
  TryInitCredentials();
  const bool canLoginAuthorized = Connector().AuthorizedConnector->IsReadyToLogin();
  Connector().Logout(!authorized, !authorized || canLoginAuthorized);
  TryScheduleDelayedInitialization(authorized);
}

void Controller_Brain_Cloud::TryScheduleDelayedInitialization(bool authorized) {
  if (IsInitRequired() || Connector().IsLoggedIn(authorized)) return;
  _isInitRequired = true;
  LastLoginCallTime() = FrameTime::RealTime();
}

void Controller_Brain_Cloud::Describe(Fields& f) {
  f("_isInitRequired", _isInitRequired);
  f("_raveToken", _raveToken);
}
