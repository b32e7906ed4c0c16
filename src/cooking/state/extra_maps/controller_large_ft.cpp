#include "cooking/state/extra_maps/controller_large_ft.h"

#include "base/strings.h"
#include "cooking/delivery/net_utils.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/extra_maps/event_map_common.h"
#include "cooking/state/flow/net_bundle_tags.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/window_events/event_map_windows.h"
#include "events/balance_events.h"
#include "events/chef_card_events.h"
#include "events/extra_map_events.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/enums/enum_factory.h"
#include "framework/log/log.h"
#include "ids/reward_type.h"

REGISTER_STATE_CONTROLLER(Controller_Large_FT);

void Controller_Large_FT::PostLoad() {
  PostLoadCommon();
  // A level that the app stopped in is a loss, and its mark goes at every load: the timer waits for a level to end,
  // so a mark left behind would keep the run alive for ever.
  if (_state.Active && _state.LevelStarted) ResetProgressToCheckPoint();
  _state.LevelStarted = false;
  _loader = MakeRef<Loader_Custom_Map_Image<FoodTruckImage>>(
      Context_Cooking::Instance().CdnRequest, true, LevelType::LargeFT,
      std::vector<FoodTruckImage>{FoodTruckImage::Chef, FoodTruckImage::Dish});
  if (_state.Active && !_state.Appeared) DownloadImages();
  if (_state.Active) DownloadMapTag();
}

// The tag of the run's own map; a truck without one has nothing more to fetch.
void Controller_Large_FT::DownloadMapTag() const {
  const std::string name = "extra_map_" + Strings::ToLower(LargeFoodTruckName());
  const std::optional<NetBundleTags> tag = EnumFactory<NetBundleTags>::TryParse(name, true);
  if (!tag) return Log::TraceErrorFormat(LogTag, "No bundle tag {0}!", name);
  Context_Cooking::Instance().BundleLoader().DownloadTag(*tag).Catch(
      [](const Failure& error) { Log::TraceError(LogTag, error.Message()); });
}

void Controller_Large_FT::OnEventStarted() {
  if (_loader) _loader->Reset();
  DownloadImages();
}

void Controller_Large_FT::DownloadImages() {
  const SteppedMapEventInfo* event = CurEventInfo();
  if (!_loader || !event) return;
  _loader->TryDownloadImages([region = event->Region](const FoodTruckImage& kind) {
    return NetUtils::GetFoodTruckContentImageLink(region, EnumName(kind));
  });
}

int Controller_Large_FT::TotalLevelsOf(const SteppedMapEventInfo& event) const {
  return event.Steps.empty() ? 0 : event.Steps.back().LevelCount;
}

int Controller_Large_FT::TotalLevels() const {
  const SteppedMapEventInfo* event = CurEventInfo();
  return event ? TotalLevelsOf(*event) : 0;
}

bool Controller_Large_FT::IsLevelWasCompletedOnce(const LevelId& levelId) const {
  return levelId.IsLargeFTLevel() && _state.MaxCompletedLevel >= levelId.LevelIndex();
}

TimeDelta Controller_Large_FT::GetNearestDuration() const {
  if (!EventMaps::IsTimeKnown()) return {};
  const SteppedMapEventInfo* event = GetEventInfo(GetCurrentOrAvailableEventName());
  return event ? event->Duration : TimeDelta();
}

// On the player's own clock and blind to the history: the run that the calendar has on now.
std::string Controller_Large_FT::GetGlobalEventName() const {
  if (!Config()) return {};
  const DateTime now = OffTimer::CurrentTimeZoneTime();
  std::string found;
  for (const SteppedMapEventInfo& event : Config()->Events)
    if (event.Start <= now && now < event.Start + event.Duration.Span) found = event.Name;
  return found;
}

// Checkpoints

int Controller_Large_FT::CheckpointIndex() const {
  const SteppedMapEventInfo* event = CurEventInfo();
  if (!event) return -1;
  const int level = CurProgressLevel();
  for (int i = 0; i < static_cast<int>(event->Steps.size()); ++i)
    if (event->Steps[i].LevelCount > level) return i;
  return static_cast<int>(event->Steps.size());
}

int Controller_Large_FT::GetCurCheckpointIndex() const { return std::max(CheckpointIndex(), 0); }

int Controller_Large_FT::GerCurCheckpointStartLevel() const {
  const SteppedMapEventInfo* event = CurEventInfo();
  const int i = CheckpointIndex();
  if (!event || i <= 0 || i >= static_cast<int>(event->Steps.size())) return 0;
  return event->Steps[i - 1].LevelCount;
}

bool Controller_Large_FT::IsStepAvailable(int index) const {
  return IsEventActive() && CurEventInfo() && CheckpointIndex() >= index;
}

bool Controller_Large_FT::IsNeedToShowLeaveLevelNotice() const {
  return IsEventActive() && CurProgress() < 1 && GerCurCheckpointStartLevel() < CurProgressLevel();
}

void Controller_Large_FT::ResetProgressToCheckPoint() {
  const SteppedMapEventInfo* event = CurEventInfo();
  const int i = CheckpointIndex();
  if (!event || i >= static_cast<int>(event->Steps.size())) return;  // a finished road keeps its end
  SetCurLevelId(LevelId(_state.CurLevelId.RegionId(), i == 0 ? 0 : event->Steps[i - 1].LevelCount, Type));
}

// Steps

namespace {

/// A step's ingredients and chest tickets, which the step's own reward does not list.
void AddStepDrops(RewardInfo& reward, const std::string& eventName, int index) {
  if (const auto& chef = Controller_Chef_Card::Instance())
    chef->InitRewardForEvent(reward, eventName, ChefCard::ScoringEventType::LargeFoodTruck, index);
  Controller_Chests::Instance()->LargeFoodTruckCombineWithDefaultTickets(reward, index);
}

}  // namespace

void Controller_Large_FT::CompleteStepReward(RewardInfo& reward, const std::string& eventName, int index,
                                             int /*steps*/) const {
  AddStepDrops(reward, eventName, index);
  Controller_Battle_Pass::Instance()->LargeFoodTruckCombine(reward, index);
}

// The sum is only shown, so its points are not reported as earned.
RewardInfo Controller_Large_FT::GetRewardAllStep(const std::string& eventName) const {
  const SteppedMapEventInfo* event = GetEventInfo(eventName);
  if (!event) return {};
  RewardInfo total = RewardInfo::FromPrice({});
  for (int i = 0; i < static_cast<int>(event->Steps.size()); ++i) {
    RewardInfo step = event->Steps[i].Reward;
    AddStepDrops(step, eventName, i);
    Controller_Battle_Pass::Instance()->AddPoints(step, BattlePass::ScoringEventType::LargeFoodTruck, i);
    total = total + step;
  }
  return total;
}

RewardInfo Controller_Large_FT::GetNextReward(const std::string& eventName) const {
  const auto step = GetRewardStep(eventName.empty() ? _state.CurEventName : eventName, _state.RewardLevel + 1);
  return step ? step->Reward : RewardInfo();
}

int Controller_Large_FT::GetNextImmortality(const std::string& eventName) const {
  const auto step = GetRewardStep(eventName.empty() ? _state.CurEventName : eventName, _state.RewardLevel + 1);
  return step ? step->Immortality : 0;
}

// Measured against what the run reached, which an ended run keeps in its saved progress, so that a step reached
// before the timer ran out is still the player's.
bool Controller_Large_FT::HasUnrewardedSteps() const {
  const std::string& name = _state.LastEventName.empty() ? _state.CurEventName : _state.LastEventName;
  if (name.empty() || (_state.LastEventName.empty() && !CurEventInfo())) return false;
  return HasReachedUngrantedStep(name);
}

bool Controller_Large_FT::NeedToEndLastEvent() const {
  if (HasUnrewardedSteps()) return true;
  return !_isConfigOutdated && !_state.Active && (!_state.LoseEvents.empty() || !_state.WinEvents.empty()) &&
         !_state.LastEventEnd;
}

std::optional<EventStepInfo> Controller_Large_FT::TryAddReward(const std::string& eventName) {
  const SteppedMapEventInfo* event = GetEventInfo(eventName);
  if (!event || event->Steps.empty()) return std::nullopt;
  // The step taken and its reward reach the disk in one write.
  Group_Claim claim(Owner);
  const auto taken = TakeNextStep(eventName);
  if (!taken) return std::nullopt;
  const auto& [index, step] = *taken;
  RewardInfo reward = step.Reward;
  Controller_Progress::Instance()->ApplyReward(reward, step.Immortality, "LargeFT");
  Helper_Collect::Instance().AddExtraMapReward(reward, step.Immortality);
  const bool last = index >= static_cast<int>(event->Steps.size()) - 1;
  EventManager::Fire(ExtraMap_EventComplete{Type, _state.CurEventName, last});
  EventManager::Fire(
      ChefCardEventStepCompleteReward{_state.CurEventName, index, ChefCard::ScoringEventType::LargeFoodTruck});
  return step;
}

std::optional<EventStepInfo> Controller_Large_FT::TryAddCurrentReward() {
  return _state.Active ? TryAddReward(_state.CurEventName) : std::nullopt;
}

// Levels

void Controller_Large_FT::ApplyFinishLevel(const SubLevelId& subLevelId, std::span<const BoosterName> boosters,
                                           bool win, bool abandon) {
  if (win) {
    SetCurLevelId(LevelId(_state.CurLevelId.RegionId(), CurProgressLevel() + 1, Type));
    _state.MaxCompletedLevel = std::max(_state.MaxCompletedLevel, subLevelId.LevelId().LevelIndex());
  } else {
    ResetProgressToCheckPoint();
  }
  Controller_Statistics::Instance()->SubLevelFinish(win, abandon, 0, subLevelId, 0, false);
  Controller_Boosters::Instance()->SubBoosters(boosters);
  SaveAll();
}

// Ending

void Controller_Large_FT::ApplyEventEnd() {
  if (_state.Active) {
    const std::optional<EventStepInfo> step = TryAddCurrentReward();
    SaveAll();
    if (CurProgress() < 1) return;
    EndEvent(_isMapActive);
    if (!_isMapActive) return;
    if (!step || (step->Immortality < 1 && step->Reward.IsEmpty())) return GoBackToCity();
    WaitForCollect(true);
    return SaveAll();
  }
  // A step paid after the run has gone is reported as a win of that run.
  if (HasUnrewardedSteps()) {
    if (const std::optional<EventStepInfo> step = TryAddReward(_state.LastEventName))
      EventMaps::ReportPrize(_state.LastEventName, step->Reward);
  }
  ResetEvent(true);
  _state.LastEventEnd = true;
  _state.LastEventName.clear();
  SaveAll();
}

void Controller_Large_FT::EndEvent(bool force) {
  if (!_state.Active) return;
  const std::string name = _state.CurEventName;
  const bool won = IsAllLevelsCompleted();
  RecordEvent(won, name, _state.CurEventStart);
  if (won) {
    _state.SavedProgress.Remove(name);
  } else {
    StoreProgress(name);
  }
  const int rewardLevel = _state.RewardLevel;
  ResetEvent(force);
  // The granted steps stay with the ended run until its end is shown, so that only the ones still owed are paid.
  _state.RewardLevel = rewardLevel;
  _state.LastEventName = name;
  _state.Timer = OffTimer::Zero();
  SaveAll();
}

void Controller_Large_FT::ResetEvent(bool force) {
  _state.Active = false;
  SetCurLevelId(LevelId());
  _state.CurEventName.clear();
  _state.CurEventStart = 0;
  _state.LastEventEnd = force;
  _state.LastEventName.clear();
  _state.AnyLevelStarted = false;
  _state.RewardLevel = -1;
  _state.StartedMaxLevel = -1;
  _state.NoticeShown = false;
  SaveAll();
}

// The map

// A reached step's end window comes up on the map itself, which is where the road's gifts stand.
void Controller_Large_FT::OnMapShown(bool first) {
  if (first) EventMapWindows::ShowPrize(Type);
  if (_state.Active && HasUnrewardedSteps()) {
    const bool last = GetNextRewardLevel() >= CurEventRewardsCount() - 1;
    EventMapWindows::ShowEnd(Type, GetNextReward(), GetNextImmortality(), last);
  }
}

void Controller_Large_FT::OnRewardCollected(const Reward_Collected& e) {
  if (e.Type != RewardType::ExtraMap) return;
  WaitForCollect(false);
  if (_isMapActive) GoBackToCity();
}
