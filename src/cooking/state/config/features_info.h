/*
 * Holds the feature switches as plain booleans, all of which start out false, so a feature counts
 * as off here until something sets its flag. The struct ties no flag to another, so a combination
 * that makes no sense has to be caught by whoever sets or asks for them.
 */
#pragma once

// Declaring the class is enough because `Describe` only takes it by reference; the source that
// defines `Describe` needs the full type.
class Fields;

/// The feature switches of the definitions. Ask `Features`, which knows what an absent record means.
struct FeaturesInfo {
  bool Boosters_EarlyAccess = false;
  bool Level_Continue = false;
  bool Social_Reminders = false;
  bool RewardedVideo_Scores = false;
  bool CDNSales = false;
  bool HolidayRewards = false;
  bool FrequentConfigReloads = false;
  bool InGameSales = false;
  bool Version_CanBeDeprecated = false;
  bool AndroidVisitor = false;
  bool UseNewRewardedVideoPlacements = false;
  bool MarkDifficultLevel = false;
  bool NewLeaderboardsParameter = false;
  bool LeaderboardsPost = false;
  bool LeaderboardsUpdate = false;
  bool Diner = false;
  bool CharityEvent = false;
  bool SparseSaving = false;
  bool IndependentAutoBalance = false;
  bool HappyChef = false;
  bool NewComboTutorial = false;
  bool Quarnet = false;
  bool BuildMeta = false;
  bool Window_Recommendation_Upgrade = false;
  bool AdRewardedSpoons = false;
  bool AdaptiveAutoBalance = false;
  bool ChangeBundlesType = false;
  bool DefaultHdBundles = false;
  bool IndividualGoals = false;
  bool OfferwallReward = false;
  bool RewaredVideoCoins = false;
  bool RewaredVideoSpoons = false;
  bool WelcomeBackRewards = false;
  bool BrainCloud = false;
  bool BrainCloudMessaging = false;
  bool BrainCloudFriends = false;
  bool BrainCloudTime = false;
  bool BrainCloudClans = false;
  bool BrainCloudFriendsSync = false;
  // Reading and writing have separate switches for each leaderboard source, so the flags can
  // express, for example, writing to both while reading from only one.
  bool LegacyLeaderboardsRead = false;
  bool BrainCloudLeaderboardsRead = false;
  bool LegacyLeaderboardsWrite = false;
  bool BrainCloudLeaderboardsWrite = false;
  bool BrainCloudLeaderboardsMigrate = false;
  bool Chests = false;
  bool InitializeTJBeforeIS = false;
  bool AdventCalendar = false;
  bool LevelCompleteGlobalReward = false;
  bool BattlePass = false;
  bool SpoonPriceIntoButtons = false;
  bool Offers = false;
  bool ATTWindow = false;
  bool BuilderMetaScreenshots = false;
  bool RewardedVideoChestTickets = false;

  void Describe(Fields& f);
};
