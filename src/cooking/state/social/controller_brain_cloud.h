#pragma once

#include <memory>
#include <string>

#include "base/promise.h"
#include "cooking/state/core/controller_state.h"
#include "framework/time/custom_timer.h"

class Controller_Brain_Cloud_Friend;
class CrossCloudConnector;
class ICloudConnector;
struct ConnectorSettings;
struct Social_LoggedInChange;

/// Logs the player in to the social back end once the game has started, at least ten seconds apart, and again after
/// the social login changes; keeps the back end's name of the player in step with the social one.
class Controller_Brain_Cloud final : public Controller_State<Controller_Brain_Cloud> {
 public:
  static constexpr float MinimalLoginCallDelay = 10;
  static constexpr float InitInterval = 1;

  explicit Controller_Brain_Cloud(Ref<IGameState> owner);
  ~Controller_Brain_Cloud() override;

  void PostInit() override;
  void Update() override;
  void Reset() override;
  void Describe(Fields& f) override;
  void OnAppFocus(bool inFocus) override;

  /// Empty connectors that log nobody in while the feature is switched off.
  CrossCloudConnector& Connector();
  bool IsInitRequired();
  static bool IsSafeToLogin();

  Promise<> EnsureLogin(bool requireAuthorized);
  void TryEnsureLogin(bool requireAuthorized);
  void SyncFriends();
  void SyncFriendsOnceInSession() { SyncFriends(); }
  static ConnectorSettings CreateSettings();

  /// Real time of the last login call, shared by every instance so that a reload keeps the spacing.
  static float& LastLoginCallTime();

 private:
  bool TryInitBrainCloud();
  void TryInitCredentials();
  void TryUpdateName(ICloudConnector& connector);
  /// Sends the profile's name to the back end when it has changed since the player was last named there.
  void FollowProfileName();
  void SetupToken(std::function<void()> onComplete);
  void OnLoggedInChanged(const Social_LoggedInChange&);
  void TryScheduleDelayedInitialization(bool authorized);

  CustomTimer _initTimer{InitInterval};
  std::unique_ptr<Controller_Brain_Cloud_Friend> _friendController;
  std::unique_ptr<CrossCloudConnector> _connector;
  std::unique_ptr<CrossCloudConnector> _disabled;
  bool _isInitRequired = true;
  std::string _raveToken;
  /// The profile's name when the back end was last asked to name the player.
  std::string _namedAs;
};
