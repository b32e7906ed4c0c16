/*
 * Runs the diner event on top of the stepped map: won levels raise the progress, and steps along
 * the way pay rewards. `ShowUncollectedRewards` grants a reached step through `TryAddReward`,
 * keeps it in `_state.LastReward`, hands it to the collect flow and waits for `Reward_Collected`;
 * after the last step that event closes the run. A run that is ended from outside goes through
 * `EndEvent`, which keeps its name and granted steps, and later through `ApplyEventEnd`, which
 * pays what is owed. `RewardLevel` is the index of the last granted step, -1 for none.
 */
#include "cooking/state/extra_maps/controller_diner.h"

#include <algorithm>

#include "cooking/map/event_maps/executors.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/features.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/extra_maps/event_map_common.h"
#include "cooking/state/extra_maps/helper_extra_content_download.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/window_events/event_map_windows.h"
#include "events/balance_events.h"
#include "events/chef_card_events.h"
#include "events/chests_events.h"
#include "events/extra_map_events.h"
#include "events/map_events.h"
#include "framework/log/log.h"

REGISTER_STATE_CONTROLLER(Controller_Diner);

void Controller_Diner::PostLoad() {
  PostLoadCommon();
  // A level that the app stopped in is forgotten; it costs nothing.
  _state.LevelStarted = false;
}

void Controller_Diner::Reset() {
  // `_waitsForStepCollect` mirrors the subscription made in `ShowUncollectedRewards`; both must
  // change together, or the handler would be added twice or never again.
  if (_waitsForStepCollect) EventManager::Unsubscribe(this, &Controller_Diner::OnRewardCollectedForStep);
  _waitsForStepCollect = false;
  Controller_Stepped_Map::Reset();
}

bool Controller_Diner::IsFeatureOn() const { return Features::Diner(); }

int Controller_Diner::TotalLevelsOf(const SteppedMapEventInfo& event) const {
  const EventRegionInfo* region = GetRegionInfo(event.Region);
  return region ? static_cast<int>(region->Levels.size()) : 0;
}

int Controller_Diner::TotalLevels() const {
  const EventRegionInfo* region = IsEventActive() ? FindCurRegionInfo() : nullptr;
  return region ? static_cast<int>(region->Levels.size()) : 0;
}

std::string Controller_Diner::GetNearestEventCityName() const {
  const SteppedMapEventInfo* event = GetEventInfo(GetCurrentOrAvailableEventName());
  return event ? event->Region.CityName() : std::string();
}

// Steps

void Controller_Diner::CompleteStepReward(RewardInfo& reward, const std::string& eventName, int index,
                                          int steps) const {
  // Indexes start at zero, so of 5 steps the one with index 4 is passed on as the last.
  Controller_Chests::Instance()->DinerCombineWithDefaultTickets(reward, index + 1 == steps);
  if (const auto& chef = Controller_Chef_Card::Instance())
    chef->InitRewardForEvent(reward, eventName, ChefCard::ScoringEventType::Diner, index);
}

bool Controller_Diner::IsLastReward() const {
  const SteppedMapEventInfo* event = GetEventInfo(_state.CurEventName);
  // With 3 steps, a reward level of 2 is the last and 1 is not. An event that is no longer
  // configured also counts as being at its end.
  return !event || _state.RewardLevel >= static_cast<int>(event->Steps.size()) - 1;
}

// Measured against what the ended run kept, so that a step reached before the timer ran out is still the player's.
bool Controller_Diner::HasUnrewardedSteps() const {
  return !_state.LastEventName.empty() && HasReachedUngrantedStep(_state.LastEventName);
}

bool Controller_Diner::NeedToEndLastEvent() const {
  // Holds from the moment a run was recorded and ended until `ApplyEventEnd` sets `LastEventEnd`.
  // An outdated configuration or a new active run holds it back.
  return !_isConfigOutdated && !IsEventActive() && (!_state.LoseEvents.empty() || !_state.WinEvents.empty()) &&
         !_state.LastEventEnd;
}

bool Controller_Diner::IsUncollectedReward(const std::string& eventName) const {
  if (!GetEventInfo(eventName)) return false;
  // Two cases count: a step granted but not yet collected, and a step reached but not yet granted.
  return !_state.LastReward.IsEmpty() || HasReachedUngrantedStep(eventName);
}

RewardInfo Controller_Diner::GetNextReward(const std::string&) const {
  const auto step = GetRewardStep(_state.CurEventName, _state.RewardLevel);
  return step ? step->Reward : RewardInfo();
}

int Controller_Diner::GetNextImmortality(const std::string&) const {
  const auto step = GetRewardStep(_state.CurEventName, _state.RewardLevel);
  return step ? step->Immortality : 0;
}

RewardInfo Controller_Diner::GetLastReward() const {
  // The step after the last granted one, that is, the first still owed. This works for an ended
  // run because `EndEvent` restores `RewardLevel` after its reset.
  const auto step = GetRewardStep(_state.LastEventName, _state.RewardLevel + 1);
  return step ? step->Reward : RewardInfo();
}

int Controller_Diner::GetLastImmortality() const {
  const auto step = GetRewardStep(_state.LastEventName, _state.RewardLevel + 1);
  return step ? step->Immortality : 0;
}

RewardInfo Controller_Diner::GetSummaryRewards(const std::string& eventName) const {
  const SteppedMapEventInfo* event = GetEventInfo(eventName);
  if (!event) return {};
  RewardInfo total = RewardInfo::FromPrice({});
  const int steps = static_cast<int>(event->Steps.size());
  for (int i = 0; i < steps; ++i) {
    std::optional<EventStepInfo> step = GetRewardStep(eventName, i);
    if (!step) continue;
    // Alters only the copy held in `step`, not the configured reward, so repeated calls give the
    // same total.
    Controller_Battle_Pass::Instance()->DinerCombine(step->Reward, i + 1 == steps);
    total = total + step->Reward;
  }
  // Immortality is kept beside the rewards in each step, so its sum over the event is added once,
  // after the loop.
  total.AddBooster(RewardBoosterInfo(BoosterName::Immortality, GetImmortalityAllStep(eventName)));
  return total;
}

const EventStepInfo* Controller_Diner::Step(int level) const {
  const SteppedMapEventInfo* event = CurEventInfo();
  if (!event) return nullptr;
  // Matches the exact level only: with steps at 3 and 6, level 4 gives null.
  const auto step = std::ranges::find(event->Steps, level, &EventStepInfo::LevelCount);
  return step == event->Steps.end() ? nullptr : &*step;
}

// Grants but does not show: the caller puts it into the collect flow.
std::optional<EventStepInfo> Controller_Diner::TryAddReward(const std::string& eventName) {
  const SteppedMapEventInfo* event = GetEventInfo(eventName);
  if (!event) return std::nullopt;
  // The step taken and its reward reach the disk in one write.
  Group_Claim claim(Owner);
  auto taken = TakeNextStep(eventName);
  if (!taken) return std::nullopt;
  auto& [index, step] = *taken;
  const int steps = static_cast<int>(event->Steps.size());
  const bool last = index + 1 == steps;
  // Combined before the reward is applied and returned, so that what the player receives and what
  // the caller shows are the same.
  Controller_Battle_Pass::Instance()->DinerCombine(step.Reward, last);
  EventManager::Fire(ExtraMap_ApplyReward{step.Reward});
  Controller_Progress::Instance()->ApplyReward(step.Reward, step.Immortality, "Controller_Diner");
  EventManager::Fire(ExtraMap_EventComplete{Type, _state.CurEventName, last});
  EventManager::Fire(ChefCardEventStepCompleteReward{_state.CurEventName, index, ChefCard::ScoringEventType::Diner});
  SaveAll();
  return step;
}

std::optional<EventStepInfo> Controller_Diner::TryAddCurrentReward() {
  return IsEventActive() ? TryAddReward(_state.CurEventName) : std::nullopt;
}

void Controller_Diner::ShowUncollectedRewards() {
  if (!IsUncollectedReward(_state.CurEventName)) return;
  int immortality = _state.LastImmortality;
  // A kept reward was already granted by an earlier call and is only shown again. A new step is
  // taken just when none is kept; taking one in both cases would pay out a further step while the
  // first still waits.
  if (_state.LastReward.IsEmpty()) {
    const std::optional<EventStepInfo> step = TryAddCurrentReward();
    if (!step) return;
    _state.LastReward = step->Reward;
    _state.LastImmortality = immortality = step->Immortality;
    // Asked after the grant, since the answer depends on the step granted last.
    _isLastReward = IsLastReward();
  }
  // The step is granted at once; only its window waits for the diner's own gift. The prize is put into the collect
  // flow once that window is up: while it loads no window is open, so the prize would fly, and with the last step the
  // run would close, before the player has seen what was won.
  // On any town's map or the diner's own the window shows it; the lobby has no place for it, and the collect flow
  // shows the prize there.
  if (IsOnCookingMap()) {
    // The callback works on copies, because `_state` may have been cleared by the time the content
    // arrives. The player may also have left the map meanwhile, so the place is checked again; the
    // prize is scheduled either way, and only the window is left out.
    EventMapWindows::LoadEndContent(
        DinerName(), DinerDefaultName,
        {this, [this, reward = _state.LastReward, immortality, last = _isLastReward](const Ref<SceneObject>& content) {
           if (IsOnCookingMap()) EventMapWindows::ShowEnd(Type, reward, immortality, last, content);
           Helper_Collect::Instance().ScheduleDinerReward(reward, immortality);
         }});
  } else {
    Helper_Collect::Instance().ScheduleDinerReward(_state.LastReward, immortality);
  }
  LogReward(_state.LastReward, _isLastReward);
  SaveAll();
  // This method runs on each opening of a map, so the flag keeps the handler from being subscribed
  // more than once.
  if (!_waitsForStepCollect) {
    _waitsForStepCollect = true;
    EventManager::Subscribe(this, &Controller_Diner::OnRewardCollectedForStep);
  }
}

bool Controller_Diner::IsOnCookingMap() const { return _isMapActive || MapStarter::Instance(); }

void Controller_Diner::LogReward(const RewardInfo& reward, bool last) const {
  EventMaps::ReportPrize(_state.CurEventName, reward);
  EventManager::Fire(ChestsTicketEventCompleteReward{
      -1, last ? Chests::ScoringEventType::DinerFinish : Chests::ScoringEventType::DinerIntermediate, reward});
}

void Controller_Diner::OnRewardCollectedForStep(const Reward_Collected&) {
  // The kept reward is cleared and saved before the run may close, so that it is not shown again.
  // With none kept, a collected reward still gives a run whose steps are all granted the chance to
  // close.
  if (!_state.LastReward.IsEmpty()) {
    _state.LastReward = RewardInfo();
    _state.LastImmortality = 0;
    SaveAll();
    if (_isLastReward) TryCompleteEvent();
  } else if (IsLastReward()) {
    TryCompleteEvent();
  }
}

void Controller_Diner::TryCompleteEvent() {
  // Granting the last step is not enough: the run stays open until its progress is full.
  if (CurProgress() < 1) return;
  // On the map, its finale plays first; the run closes as it ends.
  const Ref<Controller_Executor> finale = _isMapActive ? Controller_Executor::Instance() : nullptr;
  // Without a finale the run closes at once; otherwise closing is left to the finale's callback.
  if (!finale) return EndEventAction();
  finale->StartExecute({this, &Controller_Diner::EndEventAction});
}

void Controller_Diner::EndEventAction() {
  // Copied, because `ResetEvent` clears the name that is still needed to remove the saved
  // progress.
  const std::string name = _state.CurEventName;
  RecordEvent(true, name, _state.CurEventStart);
  ResetEvent(true);
  _state.SavedProgress.Remove(name);
  SaveAll();
  // Leaving the map comes last, when the closed run has been saved.
  if (_isMapActive) GoBackToCity();
}

void Controller_Diner::GoToStartUp() {
  if (!_isMapActive) Log::TraceErrorFormat(LogTag, "{0}. GoToStartUp. Map isn't started!", DebugName());
  ResetMapState(true);
  EventMaps::GoToStartUpScene();
}

// Levels

void Controller_Diner::ApplyFinishLevel(const SubLevelId& subLevelId, std::span<const BoosterName> boosters, bool win,
                                        bool abandon) {
  // The larger value is taken so that replaying an old level loses nothing: at progress 5, winning
  // the level with index 2 gives max(5, 3) = 5, and winning index 5 gives 6.
  if (win)
    SetCurLevelId(LevelId(_state.CurLevelId.RegionId(),
                          std::max(CurProgressLevel(), subLevelId.LevelId().LevelIndex() + 1), Type));
  Controller_Statistics::Instance()->SubLevelFinish(win, abandon, 0, subLevelId, 0, false);
  // Outside the test for a win: boosters used in a lost or abandoned level are spent as well.
  Controller_Boosters::Instance()->SubBoosters(boosters);
  SaveAll();
}

void Controller_Diner::DebugSetLevel(int level) {
  SetCurLevelId(LevelId(_state.CurLevelId.RegionId(), level, Type));
  // Counts the steps strictly below the new level, starting from -1: with steps at 3, 6 and 9,
  // level 7 gives 1, so the first two count as granted and are not paid.
  _state.RewardLevel = -1;
  if (const SteppedMapEventInfo* event = GetEventInfo(_state.CurEventName))
    for (const EventStepInfo& step : event->Steps)
      if (step.LevelCount < level) ++_state.RewardLevel;
  _lvlShowedCars = CurProgressLevel() - 1;
  SaveAll();
}

// Ending

void Controller_Diner::ApplyEventEnd() {
  if (IsEventActive()) return;
  // Has to precede `ResetEvent`, which wipes both the ended run's name and its reward level and
  // with them any trace of what is owed.
  if (HasUnrewardedSteps()) {
    if (const std::optional<EventStepInfo> step = TryAddReward(_state.LastEventName)) {
      Helper_Collect::Instance().AddDinerReward(step->Reward, step->Immortality);
      LogReward(step->Reward, true);
    }
  }
  ResetEvent(true);
  _state.LastEventEnd = true;
  _state.LastEventName.clear();
  SaveAll();
}

void Controller_Diner::EndEvent() {
  if (!IsEventActive()) return;
  const std::string name = _state.CurEventName;
  // Asked before the reset, which clears the current level.
  const bool done = IsAllLevelsCompleted();
  RecordEvent(done || _state.AnyLevelStarted, name, _state.CurEventStart);
  if (done) {
    _state.SavedProgress.Remove(name);
  } else {
    // An unfinished run leaves its progress under the event's name; a finished one has nothing to
    // resume, so its entry is removed above.
    StoreProgress(name);
  }
  const int rewardLevel = _state.RewardLevel;
  // False leaves `LastEventEnd` unset, which lets `NeedToEndLastEvent` ask for the end to be
  // shown. The fields restored below must follow this call, as it clears them.
  ResetEvent(false);
  // The granted steps stay with the ended run until its end is shown, so that only the ones still owed are paid.
  _state.RewardLevel = rewardLevel;
  _state.LastEventName = name;
  _state.Timer = OffTimer::Zero();
  SaveAll();
  // Fired after the save, when listeners already find no active run.
  EventManager::Fire(ExtraMap_EventComplete{Type, name, false});
}

void Controller_Diner::ResetEvent(bool force) {
  _state.CurEventName.clear();
  _state.CurEventStart = 0;
  _state.Active = false;
  // `force` means that nothing is left to show for the run. The kept reward, the timer and
  // `SavedProgress` are not touched here; callers deal with those themselves.
  _state.LastEventEnd = force;
  _state.LastEventName.clear();
  _state.AnyLevelStarted = false;
  _state.RewardLevel = -1;
  _state.NoticeShown = false;
  _state.LevelStarted = false;
  SetCurLevelId(LevelId());
  SaveAll();
}

// The map

void Controller_Diner::OnMapStarting() {
  if (!IsEventActive()) return;
  if (const EventRegionInfo* region = FindCurRegionInfo()) {
    // An index, not a count: 20 levels give 19.
    _maxProgressLevel = static_cast<int>(region->Levels.size()) - 1;
  } else {
    Log::TraceErrorFormat(LogTag, "Active event without region info at {0}!", CurRegionId().ToString());
  }
}

void Controller_Diner::OnMapShown(bool first) {
  if (first) EventMapWindows::ShowPrize(Type);
  TryDownloadWindowBundle();
  ShowUncollectedRewards();
}

void Controller_Diner::OnMapOpen(const Map_Open& e) {
  TryDownloadWindowBundle();
  ShowUncollectedRewards();
  Controller_Stepped_Map::OnMapOpen(e);
}

// Only a diner that ships a dressing for its windows has one to fetch.
void Controller_Diner::TryDownloadWindowBundle() const {
  // Without a current event there is no diner whose bundle could be looked up.
  if (!CurEventInfo()) return;
  if (Controller_Defs::Instance()->HasBundle(Helper_Extra_Content_Download::GetStarWindowBundleName(DinerName())))
    Helper_Extra_Content_Download::TryDownloadBundleWindow(DinerName());
}
