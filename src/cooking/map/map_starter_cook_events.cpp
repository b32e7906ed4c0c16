// The openers of the cooking events' windows on a town's map.

#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/map_centering.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/world/billboard.h"
#include "cooking/map/world/cafe.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/live_ops/controller_charity_event.h"
#include "cooking/state/live_ops/controller_happy_chef.h"
#include "cooking/state/live_ops/controller_marathon.h"
#include "cooking/ui/achievements/window_achievements.h"
#include "cooking/ui/charity/charity_windows.h"
#include "cooking/ui/happy_chef/happy_chef_windows.h"
#include "cooking/ui/live_ops/battle_pass_side_windows.h"
#include "cooking/ui/live_ops/chef_card_windows.h"
#include "cooking/ui/marathon/marathon_windows.h"
#include "cooking/ui/tournament/tournament_windows.h"
#include "engine/scene/transform.h"

namespace {

bool IsCharityLive() {
  const auto& charity = Controller_Charity_Event::Instance();
  return charity && charity->IsEventActive();
}

}  // namespace

void MapStarter::OpenWindow_Charity_Event_Start() {
  if (!IsCharityLive()) return;
  SafeOpenWindow<Window_Charity_Event_Start>([](Window_Charity_Event_Start& window) { window.SetupUI(); });
}

void MapStarter::OpenWindow_Charity_Event() {
  if (!IsCharityLive()) return;
  SafeOpenWindow<Window_Charity_Event>([](Window_Charity_Event& window) { window.Show(); });
}

void MapStarter::ShowWindow_Achievements(const std::string& name) {
  SafeOpenOptionalWindow<Window_Achievements>([name](Window_Achievements& window) { window.Init(name); });
}

LevelId MapStarter::TryForceMarathonLevel() {
  const auto& marathon = Controller_Marathon::Instance();
  if (!marathon || !marathon->IsEventActive() || MapHandler::IsCustomMap()) return LevelId::Empty();
  const LevelId level = marathon->CurLevelId();
  if (!level.IsExists() || CityHelper::CurCityName() != marathon->CurCityName()) return LevelId::Empty();
  return level;
}

bool MapStarter::TryContinueMarathonLevel() {
  const LevelId level = TryForceMarathonLevel();
  if (!level.IsExists()) return false;
  // The streak's level takes the place of the level after a win: a continue kept here would bring the window
  // back, or the map back to the level, each time the map falls idle.
  _continueLevel = LevelId::Empty();
  // A level behind a locker is out of reach: the player is shown what opens the road to it.
  if (const Ref<Billboard> billboard = FindBillboardForLevel(level); billboard && !billboard->CheckOpened()) {
    Map_Centering::CenterToTrans(billboard->GetTransform().Position().x, Map_Centering::Reasons::Navigation, false);
    return true;
  }
  if (const Ref<Cafe> cafe = FindCafeForLevel(level); cafe && cafe->LockState() != RoadLockerState::Opened) {
    Map_Centering::CenterToCafe(cafe->RegionId(), Map_Centering::Reasons::Navigation, false);
    return true;
  }
  Map_Centering::CenterToLevel(level, Map_Centering::Reasons::SelectedLevel, false);
  // A level the road has not reached yet is only shown.
  if (level.GlobalIndex() <= Controller_Progress::Instance()->UnlockedMaxLevelId().GlobalIndex()) OpenPlayWindow(level);
  return true;
}

void MapStarter::ShowDueCookEventWindows() {
  if (MapHandler::IsCustomMap()) return;
  MarathonWindows::TryShowDueWindow();
  ChefCardWindows::TryShowCompleted();
  const auto& chef = Controller_Happy_Chef::Instance();
  if (!chef) return;
  Manager_Window& windows = Manager_Window::Instance();
  if (chef->CanEndWindowShow())
    windows.ShowOrEnqueueSingleWindow<Window_Happy_Chef_End>([](Window_Happy_Chef_End& window) { window.Show(); });
  if (chef->CanProgressWindowShow()) OpenWindow_Happy_Chef();
}

void MapStarter::ShowDuePassWindows() {
  // The pass's moments wait for every other event's window, as its popups do in the lobby.
  const Manager_Window& windows = Manager_Window::Instance();
  if (MapHandler::IsCustomMap() || windows.HasAnyActiveWindows() || !windows.IsQueueEmpty() ||
      windows.IsWindowLoading() || TournamentWindows::IsOpenRequested())
    return;
  BattlePassMapWindows::TryShowDue();
}

void MapStarter::OpenWindow_Happy_Chef() {
  const auto& chef = Controller_Happy_Chef::Instance();
  if (!chef || !chef->IsEventActive()) return;
  Manager_Window::Instance().ShowOrEnqueueSingleWindow<Window_Happy_Chef>(
      [](Window_Happy_Chef& window) { window.Show(); });
}
