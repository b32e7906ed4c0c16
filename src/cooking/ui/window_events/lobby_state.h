#pragma once

#include <string>
#include <string_view>

#include "base/delegate.h"
#include "base/geometry.h"
#include "base/object.h"

struct CityInfo;
struct ItemMerge;
struct LevelInfo;
class Sprite;
class Transform;

/// What the kitchens ask of the lobby and hand to it: whether its map is quiet before their windows open over it, how
/// to tell its player something, where its camera and interface hold a content pack's pieces, and what its quests say.
/// The lobby registers the answers; with none registered there is no lobby, so none of these holds and nothing is
/// told.
struct LobbyState {
  /// The lobby's map is the screen.
  bool (*OnMap)() = nullptr;
  /// On the map, with no screen change under way and no dialogue speaking.
  bool (*OnQuietMap)() = nullptr;
  /// The lobby's scene and its message popup are up, and no dialogue speaks.
  bool (*ReadyToTell)() = nullptr;
  bool (*TakingUpLessons)() = nullptr;
  /// A guide's box speaks until it is tapped.
  bool (*GuideSpeaking)() = nullptr;
  /// A short notice in the lobby's toast stack, which fades by itself.
  void (*Toast)(std::string_view text) = nullptr;
  /// Tells the player in the lobby's message popup.
  void (*Tell)(std::string_view message, std::string_view title) = nullptr;
  /// Asks a yes or a no, `onYes` running on yes; false when the lobby has no such popup.
  bool (*Ask)(std::string_view message, std::string_view title, std::string_view yes, std::string_view no,
              Action<> onYes) = nullptr;

  /// Hides what the lobby opened by itself, as a lesson's step takes the screen.
  void (*HideOwnPopups)() = nullptr;
  /// Hands a merge on a board to the lobby's lessons.
  void (*ItemMerged)(const ItemMerge& merge) = nullptr;

  /// The lobby's shop may hold sales, its first hour is over, its first task is done; read from the profile where
  /// the lobby's scene is gone.
  bool (*ShopSaleOpen)() = nullptr;
  bool (*FirstHourOver)() = nullptr;
  bool (*FirstTaskDone)() = nullptr;
  /// The level of a city that the player is at, or none.
  const LevelInfo* (*ActiveLevel)(const CityInfo& city) = nullptr;
  /// What holds a content pack's pieces on the lobby's camera and on its interface; none outside the lobby.
  Ref<Transform> (*CameraHolder)() = nullptr;
  Ref<Transform> (*InterfaceHolder)() = nullptr;

  /// The town that one of the lobby's areas belongs to, from the lobby's tables; empty when none says.
  std::string (*CityOfArea)(std::string_view areaName) = nullptr;

  /// Flies a copy of a won prize's icon to its counter through the lobby's reward hub, between places in the world
  /// the kitchen's camera shows; nothing flies while the hub is gone. The copy leaves at the icon's width on the
  /// screen, in pixels, so that an icon shrunk into a narrow slot never takes off larger than it shows.
  void (*FlyToLevelEnd)(const Sprite& sprite, Vector3 from, Vector3 to, float fromWidth) = nullptr;

  /// The promotion of another app of ours, as the map's thanks for following its link reads and marks it: whether
  /// its reward waits, the jewels of that reward (0 when it is something else), and the app's name and icon (empty
  /// and none without a promotion). The mark is saved at once, so that the reward is never paid twice.
  bool (*PromotionRewardWaiting)() = nullptr;
  int (*PromotionJewels)() = nullptr;
  std::string (*PromotionName)() = nullptr;
  Sprite (*PromotionIcon)() = nullptr;
  void (*MarkPromotionClaimed)() = nullptr;

  /// Filled before the game starts and never reset: they are code, not state.
  static LobbyState& Registered();

  static bool IsOnMap() { return Registered().OnMap && Registered().OnMap(); }
  static bool IsOnQuietMap() { return Registered().OnQuietMap && Registered().OnQuietMap(); }
  static bool IsReadyToTell() { return Registered().ReadyToTell && Registered().ReadyToTell(); }
  static bool IsTakingUpLessons() { return Registered().TakingUpLessons && Registered().TakingUpLessons(); }
  static bool IsShopSaleOpen() { return Registered().ShopSaleOpen && Registered().ShopSaleOpen(); }
  static bool IsFirstHourOver() { return Registered().FirstHourOver && Registered().FirstHourOver(); }
  static bool IsFirstTaskDone() { return Registered().FirstTaskDone && Registered().FirstTaskDone(); }
  static bool IsGuideSpeaking() { return Registered().GuideSpeaking && Registered().GuideSpeaking(); }
};
