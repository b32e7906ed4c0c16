#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cooking/state/config/auto_balance_info.h"
#include "cooking/state/config/event_city_info.h"
#include "cooking/state/config/map_info.h"
#include "cooking/state/config/scheduled_event.h"
#include "cooking/state/model/factory_codec.h"
#include "framework/config/config.h"

/// How the progress of an extra-content event runs.
NAMED_ENUM(ExtraContentEventMode, Default, LinearProgress, Branches, BranchesLoseProgress, LinearLoseProgress,
           MapUpgrade);
// Read in any letter case, an unknown name as an ordinary road; written in lower case.
inline void ReadField(ExtraContentEventMode& value, std::string_view text, FieldContext&) {
  value = EnumFactory<ExtraContentEventMode>::Parse(text, ExtraContentEventMode::LinearProgress);
}
std::string WriteField(const ExtraContentEventMode& value, FieldContext&);

/// The moments of that event at which a placement is reported.
NAMED_ENUM(ExtraContentPlacementType, None, AfterLevelWin, AfterLevelLose, AfterRewardTier, AfterWin);
READ_THROUGH_FACTORY(ExtraContentPlacementType, None);

/// The event that is played on a map of its own, which the player renovates.
struct ExtraContentEventConfig final : IConfig {
  using PlacementType = ExtraContentPlacementType;
  using StepInfo = EventStepInfo;

  /// When the event's local notifications come.
  struct NotificationInfo {
    DateTime PreMiddle, Middle, PostMiddle, End;
    /// Leaves out the one at the start.
    bool DisableFirstNotification = false;

    void Describe(Fields& f);
  };

  /// A placement to report to the statistics.
  struct CustomPlacementInfo {
    PlacementType Type = PlacementType::None;
    /// The level or tier that it is for; -1 for all.
    int Param = 0;
    std::string PlacementName;

    void Describe(Fields& f);
  };

  struct MapUpgradeItemInfo : MapBuildItemInfo {
    /// Spoons.
    int PremiumCost = 0;

    void Describe(Fields& f);
  };

  /// Another slot that must have reached a level first.
  struct BlockingCategory {
    std::string Name;
    int Level = 0;

    void Describe(Fields& f);
  };

  /// A build slot of the event's map.
  struct MapUpgradeCategoryInfo {
    std::string Name;
    std::vector<MapUpgradeItemInfo> Items;
    std::vector<BlockingCategory> BlockingCategories;

    void Describe(Fields& f);
  };

  struct MapUpgradeInfo {
    std::vector<MapUpgradeCategoryInfo> Categories;

    void Describe(Fields& f);
  };

  struct EventInfo : ScheduledEvent {
    ExtraContentEventMode Mode = ExtraContentEventMode::LinearProgress;
    RegionId Region;
    std::string MapSceneName;
    std::string BundleCustomContent;
    /// The art of the map upgrades.
    std::string UpgradesContentBundle;
    std::vector<StepInfo> Steps;
    std::optional<NotificationInfo> NotificationTime;
    std::vector<CustomPlacementInfo> Placements;
    std::optional<ExtraContentEventConfig::MapUpgradeInfo> MapUpgradeInfo;
    bool RequireLives = false;

    void Describe(Fields& f);
  };

  CommonEventInfo Common;
  std::vector<EventInfo> Events;
  std::vector<EventCityInfo> LevelsDefs;
  ExtraContentEventCityBalanceInfo CityBalanceInfo;

  const OrderedMap<std::string, ::CityBalanceInfo>& CityBalance() const { return CityBalanceInfo.CityBalance; }
  bool Load(XmlNode root) override;
  void Describe(Fields& f);
};
