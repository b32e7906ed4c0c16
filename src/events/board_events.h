#pragma once

#include "base/enum.h"
#include "base/object.h"
#include "ids/coord.h"
#include "ids/merge_board_ident.h"

class ItemContent;
class Transform;
DECLARE_NAMED_ENUM(ItemType);
DECLARE_NAMED_ENUM(ScreenState);

// What the boards tell the lobby, and are told, through the `MessageBroker`.

namespace Msg {

/// Follows the `ItemSpawn` of the new item. The event bus has an event of the same name.
struct ItemMerge {
  ItemType From;
  ItemType To;
  ItemType NewItem;
};

}  // namespace Msg

struct ItemSpawn {
  enum class SpawnedFrom {
    Exist,
    UndoSale,
    ByMergeAdditional,
    FromCoord,
    ByConsumed,
    ByUnhidden,
    ByBubble,
    ByMerge,
    ByStack,
    ByInventory,
    Unlock,
    TimerChange,
    FlowerFactory,
    Replace,
    ByWarehouse,
  };

  ItemType itemType;
  SpawnedFrom spawnedFrom;
};
struct ItemRemove {};
struct ItemMove {};
struct ItemStackPush {
  ::ItemType ItemType;
};
struct ItemStackPop {
  ::ItemType ItemType;
};
/// True into the inventory, false out of it.
struct ItemStored {
  bool Value;
};
struct ActivationBooster {
  Ref<ItemContent> Item;
};
/// A tap has paid an item out.
struct EffectItemActivation {
  ::ItemType ItemType;
  ::Coord Coord;
};

// A drag, from its start to the end of its last animation.
struct ItemBeginMove {};
struct ItemOnTheMove {};
struct ItemMoveRestore {};
struct ItemEndMove {};
struct ItemMoveTweenComplete {};
struct ForceDirtyItemSelectIndicator {};

/// `None` when the board was closed.
struct BoardChanged {
  MergeBoardIdent Ident;
};
struct EnterScreen {
  ScreenState Screen;
};
/// Closes the open board.
struct ClearMissionGame {};
struct ClearLobby {};

enum class GuideHandType { Shop_ExpandBoard, MainPlate_InventroyButton, StorePopup_BuyExpandButton };

struct GuideHand {
  bool ShowValue;
  GuideHandType TargetType;
  int AnimationType;
};
struct TutorialStepFinish {};
struct FortressTutorialUpdate {};

struct QuestArrowSpawned {};
struct QuestOpenEventEnd {
  int QuestId;
};
struct FlowerBoardUpdate {
  enum class UpdateType { NewLevel, Open, Complete };

  UpdateType Type;
};
struct FlowerFactoryQuestReady {
  Ref<Transform> QuestOwner;
};
struct FlowerFactoryStartWork {};
