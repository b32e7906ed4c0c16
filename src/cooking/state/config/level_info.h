#pragma once

#include <vector>

#include "cooking/state/config/level_target.h"
#include "cooking/state/config/sub_level_balance_info.h"
#include "framework/xml/xml_node.h"
#include "ids/sub_level_id.h"

/// One tier of a level: what wins it, what loses it, and its pace.
struct SubLevelInfo {
  SubLevelId Id;
  SubLevelBalanceInfo BalanceDefault{SubLevelBalanceInfo::Type::Default};
  SubLevelBalanceInfo BalanceHard{SubLevelBalanceInfo::Type::Hard};
  SubLevelBalanceInfo BalanceEasy{SubLevelBalanceInfo::Type::Easy};
  bool Recommendation = false;
  bool IsDifficult = false;
  /// The hard balance is played until this many losses, the easy one from then on; -1 keeps the default balance.
  int FailsAmount = -1;
  std::vector<LevelLimit> Limits;
  std::vector<LevelTarget> Targets;
  SubLevelAutoBalanceInfo AutoBalanceInfo;

  void SetLevelId(const LevelId& levelId) { Id = {levelId, Id.SubLevelIndex()}; }
  /// A copy under another id, without the adaptive settings. Grind levels are made this way.
  SubLevelInfo Clone(SubLevelId id) const;

  void Load(XmlNode node);
  /// Of the balances, only the default one is written.
  void Save(XmlNode node) const;
};

/// A level with its tiers in the order of play.
struct LevelInfo {
  LevelId Id;
  std::vector<SubLevelInfo> SubLevels;

  int SubLevelsCount() const { return static_cast<int>(SubLevels.size()); }
  bool IsSubLevelExist(int index) const { return index >= 0 && index < SubLevelsCount(); }
  /// Throws `ArgumentOutOfRangeException`, as do the shorthands after it.
  const SubLevelInfo& GetSubLevel(int index) const;
  const SubLevelId& GetSubLevelId(int index) const { return GetSubLevel(index).Id; }
  const std::vector<LevelTarget>& GetSubLevelTargets(int index) const { return GetSubLevel(index).Targets; }
  const std::vector<LevelLimit>& GetSubLevelLimits(int index) const { return GetSubLevel(index).Limits; }
  int GetSubLevelFailsAmount(int index) const { return GetSubLevel(index).FailsAmount; }
  bool IsSubLevelDifficult(int index) const { return GetSubLevel(index).IsDifficult; }
  /// False past the last tier, which is where a finished level stands.
  bool IsSubLevelHasRecommendation(int index) const {
    return index < SubLevelsCount() && GetSubLevel(index).Recommendation;
  }

  void SetLevelId(const LevelId& id);
  void Load(XmlNode node);
  void Save(XmlNode node) const;
};
