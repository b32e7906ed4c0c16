/*
 * Maps the login reward cycle to its config records, one Describe for each record, with the inner
 * records reached through the outer ones.
 */
#include "cooking/state/config/daily_rewards_info.h"

#include "base/fields.h"

void Item_Daily_RewardInfo::Describe(Fields& f) {
  f.Record("reward");
  f("count", Count);
  f("weight", Weight);
  f("name", Name);
}

void DailyRewardsGroupInfo::Describe(Fields& f) {
  f.Record("reward_group");
  f("type", Type);
  f("reward", Items);
  // The type stands once on the group, so the items get their copies only after both fields are
  // read. An item added to the group later keeps `Coins` unless its own type is set too.
  f.AfterRead([this] {
    for (auto& item : Items) item.Type = Type;
  });
}

void DailyFixedRewardsInfo::Describe(Fields& f) {
  f.Record("day");
  f("count", Count);
  f("reward", Reward);
}

void DailyFixedRewardsDayInfo::Describe(Fields& f) {
  f.Record("fixed_rewards");
  f("day", Days);
}

void DailyRewardsInfo::DayInfo::Describe(Fields& f) {
  f.Record("day");
  f("count", CookiesCount);
}

void DailyRewardsInfo::Describe(Fields& f) {
  f.Record("daily_rewards");
  f("day", Cookies).In("cookies");
  f("reward_group", RewardsGroup).In("reward_groups");
  f("fixed_rewards", FixedRewards);
  f("min_level", MinLevel);
}
