// How a kitchen level is won or lost, what it pays, and how the player leaves it.
#include <cmath>

#include "cooking/kitchen/effects/effects_kitchen_visual.h"
#include "cooking/kitchen/game_rules.h"
#include "cooking/kitchen/processor_perfect_serve_limit.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/ui/leave_windows.h"
#include "cooking/kitchen/ui/lose_window.h"
#include "cooking/kitchen/ui/show_lose_from_limit.h"
#include "cooking/kitchen/ui/small_kitchen_windows.h"
#include "cooking/kitchen/ui/stage_ui.h"
#include "cooking/kitchen/ui/win_window.h"
#include "cooking/kitchen/ui/window_leave_marathon.h"
#include "cooking/kitchen/ui/window_lose_use_booster.h"
#include "cooking/kitchen/ui/window_pause.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_grind.h"
#include "cooking/state/campaign/controller_replay.h"
#include "cooking/state/config/city_config.h"
#include "cooking/state/config/defs_common_info.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/extra_maps/controller_extra_map.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/rules/controller_prefabs.h"
#include "cooking/state/social/controller_tournament.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/windows/manager_window.h"
#include "cooking/utils/settings_audio.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/level_events.h"
#include "events/tutorial_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "utils/cooking/sound.h"

namespace {

// Compares the counters in _state with the level's targets and limits, then carries the level to
// its win, loss or exit. CheckLimits stores the broken limit in _checkedLimit, which later decides
// how LoseLevel presents the loss. LoseLevel leads only to the booster offer; the loss becomes
// final, with its rewards totalled, in FinishLevel once the offer is declined. LeaveLevel asks for
// confirmation when progress is at stake, and otherwise ends in the same FinishLevel.
// _levelFinished is shared by all these paths and keeps a win or a loss from starting twice.
Controller_Level& Level() { return *Controller_Level::Instance(); }

}  // namespace

// ---- targets and limits ----

int Starter_Kitchen::GetTargetValue(LevelTarget::Types type) const {
  switch (type) {
    case LevelTarget::Types::Tips: return _state.TipCount;
    case LevelTarget::Types::Money: return _state.MoneyCount();
    case LevelTarget::Types::Dishes: return _state.SellDishCount;
    case LevelTarget::Types::Visitors: return _state.DoneVisitorCount;
    case LevelTarget::Types::Likes: return _state.LikesCount;
    case LevelTarget::Types::Combo: return _state.ComboMoneyCount;
    // A contest has no counter here, and CheckTarget turns it down before comparing, so this zero
    // can never satisfy a goal.
    case LevelTarget::Types::Contest: return 0;
  }
  return 0;
}

int Starter_Kitchen::GetTargetCount(const LevelTarget& target) const {
  // A valid generator's goal replaces the configured count, but only for the target type it was
  // made for. If it generates a goal of 30 dishes, a money target in the same level keeps its own
  // count.
  if (_generator.IsValid() && target.Type == _generator.Info().TargetType) return _generator.Info().Goal;
  return target.Count;
}

bool Starter_Kitchen::CheckTarget(const LevelTarget* target) const {
  if (!target || target->Type == LevelTarget::Types::Contest) return false;
  return GetTargetValue(target->Type) >= GetTargetCount(*target);
}

bool Starter_Kitchen::CheckTargets() const {
  // Without an active level there is nothing left to meet, so the answer is true. An empty target
  // list also gives true, while a single contest target makes the whole check false.
  if (!Level().IsLevelActive() || !Level().IsCurSubLevelInfoExist()) return true;
  for (const LevelTarget& target : Level().CurSubLevelInfoTargets()) {
    if (!CheckTarget(&target)) return false;
  }
  return true;
}

bool Starter_Kitchen::CheckLimit(const LevelLimit& limit) const {
  // One offence is enough to break a limit. Departed customers are judged by the _awayVisitor flag
  // rather than by AwayVisitorCount, so a departure counted only by AwayVisitor does not break the
  // limit.
  switch (limit.Type) {
    case LevelLimit::Types::NotOvercook: return _state.OvercookCount > 0;
    case LevelLimit::Types::DontUseTrash: return _state.UseTrashCount > 0;
    case LevelLimit::Types::DontUseBoosters: return _state.UseBoosterCount > 0;
    case LevelLimit::Types::NotAwayVisitors: return _awayVisitor;
    case LevelLimit::Types::PerfectServing: return _state.TapNotInOrderCount > 0;
    case LevelLimit::Types::None: return false;
  }
  return false;
}

bool Starter_Kitchen::CheckLimits() {
  if (!Level().IsLevelActive() || !Level().IsCurSubLevelInfoExist()) return false;
  for (const LevelLimit& limit : Level().CurSubLevelInfoLimits()) {
    if (CheckLimit(limit)) {
      // This is a side effect the loss depends on: the first broken limit, in list order, is
      // remembered for LoseLevel and the lose windows. When no limit is broken, an earlier value
      // stays as it was.
      _checkedLimit = limit;
      return true;
    }
  }
  return false;
}

bool Starter_Kitchen::IsLossOnTimer() const { return IsCurSubLevelWithTimer(); }

bool Starter_Kitchen::CheckLastMoment() const {
  // The last moment exists only for a level whose targets are already met. With a clock it is the
  // time when less than 2 seconds remain; otherwise it comes when neither ordinary nor bonus
  // customers are left.
  if (IsGrindLevel() || !CheckTargets()) return false;
  if (IsLossOnTimer()) return RemainingTime() < 2;
  return CountBonusVisitors() < 1 && CountRemainingVisitors() < 1;
}

Starter_Kitchen::TargetState Starter_Kitchen::GetTargetState() const {
  const LevelTarget* target = CurrentTarget();
  // A level with no current target is logged and gets a default state, so callers always receive a
  // value.
  if (!target) {
    Log::TraceError(Tag_Cooking_Log::Kitchen, "Starter_Kitchen targets error.");
    return {};
  }
  return {GetTargetCount(*target), GetTargetValue(target->Type), target->Type};
}

void Starter_Kitchen::ResetLimit() {
  if (_checkedLimit) UseSecondChanceBooster(false);
}

// ---- win and loss ----

void Starter_Kitchen::WinLevel() {
  if (_levelFinished) return;
  // On a grind level, meeting the goals early closes only the current step. With a grind time of
  // 120 seconds, a call at 119 ends a step and a call at 120 wins the level. A zero grind time
  // means it has not been set yet, and also counts as a step.
  if (IsGrindLevel() && (_grindTime.IsZero() || GrindTimer < _grindTime.Sec())) {
    OnGrindStepEnded();
    return;
  }
  CalculateRewards(true);
  _levelFinished = true;
  FreeAllVisitors();
  if (_visual) _visual->ScheduleSoundOff(EndDelay);
  ProcessWinAction(EndDelay);
}

namespace {

/// A window that was open when the level ended is closed first, and then the end window comes at once.
template <class Window>
void ShowEndWindow(float delay, std::function<void(Window&, float)> show) {
  Manager_Window& windows = Manager_Window::Instance();
  // This is read before hiding, because the hide can change the answer. The delay is dropped only
  // if windows were open then and some are still active when the callback runs.
  const bool wereOpen = windows.HasAnyActiveWindows();
  if (wereOpen) windows.TryToHideByBackgroundClick();
  // The callback copies what it needs, since it may run after this function has returned.
  windows.ShowWindow<Window>({Starter_Kitchen::Instance().Get(), [=](Window& window) {
                                const bool stillOpen = wereOpen && Manager_Window::Instance().HasAnyActiveWindows();
                                show(window, stillOpen ? 0 : delay);
                              }});
}

}  // namespace

void Starter_Kitchen::ProcessWinAction(float delay) {
  ShowEndWindow<WinWindow>(delay, [](WinWindow& window, float wait) { window.Show(wait); });
}

void Starter_Kitchen::LoseLevel() {
  if (_levelFinished) return;
  EventManager::Fire(Kitchen_LoseLevel{CurLevelId(), GetLoseType()});
  _levelFinished = true;
  // With a broken limit the customers stay in the kitchen while it is pointed out; FinishLevel
  // frees them when the loss becomes final.
  if (!_checkedLimit) FreeAllVisitors();
  if (Controller_Tutorial::Instance()->IsTutorialActive()) {
    // A running tutorial holds the lose windows back until it finishes. The handler unsubscribes
    // first, so a later tutorial's end cannot open them a second time. This path skips the showing
    // of the broken limit.
    _tutorialWait = EventManager::Subscribe<Tutorial_Finish>(this, [this](const Tutorial_Finish&) {
      EventManager::Unsubscribe<Tutorial_Finish>(_tutorialWait);
      ProcessLoseLevelActions(0);
    });
  } else if (_checkedLimit) {
    StartRoutine(LoseLevelShows());
  } else {
    ProcessLoseLevelActions(EndDelay);
  }
}

Task<> Starter_Kitchen::LoseLevelShows() {
  // The broken limit is pointed out before anything else opens.
  if (_kitchenCommonUI && _kitchenCommonUI->Show_Lose_From_Limit && _checkedLimit) {
    // The two lists are read as pairs, each position with its circle scale. Waiting here keeps the
    // offer from covering the place being shown.
    co_await _kitchenCommonUI->Show_Lose_From_Limit->Show(*_checkedLimit, _limitEventPosition, _limitEventScaleCoeff);
  } else {
    co_await Wait::Seconds(EndDelay / 2);
  }
  ProcessLoseLevelActions(0);
}

void Starter_Kitchen::ProcessLoseLevelActions(float delay) {
  if (BlockLayer) BlockLayer->SetActive(true);
  // The booster lesson takes precedence; the ordinary offer opens only when the lesson did not.
  if (!TryOpenWindow_Booster_Tutor(delay)) ShowLoseBoosterOffer(delay);
}

void Starter_Kitchen::ShowLoseBoosterOffer(float delay) {
  if (BlockLayer) BlockLayer->SetActive(true);
  const LoseType type = GetLoseType();
  // The window expects a limit type in any case, so a loss without a broken limit passes
  // DontUseBoosters.
  const LevelLimit::Types limit = _checkedLimit ? _checkedLimit->Type : LevelLimit::Types::DontUseBoosters;
  Manager_Window::Instance().ShowWindow<Window_Lose_Use_Booster>(
      {this, [boosters = CollectLoseBoosters(), delay, type, limit](Window_Lose_Use_Booster& window) {
         window.Show(boosters, delay, type, limit);
       }});
}

void Starter_Kitchen::FinishLevel() {
  // There is no guard on _levelFinished here, because LoseLevel has already set it by the time the
  // offer is declined; a guard would leave the loss unfinished. The caller must therefore call
  // this once per loss, since CalculateRewards adds to some totals.
  CalculateRewards(false);
  _levelFinished = true;
  // The map's next advert counts as the loss's.
  Controller_Statistics& statistics = *Controller_Statistics::Instance();
  statistics.ReplacePlacementNextTime("city_map", "level_failed");
  if (const auto& extra = Controller_Extra_Content_Event::Instance(); extra && extra->IsLevelActive()) {
    statistics.ReplacePlacementNextTime("extra_content_map", "extra_content_level_failed");
  }
  FreeAllVisitors();
  // Only once the loss is final: a booster taken in the offer lets the kitchen go on sounding.
  if (IsTournamentFirstLoss()) {
    ShowTournamentLoseMessage();
  } else {
    if (_visual) _visual->ScheduleSoundOff(0.9f);
    ShowLose();
  }
  Controller_Prefabs::Instance()->ClearData();
}

bool Starter_Kitchen::IsTournamentFirstLoss() const {
  // Only a player seated in the tournament hears of it; the hard leagues forgive nothing.
  const auto& tournament = Controller_Tournament::Instance();
  // The checks run in this order because the tournament may be absent and its name is asked for
  // only when it is available. Grind levels do not take part.
  if (!tournament || !tournament->Available() || CurLevelId().IsGrindLevel()) return false;
  const std::string name = tournament->GetCurrentTournamentName();
  return !name.empty() && !tournament->IsFirstLose(name) && !tournament->IsHardLeague();
}

void Starter_Kitchen::ShowTournamentLoseMessage() {
  Manager_Window& windows = Manager_Window::Instance();
  if (windows.HasAnyActiveWindows()) windows.TryToHideByBackgroundClick();
  // ShowLose is handed over as the callback, so the lose window follows the tournament message
  // instead of opening beside it.
  windows.ShowWindow<Window_Tournament_First_Lose>(
      {this, [this](Window_Tournament_First_Lose& window) { window.Show({this, &Starter_Kitchen::ShowLose}); }});
}

void Starter_Kitchen::ShowLose() {
  const LoseType type = GetLoseType();
  // The limit is copied so that the window shows the one that ended the level, even if
  // _checkedLimit changes before it opens.
  const std::optional<LevelLimit> limit = _checkedLimit;
  ShowEndWindow<LoseWindow>(1, [=](LoseWindow& window, float wait) { window.Show(type, limit, wait); });
}

void Starter_Kitchen::CalculateRewards(bool win) {
  if (IsGrindLevel()) {
    // Plain money is assigned, with the earlier steps' GrindReward added, while combo and tip
    // money are accumulated with +=. Calling this twice for the same end would count combo and
    // tips twice.
    RewardMoney = GrindReward + _state.MoneyCount();
    RewardComboMoney += _state.ComboMoneyCount;
    RewardBoostMoney += _state.BoostMoneyCount;
  } else {
    RewardMoney = _state.MoneyCount();
    // For a level the replay controller reports as unready, the booster is applied to the whole
    // sum, and half of the result is booked as boost: a decorated 300 gives a boost of 150.
    if (Controller_Replay::Instance()->IsUnreadyLevel(CurLevelId())) {
      RewardMoney = Level().GoldBoosterDecorator(_state.MoneyCount());
      RewardBoostMoney = RewardMoney / 2;
    } else {
      RewardBoostMoney = _state.BoostMoneyCount;
    }
    RewardComboMoney += _state.ComboMoneyCount;
  }
  RewardTipsMoney += _state.TipCount;
  ModifyRewards(CurLevelId(), win);
}

void Starter_Kitchen::ModifyRewards(const LevelId& levelId, bool win) {
  // Custom levels pay nothing, won or lost, so this test must come before the one that lets wins
  // through unchanged.
  if (levelId.IsCustomLevel()) {
    RewardMoney = RewardBoostMoney = RewardComboMoney = RewardTipsMoney = 0;
    return;
  }
  if (levelId.IsGrindLevel() || win) return;
  // The common loss share is multiplied by the city's own when the city is found. Shares of 0.5
  // and 0.5 leave 0.25, so a reward of 100 becomes 25.
  float multiplier = Controller_Defs::Instance()->Common().LoseMoneyCoeff;
  if (const CityInfo* city = Controller_City::Instance()->GetCityByName(levelId.RegionId().CityName())) {
    multiplier *= city->CityLoseMoneyCoeff;
  }
  // A multiplier of practically 1 changes nothing, and returning here spares the rewards a
  // needless rounding down.
  if (std::abs(multiplier - 1) < 1e-5f) return;
  for (int* reward : {&RewardMoney, &RewardBoostMoney, &RewardComboMoney, &RewardTipsMoney}) {
    *reward = GameRules::Price::GetFloorMultiplicationGold(*reward, multiplier);
  }
}

// ---- leaving ----

namespace {

bool TruckWarnsOnLeave(const LevelId& level) {
  return Controller_Extra_Map::Instance()->IsWantToShowLeaveLevelNotice(level);
}

/// A renovation level sets its road back when it is lost only in the modes that say so.
bool RenovationLevelLosesProgress(const LevelId& level) {
  const Controller_Extra_Content_Event& event = *Controller_Extra_Content_Event::Instance();
  return (event.IsBranchesLoseProgressMode() && level.IsBranchLevel()) || event.CanLoseProgress(level);
}

}  // namespace

void Starter_Kitchen::LeaveLevel(bool isConfirmed) {
  // A confirmed leave skips every warning, and so does a level that is no longer active.
  if (isConfirmed || !Level().IsLevelActive()) return LeaveLevelImmediate();
  // The order of the checks is the priority of the warnings. Each one returns, so the player sees
  // a single window even when several would apply.
  if (Window_Leave_Tournament::CanShowWindow(true)) {
    return Manager_Window::Instance().ShowWindow<Window_Leave_Tournament>(
        {this, [](Window_Leave_Tournament& window) { window.Show(false); }});
  }
  if (Window_Leave_Marathon::CanShowWindow()) {
    return Manager_Window::Instance().ShowWindow<Window_Leave_Marathon>(
        {this, [](Window_Leave_Marathon& window) { window.Show(false); }});
  }
  if (Window_Leave_Happy_Chef::CanShowWindow()) {
    return Manager_Window::Instance().ShowWindow<Window_Leave_Happy_Chef>(
        {this, [](Window_Leave_Happy_Chef& window) { window.Show(false); }});
  }
  if (Level().CanLoseLive()) {
    // Answering no does nothing, and the level goes on.
    return OpenWindow_Notice(NoticeMessageTypes::leave_level, {this, [this](bool yes) {
                                                                 if (yes) LeaveLevelImmediate();
                                                               }});
  }
  const LevelId& level = Level().CurLevelId();
  // One window serves the three event kinds, and the type tells it which one to warn about.
  const auto warn = [this](LevelType type) {
    Manager_Window::Instance().ShowWindow<Window_Leave_Event_Level>(
        {this, [type](Window_Leave_Event_Level& window) { window.Show(false, type); }});
  };
  if (level.IsExtraMapLevel() && TruckWarnsOnLeave(level)) return warn(LevelType::ExtraMap);
  if (level.IsExtraContentLevel()) {
    if (RenovationLevelLosesProgress(level)) return warn(LevelType::ExtraContent);
    // A life is at stake only if the event takes lives and the player is not immortal at the
    // moment. Otherwise control falls through to the plain loss below.
    if (Controller_Extra_Content_Event::Instance()->IsEventRequireLives() &&
        !Controller_Immortality::Instance()->IsImmortal()) {
      return OpenWindow_Notice(NoticeMessageTypes::leave_level, {this, [this](bool yes) {
                                                                   if (yes) LeaveLevelImmediate();
                                                                 }});
    }
  } else if (level.IsLargeFTLevel() && TruckWarnsOnLeave(level)) {
    return warn(LevelType::LargeFT);
  }
  // Nothing is at stake: the level counts as lost, with what it earned so far, and the lose window shows it. It is a
  // leave, not a loss of the kitchen, so no lose announcement goes ahead of it.
  LoseExtraLevelByBoosterDecline(true);
}

void Starter_Kitchen::LeaveLevelImmediate() {
  // The leave notice confirms twice, by its own action and by the caller's answer: a level is lost and left once.
  if (!Level().IsLevelActive() || Level().IsLevelFinished()) return;
  _levelFinished = true;
  // Left from the pause window or a warning over it: the report says the pause ended in a leave.
  Controller_Statistics::Instance()->CloseWindow_Pause();
  // The result and statistics are handed over while the level is still current. Clearing the
  // prefabs and going to the map must come after it.
  Level().FinishLevel(false, true, false, CurStats());
  Controller_Prefabs::Instance()->ClearData();
  Level().GoToMap();
}

void Starter_Kitchen::LoseExtraLevelByBoosterDecline(bool confirm) {
  // With confirm set, all warnings are skipped and the loss is finished at once. Without it, the
  // windows are shown with true, where LeaveLevel passes false, which lets them tell a declined
  // offer from a leave.
  if (!confirm && Level().IsLevelActive()) {
    const LevelId& level = Level().CurLevelId();
    const bool truck = (level.IsExtraMapLevel() || level.IsLargeFTLevel()) && TruckWarnsOnLeave(level);
    if (truck || (level.IsExtraContentLevel() && RenovationLevelLosesProgress(level))) {
      // If the truck test failed, only extra content can have led here. If it passed, the level is
      // either large FT or extra map, so the second question settles it.
      const LevelType type = !truck                   ? LevelType::ExtraContent
                             : level.IsLargeFTLevel() ? LevelType::LargeFT
                                                      : LevelType::ExtraMap;
      return Manager_Window::Instance().ShowWindow<Window_Leave_Event_Level>(
          {this, [type](Window_Leave_Event_Level& window) { window.Show(true, type); }});
    }
    // Extra content levels stop here, so the tournament, marathon and chef warnings below are not
    // offered for them.
    if (level.IsExtraContentLevel()) return FinishLevel();
    if (Window_Leave_Tournament::CanShowWindow(false)) {
      return Manager_Window::Instance().ShowWindow<Window_Leave_Tournament>(
          {this, [](Window_Leave_Tournament& window) { window.Show(true); }});
    }
    if (Window_Leave_Marathon::CanShowWindow()) {
      return Manager_Window::Instance().ShowWindow<Window_Leave_Marathon>(
          {this, [](Window_Leave_Marathon& window) { window.Show(true); }});
    }
    if (Window_Leave_Happy_Chef::CanShowWindow()) {
      return Manager_Window::Instance().ShowWindow<Window_Leave_Happy_Chef>(
          {this, [](Window_Leave_Happy_Chef& window) { window.Show(true); }});
    }
  }
  FinishLevel();
}

// A booster's lesson is offered once per loss: a warning declined after it brings the ordinary offer back.
void Starter_Kitchen::RestartWindow_Lose_Use_Booster() { ShowLoseBoosterOffer(0); }

void Starter_Kitchen::RestartLevel() {
  // The flag is raised before the customers are freed, so no sale, tip or like is counted during
  // the restart.
  _levelFinished = true;
  FreeAllVisitors();
  // The extra map must hear of the restart while the old level is still current, as its id is read
  // from there.
  if (Level().IsLevelActive() && CurLevelId().IsExtraMapLevel()) {
    Controller_Extra_Map::Instance()->ApplyRestartLevel(CurLevelId());
  }
  Level().RestartCurrentLevel();
}

// ---- windows ----

void Starter_Kitchen::OpenWindow_Pause(bool manually) {
  // After the end, the win and lose windows have the screen, so a pause is ignored.
  if (_levelFinished) return;
  Controller_Tutorial::Instance()->EmitEvent("level_pause");
  Manager_Window::Instance().ShowWindow<Window_Pause>(
      {this, [manually](Window_Pause& window) { window.Show(manually); }});
}

void Starter_Kitchen::StopAllSounds() {
  // The music and ambience end with the level too; the next scene starts its own.
  Sound::StopEffects();
  Settings_Audio::StopAllCurrentSound();
}
