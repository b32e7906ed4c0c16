#pragma once

#include <string_view>

#include "base/delegate.h"

struct ItemMerge;

/// What the kitchens' windows ask of the lobby before they open over it, and how they tell its player something. The
/// lobby registers the answers; with none registered there is no lobby, so none of these holds and nothing is told.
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
  /// Tells the player in the lobby's message popup.
  void (*Tell)(std::string_view message, std::string_view title) = nullptr;
  /// Asks a yes or a no, `onYes` running on yes; false when the lobby has no such popup.
  bool (*Ask)(std::string_view message, std::string_view title, std::string_view yes, std::string_view no,
              Action<> onYes) = nullptr;

  /// Hides what the lobby opened by itself, as a lesson's step takes the screen.
  void (*HideOwnPopups)() = nullptr;
  /// Hands a merge on a board to the lobby's lessons.
  void (*ItemMerged)(const ItemMerge& merge) = nullptr;

  /// Filled before the game starts and never reset: they are code, not state.
  static LobbyState& Registered();

  static bool IsOnMap() { return Registered().OnMap && Registered().OnMap(); }
  static bool IsOnQuietMap() { return Registered().OnQuietMap && Registered().OnQuietMap(); }
  static bool IsReadyToTell() { return Registered().ReadyToTell && Registered().ReadyToTell(); }
  static bool IsTakingUpLessons() { return Registered().TakingUpLessons && Registered().TakingUpLessons(); }
  static bool IsGuideSpeaking() { return Registered().GuideSpeaking && Registered().GuideSpeaking(); }
};
