// The renovation event's side roads, map upgrades and reward steps.
#include <algorithm>

#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/extra_maps/event_map_common.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/window_events/event_map_windows.h"
#include "events/balance_events.h"
#include "events/battle_pass_events.h"
#include "events/building_events.h"
#include "events/chef_card_events.h"
#include "events/chests_events.h"
#include "events/extra_map_events.h"
#include "events/map_events.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/log/log.h"
#include "ids/reward_type.h"

using namespace ExtraContentEvent;

namespace {

constexpr int Tag = Tag_Cooking_Log::ExtraContentEvent;

}  // namespace

// A side road

void RoadBranch::SetCurrentLevelIndex(int value) {
  // The old value is read before the write so that just a forward move that finishes the road
  // raises its prize. Writing the same index again or stepping back leaves the flag alone, and
  // MaxProgress keeps the highest index reached.
  const int previous = _state->Progress;
  _state->Progress = value;
  _state->MaxProgress = std::max(_state->MaxProgress, value);
  if (value > previous && IsFinished()) _state->RewardWaitForCollect = true;
}

// An open road is refused even when the balance covers the cost, so it cannot be charged for
// twice.
bool RoadBranch::CanBuy() const { return Controller_Balance::Instance()->IsEnough(_info->OpenCost) && !IsOpen(); }

bool RoadBranch::TryBuyAndOpen() {
  if (!CanBuy()) return false;
  // The price and the open road in one write: the balance's own save would keep the points paid, the road shut.
  Group_Claim claim(GameState::Instance());
  Controller_Balance::Instance()->SubBalance(_info->OpenCost, "");
  Open();
  return true;
}

// Takes no payment itself; a caller that charges for the road goes through TryBuyAndOpen, where
// the event fires with the claim still held.
void RoadBranch::Open() {
  _state->IsOpen = true;
  EventManager::Fire(Map_RoadBranchOpen{Name()});
}

// The tickets go into a copy, so the configured reward stays as it was and repeated calls do not
// pile tickets up.
RewardInfo RoadBranch::RewardWithTickets() const {
  RewardInfo reward = _info->Reward;
  Controller_Chests::Instance()->CombineWithDefaultTickets(reward, Chests::ScoringEventType::ExtraContentSide, -1,
                                                           false);
  return reward;
}

// Does not look at RewardWaitForCollect, so the caller must know that the prize is due. The reward
// is declared outside the inner block because the collect flow needs it after the claim is
// released.
void RoadBranch::CollectReward() {
  RewardInfo reward;
  {
    Group_Claim claim(GameState::Instance());
    reward = RewardWithTickets();
    // Cleared under the same claim as the payment: a paid prize with the flag still up would be
    // offered again by ShowFinishedBranchWindow, and a lowered flag without the payment would lose
    // it.
    _state->RewardWaitForCollect = false;
    Controller_Progress::Instance()->ApplyReward(reward, _info->Reward_Immortality,
                                                 "Point_Extra_Content_Reward_Box_Entry");
  }
  Helper_Collect::Instance().ScheduleExtraMapReward(reward, _info->Reward_Immortality);
}

const EventLevelInfo* RoadBranch::GetLevelInfo(int indexOnBranch) const {
  if (indexOnBranch < 0 || indexOnBranch >= LevelCount()) return nullptr;
  return &_info->Levels[indexOnBranch];
}

// Builds the current town's roads once; while the list has entries a further call does nothing.
// Without a city, a config or a matching town the list stays empty, so a later call can try again.
void Controller_Extra_Content_Event::InitRoadBranches() {
  const std::string city = CurCityName();
  if (!_roadBranches.empty() || city.empty() || !_config) return;
  const auto found = std::ranges::find(_config->LevelsDefs, city, &EventCityInfo::Name);
  if (found == _config->LevelsDefs.end()) return;
  // Every state is made before any branch points at one: a state added later would move the others.
  for (const EventRegionInfo& region : found->Regions)
    for (const RoadBranchInfo& info : region.BranchesInfo) _state.RoadBranchesProgress[info.Name];
  for (const EventRegionInfo& region : found->Regions) {
    for (const RoadBranchInfo& info : region.BranchesInfo)
      _roadBranches.Set(info.Name, RoadBranch(info, _state.RoadBranchesProgress.At(info.Name)));
  }
}

RoadBranch* Controller_Extra_Content_Event::GetRoadBranch(const std::string& name) { return _roadBranches.Find(name); }

const RoadBranch* Controller_Extra_Content_Event::GetRoadBranch(const std::string& name) const {
  return _roadBranches.Find(name);
}

// The level where the road leaves its parent has to be passed first: a road that starts at index 4
// is still unavailable while the current index is 4 and becomes available at 5.
bool Controller_Extra_Content_Event::RoadBranchAvailable(const RoadBranch& branch) const {
  return branch.StartIndexOnParentBranch() < _state.CurLevelId.LevelIndex();
}

// Serves one road per call, the first in the list whose prize waits; further finished roads keep
// their flag and need another call.
void Controller_Extra_Content_Event::ShowFinishedBranchWindow() {
  for (auto& [name, branch] : _roadBranches) {
    if (!branch.RewardWaitForCollect()) continue;
    TryDownloadStartWindowBundle();
    RoadBranchRewardWaitForCollect = true;
    const RewardInfo reward = branch.RewardWithTickets();
    // The end window's closing opens the road's box, which hands the reward out; a window with nothing to show
    // would never close, so such a road pays at once.
    if (reward.IsEmpty() && branch.Reward_Immortality() <= 0) return OnBranchRewardShown(name);
    // The last argument is false because CollectReward schedules the collect flow for a road
    // itself; true would send the same prize there twice.
    return ShowEndWindow(reward, branch.Reward_Immortality(), false, false);
  }
}

// The end window wears the town's own dressing where its window bundle ships one. A step's prize goes to the collect
// flow once the window is up, or it would fly before the player has seen what was won.
void Controller_Extra_Content_Event::ShowEndWindow(const RewardInfo& reward, int immortality, bool withSharing,
                                                   bool collect) {
  // The lambda copies the reward and the flags because the content may arrive after this call has
  // returned, when the caller's reward is gone.
  EventMapWindows::LoadTownEndContent(
      CurCityName(), {this, [reward, immortality, withSharing, collect](const Ref<SceneObject>& content) {
                        EventMapWindows::ShowEnd(LevelType::ExtraContent, reward, immortality, withSharing, content);
                        if (collect) Helper_Collect::Instance().ScheduleExtraMapReward(reward, immortality);
                      }});
}

void Controller_Extra_Content_Event::OnBranchRewardShown(const std::string& branchName) {
  // Lowered before the lookup, so a name that matches no road does not leave the flag set.
  RoadBranchRewardWaitForCollect = false;
  RoadBranch* branch = GetRoadBranch(branchName);
  if (!branch) return;
  branch->CollectReward();
  // CollectReward returns nothing, so the reward is worked out again for the report and the
  // events; this pays nothing more.
  const RewardInfo reward = branch->RewardWithTickets();
  LogReward(reward);
  EventManager::Fire(ExtraMap_BranchCompleted{reward});
  EventManager::Fire(ChestsTicketEventCompleteReward{-1, Chests::ScoringEventType::ExtraContentSide, reward});
  EventManager::Fire(BattlePassEventCompleteReward{-1, BattlePass::ScoringEventType::ExtraContent, reward});
  SaveAll();
}

// Map upgrades

const Controller_Extra_Content_Event::MapUpgradeCategoryInfo* Controller_Extra_Content_Event::GetMapUpgradeCategory(
    std::string_view categoryName) const {
  // Null stands for three cases alike: an unknown current event, an event without map upgrades and
  // an unknown category.
  const EventInfo* event = GetEventInfo(_state.CurEventName);
  if (!event || !event->MapUpgradeInfo) return nullptr;
  const auto& categories = event->MapUpgradeInfo->Categories;
  const auto found = std::ranges::find(categories, categoryName, &MapUpgradeCategoryInfo::Name);
  return found == categories.end() ? nullptr : &*found;
}

const Controller_Extra_Content_Event::MapUpgradeItemInfo* Controller_Extra_Content_Event::GetUpgradeItemInfo(
    std::string_view category, std::string_view name) const {
  const MapUpgradeCategoryInfo* info = GetMapUpgradeCategory(category);
  if (!info) return nullptr;
  const auto found =
      std::ranges::find_if(info->Items, [&](const MapUpgradeItemInfo& item) { return item.Name == name; });
  return found == info->Items.end() ? nullptr : &*found;
}

std::vector<Controller_Extra_Content_Event::MapUpgradeItemInfo> Controller_Extra_Content_Event::FindUpgradesWithLevel(
    std::string_view category, int level) const {
  std::vector<MapUpgradeItemInfo> items;
  if (const MapUpgradeCategoryInfo* info = GetMapUpgradeCategory(category)) {
    for (const MapUpgradeItemInfo& item : info->Items)
      if (item.Level == level) items.push_back(item);
  }
  return items;
}

// Not a plain read: when the category has no choice yet, it takes the first item of level 0,
// stores it and saves. Later calls find the stored name.
std::string Controller_Extra_Content_Event::GetCurrentUpgradeForCategory(const std::string& category) {
  if (const std::string* item = _state.MapMeta.Upgrades.Find(category); item && !item->empty()) return *item;
  const std::vector<MapUpgradeItemInfo> starting = FindUpgradesWithLevel(category, 0);
  if (starting.empty()) return _state.MapMeta.Upgrades.GetOr(category);
  _state.MapMeta.Upgrades.Set(category, starting.front().Name);
  SaveAll();
  return starting.front().Name;
}

std::vector<std::string> Controller_Extra_Content_Event::GetCurrentUpgrades() const {
  return _state.MapMeta.Upgrades.Values();
}

// Null means that the category is unknown; a known one that blocks nothing gives a pointer to an
// empty list.
const std::vector<Controller_Extra_Content_Event::BlockingCategory>*
Controller_Extra_Content_Event::GetBlockingCategories(std::string_view categoryName) const {
  const MapUpgradeCategoryInfo* info = GetMapUpgradeCategory(categoryName);
  return info ? &info->BlockingCategories : nullptr;
}

bool Controller_Extra_Content_Event::IsEnoughPointsForUpgrade(std::string_view category, std::string_view name) const {
  const MapUpgradeItemInfo* item = GetUpgradeItemInfo(category, name);
  return item && Controller_Balance::Instance()->ExtraLevelPoints() >= item->Cost;
}

// TryAdd leaves an existing mark alone, and nothing is saved here.
void Controller_Extra_Content_Event::SetUpgradeAppeared(const std::string& upgrade) {
  _state.MapMeta.UpgradesAppeared.TryAdd(upgrade, true);
}

bool Controller_Extra_Content_Event::IsPremiumUpgradeBought(std::string_view name) const {
  return std::ranges::find(_state.MapMeta.BoughtPremiumUpgrades, name) != _state.MapMeta.BoughtPremiumUpgrades.end();
}

// A rebuild switches the variant for free, a premium purchase takes real currency and perhaps
// points, an ordinary one takes points. The checks come before the first change, so a false return
// leaves upgrades, progress and balance as they were.
bool Controller_Extra_Content_Event::TryBuyUpgrade(const std::string& category, const std::string& name, bool rebuild,
                                                   bool isPremium) {
  const MapUpgradeItemInfo* item = GetUpgradeItemInfo(category, name);
  if (!item) return false;
  State_Map_Meta& meta = _state.MapMeta;
  if (rebuild) {
    meta.Upgrades.Set(category, name);
    SaveAll();
    return true;
  }
  Controller_Balance& balance = *Controller_Balance::Instance();
  bool levelReached = false;
  int points = item->Cost;
  if (isPremium) {
    // One variant of the same level having appeared is enough for the level's points to count as
    // paid. An item of 30 points and 5 real then costs 0 and 5 instead of 30 and 5.
    for (const MapUpgradeItemInfo& variant : FindUpgradesWithLevel(category, item->Level))
      levelReached = levelReached || IsUpgradeAppeared(variant.Name);
    if (!levelReached && balance.ExtraLevelPoints() < item->Cost) {
      if (const Ref<MapStarter>& map = MapStarter::Instance()) map->OpenPlayWindow(_state.CurLevelId);
      return false;
    }
    // The starter is given the full premium price, not the shortfall: with 3 in hand and a price
    // of 5 it gets 5. This call still buys nothing.
    if (balance.GetReal() < item->PremiumCost) {
      if (const Ref<Starter_Common>& starter = Starter_Common::AbstractInstance())
        starter->BuySpoons(item->PremiumCost);
      return false;
    }
    if (levelReached) points = 0;
  } else if (balance.ExtraLevelPoints() < item->Cost) {
    return false;
  }
  // The renovation, its price and the mark that a premium one is owned reach the disk in one write.
  Group_Claim claim(Owner);
  meta.Upgrades.Set(category, name);
  // Zero for a premium variant of a level already reached, so such a switch does not count as
  // further progress.
  meta.Progress += points;
  Controller_Statistics& statistics = *Controller_Statistics::Instance();
  if (isPremium) {
    PriceInfo price = PriceInfo::FromExtra(points);
    price.Real = item->PremiumCost;
    balance.SubBalance(price, "");
    if (!IsPremiumUpgradeBought(name)) meta.BoughtPremiumUpgrades.push_back(name);
    statistics.UpgradableMapEventRenovationPremium(_state.CurEventName, name, item->PremiumCost);
  } else {
    balance.SubBalance(PriceInfo::FromExtra(item->Cost), "");
    statistics.UpgradableMapEventRenovation(_state.CurEventName, name, item->Cost);
  }
  if (!(isPremium && levelReached)) EventManager::Fire(ExtraContent_MapUpgrade{category, name});
  EventManager::Fire(ExtraContent_MarksUpdate{});
  SaveAll();
  return true;
}

void Controller_Extra_Content_Event::TryDownloadMapContentBundle() {
  const EventInfo* event = CurEventInfo();
  if (!event || event->Mode != ExtraContentEventMode::MapUpgrade || event->UpgradesContentBundle.empty()) return;
  const auto hold = [this](const std::shared_ptr<BundleWrapper>& bundle, const std::string& error, int) {
    // The member keeps the bundle held after the callback ends; on an error an earlier bundle
    // stays in place.
    if (error.empty()) _mapUpgradesContent = bundle;
  };
  Context_Cooking::Instance().BundleLoader().DownloadBundleWithCallback(event->UpgradesContentBundle, {this, hold});
}

// Reward steps

std::optional<Controller_Extra_Content_Event::StepInfo> Controller_Extra_Content_Event::GetRewardStep(
    const std::string& eventName, int index) const {
  const EventInfo* event = GetEventInfo(eventName);
  if (!event || index < 0 || index >= static_cast<int>(event->Steps.size())) return std::nullopt;
  // A copy is taken because the chef card call writes into the reward, and the config entry must
  // stay unchanged for the next read.
  StepInfo step = event->Steps[index];
  if (const auto& chef = Controller_Chef_Card::Instance())
    chef->InitRewardForEvent(step.Reward, eventName, ChefCard::ScoringEventType::ExtraContent, index);
  return step;
}

RewardInfo Controller_Extra_Content_Event::GetRewardAtStep(const std::string& eventName, int index) const {
  std::optional<StepInfo> step = GetRewardStep(eventName, index);
  if (!step) return {};
  // With 4 steps, index 3 takes the finish tickets and 0 to 2 the side ones. TryAddReward picks by
  // the same rule when it pays, so change both together.
  const bool last = index == GetRewardStepsCount(eventName) - 1;
  Controller_Chests::Instance()->CombineWithDefaultTickets(
      step->Reward, last ? Chests::ScoringEventType::ExtraContentFinish : Chests::ScoringEventType::ExtraContentSide,
      -1, true);
  // Only shown: the points are reported when the step pays.
  Controller_Battle_Pass::Instance()->AddPoints(step->Reward, BattlePass::ScoringEventType::ExtraContent, index);
  return step->Reward;
}

int Controller_Extra_Content_Event::GetRewardStepsCount(const std::string& eventName) const {
  const EventInfo* event = GetEventInfo(eventName);
  return event ? static_cast<int>(event->Steps.size()) : 0;
}

int Controller_Extra_Content_Event::GetImmortalityAtStep(const std::string& eventName, int index) const {
  const std::optional<StepInfo> step = GetRewardStep(eventName, index);
  return step ? step->Immortality : 0;
}

int Controller_Extra_Content_Event::GetImmortalityAllStep(const std::string& eventName) const {
  const EventInfo* event = GetEventInfo(eventName);
  int total = 0;
  if (event)
    for (const StepInfo& step : event->Steps) total += step.Immortality;
  return total;
}

RewardInfo Controller_Extra_Content_Event::GetNextReward(const std::string&) const {
  return GetRewardAtStep(_state.CurEventName, _state.RewardLevel);
}

int Controller_Extra_Content_Event::GetNextImmortality(const std::string&) const {
  return GetImmortalityAtStep(_state.CurEventName, _state.RewardLevel);
}

// Asks for the step after the last paid one of the ended run: with a RewardLevel of 1 this is step
// 2. With no record the index comes out as 0, and past the last step the reward is empty.
RewardInfo Controller_Extra_Content_Event::GetLastReward() const {
  return GetRewardAtStep(_state.LastEventName, StepProgressOf(_state.LastEventName).second + 1);
}

int Controller_Extra_Content_Event::GetLastImmortality() const {
  return GetImmortalityAtStep(_state.LastEventName, StepProgressOf(_state.LastEventName).second + 1);
}

// With no current event this is true while CurrEventLastRewardReceived is false; otherwise the two
// agree. With 4 rewards both turn true at RewardLevel 3.
bool Controller_Extra_Content_Event::IsLastReward() const {
  return !CurEventInfo() || _state.RewardLevel >= CurEventRewardsCount() - 1;
}

bool Controller_Extra_Content_Event::CurrEventLastRewardReceived() const {
  return CurEventInfo() && _state.RewardLevel >= CurEventRewardsCount() - 1;
}

// An ended run reads its progress from the record that its end saved: the running state has been emptied by then.
std::pair<int, int> Controller_Extra_Content_Event::StepProgressOf(const std::string& eventName) const {
  // The pair is the progress and the index of the last paid step, -1 for none. TryAddReward
  // chooses between running state and record in the same way when it writes the index back; if the
  // two differed, a step could be paid again.
  if (_state.Active && eventName == _state.CurEventName) return {CurProgressLevel(), _state.RewardLevel};
  const Node_Saved_Progress* saved = _state.SavedProgress.Find(eventName);
  const EventInfo* event = GetEventInfo(eventName);
  if (!saved || !event) return {0, -1};
  return {event->Mode == ExtraContentEventMode::MapUpgrade ? saved->MapProgress : saved->Progress, saved->RewardLevel};
}

int Controller_Extra_Content_Event::ExpectedRewardLevel(const std::string& eventName) const {
  const EventInfo* event = GetEventInfo(eventName);
  if (!event) return -1;
  const int progress = StepProgressOf(eventName).first;
  // Finds the highest step whose LevelCount is covered. With counts of 3, 6 and 9, a progress of 7
  // gives 1 and a progress of 2 leaves -1.
  int expected = -1;
  for (int i = 0; i < static_cast<int>(event->Steps.size()); ++i)
    if (event->Steps[i].LevelCount <= progress) expected = i;
  return expected;
}

// True while the ended run has reached a step beyond the last paid one, for example expected 2
// against paid 1.
bool Controller_Extra_Content_Event::ExpectedRewardOnStepReceived() const {
  if (!GetEventInfo(_state.LastEventName)) return false;
  return StepProgressOf(_state.LastEventName).second < ExpectedRewardLevel(_state.LastEventName);
}

// Starts after the paid step. With counts of 3, 6 and 9 and a progress of 7, step 1 is owed while
// step 0 is the last paid; once step 1 is paid, step 2 needs 9 and the answer is false.
bool Controller_Extra_Content_Event::IsUncollectedReward(const std::string& eventName) const {
  const EventInfo* event = GetEventInfo(eventName);
  if (!event) return false;
  const auto [progress, rewardLevel] = StepProgressOf(eventName);
  for (int i = rewardLevel + 1; i < static_cast<int>(event->Steps.size()); ++i)
    if (event->Steps[i].LevelCount <= progress) return true;
  return false;
}

RewardInfo Controller_Extra_Content_Event::GetSummaryRewards(const std::string& eventName) const {
  if (!GetEventInfo(eventName)) return {};
  RewardInfo summary;
  for (int i = 0; i < GetRewardStepsCount(eventName); ++i) summary = summary + GetRewardAtStep(eventName, i);
  if (const EventRegionInfo* region = FindCurExtraRegionInfo(); region && region->ExtraPointRewardInfo) {
    int points = 0;
    for (const EventLevelInfo& level : region->Levels) points += region->ExtraPointRewardInfo->GetLevelReward(level.Id);
    summary.Price.ExtraLevelPoints += points;
  }
  // The config keeps immortality beside the step's reward, so it is added as a booster to let one
  // reward show the whole sum.
  summary.AddBooster({BoosterName::Immortality, GetImmortalityAllStep(eventName)});
  return summary;
}

// Answers whether a prize was owed, not whether it was paid: a failed payment is logged and still
// gives true.
bool Controller_Extra_Content_Event::TryCollectReward() {
  if (!IsUncollectedReward(_state.CurEventName)) return false;
  TryDownloadStartWindowBundle();
  RoadBranchRewardWaitForCollect = false;
  const std::optional<StepInfo> step = TryAddCurrentReward();
  if (!step) {
    Log::TraceError(Tag, "Controller_Extra_Content_Event.OnWindow_Event_EndLoaded: current reward is null.");
    return true;
  }
  // IsLastReward is asked after the payment has raised RewardLevel; with 4 steps sharing is
  // offered once step 3 has been paid.
  ShowEndWindow(step->Reward, step->Immortality, IsLastReward(), true);
  LogReward(step->Reward);
  // Another step can be paid while an earlier one still waits to be collected; the flag keeps a
  // single subscription for both.
  if (!_waitsForStepCollect) EventManager::Subscribe(this, &Controller_Extra_Content_Event::OnRewardCollectedForStep);
  _waitsForStepCollect = true;
  return true;
}

void Controller_Extra_Content_Event::OnRewardCollectedForStep(const Reward_Collected& e) {
  if (e.Type != RewardType::ExtraMap) return;
  if (_placementRewardLevel >= 0) {
    TryShowPlacement(ExtraContentPlacementType::AfterRewardTier, _placementRewardLevel);
    _placementRewardLevel = -1;
  }
  EventManager::Unsubscribe(this, &Controller_Extra_Content_Event::OnRewardCollectedForStep);
  _waitsForStepCollect = false;
}

std::optional<Controller_Extra_Content_Event::StepInfo> Controller_Extra_Content_Event::TryAddCurrentReward() {
  return _state.Active ? TryAddReward(_state.CurEventName) : std::nullopt;
}

std::optional<Controller_Extra_Content_Event::StepInfo> Controller_Extra_Content_Event::TryAddReward(
    const std::string& eventName) {
  // Pays one step per call, the lowest one owed. With counts of 3, 6 and 9, a progress of 10 and
  // nothing paid, three calls pay steps 0, 1 and 2, and a fourth returns nullopt.
  const EventInfo* event = GetEventInfo(eventName);
  if (!event) return std::nullopt;
  // The step's reward and the step reached reach the disk in one write.
  Group_Claim claim(Owner);
  const auto [progress, rewardLevel] = StepProgressOf(eventName);
  const int count = static_cast<int>(event->Steps.size());
  for (int i = rewardLevel + 1; i < count; ++i) {
    _placementRewardLevel = i;
    if (progress < event->Steps[i].LevelCount) continue;
    // The event is known and the index lies inside its list, so the optional holds a value and is
    // used unchecked below.
    std::optional<StepInfo> step = GetRewardStep(eventName, i);
    const bool last = i == count - 1;
    Controller_Chests::Instance()->CombineWithDefaultTickets(
        step->Reward, last ? Chests::ScoringEventType::ExtraContentFinish : Chests::ScoringEventType::ExtraContentSide,
        -1, false);
    Controller_Battle_Pass::Instance()->CombineWith(step->Reward, BattlePass::ScoringEventType::ExtraContent, i);
    AddReward(step->Reward, step->Immortality);
    if (_state.Active && eventName == _state.CurEventName) {
      _state.RewardLevel = i;
    } else if (Node_Saved_Progress* saved = _state.SavedProgress.Find(eventName)) {
      saved->RewardLevel = i;
    }
    EventManager::Fire(ExtraMap_EventComplete{LevelType::ExtraContent, eventName, last});
    EventManager::Fire(ExtraContent_StepCompleted{i});
    EventManager::Fire(ChefCardEventStepCompleteReward{eventName, i, ChefCard::ScoringEventType::ExtraContent});
    SaveAll();
    return step;
  }
  return std::nullopt;
}

void Controller_Extra_Content_Event::AddReward(const RewardInfo& reward, int immortality) {
  Controller_Progress::Instance()->ApplyReward(reward, immortality, "ExtraContentEvent");
}

// Reports under the current event's name, so it has to run before a reset empties that name.
void Controller_Extra_Content_Event::LogReward(const RewardInfo& reward) const {
  EventMaps::ReportPrize(_state.CurEventName, reward);
}

// Works in two passes when a prize is still to be collected: the first subscribes and returns,
// then OnRewardCollected calls back with false to finish the run.
void Controller_Extra_Content_Event::TryCompleteEvent(bool hasReward) {
  if (CurProgress() < 1) return;
  if (hasReward) {
    const std::optional<StepInfo> step = GetRewardStep(_state.CurEventName, _state.RewardLevel);
    if (!step) return;
    if (!step->Reward.IsEmpty() || step->Immortality > 0) {
      EventManager::Subscribe(this, &Controller_Extra_Content_Event::OnRewardCollected);
      return;
    }
  }
  // Copied because the reset empties the current event, while the saved record still has to be
  // removed by name.
  const std::string name = _state.CurEventName;
  AddEventToHistory(name, _state.CurEventStart, true);
  ResetEvent(true);
  _state.SavedProgress.Remove(name);
  SaveAll();
  GoToCity(_lastCityName);
}

// Passing false matters: with true the same non-empty step would subscribe again and the run would
// not end.
void Controller_Extra_Content_Event::OnRewardCollected(const Reward_Collected& e) {
  if (e.Type != RewardType::ExtraMap) return;
  EventManager::Unsubscribe(this, &Controller_Extra_Content_Event::OnRewardCollected);
  TryCompleteEvent(false);
}
