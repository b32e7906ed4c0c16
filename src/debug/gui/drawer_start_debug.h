/*
 * Declares the start scene's debug drawer, which hands the social and testing areas to drawers of
 * their own. What must outlast one GUI pass, the open mode, the page number and the scroll
 * position, lives in fields, since controls are declared anew each time. The common drawer is
 * shared with other holders, while the rest belong to this object alone.
 */
#pragma once

#include <memory>

#include "base/geometry.h"
#include "base/object.h"
#include "debug/gui/debug_enums.h"
#include "debug/gui/i_debug_drawable.h"

class Drawer_Brain_Cloud_Debug;
class Drawer_Clans_Debug;
class Drawer_Clans_Tournaments_Debug;
class Drawer_Common_Debug;
class Drawer_Friends_Debug;
class Drawer_Start_Debug_Testing;
class Starter_Start;
struct UserInfo;

/// The start scene's page of the testers' menu: two pages of tabs over time, cheats, server modes, lessons, bundles,
/// social tests, logging, build and save facts, A/B tests, sprites, crash tests, disk filling and the social drawers.
class Drawer_Start_Debug final : public IDebugDrawable {
 public:
  Drawer_Start_Debug(Ref<Starter_Start> owner, std::shared_ptr<Drawer_Common_Debug> common,
                     std::unique_ptr<Drawer_Brain_Cloud_Debug> brainCloud, std::unique_ptr<Drawer_Clans_Debug> clans,
                     std::unique_ptr<Drawer_Friends_Debug> friends,
                     std::unique_ptr<Drawer_Clans_Tournaments_Debug> clansTournaments);
  // Defined out of line because the unique_ptr members point to types only declared above; an
  // inline destructor would have to delete incomplete types.
  ~Drawer_Start_Debug() override;

  void Draw() override;
  EDebugGUIModes EDebugGUIMode() const { return _eDebugGUIMode; }
  void SetEDebugGUIMode(EDebugGUIModes mode);
  int PageNumber() const { return _pageNumber; }
  void SendGameRequest(const UserInfo* user);

 private:
  void DrawHeader();
  void DrawSection();
  void DrawCheats();
  void DrawTutorials();
  void DrawBundles();
  void DrawSocial();
  void DrawInfo();
  void DrawSaveInfo(const std::string& title, const std::string& folder);
  void DrawCrash();
  void DrawDisk();

  // Returns a reference, so callers can flip the flag in place; being static, it needs no drawer
  // instance.
  static bool& ChangeToggleBundles();

  Ref<Starter_Start> _owner;
  std::shared_ptr<Drawer_Common_Debug> _commonDebugDrawer;
  std::unique_ptr<Drawer_Brain_Cloud_Debug> _brainCloudDrawer;
  std::unique_ptr<Drawer_Clans_Debug> _clansDrawer;
  std::unique_ptr<Drawer_Clans_Tournaments_Debug> _clansTournamentsDrawer;
  std::unique_ptr<Drawer_Friends_Debug> _friendsDrawer;
  // Unlike the drawers above, not a constructor parameter, so this class itself has to fill it.
  std::unique_ptr<Drawer_Start_Debug_Testing> _testingDrawer;
  int _pageNumber = 0;
  EDebugGUIModes _eDebugGUIMode = EDebugGUIModes::Main;
  Vector2 _scrollPos;
};
