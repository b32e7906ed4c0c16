/*
 * Drives a scene's start for both the lobby and a town's map: it enters the map, centres it,
 * starts the road locks and lessons, and then lets waiting windows, level entries and offers
 * through in turn. `_isInLobby` splits most paths, since the lobby has no road, no map bars and
 * its own popup queue. `OnWake`, `OnStart`, `PostStart` and `PostStart2` build on one another in
 * that order, and `OnUpdate` finishes what has to wait for nodes or rewards. Levels to be opened
 * are parked in `_continueLevel` or `_replayHandler` and taken out before use, so that one request
 * opens one window. The rest opens windows on request, finds flight targets for rewards and looks
 * up nodes, cafes and billboards among the live instances.
 */
#include "cooking/map/map_starter.h"
#include "cooking/state/social/controller_tournament.h"

#include "cooking/tutorials/tutorial_helper.h"
#include "cooking/ui/achievements/notification_achievement.h"

#include "base/frame_time.h"
#include "cooking/delivery/content_loading.h"
#include "cooking/delivery/helper_bundles.h"
#include "cooking/map/grind_level.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/level.h"
#include "cooking/map/map_centering.h"
#include "cooking/map/placer_hard_level_indicator.h"
#include "cooking/map/world/bigboard_booster.h"
#include "cooking/map/world/billboard.h"
#include "cooking/map/world/button_map_end.h"
#include "cooking/map/world/cafe.h"
#include "cooking/map/world/factory.h"
#include "cooking/map/world/npc.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_grind.h"
#include "cooking/state/campaign/controller_map_build.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/config/city_config.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/controller_version.h"
#include "cooking/state/core/features.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_daily_rewards.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_in_game_sale.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/extra_maps/controller_extra_map.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/state/live_ops/controller_advent_calendar.h"
#include "cooking/state/live_ops/controller_marathon.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/social/controller_social_boost.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/boosters/booster_windows.h"
#include "cooking/ui/common_windows/help_windows.h"
#include "cooking/ui/common_windows/small_windows.h"
#include "cooking/ui/common_windows/window_lives.h"
#include "cooking/ui/common_windows/window_notice.h"
#include "cooking/ui/map/map_ui.h"
#include "cooking/ui/map_windows/map_windows.h"
#include "cooking/ui/map_windows/window_factory.h"
#include "cooking/ui/marathon/marathon_windows.h"
#include "cooking/ui/play_window/play_window.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/rewards/window_collect.h"
#include "cooking/ui/settings/window_settings.h"
#include "cooking/ui/shop/shop_window.h"
#include "cooking/ui/window_events/event_popup_views.h"
#include "cooking/ui/window_events/helper_window.h"
#include "cooking/ui/windows/back_button.h"
#include "cooking/ui/windows/loader_window_content.h"
#include "economy/hud_anchors.h"
#include "engine/input/input.h"
#include "engine/scene/application.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "events/app_events.h"
#include "events/extra_map_events.h"
#include "events/map_events.h"
#include "events/offer_events.h"
#include "events/purchase_events.h"
#include "events/tutorial_events.h"
#include "events/window_events.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "framework/storage/device_storage.h"
#include "utils/cooking/bezier_flights.h"
#include "utils/cooking/resolver_music.h"
#include "views/regional_view.h"
#include "views/ui_view_controller.h"

namespace {

using Reasons = Map_Centering::Reasons;

// Applied in `OnStart` for the lobby; a town's map leaves the frame rate as it finds it.
constexpr int LobbyFramesPerSecond = 60;
// Compared with `_activityTimer`, which adds up frame deltas from the first update on.
constexpr float InactivityTime = 5;
/// Time to admire what every tenth level builds.
constexpr float BuildingSeconds = 15;
/// Below the events' own popups and the welcome-back gift.
constexpr int BoosterSalePriority = 4;

bool IsTutorialActive() { return Controller_Tutorial::Instance()->IsTutorialActive(); }
bool IsPlayWindowActive() { return Manager_Window::Instance().HasActiveWindowType(WindowType::PlayWindow); }
void EmitPlacement(std::string_view name) { Controller_Statistics::Instance()->EmitPlacement(name); }
/// The serve streak's reward or choice comes before any level.
bool IsMarathonPending() {
  const auto& marathon = Controller_Marathon::Instance();
  // Without a marathon controller nothing is pending, so callers need no null check of their own.
  return marathon &&
         (marathon->NeedGiveConsolationReward() || marathon->NeedGiveFinalReward() || marathon->NeedShowChoice());
}

// Reports which kind of map was entered. The two event maps report on each call, while a new town
// reports when the player's furthest level is still its very start and the device has not stored
// that town yet.
void CheckCityFirstEnter() {
  if (MapHandler::LevelType() == LevelType::ExtraMap) return EmitPlacement("foodtruck_open");
  if (MapHandler::LevelType() == LevelType::ExtraContent) return EmitPlacement("extra_content_map");
  constexpr const char* Key = "placement_newcity_unlocked";
  const std::string city = CityHelper::CurCityName();
  // Index 0 is the first town, which nobody unlocks, and a negative index is no town in the list;
  // neither counts as a new one.
  if (Controller_City::Instance()->GetCityIndex(city) <= 0 ||
      !Controller_Progress::Instance()->MaxLevelId().CustomEquals(city, 0, 0))
    return;
  // One key holds one town's name. Coming back to the same town stays silent, and the next new
  // town overwrites the name.
  if (Context_Cooking::DeviceStorage().GetString(Key) == city) return;
  EmitPlacement("newcity_unlock");
  Context_Cooking::DeviceStorage().SetString(Key, city);
}

/// The lobby's counter, or on a town's map the one of its own bars, which stands in its place there.
/// `orOnMap` stands in for `onMap` while that is hidden.
Ref<Transform> TargetAt(HudAnchor anchor, std::string_view name, std::string_view onMap,
                        std::string_view orOnMap = {}) {
  // The anchor is tried first, then `onMap`, then `orOnMap`; the loop stops at the first hit or at
  // an empty path. When all of them miss, the error is logged and an empty reference goes back, so
  // callers have to cope with having no target.
  Ref<Transform> target = HudAnchorAt(anchor);
  for (const std::string_view path : {onMap, orOnMap}) {
    if (target || path.empty()) break;
    if (const Ref<SceneObject> counter = SceneObject::Find(path)) target = &counter->GetTransform();
  }
  if (!target) Log::TraceErrorFormat(Tag_Cooking_Log::UI, "MapStarter: No {0}!", name);
  return target;
}

}  // namespace

REGISTER_COMPONENT(MapStarter);

// The strings are keys apart from the member names: `InLobby` stands for `_isInLobby`, so renaming
// a member need not change its key.
void MapStarter::Describe(Fields& f) {
  Starter::Describe(f);
  f("InLobby", _isInLobby);
  f("MapParent", MapParent);
  f("UICanvas", UICanvas);
  f("NoticeUICanvas", NoticeUICanvas);
  f("Setup_Sprite", Setup_Sprite);
  f("ForceSetup_SpriteReload", _forceSetup_SpriteReload);
  f("RecommendationEffect", RecommendationEffect);
}

void MapStarter::OnWake() {
  Starter::OnWake();
  // The lobby brings no map of its own. If none is active, it enters the town last finished,
  // before `CheckSetup_Sprite` below asks for the current town's name.
  if (_isInLobby && !IsAnyMapActive())
    Controller_Map::Instance()->SumulatorEnterMap(Controller_Progress::Instance()->LastFinishCityName());
  CheckSetup_Sprite();
  // A town's map is started from the name of the open scene; the lobby has had its map entered
  // above.
  if (!_isInLobby) MapHandler::TryStartMap(Scenes::Active().Name());
  // Handlers that take the event as a parameter let `Subscribe` deduce its type. Those without a
  // parameter have to name the event in the template argument, as the sale, tutorial and level
  // subscriptions here do.
  EventManager::Subscribe(this, &MapStarter::OnPurchaseSuccess);
  EventManager::Subscribe(this, &MapStarter::OnSaveUploaded);
  EventManager::Subscribe<InGameSale_ReadyToShow>(this, &MapStarter::OnInGameSaleReadyToShow);
  // A replay asked for during a lesson sits in `_replayHandler`, and the end of the lesson
  // releases it.
  EventManager::Subscribe<Tutorial_Finish>(this, &MapStarter::ReplayWaitingLevel);
  EventManager::Subscribe(this, &MapStarter::TryShowWinAnim);
  // The hard levels' marks sit on their nodes, which enable in their own time.
  EventManager::Subscribe<Map_LevelsInitialized>(this, &MapStarter::SetupDifficultLevels);
  TutorialHelper::OpenGivenBoosters();
  for (const BoosterName booster : {BoosterName::Waiter, BoosterName::SuperCombo})
    Controller_Boosters::Instance()->TryOpenNewBooster(booster);
  CallLater(1, [] { EmitPlacement("city_map"); });
}

void MapStarter::OnEnable() { EventManager::Fire(MapDebug_Open{}); }

void MapStarter::OnStart() {
  Starter::OnStart();
  // Dragging the map and the board needs more frames than the cooking scenes allow themselves.
  if (_isInLobby) Application::SetTargetFrameRate(LobbyFramesPerSecond);
  // Asked a second time because `OnWake` may have started the map after its own request. With a
  // setup already in hand this does nothing unless the reload is forced.
  CheckSetup_Sprite();
  // `MapStage` looks for the stage under this same first child.
  if (MapParent && MapParent->ChildCount() > 0) MapParent->GetChild(0)->SetActive(true);
  // Held back from here until `PostStart` restores it, so that setting up the locks and centring
  // the map run with the handler suppressed. The two calls belong together: a new early exit
  // between them would leave it suppressed.
  Controller_Progress::Instance()->SuppressRoadLockerStateHandler();
  // The lobby has no road, so its lockers are not set up there.
  if (!_isInLobby) _levelsLock.Init();
  if (MapHandler::IsCustomMap()) {
    // The renovation town opens on the level last won there, so that the player sees the road ahead of it.
    const auto& renovation = Controller_Extra_Content_Event::Instance();
    if (renovation && renovation->IsMapActive()) {
      const LevelId& current = renovation->CurLevelId();
      // One level back from the current one: at index 5 the map centres on 4. Index 0 has nothing
      // before it and is used as it is, which keeps the index from going negative.
      const LevelId level = current.LevelIndex() >= 1
                                ? LevelId(current.RegionId(), current.LevelIndex() - 1, LevelType::ExtraContent)
                                : current;
      Map_Centering::CenterToLevel(level, Reasons::LastFinished, true);
    }
  } else {
    // The serve streak's start window sent the player here for its level.
    Controller_Marathon& marathon = *Controller_Marathon::Instance();
    // The order of the tests matters. `NeedCenter` is read and cleared once the event is known to
    // be active, and it stays cleared even if the town then turns out to be another one. While the
    // event is inactive the flag is left alone.
    const bool toMarathon = marathon.IsEventActive() && std::exchange(marathon.NeedCenter, false) &&
                            CityHelper::CurCityName() == marathon.CurCityName();
    // Without a streak level to go to, the map opens on the furthest level unlocked.
    Map_Centering::CenterToLevel(
        toMarathon ? marathon.CurLevelId() : Controller_Progress::Instance()->UnlockedMaxLevelId(),
        Reasons::LastFinished, true);
  }
  CheckCityFirstEnter();
  // Remembered so that `GoToWorldMap` and `TryGoToCustomMap` can tell whether this scene's map is
  // still the active one, and ignore a request that comes after another has taken over.
  _activeHandler = MapHandler::Active();
  Controller_Map_Build::Instance()->OnCityEnter(CityHelper::CurCityName());
  // Last, so that the lessons' steps see the map centred and the town entered.
  _mapTutorial.Init();
}

// Announces the finished start and then begins the downloads. The locker handler is restored
// before the first early return, so that it comes back whichever way the method ends.
void MapStarter::PostStart() {
  Starter::PostStart();
  EventManager::Fire(Map_PostStart{});
  Controller_Progress::Instance()->RestoreRoadLockerStateHandler();
  // With no active map there is nothing to download for, and `Map_Open` is not sent.
  if (!Controller_Map::Instance()->IsMapActive()) return;
  // A deprecated version goes back to start-up before a download is asked for.
  if (Features::Version_CanBeDeprecated() && Controller_Version::Instance()->IsDeprecated())
    return Controller_Map::Instance()->GoToStartUp();
  // The current town's own bundle is requested ahead of the remaining start-up ones.
  Context_Cooking::Instance().BundleLoader().DownloadTag(GetCurrentBundleTag());
  Helper_Bundles::TryDownloadAllStartupTags();
  Controller_Advent_Calendar::Instance()->CheckNewReward();
  EventManager::Fire(Map_Open{});
}

void MapStarter::PostStart2() {
  Starter::PostStart2();
  // On a town's map the lobby's queue is not there: the cooking events' due windows come first, never over a lesson,
  // and ahead of a continue or a replay, which wait for open windows.
  if (!_isInLobby && IsAnyMapActive() && !IsTutorialActive()) {
    // A won level's reward flies first: the pass's crowns reach its button before its window says what they bought.
    _dueWindowsWaiting = true;
    // Tried right away for the case that nothing is in the way; otherwise the flag stays set and
    // `OnUpdate` tries again each frame.
    ShowDueWindowsAfterCollect();
  }
  if (IsAnyMapActive()) Helper_Window::OnMapLoad();
  if (IsAnyMapActive()) Controller_Daily_Rewards::Instance()->CheckNewReward();
  BackButton::AddCallback({this, &MapStarter::OnBack});
  // `_replayLevel` is true here if a replay has already run in this scene, as the handler built in
  // `TryReplayLevel` sets it.
  Controller_In_Game_Sale::Instance()->CheckReplayLevel(_replayLevel);
}

void MapStarter::OnBack() {
  // The lobby answers the key itself, but only a scene with a callback has its cooking windows closed by it.
  if (_isInLobby) return;
  // A custom map's handler decides for itself where back leads, while a town's map goes to the
  // world map through the checks in `GoToWorldMap`.
  MapHandler::IsCustomMap() ? MapHandler::Active()->GoBack() : GoToWorldMap();
}

void MapStarter::OnUpdate() {
  Starter::OnUpdate();
  // A conflict between saves sends the player back to the start, but not in the middle of a
  // lesson; the check runs each frame, so it takes effect once the lesson is over.
  if (!IsTutorialActive() && Controller_Download::Instance()->HasConflictedState()) GoToStart();
  ShowDueWindowsAfterCollect();
  // Nodes enable in their own time; pieces that sit on a node wait for this. The nodes are told of before the
  // player's first touch is.
  if (!_isLevelsInitialized && !Level::Instances().empty()) {
    // Set before the event is fired, so that it goes out once in this component's life, even if
    // more nodes enable later.
    _isLevelsInitialized = true;
    EventManager::Fire(Map_LevelsInitialized{});
  }
  TrackActivity();
}

// Lets other code hold its popups back while this map still owes the player something: from
// `PostStart2` until the due windows have had their turn, and whenever a collected reward is
// waiting.
bool MapStarter::IsHoldingPopups() const {
  // The lobby's own start-up pass and popups keep their turns.
  return !_isInLobby && (_dueWindowsWaiting || Helper_Collect::IsRewardWaiting());
}

// Runs from `PostStart2` and then each frame, but acts once, because `_dueWindowsWaiting` is
// cleared on the first pass that finds no reward waiting and no window in progress or active.
void MapStarter::ShowDueWindowsAfterCollect() {
  if (!_dueWindowsWaiting || Helper_Collect::IsRewardWaiting() || HasWindowsInProgress() ||
      Manager_Window::Instance().HasAnyActiveWindows())
    return;
  // Cleared before the lesson check, so a lesson that is running at this moment drops the due
  // windows for this visit instead of delaying them.
  _dueWindowsWaiting = false;
  // A lesson that began meanwhile keeps the screen to itself, as one at the map's start does.
  if (IsTutorialActive()) return;
  ShowDueCookEventWindows();
  ShowDuePassWindows();
}

// Sends a single `Map_Activity`: with true at the first press or held pointer, or with false once
// more than five seconds have gone by without one.
void MapStarter::TrackActivity() {
  const bool hasActivity = Input::WasAnythingPressed() || Input::IsPointerHeld();
  // The exchange comes last in the condition, so the flag is not set until there is something to
  // report. Moved to the front, it would mark the event as sent on the first idle frame.
  if ((hasActivity || _activityTimer > InactivityTime) && !std::exchange(_activityTracked, true))
    EventManager::Fire(Map_Activity{hasActivity});
  _activityTimer += FrameTime::Delta();
}

void MapStarter::OnApplicationFocus(bool focused) {
  Starter::OnApplicationFocus(focused);
  // Losing focus needs nothing beyond the base class; the checks below are for coming back.
  if (!focused) return;
  Helper_Window::OnAppFocus();
  Controller_Advent_Calendar::Instance()->CheckNewReward();
  // A day may have turned while the game was away.
  if (IsAnyMapActive()) Controller_Daily_Rewards::Instance()->CheckNewReward();
}

void MapStarter::TryShowWinAnim(const Map_WinLevel& e) {
  // The effect has to wait until the win's windows are gone, so a win with a recommendation only
  // arms the listener here.
  if (e.Recommendation) EventManager::Subscribe(this, &MapStarter::OnWindowHide);
}

void MapStarter::OnWindowHide(const Window_Hide&) {
  // Each closing window lands here, and the listener stays on while others are still in progress.
  if (HasWindowsInProgress()) return;
  // Taken off before the effect plays, so that the next window the player closes does not play it
  // again.
  EventManager::Unsubscribe(this, &MapStarter::OnWindowHide);
  ShowRecommendationEffect(Controller_Progress::Instance()->LastFinishLevelId());
}

// Flies a copy of the effect from the finished level's node to the next billboard and then starts
// the building of what comes next. Without an effect prefab the whole method is skipped, building
// included; a missing node or billboard costs just the flight.
void MapStarter::ShowRecommendationEffect(const LevelId& level) {
  if (!RecommendationEffect) return;
  const Ref<Level> node = FindLevelById(level);
  const Ref<Billboard> billboard = FindNextBillboardForLevel(level);
  // `MapParent` is preferred, then the node's own parent; with neither, the copy is created with
  // an empty parent.
  const Ref<Transform> parent = MapParent ? MapParent : node ? node->GetTransform().Parent() : Ref<Transform>();
  const Ref<SceneObject> copy = Instantiate(RecommendationEffect, parent);
  const Ref<Controller_Bezier> flight = copy ? copy->GetComponent<Controller_Bezier>() : nullptr;
  if (node && billboard && flight) {
    const Vector3 from = node->GetTransform().Position(), to = billboard->GetTransform().Position();
    flight->StartPnt = from;
    flight->EndPnt = to;
    // The middle point is halfway between the ends and raised by 40 to bend the path. From (0, 0,
    // 0) to (100, 20, 0) the halfway point is (50, 10, 0), so the curve is drawn through (50, 50,
    // 0).
    flight->MiddlePnt = (from + to) * 0.5f + Vector3{0, 40, 0};
    flight->GetTransform().SetPosition(from);
    flight->InvokeOnPlay();
  } else if (copy) {
    // A copy that cannot fly is removed at once, or it would stay on the map.
    copy->DestroyNow();
  }
  // After the last level there is nothing to build towards.
  if (!Controller_City::Instance()->GetNextLevel(level, false, false)) return;
  for (const Ref<Cafe>& cafe : Cafe::Instances()) {
    // The cafe to build is the one whose previous region is the region of the finished level.
    if (cafe->PrevRegionId() == level.RegionId()) cafe->TryShowAnim_Building();
  }
  if (Controller_Map_Build::Instance()->IsCurCityIsBuildMeta())
    Controller_Map_Build::Instance()->UnlockRegion(level.RegionId().RegionIndex());
}

void MapStarter::OnDestroy() {
  // This also runs in the lobby, where `_levelsLock.Init` was skipped, so `DeInit` has to accept
  // locks that were not set up.
  _levelsLock.DeInit();
  _mapTutorial.DeInit();
  Starter::OnDestroy();
  EventManager::Fire(Map_Close{});
}

bool MapStarter::IsAnyMapActive() { return MapHandler::Active(); }

// Looks at the current window alone; a collect window still waiting in the queue does not count.
bool MapStarter::IsCollectionProcess() {
  const Ref<Controller_Window> current = Manager_Window::Instance().CurrentWindow();
  return current && current->Type == WindowType::Window_Collect;
}

NetBundleTags MapStarter::GetCurrentBundleTag() {
  return Helper_Bundles::GetStartupBundleTagForCity(Controller_Map::Instance()->CurCityName());
}

void MapStarter::TrySetupMusic() { Music = Resolver_Music::GetMusicForActiveScene(); }

void MapStarter::CheckSetup_Sprite() {
  // A setup in hand is kept unless the reload is forced, which makes repeated calls cheap.
  if (Setup_Sprite && !_forceSetup_SpriteReload) return;
  std::string city = CityHelper::CurCityName();
  // A custom map may have no town name, and `ExtraMap` is then the key its sprites are asked for
  // under.
  if (city.empty() && MapHandler::IsCustomMap()) city = "ExtraMap";
  // The answer may come later, so `Setup_Sprite` can still be empty after this call. An empty
  // answer leaves the earlier setup in place. The type is written `::Setup_Sprite` because the
  // member of the same name hides it inside the class.
  Controller_Sprite_Setup::Instance()->GetSetup_SpriteAsync(city, {this, [this](const Ref<::Setup_Sprite>& setup) {
                                                                     if (setup) Setup_Sprite = setup;
                                                                   }});
}

// Opens the level parked in `_continueLevel`, if there is one. The early returns here do not clear
// it, so a call that comes at a bad moment can be repeated later.
void MapStarter::TryContinueLevel() {
  // On a town's own levels the cup's name window comes first, once the player has scored.
  if (const auto& cup = Controller_Tournament::Instance();
      cup && !_isInLobby && MapHandler::LevelType() == LevelType::Normal && cup->NeedShowWindow_Tournament_Login()) {
    return;
  }
  // In the lobby the region popup lists the streak's level among the city's, marked as its target.
  if (IsTutorialActive() || IsMarathonPending() || (!_isInLobby && TryContinueMarathonLevel()) ||
      IsPlayWindowActive() || !_continueLevel.IsExists())
    return;
  // In the lobby the road goes on in the region popup, which lists the next level among the city's.
  const auto open = [this] {
    // Emptied before the window opens, so a second call stops at the `IsExists` check.
    const LevelId level = std::exchange(_continueLevel, {});
    _isInLobby ? OpenLevelEntry(level) : OpenPlayWindow(level);
  };
  // A renovating town's map holds every tenth level back a while; the lobby has no town to watch. The level is
  // taken at once, so that a later call meanwhile opens nothing a second time.
  const bool isBuilding = !_isInLobby && Controller_Map_Build::Instance()->IsCurCityIsBuildMeta() &&
                          (_continueLevel.LevelIndex() + 1) % 10 == 0;
  // Level indices start at zero: index 9 is the tenth level, (9 + 1) % 10 is 0, and it waits for
  // `BuildingSeconds`; index 8 opens at once.
  if (!isBuilding) return open();
  CallLater(BuildingSeconds, [this, level = std::exchange(_continueLevel, {})] {
    // If the player has opened a play window during the wait, that one stays and the held level is
    // dropped.
    if (!IsPlayWindowActive()) OpenPlayWindow(level);
  });
}

void MapStarter::TryReplayLevel(const LevelId& level, std::vector<BoosterName> boosters) {
  // A character's gift and the streak's reward are handed over first; the player replays from the map after them.
  if (IsAnyOpenableNPC() || IsMarathonPending()) return;
  // Read now and captured, not read again when the handler runs: a replay held over from a lesson
  // still centres unforced.
  const bool isForced = !IsTutorialActive();
  // Captures copies of the level and the boosters, because the handler can outlive this call by a
  // whole lesson. There is one slot, so a later request replaces a waiting one.
  _replayHandler = [=, this] {
    Map_Centering::CenterToLevel(level, Reasons::SelectedLevel, isForced);
    _replayLevel = true;
    // Grind levels have their own readiness check and leave before the lives are looked at.
    if (level.IsGrindLevel()) return TryReplayGrindLevel(level, boosters);
    OpenPlayWindow(level, boosters);
    // The lives window is requested after the play window, for a player who has no life left to
    // start with.
    if (Controller_Lives::Instance()->Lives() < 1) OpenWindow_Lives();
  };
  if (isForced) ReplayWaitingLevel();
}

void MapStarter::ReplayWaitingLevel() {
  // Moved out of the slot before it is called, so it runs once and a replay stored during the call
  // is not wiped. An empty slot does nothing.
  if (const Action<> replay = std::exchange(_replayHandler, {})) replay();
}

void MapStarter::TryReplayGrindLevel(const LevelId& level, const std::vector<BoosterName>& boosters) {
  // A grind town that is not ready shows its timer instead of the level.
  if (!Controller_Grind::Instance()->IsGrindCityReady(level.RegionId().CityName()))
    return ShowWindow_Level_Timer(level.RegionId());
  OpenPlayWindow(level, boosters);
}

void MapStarter::CenterCameraAndTryPlayLevel(const LevelId& level) {
  Map_Centering::CenterToLevel(level, Reasons::Replay, false);
  // The camera gets 1.3 seconds to move. Lives and immortality are read after that, so what
  // changed meanwhile counts.
  CallLater(1.3f, [=, this] {
    const bool canPlay =
        Controller_Lives::Instance()->Lives() > 0 || Controller_Immortality::Instance()->IsActualImmortal();
    canPlay ? OpenPlayWindow(level) : OpenWindow_Lives();
  });
}

void MapStarter::OpenPlayWindow(const LevelId& level, const std::vector<BoosterName>& boosters) {
  // Does nothing if a play window is already open, or if the level belongs to a custom map that is
  // not available now.
  if (IsPlayWindowActive() || (level.IsCustomLevel() && !MapHandler::IsCustomMapAvailable(level.LevelType()))) return;
  // Called before the window is opened, so that window events do not get in its way.
  Helper_Window::SuppressWindowEventsForShortTime();
  SafeOpenWindow<PlayWindow>([level, boosters](PlayWindow& window) { window.Show(level, boosters); });
}

// Unlike `OpenPlayWindow`, it goes through the manager's queue and carries no boosters.
void MapStarter::EnqueuePlayWindow(const LevelId& level) {
  if (IsPlayWindowActive()) return;
  Helper_Window::SuppressWindowEventsForShortTime();
  Manager_Window::Instance().ShowOrEnqueueSingleWindow<PlayWindow>([level](PlayWindow& window) { window.Show(level); });
}

// The lobby's way into a level: the region popup, moved to that level. When a window is in the way
// the method queues itself again, so all the checks are made afresh on the next try.
void MapStarter::OpenLevelEntry(const LevelId& level) {
  // Without the lobby's view controller there is no region popup, and the play window takes its
  // place.
  if (!UIViewController::Instance()) return OpenPlayWindow(level);
  // The truck's next level is the region popup's own, which came back on the truck: once that closes, the town's
  // levels must not open in its place.
  if (level.IsExtraMapLevel()) return;
  // A collect window is handled before the general check below, although it would hold the level
  // back there too.
  if (IsCollectionProcess()) return WaitForWindow_Collect({this, [this, level] { OpenLevelEntry(level); }});
  // A window that came first, such as a sale, keeps the next level waiting rather than dropping it.
  if (HasWindowsInProgress()) {
    return Manager_Window::Instance().EnqueueCallback({this, [this, level] { OpenLevelEntry(level); }});
  }
  // A popup that is already open is left as the player has it, without jumping.
  if (UIViewController::CheckView(ViewDB::Regional)) return;
  if (const auto popup = UIViewController::ShowView<RegionalView>(ViewDB::Regional, level.RegionId().CityName()))
    popup->Jump(level);
}

// Has three outcomes: behind a collect window the action is queued, with no window in progress it
// runs at once, and behind some other window it is dropped. A caller that must not lose its action
// has to check for other windows first, as `OpenLevelEntry` does.
void MapStarter::WaitForWindow_Collect(Action<> action) {
  if (IsCollectionProcess()) return Manager_Window::Instance().EnqueueCallback(std::move(action));
  if (!HasWindowsInProgress()) action();
}

void MapStarter::GoToUpgrade(const RegionId& region) {
  WaitForWindow_Collect({this, [region] {
                           // Checked when the action runs, since the map may have been left while
                           // the collect window was open.
                           if (Controller_Map::Instance()->IsMapActive())
                             Controller_Map::Instance()->GoToUpgrade(region);
                         }});
}

void MapStarter::GoToWorldMap() {
  // A request from a scene whose map is no longer the active one is ignored.
  if (MapHandler::Active() != _activeHandler) return;
  WaitForWindow_Collect([] {
    // Asked for again because the wait can outlast the map; the handler checked above may be gone
    // by now.
    IMapHandler* map = MapHandler::Active();
    if (!map) return;
    EventManager::Fire(ExtraMap_GoBack{});
    map->GoToWorldMap();
  });
}

void MapStarter::GoToStart(bool reset) {
  if (IMapHandler* map = MapHandler::Active()) map->GoToStart(reset);
}

void MapStarter::TryGoToCustomMap(LevelType levelType) {
  if (MapHandler::Active() == _activeHandler) MapHandler::TryGoToCustomMap(levelType);
}

// True means the window can be opened now. Otherwise the answer is false at once, even if a
// download starts, and the caller has to ask again later.
bool MapStarter::IsReadyOrFetch(WindowClass window) {
  if (ILoader_Window_Content::Instance().IsWindowReady(window)) return true;
  // What is already on its way is pointed at rather than asked for again.
  if (const Ref<Content_Loading> panel = Content_Loading::Current(); panel && panel->IsActualActive()) {
    panel->DoShake();
    return false;
  }
  // The download starts after the player agrees. A refusal does nothing, and a failure is logged
  // without reaching the caller.
  RequestTagDownloadPermission(NetBundleTags::post_startup)
      .Then([](bool isGranted) {
        if (isGranted) Context_Cooking::Instance().BundleLoader().DownloadTag(NetBundleTags::post_startup);
      })
      .Catch([](const Failure& failure) { Log::TraceException(failure.Get()); });
  return false;
}

void MapStarter::OpenWindow_Notice(NoticeMessageTypes type) {
  OpenAfterCollect<Window_Notice>([type](Window_Notice& window) { window.Show(type); });
}

void MapStarter::OpenWindow_Lives() { OpenAfterCollect<Window_Lives>(); }

void MapStarter::OpenShopWindow(ShopTabs tab, bool inWindow, const std::string& from) {
  // Copies the tab and the source text, as the window may run this after the caller's string is
  // gone. With `inWindow` the shop is shown directly through the manager; otherwise it goes
  // through `SafeOpenWindow`.
  const Action<ShopWindow&> show = [=](ShopWindow& window) { window.Show(tab, from); };
  inWindow ? Manager_Window::Instance().ShowWindow<ShopWindow>(show) : SafeOpenWindow<ShopWindow>(show);
}

void MapStarter::OpenWindow_SettingsTab(int tab) {
  // The lesson event is sent before the window is requested, so it does not depend on whether the
  // window opens.
  Controller_Tutorial::Instance()->EmitEvent("open_settings_window");
  SafeOpenWindow<Window_Settings>([tab](Window_Settings& window) { window.Show(tab); });
}

void MapStarter::OpenHelpWindow() {
  Manager_Window::Instance().ShowWindow<HelpWindow>([](HelpWindow& window) { window.Show(); });
}

void MapStarter::OpenWindow_Help_Info(HelpType type) {
  Manager_Window::Instance().ShowWindow<Window_Help_Info>([type](Window_Help_Info& window) { window.Show(type); });
}

void MapStarter::ShowWindow_Booster_Hint(BoosterName booster) {
  SafeOpenWindow<Window_Booster_Hint>([booster](Window_Booster_Hint& window) { window.Show(booster); });
}

void MapStarter::OpenWindow_Question(const LevelId& level) {
  SafeOpenOptionalWindow<Window_Question>([level](Window_Question& window) { window.Show(level); });
}

void MapStarter::ShowWindow_Level_Lock(const LevelId& level, int subLevel) {
  SafeOpenWindow<Window_Level_Lock>([level, subLevel](Window_Level_Lock& window) { window.Show(level, subLevel); });
}

void MapStarter::ShowWindow_Stars(int grade, int billboardIndex) {
  SafeOpenOptionalWindow<Window_Stars>(
      [grade, billboardIndex](Window_Stars& window) { window.Show(grade, billboardIndex); });
}

void MapStarter::ShowWindow_Level_Timer(const RegionId& region) {
  SafeOpenWindow<Window_Level_Timer>([region](Window_Level_Timer& window) { window.Show(region); });
}

void MapStarter::TryOpenWindow_Factory_Question() {
  // The factory's definition gives its first level as one running number over all towns, which is
  // turned into a level's id for the window.
  const LevelId opening = LevelId::FromGlobalIndex(Controller_Defs::Instance()->Defs().Factory.MinLevel);
  SafeOpenOptionalWindow<Window_Factory_Question>([opening](Window_Factory_Question& window) { window.Show(opening); });
}

Ref<Bigboard_Booster> MapStarter::FindBigboard_Booster(BoosterName booster) {
  for (const Ref<Bigboard_Booster>& board : FindComponents<Bigboard_Booster>()) {
    if (board->Booster == booster) return board;
  }
  return {};
}

bool MapStarter::IsAnyOpenableNPC() {
  // Empty entries among the instances are skipped.
  return std::ranges::any_of(NPC::Instances(), [](const Ref<NPC>& npc) { return npc && npc->IsOpenable(); });
}

void MapStarter::OpenWindow_Factory_Upgrade(bool safe) {
  // The unsafe way waits behind a collect window by `OpenAfterCollect`; the safe one leaves the
  // decision to `SafeOpenWindow`.
  if (!safe) return OpenAfterCollect<Window_Factory_Upgrade>();
  SafeOpenWindow<Window_Factory_Upgrade>();
}

void MapStarter::OpenWindow_Factory_Almost_Full(Action<> collect) {
  SafeOpenWindow<Window_Factory_Almost_Full>([collect](Window_Factory_Almost_Full& window) { window.Show(collect); });
}

void MapStarter::OpenWindow_Reset_Cake_Timer() {
  SafeOpenOptionalWindow<Window_Reset_Cake_Timer>([](Window_Reset_Cake_Timer& window) { window.Show(); });
}

// A town's map counts the cupcakes in on its own block; the lobby has only its button to fly them to.
void MapStarter::ShowCakesEffect_Spawn(int amount, const Ref<Transform>& start) {
  // Looked up on each call, as the lobby has none. The plain flight is used when there is no stage
  // or when the stage answers false.
  const Ref<Map::StageUI> stage = FindComponent<Map::StageUI>();
  if (!stage || !stage->ShowCakesEffect_Spawn(amount, start)) CakeFlight::Spawn(amount, start, CakesTarget());
}

void MapStarter::ShowCakesLostEffect(int lost, const Ref<Transform>& start) {
  const Ref<Map::StageUI> stage = FindComponent<Map::StageUI>();
  if (!stage || !stage->ShowCakesLostEffect(lost, start)) CakeFlight::Lost(lost, start);
}

void MapStarter::OpenWindow_Map_End() {
  SafeOpenOptionalWindow<Window_Map_End>([](Window_Map_End& window) { window.Show(); });
}

void MapStarter::OpenWindow_Billboard(const LevelId& level) {
  SafeOpenWindow<Window_Billboard>([level](Window_Billboard& window) { window.Show(level); });
}

void MapStarter::OpenRestaurantWindow(const RegionId& region) {
  SafeOpenOptionalWindow<Window_Restaurant>([region](Window_Restaurant& window) { window.Show(region); });
}

// True means the window was shown or queued. False means the region has been rewarded already or
// the window's content is not ready, and the caller may go on with something else.
bool MapStarter::TryOpenCongratsWindow(const RegionId& region) {
  if (Controller_Progress::Instance()->IsRewardedForRegion(region) ||
      !ILoader_Window_Content::Instance().IsWindowReady(WindowClass::Of<Window_Restaurant_Complete>()))
    return false;
  Manager_Window::Instance().ShowOrEnqueueSingleWindow<Window_Restaurant_Complete>(
      [region](Window_Restaurant_Complete& window) { window.Show(region); });
  return true;
}

void MapStarter::ShowNotification_Ad(const std::string& message) {
  SafeOpenWindow<Notification_Ad>([message](Notification_Ad& window) { window.Init(message); });
}

void MapStarter::ShowNotification_Achievement(const std::string& name) {
  SafeOpenWindow<Notification_Achievement>({this, [name](Notification_Achievement& notice) { notice.Init(name); }});
}

bool MapStarter::IsAchievementNoticeShown() const {
  return Manager_Window::Instance().IsTypeEnqueued(WindowClass::Of<Notification_Achievement>());
}

void MapStarter::ShowWindow_Collect(Action<Window_Collect&> init) {
  Manager_Window::Instance().ShowWindow<Window_Collect>(std::move(init));
}

// The lobby has no counters for cooking gold and boosters: they go to the button that leads to the restaurants.
Ref<Transform> MapStarter::GoldTarget() {
  // On the food court's map its stars stand where the gold would.
  return TargetAt(HudAnchor::RegionalButton, "GoldTarget", "MapUI/TopUI/Gold", "MapUI/TopUI/FoodCourt");
}
Ref<Transform> MapStarter::ShopTarget() {
  return TargetAt(HudAnchor::RegionalButton, "ShopTarget", "MapUI/Stage/CityMapUI/Shop");
}
Ref<Transform> MapStarter::CakesTarget() {
  return TargetAt(HudAnchor::RegionalButton, "CakesTarget", "MapUI/Stage/CityMapUI/Cakes");
}
// Spoons and lives have counters of their own in the lobby, unlike gold, shop and cakes, which
// share the regional button.
Ref<Transform> MapStarter::SpoonTarget() { return TargetAt(HudAnchor::Jewel, "SpoonTarget", "MapUI/TopUI/Spoons"); }
Ref<Transform> MapStarter::LivesTarget() { return TargetAt(HudAnchor::Lives, "LivesTarget", "MapUI/TopUI/Lives"); }

Ref<Transform> MapStarter::MapStage() const {
  // The stage is the first child of the parent's first child. Each step is checked, so an empty or
  // half-built map gives an empty reference.
  if (!MapParent || MapParent->ChildCount() == 0 || MapParent->GetChild(0)->ChildCount() == 0) return {};
  return MapParent->GetChild(0)->GetChild(0);
}

void MapStarter::OnPurchaseSuccess(const Purchase_Success& e) {
  const auto* purchase = Controller_Purchases::Instance()->GetPurchaseByProductId(e.ProductId, false);
  // A product that is not among the known purchases is left alone.
  if (!purchase) return;
  // The loading window is hidden before the check below, so that it is not itself taken for a
  // window in progress.
  if (const auto top = Manager_Window::Instance().CurrentWindow(); top && top->GetComponent<Window_Loading>())
    top->Hide();
  // With another window still in progress, no reward is passed to the collect helper from here.
  if (HasWindowsInProgress()) return;
  Helper_Collect::Instance().AddPurchaseReward(
      purchase->Reward, Info_Immortality_Purchases::GetRewardImmortality(purchase->Name, purchase->Reward));
}

// After a food truck level the lobby brings the truck's level list back by itself.
bool MapStarter::IsTruckListDue() {
  const Ref<Controller_Extra_Map>& truck = Controller_Extra_Map::Instance();
  // The truck controller is tested before it is used, as it may not exist.
  return Controller_Level::Instance()->LastLevelId().IsExtraMapLevel() && truck && truck->IsEventActive();
}

void MapStarter::OnInGameSaleReadyToShow() {
  // A pack after a win waits, as the other offers do, until the lobby's first hour is over.
  if (Controller_In_Game_Sale::Instance()->CurrentPlacement == InGameSalePlacement::AfterLevelComplete &&
      !EventPopupViews::FirstHourOver()) {
    return;
  }
  // The name is read once and captured, so the queued callback shows this pack even if the sale
  // has moved on by then. An empty name means there is nothing to show.
  const std::string pack = Controller_In_Game_Sale::Instance()->GetPackNameToShow();
  if (pack.empty()) return;
  // After a win it waits for the win's rewards and lessons on the map; in the shop it answers the player's own tab.
  if (Controller_In_Game_Sale::Instance()->CurrentPlacement != InGameSalePlacement::AfterLevelComplete)
    return ShowWindow_Booster_Sale_Pack(pack);
  // The tests inside run when the queue reaches the sale, not now, because by then the player may
  // be on the way to a level.
  Helper_Window::Enqueue(BoosterSalePriority, {this, [this, pack] {
                                                 // In the lobby a player on the way into the next level, by its
                                                 // button or the level list that comes back, is not stopped by a
                                                 // sale; it waits for the next return home.
                                                 if (_isInLobby && (_continueLevel.IsExists() || IsTruckListDue() ||
                                                                    UIViewController::CheckView(ViewDB::Regional)))
                                                   return true;
                                                 // Both ways out return true, so the queue gets the
                                                 // same answer for a skipped sale as for a shown one.
                                                 ShowWindow_Booster_Sale_Pack(pack);
                                                 return true;
                                               }});
}

void MapStarter::OnSaveUploaded(const Download_SaveUploaded& e) {
  // During a lesson the first failure is not marked as shown.
  if (e.IsFirstFail && !IsTutorialActive()) Controller_Download::Instance()->MarkFirstFailAppeared();
}

void MapStarter::ForceUpgrade(const RegionId& region, const std::string& name) {
  // When the balance is short, the full price is added and not the difference: with 60 in hand and
  // a price of 100 it grows to 160, which covers the upgrade.
  const PriceInfo price = Controller_Upgrades::Instance()->GetUpgradePrice(region, name);
  if (!Controller_Balance::Instance()->IsEnough(price))
    Controller_Balance::Instance()->AddBalance(price, "UpgradeByCheat");
  Controller_Upgrades::Instance()->TryUpgrade(region, name);
}

void MapStarter::UpgradeAll(const RegionId& region) {
  // One attempt per upgrade and call, so an upgrade with several levels takes several calls.
  for (const auto& [name, upgrade] : Controller_City::Instance()->GetRegionUpgrades(region)) ForceUpgrade(region, name);
}

bool MapStarter::CanUpgradeAny(const RegionId& region) {
  const Controller_Upgrades& upgrades = *Controller_Upgrades::Instance();
  for (const auto& [name, upgrade] : Controller_City::Instance()->GetRegionUpgrades(region)) {
    // One upgrade below its top level is enough. A region without upgrades gives false.
    if (upgrades.GetUpgradeLevel(region, name) < upgrades.GetMaxUpgradeLevel(region, name)) return true;
  }
  return false;
}

bool MapStarter::IsUpgradeAny(const RegionId& region) {
  for (const auto& [name, upgrade] : Controller_City::Instance()->GetRegionUpgrades(region)) {
    if (Controller_Upgrades::Instance()->GetUpgradeLevel(region, name) > 0) return true;
  }
  return false;
}

void MapStarter::ForceUpgradeAll(const RegionId& region) {
  // The debug setting is checked here and not in `UpgradeAll`, which works without it.
  if (Configs::Current().EnableDebugGUI) UpgradeAll(region);
}

void MapStarter::EnableBoostersEarlyAccess() { Controller_Boosters::Instance()->EnableEarlyAccess(); }

void MapStarter::RestoreAllLives() {
  // Ends when the controller reports that no life could be restored.
  while (Controller_Lives::Instance()->TryRestoreOneLive()) {
  }
}

void MapStarter::AddImmortality() {
  constexpr int Minutes = 30;
  // Both calls take the same constant, so that the time granted and the time handed to the collect
  // helper agree.
  Controller_Progress::Instance()->ApplyReward({}, Minutes, "Cheat");
  Helper_Collect::Instance().AddExtraMapReward({}, Minutes);
}

void MapStarter::LoseAllBoosters() {
  for (const BoosterName booster : Controller_Boosters::GetAllBoosters())
    Controller_Boosters::Instance()->SubBooster(booster, 1000);
  Controller_Social_Boost::Instance()->ResetCount();
}

void MapStarter::LoseAllCupcakes() {
  Controller_Boosters& boosters = *Controller_Boosters::Instance();
  boosters.SubBooster(BoosterName::Cakes, boosters.GetBoosterCount(BoosterName::Cakes));
}

bool MapStarter::IsLevelBillboardOpened(const LevelId& level) const {
  // A road without lockers has nothing to hold a level back, so each level counts as open.
  return _levelsLock.Lockers().empty() || _levelsLock.IsLevelBillboardOpened(level);
}

void MapStarter::SetupDifficultLevels() {
  // Reuses the indicator component if it is already there, so a repeated call does not add a
  // second one.
  if (!_isInLobby) GetObject().GetOrAddComponent<Placer_Hard_Level_Indicator>()->SetupIndicator();
}

// Searches the nodes that have enabled so far. Before `Map_LevelsInitialized` there may be none,
// so callers have to expect an empty reference.
Ref<Level> MapStarter::FindLevelById(const LevelId& level) {
  for (const Ref<Level>& node : Level::Instances()) {
    if (node->GetLevelId() == level) return node;
  }
  return {};
}

Ref<GrindLevel> MapStarter::FindGrindLevelById(const LevelId& level) {
  for (const Ref<GrindLevel>& node : GrindLevel::Instances()) {
    if (node->GetLevelId() == level) return node;
  }
  return {};
}

Ref<Cafe> MapStarter::FindCafeForRegion(const RegionId& region) {
  for (const Ref<Cafe>& cafe : Cafe::Instances()) {
    if (cafe->RegionId() == region) return cafe;
  }
  return {};
}

// By the level's region, so that a level behind one of the region's billboards still has its restaurant.
Ref<Cafe> MapStarter::FindCafeForLevel(const LevelId& level) { return FindCafeForRegion(level.RegionId()); }

Ref<Cafe> MapStarter::FindNextCafeForLevel(const LevelId& level) {
  const RegionId& region = level.RegionId();
  // Stays within the town: after region 2 it looks for region 3, and after the last region it
  // finds nothing rather than the next town's first cafe.
  return FindCafeForRegion({region.CityName(), region.RegionIndex() + 1});
}

Ref<Billboard> MapStarter::FindBillboardByIndex(int index) {
  for (const Ref<Billboard>& billboard : Billboard::Instances()) {
    if (billboard->Index == index) return billboard;
  }
  return {};
}

// Goes by the list of levels a billboard holds, where empty entries are skipped;
// `FindNextBillboardForLevel` goes by the one level it guards.
Ref<Billboard> MapStarter::FindBillboardForLevel(const LevelId& level) {
  for (const Ref<Billboard>& billboard : Billboard::Instances()) {
    if (std::ranges::any_of(billboard->Levels,
                            [&](const Ref<Level>& node) { return node && node->GetLevelId() == level; }))
      return billboard;
  }
  return {};
}

Ref<Billboard> MapStarter::FindNextBillboardForLevel(const LevelId& level) {
  Ref<Billboard> next;
  for (const Ref<Billboard>& billboard : Billboard::Instances()) {
    if (!billboard->Level) continue;
    const LevelId at = billboard->Level->GetLevelId();
    // Keeps the nearest guarded level that is not before the given one. With billboards at levels
    // 5, 10 and 15, level 7 gives 10, level 10 gives 10 itself, and level 16 gives none. The
    // instances may come in any order, as each match is compared with the best so far.
    if (level.IsLessOrEquals(at) && (!next || at.IsLess(next->Level->GetLevelId()))) next = billboard;
  }
  return next;
}

// By the level it guards, not by its index: a billboard that guards none is no first one.
Ref<Billboard> MapStarter::FindFirstBillboard() {
  Ref<Billboard> first;
  for (const Ref<Billboard>& billboard : Billboard::Instances()) {
    // The strict comparison keeps the one found first if two billboards guard the same level.
    if (billboard->Level && (!first || billboard->Level->GetLevelId().IsLess(first->Level->GetLevelId())))
      first = billboard;
  }
  return first;
}

Ref<Factory> MapStarter::FindFirstFactory() { return FindComponent<Factory>(); }

Ref<Button_Map_End> MapStarter::FindButton_Map_End() { return FindComponent<Button_Map_End>(); }
