/*
 * Works out what finishing a region is worth, splits it into cards for display and grants it. Init
 * must run first: it builds the reward once, from the region's own entry, an immortality booster
 * and what the battle pass and the chests combine into it. CompleteAllRewards later announces that
 * same stored reward, so the screen and the listeners work from equal amounts.
 */
#include "cooking/map/controller_complete_reward.h"

#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/region_info.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/state/model/factory_codec.h"
#include "events/battle_pass_events.h"
#include "events/chests_events.h"
#include "events/progress_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

namespace {

constexpr int NoStep = -1;

// One template serves both the battle pass and the chests, so each scoring enum must have
// FinishCity and FinishRestaurant.
template <class Scoring>
Scoring ScoringOf(const RegionId& regionId) {
  return Controller_Complete_Reward::IsLastRegion(regionId) ? Scoring::FinishCity : Scoring::FinishRestaurant;
}

}  // namespace

// Spoons come first and boosters follow in their listed order. A price of zero adds no card, and
// an unknown booster is logged and skipped.
std::vector<RewardSet> Controller_Reward::SplitReward(const RewardInfo& reward) {
  std::vector<RewardSet> sets;
  if (reward.Price.Real > 0) sets.push_back(RewardSet::SpoonsSet(reward.Price.Real));
  for (const RewardBoosterInfo& entry : reward.Boosters) {
    // Parsed quietly: the error below names the reward's entry once.
    if (const auto booster = EnumFactory<BoosterName>::TryParse(entry.Name, true)) {
      sets.push_back(RewardSet::BoosterSet(*booster, entry.Value));
    } else {
      Log::TraceErrorFormat(Tag_Cooking_Log::CityMap, "Controller_Reward: Wrong booster name: {0}", entry.Name);
    }
  }
  return sets;
}

void Controller_Complete_Reward::Init(const RegionId& regionId) {
  _regionId = regionId;
  _reward.reset();
  if (const RegionInfo* region = Controller_City::Instance()->GetRegion(regionId)) {
    // This is a copy, so what is added below does not change the region's configured reward.
    _reward = region->CompleteReward;
    _reward->AddBooster({BoosterName::Immortality, ImmortalityMinutes()});
    Controller_Battle_Pass::Instance()->CombineWith(*_reward, ScoringOf<BattlePass::ScoringEventType>(regionId),
                                                    NoStep);
    Controller_Chests::Instance()->CombineWithDefaultTickets(*_reward, ScoringOf<Chests::ScoringEventType>(regionId),
                                                             NoStep, false);
  }
  // An unknown region has no stored reward, so its cards come from a default RewardInfo. The call
  // needs its qualifier because this class's Init hides the base one.
  Controller_Reward::Init(_reward.value_or(RewardInfo()));
}

int Controller_Complete_Reward::GetDialogue() const {
  const RegionInfo* region = Controller_City::Instance()->GetRegion(_regionId);
  return region ? region->CompleteDialogue : 0;
}

void Controller_Complete_Reward::CompleteAllRewards() {
  // Without a reward from Init nothing is granted or announced.
  if (!_reward) return;
  const RewardInfo reward = *_reward;
  // The completion goes to the progress controller before the events fire, so that listeners run
  // after it.
  Controller_Progress::Instance()->CompleteRewardForRegion(_regionId, ImmortalityMinutes());
  if (IsLastRegion(_regionId)) {
    EventManager::Fire(Progress_CityComplete{_regionId.CityName(), reward});
  } else {
    EventManager::Fire(Progress_RegionComplete{_regionId, reward});
  }
  EventManager::Fire(ChestsTicketEventCompleteReward{NoStep, ScoringOf<Chests::ScoringEventType>(_regionId), reward});
  EventManager::Fire(BattlePassEventCompleteReward{NoStep, ScoringOf<BattlePass::ScoringEventType>(_regionId), reward});
}

bool Controller_Complete_Reward::IsLastRegion(const RegionId& regionId) {
  return !Controller_City::Instance()->GetNextRegion(regionId, false);
}

int Controller_Complete_Reward::ImmortalityMinutes() const {
  return Controller_Progress::Instance()->IsCityCompleted(_regionId.CityName())
             ? Info_Immortality_Purchases::CityFinishTime()
             : Info_Immortality_Purchases::RegionFinishTime();
}
