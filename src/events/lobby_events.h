#pragma once

#include <memory>
#include <string>

#include "base/object.h"
#include "cooking/state/model/level_id.h"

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

/// The reward of this charity step was toggled, so the others close.
struct OnClickCharityRewardItem {
  int Index = 0;
};

/// An option was chosen in the dress-up popup.
struct DressConfirm {
  std::string Key;  ///< Empty for no option or the default one.
};

/// A level was chosen in the extra-map panel.
struct OnClickExtraMapLevel {
  ::LevelId LevelId;
};

/// A resumed tutorial wants the merge board opened as if by a tap.
struct ForceOpenMissionGame {};

/// The lobby is shown again after a cooking level.
struct OnLobby {};
