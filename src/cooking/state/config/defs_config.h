#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cooking/state/config/achievements_info.h"
#include "cooking/state/config/advertisement_info.h"
#include "cooking/state/config/auto_balance_info.h"
#include "cooking/state/config/booster_info.h"
#include "cooking/state/config/city_config.h"
#include "cooking/state/config/clans_info.h"
#include "cooking/state/config/custom_content_info.h"
#include "cooking/state/config/daily_rewards_info.h"
#include "cooking/state/config/defs_common_info.h"
#include "cooking/state/config/factory_info.h"
#include "cooking/state/config/features_info.h"
#include "cooking/state/config/grind_info.h"
#include "cooking/state/config/kitchen_tuning.h"
#include "cooking/state/config/map_info.h"
#include "cooking/state/config/named_info.h"
#include "cooking/state/config/task_config.h"
#include "cooking/state/config/tutorial_info.h"
#include "cooking/state/config/upgrade_info.h"
#include "cooking/state/config/visitor_info.h"
#include "framework/config/config.h"

/// A bundle, the tag that it is downloaded with, and the scenes in it.
struct BundleInfo {
  using SceneInfo = NamedInfo;

  std::string Name;
  /// A name of `NetBundleTags`.
  std::string Tag;
  std::vector<SceneInfo> Scenes;

  void Describe(Fields& f);
};

/// Read and written, but no longer used.
struct PromoInfo {
  std::string RequestContains;
  std::string Url;

  void Describe(Fields& f);
};

/// Whether links may bring rewards.
struct DeeplinkingInfo {
  bool Enabled = false;

  void Describe(Fields& f);
};

/// The inbox of the platform's messages.
struct QuarnetInfo {
  /// In seconds.
  int RefreshInterval = 0;

  void Describe(Fields& f);
};

/// Messages between friends.
struct MessagesInfo {
  bool Enabled = false;
  TimeDelta RefreshInterval, ExpireInterval, AskLivesInterval;
  int MaxFriends = 0;
  std::string Context;
  int MaxDestinationCount = 0;

  void Describe(Fields& f);
};

/// When the cooking side's notifications may ring: from `TimeMin` o'clock to the end of hour `TimeMax`, local time.
struct NotificationsInfo {
  int TimeMin = 0;
  int TimeMax = 23;
  // Carried for the definitions' sake; nothing reads them.
  int RequestLevelStep = 5;
  int RegistrationLevel = 0;

  void Describe(Fields& f);
};

/// The friend who comes to help in a lost level.
struct SocialBoosterInfo {
  bool Enabled = false;
  /// The seconds that the visit adds to a timed level.
  float BonusTime = 0;

  void Describe(Fields& f);
};

/// How often the friends' progress is asked for, and who counts as active.
struct State_FriendInfo {
  TimeDelta RefreshInterval;
  /// The most friends asked for in one refresh.
  int MaxStates = 0;
  /// A friend seen within this many hours counts as active.
  int ActivityHours = 0;
  /// Seconds before an active, or an inactive, friend is asked for again.
  int ActiveRefreshInterval = 7200;
  int InactiveRefreshInterval = 86400;

  void Describe(Fields& f);
};

/// How the players' public records are kept in step; durations in seconds.
struct SharedStateInfo {
  TimeDelta UpdateInterval = TimeDelta::FromSec(2);
  TimeDelta FurtherUpdateDelay = TimeDelta::FromMin(15);
  TimeDelta MinStatePublishInterval = TimeDelta::FromSec(300);
  int MaxStateBatchCount = 25;
  TimeDelta ActivePlayerUpdateInterval = TimeDelta::FromMin(10);
  TimeDelta OutdatedPlayerUpdateInterval = TimeDelta::FromHours(4);
  /// How many first and last names the generated names draw from.
  int StdNameCount = 0, StdLastNameCount = 0;

  void Describe(Fields& f);
};

/// The addresses of the shares and of the like page.
struct GameRequestInfo {
  // Carried for the definitions' sake; nothing reads them.
  std::string InviteGameUrl, InviteImageUrl;
  std::string ShareUrl;
  /// "{0}" is the region's id.
  std::string ShareImageUrl;
  /// "{0}" is the event's picture name.
  std::string EventShareImageUrl;
  std::string FbLikeUrlIOS, FbLikeUrlAndroid;

  void Describe(Fields& f);
};

/// The general definitions of the cooking mode.
struct DefsConfig final : IConfig {
  /// Applies the overrides of the player's test groups to `root` first, so it belongs on the main thread.
  bool Load(XmlNode root) override;
  void Describe(Fields& f);

  std::optional<DefsCommonInfo> Common;
  std::optional<FeaturesInfo> Features;
  AdaptiveAutoBalanceInfo AdaptiveBalance;
  AutoBalanceInfo Auto;
  ReplayInfo Replay;
  GrindInfo Grind;
  ComboInfo Combo;
  FactoryInfo Factory;
  PromoInfo Promo;
  MessagesInfo Messages;
  NotificationsInfo Notifications;
  State_FriendInfo Friends;
  SocialBoosterInfo SocialBooster;
  GameRequestInfo GameRequests;
  std::optional<SharedStateInfo> SharedState;
  std::optional<ClansInfo> Clans;
  /// In campaign order.
  std::vector<MetaCityInfo> Cities;
  std::vector<BundleInfo> Bundles;
  OrderedMap<std::string, BoosterInfo> Boosters;
  OrderedMap<std::string, TutorialInfo> Tutorials;
  AutoserveInfo Autoserve;
  DeeplinkingInfo Deeplinking;
  CustomUIInfo_Content CustomUIPacks;
  ::QuarnetInfo QuarnetInfo;
  MapBuildInfo MapBuildData;
  ::RecommendationUpgradeInfo RecommendationUpgradeInfo;
  ::CityUIIcons CityUIIcons;
  ::VisitorsLibrary VisitorsLibrary;
  std::vector<PriceInfo> CitySubLevelRewards;
  std::optional<DailyRewardsInfo> DailyRewards;
  std::optional<TaskParams> Task;
  std::optional<AchievementsInfo> Achievements;
  AdvertisementInfo Advertisement;

 private:
  void NumberEntries();
};
