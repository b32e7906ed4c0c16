/*
 * Books the result of a level and pays out the rewards tied to progress. ApplyFinishLevel packs
 * its arguments into a Result and sends it down the grind path or the normal path; both end in
 * ApplyFinishCommonLevel, which pays the gold, takes the boosters, reports and saves. The region
 * and login rewards meet in ApplyReward, which spreads one RewardInfo over the controllers that
 * own its parts. A Group_Unsave holds changes that belong together, so that they are saved as one.
 * The login reward waits in Update until the social login is there.
 */
#include <algorithm>

#include "analytics/analytics_controller.h"
#include "base/format.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_grind.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/economy/controller_avatars.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_custom_content.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/social/controller_clans.h"
#include "cooking/state/social/controller_scores.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/windows/manager_window.h"
#include "events/progress_events.h"
#include "events/social_events.h"

struct Controller_Progress::Result {
  std::span<const BoosterName> Boosters;
  bool Win, Abandon;
  int Score, LevelTime;
  bool ExtraShift;
};

namespace {

void ShowLoginReward(const RewardInfo& reward, int immortality) {
  // Captures copies: away from the map this runs later, from a scene event, when the caller's
  // reward is gone. The scene is asked again inside for the same reason.
  const auto show = [=] {
    if (Starter_Common::IsIn(SceneTypes::Map)) Helper_Collect::Instance().AddLoginReward(reward, immortality);
  };
  if (Starter_Common::IsIn(SceneTypes::Map)) {
    Manager_Window::Instance().TryToHideByBackgroundClick();
    show();
  } else {
    Controller_Scenes::Instance()->Subscribe(SceneTypes::Map, SceneEventTypes::PostStart2, show);
    // A login from a kitchen's window would otherwise close on nothing: the gift flies in only on the map.
    const Ref<Starter_Common>& starter = Starter_Common::AbstractInstance();
    if (starter && Controller_Level::Instance()->IsLevelActive())
      starter->OpenWindow_Notice(NoticeMessageTypes::login_gift_on_map);
  }
}

}  // namespace

void Controller_Progress::ApplyStartLevel(const LevelId& levelId) {
  LevelId& started = _state.StartedMaxLevel;
  // Moves forward only: with level 12 on record, starting 9 changes nothing and starting 13 stores
  // 13.
  if (levelId.IsNormalLevel() && (started.IsLessOrEquals(levelId) || !started.IsExists())) started = levelId;
}

void Controller_Progress::ApplyFinishLevel(const LevelId& levelId, std::span<const BoosterName> boosters, bool win,
                                           bool abandon, int score, int levelTime, bool extraShift) {
  const Result result{boosters, win, abandon, score, levelTime, extraShift};
  if (levelId.IsGrindLevel()) {
    ApplyFinishGrindLevel(levelId, result);
  } else if (const LevelInfo* level = Controller_City::Instance()->GetLevel(levelId)) {
    ApplyFinishNormalLevel(*level, result);
  }
}

void Controller_Progress::ApplyFinishNormalLevel(const LevelInfo& level, const Result& result) {
  const Group_Unsave group = Owner->BeginGroup_Unsave();
  // Read before LevelStep, which raises the count of sub-levels won. Asked afterwards, the index
  // could already be that of the next sub-level, while the reports need the one just played.
  const SubLevelId played(level.Id, GetSubLevelIndexToPlay(level));
  _state.LastFinishSubLevel = played;
  if (result.Win) {
    RecordScore(level.Id, result.Score);
    LevelStep(level.Id);
    if (level.Id == MaxLevelId()) ProgressStep();
    SetupLastLockerLevelId();
  }
  ApplyFinishCommonLevel(played, result);
}

void Controller_Progress::ApplyFinishGrindLevel(const LevelId& levelId, const Result& result) {
  if (!Controller_Grind::Instance()->HasGrindLevel(levelId.RegionId())) return;
  // Unlike a normal level, the score is recorded on a loss too. The sub-level comes from the
  // running level, so Controller_Level must still hold it.
  RecordScore(levelId, result.Score);
  ApplyFinishCommonLevel({levelId, Controller_Level::Instance()->CurSubLevelId().SubLevelIndex()}, result);
}

void Controller_Progress::RecordScore(const LevelId& levelId, int score) {
  int& best = FindLevelState(levelId)->MaxScore;
  best = std::max(best, score);
}

void Controller_Progress::LevelStep(const LevelId& levelId) {
  if (!HasStepProgressForLevel(levelId)) return;
  // The count of sub-levels won so far is also the zero-based index of the one just won: with 1
  // won, index 1 is the second, its reward is paid, and the count becomes 2. So the id is built
  // before the count goes up.
  const SubLevelId won(levelId, GetLevelMaxSubLevel(levelId));
  const PriceInfo reward = Controller_City::Instance()->GetSubLevelReward(won);
  Controller_Balance::Instance()->AddBalance(reward, "WinLevelStep", false);
  const int wonCount = ++FindLevelState(levelId)->MaxSubLevel;
  CheckEndOfContentPlayer();
  Controller_Statistics::Instance()->LevelRewardReal(won, reward.Real);
  EventManager::Fire(Progress_SubLevelChanged{levelId, wonCount});
}

void Controller_Progress::ApplyFinishCommonLevel(const SubLevelId& subLevelId, const Result& result) {
  const LevelId& levelId = subLevelId.LevelId();
  const std::string& city = levelId.RegionId().CityName();
  // The score is paid as gold of the level's city, one for one, on a loss as well as on a win.
  Controller_Balance::Instance()->AddBalance(PriceInfo::FromGold(city, result.Score), "WinLevel", false);
  Controller_Boosters::Instance()->SubBoosters(result.Boosters);
  Controller_Scores::Instance()->PostScore(levelId, true);

  // Indices are zero-based in the state and one-based in the report: global index 11 and sub-level
  // 0 end in 12_1.
  const std::string name = Format("{0}_{1}_{2}", city, levelId.GlobalIndex() + 1, subLevelId.SubLevelIndex() + 1);
  const std::string type = ToText(levelId.LevelType());
  if (result.Win) {
    ++_state.TotalWinCount;
    AnalyticsController::LogEvent_cooking_level_win(name, type, result.LevelTime);
  } else {
    // CountFail also writes: it raises the counter and returns the new value, so it must run once
    // per loss.
    AnalyticsController::LogEvent_cooking_level_fail(name, type, CountFail(levelId));
  }

  Controller_Statistics& statistics = *Controller_Statistics::Instance();
  statistics.LevelRewardSoft(result.Win, false, subLevelId, result.Score, result.LevelTime);
  statistics.SubLevelFinish(result.Win, result.Abandon, 0, subLevelId, result.LevelTime, result.ExtraShift);
  if (result.Win && subLevelId.SubLevelIndex() == 0) statistics.LevelProgress(subLevelId);
  Owner->Save();
}

// A loss does not move MaxSubLevel, so it still points at the counter of the sub-level just lost.
// With three counters, a count of 3 is past the end and gives 0.
int Controller_Progress::CountFail(const LevelId& levelId) {
  Progress::LevelState& state = *FindLevelState(levelId);
  // The replay of a finished level has no counter.
  const size_t slot = state.MaxSubLevel;
  return slot < state.FailCounts.size() ? ++state.FailCounts[slot] : 0;
}

void Controller_Progress::AppendLevelReward(const LevelId& levelId, int score, const PriceInfo& price) {
  if (!FindLevelState(levelId)) return;
  const Group_Unsave group = Owner->BeginGroup_Unsave();
  Controller_Balance::Instance()->AddBalance(price, "LevelDoubleReward", false);
  // Adds to the best score instead of comparing with it: 300 and an extra 150 make 450.
  FindLevelState(levelId)->MaxScore += score;
}

void Controller_Progress::ApplyReward(const RewardInfo& reward, int immortality, const std::string& where) {
  Controller_Balance::Instance()->AddBalance(reward.Price, where, true);
  for (const RewardBoosterInfo& booster : reward.Boosters) {
    // Immortality comes in two ways, as the argument and as a booster, and is summed first so that
    // one call grants it: 10 passed in and a booster of 5 give 15.
    if (booster.BoosterName() == BoosterName::Immortality) {
      immortality += booster.Value;
    } else {
      Controller_Boosters::Instance()->AddBooster(booster.Name, booster.Value, booster.Endless);
    }
  }
  if (!reward.Avatar.IsEmpty()) Controller_Avatars::Instance()->Open(reward.Avatar);
  if (!reward.AvatarFrame.IsEmpty()) Controller_Avatars::Instance()->OpenFrame(reward.AvatarFrame);
  if (!reward.ContentItem.empty()) Controller_Custom_Content::Instance()->ObtainContent(reward.ContentItem);
  Controller_Immortality::Instance()->TryAddImmortality(immortality);
  Controller_Immortality::Instance()->ApplyReward_Immortality();
  Controller_Chests::Instance()->TryAddTickets(reward);
  Controller_Clans::Instance()->TryAddStickers(reward.Stickers);
}

void Controller_Progress::CompleteRewardForRegion(const RegionId& regionId, int immortalityReward) {
  // One save for the reward and its record, so that it cannot be collected twice.
  const Group_Unsave group = Owner->BeginGroup_Unsave();
  const Controller_City& cities = *Controller_City::Instance();
  if (const RegionInfo* region = cities.GetRegion(regionId)) {
    using enum BattlePass::ScoringEventType;
    // A copy, since the calls below add to it and the region's own definition must stay as it is.
    RewardInfo reward = region->CompleteReward;
    const bool endsCity = !cities.GetNextRegion(regionId, false);
    Controller_Battle_Pass::Instance()->CombineWith(reward, endsCity ? FinishCity : FinishRestaurant, -1);
    Controller_Chests::Instance()->CombineWithDefaultTickets(
        reward, endsCity ? Chests::ScoringEventType::FinishCity : Chests::ScoringEventType::FinishRestaurant, -1,
        false);
    ApplyReward(reward, immortalityReward,
                Format("FinishCityRegion_{0}_{1}", regionId.CityName(), regionId.RegionIndex() + 1));
  }
  _state.RewardStates.Set(regionId.ToString(), true);
  UpdateUnlockedMaxLevel();
}

// The reward for the first social login

void Controller_Progress::Update() {
  if (_waitFbLogin) CheckLoginReward();
}

void Controller_Progress::OnLoggedInChange(const Social_LoggedInChange&) { CheckLoginReward(); }

// Runs on each login change and, while _waitFbLogin is set, on each Update. LoginRewarded closes
// it for good, so the reward is given once.
void Controller_Progress::CheckLoginReward() {
  if (_state.LoginRewarded) return;
  if (!Controller_Social::Instance()->IsFacebookLogged()) {
    _waitFbLogin = true;
    return;
  }
  const std::optional<DefsCommonInfo>& common = Controller_Defs::Instance()->Defs().Common;
  if (!common) return;
  const Group_Unsave group = Owner->BeginGroup_Unsave();
  RewardInfo reward{.Price = common->LoginReward.Price.ReplaceCity(GetLastCityName()),
                    .Boosters = common->LoginReward.Boosters};
  // Immortality is taken out of the reward and goes on as a number, so that ApplyReward counts it
  // once and ShowLoginReward can show it apart.
  const int immortality = Info_Immortality_Purchases::TryPopImmortalityFromReward(reward);
  ApplyReward(reward, immortality, "LoginReward");
  _waitFbLogin = false;
  // Set before the window and the event, so that a listener that leads back here finds the reward
  // given.
  _state.LoginRewarded = true;
  ShowLoginReward(reward, immortality);
  EventManager::Fire(Social_FirstFacebookLogin{});
}
