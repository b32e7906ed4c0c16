/*
 * Offers one recommended upgrade over the play window. Map events load the furthest region's
 * Setup_Upgrades and mark visits to its upgrade screen, level ends count the losses, and Update
 * opens the window once every condition holds. The window's own open, hide and purchase events
 * then feed back into the same counters, which decide whether another offer may follow.
 */
#include "cooking/state/campaign/controller_recommendation_upgrade.h"

#include "base/format.h"
#include "base/strings.h"
#include "cooking/delivery/loader_content.h"
#include "cooking/map/upgrades/setup_upgrades.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/config/defs_config.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/features.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/play_window/play_window.h"
#include "cooking/ui/upgrades/window_recommendation_upgrade.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/scene/scene_object.h"
#include "events/level_events.h"
#include "events/map_events.h"
#include "events/progress_events.h"
#include "events/window_events.h"

REGISTER_STATE_CONTROLLER(Controller_Recommendation_Upgrade);

namespace {

const RegionId& FurthestRegion() { return Controller_Progress::Instance()->MaxRegionId(); }
bool IsFurthestCityOnMap() { return Controller_Map::Instance()->CurCityName() == FurthestRegion().CityName(); }

}  // namespace

void Controller_Recommendation_Upgrade::Init() {
  Listen(&Controller_Recommendation_Upgrade::OnMapOpen);
  Listen(&Controller_Recommendation_Upgrade::OnMapClose);
  Listen(&Controller_Recommendation_Upgrade::OnUpgradeOpen);
  Listen(&Controller_Recommendation_Upgrade::OnLevelEnd);
  Listen(&Controller_Recommendation_Upgrade::OnUpgradeChange);
  Listen(&Controller_Recommendation_Upgrade::OnWindowHide);
  Listen(&Controller_Recommendation_Upgrade::OnWindowOpen);
}

const RecommendationUpgradeSettings& Controller_Recommendation_Upgrade::Settings() const {
  return Controller_Defs::Instance()->Defs().RecommendationUpgradeInfo.GetSettings(FurthestRegion());
}

bool Controller_Recommendation_Upgrade::MayShow() const {
  const Manager_Window& windows = Manager_Window::Instance();
  if (Controller_Tutorial::Instance()->IsTutorialActive() || _wasUpgradeOpen) return false;
  if (windows.HasActiveWindowType(WindowType::Window_Recommendation_Upgrade) ||
      !windows.HasActiveWindowType(WindowType::PlayWindow) || windows.HasActiveWindowType(WindowType::Window_Notice))
    return false;
  const RecommendationUpgradeSettings& settings = Settings();
  // With CountNextWindows at 2, the counts 0, 1 and 2 pass, so one stay on the map shows at most
  // three windows. OnWindowOpen raises the count and OnMapClose clears it.
  return _curCountNextWindow <= settings.CountNextWindows && _loseCount >= settings.NumberLossesForShowWindow &&
         _ignoringWindowIfWasClosed <= 0;
}

void Controller_Recommendation_Upgrade::Update() {
  if (!Features::Window_Recommendation_Upgrade() || !_upgradesSetup || !IsFurthestCityOnMap() || !MayShow()) return;
  // The loaded setup can still be that of an earlier region, whose items need not match the names
  // found below.
  if (_lastSetup_UpgradesRegionId != FurthestRegion()) return;
  const Ref<Controller_Window> window = Manager_Window::Instance().FindActiveWindow(WindowType::PlayWindow);
  if (!window || !window->IsInteractable()) return;
  const Ref<PlayWindow> playWindow = window->GetComponent<PlayWindow>();
  if (!playWindow || !playWindow->CurLevelId().IsExists()) return;
  const LevelId level = playWindow->CurLevelId();
  const Controller_Upgrades& upgrades = *Controller_Upgrades::Instance();
  const std::vector<std::string> recommended = upgrades.GetRecommendedUpgrades(level);
  if (recommended.empty()) return;
  // GetRecommendedUpgrades sorts by recommended level, so the front name is the one due first.
  const Setup_Upgrades::Upgrade& entry = _upgradesSetup->FindUpgrade(recommended.front());
  if (entry.IsEmpty()) return;
  bool tutorial = false;
  if (!Controller_Tutorial::Instance()->IsTutorialFinished("FirstUpgradeFromWindow")) {
    // The lesson buys the upgrade, so it only runs where the gold is there.
    if (!Controller_Balance::Instance()->IsEnough(upgrades.GetUpgradePrice(level.RegionId(), recommended.front())))
      return;
    tutorial = true;
  }
  // The last offer clears the losses when it opens, so new ones have to gather before the next.
  const bool last = recommended.size() == 1 || _curCountNextWindow >= Settings().CountNextWindows;
  Manager_Window::Instance().ShowWindow<Window_Recommendation_Upgrade>(
      [entry, playWindow, last, tutorial](Window_Recommendation_Upgrade& shown) {
        shown.Show(entry, playWindow, last, tutorial);
      });
}

void Controller_Recommendation_Upgrade::LoadSetup() {
  const RegionId region = FurthestRegion();
  if (_upgradesSetup && _lastSetup_UpgradesRegionId == region) return;
  // For a city Rome and region index 1 this asks for rome_upgradescontent_1 and
  // Rome_Setup_Upgrades_1.
  Loader_Content::Instance().StartLoadAsync(
      Format("{0}_upgradescontent_{1}", Strings::ToLower(region.CityName()), region.RegionIndex()),
      Format("{0}_Setup_Upgrades_{1}", region.CityName(), region.RegionIndex()),
      {this, [this, region](const Ref<SceneObject>& loaded) {
         // A failed load leaves both fields alone, so the next opening of the map tries again.
         if (!loaded) return;
         _upgradesSetup = loaded->GetComponent<Setup_Upgrades>();
         _lastSetup_UpgradesRegionId = region;
       }});
}

void Controller_Recommendation_Upgrade::OnMapOpen(const Map_Open&) {
  if (!IsFurthestCityOnMap()) {
    _wasUpgradeOpen = false;
    return;
  }
  if (Features::Window_Recommendation_Upgrade()) LoadSetup();
}

void Controller_Recommendation_Upgrade::OnMapClose(const Map_Close&) {
  // The losses are not cleared here, so they add up from one visit to the map to the next.
  _wasUpgradeOpen = false;
  _curCountNextWindow = 0;
}

void Controller_Recommendation_Upgrade::OnUpgradeOpen(const Upgrade_Open& e) {
  // After a look at the furthest region's upgrades no offer is made until the map closes again;
  // coming back to that city's map does not clear the flag.
  _wasUpgradeOpen = e.RegionId == FurthestRegion();
}

void Controller_Recommendation_Upgrade::OnLevelEnd(const Level_End& e) {
  if (!e.Win) ++_loseCount;
  // While offers are held back, a win shortens the wait but keeps the losses. From a wait of 2 and
  // no losses, a loss gives 1 and 1, a win then gives 0 and 1, and the next win clears the losses.
  if (_ignoringWindowIfWasClosed > 0) {
    --_ignoringWindowIfWasClosed;
  } else if (e.Win) {
    _loseCount = 0;
  }
}

void Controller_Recommendation_Upgrade::OnUpgradeChange(const Upgrade_Change&) {
  // A purchase counts for the offer only if it happens while the offer's window is up.
  _wasUpgrade = Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Recommendation_Upgrade);
}

void Controller_Recommendation_Upgrade::OnWindowHide(const Window_Hide& e) {
  // After a purchase the losses stay, so the next recommended upgrade can be offered at once. A
  // window closed without one clears them and starts the wait.
  if (!e.Window || e.Window->Type != WindowType::Window_Recommendation_Upgrade || _wasUpgrade) return;
  _loseCount = 0;
  _ignoringWindowIfWasClosed = Settings().IgnoringWindowIfWasClosed;
}

void Controller_Recommendation_Upgrade::OnWindowOpen(const Window_Recommendation_Upgrade_Open& e) {
  // Cleared for each new window, or a purchase in the one before would hide that this one was
  // refused.
  _wasUpgrade = false;
  ++_curCountNextWindow;
  if (e.LastWindow) _loseCount = 0;
}
