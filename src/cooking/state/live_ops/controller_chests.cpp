#include "cooking/state/live_ops/controller_chests.h"

#include <cmath>

#include "base/random.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/features.h"
#include "cooking/state/live_ops/timed_events.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "cooking/ui/rewards/small_reward_windows.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/scenes.h"
#include "events/chests_events.h"
#include "events/extra_map_events.h"
#include "events/map_events.h"
#include "events/tutorial_events.h"
#include "framework/log/log.h"

REGISTER_STATE_CONTROLLER(Controller_Chests);

using Chests::ScoringEventType;

namespace {

constexpr ChestName AllChests[] = {ChestName::Bronze, ChestName::Silver, ChestName::Golden, ChestName::Diamond};

const OrderedMap<ScoringEventType, std::string>& StatisticsNames() {
  using enum ScoringEventType;
  static const OrderedMap<ScoringEventType, std::string> names{
      {DailyReward, "daily_reward"},
      {FinishRestaurant, "finish_restaurant"},
      {FinishCity, "finish_city"},
      {FoodTruck, "food_truck"},
      {LargeFoodTruck, "mega_food_truck_final"},
      {DinerFinish, "diner_finish"},
      {FoodCourt1, "food_court_tier1"},
      {FoodCourt2, "food_court_tier2"},
      {FoodCourt3, "food_court_tier_final"},
      {TournamentTop10, "tournament_top10"},
      {TournamentTop3, "tournament_top3"},
      {TournamentTop1, "tournament_top1"},
      {ChefCardFinish, "signature_dish_final"},
      {ExtraContentFinish, "event_city_final"},
      {ExtraContentSide, "event_city_side"},
      {ServeStreak, "serve_streak"},
      {DailyTask1, "daily_task_1"},
      {DailyTask2, "daily_task_2"},
      {DailyTask3, "daily_task_3"},
      {TournamentIndividual1, "tournament_individual_1"},
      {TournamentIndividual2, "tournament_individual_2"},
      {TournamentIndividual3, "tournament_individual_3"},
      {LargeFoodTruckIntermediate, "mega_food_truck_intermediate"},
      {DinerIntermediate, "diner_intermediate"},
      {ChefCard1, "signature_dish_1"},
      {ChefCard2, "signature_dish_2"},
      {ChefCard3, "signature_dish_3"},
      {ChefCard4, "signature_dish_4"},
      {AdventCalendar, "advent_calendar"},
      {FinishLinearLevelTier1, "finish_linear_level_tier_1"},
      {FinishLinearLevelTier2, "finish_linear_level_tier_2"},
      {FinishLinearLevelTier3, "finish_linear_level_tier_3"}};
  return names;
}

std::optional<ScoringEventType> TournamentType(int rank) {
  if (rank >= 10) return std::nullopt;
  if (rank == 1) return ScoringEventType::TournamentTop1;
  if (rank == 2 || rank == 3) return ScoringEventType::TournamentTop3;
  return ScoringEventType::TournamentTop10;
}

}  // namespace

Controller_Chests::Controller_Chests(Ref<IGameState> owner) : Controller_State(std::move(owner)) {
  Listen(&Controller_Chests::OnScrollLoaded);
  Listen(&Controller_Chests::OnTutorialFinish);
  Listen(&Controller_Chests::OnEventReward);
  Listen(&Controller_Chests::OnExtraMapReward);
}

void Controller_Chests::Load(XmlNode node) {
  _chests.clear();
  for (const XmlNode chest : node.Children("chests")) {
    _chests.push_back({chest.GetAttrValue("name", ""), chest.GetAttrValue("count", 0.f)});
  }
}

void Controller_Chests::Save(XmlNode node) {
  for (const Chests::ChestState& chest : _chests) {
    const XmlNode element = node.AddChild("chests");
    element.AddAttrValue("name", chest.Name);
    element.AddAttrValue("count", chest.Count);
  }
}

void Controller_Chests::ReloadCurrentConfig() {
  if (!Features::Chests()) return;
  _config = TimedEvents::LoadConfig<ChestsConfig>(Tag_Cooking_Log::Chests);
}

// Queries

bool Controller_Chests::IsChestsAvailable() const {
  const auto& progress = Controller_Progress::Instance();
  return Features::Chests() && _config && progress &&
         progress->MaxRegionId().GlobalIndex() >= _config->ChestsInfo.RegionId.GlobalIndex();
}

Chests::ChestState& Controller_Chests::StateOf(ChestName chest) {
  const std::string name = EnumName(chest);
  for (Chests::ChestState& state : _chests) {
    if (state.Name == name) return state;
  }
  return _chests.emplace_back(Chests::ChestState{name, 0});
}

const ChestsConfig::ChestInfo* Controller_Chests::ConfigOf(ChestName chest) const {
  if (!_config) return nullptr;
  for (const auto& info : _config->ChestsInfo.Chests) {
    if (info.Name == EnumName(chest)) return &info;
  }
  return nullptr;
}

float Controller_Chests::GetCurCount(ChestName chest) { return StateOf(chest).Count; }

int Controller_Chests::GetMaxCount(ChestName chest) const {
  const auto* info = ConfigOf(chest);
  return info ? info->Target : 0;
}

bool Controller_Chests::IsRewardAvailable(ChestName chest) const {
  const auto* info = ConfigOf(chest);
  if (!info) return false;
  const std::string name = EnumName(chest);
  for (const Chests::ChestState& state : _chests) {
    if (state.Name == name) return state.Count >= static_cast<float>(info->Target);
  }
  return info->Target <= 0;
}

bool Controller_Chests::IsRewardAvailableAny() const {
  return std::ranges::any_of(AllChests, [this](ChestName chest) { return IsRewardAvailable(chest); });
}

const ChestsConfig::EventDropInfo* Controller_Chests::DropOf(ScoringEventType type) const {
  if (!_config) return nullptr;
  const std::string name = EnumName(type);
  for (const auto& drop : _config->ChestsInfo.DropType.EventDrops) {
    if (drop.Name == name) return &drop;
  }
  return nullptr;
}

bool Controller_Chests::IsDropTypeAvailable(ScoringEventType type) const { return DropOf(type) != nullptr; }

RewardInfo Controller_Chests::GetChestTicketToReward(ScoringEventType type) const {
  const auto* drop = DropOf(type);
  return drop ? drop->Reward : RewardInfo();
}

ScoringEventType Controller_Chests::GetRelevantEventType(ScoringEventType type, int rewardIndex) {
  if (rewardIndex == -1) return type;
  const std::string name = std::string(EnumName(type)) + std::to_string(rewardIndex + 1);
  for (const ScoringEventType member : EnumValues<ScoringEventType>()) {
    if (EnumName(member) == name) return member;
  }
  return ScoringEventType::Default;
}

std::string Controller_Chests::StatisticsName(ScoringEventType type) { return StatisticsNames().GetOr(type, ""); }

// Drops

void Controller_Chests::CombineWithDefaultTickets(RewardInfo& reward, ScoringEventType type, int rewardIndex,
                                                  bool isVisualization) {
  // A reward with tickets of its own keeps them, and a second call adds nothing.
  if (!reward.ChestsTickets.empty()) return;
  const ScoringEventType relevant = GetRelevantEventType(type, rewardIndex);
  if (!IsChestsAvailable() || !IsDropTypeAvailable(relevant)) return;
  for (const auto& [chest, amount] : DropOf(relevant)->Reward.ChestsTickets) {
    if (isVisualization) {
      // The whole tickets that the player would see appear in the chest.
      const float held = GetCurCount(chest);
      reward.AddChestTicket(chest, std::trunc(held - std::trunc(held) + amount));
    } else {
      reward.AddChestTicket(chest, amount);
    }
  }
  Owner->Save();
}

void Controller_Chests::TournamentCombineWithDefaultTickets(RewardInfo& reward, int rank) {
  if (const auto type = TournamentType(rank)) CombineWithDefaultTickets(reward, *type, -1, false);
}

void Controller_Chests::LargeFoodTruckCombineWithDefaultTickets(RewardInfo& reward, int index) {
  CombineWithDefaultTickets(
      reward, index > 1 ? ScoringEventType::LargeFoodTruck : ScoringEventType::LargeFoodTruckIntermediate, -1, false);
}

void Controller_Chests::DinerCombineWithDefaultTickets(RewardInfo& reward, bool isLast) {
  CombineWithDefaultTickets(reward, isLast ? ScoringEventType::DinerFinish : ScoringEventType::DinerIntermediate, -1,
                            false);
}

void Controller_Chests::LinearLevelsCombineWithDefaultTickets(RewardInfo& reward, int subLevelIndex, bool visualize) {
  CombineWithDefaultTickets(reward, ScoringEventType::FinishLinearLevelTier, subLevelIndex, visualize);
}

// Counting and opening

void Controller_Chests::TryAddTickets(const RewardInfo& reward) {
  for (const auto& [chest, amount] : reward.ChestsTickets) {
    StateOf(chest).Count += amount;
    EventManager::Fire(Chests_AddTicket{amount});
  }
  Owner->Save();
}

void Controller_Chests::AddTickets(ChestName chest, int count) {
  StateOf(chest).Count += static_cast<float>(count);
  EventManager::Fire(Chests_AddTicket{static_cast<float>(count)});
  Owner->Save();
}

std::optional<RewardInfo> Controller_Chests::GetReward(ChestName chest) const {
  const auto* info = ConfigOf(chest);
  if (!info || !IsRewardAvailable(chest)) return std::nullopt;
  std::vector<const RewardInfo*> picked;
  for (const auto& group : info->Reward_ChestGroups) {
    // A group with nothing to pick takes no part.
    if (group.Reward_Chests.empty() || Random::Value() > group.DropRate) continue;
    float total = 0;
    for (const auto& entry : group.Reward_Chests) total += entry.DropRate;
    float roll = total * Random::Value();
    const RewardInfo* pick = &group.Reward_Chests.back().Reward;
    for (const auto& entry : group.Reward_Chests) {
      if (roll < entry.DropRate) {
        pick = &entry.Reward;
        break;
      }
      roll -= entry.DropRate;
    }
    picked.push_back(pick);
  }
  if (picked.size() == 1) return *picked.front();
  RewardInfo sum;
  for (const RewardInfo* reward : picked) sum = sum + *reward;
  return sum;
}

void Controller_Chests::SpendChestTickets(ChestName chest, const RewardInfo& reward) {
  const int target = GetMaxCount(chest);
  StateOf(chest).Count -= static_cast<float>(target);
  if (const auto& statistics = Controller_Statistics::Instance()) {
    statistics->ChestsSpendShards(chest, target);
    statistics->ChestsSpendReward(chest, reward);
  }
  EventManager::Fire(Chests_UIChange{});
  Owner->Save();
}

bool Controller_Chests::Open(ChestName chest, const RewardInfo& reward, const std::string& source) {
  if (!IsRewardAvailable(chest)) return false;
  {
    // Tickets spent without the reward would lose it; the reward without the spending would open the chest twice.
    Group_Claim claim(Owner);
    Controller_Progress::Instance()->ApplyReward(reward, 0, source);
    SpendChestTickets(chest, reward);
  }
  return true;
}

void Controller_Chests::SendTournamentStatistics(const RewardInfo& reward, int rank) {
  if (const auto type = TournamentType(rank)) ApplyStatistics(reward, *type, -1);
}

void Controller_Chests::ApplyStatistics(const RewardInfo& reward, ScoringEventType type, int rewardIndex) const {
  const std::string name = StatisticsName(GetRelevantEventType(type, rewardIndex));
  if (name.empty()) return;
  const auto& statistics = Controller_Statistics::Instance();
  for (const auto& [chest, amount] : reward.ChestsTickets) {
    Log::Trace(Tag_Cooking_Log::Chests, Format("Shards {0} from {1}: {2}", EnumName(chest), name, amount));
    if (statistics) statistics->ChestsApplyShards(chest, name, amount);
  }
}

// The lesson's tickets

void Controller_Chests::OnScrollLoaded(const UIScroll_Loaded& /*e*/) {
  if (!_lessonWaits) BeginLessonOnceWindowsClose().Forget();
}

/// The bar loads again under windows, such as a finished cup's table, whose reward and league change follow it: the
/// lesson's mask and bubble would lie under them, so like the bar's clans lesson it waits while a window is active,
/// open, queued or loading. A chain of windows leaves a few frames between one and the next while the next one's
/// pictures load, so the windows must stay closed a moment. An event map's bar hides the chests, and the lesson would
/// wait there for their icon.
Task<> Controller_Chests::BeginLessonOnceWindowsClose() {
  constexpr double SettleSeconds = 0.5;
  const auto windowsBusy = [] {
    const Manager_Window& windows = Manager_Window::Instance();
    return windows.HasAnyActiveWindows() || windows.HasWindows();
  };
  if (windowsBusy()) {
    // Another lesson may take the map as the windows close; this one follows it.
    const auto busy = [windowsBusy] { return windowsBusy() || Controller_Tutorial::Instance()->IsTutorialActive(); };
    const Ref<Scene> map(&Scenes::Active());
    _lessonWaits = true;
    do {
      co_await Wait::While(busy);
      co_await Wait::Seconds(SettleSeconds);
    } while (busy());
    _lessonWaits = false;
    // A window closed by leaving for a kitchen leaves no bar to point at.
    if (!map || &Scenes::Active() != map.Get()) co_return;
  }
  if (!IsChestsAvailable() || MapHelper::IsExtraMap()) co_return;
  Controller_Tutorial& tutorials = *Controller_Tutorial::Instance();
  // The lobby's lesson after the first kitchen has taught the chests and paid their first tickets already.
  if (tutorials.IsTutorialFinished(TutorialNames::Chest)) co_return;
  if (!tutorials.TryBeginTutorial(TutorialName, 0) || tutorials.CurTutorialName() != TutorialName) co_return;
  // The finger waits for its icon to be on the screen, and the column may stand scrolled away from it, as it does
  // back at its top after a cup's windows: the player would have to find the icon first.
  if (const Ref<Scroll_City_Map_UI> bar = FindComponent<Scroll_City_Map_UI>()) bar->TryShowIcon(UIIconType::Chests);
}

/// The tickets are credited as the lesson ends, which is saved at once: the window only shows them, so a game closed
/// over it loses none.
void Controller_Chests::OnTutorialFinish(const Tutorial_Finish& e) {
  if (e.TutorialName != TutorialName || !_config) return;
  const RewardInfo reward = _config->ChestsInfo.RewardTutorialTickets.Reward;
  Controller_Progress::Instance()->ApplyReward(reward, 0, "TutorialFirstWindow_Chests");
  EventManager::Fire(Chests_UIChange{});
  Manager_Window::Instance().ShowWindow<Window_Small_Reward>(
      {this, [this, reward](Window_Small_Reward& window) { window.Show(reward, {this, [] {}}); }});
}

void Controller_Chests::OnEventReward(const ChestsTicketEventCompleteReward& e) {
  if (e.Type == ScoringEventType::FoodCourt) ApplyStatistics(e.Reward, e.Type, e.RewardLevel);
}

void Controller_Chests::OnExtraMapReward(const ExtraMap_ApplyReward& e) {
  ApplyStatistics(e.Reward, ScoringEventType::ExtraContentSide, -1);
}
