#pragma once

#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "cooking/state/core/controller_state.h"
#include "ids/level_id.h"

struct Progress_StepChanged;
struct RegionInfo;

/// Picks a few finished levels of each region to be played again, and keeps them until each is won.
class Controller_Replay final : public Controller_State<Controller_Replay> {
 public:
  using Controller_State::Controller_State;

  void PostInit() override;
  void Load(XmlNode node) override;
  void PostLoad() override { TryGenerateLevels(); }
  void Save(XmlNode node) override;

  /// For every region that has none.
  void TryGenerateLevels();
  bool IsReplayableLevel(const LevelId& levelId) const;
  /// Finished, and not on offer.
  bool IsUnreadyLevel(const LevelId& levelId) const;
  void ApplyFinishLevel(const LevelId& levelId, bool win);
  /// A cheat.
  void ClearLevels(const std::string& cityName);

 private:
  void GenerateLevels(const RegionInfo& region);
  void OnProgressStepChanged(const Progress_StepChanged&);

  OrderedMap<RegionId, OrderedSet<LevelId>> _levels;
};
