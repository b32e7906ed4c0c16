/*
 * Runs a day-by-day reward cycle: it works out from the stored day numbers whether today
 * continues, repeats or restarts the cycle, draws that day's prizes and pays them out once
 * claimed. CheckNewReward drives it, choosing the cycle day and then drawing through SetupRewards,
 * which fills the held prizes from the configured groups and that day's fixed reward.
 * ApplyCombineReward merges what is held into one reward, marks today as claimed and grants it.
 * The day numbers are saved but the prizes are not, so the check must run after a load before
 * there is anything to claim.
 */
#include "cooking/state/economy/controller_daily_rewards.h"

#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/core/features.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "events/balance_events.h"
#include "events/chests_events.h"
#include "events/login_reward_events.h"
#include "framework/log/log.h"
#include "utils/cooking/rand_utils.h"

REGISTER_STATE_CONTROLLER(Controller_Daily_Rewards);

namespace {

// The playing and claimed days are stored in this unit, so subtracting them gives whole days. The
// rewarded day is a position in the cycle and must not be mixed with them.
int Today() { return Controller_Time::Instance()->TimeZoneInterpolatedDay(); }

// The names are compared with the item names in the configuration, so those must match the enum
// spelling exactly. Immortality is left out here because it has a reward type of its own.
std::vector<std::string> AvailableBoosterNames() {
  std::vector<std::string> names;
  for (const BoosterName booster : EnumValues<BoosterName>()) {
    if (booster == BoosterName::Cakes || booster == BoosterName::Friend || booster == BoosterName::Immortality ||
        booster == BoosterName::SecondChance)
      continue;
    if (Controller_Boosters::IsAvailableBooster(booster)) names.push_back(EnumName(booster));
  }
  return names;
}

}  // namespace

void Controller_Daily_Rewards::Load(XmlNode node) {
  _lastPlayingDay = node.GetAttrValue("playing_day", 0);
  _lastRewardedDay = node.GetAttrValue("rewarded_day", 0);
  _lastRewardClaimedDay = node.GetAttrValue("reward_claimed_day", 0);
}

void Controller_Daily_Rewards::Save(XmlNode node) {
  node.AddAttrValue("playing_day", _lastPlayingDay);
  node.AddAttrValue("rewarded_day", _lastRewardedDay);
  node.AddAttrValue("reward_claimed_day", _lastRewardClaimedDay);
}

// Null until the definitions are loaded and contain a daily rewards section. The pointer refers
// into those definitions and is looked up afresh on each call, so don't store it.
const DailyRewardsInfo* Controller_Daily_Rewards::Info() const {
  const auto& defs = Controller_Defs::Instance();
  return defs && defs->HasDefs() && defs->Defs().DailyRewards ? &*defs->Defs().DailyRewards : nullptr;
}

bool Controller_Daily_Rewards::IsOpened() const {
  const auto& progress = Controller_Progress::Instance();
  return Info() && progress && MinLevel().IsLessOrEquals(progress->MaxLevelId());
}

int Controller_Daily_Rewards::MaxRewardedDays() const { return Info() ? static_cast<int>(Info()->Cookies.size()) : 0; }

LevelId Controller_Daily_Rewards::MinLevel() const { return Info() ? Info()->MinLevel : LevelId::Empty(); }

// Zero stands for never played, so the check takes its first-day branch and draws day 1 again,
// even if today was already claimed. While the cycle is closed or the time is unavailable, the
// check draws nothing and prizes already held stay.
void Controller_Daily_Rewards::ResetStep() {
  _lastPlayingDay = _lastRewardedDay = _lastRewardClaimedDay = 0;
  CheckNewReward();
}

void Controller_Daily_Rewards::CheckNewReward() {
  if (!IsOpened()) return;
  if (Controller_Time::Instance()->IsAvailable()) {
    const int today = Today();
    const int days = today - _lastPlayingDay;
    bool changed = false;
    // A day that reads one behind the stored one changes nothing: with 100 stored and today 99,
    // the cycle waits, and day 101 then counts as the next day.
    if (_lastPlayingDay != 0 && days == -1) return;
    if (_lastPlayingDay != 0 && days < -1) {
      Log::TraceErrorFormat(Tag_Cooking_Log::DailyReward,
                            "LastPlayingDay is incorrect (max is {0}, but was {1}, diff: {2})!", today, _lastPlayingDay,
                            days);
      // Pretending the last play was yesterday makes the gap below exactly 1. With 105 stored and
      // today 100, it becomes 99, and the cycle goes on instead of being stuck until day 105.
      _lastPlayingDay = today - 1;
    }
    const int passed = today - _lastPlayingDay;
    if (_lastPlayingDay == 0) {
      _lastRewardedDay = 1;
      SetupRewards();
      changed = true;
    } else if (passed >= 2) {
      // A day was missed.
      _lastRewardedDay = 1;
      // This branch is tested before the one for held prizes, so unclaimed prizes from before the
      // gap are replaced by the day 1 draw.
      SetupRewards();
      changed = true;
    } else if (IsAvailableRewards()) {
      // A new day began while yesterday's prizes waited unclaimed: the same day of the cycle, drawn again. On the
      // same day the draw stands, however often the day is checked.
      if (passed == 1) {
        SetupRewards();
        changed = true;
      }
    } else if (passed == 1) {
      // The cycle's last day is N itself; only past it does the cycle start again.
      if (++_lastRewardedDay > MaxRewardedDays()) _lastRewardedDay = 1;
      // In a cycle of 7 days, day 6 moves to 7 and is kept, while day 7 moves to 8 and wraps to 1.
      SetupRewards();
      changed = true;
    } else if (today - _lastRewardClaimedDay >= 1) {
      // The same day, unclaimed: the draw that a restart lost is made again, once.
      SetupRewards();
    }
    if (_lastPlayingDay != today) {
      _lastPlayingDay = today;
      changed = true;
    }
    // A same-day redraw leaves the saved numbers as they were, so it causes no write.
    if (changed && Owner) Owner->Save();
  }
  if (IsAvailableRewards()) EventManager::Fire(DailyReward_HasAvailableReward{});
}

int Controller_Daily_Rewards::GetRewardCountForDays(int day) const {
  const auto* info = Info();
  if (!info || info->Cookies.empty()) return 0;
  // Days outside the table use its nearest end: with 7 entries, day 0 reads the first and day 9
  // the last. The empty table has to be ruled out above, since the upper bound would be -1.
  const int index = std::clamp(day - 1, 0, static_cast<int>(info->Cookies.size()) - 1);
  return info->Cookies[index].CookiesCount;
}

void Controller_Daily_Rewards::SetupRewards() {
  _rewards = GenerateReward(GetRewardCountForDays(_lastRewardedDay), _lastRewardedDay);
  Controller_Statistics::Instance()->DailyRewardProgression(_lastRewardedDay, _rewards);
}

std::vector<RewardInfo> Controller_Daily_Rewards::GenerateReward(int count, int day) const {
  std::vector<RewardInfo> rewards;
  const auto* info = Info();
  if (!info) return rewards;
  // Progress is used without a null check because CheckNewReward gets here only after IsOpened has
  // confirmed it.
  const std::string city = Controller_Progress::Instance()->GetLastCityName();
  const std::vector<std::string> boosters = AvailableBoosterNames();
  std::vector<const Item_Daily_RewardInfo*> candidates;
  std::vector<float> weights;
  for (const auto& group : info->RewardsGroup) {
    for (const auto& item : group.Items) {
      // Unavailable boosters are dropped before the draw, so their weight takes no share of the
      // chances. Both vectors must grow together, as each weight belongs to the candidate at the
      // same index.
      if (item.Type == DailyRewardGroupTypes::Boosts && std::ranges::find(boosters, item.Name) == boosters.end())
        continue;
      candidates.push_back(&item);
      weights.push_back(item.Weight);
    }
  }
  for (int i = 0; i < count; ++i) {
    const Item_Daily_RewardInfo* item = RandUtils::GetRandomItem(candidates, weights);
    std::optional<RewardInfo> reward = item ? CreateReward(*item, city) : std::nullopt;
    if (i == 0) {
      // The fixed reward is merged into the first prize, so it doesn't raise the number of prizes.
      // If that draw gave nothing, it stands alone; with a count of 0 it isn't given at all.
      if (const auto fixed = GetFixedReward(day)) reward = reward ? *reward + *fixed : *fixed;
    }
    if (reward) rewards.push_back(std::move(*reward));
  }
  return rewards;
}

std::optional<RewardInfo> Controller_Daily_Rewards::CreateReward(const Item_Daily_RewardInfo& item,
                                                                 const std::string& city) const {
  switch (item.Type) {
    case DailyRewardGroupTypes::Coins: return RewardInfo::FromPrice(city, item.Count);
    case DailyRewardGroupTypes::Spoons: return RewardInfo::FromPrice(city, 0, item.Count);
    case DailyRewardGroupTypes::ExtraLevelPoints: return RewardInfo::FromPrice(city, 0, 0, item.Count);
    case DailyRewardGroupTypes::Immortality:
      return RewardInfo::FromBooster("", EnumName(BoosterName::Immortality), item.Count);
    case DailyRewardGroupTypes::Boosts: {
      const std::vector<std::string> boosters = AvailableBoosterNames();
      if (std::ranges::find(boosters, item.Name) != boosters.end())
        return RewardInfo::FromBooster(city, item.Name, item.Count);
      Log::TraceErrorFormat(Tag_Cooking_Log::DailyReward, "Wrong booster name: {0} in defs", item.Name);
      // Random choice needs a non-empty list; with no booster available the prize is skipped.
      if (boosters.empty()) return std::nullopt;
      return RewardInfo::FromBooster(city, RandUtils::GetRandomItem(boosters), item.Count);
    }
    default:
      Log::TraceErrorFormat(Tag_Cooking_Log::State,
                            "Controller_Daily_Rewards. DailyRewardGroupTypes type({0}) is incorrect!",
                            EnumName(item.Type));
      return std::nullopt;
  }
}

std::optional<RewardInfo> Controller_Daily_Rewards::GetFixedReward(int day) const {
  const auto* info = Info();
  if (!info) return std::nullopt;
  const auto& days = info->FixedRewards.Days;
  // Only an exact match of the day counts, unlike the prize count, which falls back to the nearest
  // entry.
  const auto fixed = std::ranges::find(days, day, &DailyFixedRewardsInfo::Count);
  if (fixed == days.end()) return std::nullopt;
  RewardInfo reward = fixed->Reward;
  const auto& pass = Controller_Battle_Pass::Instance();
  // Without a running pass its points are dropped from this copy; the configuration keeps them for later days.
  if (!(Features::BattlePass() && pass && pass->IsEventActive())) {
    reward.Price.BattlePassPoints = 0;
    reward.Price.ContainsBattlePassTicket = false;
  }
  return reward;
}

// Leaves the held prizes untouched, so the total can be computed without claiming it.
std::optional<RewardInfo> Controller_Daily_Rewards::CombineAvailableRewards() const {
  if (!IsAvailableRewards()) return std::nullopt;
  RewardInfo combined;
  for (const RewardInfo& reward : _rewards) combined = combined + reward;
  if (const auto& chests = Controller_Chests::Instance())
    chests->CombineWithDefaultTickets(combined, Chests::ScoringEventType::DailyReward, -1, false);
  if (const auto& pass = Controller_Battle_Pass::Instance())
    pass->CombineWith(combined, BattlePass::ScoringEventType::DailyReward, -1);
  return combined;
}

void Controller_Daily_Rewards::ApplyCombineReward() {
  // The total is taken by value before the held prizes are cleared, so it stays usable for the
  // grant and the events.
  if (const auto reward = CombineAvailableRewards()) {
    {
      // The day is marked in the same write as its prizes, or a kill between the two would pay it twice.
      Group_Claim claim(Owner);
      _lastRewardClaimedDay = Today();
      _rewards.clear();
      Controller_Progress::Instance()->ApplyReward(*reward, 0, "DailyReward");
      Controller_Statistics::Instance()->DailyReward(*reward);
      Controller_Immortality::Instance()->ApplyReward_Immortality();
    }
    // Fired after the claim's scope has closed, so listeners run outside the grouped write.
    EventManager::Fire(UpdateUI_Balance{});
    EventManager::Fire(ChestsTicketEventCompleteReward{-1, Chests::ScoringEventType::DailyReward, *reward});
  }
  if (!IsAvailableRewards()) EventManager::Fire(DailyReward_RewardApplied{});
}
