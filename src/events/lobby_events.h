#pragma once

#include <string>

#include "base/object.h"

class ItemContent;

/// A merge on a board created this item.
struct ItemMerge {
  Ref<ItemContent> Content;
};

/// Stars were added to the fund or spent.
struct UpdateStar {
  bool IsAdd = false;
  int OldValue = 0;
  int NewValue = 0;
};

/// A resumed tutorial wants the merge board opened as if by a tap.
struct ForceOpenMissionGame {};

/// The lobby is shown again after a cooking level.
struct OnLobby {};

/// Published with the key "All" once the lobby's controllers are bound, and by a controller with its own key.
struct ManagerInitialized {
  std::string Key;
};
