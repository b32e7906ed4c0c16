#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/reactive_property.h"
#include "ids/merge_board_ident.h"

class Container;

/// The item that was dragged onto its equal.
struct MergedItem {
  int Level = 1;
  bool IsExperience = false;
};

/// Where a new board item came from, as far as it can be heard.
enum class SpawnSound { Silent, Produced, Bubble };

/// All that the lobby's sound hears of the rest of the lobby, so that it depends on none of it.
class SoundSurroundings {
 public:
  /// Those of the running lobby.
  static std::shared_ptr<SoundSurroundings> OfLobby(Container& container);

  virtual ~SoundSurroundings() = default;

  /// The player's switches.
  virtual ReadOnlyReactiveProperty<bool> OptionBGM() const = 0;
  virtual ReadOnlyReactiveProperty<bool> OptionSoundEffect() const = 0;

  virtual Observable<MergeBoardIdent> BoardChanges() const = 0;
  virtual Observable<MergedItem> Merges() const = 0;
  virtual Observable<SpawnSound> Spawns() const = 0;

  /// The name of each view that is pushed on the stack or popped off it.
  virtual Observable<std::string> ViewsPushedOrPopped() const = 0;
  virtual Observable<> ViewStackClears() const = 0;
  virtual bool IsOnViewStack(std::string_view view) const = 0;
  /// Whether a popup of that name under the lobby's canvas is shown, on the stack or not.
  virtual bool IsPopupShown(std::string_view view) const = 0;

  virtual bool AreSeasonalEventsReady() const = 0;
  virtual bool CanEarnChristmasPoints() const = 0;
};
