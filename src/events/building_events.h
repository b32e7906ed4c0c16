#pragma once

#include <string>

#include "base/object.h"
#include "engine/render/sprite.h"

class BuildSlot;

/// The build window now shows this slot, or none.
struct BuildingMeta_Window_BuildChanged {
  Ref<::BuildSlot> BuildSlot;
};

/// A decoration chosen in the build window was applied to its slot.
struct BuildingMeta_ApplyBuild {};

/// The player pressed on the map or on a build item, or began to drag the camera.
struct ExtraContent_MapClick {};

/// A map upgrade was bought; a rebuild fires nothing.
struct ExtraContent_MapUpgrade {
  std::string Category;  ///< The upgrade category, or the build slot's name in a city.
  std::string Upgrade;
};

/// A purchase changed what the player can build, so the build marks are stale.
struct ExtraContent_MarksUpdate {};

/// A preview picture of a map item is available.
struct ExtraContent_RenovatePreviewAnswer {
  std::string MapItemName;
  Sprite Preview;
};

/// An item that has variants was built into its slot.
struct ExtraMap_HaveVariantRenovated {};
