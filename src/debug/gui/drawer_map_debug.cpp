/*
 * Draws the map's debug menu: a row of tabs spread over numbered pages and, below it, the panel
 * that the current mode selects. A tab changes the mode, the panel is picked from it in the same
 * pass, and both mode and page number last between passes. Panels are methods of this class,
 * sections of the shared drawer, or separate drawers that may be absent. A cheat that changes
 * progress is usually followed by a restart of the map or a move to another city, so that the map
 * shows the result.
 */
#include "debug/gui/drawer_map_debug.h"

#include "base/format.h"
#include "cooking/map/cheats.h"
#include "cooking/map/handlers/handler_level.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/helper_level.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/config/city_config.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/features.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/extra_maps/controller_diner.h"
#include "cooking/state/extra_maps/controller_extra_map.h"
#include "cooking/state/extra_maps/controller_food_court.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "cooking/state/messaging/controller_notifications.h"
#include "cooking/ui/play_window/play_window.h"
#include "cooking/ui/tasks/dish_maker_tester.h"
#include "cooking/ui/windows/manager_window.h"
#include "debug/gui/controller_debug.h"
#include "debug/gui/drawer_auto_balance_debug.h"
#include "debug/gui/drawer_common_debug.h"
#include "debug/gui/gui_override_user_debug.h"
#include "debug/gui/styles_debug_gui.h"
#include "debug/qa/qa_console.h"
#include "engine/gui/gui.h"
#include "engine/input/event_system.h"
#include "engine/render/screen.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

using namespace Styles_Debug_GUI;

namespace {

// Pages run from 0 to 3, and the last one is the default case in DrawTabs. A new page needs both a
// case there and a higher number here.
constexpr int LastPage = 3;
constexpr float TurnWidth = 0.7f, ModeWidth = 1.3f;

bool IsFullDebug() { return Controller_Debug::Instance().IsFullDebug(); }

const DebugDrawerMaker MapDrawer{EDebugStep::Map, []() -> std::unique_ptr<IDebugDrawable> {
                                   Controller_Debug& menu = Controller_Debug::Instance();
                                   // In the order the menu has always built them; each may look at the ones before.
                                   auto brainCloud = Controller_Debug::MakePanel(EDebugGUIModes::Braincloud);
                                   // Each panel is made in a statement of its own because C++ does
                                   // not fix the order in which function arguments are evaluated;
                                   // inside the make_unique call below they could be built in any
                                   // order.
                                   auto clans = Controller_Debug::MakePanel(EDebugGUIModes::Clans);
                                   auto friends = Controller_Debug::MakePanel(EDebugGUIModes::Friends);
                                   auto tournaments = Controller_Debug::MakePanel(EDebugGUIModes::ClansTournaments);
                                   return std::make_unique<Drawer_Map_Debug>(
                                       MapStarter::Instance().Get(), menu.MainDebug(), std::move(brainCloud),
                                       std::move(clans), std::move(friends), std::move(tournaments));
                                 }};

/// The city of the map that is open, as the upgrade and event panels look it up.
const CityInfo* CurrentCity() { return Controller_City::Instance()->GetCityByName(CityHelper::CurCityName()); }

}  // namespace

// Any of the drawers may be null, so each use tests for it instead of the constructor.
Drawer_Map_Debug::Drawer_Map_Debug(MapStarter* owner, std::shared_ptr<Drawer_Common_Debug> commonDebugDrawer,
                                   std::unique_ptr<IDebugDrawable> brainCloudDrawer,
                                   std::unique_ptr<IDebugDrawable> clansDrawer,
                                   std::unique_ptr<IDebugDrawable> friendsDrawer,
                                   std::unique_ptr<IDebugDrawable> clansTournamentsDrawer)
    : _owner(owner),
      _commonDebugDrawer(std::move(commonDebugDrawer)),
      _brainCloudDrawer(std::move(brainCloudDrawer)),
      _clansDrawer(std::move(clansDrawer)),
      _friendsDrawer(std::move(friendsDrawer)),
      _clansTournamentsDrawer(std::move(clansTournamentsDrawer)) {}

Drawer_Map_Debug::~Drawer_Map_Debug() = default;

bool Drawer_Map_Debug::IsPanelOpen() {
  // Asked first, so that a mere query does not go on to use a menu that does not exist.
  if (!Controller_Debug::HasInstance()) return false;
  // Null when there is no current drawer or when it belongs to another screen; both count as no
  // open panel. The pointer form of the cast is needed for that, as the reference form would
  // throw.
  const auto* map = dynamic_cast<const Drawer_Map_Debug*>(Controller_Debug::Instance().CurrentDrawer());
  return map && map->_eDebugGuiMode != EDebugGUIModes::Main;
}

// The mode changes go through here, so that SetDebugPanel sees the current mode, the requested one
// and the owner together.
void Drawer_Map_Debug::SetEDebugGuiMode(EDebugGUIModes mode) { SetDebugPanel(_eDebugGuiMode, mode, _owner.Get()); }

void Drawer_Map_Debug::Draw() {
  if (!Configs::Current().EnableDebugGUI) return;
  // Set before the first button, so that the tabs and the panels share the style.
  SetDebugGUIStyle();
  DrawTabs();
  // The panels keep left of the auto-balance column.
  Gui::BeginVertical(static_cast<float>(Screen::Width()) - Drawer_Auto_Balance_Debug::ColumnWidth());
  DrawPanel();
  Gui::EndVertical();
  // Drawn after the vertical group is closed, so the width limit of the panels does not apply to
  // it.
  if (_commonDebugDrawer) _commonDebugDrawer->Draw();
}

void Drawer_Map_Debug::DrawTabs() {
  // Made anew in each pass and shared by the three helpers below, so the tabs line up in the order
  // of the calls.
  TabRow row;
  const auto tab = [&](std::string_view text, float width, EDebugGUIModes panel) {
    if (row.Tab(text, width)) SetEDebugGuiMode(panel);
  };
  const auto devTab = [&](std::string_view text, float width, EDebugGUIModes panel) {
    if (row.DevTab(text, width)) SetEDebugGuiMode(panel);
  };
  // Turning the page also returns to Main, so a panel does not stay open under tabs that do not
  // include it.
  const auto turn = [&](std::string_view text, int step) {
    if (!row.Tab(text, TurnWidth)) return;
    // The number changes in the middle of the pass, after the switch has picked its page. Pressing
    // "<-" on page 3 makes it 2, yet the rest of page 3 is still drawn, and the test at the end
    // then sees 2 and adds "->" to the row as well.
    _pageNumber += step;
    SetEDebugGuiMode(EDebugGUIModes::Main);
  };
  switch (_pageNumber) {
    case 0:
      tab("Balance", 1, EDebugGUIModes::Balance);
      tab("Upgrade", 1, EDebugGUIModes::Upgrade);
      tab("Cheats", 1, EDebugGUIModes::Cheats);
      tab("Time", 1, EDebugGUIModes::Time);
      // Level cheats need a map, so the tab is missing when none is active.
      if (MapStarter::IsAnyMapActive()) tab("Levels", 1.5f, EDebugGUIModes::Levels);
      tab("City", 1, EDebugGUIModes::City);
      break;
    case 1:
      turn("<-", -1);
      tab("Achievements", 1.5f, EDebugGUIModes::Achievements);
      tab("Tasks", 1, EDebugGUIModes::Tasks);
      devTab("Messages", 1.25f, EDebugGUIModes::Messages);
      tab("Events", 1, EDebugGUIModes::Events);
      devTab("Other", 1, EDebugGUIModes::Other);
      tab("Tournament", 1.5f, EDebugGUIModes::Tournament);
      tab("HappyChef", 1.5f, EDebugGUIModes::HappyChef);
      break;
    case 2:
      turn("<-", -1);
      tab("Quarnet", 1.5f, EDebugGUIModes::Quarnet);
      tab("EndlessBoosts", 1.5f, EDebugGUIModes::EndlessBoosts);
      tab("Chests", 1.5f, EDebugGUIModes::Chests);
      // Tabs of a switched-off feature are left out, and the tabs after them move up.
      if (Features::BrainCloud()) tab("Braincloud", 1.5f, EDebugGUIModes::Braincloud);
      if (Features::BrainCloudClans()) {
        tab("Clans", 1.5f, EDebugGUIModes::Clans);
        tab("ClansTournament", 2, EDebugGUIModes::ClansTournaments);
      }
      tab("VanityBundles", 1.5f, EDebugGUIModes::VanityBundles);
      break;
    default:
      turn("<-", -1);
      tab("Purchases", 1.5f, EDebugGUIModes::Purchases);
      tab("BattlePass", 1.5f, EDebugGUIModes::BattlePass);
      tab("Offers", 1.5f, EDebugGUIModes::Offers);
      tab("AdOffers", 1.5f, EDebugGUIModes::AdOffers);
      // Panels that would otherwise have no way in.
      tab("Configs", 1, EDebugGUIModes::Configs);
      tab("Players", 1, EDebugGUIModes::TournamentPlayers);
      tab("Friends", 1, EDebugGUIModes::Friends);
      tab("Settings", 1, EDebugGUIModes::Settings);
      tab("Navigation", 1.25f, EDebugGUIModes::Navigation);
      // Nothing else in the menu reaches the developers' controls.
      if (row.Tab(IsFullDebug() ? "UI: DEV" : "UI: QA", ModeWidth))
        Controller_Debug::Instance().SetFullDebug(!IsFullDebug());
      break;
  }
  // With no "->" on the last page and no "<-" on page 0, the page number stays between 0 and 3.
  if (_pageNumber < LastPage) turn("->", 1);
}

// A panel that was not built draws nothing, and its tab then opens an empty column.
void Drawer_Map_Debug::DrawSubDrawer(const std::unique_ptr<IDebugDrawable>& drawer) {
  if (drawer) drawer->Draw();
}

void Drawer_Map_Debug::DrawPanel() {
  Drawer_Common_Debug* common = _commonDebugDrawer.get();
  switch (_eDebugGuiMode) {
    case EDebugGUIModes::Time:
      if (common) common->DebugTimeGUI();
      break;
    case EDebugGUIModes::Cheats: DrawCheats(); break;
    case EDebugGUIModes::Other: DrawOther(); break;
    // No tab leads here; the way in is the TapZone button among the cheats.
    case EDebugGUIModes::TapZone:
      if (common) common->DebugTapZone();
      break;
    case EDebugGUIModes::Balance:
      if (common) common->DebugBalanceGUI();
      break;
    case EDebugGUIModes::Upgrade: DrawUpgrade(); break;
    case EDebugGUIModes::Achievements: DrawAchievements(); break;
    case EDebugGUIModes::Messages: DrawMessages(); break;
    case EDebugGUIModes::Tasks: DrawTasks(); break;
    case EDebugGUIModes::NextTask: DrawSetNextTask(); break;
    case EDebugGUIModes::Events: DrawEvents(); break;
    case EDebugGUIModes::Tournament: DrawTournament(); break;
    case EDebugGUIModes::Levels: DrawLevels(); break;
    case EDebugGUIModes::HappyChef: DrawHappyChef(); break;
    case EDebugGUIModes::Quarnet:
      // Made on first opening, unlike the panels handed to the constructor. If MakePanel returns
      // null, it is asked again in the next pass.
      if (!_quarnetDrawer) _quarnetDrawer = Controller_Debug::MakePanel(EDebugGUIModes::Quarnet);
      DrawSubDrawer(_quarnetDrawer);
      break;
    case EDebugGUIModes::EndlessBoosts: DrawEndlessBoosts(); break;
    case EDebugGUIModes::Chests: DrawChests(); break;
    case EDebugGUIModes::BattlePass: DrawBattlePass(); break;
    case EDebugGUIModes::Braincloud: DrawSubDrawer(_brainCloudDrawer); break;
    case EDebugGUIModes::Clans: DrawSubDrawer(_clansDrawer); break;
    case EDebugGUIModes::ClansTournaments: DrawSubDrawer(_clansTournamentsDrawer); break;
    case EDebugGUIModes::VanityBundles: DrawVanityBundles(); break;
    case EDebugGUIModes::Purchases: DrawPurchases(); break;
    case EDebugGUIModes::Offers: DrawOffers(); break;
    case EDebugGUIModes::AdOffers: DrawAdOffers(); break;
    case EDebugGUIModes::City: DrawCity(); break;
    case EDebugGUIModes::Settings:
      if (common) common->DebugSettingsGUI();
      // A temporary made for this one call, so nothing held in its members lasts until the next
      // pass.
      GUI_Override_User_Debug().Draw();
      break;
    case EDebugGUIModes::Navigation:
      if (common) common->DebugNavigationZone();
      break;
    case EDebugGUIModes::Configs: DrawConfigs(); break;
    case EDebugGUIModes::TournamentPlayers: DrawTournamentPlayers(); break;
    case EDebugGUIModes::Friends: DrawSubDrawer(_friendsDrawer); break;
    default: break;
  }
}

void Drawer_Map_Debug::DrawCheats() {
  _debugCheatScrollPos = Gui::BeginScrollView(_debugCheatScrollPos);
  if (DebugGUIButton(Format("Play won levels again: {0}", Bool(Cheats::AllowOpenCompletedLevels()))))
    Cheats::AllowOpenCompletedLevels() = !Cheats::AllowOpenCompletedLevels();
  // The label names what a press will switch to, not what is on now: while the flag is true only
  // the key levels are won, and the button offers every level. The accessor returns a reference,
  // which is why the flag can be flipped by assigning to the call.
  if (DebugGUIButton(Cheats::CompleteUntilRecommendation() ? "Switch to: win every level"
                                                           : "Switch to: win only the key levels"))
    Cheats::CompleteUntilRecommendation() = !Cheats::CompleteUntilRecommendation();
  // The play-window cheats hand over a callback instead of acting directly, because they need the
  // window to work on; TryPlayWindowCheat supplies it.
  if (DebugGUIButton("Upgrade all for level")) MapStarter::TryPlayWindowCheat(&MapStarter::UpgradeAllForLevel);
  for (int subLevel = 0; subLevel < 3; ++subLevel) {
    if (DebugGUIButton(Format("Go To SubLevel {0}", subLevel + 1))) {
      // The label counts from one and the call from zero: "Go To SubLevel 3" starts sub-level 2.
      // The number is captured by value, so the callback does not depend on the loop variable.
      MapStarter::TryPlayWindowCheat([subLevel](PlayWindow& window) { MapStarter::StartSubLevel(window, subLevel); });
    }
  }
  // DrawPanel has already chosen this panel, so the remaining cheats are still drawn and the tap
  // zone appears in the next pass.
  if (DebugGUIButton("TapZone")) SetEDebugGuiMode(EDebugGUIModes::TapZone);
  // The map type is tested first, so the button is not drawn on other maps.
  if (MapHandler::LevelType() == LevelType::ExtraContent && DebugGUIButton("Open all branches"))
    MapStarter::OpenAllBranches();
  if (DebugGUIButton("Lose all lives")) Controller_Immortality::Instance()->DebugLoseAllLives();
  if (DebugDevGUIButton("+Immortality")) MapStarter::AddImmortality();
  if (DebugGUIButton("Lose all boosters")) MapStarter::LoseAllBoosters();
  if (DebugDevGUIButton("Boosters early access")) MapStarter::EnableBoostersEarlyAccess();
  if (DebugGUIButton("Restore all lives")) MapStarter::RestoreAllLives();
  if (DebugGUIButton("Lose all Cupcakes")) MapStarter::LoseAllCupcakes();
  // The extra maps' events are reset from a regular map only; on a custom map these buttons are
  // not drawn.
  if (!MapHandler::IsCustomMap()) {
    if (DebugGUIButton("Complete First Food TrackEvent")) Controller_Extra_Map::Instance()->CompleteOverridedEvent();
    if (DebugGUIButton("Reset Complete Food Track")) Controller_Extra_Map::Instance()->ResetEvents();
    if (DebugGUIButton("Reset Complete Food Court")) Controller_Food_Court::Instance()->ResetEvents();
    if (DebugGUIButton("Reset Complete Large Food Track")) Controller_Large_FT::Instance()->ResetEvents();
    if (DebugGUIButton("Reset Complete Diner")) Controller_Diner::Instance()->ResetEvents();
  }
  Controller_Notifications& notifications = *Controller_Notifications::Instance();
  // This label states the present mode, unlike the key-level switch above, which names the next
  // one.
  if (DebugGUIButton(notifications.IsDebugMode() ? "Triggering all notifications (enabled)"
                                                 : "Triggering all notifications (disabled)"))
    notifications.SwitchDebugMode();
  if (DebugGUIButton("Kill all windows")) Manager_Window::Instance().TryToHideAllWindows();
  if (DebugGUIButton("Task pictures tester")) DishMakerTester::Toggle();
  if (DebugGUIButton("Get count event systems")) {
    // Prints the number of event systems found and then the root object of each, which shows where
    // an unexpected second one comes from.
    const std::vector<Ref<EventSystem>> systems = FindComponents<EventSystem>();
    QaTools::Console& console = QaTools::Console::Instance();
    console.Show(QaTools::ConsoleLog(Format("Count EventSystem's == {0}", systems.size()), LogType::Log));
    for (const Ref<EventSystem>& system : systems) {
      console.Show(
          QaTools::ConsoleLog("EventSystem root == " + system->GetTransform().Root().GetObject().Name(), LogType::Log));
    }
  }
  Gui::EndScrollView();
}

void Drawer_Map_Debug::DrawUpgrade() {
  const CityInfo* city = CurrentCity();
  // The lookup finds no city for an unknown name; leaving here keeps the vertical group from being
  // opened without its end.
  if (!city) return;
  Gui::BeginVertical();
  // Two loops instead of one keep the upgrade buttons together above the reset buttons.
  for (const RegionInfo& region : city->Regions) {
    // The region is tested before the button, so a cafe with nothing to upgrade has no row. The
    // label counts from one: region index 0 is cafe #1.
    if (MapStarter::CanUpgradeAny(region.Id) &&
        DebugGUIButton(Format("Upgrade all in cafe #{0} to next tier", region.Id.RegionIndex() + 1))) {
      MapStarter::UpgradeAll(region.Id);
      SetEDebugGuiMode(EDebugGUIModes::Upgrade);
    }
  }
  for (const RegionInfo& region : city->Regions) {
    // The opposite test: only a cafe with an upgrade already made can be reset. One that is partly
    // upgraded can appear in both groups.
    if (MapStarter::IsUpgradeAny(region.Id) &&
        DebugGUIButton(Format("Reset all Upgrade in cafe #{0}", region.Id.RegionIndex() + 1))) {
      Controller_Upgrades::Instance()->ResetUpgradesRegion(region.Id);
      SetEDebugGuiMode(EDebugGUIModes::Upgrade);
    }
  }
  Gui::EndVertical();
}

void Drawer_Map_Debug::DrawLevels() {
  _scrollPos = Gui::BeginScrollView(_scrollPos);
  // The list is worked out again in each pass, so a level won by a press is gone from it next
  // time.
  for (const LevelId& level : Helper_Level::FindAllLevelsForCurrentMap()) {
    if (Handler_Level::GetLevelProgressState(level) == LevelProgressState::Completed) continue;
    // A branch level shows its branch first and its number in brackets: number 5 on a branch that
    // prints as 2 reads "Level 2 (5)".
    const std::string label = level.IsBranchLevel() ? Format("Level {0} ({1})", level.Branch(), level.LevelNumber())
                                                    : Format("Level {0}", level.LevelNumber());
    if (!DebugGUIButton(label)) continue;
    // Normal and grind levels take the cheat that also deals with the road locker; every other
    // type is just completed.
    if (level.LevelType() == LevelType::Normal || level.LevelType() == LevelType::Grind) {
      Cheats::TryCompleteNormalLevelAndOpenRoadLocker(level);
    } else {
      Cheats::TryCompleteLevel(level);
    }
    // The panel is closed before the map restarts. Without an active map the level has still been
    // completed and only the restart is skipped.
    SetEDebugGuiMode(EDebugGUIModes::Main);
    if (IMapHandler* map = MapHandler::Active()) map->ForceRestartCurrentMap();
  }
  Gui::EndScrollView();
}

void Drawer_Map_Debug::DrawCity() {
  const auto& defs = Controller_Defs::Instance();
  // The definitions may not be loaded yet; the test stands before the scroll view, so that an
  // early return leaves no view open.
  if (!defs || !defs->HasDefs()) return;
  // The same scroll field as in DrawLevels, so the offset carries over between the two panels. The
  // cheats keep one of their own.
  _scrollPos = Gui::BeginScrollView(_scrollPos);
  for (const MetaCityInfo& city : defs->Defs().Cities) {
    // The "Dummy" entry is recognised by its name alone. Completed cities are left out too, so the
    // list shrinks as cities are finished.
    if (city.Name == "Dummy" || Controller_Progress::Instance()->IsCityCompleted(city.Name)) continue;
    if (!DebugBigGUIButton(city.Name)) continue;
    // The city is opened before the move, so that the map handler finds it open when asked to go
    // there.
    Cheats::OpenCity(city.Name);
    if (IMapHandler* map = MapHandler::Active()) {
      // The player is already in this city, so the map is restarted in place to show the change;
      // any other city is travelled to. With no active map the city is opened and nothing moves.
      if (city.Name == CityHelper::CurCityName()) {
        map->ForceRestartCurrentMap();
      } else {
        map->TryGoToCity(city.Name);
      }
    }
  }
  Gui::EndScrollView();
}
