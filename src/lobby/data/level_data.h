#pragma once

#include <optional>
#include <vector>

#include "cooking/ui/rewards/prize_rows.h"
#include "ids/reward_info.h"
#include "lobby/data/rows/base_rows.h"

/// Look-ups over the table of player levels.
namespace LevelData {

const GameData::LevelData* GetData(int level);
const GameData::LevelData* GetNextLevel(int level);
/// These two fall back on the last level.
const GameData::LevelData* GetDataNextLevel(int level);
const GameData::LevelData* GetDataByExp(int experience);
/// The boosters for reaching the level.
std::optional<RewardInfo> GetRewardInfo(int level);
/// The same, as a list shows them.
std::vector<Setup_Event_PrizeRewards::RewardType> GetRewards(int level);

}  // namespace LevelData
