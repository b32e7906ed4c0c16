/*
 * Finds level rows by number or by experience and turns their reward texts into boosters. The
 * plain look-ups give null for a missing row, while the two with a fallback give null only when
 * the table is empty.
 */
#include "lobby/data/level_data.h"

#include "base/strings.h"

namespace LevelData {
namespace {

const GameData::LevelData* Last() {
  const auto levels = GameData::All<GameData::LevelData>();
  return levels.empty() ? nullptr : &levels.back();
}

}  // namespace

const GameData::LevelData* GetData(int level) { return GameData::Find<GameData::LevelData>(level); }

const GameData::LevelData* GetNextLevel(int level) { return GetData(level + 1); }

const GameData::LevelData* GetDataNextLevel(int level) {
  const auto* next = GetNextLevel(level);
  return next ? next : Last();
}

// Takes the first row in table order whose Exp is enough, so the rows must run from small to
// large: with 10, 20 and 30, an experience of 20 gives the second row, 21 the third and 31 the
// last.
const GameData::LevelData* GetDataByExp(int experience) {
  for (const auto& level : GameData::All<GameData::LevelData>()) {
    if (level.Exp >= experience) return &level;
  }
  return Last();
}

std::optional<RewardInfo> GetRewardInfo(int level) {
  const auto* row = GetData(level);
  if (!row) return std::nullopt;
  RewardInfo reward;
  for (const std::string& entry : row->Reward) {
    const std::vector<std::string> parts = Strings::Split(entry, '-');
    // Guards parts[1] below; parts after the second are ignored.
    if (parts.size() < 2) throw FormatException("The level reward " + entry + " has no count.");
    reward.Boosters.emplace_back(parts[0], Strings::ParseInt(parts[1]));
  }
  return reward;
}

std::vector<Setup_Event_PrizeRewards::RewardType> GetRewards(int level) {
  return Setup_Event_PrizeRewards::RowsOf(GetRewardInfo(level).value_or(RewardInfo()));
}

}  // namespace LevelData
