#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cooking/state/config/defs_config.h"
#include "cooking/state/core/controller_state.h"
#include "cooking/state/flow/net_bundle_tags.h"

/// The definitions, as the player's test groups see them. What it hands out lasts as long as the controller, even
/// when newer definitions arrive.
class Controller_Defs final : public Controller_State<Controller_Defs> {
 public:
  using Controller_State::Controller_State;

  void Init() override { ReloadCurrentConfig(); }
  void PostLoad() override { ReloadCurrentConfig(); }
  void TryRefreshConfig() override;

  bool HasDefs() const { return _config != nullptr; }
  /// These two answer with a record of defaults when there is none.
  const DefsConfig& Defs() const;
  const DefsCommonInfo& Common() const;

  /// Null when there is none.
  const ::FeaturesInfo* FeaturesInfo() const { return Defs().Features ? &*Defs().Features : nullptr; }
  const AdaptiveAutoBalanceInfo& AdaptiveBalanceInfo() const { return Defs().AdaptiveBalance; }
  const ::AutoBalanceInfo& AutoBalanceInfo() const { return Defs().Auto; }
  const ::ReplayInfo& ReplayInfo() const { return Defs().Replay; }
  const ::MessagesInfo& MessagesInfo() const { return Defs().Messages; }
  const ::SocialBoosterInfo& SocialBoosterInfo() const { return Defs().SocialBooster; }
  const std::vector<PriceInfo>& CitySubLevelRewards() const { return Defs().CitySubLevelRewards; }
  /// Null when the definitions have no daily tasks.
  const ::TaskParams* TaskParams() const { return Defs().Task ? &*Defs().Task : nullptr; }
  /// Null when the definitions have no achievements.
  const ::AchievementsInfo* AchievementsInfo() const { return Defs().Achievements ? &*Defs().Achievements : nullptr; }
  const AchievementInfo* FindAchievementInfo(std::string_view name) const {
    return AchievementsInfo() ? AchievementsInfo()->Achievements.Find(name) : nullptr;
  }

  const TutorialInfo* FindTutorialInfo(std::string_view name) const { return Defs().Tutorials.Find(name); }
  const BoosterInfo* FindBoosterInfo(std::string_view name) const { return Defs().Boosters.Find(name); }
  const CityBalanceInfo* FindCityBalanceInfo(std::string_view city) const;
  bool HasCityBalanceInfo(std::string_view city) const { return FindCityBalanceInfo(city) != nullptr; }
  bool HasBoosterSale() const;
  bool HasAnySale() const;

  bool HasBundle(std::string_view bundle) const;
  /// Empty when no bundle lists the scene.
  std::string FindBundleForScene(std::string_view scene) const;
  std::vector<std::string> GetBundlesForTag(NetBundleTags tag) const;
  std::optional<NetBundleTags> TryFindTagForBundle(std::string_view bundle) const;
  /// True for a bundle that comes with the game.
  bool FindBundleSourceForBundle(std::string_view bundle) const;
  // `startup` when nothing is found.
  NetBundleTags FindTagForBundle(std::string_view bundle) const;
  NetBundleTags FindBundleTagForRegion(const RegionId& region) const;
  NetBundleTags FindBundleTagForCity(std::string_view city) const;
  NetBundleTags FindBundleTagForExtraCity(std::string_view city) const;

  int GetLevelNumber(const LevelId& level) const { return level.CityIndex() + 1; }
  std::string GetCityShortName(std::string_view city) const;
  /// 0 for an unknown city, too.
  int GetCityIndex(std::string_view city) const;
  /// The last town of the campaign that ships: the one before the placeholder "Dummy", else the last listed; empty
  /// when none is.
  std::string LastShippedCityName() const;

  static std::string GetDefsVariant();
  /// Makes the next reload read the file again, with the overrides then in force.
  static void ForceNextReload();
  void ReloadCurrentConfig();

 private:
  const MetaCityInfo* FindCity(std::string_view name) const;
  NetBundleTags FindTagForScene(std::string_view scene, std::string_view kind, std::string_view subject) const;

  std::shared_ptr<const DefsConfig> _config;
  std::vector<std::shared_ptr<const DefsConfig>> _replacedConfigs;
};
