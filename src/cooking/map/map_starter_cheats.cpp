#include "cooking/map/cheats.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/level.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/scroll_camera.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/config/upgrade_info.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/ui/play_window/play_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/scene_object.h"
#include "events/progress_events.h"
#include "framework/events/event_manager.h"

void MapStarter::TryPlayWindowCheat(const Action<PlayWindow&>& action) {
  const Ref<Controller_Window> window = Manager_Window::Instance().FindActiveWindow(WindowType::PlayWindow);
  if (const Ref<PlayWindow> play = window ? window->GetComponent<PlayWindow>() : nullptr; play && action) action(*play);
}

void MapStarter::UpgradeAllForLevel(PlayWindow& window) {
  const LevelId& level = window.CurLevelId();
  const RegionId region = level.RegionId();
  const Controller_Upgrades& upgrades = *Controller_Upgrades::Instance();
  for (const auto& [name, upgrade] : Controller_City::Instance()->GetRegionUpgrades(region)) {
    for (int current = upgrades.GetUpgradeLevel(region, name);
         current < upgrades.GetMaxUpgradeLevel(region, name) && current < std::ssize(upgrade.Levels) &&
         upgrade.Levels[current].RecommendedLevel <= level.LevelIndex();) {
      ForceUpgrade(region, name);
      const int raised = upgrades.GetUpgradeLevel(region, name);
      // A step that the controller refuses would otherwise be tried for ever.
      if (raised <= current) break;
      current = raised;
    }
  }
  window.Controller().Hide();
}

void MapStarter::StartSubLevel(PlayWindow& window, int subLevelIndex) {
  Controller_Map::Instance()->GoToSubLevel(window.CurLevelId(), subLevelIndex, window.SelectedBoosters());
}

void MapStarter::OpenAllBranches() {
  // Like every progress cheat, it must not even leave the map behind a closed gate.
  if (!Cheats::IsEnabled()) return;
  // The nodes of a side road that the main road has not reached yet are switched off, and those are the ones to
  // open, so the whole map is searched rather than the enabled nodes. A won level may switch nodes on or off.
  const Ref<Controller_Camera_Scroll> scroll = FindComponent<Controller_Camera_Scroll>();
  const std::vector<Ref<Level>> levels =
      scroll ? scroll->GetObject().GetComponentsInChildren<Level>(Inactive::Include) : std::vector<Ref<Level>>();
  for (const Ref<Level>& node : levels) {
    if (!node) continue;
    const LevelId id = node->GetLevelId();
    if (id.IsBranchLevel() && id.IndexInBranch() == 0) Cheats::TryCompleteLevel(id);
  }
  EventManager::Fire(Cheats_ProgressCheat{});
  // Out to the start scene: its way back in builds the map afresh, with every road that the wins opened.
  if (IMapHandler* map = MapHandler::Active()) map->GoToStart(false);
}
