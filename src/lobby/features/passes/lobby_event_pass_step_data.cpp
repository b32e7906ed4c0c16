/*
 * Answers questions about a pass's steps from the loaded tables: which step an amount of
 * experience reaches, which comes next and what a step gives. Look-ups by experience go through a
 * cached list of row pointers, filtered by pass and sorted by step; a look-up by pass and step
 * goes straight to the table by its key.
 */
#include "lobby/features/passes/lobby_event_pass_step_data.h"

#include <algorithm>

#include "base/exception.h"
#include "base/format.h"
#include "base/singleton.h"
#include "economy/game_data.h"

namespace LobbyEventPassStepData {
namespace {

/// The table's rows, read again whenever the tables were loaded anew: steps kept from the built-in copy would differ
/// from those `GetData` finds in the downloaded one.
struct StepCache {
  std::optional<std::vector<const Row*>> rows;
  int generation = -1;
};

const std::vector<const Row*>& Cached() {
  StepCache& cache = Global<StepCache>();
  // The cached pointers lead into the tables, so a new generation makes the whole list stale and
  // it is built again.
  if (!cache.rows || cache.generation != GameData::Generation()) {
    cache.rows.emplace();
    cache.generation = GameData::Generation();
    for (const auto& row : GameData::All<Row>()) cache.rows->push_back(&row);
  }
  return *cache.rows;
}

// Works on a copy of the list, so sorting leaves the cache in table order.
std::vector<const Row*> ByStep(std::string_view key, bool descending) {
  auto rows = GetAllData(key);
  if (rows.empty()) throw Exception(Format("The pass {0} has no steps.", key));
  std::ranges::stable_sort(
      rows, [descending](const Row* a, const Row* b) { return descending ? a->Step > b->Step : a->Step < b->Step; });
  return rows;
}

}  // namespace

const Row* GetData(std::string_view key, int step) { return GameData::Find<Row>(Format("{0}_{1}", key, step)); }

std::vector<const Row*> GetAllData(std::string_view key) {
  std::vector<const Row*> rows;
  for (const Row* row : Cached()) {
    if (row->DataKey == key) rows.push_back(row);
  }
  return rows;
}

// From the top down, the first step whose need is met is the highest. With needs 0, 100 and 250,
// 120 experience gives step 1.
const Row& GetDataByExp(std::string_view key, int exp) {
  const auto rows = ByStep(key, true);
  for (const Row* row : rows) {
    if (row->NeedXP <= exp) return *row;
  }
  // Below step 0: the lowest step stands for it.
  return *rows.back();
}

const Row& GetNextDataByExp(std::string_view key, int exp) {
  const auto rows = ByStep(key, false);
  for (const Row* row : rows) {
    if (row->NeedXP > exp) return *row;
  }
  return *rows.back();
}

int GetMaxStep(std::string_view key) { return GetMaxData(key).Step; }

const Row& GetMaxData(std::string_view key) {
  const auto rows = GetAllData(key);
  if (rows.empty()) throw Exception(Format("The pass {0} has no steps.", key));
  return **std::ranges::max_element(rows, {}, &Row::Step);
}

std::optional<RewardData> GetReward(std::string_view key, int step, bool isVip) {
  const Row* row = GetData(key, step);
  if (!row) return std::nullopt;
  // A step may give nothing on one side.
  const std::string& name = isVip ? row->RewardVip : row->Reward;
  if (name.empty()) return std::nullopt;
  const auto rewards = RewardData::Parse({name}, {isVip ? row->RewardVipCount : row->RewardCount});
  if (rewards.empty()) return std::nullopt;
  return rewards.front();
}

// With needs 0, 100 and 250, 120 experience gives {20, 150}. At the top step the first number may
// pass the width: 300 gives {200, 150}.
std::pair<int, int> GetStepCurrentMax(std::string_view key, int exp) {
  const Row* current = &GetDataByExp(key, exp);
  const Row* next = GetData(key, current->Step + 1);
  if (!next) {
    next = current;
    current = GetData(key, current->Step - 1);
    // A pass of step 0 alone has no width.
    if (!current) return {0, 0};
  }
  return {exp - current->NeedXP, next->NeedXP - current->NeedXP};
}

}  // namespace LobbyEventPassStepData
