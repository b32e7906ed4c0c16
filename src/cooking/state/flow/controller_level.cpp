/*
 * Runs one level from its start to the way out: it picks the sub-level, gathers its records, opens
 * the kitchen scene, and at the end passes the result to the progress, the tasks, the statistics
 * and the event listeners. The running level is held as a sub-level id, and an existing id is what
 * makes a level active, so the id has to be set before the records are looked up. Finishing does
 * not empty it; that waits for the map's start or for one of the ways out. What the player should
 * see on the map is queued for that scene's start.
 */
#include "cooking/state/flow/controller_level.h"

#include <algorithm>

#include "base/format.h"
#include "base/math.h"
#include "boot/profile/user_data.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/map/effect_level_progress.h"
#include "cooking/map/handlers/handler_level.h"
#include "cooking/map/map_centering.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_grind.h"
#include "cooking/state/campaign/controller_map_build.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_replay.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/core/starter_start.h"
#include "cooking/state/core/state_exceptions.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/extra_maps/controller_extra_city.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/state/live_ops/controller_task.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/model/level_stats.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "cooking/tutorials/tutorial_helper.h"
#include "economy/shared_economy.h"
#include "engine/scene/scenes.h"
#include "events/level_events.h"
#include "events/map_events.h"
#include "events/scene_events.h"
#include "framework/enums/enum_factory.h"
#include "framework/log/log.h"

// What FinishLevel was told, bundled for RecordResult and AnnounceResult. Stats may be null, as it
// is when GoToStartUp ends the level.
struct Controller_Level::Outcome {
  bool Win, Abandon, LimitFail;
  std::shared_ptr<LevelStats> Stats;
};

namespace {

void OnMap(SceneEventTypes moment, Action<> action) {
  Controller_Scenes::Instance()->Subscribe(SceneTypes::Map, moment, std::move(action));
}

// More than a lookup for a grind level: it also starts the grind of that region. Other levels take
// the index that the progress says is to be played. An unknown level throws in both cases.
SubLevelId ChooseSubLevel(const LevelId& levelId) {
  if (!levelId.IsGrindLevel()) {
    const LevelInfo* level = Controller_City::Instance()->GetLevel(levelId);
    if (!level) throw Exception_Incorrect_Level_Id(levelId);
    return {level->Id, Controller_Progress::Instance()->GetSubLevelIndexToPlay(*level)};
  }
  Controller_Grind& grind = *Controller_Grind::Instance();
  if (!grind.HasGrindLevel(levelId.RegionId())) throw Exception_Incorrect_Level_Id(levelId);
  grind.StartGrindLevel(levelId.RegionId());
  // A start that was refused leaves the step of the last play, which may be another kitchen's.
  return grind.CurLevelId().RegionId() == levelId.RegionId() ? grind.CurSubLevelInfoId() : SubLevelId();
}

// Empty when no scene has the name built here: region 2 of a city "Rome" needs a scene type
// "Kitchen_Rome_2". StartSubLevel then gives up the start.
std::optional<SceneTypes> FindKitchenScene(const LevelId& levelId) {
  if (levelId.IsExtraContentLevel()) return Controller_Extra_Content_Event::Instance()->GetCurEventKitchenScene();
  const RegionId& region = levelId.RegionId();
  return EnumFactory<SceneTypes>::TryParse(Format("Kitchen_{0}_{1}", region.CityName(), region.RegionIndex()));
}

LoadingTypes FindLoadingType(const LevelId& levelId) {
  if (levelId.IsCustomLevel()) return Handler_Level::GetLoadingType(levelId);
  const RegionId& region = levelId.RegionId();
  const char* prefix = Controller_Extra_City::Instance()->IsRegionExist(region) ? "ExtraMap_" : "";
  return EnumFactory<LoadingTypes>::Parse(prefix + region.CityName());
}

void GrantLobbyRewards(const LevelId& levelId) {
  SharedEconomy::GrantLevelRewards(levelId.IsGrindLevel(), levelId.IsExtraMapLevel());
}

}  // namespace

REGISTER_STATE_CONTROLLER(Controller_Level);

// Starting

bool Controller_Level::MayStart(const char* operation, bool forceLoading) const {
  // A finished level that was not left yet is still active, so a start from its result window
  // needs forceLoading.
  if (forceLoading || !IsLevelActive()) return true;
  Log::TraceErrorFormat(Tag_Cooking_Log::Navigation, "Controller_Level.{0}: Level already started!", operation);
  return false;
}

void Controller_Level::StartLevel(const LevelId& levelId, bool extraShift, const std::vector<BoosterName>& boosters,
                                  bool forceLoading) {
  if (!MayStart("StartLevel", forceLoading)) return;
  // Stored before the checks below, so a start that throws changes it too. ClearLevelInfo leaves
  // it alone, which lets LastLevelId answer after the level is gone.
  _lastLevelId = levelId;
  const SubLevelId subLevelId = ChooseSubLevel(levelId);
  // The empty id comes from a grind start that was refused.
  if (!subLevelId.IsExists()) throw IncorrectSubLevelIdException(subLevelId);
  StartSubLevel(levelId, subLevelId, extraShift, boosters, forceLoading);
}

// The ids are taken by value: a caller may pass those of the running level, and the body
// overwrites the member that they refer to.
void Controller_Level::StartSubLevel(LevelId levelId, SubLevelId subLevelId, bool extraShift,
                                     const std::vector<BoosterName>& boosters, bool forceLoading) {
  if (!MayStart("StartSubLevel", forceLoading)) return;
  _isLevelFinished = false;
  // A replay from the kitchen keeps where the level was first entered from.
  if (const std::string& scene = Scenes::Active().Name(); !scene.starts_with("Kitchen_"))
    _startedFromMapScene = scene.starts_with("Map_") || scene.starts_with("ExtraMap_");
  // The id comes first, because SetupInfos reads it back through CurSubLevelId, which is empty
  // while no level is active.
  _curSubLevelId = subLevelId;
  _curExtraShift = extraShift;
  SetupBoostersStatus(boosters);
  SetupInfos();
  const std::optional<SceneTypes> scene = FindKitchenScene(levelId);
  // Without a kitchen the id is emptied again, so the level counts as not running, and neither the
  // progress nor the sub-level statistics hear of a start.
  if (!scene) return ClearLevelInfo();
  Controller_Scenes::Instance()->GoToScene(*scene, FindLoadingType(levelId), forceLoading);
  Controller_Progress::Instance()->ApplyStartLevel(levelId);
  Controller_Statistics::Instance()->SubLevelStart(subLevelId);
}

void Controller_Level::StartMaxLevel() {
  const Controller_Progress& progress = *Controller_Progress::Instance();
  if (!Controller_City::Instance()->IsCityValid(progress.MaxCityName())) return GoToMap();
  ClearLevelInfo();
  StartLevel(progress.MaxLevelId(), false, {}, true);
}

void Controller_Level::SetDebugCurSubLevelId(const SubLevelId& subLevelId) {
  // The records must follow the id. The boosters stay as they were.
  _curSubLevelId = subLevelId;
  SetupInfos();
}

void Controller_Level::UpdateSubLevelInfo(const SubLevelInfo* step, const SubLevelBalanceInfo* balance) {
  // SetupInfos calls this for levels of all kinds and relies on this check: without it a campaign
  // level would get the grind's records in place of its own.
  if (!CurLevelId().IsGrindLevel()) return;
  _infos.SubLevel = step;
  _infos.Balance = balance;
}

void Controller_Level::SetupBoostersStatus(const std::vector<BoosterName>& boosters) {
  const Controller_Boosters& stock = *Controller_Boosters::Instance();
  // Also drops the transient, used and after-loss boosters of the play before.
  _boosters = {};
  for (const BoosterName booster : boosters) {
    // Endless boosters are kept apart because the finish uses up the Standard list. Their
    // statistics are sent here, at the start, with the time left in seconds.
    if (stock.IsBoosterEndless(booster)) {
      _boosters.Endless.push_back(booster);
      Controller_Statistics::Instance()->ActivateTimedBooster(booster,
                                                              Math::ToInt(stock.GetBoosterEndlessTimer(booster).Sec()));
    } else {
      _boosters.Standard.push_back(booster);
    }
  }
}

void Controller_Level::SetupInfos() {
  const Controller_City& cities = *Controller_City::Instance();
  const SubLevelId& id = CurSubLevelId();
  // The values must stand in the order of the fields of Infos: reward, region, level, sub-level,
  // balance.
  _infos = {cities.GetSubLevelReward(id), cities.GetRegion(CurRegionId()), cities.GetLevel(id.LevelId()),
            cities.GetSubLevel(id), cities.GetSubLevelBalanceInfo(id)};
  const Controller_Grind& grind = *Controller_Grind::Instance();
  UpdateSubLevelInfo(grind.CurSubLevelInfo(), grind.CurSubLevelBalanceInfo());
  // Worked out after the sub-level record is set, since it reads that record. It is true when the
  // sub-level offers a recommendation that the player does not hold for this level yet. Being
  // stored, it keeps this answer after the win has changed the progress.
  _curRecommendation =
      CurSubLevelHasRecommendation() && !Controller_Progress::Instance()->HasRecommendationForLevel(id.LevelId());
}

// Finishing

void Controller_Level::FinishLevel(bool win, bool abandon, bool limitFail, const std::shared_ptr<LevelStats>& stats) {
  if (!IsLevelActive()) throw InvalidOperationException("Controller_Level. FinishLevel. Level not started!");
  const Outcome outcome{win, abandon, limitFail, stats};
  // Comes before the result is recorded, because it asks whether the level still has step progress
  // to make.
  QueueEndOnMap(win);
  {
    // The result, the star it owes and what it pays the lobby (VIP points, the piggy bank) save as they go; held
    // here, they reach the disk in one write, so no kill keeps the payment without the win that marks it paid. An
    // ordinary save would also wait until the player has left the result window.
    Group_Claim claim(Owner);
    {
      const Group_Unsave group = Owner->BeginGroup_Unsave();
      Handler_Level::ResetLevelState(CurLevelId(), win);
      // These three go by the progress as it was before this result.
      QueueOutcomeOnMap(win);
      if (stats) CompleteStats(*stats, win);
      GrantEventRewards(win);
      RecordResult(outcome);
      // The clearing waits for the map, since the result window and the code below still ask for
      // the current level.
      ClearWhenMapStarts();
      // Last in the group, so that listeners to the win or the loss find the result already
      // recorded.
      AnnounceResult(outcome);
    }
    // Reached only when all of the above went through; an exception leaves the level unfinished.
    _isLevelFinished = true;
    claim.Close();
  }
  // Runs after the claim is closed, so what the tutorial does is not part of that write.
  if (win) TutorialHelper::HandleLevelFinish(CurLevelId());
}

void Controller_Level::QueueEndOnMap(bool win) const {
  // The queued action holds a copy of the id, because the running level is also cleared on the map
  // and its id may be empty by then.
  const LevelId levelId = CurLevelId();
  const bool isProgress =
      win && (levelId.IsCustomLevel() || Controller_Progress::Instance()->HasStepProgressForLevel(levelId));
  OnMap(SceneEventTypes::PostStart, [=] {
    Map_Centering::CenterToLevel(levelId, Map_Centering::Reasons::LastLevel, true);
    EventManager::Fire(Map_EndLevel{levelId});
    if (isProgress) Effect_Level_Progress::AnimateLevel(levelId);
  });
}

void Controller_Level::QueueOutcomeOnMap(bool win) const {
  // A repeated win of a completed sub-level queues nothing here: it fails this test, and the
  // second branch is for losses.
  if (win && IsCurSubLevelInfoExist() && !Controller_Progress::Instance()->IsSubLevelCompleted(CurSubLevelInfoId())) {
    // The event is built now and captured whole, so it carries the level and the recommendation as
    // they are at the finish.
    OnMap(SceneEventTypes::PostStart,
          [won = Map_WinLevel{CurLevelId(), _curRecommendation}] { EventManager::Fire(won); });
    OnMap(SceneEventTypes::PostStart2, [] { EventManager::Fire(Map_WinLevel_PostStart{}); });
  } else if (!win && CanLoseLive()) {
    // The life is settled at once; what waits for the map is the event that shows it.
    Controller_Lives::Instance()->AdjustLivesAfterLostLevel();
    OnMap(SceneEventTypes::PostStart, [] { EventManager::Fire(Map_LoseLive{}); });
  }
}

void Controller_Level::CompleteStats(LevelStats& stats, bool win) const {
  // Without a kitchen the money fields keep what the caller put in.
  if (const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance()) {
    stats.RewardMoney = kitchen->RewardMoney;
    stats.RewardComboMoney = kitchen->RewardComboMoney;
    stats.RewardTipsMoney = kitchen->RewardTipsMoney;
  }
  // The spoons are for a first play, which is why this runs before RecordResult. They are added to
  // those picked up in play: 3 collected and a reward of 2 make 5.
  if (win && HasSpoonsReward() && !CurLevelId().IsCustomLevel()) {
    stats.RewardReal = _infos.Reward.Real;
    stats.CollectedReal += stats.RewardReal;
  }
  for (const auto* list : {&_boosters.Standard, &_boosters.Endless, &_boosters.OnLose}) stats.ApplyBoosters(*list);
}

void Controller_Level::GrantEventRewards(bool win) const {
  const int tier = _curSubLevelId.SubLevelIndex();
  // Chest tickets do not ask for a win, whereas the battle pass points below do. Both rewards
  // start empty and are applied without a check for an amount.
  if (CanRewardChestTickets()) {
    RewardInfo reward;
    Controller_Chests::Instance()->LinearLevelsCombineWithDefaultTickets(reward, tier, false);
    Controller_Progress::Instance()->ApplyReward(reward, 0, "TicketsLevel");
  }
  if (win && CanRewardBattlePassPoints()) {
    RewardInfo reward;
    Controller_Battle_Pass::Instance()->LinearLevelsCombine(reward, tier, false);
    Controller_Progress::Instance()->ApplyReward(reward, 0, "BattlePassPointsLevel");
  }
}

// The order matters to listeners: Pre_Level_End fires before the progress takes the result,
// Level_End after the progress, tasks, map building and replay have taken it.
void Controller_Level::RecordResult(const Outcome& outcome) {
  const SubLevelId id = CurSubLevelId();
  const bool win = outcome.Win;
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  const int earned = kitchen ? kitchen->RewardMoney : 0;
  // The VIP rule for gold is applied to a win; a loss reports the plain earnings, which are 0
  // without a kitchen.
  const int score = win ? SharedEconomy::VipWinGold(earned) : earned;
  // Cut to whole seconds, so 92.8 counts as 92.
  const int levelTime = kitchen ? Math::FloorToInt(kitchen->CurLevelTimer.Sec()) : 0;

  EventManager::Fire(Pre_Level_End{id.LevelId(), win, outcome.Stats, id.SubLevelIndex()});
  Controller_Task::Instance()->ApplyFinishLevel(id.LevelId(), win, outcome.Stats.get());
  Handler_Level::ApplyFinishLevel(id, _boosters.Standard, win, outcome.Abandon, score, levelTime, IsLevelExtraShift());
  Controller_Map_Build::Instance()->ApplyFinishLevel(id, win);
  Controller_Replay::Instance()->ApplyFinishLevel(id.LevelId(), win);
  EventManager::Fire(Level_End{id.LevelId(), win, outcome.Stats});
  // Endless boosters are left out, having been reported when the level was set up.
  for (const auto* list : {&_boosters.Standard, &_boosters.OnLose}) {
    for (const BoosterName booster : *list) Controller_Statistics::Instance()->UseBooster(booster);
  }
}

void Controller_Level::AnnounceResult(const Outcome& outcome) const {
  if (outcome.Win) {
    // Paid before Level_Win fires, so its listeners see the lobby's rewards already granted.
    GrantLobbyRewards(CurLevelId());
    EventManager::Fire(Level_Win{CurSubLevelInfoId(), outcome.Stats});
  } else {
    EventManager::Fire(Level_Lose{CurSubLevelInfoId(), outcome.Abandon, outcome.LimitFail});
  }
}

// The owed lobby stars

void Controller_Level::Load(XmlNode node) { _owedStars = std::max(0, node.GetAttrValue("owed_stars", 0)); }

void Controller_Level::Save(XmlNode node) {
  // A debt of zero leaves no attribute, and Load reads a missing one as zero. Load also turns a
  // negative number into zero.
  if (_owedStars > 0) node.AddAttrValue("owed_stars", _owedStars);
}

void Controller_Level::Update() {
  if (_owedStars == 0 || IsLevelActive() || !Starter_Common::IsIn(SceneTypes::Map)) return;
  // Without a fund the debt stays, and the next update tries again.
  if (!SharedEconomy::HasFund()) return;
  // The star and the cleared debt go out in one profile write, so neither a restart nor a second map start pays twice.
  Group_Claim claim(Owner);
  // The exchange empties the debt while it hands over the whole of it: with 2 owed, AddStar gets 2
  // and the field is 0 before the claim closes.
  SharedEconomy::AddStar(std::exchange(_owedStars, 0), AnalyticsController::StarEarnedBy::Level);
  claim.Close();
}

// Leaving

bool Controller_Level::RequireLevel(const char* operation) const {
  // The ways out that use this log an error and do nothing when no level runs, while FinishLevel
  // and RestartCurrentLevel throw.
  if (IsLevelActive()) return true;
  Log::TraceErrorFormat(Tag_Cooking_Log::Navigation, "Controller_Level.{0}: Level isn't started!", operation);
  return false;
}

void Controller_Level::ClearWhenMapStarts() {
  OnMap(SceneEventTypes::Start, {this, &Controller_Level::ClearLevelInfo});
}

void Controller_Level::ClearLevelInfo() {
  // Emptying the id is what makes the level inactive; the records go with it, so no pointer to the
  // old level's config is left behind.
  _curSubLevelId = {};
  _curExtraShift = false;
  _boosters = {};
  _infos = {};
}

void Controller_Level::RestartCurrentLevel() {
  if (!IsLevelActive()) throw InvalidOperationException("Controller_Level. RestartCurrentLevel. Level not started!");
  // The level is reset as after a win although no result is recorded: no statistics, event rewards
  // or end events follow.
  Handler_Level::ResetLevelState(CurLevelId(), true);
  ClearWhenMapStarts();
  _isLevelFinished = true;
  // Needs the level to be active still, so the clearing above is queued and not done on the spot.
  GoToMap();
}

// A debug start straight into cooking counts like a start from a map scene and leads back to the
// map.
bool Controller_Level::EndsInLobby() const { return !Starter_Start::Debug_StartCook() && !_startedFromMapScene; }

void Controller_Level::GoToMap() {
  if (!RequireLevel("GoToMap")) return;
  if (!EndsInLobby()) {
    // The level ends here, not when the map starts: a window that closes after its own button left asks again, and
    // must find no level to leave.
    const LevelId levelId = CurLevelId();
    // The copy above is needed, because CurLevelId returns a reference into the id that is emptied
    // here.
    ClearLevelInfo();
    Handler_Level::GoToMapFromLevel(levelId);
  } else {
    Controller_Map::Instance()->ClearMapScene();
    ClearLevelInfo();
    Controller_Scenes::Instance()->GoToDorrluneGameScene();
  }
  // The leading colons pick the event type, since inside the class the plain name means this
  // method. It fires for the map and for the lobby alike.
  EventManager::Fire(::GoToMap{});
}

void Controller_Level::GoToMap(const std::string& cityName) {
  if (RequireLevel("GoToMap")) Controller_Map::Instance()->StartMap(cityName);
}

// Takes the id by value, so a caller may pass CurLevelId(), which ClearLevelInfo empties before
// the upgrades start.
void Controller_Level::GoToUpgrade(LevelId levelId) {
  if (!RequireLevel("GoToUpgrade")) return;
  if (!levelId.IsExists()) throw Exception_Incorrect_Level_Id(levelId);
  Controller_Tutorial::Instance()->EmitEvent(TutorialEvents::GoToUpgrade, levelId.RegionId().ToString());
  ClearLevelInfo();
  Controller_Upgrades::Instance()->StartUpgrades(levelId);
}

void Controller_Level::GoToStartUp() {
  if (!RequireLevel("GoToStartUp")) return;
  // Leaving this way counts as a loss, though neither abandoned nor failed by a limit. It has to
  // come before the scene change, while the level still runs.
  FinishLevel(false, false, false, nullptr);
  Controller_Scenes::Instance()->GoToStartUpScene();
}

void Controller_Level::GoToStart(bool reset) {
  if (!RequireLevel("GoToStart")) return;
  // The reset is asked for before the scene change is.
  if (reset) Controller_Scenes::Instance()->ResetStateAtStart();
  Controller_Scenes::Instance()->GoToStartScene();
}
