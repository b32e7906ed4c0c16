#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "base/geometry.h"
#include "base/object.h"
#include "debug/gui/i_debug_drawable.h"

class Drawer_Common_Debug;
class MapStarter;

/// The debug menu of the cooking map: a tab row in four pages, and below it the open tab's panel. Its panels move
/// the map's progress, time, currencies, events, tournaments, the shop and content packs.
class Drawer_Map_Debug final : public IDebugDrawable {
 public:
  Drawer_Map_Debug(MapStarter* owner, std::shared_ptr<Drawer_Common_Debug> commonDebugDrawer,
                   std::unique_ptr<IDebugDrawable> brainCloudDrawer, std::unique_ptr<IDebugDrawable> clansDrawer,
                   std::unique_ptr<IDebugDrawable> friendsDrawer,
                   std::unique_ptr<IDebugDrawable> clansTournamentsDrawer);
  ~Drawer_Map_Debug() override;

  void Draw() override;
  EDebugGUIModes EDebugGuiMode() const { return _eDebugGuiMode; }
  void SetEDebugGuiMode(EDebugGUIModes mode);
  int PageNumber() const { return _pageNumber; }
  /// Whether the menu's drawer is a map's with a panel open, which then takes the left of the screen below its tabs.
  static bool IsPanelOpen();
  /// A chef card's ingredient with what is held and what is still missing, a surplus as a negative number.
  static std::string IngredientLine(std::string_view name, int held, int needed);

 private:
  void DrawTabs();
  void DrawPanel();
  void DrawSubDrawer(const std::unique_ptr<IDebugDrawable>& drawer);

  // The map's own panels
  void DrawCheats();
  void DrawUpgrade();
  void DrawLevels();
  void DrawCity();
  void DrawConfigs();
  // Live events
  void DrawTasks();
  void DrawSetNextTask();
  void DrawEvents();
  void DrawChefCard();
  void DrawTournament();
  void DrawTournamentPlayers();
  void DrawHappyChef();
  void DrawEndlessBoosts();
  void DrawChests();
  void DrawBattlePass();
  // Shop, content and the rest
  void DrawPurchases();
  void DrawVanityBundles();
  void DrawOffers();
  void DrawAdOffers();
  void DrawMessages();
  void DrawAchievements();
  void DrawOther();
  void SelectTask(int type, const std::string& subType);
  void CreateTask();
  void ResetTaskSelection();

  Ref<MapStarter> _owner;
  std::shared_ptr<Drawer_Common_Debug> _commonDebugDrawer;
  std::unique_ptr<IDebugDrawable> _brainCloudDrawer;
  std::unique_ptr<IDebugDrawable> _clansDrawer;
  std::unique_ptr<IDebugDrawable> _friendsDrawer;
  std::unique_ptr<IDebugDrawable> _clansTournamentsDrawer;
  Vector2 _debugTaskParamScrollPos;
  Vector2 _debugChefCardScrollPos;
  int _selectedTaskType = -1;
  std::string _selectedTaskSubType;
  std::string _selectedTaskParam;
  int _pageNumber = 0;
  std::array<int, 4> _achievementTestCounts{1, 100, 1000, 10000};
  int _achievementTestCount = 1;
  bool _achievementCountSelected = false;
  Vector2 _scrollPos;
  EDebugGUIModes _eDebugGuiMode = EDebugGUIModes::Main;
  EDebugGUIEventModes _eDebugGuiEventMode = EDebugGUIEventModes::Main;
  EDebugGUIOtherModes _eDebugGuiOtherMode = EDebugGUIOtherModes::Main;
  std::unique_ptr<IDebugDrawable> _happyChefDrawer;
  std::unique_ptr<IDebugDrawable> _quarnetDrawer;
  Vector2 _debugTournamentScrollPos;
  Vector2 _debugCheatScrollPos;
  Vector2 _debugSetTaskScrollPos;
  Vector2 _debugEndlessScrollPos;
  Vector2 _debugChestsScrollPos;
  Vector2 _debugCustomContentScrollPos;
  Vector2 _debugPurchasesScrollPos;
  Vector2 _debugBattlePassScrollPos;
};
