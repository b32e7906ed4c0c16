/*
 * Runs the upgrade scene from waking to leaving. Waking makes sure a region visit is under way,
 * since the windows, events and level search work from its region. Each upgrade change then
 * refreshes the recommendations. Every way back to the map ends in OnButtonClose, which first
 * queues what should happen on the map and then asks for the scene change.
 */
#include "cooking/map/upgrades/starter_upgrades.h"

#include "base/fields.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/helper_level.h"
#include "cooking/map/map_centering.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/upgrades/machine.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/common_windows/help_windows.h"
#include "cooking/ui/sprites/setup_sprite.h"
#include "cooking/ui/upgrades/window_machine_info.h"
#include "cooking/ui/windows/back_button.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/progress_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "utils/cooking/resolver_music.h"

REGISTER_COMPONENT(Starter_Upgrades);
REGISTER_COMPONENT(Button_Upgrades_Back);

namespace {

Controller_Upgrades& Upgrades() { return *Controller_Upgrades::Instance(); }

// The action waits for the map scene to start, when this scene may be gone, so callers capture
// copies and never `this`.
void OnMapStarted(Action<> action) {
  Controller_Scenes::Instance()->Subscribe(SceneTypes::Map, SceneEventTypes::PostStart2, std::move(action));
}

}  // namespace

void Starter_Upgrades::Describe(Fields& f) {
  Starter::Describe(f);
  f("RegionParent", RegionParent);
  f("UICanvas", UICanvas);
  f("Setup_Sprite", Setup_Sprite);
}

// Without an upgrades controller this is an empty id, whose IsExists() ends the search in
// FindEarnMoreLevelId at once.
RegionId Starter_Upgrades::CurRegionId() const {
  return Controller_Upgrades::Instance() ? Upgrades().CurUpgradesRegionId() : RegionId();
}

void Starter_Upgrades::OnWake() {
  Starter::OnWake();
  if (const Ref<SceneObject> help = SceneObject::Find("SpoonsUpgradeHelp")) help->Destroy();
  Controller_Statistics::Instance()->EmitPlacement("visit_shop");
  // A setup assigned in the scene wins. Otherwise the field stays empty until the load calls back,
  // and a failed load leaves it empty, so readers must allow for null.
  if (!Setup_Sprite) {
    Controller_Sprite_Setup::Instance()->GetSetup_SpriteAsync(CityHelper::CurCityName(),
                                                              {this, [this](const Ref<::Setup_Sprite>& setup) {
                                                                 if (setup) Setup_Sprite = setup;
                                                               }});
  }
  // Opened with no visit under way (a debug jump, say): the furthest region reached is the one to show.
  if (!Upgrades().IsUpgradesActive()) Upgrades().StartUpgrades(Controller_Progress::Instance()->MaxRegionId());
}

void Starter_Upgrades::OnStart() {
  Starter::OnStart();
  EventManager::Subscribe(this, &Starter_Upgrades::OnUpgradeChanged);
}

void Starter_Upgrades::PostStart() {
  Starter::PostStart();
  _recommends.Update();
  EventManager::Fire(Upgrade_Open{CurRegionId()});
  BackButton::AddCallback({this, &Starter_Upgrades::OnBack});
}

void Starter_Upgrades::OnDestroy() {
  // Removal names the same object and method that PostStart added.
  BackButton::RemoveCallback({this, &Starter_Upgrades::OnBack});
  Starter::OnDestroy();
  EventManager::Unsubscribe(this, &Starter_Upgrades::OnUpgradeChanged);
}

void Starter_Upgrades::OnUpgradeChanged(const Upgrade_Change&) { _recommends.Update(); }

void Starter_Upgrades::OnBack() {
  // The back key does nothing without an active visit; the on-screen button calls OnButtonClose
  // without this check.
  if (Upgrades().IsUpgradesActive()) OnButtonClose();
}

void Starter_Upgrades::OpenWindow_Machine_Info(const std::string& upgrade, const std::vector<std::string>& children,
                                               UpgradeTypes type, bool best, const std::string& otherMachine) {
  // Captures by value, so the callback holds its own strings and list however late the window runs
  // it.
  Manager_Window::Instance().ShowWindow<Window_Machine_Info>(
      [=](Window_Machine_Info& window) { window.Show(upgrade, children, type, best, otherMachine); });
}

void Starter_Upgrades::OpenWindow_Upgrade_Notice(const std::string& kit) {
  const LevelId level = Upgrades().GetKitMinimumLevel(CurRegionId(), kit);
  Manager_Window::Instance().ShowWindow<Window_Upgrade_Notice>(
      [=](Window_Upgrade_Notice& window) { window.Show(level); });
}

void Starter_Upgrades::OpenUpgradeForSpoons(const std::string& upgrade, int spoons, Action<> action) {
  Manager_Window::Instance().ShowWindow<Window_Upgrade_For_Spoons>(
      [=](Window_Upgrade_For_Spoons& window) { window.Show(upgrade, spoons, action); });
}

void Starter_Upgrades::OnButtonClose() {
  // A level to replay takes precedence: when ContinueToCafe is set as well, the cafe is ignored.
  // With neither, the player simply lands on the map.
  if (ContinueLevelId.IsExists()) {
    // An endless level is lit with its own boosters.
    if (ContinueLevelId.IsGrindLevel() && ContinueLevelBoosters) ContinueLevelBoosters->clear();
    // Level and boosters are copied now. A booster list that was never set becomes an empty one.
    OnMapStarted([level = ContinueLevelId, boosters = ContinueLevelBoosters.value_or(std::vector<BoosterName>{})] {
      if (const Ref<MapStarter>& map = MapStarter::Instance()) map->TryReplayLevel(level, boosters);
    });
  } else if (ContinueToCafe) {
    // The region is read here, while the visit still names it, but the tutorial is checked only
    // once the map has started.
    OnMapStarted([region = CurRegionId()] {
      if (!Controller_Tutorial::Instance()->IsTutorialActive())
        Map_Centering::CenterToCafe(region, Map_Centering::Reasons::Navigation, true);
    });
  }
  OnMapStarted([] { Controller_Statistics::Instance()->EmitPlacement("upgradeshop_close"); });
  // Comes last, so that the subscriptions above are in place before the map starts.
  Upgrades().GoToMap();
}

// Steps the region index down until a level turns up or the id stops existing: from index 3 it
// tries 3, then 2, and so on. If no region offers one, the level already waiting in
// ContinueLevelId is returned, which may itself be empty.
LevelId Starter_Upgrades::FindEarnMoreLevelId() const {
  LevelId result;
  for (RegionId region = CurRegionId(); region.IsExists() && !result.IsExists();
       region = RegionId(region.CityName(), region.RegionIndex() - 1)) {
    result = Helper_Level::FindEarnMoreLevelId(region);
  }
  return result.IsExists() ? result : ContinueLevelId;
}

// Leaves by the normal close, with the found level as the one to replay.
void Starter_Upgrades::GoToEarnMoreLevel() {
  ContinueLevelId = FindEarnMoreLevelId();
  ContinueToCafe = false;
  OnButtonClose();
}

void Starter_Upgrades::GoToStartUp() { Upgrades().GoToStartUp(); }

void Starter_Upgrades::TrySetupMusic() { Music = Resolver_Music::GetMusicForActiveScene(); }

bool Starter_Upgrades::CheckDescription() const {
  if (Setup_Sprite && RegionParent && UICanvas) return true;
  Log::TraceError(Tag_Cooking_Log::Upgrade, "Starter_Upgrades. Wrong description!");
  return false;
}

// --- Button_Upgrades_Back

void Button_Upgrades_Back::Describe(Fields& f) { f("button", button); }

void Button_Upgrades_Back::OnEnable() {
  // An unassigned field falls back to the button on the same object, and the result is kept for
  // OnDisable to detach from.
  if (!button) button = GetComponent<Button>();
  if (button) button->OnClick.Add(this, &Button_Upgrades_Back::Close);
}

void Button_Upgrades_Back::OnDisable() {
  if (button) button->OnClick.Remove({this, &Button_Upgrades_Back::Close});
}

void Button_Upgrades_Back::Close() {
  if (const Ref<Starter_Upgrades>& starter = Starter_Upgrades::Instance()) starter->OnButtonClose();
}
