// The watcher's lessons of the city map, its level-start window, the upgrades scene and the event maps; apart from
// the kitchen's, as they look at the map's own objects.
#include <algorithm>
#include <array>

#include "cooking/map/map_centering.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/world/button_map_end.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/config/booster_info.h"
#include "cooking/state/config/task_config.h"
#include "cooking/state/config/tutorial_info.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/features.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/extra_maps/controller_extra_map.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/live_ops/controller_advent_calendar.h"
#include "cooking/state/live_ops/controller_task.h"
#include "cooking/state/messaging/controller_message.h"
#include "cooking/state/social/controller_clans.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "cooking/tutorials/tutorial_helper.h"
#include "cooking/tutorials/tutorial_ui_target.h"
#include "cooking/tutorials/watcher_tutorial.h"
#include "cooking/ui/map/map_ui.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/scene_object.h"
#include "events/balance_events.h"
#include "events/building_events.h"
#include "events/extra_map_events.h"
#include "events/map_events.h"
#include "events/progress_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"

namespace {

namespace N = TutorialNames;

Controller_Tutorial& Tutorials() { return *Controller_Tutorial::Instance(); }
Controller_Progress& Campaign() { return *Controller_Progress::Instance(); }
Manager_Window& Windows() { return Manager_Window::Instance(); }

bool Request(const std::string& name) { return Tutorials().TryBeginTutorial(name, 0); }

const TutorialInfo* Find(std::string_view name) { return Controller_Defs::Instance()->FindTutorialInfo(name); }

LevelId NewYork(int region, int level) { return {"NewYork", region, level}; }

/// A town's map is open. The lobby names a town as well, the one its region popup plays from, but the map's lessons
/// point at the town map's own buttons; begun in the lobby, they would be dropped as cut off by its resumption of
/// saved lessons a second later.
bool IsCityMapActive() {
  const Ref<Controller_Map>& map = Controller_Map::Instance();
  const Ref<MapStarter>& starter = MapStarter::Instance();
  return map && map->IsMapActive() && !(starter && starter->IsInLobby());
}

bool IsMapCity(std::string_view city) { return IsCityMapActive() && Controller_Map::Instance()->CurCityName() == city; }

/// The first city is completed but its last reward still waits to be collected.
bool IsFirstCityRewardPending() {
  const CityInfo* first = Controller_City::Instance()->FirstCity();
  if (!first) return false;
  return Campaign().IsCityCompleted(first->Name) && !Campaign().FirstCityCompleted() &&
         !Campaign().IsLastRegionRewarded(first->Name);
}

/// Map lessons wait while the reward of a just-completed first city is pending.
bool IsDefaultMapTutorialsAllowed() { return IsCityMapActive() && !IsFirstCityRewardPending(); }

/// Nothing on the stack, queued or loading.
bool IsWindowsIdle() { return !Windows().HasWindows(); }

/// The lesson of the extra-content event's region, on that event's map.
bool IsExtraContentTutorialMatch(std::string_view name) {
  const Ref<Controller_Extra_Content_Event>& event = Controller_Extra_Content_Event::Instance();
  if (!event || !event->IsMapActive()) return false;
  const TutorialInfo* info = Find(name);
  return info && info->Region == event->CurRegionId();
}

/// Friend messages can be sent for lives, and a life is missing.
bool IsMapMessagesReady() {
  const Ref<Controller_Message>& messages = Controller_Message::Instance();
  return Features::Controller_Message() && IsCityMapActive() && !Controller_Lives::Instance()->IsMaxLives() &&
         messages && messages->IsReadyToUse();
}

/// The cutlets are recommended for the level and can be bought now.
bool IsFirstUpgradeReady(const LevelId& level) {
  constexpr const char* Cutlets = "Cutlets";
  const Controller_Upgrades& upgrades = *Controller_Upgrades::Instance();
  const std::vector<std::string> recommended = upgrades.GetRecommendedUpgrades(level);
  return std::ranges::find(recommended, Cutlets) != recommended.end() &&
         upgrades.IsCanUpgrade(level.RegionId(), Cutlets);
}

/// The first entry of the targets of the tier the player has reached, or none for a level without tiers.
const LevelTarget* FirstTarget(const LevelId& level) {
  const LevelInfo* info = Controller_City::Instance()->GetLevel(level);
  if (!info || info->SubLevels.empty()) return nullptr;
  const int tier = std::clamp(Campaign().GetLevelMaxSubLevel(level), 0, info->SubLevelsCount() - 1);
  const std::vector<LevelTarget>& targets = info->GetSubLevelTargets(tier);
  return targets.empty() ? nullptr : &targets.front();
}

/// The map's bar of side icons, hidden ones included.
Ref<Scroll_City_Map_UI> IconBar() { return FindComponent<Scroll_City_Map_UI>(Inactive::Include); }

/// Whether the bar has laid its icons out: it does so once their templates have loaded, after the map has opened.
bool IsBarLaidOut(const Scroll_City_Map_UI& bar) { return !bar.CurrentIcons().empty(); }

bool IsBarIconShown(UIIconType type) {
  const Ref<Scroll_City_Map_UI> bar = IconBar();
  const Icon_City_Map_UI* icon = bar ? bar->GetIcon_City_Map_UI(type) : nullptr;
  return icon && icon->GO && icon->GO->IsActiveInHierarchy();
}

/// The map's clans button: the clans' icon on the bar, or the town's own button where its block has one.
bool IsClansButtonShown() {
  if (IsBarIconShown(UIIconType::Clans)) return true;
  const Ref<CityMapUI> ui = FindComponent<CityMapUI>();
  return ui && ui->Button_Clans && ui->Button_Clans->IsActiveInHierarchy();
}

/// The first town's last lesson points at the sign at the road's end, which is far off where the map opens.
void CenterOnMapEnd() {
  const Ref<Button_Map_End> end = FindComponent<Button_Map_End>();
  const Ref<Map_Centering> centering = FindComponent<Map_Centering>();
  if (end && centering)
    centering->CenterSelfToTrans(end->GetTransform().Position().x, Map_Centering::Reasons::Tutorial, true);
}

void RequestClansLesson() {
  if (Windows().HasAnyActiveWindows() || Windows().HasWindows() || !Controller_Download::Instance()->IsConnected())
    return;
  const Controller_Clans& clans = *Controller_Clans::Instance();
  if (!clans.IsAvailable() || !clans.IsFeatureAvailableByLevel() || clans.IsPlayerJoinedAnyClan()) return;
  if (IsClansButtonShown()) Request(N::ClansFirstShow2);
}

}  // namespace

// ---- map ----

void Watcher_Tutorial::OnMapOpen(const Map_Open&) {
  TutorialHelper::TryStartFixTaskOnLobbyOpen();
  if (!IsDefaultMapTutorialsAllowed()) return;
  WorldMapButtonCheck();
  MapCheck();
}

void Watcher_Tutorial::WorldMapButtonCheck() {
  if (Campaign().FirstCityCompleted() && IsMapCity("NewYork")) Request(N::WorldMapButton);
}

void Watcher_Tutorial::MapCheck() {
  Controller_City& cities = *Controller_City::Instance();
  if (cities.FirstLevel()) {
    // On the first town's own map only: the lesson points at the sign at the end of its road.
    if (const CityInfo* first = cities.FirstCity(); first && Campaign().IsCityCompleted(first->Name) &&
                                                    !Campaign().FirstCityCompleted() && IsMapCity(first->Name)) {
      if (Request(N::FirstCityComplete)) CenterOnMapEnd();
    }
    if (NewYork(1, 1).IsLess(Campaign().MaxLevelId()) && IsMapCity("NewYork") &&
        Controller_Boosters::Instance()->IsBoosterOpened(BoosterName::NotOvercook)) {
      Request(Controller_Tutorial::GetTutorialNameShop(BoosterName::NotOvercook));
    }
    const LevelId& last = Campaign().LastFinishLevelId();
    if (last == NewYork(0, 6) && Campaign().GetLevelMaxSubLevel(last) >= 1 &&
        !Campaign().HasRecommendationForLevel(last, false)) {
      Request(N::ReplayLevel);
    }
    // The windows make way only for a lesson that can follow: one without a record would clear them for nothing.
    if (Campaign().MaxLevelId() == NewYork(1, 9) && IsMapCity("NewYork") &&
        !Tutorials().IsTutorialFinished(N::CityMapStar_Billboards) && Find(N::CityMapStar_Billboards)) {
      Windows().TryToHideAllWindows({this, [this] {
                                       if (Request(N::CityMapStar_Billboards)) CenterOnBillboard();
                                     }});
    }
  }
  MapMessagesCheck();
  TaskCheck();
  AdventCalendarCheck();
  ClansCheck();
}

/// The billboards' lesson points at the first billboard, past the level that the map opens on and centres on in the
/// same frame.
void Watcher_Tutorial::CenterOnBillboard() {
  const Ref<TutorialUITarget> target = TutorialUITarget::Find(TutorialTargetType::map_billboard);
  const Ref<Map_Centering> centering = FindComponent<Map_Centering>();
  if (!target || !centering) return;
  CenterTwice(*centering, target->GetTransform().Position().x);
}

void Watcher_Tutorial::MapMessagesCheck() {
  if (IsMapMessagesReady()) Request(N::CityMapMessages);
}

void Watcher_Tutorial::TaskCheck() {
  if (!IsCityMapActive() || Tutorials().IsTutorialActive() || !IsWindowsIdle()) return;
  const Controller_Task& tasks = *Controller_Task::Instance();
  const TaskId task = tasks.GetCurrentTask();
  if (!task.IsExists() || !tasks.GetInfo(task)) return;
  const TaskParams* params = Controller_Defs::Instance()->TaskParams();
  if (params && params->IsButton_Daily_Task) {
    if (!IsWindowsIdle() || Tutorials().IsTutorialFinished(N::DailyTaskMoved)) return;
    // The tasks' icon is one of the bar's, laid out once its templates have loaded, after the map has opened.
    if (const Ref<Scroll_City_Map_UI> bar = IconBar(); bar && !IsBarLaidOut(*bar)) return WaitForIconBar();
    if (IsBarIconShown(UIIconType::DailyTask)) Request(N::DailyTaskMoved);
  } else if (!Tutorials().IsTutorialFinished(N::FirstTask)) {
    Request(N::FirstTask);
  }
}

void Watcher_Tutorial::AdventCalendarCheck() {
  const Ref<Controller_Advent_Calendar>& calendar = Controller_Advent_Calendar::Instance();
  if (!calendar) return;
  const std::string decorations = calendar->CurrentDecorations();
  if (decorations.empty()) return;
  const std::string name = "AdventCalendar" + decorations + "FirstOpen";
  if (calendar->IsEventActive() && calendar->IsAvailableRewards() && !Tutorials().IsTutorialActive() &&
      !Tutorials().IsTutorialFinished(name)) {
    Request(name);
  }
}

/// The clans' word, for a player online, past their level and in none, with the map's clans button in sight. The
/// button is an icon of the bar, so on a bar still to be laid out the check waits for it; by then a window that the
/// bar's icons open on arrival, such as the cup's when its lobby button brought the player here, is on its way, and a
/// window on its way counts as open: it would come up under the lesson's mask.
void Watcher_Tutorial::ClansCheck() {
  if (const Ref<Scroll_City_Map_UI> bar = IconBar(); bar && !IsBarLaidOut(*bar)) return WaitForIconBar();
  RequestClansLesson();
}

void Watcher_Tutorial::WaitForIconBar() {
  EventManager::Unsubscribe(this, &Watcher_Tutorial::OnIconBarLoaded);
  EventManager::Subscribe(this, &Watcher_Tutorial::OnIconBarLoaded);
}

/// The checks that waited for the bar, in the map check's order.
void Watcher_Tutorial::OnIconBarLoaded(const UIScroll_Loaded&) {
  EventManager::Unsubscribe(this, &Watcher_Tutorial::OnIconBarLoaded);
  if (!IsCityMapActive()) return;
  TaskCheck();
  RequestClansLesson();
}

// Once friends can send lives, the lesson on asking them follows the first lost one.
void Watcher_Tutorial::OnMapLoseLive(const Map_LoseLive&) {
  if (IsMapMessagesReady()) {
    Tutorials().TryBeginTutorial(N::FirstLose, N::CityMapMessages);
  } else {
    Request(N::FirstLose);
  }
}

void Watcher_Tutorial::OnRewardCollected(const Reward_Collected& e) {
  if (e.Type == RewardType::Restaurant && IsCityMapActive()) MapCheck();
}

void Watcher_Tutorial::OnBoosterNPCClickable(const Map_BoosterNPC_Clickable& e) {
  if (IsDefaultMapTutorialsAllowed()) Request(Controller_Tutorial::GetTutorialNameClickNPC(e.Booster));
}

void Watcher_Tutorial::FirstStarCheck() {
  static constexpr std::array Names = {N::Christmas2020FirstStar, N::Halloween2020FirstStar, N::Birthday2020FirstStar,
                                       N::Easter2021FirstStar,    N::Birthday2021FirstStar,  N::PetWeek2021FirstStar};
  for (const char* name : Names) {
    if (!IsExtraContentTutorialMatch(name) || Controller_Balance::Instance()->ExtraLevelPoints() <= 0 ||
        Tutorials().IsTutorialFinished(name)) {
      continue;
    }
    Map_Centering::CenterToTrans(260.f, Map_Centering::Reasons::Tutorial, true);
    Request(name);
  }
}

/// The first win's lesson, once the unboxing of the next levels has ended.
void Watcher_Tutorial::OnUnboxingEffectFinish(const UnboxingEffect_Finish&) {
  if (!IsCityMapActive() || Tutorials().IsTutorialFinished(N::CityMapFirstWin) || !IsWindowsIdle()) return;
  const LevelInfo* first = Controller_City::Instance()->FirstLevel();
  if (!first || !first->Id.IsLess(Campaign().MaxLevelId()) || Campaign().MaxLevelGlobalIndex() != 2 ||
      Campaign().FirstCityCompleted()) {
    return;
  }
  const TutorialInfo* info = Find(N::CityMapFirstWin);
  if (!info) return;
  if (const Ref<Map_Centering> centering = FindComponent<Map_Centering>())
    centering->CenterSelfToNormalLevel(LevelId(info->Region, 2), 0, Map_Centering::Reasons::Tutorial, true);
  Request(N::CityMapFirstWin);
}

// ---- the level-start window and the upgrades ----

void Watcher_Tutorial::OnUpgradeOpen(const Upgrade_Open&) {
  if (!Tutorials().IsTutorialFinished(N::CityMapFirstKitchenUpgrade)) return;
  const TutorialInfo* info = Find(N::KitchenFirstUpgrade);
  const Controller_Upgrades& upgrades = *Controller_Upgrades::Instance();
  if (info && info->Region == upgrades.CurUpgradesRegionId() && IsFirstUpgradeReady(upgrades.CurUpgradesLevelId()))
    Request(N::KitchenFirstUpgrade);
}

void Watcher_Tutorial::OnPlayWindowOpen(const PlayWindow_Open& e) {
  if (!e.LevelId.IsCityLevel()) return;
  Controller_Boosters& boosters = *Controller_Boosters::Instance();
  for (const BoosterName booster : Controller_Boosters::GetAvailableBoostersBeforeLevel()) {
    if (!boosters.HasBooster(booster)) continue;
    if (booster == BoosterName::SuperCombo) {
      const BoosterInfo* info = Controller_Boosters::FindBoosterInfo(booster);
      if (!info || e.LevelId.GlobalIndex() < info->MinLevel + 1) continue;
    } else if (booster == BoosterName::Waiter) {
      const LevelTarget* target = FirstTarget(e.LevelId);
      if (!target || (target->Type != LevelTarget::Types::Likes && target->Type != LevelTarget::Types::Dishes))
        continue;
    }
    Request(Controller_Tutorial::GetTutorialNameBooster(booster));
  }
  // From the diner's tenth level on, a player not signed in is offered the sign-in once, over this window.
  if (NewYork(0, 9).IsLessOrEquals(e.LevelId) && !Controller_Social::Instance()->IsFacebookLogged() &&
      !Campaign().IsLoginAppear()) {
    EventManager::Subscribe(this, &Watcher_Tutorial::OnLoginAttention);
  }
  const TutorialInfo* info = Find(N::CityMapFirstKitchenUpgrade);
  const Ref<Controller_Window> current = Windows().CurrentWindow();
  if (info && info->Region == e.LevelId.RegionId() && current && IsFirstUpgradeReady(e.LevelId) &&
      current->Type == WindowType::PlayWindow) {
    Request(N::CityMapFirstKitchenUpgrade);
  }
}

// Added during a delivery of the level-start window's opening, it is called by that same delivery, after the others.
void Watcher_Tutorial::OnLoginAttention(const PlayWindow_Open&) {
  if (!Tutorials().IsTutorialActive() && Controller_Download::Instance()->IsConnectedRightNow() &&
      !Windows().HasActiveWindowType(WindowType::Window_Recommendation_Upgrade)) {
    // Remembered as offered, or every later level-start window would offer it again.
    Campaign().SetIsLoginAppear(true);
    if (const Ref<Starter_Common>& starter = Starter_Common::AbstractInstance()) starter->ProcessLogin({}, false);
    EventManager::Fire(PlayWindow_LoginAttention{});
  }
  EventManager::Unsubscribe(this, &Watcher_Tutorial::OnLoginAttention);
}

void Watcher_Tutorial::OnLivesTabOpen(const LivesTabOpen&) {
  const Ref<Controller_Message>& messages = Controller_Message::Instance();
  if (Controller_Lives::Instance()->IsMaxLives() || Tutorials().IsTutorialFinished(N::MessagesAsk) ||
      Tutorials().IsTutorialFinished(N::MessagesInvite) || !messages || !messages->IsReadyToUse()) {
    return;
  }
  if (!Features::Controller_Message() || !messages->IsAvailable()) return;
  const std::optional<std::vector<UserInfo>> friends = messages->Friends();
  if (friends && !friends->empty()) Request(N::MessagesAsk);
}

// ---- event maps ----

void Watcher_Tutorial::OnExtraMapFirstOpen(const ExtraMap_MapFirstOpen&) { _extraMapFirstOpen = true; }

void Watcher_Tutorial::OnWindowHide(const Window_Hide& e) {
  if (!e.Window) return;
  if (e.Window->Type == WindowType::Window_Event_Prize || _extraMapFirstOpen) {
    _extraMapFirstOpen = false;
    if (const Ref<Controller_Extra_Map>& extraMap = Controller_Extra_Map::Instance();
        extraMap && extraMap->IsMapActive()) {
      Request(N::FoodTruckEvent);
    }
    static constexpr std::array Names = {N::Christmas2020FirstOpen, N::Halloween2020FirstOpen, N::Birthday2020FirstOpen,
                                         N::Easter2021FirstOpen,    N::Birthday2021FirstOpen,  N::PetWeek2021FirstOpen};
    for (const char* name : Names)
      if (IsExtraContentTutorialMatch(name)) Request(name);
  } else if (e.Window->Type != WindowType::CustomWindow_Content_Preview) {
    TaskCheck();
  }
}

void Watcher_Tutorial::OnExtraMapLevelLose(const ExtraMap_LevelLose&) {
  static constexpr std::array Names = {N::Halloween2020FirstLose, N::Easter2021FirstLose, N::Birthday2021FirstLose,
                                       N::PetWeek2021FirstLose};
  for (const char* name : Names)
    if (IsExtraContentTutorialMatch(name) && !Tutorials().IsTutorialFinished(name)) Request(name);
}

void Watcher_Tutorial::OnVariantRenovated(const ExtraMap_HaveVariantRenovated&) {
  static constexpr std::array Names = {N::Easter2021FirstHaveVariantRenovated, N::Birthday2021FirstHaveVariantRenovated,
                                       N::PetWeek2021FirstHaveVariantRenovated};
  const Ref<Controller_Extra_Content_Event>& event = Controller_Extra_Content_Event::Instance();
  for (const char* name : Names) {
    if (!event || !event->IsMapActive() || event->IsUncollectedReward(event->CurEventName())) continue;
    if (IsExtraContentTutorialMatch(name)) Request(name);
  }
}

void Watcher_Tutorial::OnEventEndHide(const Window_Event_End_Hide& e) {
  if (!e.EventWin || !e.WithSharing) return;
  static constexpr std::array Names = {N::Christmas2020Finish, N::Halloween2020Finish, N::Birthday2020Finish,
                                       N::Easter2021Finish,    N::Birthday2021Finish,  N::PetWeek2021Finish};
  for (const char* name : Names)
    if (IsExtraContentTutorialMatch(name)) Request(name);
}
