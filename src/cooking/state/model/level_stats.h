#pragma once

#include <span>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "ids/booster_name.h"

/// What happened in one attempt at a sub-level. A second chance continues the same record; it is never saved.
struct LevelStats {
  // Counts of what was served, by name.
  OrderedMap<std::string, int> Foods;
  OrderedMap<std::string, int> Dishes;
  OrderedMap<std::string, int> Aliases;
  OrderedMap<std::string, int> Visitors;
  int Likes = 0;
  /// Gold.
  int Tips = 0;
  /// Combos reached, by stage.
  OrderedMap<int, int> Combo;
  /// One entry for each use, and for each booster gained during the level.
  std::vector<BoosterName> UsedBoosters;
  std::vector<BoosterName> CollectedBoosters;

  int UseTrashCount = 0;
  int OvercookCount = 0;
  int AwayVisitorCount = 0;
  int TapNotInOrderCount = 0;
  /// Foods and dishes served.
  int OrderCount = 0;
  int VisitorCount = 0;
  int UseCakeCount = 0;

  int ComboMoney = 0;
  int TotalMoney = 0;
  int RewardMoney = 0;
  int RewardComboMoney = 0;
  int RewardTipsMoney = 0;
  int RewardReal = 0;
  int SpentReal = 0;
  int CollectedReal = 0;
  int TournamentScore = 0;
  int ClansTournamentScore = 0;

  void ApplyFood(const std::string& food);
  void ApplyDish(const std::string& dish, const std::string& alias);
  void ApplyVisitor(const std::string& name);
  void ApplyLike() { ++Likes; }
  void ApplyTips(int tips) { Tips += tips; }
  void ApplyCombo(int stage, int reward);
  void ApplyBooster(BoosterName booster) { UsedBoosters.push_back(booster); }
  void ApplyBoosters(std::span<const BoosterName> boosters);
  void CollectBooster(BoosterName booster, int count);
  void CollectBoosters(std::span<const BoosterName> boosters);
  void ApplyUseTrash() { ++UseTrashCount; }
  void ApplyOvercook() { ++OvercookCount; }
  void ApplyAwayVisitor() { ++AwayVisitorCount; }
  void ApplyTapNotInOrder() { ++TapNotInOrderCount; }
  void AddTournamentScore() { ++TournamentScore; }
  void AddClansTournamentScore() { ++ClansTournamentScore; }

  int GetFoodCount(const std::string& food) const { return Foods.GetOr(food); }
  int GetDishCount(const std::string& dish) const { return Dishes.GetOr(dish); }
  int GetAliasCount(const std::string& alias) const { return Aliases.GetOr(alias); }
  int GetVisitorCount(const std::string& name) const { return Visitors.GetOr(name); }
  int TotalVisitorCount() const;
};
