/*
 * Answers whether a feature is on, from two sources. Most switches are read through `IsOn` from
 * the record that `DefsInfo` returns at that moment, so an answer can change when the definitions
 * do. The rest are compile-time constants that definitions can't touch. No answer is cached here,
 * so code that keeps one has to ask again to notice a change.
 */
#pragma once

#include "cooking/state/config/features_info.h"

/// What is switched on in the cooking mode. The answers follow the definitions, so ask when you need one.
namespace Features {

/// Null without definitions, or when they have no switches.
const FeaturesInfo* DefsInfo();

// Takes a pointer to a bool member, so a misspelled or removed switch fails to compile instead of
// reading as off.
inline bool IsOn(bool FeaturesInfo::* feature, bool whenAbsent = false) {
  const FeaturesInfo* info = DefsInfo();
  // `whenAbsent` counts only when the whole record is missing. With a record present its field
  // decides: `LeaderboardsPost` is true without definitions, but false when the record holds
  // false.
  return info ? info->*feature : whenAbsent;
}

inline bool Boosters_EarlyAccess() { return IsOn(&FeaturesInfo::Boosters_EarlyAccess); }
inline bool Level_Continue() { return IsOn(&FeaturesInfo::Level_Continue); }
inline bool Social_Reminders() { return IsOn(&FeaturesInfo::Social_Reminders); }
inline bool RewardedVideo_Scores() { return IsOn(&FeaturesInfo::RewardedVideo_Scores); }
inline bool CDNSales() { return IsOn(&FeaturesInfo::CDNSales); }
inline bool HolidayRewards() { return IsOn(&FeaturesInfo::HolidayRewards); }
inline bool FrequentConfigReloads() { return IsOn(&FeaturesInfo::FrequentConfigReloads); }
inline bool InGameSales() { return IsOn(&FeaturesInfo::InGameSales); }
inline bool Version_CanBeDeprecated() { return IsOn(&FeaturesInfo::Version_CanBeDeprecated); }
inline bool AndroidVisitor() { return IsOn(&FeaturesInfo::AndroidVisitor); }
inline bool UseNewRewardedVideoPlacements() { return IsOn(&FeaturesInfo::UseNewRewardedVideoPlacements); }
inline bool MarkDifficultLevel() { return IsOn(&FeaturesInfo::MarkDifficultLevel); }
inline bool NewLeaderboardsParameter() { return IsOn(&FeaturesInfo::NewLeaderboardsParameter); }
// Posting and updating leaderboards stay on without definitions, unlike the switches that take the
// default of false.
inline bool LeaderboardsPost() { return IsOn(&FeaturesInfo::LeaderboardsPost, true); }
inline bool LeaderboardsUpdate() { return IsOn(&FeaturesInfo::LeaderboardsUpdate, true); }
inline bool Diner() { return IsOn(&FeaturesInfo::Diner); }
inline bool CharityEvent() { return IsOn(&FeaturesInfo::CharityEvent); }
// When on, `GameState::Save` only queues a save until the save interval has passed and no level is
// active, and losing focus writes at once. When off, each `Save` goes straight to the write.
inline bool SparseSaving() { return IsOn(&FeaturesInfo::SparseSaving); }
inline bool IndependentAutoBalance() { return IsOn(&FeaturesInfo::IndependentAutoBalance); }
inline bool HappyChef() { return IsOn(&FeaturesInfo::HappyChef); }
inline bool NewComboTutorial() { return IsOn(&FeaturesInfo::NewComboTutorial); }
inline bool Quarnet() { return IsOn(&FeaturesInfo::Quarnet); }
inline bool BuildMeta() { return IsOn(&FeaturesInfo::BuildMeta); }
inline bool Window_Recommendation_Upgrade() { return IsOn(&FeaturesInfo::Window_Recommendation_Upgrade); }
inline bool AdaptiveAutoBalance() { return IsOn(&FeaturesInfo::AdaptiveAutoBalance); }
inline bool ChangeBundlesType() { return IsOn(&FeaturesInfo::ChangeBundlesType); }
inline bool DefaultHdBundles() { return IsOn(&FeaturesInfo::DefaultHdBundles); }
inline bool IndividualGoals() { return IsOn(&FeaturesInfo::IndividualGoals); }
inline bool OfferwallReward() { return IsOn(&FeaturesInfo::OfferwallReward); }
inline bool WelcomeBackRewards() { return IsOn(&FeaturesInfo::WelcomeBackRewards); }
inline bool BrainCloud() { return IsOn(&FeaturesInfo::BrainCloud); }
inline bool BrainCloudMessaging() { return IsOn(&FeaturesInfo::BrainCloudMessaging); }
inline bool BrainCloudFriends() { return IsOn(&FeaturesInfo::BrainCloudFriends); }
inline bool BrainCloudTime() { return IsOn(&FeaturesInfo::BrainCloudTime); }
inline bool BrainCloudClans() { return IsOn(&FeaturesInfo::BrainCloudClans); }
inline bool BrainCloudFriendsSync() { return IsOn(&FeaturesInfo::BrainCloudFriendsSync); }
// The legacy and BrainCloud switches are independent, so both can be on at once. Without
// definitions the legacy read and write are on and their BrainCloud counterparts off, which leaves
// leaderboards on the legacy side.
inline bool LegacyLeaderboardsRead() { return IsOn(&FeaturesInfo::LegacyLeaderboardsRead, true); }
inline bool BrainCloudLeaderboardsRead() { return IsOn(&FeaturesInfo::BrainCloudLeaderboardsRead); }
inline bool LegacyLeaderboardsWrite() { return IsOn(&FeaturesInfo::LegacyLeaderboardsWrite, true); }
inline bool BrainCloudLeaderboardsWrite() { return IsOn(&FeaturesInfo::BrainCloudLeaderboardsWrite); }
inline bool BrainCloudLeaderboardsMigrate() { return IsOn(&FeaturesInfo::BrainCloudLeaderboardsMigrate); }
inline bool Chests() { return IsOn(&FeaturesInfo::Chests); }
inline bool InitializeTJBeforeIS() { return IsOn(&FeaturesInfo::InitializeTJBeforeIS); }
inline bool AdventCalendar() { return IsOn(&FeaturesInfo::AdventCalendar); }
inline bool LevelCompleteGlobalReward() { return IsOn(&FeaturesInfo::LevelCompleteGlobalReward); }
inline bool BattlePass() { return IsOn(&FeaturesInfo::BattlePass); }
inline bool SpoonPriceIntoButtons() { return IsOn(&FeaturesInfo::SpoonPriceIntoButtons); }
inline bool Offers() { return IsOn(&FeaturesInfo::Offers); }
inline bool ATTWindow() { return IsOn(&FeaturesInfo::ATTWindow); }
inline bool BuilderMetaScreenshots() { return IsOn(&FeaturesInfo::BuilderMetaScreenshots); }

// These two have records of their own.
bool Social_Booster();
// Declared without `IsOn`, since its answer doesn't come from a field of `FeaturesInfo`.
bool Controller_Message();

// Fixed in the build.
constexpr bool EmbeddedStartup() { return true; }
// These constants ignore the definitions, so changing one takes a new build. As they are
// constexpr, they can also stand in `if constexpr` and `static_assert`, which the switches above
// can't.
constexpr bool ShowDownloadSize() { return false; }
constexpr bool StateCompatibleCheck() { return true; }
constexpr bool Configs_RuntimeValidate() { return true; }
constexpr bool PreloadContent() { return true; }
constexpr bool DownloadPermission() { return false; }
constexpr bool UseCache_WindowLimits() { return false; }

}  // namespace Features
