#pragma once

#include "base/reactive_property.h"
#include "base/singleton.h"
#include "base/unbuilt.h"

enum class ItemType : int;
enum class GuideStep { OpenChest = 11, QuestClear1040 = 22, OpenBrownChest = 32 };

/// Leads a new player through the lobby, one step at a time.
class GuideController {
 public:
  static GuideController* Instance() { return &Global<GuideController>(); }

  bool IsFinish(GuideStep) const {
    UNBUILT("lobby guides");
    return true;
  }

  /// False while a scripted step holds the producers back.
  ReadOnlyReactiveProperty<bool> PossibleReachingProduct() const { return _possibleReachingProduct; }
  // The scripted products of the first toolbox and the first two chests.
  bool HasFixedGardenToolbox() const { return HasFixed(); }
  bool HasFixedBlueChest01() const { return HasFixed(); }
  bool HasFixedBrwonChest01() const { return HasFixed(); }
  ItemType PopFixedGardenToolbox() { return {}; }
  ItemType PopFixedBlueChest01() { return {}; }
  ItemType PopFixedBrwonChest01() { return {}; }

 private:
  static bool HasFixed() {
    UNBUILT("lobby guides: scripted products");
    return false;
  }

  ReactiveProperty<bool> _possibleReachingProduct{true};
};
