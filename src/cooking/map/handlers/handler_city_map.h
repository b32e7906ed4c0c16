/*
 * Declares the campaign's side of the map and level interfaces. The handler reports itself as not
 * custom and gives fixed empty answers to the questions that concern events, such as music, kits
 * and extra level info. Callers can therefore treat it like an event's handler as long as they
 * accept null and empty results.
 */
#pragma once

#include "cooking/map/handlers/map_handler_interfaces.h"

/// The campaign's map, with its normal and grind levels.
class Handler_City_Map final : public IMapHandler, public IHandler_Level {
 public:
  bool IsMapActive() const override;
  bool IsCustomMap() const override { return false; }
  bool UseBundleSubsetForRegions() const override { return false; }
  std::string CurCityName() const override;
  ::LevelType LevelType() const override { return ::LevelType::Normal; }
  // GetForScene() compares the name of this value with the scene's name to find the handler.
  SceneTypes SceneType() const override { return SceneTypes::Map; }
  void StartCurrentMap() override;
  void ForceRestartCurrentMap() override;
  bool TryGoToCity(const std::string& cityName) override;
  void GoToStart(bool reset) override;
  void GoToStartUp() override;
  void GoToLevel(const LevelId& levelId, const std::vector<BoosterName>& boosters) override;
  void GoToWorldMap() override;
  void GoBack() override { GoToWorldMap(); }
  // The city is read from the map controller, so one has to exist when this is called.
  RegionId GetCurRegion(int regionIndex) const override { return {CurCityName(), regionIndex}; }
  AudioEvent GetCustomMapMusic() const override { return {}; }

  // Handler_Level::GetExtraKitsRegionId() passes this empty region on for normal and grind levels
  // alike.
  RegionId CustomKitsRegionId() const override { return {}; }
  LoadingTypes CustomLoadingType() const override;
  bool HasLevel(const LevelId& levelId) const override;
  bool HasRecommendationForLevel(const LevelId& levelId) const override;
  LevelProgressState GetLevelProgressState(const LevelId& levelId) const override;
  int GetExpectedUpgradeLevel(const LevelId& levelId, std::string_view upgradeName) const override;
  void GoToMapFromLevel(const LevelId& levelId) override;
  // Null whatever the level, so code that works through the interface has to test the result
  // before reading it.
  const EventLevelInfo* GetExtraLevelInfo(const LevelId&) const override { return nullptr; }
  const EventLevelInfo* GetCurrentExtraLevelInfo() const override { return nullptr; }
  const EventRegionInfo* GetCurrentEventRegionInfo() const override { return nullptr; }
  // False for grind levels and during immortality. ResetLevelState() uses the same answer to
  // decide whether a win gives a life back.
  bool CanLoseLive(const LevelId& levelId) const override;
  void ResetLevelState(const LevelId& levelId, bool win) override;
  void ApplyFinishLevel(const SubLevelId& subLevelId, std::span<const BoosterName> boosters, bool win, bool abandon,
                        int score, int levelTime, bool isExtraShift) override;

  /// The last step of the upgrade that is recommended by this level.
  static int GetRecomUpgradeLevel(const LevelId& levelId, std::string_view upgradeName);
};
