#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cooking/state/config/level_target.h"
#include "cooking/state/config/named_info.h"
#include "ids/level_id.h"

/// Where in the campaign a tutorial belongs, so that it can be skipped for a player who is past that.
struct SkipBehaviorInfo {
  bool JustSkip = false;
  // The first place where each of these comes up.
  std::string Order;
  std::string City;
  std::string Booster;
  std::string Machine;
  std::string LevelLimitStr;
  std::string LevelIdStr;
  std::string RegionStr;
  std::string LevelTargetStr;

  // Parsed from the texts above.
  std::optional<::LevelLimit> LevelLimit;
  std::optional<::LevelTarget> LevelTarget;
  ::LevelId LevelId;
  ::RegionId RegionId;

  void Describe(Fields& f);
};

/// One step of a tutorial: what the kitchen allows meanwhile, and which tutorial event ends it.
struct Step_TutorialInfo {
  static constexpr float SpeedUp = 1, SpeedUpSpawn = 1;

  bool Pause = false;
  bool Trash = false;
  bool NextVisitor = false;
  /// Moves on. An empty parameter accepts any.
  std::string Event, Param;
  /// Moves one step back.
  std::string RevEvent, RevParam;
  int CountSpawnVisitors = 0;
  std::string LocaleKey;

  void Describe(Fields& f);
};

/// A tutorial of the cooking side or the lobby.
struct TutorialInfo {
  using BlockerInfo = NamedInfo;

  // Its key and its place among the definitions.
  std::string Name;
  int Index = 0;

  /// Counts as finished only once this other one is, too.
  std::string Depend;
  std::vector<Step_TutorialInfo> Steps;
  /// Cannot begin before these are finished.
  std::vector<BlockerInfo> Blockers;
  /// The kitchen and the dishes that it teaches.
  RegionId Region;
  std::string Dish, SecondDish;
  SkipBehaviorInfo SkipBehavior;
  /// How much patience its customer starts with.
  float VisitorWaitTimerInPercent = 100;

  void InitTutorialInfo(const std::string& name, int index);
  void Describe(Fields& f);
};
