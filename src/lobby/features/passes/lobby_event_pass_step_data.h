#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "lobby/data/reward_data.h"
#include "lobby/data/rows/periodical_rows.h"

/// The step tables of the event passes: a pass is the rows that share a `DataKey`, from step 0 at no experience up.
/// The look-ups that must find a row throw for a pass without rows.
namespace LobbyEventPassStepData {

using Row = GameData::LobbyEventSeasonPassData;

/// By its key "{pass}_{step}"; null when missing.
const Row* GetData(std::string_view key, int step);
/// In table order.
std::vector<const Row*> GetAllData(std::string_view key);
/// The highest step that `exp` reaches.
const Row& GetDataByExp(std::string_view key, int exp);
/// The first step above `exp`, or the top one once every step is reached.
const Row& GetNextDataByExp(std::string_view key, int exp);
int GetMaxStep(std::string_view key);
const Row& GetMaxData(std::string_view key);
std::optional<RewardData> GetReward(std::string_view key, int step, bool isVip);
/// Experience into the step and the step's width; at the top step, those of the step below it.
std::pair<int, int> GetStepCurrentMax(std::string_view key, int exp);

}  // namespace LobbyEventPassStepData
