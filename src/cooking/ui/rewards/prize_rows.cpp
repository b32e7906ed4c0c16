/*
 * Turns a reward's price and boosters into rows of type, icon, count and text.
 */
#include "cooking/ui/rewards/prize_rows.h"

#include "base/unbuilt.h"
#include "cooking/state/model/reward_info.h"
#include "utils/lobby/time_util.h"

namespace Setup_Event_PrizeRewards {
namespace {

RewardType RowOf(const RewardBoosterInfo& booster) {
  // Immortality holds its minutes in Value, other boosters in Endless. A booster with Value 2 and
  // Endless 0 gets an empty Format, so its Caption falls back to "2"; with Endless 60 it shows the
  // duration instead.
  const bool isLives = booster.BoosterName() == BoosterName::Immortality;
  const int minutes = isLives ? booster.Value : booster.Endless;
  return {isLives ? "Lives" : "Boosters", Sprite::Find("boosters/" + booster.Name), booster.Value,
          minutes > 0 ? TimeUtil::ToDayTimeString(TimeSpan::FromMinutes(minutes)) : ""};
}

}  // namespace

std::vector<RewardType> RowsOf(const RewardInfo& reward) {
  UNBUILT("reward views: join the rows of the twelve prize components");
  std::vector<RewardType> rows;
  if (reward.Price.Real > 0) rows.push_back({"Real", Sprite::Find("icons/gem"), reward.Price.Real});
  for (const RewardBoosterInfo& booster : reward.Boosters) rows.push_back(RowOf(booster));
  if (reward.Price.Gold > 0) rows.push_back({"Coins", Sprite::Find("icons/coin"), reward.Price.Gold});
  return rows;
}

}  // namespace Setup_Event_PrizeRewards
