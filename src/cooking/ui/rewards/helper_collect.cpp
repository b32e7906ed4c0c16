/*
 * Queues rewards that are already granted and hands them to the collect window one at a time.
 * Producers end up in `AddHolder`, or merge into the front entry through `ScheduleOrAppendReward`;
 * `OnUpdate` waits until the map is ready and free of windows, then `Pull` turns the first
 * scheduled entry into an action that opens the window. Until that action runs, the reward's
 * boosters count as reserved, so that counters can leave them out. The order matters: an entry
 * must be in the queue before the counters are refreshed, and is marked as shown just before the
 * window makes its items.
 */
#include "cooking/ui/rewards/helper_collect.h"

#include <algorithm>

#include "base/frame_time.h"
#include "base/ordered_map.h"

#include "cooking/map/event_maps/event_map_pieces.h"
#include "cooking/map/grind_level.h"
#include "cooking/map/level.h"
#include "cooking/map/map_centering.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/scroll_camera.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "cooking/ui/rewards/window_collect.h"
#include "cooking/ui/window_events/lobby_state.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/scene_object.h"

RewardInfo Holder_Reward::Reward() const {
  RewardInfo reward = Info;
  // The heart goes into a copy and is decided at the time of the call; `Info` never holds it, so a
  // player who becomes immortal while the reward waits sees none.
  if (HasImmortality && !Controller_Immortality::Instance()->IsImmortal())
    reward.Boosters.emplace_back(BoosterName::Immortality, 1);
  return reward;
}

bool Holder_Reward::IsValid() const {
  // `all_of` is true for an empty list, hence the separate check. One blank entry disqualifies the
  // whole list: values 2 and 0, neither endless, leave the reward valid only through something
  // else it carries.
  const bool hasBoosters =
      !Info.Boosters.empty() && std::ranges::all_of(Info.Boosters, [](const RewardBoosterInfo& booster) {
        return booster.Value != 0 || booster.Endless > 0;
      });
  return Type != RewardType::None &&
         (HasImmortality || hasBoosters || !Info.Price.IsZero() || Info.Reward_Chef_CardCount() > 0 ||
          Info.ChestsTickets.size() > 0 || Info.CharityEventTarget);
}

Helper_Collect& Helper_Collect::Instance() {
  Ref<Helper_Collect>& instance = Global<Ref<Helper_Collect>>();
  if (!instance) {
    instance = SceneObject::Create("[Helper_Collect]")->AddComponent<Helper_Collect>();
    // The queue lives in this component, so it has to outlast the scene that filled it.
    instance->GetObject().KeepAcrossScenes();
  }
  return *instance;
}

bool Helper_Collect::IsRewardWaiting() {
  // Reads the global directly, since `Instance` would create the object just to find it empty.
  const Ref<Helper_Collect>& instance = Global<Ref<Helper_Collect>>();
  const Ref<MapStarter>& map = MapStarter::Instance();
  if (!instance || !map) return false;
  // The lobby drops a level's reward, which its region popup shows.
  return std::ranges::any_of(instance->_holders, [&](const Holder_Reward& holder) {
    return holder.IsScheduled && !(map->IsInLobby() && holder.Type == RewardType::Level);
  });
}

bool Helper_Collect::IsOnMapReward(RewardType type) {
  using enum RewardType;
  return std::ranges::count(std::array{Level, NPC, Billboard, Login, ExtraMap, Contest, Diner, Inbox}, type) > 0;
}

RewardInfo Helper_Collect::CreateRewardInfo(const LevelId& level, const LevelRewardParts& parts, bool wholeTickets) {
  RewardInfo reward{.Price = parts.Price,
                    .TicketLevel = parts.HasTicket ? level : LevelId::Empty(),
                    .ContestTarget = parts.ContestScore,
                    .TournamentTarget = parts.TournamentScore,
                    .ClansTournamentTarget = parts.ClansTournamentScore,
                    .MarathonTarget = parts.MarathonWin,
                    .CharityEventTarget = parts.CharityTarget};
  // The tier comes from the level that is current now, not from `level`, so call this while the
  // two still belong together.
  const int tier = Controller_Level::Instance()->CurSubLevelId().SubLevelIndex();
  if (parts.HasChestTickets)
    Controller_Chests::Instance()->LinearLevelsCombineWithDefaultTickets(reward, tier, wholeTickets);
  if (parts.HasBattlePassPoints) Controller_Battle_Pass::Instance()->LinearLevelsCombine(reward, tier, true);
  // Placed between the steps on purpose: such a level loses price, targets, tickets and points
  // gathered above, but keeps the chef cards added below.
  if (level.IsCustomLevel() && !level.IsExtraContentLevel()) reward = {};
  for (const auto& [ingredient, score] : parts.ChefCardRewards) reward.AddChefCardScore(ingredient, score);
  return reward;
}

namespace {

/// Read as the reward is shown: the node or the character may have come, or gone, since it was queued.
CollectSource SourceOf(const Holder_Reward& holder) {
  // The first match wins: character, then given position, then camera, then the level's node. An
  // empty source means that none of these gives a place to start from.
  if (holder.Character) return {holder.Character, holder.Character->Position()};
  // A place given with the reward comes first; the camera is read as the reward is shown.
  if (holder.Position.LengthSquared() >= 1e-10f) return {};
  if (holder.FromCamera == Holder_Reward::Camera::Map) {
    // The point lies in the map's world, which the scrolled content's canvas shows.
    const Ref<Map_Centering> centering = FindComponent<Map_Centering>();
    const Ref<Scroll_Camera> scroll = centering ? centering->GetComponent<Scroll_Camera>() : nullptr;
    return scroll && scroll->Controller
               ? CollectSource{&scroll->Controller->GetTransform(), {Map_Centering::GetCameraPosition(), 0, 0}}
               : CollectSource{};
  }
  if (holder.FromCamera == Holder_Reward::Camera::Diner) {
    const Ref<Control_Diner_Camera> diner = FindComponent<Control_Diner_Camera>();
    return diner ? CollectSource{&diner->GetTransform(), {diner->PositionX(), 0, 0}} : CollectSource{};
  }
  if (holder.Type != RewardType::Level || !holder.Level.IsExists()) return {};
  if (holder.Level.IsGrindLevel()) {
    const Ref<GrindLevel> node = MapStarter::FindGrindLevelById(holder.Level);
    return node ? CollectSource{&node->GetTransform(), node->Center()} : CollectSource{};
  }
  const Ref<Level> node = MapStarter::FindLevelById(holder.Level);
  return node ? CollectSource{&node->GetTransform(), node->GetTransform().Position()} : CollectSource{};
}

}  // namespace

// Sums the queue and the rewards already pulled but not yet shown: 2 queued and 1 on its way give
// 3.
int Helper_Collect::ReservedBoosters(BoosterName booster) {
  const Ref<Helper_Collect>& instance = Global<Ref<Helper_Collect>>();
  // A timed booster's period is no count to show.
  if (!instance || booster == BoosterName::Immortality) return 0;
  int reserved = 0;
  const auto reserve = [&](const RewardInfo& reward) {
    for (const RewardBoosterInfo& entry : reward.Boosters) {
      if (entry.Endless > 0) continue;
      if (EnumFactory<BoosterName>::TryParse(entry.Name, true) == booster) reserved += std::max(entry.Value, 0);
    }
  };
  for (const Holder_Reward& holder : instance->_holders) reserve(holder.Info);
  // The list holds weak references, so a reward whose action was dropped without running stops
  // being reserved by itself.
  for (const std::weak_ptr<OnItsWay>& weak : instance->_onTheirWay) {
    if (const std::shared_ptr<OnItsWay> reward = weak.lock(); reward && !reward->IsShown) reserve(reward->Reward);
  }
  return reserved;
}

// Takes the front entry whether or not it is scheduled, unlike `OnUpdate`. On an empty queue
// `begin` equals `end`, and `Pull` returns an empty action.
Action<Window_Collect&> Helper_Collect::AskForWaitingReward() { return Pull(_holders.begin()); }

Action<Window_Collect&> Helper_Collect::Pull(std::deque<Holder_Reward>::iterator which) {
  if (which == _holders.end()) return {};
  // Moved out before the erase, which invalidates `which` and may invalidate other iterators into
  // the queue.
  const Holder_Reward holder = std::move(*which);
  _holders.erase(which);
  // The window may open frames later; until it does, the reward's boosters stay reserved.
  auto onItsWay = std::make_shared<OnItsWay>(OnItsWay{holder.Reward()});
  std::erase_if(_onTheirWay, [](const std::weak_ptr<OnItsWay>& reward) { return reward.expired(); });
  _onTheirWay.push_back(onItsWay);
  // The action owns the reservation through `onItsWay`, so it must be kept until the window opens.
  // The start point is worked out here, while the action is built.
  return [holder, onItsWay, source = SourceOf(holder)](Window_Collect& window) {
    // From here the items reserve what is in flight.
    onItsWay->IsShown = true;
    window.Show(
        onItsWay->Reward, holder.Type, holder.Position, IsOnMapReward(holder.Type),
        [holder] {
          if (holder.Callback) holder.Callback();
          // Follows the flag and not the heart, so it also runs when the player was already
          // immortal and no heart was shown.
          if (holder.HasImmortality) Controller_Immortality::Instance()->ApplyReward_Immortality();
        },
        source);
  };
}

namespace {

/// A producer grants before it queues, and the counters it moved leave the queued boosters out again.
void RefreshCounters(const RewardInfo& reward) {
  const Ref<Controller_Boosters>& boosters = Controller_Boosters::Instance();
  if (!boosters) return;
  // A set, so a booster listed twice is refreshed once; names that do not parse are skipped.
  OrderedSet<BoosterName> names;
  for (const RewardBoosterInfo& entry : reward.Boosters) {
    if (const auto booster = EnumFactory<BoosterName>::TryParse(entry.Name, true)) names.Add(*booster);
  }
  for (const BoosterName booster : names) boosters->UpdateCount(booster);
}

}  // namespace

void Helper_Collect::AddHolder(Holder_Reward holder) {
  // An invalid holder is dropped silently, and its callback never runs.
  if (!holder.IsValid()) return;
  _holders.push_back(std::move(holder));
  // Must follow the push, because `ReservedBoosters` finds the reward by looking in the queue.
  RefreshCounters(_holders.back().Info);
}

void Helper_Collect::AddLevelReward(const LevelId& level, const LevelRewardParts& parts, Action<> callback) {
  // The replaced reward's callback is dropped with it. The removal comes first, so it happens even
  // if the new reward turns out invalid and is not queued.
  std::erase_if(_holders, [](const Holder_Reward& holder) { return holder.Type == RewardType::Level; });
  AddHolder({.Type = RewardType::Level,
             .Info = CreateRewardInfo(level, parts),
             .Callback = std::move(callback),
             .IsScheduled = true,
             .Level = level});
}

void Helper_Collect::ScheduleReward(RewardType type, RewardInfo reward, int immortality, Vector2 position,
                                    Holder_Reward::Camera camera) {
  // The minutes shrink to a flag here: 30 and 60 both become true, 0 becomes false.
  AddHolder({.Type = type,
             .Info = std::move(reward),
             .HasImmortality = immortality > 0,
             .Position = position,
             .IsScheduled = true,
             .FromCamera = camera});
}

void Helper_Collect::ScheduleOrAppendReward(const RewardInfo& reward, RewardType type, int immortality) {
  if (_holders.empty()) return ScheduleReward(type, reward, immortality);
  // Merges into the oldest entry whatever its type; `type` counts only when the queue is empty. An
  // entry that was waiting to be asked for now opens the window by itself.
  Holder_Reward& first = _holders.front();
  first.Info = first.Info + reward;
  first.HasImmortality |= immortality > 0;
  first.IsScheduled = true;
  // The merge bypasses `AddHolder`, so the counters are refreshed here, for the added part alone.
  RefreshCounters(reward);
}

void Helper_Collect::AddRestaurantReward(const RegionId&, const RewardInfo& reward, int immortality,
                                         Action<> callback) {
  AddHolder({RewardType::Restaurant, reward, immortality > 0, {}, std::move(callback), true});
}

void Helper_Collect::AddExtraLevelPointReward(const LevelId& level, const PriceInfo& price) {
  AddHolder({.Type = RewardType::Level, .Info = {.Price = price}, .IsScheduled = true, .Level = level});
}

void Helper_Collect::AddLoginReward(const RewardInfo& reward, int immortality) {
  const PriceInfo& price = reward.Price;
  // On a map of another city the reward is cut down to its real price and level points; with no
  // map up it is queued whole.
  const bool isElsewhere = MapStarter::Instance() && price.CityName != Controller_Map::Instance()->CurCityName();
  ScheduleReward(RewardType::Login,
                 isElsewhere ? RewardInfo::FromPrice(price.CityName, 0, price.Real, price.ExtraLevelPoints) : reward,
                 immortality, {}, Holder_Reward::Camera::Map);
}

void Helper_Collect::AddBoosterRewardFromWindow(BoosterName booster, Vector2 position) {
  ScheduleReward(RewardType::NPC, {.Boosters = {{booster, Controller_Boosters::GetBoosterNpcCount(booster)}}}, 0,
                 position);
}

void Helper_Collect::AddNpcReward(BoosterName booster, Transform& character) {
  // Built directly, since `ScheduleReward` has no parameter for a character.
  AddHolder({.Type = RewardType::NPC,
             .Info = {.Boosters = {{booster, Controller_Boosters::GetBoosterNpcCount(booster)}}},
             .IsScheduled = true,
             .Character = &character});
}

void Helper_Collect::OnUpdate() {
  // What a map opens as it starts comes before the rewards that wait for it.
  if (!MapStarter::Instance() || !MapStarter::Instance()->IsPostStarted()) return;
  if (MapStarter::Instance()->IsInLobby())
    std::erase_if(_holders, [](const Holder_Reward& holder) { return holder.Type == RewardType::Level; });
  const Ref<MapStarter>& map = MapStarter::Instance();
  // The waits below are timed per map, so a new map restarts the clock; time before its post-start
  // is not counted.
  if (_map != map) _mapSeconds = 0;
  _map = map;
  _mapSeconds += FrameTime::Delta();
  // Entries that are not scheduled are passed over and stay queued. Nothing may change the queue
  // between here and `Pull`, which uses this iterator.
  const auto next = std::ranges::find_if(_holders, &Holder_Reward::IsScheduled);
  if (next == _holders.end()) return;
  // A level's items start at its node; a map whose nodes do not come starts them at its centre.
  constexpr float NodesSeconds = 1;
  // Returning here also holds back the rewards behind this one, which keeps their order. At 0.4 s
  // without nodes it waits; from 1 s on it goes ahead.
  if (next->Type == RewardType::Level && !map->IsLevelsInitialized() && _mapSeconds < NodesSeconds) return;
  // The bar's icons, which the pass's, chests' and cups' items fly to, come from a bundle.
  constexpr float BarSeconds = 3;
  if (const Ref<Scroll_City_Map_UI> bar = FindComponent<Scroll_City_Map_UI>();
      bar && !bar->IsIconsLoaded() && _mapSeconds < BarSeconds)
    return;
  if (MapStarter::HasWindowsInProgress() || Manager_Window::Instance().HasAnyActiveWindows()) return;
  // On a merge board the items would pass for pieces of the game, and their counters are not there.
  if (!LobbyState::IsOnMap()) return;
  // One reward per update; the rest stay queued and pass the same checks again on a later one.
  MapStarter::Instance()->ShowWindow_Collect(Pull(next));
}
