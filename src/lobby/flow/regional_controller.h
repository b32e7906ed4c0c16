#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/task.h"
#include "engine/injection/service.h"
#include "ids/booster_name.h"
#include "ids/level_id.h"
#include "ids/sub_level_id.h"

class Container;
class IRewardComponent;
class StoreItem;
struct CityInfo;
struct LevelInfo;
struct RegionInfo;
enum class LevelProgressState;

/// The lobby's way into the cooking regions: starts a level, and answers what the lobby asks of the campaign.
/// It keeps nothing of its own; the cooking controllers own the progress.
class RegionalController final : public Service {
 public:
  explicit RegionalController(Container& container);
  /// Null outside the lobby.
  static Ref<RegionalController> Ins();

  // Entering a level, with the boosters that the level view has chosen.
  void EnterLevel(const LevelId& level);
  void RefreshBooster(BoosterName booster);
  void ClearBooster() { boosters.clear(); }

  // One level
  static int PassLevelNum(const LevelId& level);
  static LevelProgressState LevelState(const LevelId& level);
  static SubLevelId SubLevelID(const LevelId& level);
  static bool IsAllSubLevelsPassed(const LevelId& level);
  static bool IsReplayLevel(const LevelId& level);
  static bool NoReplayLevel(const LevelId& level);
  static bool IsDifficultLevel(const LevelId& level);
  static bool HasRecommendationOnLevel(const LevelId& level);
  static bool HasReconnendationOnSub(const SubLevelId& sub);
  static bool HasSpoonsReward(const SubLevelId& sub);
  /// Of those that have not yet yielded their key, the first in the campaign.
  static const LevelInfo* HasTicketMinLevel(const std::vector<LevelInfo>& levels);

  // Searches. None for a city that is not open.
  static const LevelInfo* FindActiveLevel(const CityInfo& city);
  static const LevelInfo* FindActiveLevel(const RegionInfo& region);
  static const LevelInfo* FindMaxCompletedLevel(const CityInfo& city);
  static const LevelInfo* FindMaxCompletedLevel(const RegionInfo& region);
  static const LevelInfo* FindReplayLevel(const RegionInfo& region);
  static std::pair<const LevelInfo*, std::string> FindAvailableReplayLevel();

  // Regions and cities
  /// Region 0 never is. `regionIndex` must be one of the city's.
  static bool IsRegionalLocked(const CityInfo& city, int regionIndex);
  static bool IsRegionalLocked(const RegionId& region);
  /// The levels of the regions before this one.
  static int LevelsBefore(const CityInfo& city, int regionIndex);
  /// The number of the city's levels.
  static int LevelCount(const CityInfo& city);
  /// Whether the player may enter the city: its gate city has all its keys, or it is the first.
  static bool IsCityEnterable(const std::string& cityName);
  /// The city that holds the keys to this one: itself for the first city, else the one before.
  static const CityInfo* GateCity(const std::string& cityName);
  /// The city that the popup opens on; never one after the last town that ships.
  static std::string GetLastCityName();
  // What the level that was finished last has opened.
  static bool IsUnlockNewCity();
  static bool IsUnlockNewRegion();
  static bool IsGetNewTicket();

  // Rewards
  static std::vector<IRewardComponent> GetRewards(const SubLevelId& sub);
  static void SetCookStarRewarwd(const std::string& cityName, int cityIdx);

  // Grind levels
  static bool UnlockGrindLevel(const RegionId& region);
  static bool ReadyGrindLevel(const RegionId& region);
  static void SpeedGrendLevel(const std::string& cityName);
  static Task<bool> AdSpeedGrendLevel(std::string cityName);

  // Lives
  static bool BuyLives();
  static Task<bool> AdLives();

  // Recommended marks of the upgrade store
  void UpdateStoreItems(const std::vector<Ref<StoreItem>>& items);
  static bool IsUpgradable(const StoreItem& item, const RegionId& region);
  void ClearItems();
  void SetItemStates();

  /// Handed over, as a copy, to each level that starts.
  std::vector<BoosterName> boosters;

 private:
  struct Info_Recom_Upgrade {
    std::string Name;
    int MinLevel = 0;
    int Priority = 0;
    int Price = 0;
  };
  struct UpgradeItem {
    Ref<StoreItem> _machine;
    Info_Recom_Upgrade _info;

    bool operator<(const UpgradeItem& other) const;
    void SetState(bool recommended) const;
    /// Whether the upgrade is recommended only at a later level than this.
    bool IsRecomLevelGreaterThan(int level) const { return level < _info.MinLevel; }
  };

  static constexpr int _maxCount = 5;
  std::vector<UpgradeItem> _items;
};
