#pragma once

#include "cooking/map/handlers/map_handler_interfaces.h"

/// What the maps of all events have in common.
class Handler_Base_Custom_Map : public IMapHandler, public ICustomMapHandler, public IHandler_Level {
 public:
  bool IsCustomMap() const final { return true; }
  void StartCurrentMap() final;
  void ForceRestartCurrentMap() override;
  AudioEvent GetCustomMapMusic() const override;
  bool HasRecommendationForLevel(const LevelId&) const final { return true; }
  int GetExpectedUpgradeLevel(const LevelId& levelId, std::string_view upgradeName) const final;
  bool CanLoseLive(const LevelId&) const override { return false; }
  void ResetLevelState(const LevelId& levelId, bool win) override;

 protected:
  static bool IsMortal();
  /// Side roads are free.
  static bool CostsLifeOnMainRoad(const LevelId& levelId);
  /// The end window asks about the event that has just ended.
  std::string GetActualEventName() const { return EventName().empty() ? LastEventName() : EventName(); }
};
