/*
 * Adds two commands to driver scripts: sample-reward shows or grants a made-up reward, and
 * expect-cooking fails the script when a value of the cooking state differs from the one given.
 * Each is a file-scope ScriptCommand that ties a name and a usage text to a handler, which reads
 * its arguments from the Script by position.
 */
#include "base/format.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_daily_rewards.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/rewards/small_reward_windows.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/driver/script.h"

namespace {

// The callback copies the reward and the grant, so it does not depend on the caller's locals. The
// window receives grant uncalled; nothing is granted here.
template <class Window>
void Open(const RewardInfo& reward, const Action<>& grant) {
  Manager_Window::Instance().ShowWindow<Window>([=](Window& window) { window.Show(reward, grant); });
}

void GiveSampleReward(Script& script) {
  RewardInfo reward = RewardInfo::FromPrice(Controller_Progress::Instance()->CurrentCityName(), 250, 3);
  reward.Boosters = {{BoosterName::EcoFood, 2}, {BoosterName::Immortality, 30}};
  // Copies the reward as it stands here, so the TicketLevel set further down does not reach
  // ApplyReward.
  const Action<> grant = [reward] { Controller_Progress::Instance()->ApplyReward(reward, 0, "Cheat"); };
  if (script.Text(0) == "gift") {
    Open<Window_Small_Reward>(reward, grant);
  } else if (script.Text(0) == "burst") {
    Open<Window_Hidden_Reward>(reward, grant);
  } else if (script.Text(0) == "tickets") {
    // More than one kind's worth of tickets and ingredients: only a picture, nothing to grant.
    RewardInfo tickets = RewardInfo::FromChefCard("Tomato", 10);
    tickets.AddChefCardScore("Onion", 1);
    for (const ChestName chest : {ChestName::Bronze, ChestName::Silver, ChestName::Golden})
      tickets.AddChestTicket(chest, 4);
    Helper_Collect::Instance().ScheduleReward(RewardType::Inbox, tickets);
  } else {
    // Reached by "collect" and by any word not matched above. The grant has to be run here, as
    // ScheduleReward is handed no action.
    grant();
    // A key shows only here: it is no currency to grant.
    reward.TicketLevel = Controller_Progress::Instance()->MaxLevelId();
    Helper_Collect::Instance().ScheduleReward(RewardType::Inbox, reward);
  }
  script.Step();
}

/// What a result has moved, as the cooking state holds it: gold of the current city, the furthest open level,
/// lives, wins, stars still owed to the lobby, unlimited lives (1 or 0), a booster's count and whether a town's
/// postcard was shown (1 or 0).
void ExpectCooking(Script& script) {
  // The command needs the cooking controllers to exist, as it dereferences their instances
  // directly.
  const Controller_Progress& progress = *Controller_Progress::Instance();
  const std::string what = script.Text(0);
  int actual = 0;
  if (what == "gold") {
    actual = Controller_Balance::Instance()->GetGold(progress.CurrentCityName());
  } else if (what == "level") {
    actual = progress.UnlockedMaxLevelId().GlobalIndex();
  } else if (what == "lives") {
    actual = Controller_Lives::Instance()->Lives();
  } else if (what == "wins") {
    actual = progress.GetTotalWinCount();
  } else if (what == "owed-stars") {
    actual = Controller_Level::Instance()->OwedLobbyStars();
  } else if (what == "daily-day") {
    actual = Controller_Daily_Rewards::Instance()->LastRewardedDay();
  } else if (what == "immortal") {
    actual = Controller_Immortality::Instance()->IsImmortal() ? 1 : 0;
  } else if (what.starts_with("appeared:")) {
    // 9 is the length of the prefix, and 8 that of "booster:" below; a changed prefix needs its
    // number changed too.
    actual = Controller_City::Instance()->IsCityAppeared(what.substr(9)) ? 1 : 0;
  } else if (const auto booster =
                 what.starts_with("booster:") ? ParseEnum<BoosterName>(what.substr(8)) : std::nullopt) {
    // An unknown name after "booster:" parses to nothing and ends in the failure below instead of
    // reading as a count of 0.
    actual = Controller_Boosters::Instance()->GetBoosterCount(*booster);
  } else {
    script.Fail("no such value: " + what);
  }
  // The expected number loses its fraction in the cast, so 2.5 is compared as 2.
  if (actual != static_cast<int>(script.Number(1))) script.Fail(Format("{0} is {1}", what, actual));
}

const ScriptCommand ExpectCookingCommand{
    "expect-cooking", "gold|level|lives|wins|owed-stars|daily-day|immortal|booster:NAME|appeared:CITY VALUE",
    ExpectCooking};
const ScriptCommand SampleReward{"sample-reward", "gift|burst|collect|tickets", GiveSampleReward};

}  // namespace
