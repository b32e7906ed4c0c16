#pragma once

#include <cstdint>

/// The scenes of the debug menu, each with a drawer of its own.
enum class EDebugStep : int32_t { None, Start, StartUp, Loading, Map, Kitchen, Upgrade, Common };

/// The panels of the scene drawers; each drawer handles its own few. `Main` is no panel open.
enum class EDebugGUIModes : int32_t {
  Main,
  Time,
  Cheats,
  Settings,
  Tutorials,
  Bundles,
  Social,
  LogSettings,
  Info,
  Testing,
  Setup_Sprite,
  Crashlytics,
  Disk,
  Level,
  Other,
  TapZone,
  Navigation,
  Configs,
  Balance,
  Upgrade,
  Achievements,
  Messages,
  Tasks,
  NextTask,
  Events,
  Tournament,
  TournamentPlayers,
  Levels,
  HappyChef,
  Quarnet,
  Autotests,
  EndlessBoosts,
  Chests,
  Braincloud,
  Clans,
  VanityBundles,
  Purchases,
  BattlePass,
  Friends,
  Offers,
  ClansTournaments,
  IronSource,
  AdOffers,
  City,
};

/// The sub-menus of the map drawer's events panel.
enum class EDebugGUIEventModes : int32_t { Main, FoodTruck, FoodCourt, ChefCard };

/// The sub-menus of the map drawer's other panel.
enum class EDebugGUIOtherModes : int32_t { Main, Deeplinking };
