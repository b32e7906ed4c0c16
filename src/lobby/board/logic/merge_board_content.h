#pragma once

#include <memory>
#include <string_view>

#include "base/task.h"
#include "engine/injection/container.h"
#include "lobby/board/logic/merge_board_items.h"
#include "lobby/board/logic/merge_controller.h"
#include "lobby/board/logic/merge_item_content_controller.h"
#include "lobby/board/records/merge_board_local.h"

class IBoardPresenter;
class ItemChestController;
class ItemCollectionController;
class ItemSelectController;
class ItemStackController;
class ProductBuffController;
struct UserData;

/// The open board: its record, its live items and its rules. Destroyed when the board closes.
class MergeBoardContent final : public Object {
 public:
  static constexpr std::string_view ExpansionKey = "BoardExpand_0";
  static constexpr std::string_view EventExpansionKey = "EventBoardExpand_0";
  /// The main board's last row. It shows from level 4, and comes to life with the expansion.
  static constexpr int ExpansionRow = 8;

  MergeBoardContent(Container& lobby, std::shared_ptr<MergeBoardLocal> data, Ref<IBoardPresenter> presenter);

  void Initialize();
  void FixedTick();
  void Dispose();

  MergeBoardIdent BoardIdent() const { return Data->BoardIdent; }
  /// The rows in play.
  int GetCol() const;
  /// Whether this board's expansion is bought or granted.
  bool IsExpanded() const;
  void OnBeingLevelUp();
  void OnPurchasedMsg(std::string_view shopKey);
  void PlayDestroyEffect(Coord cell) const;

  const std::shared_ptr<MergeBoardLocal> Data;
  MergeBoardItems BoardItems;
  MergeBoardAreaLockController AreaLock;
  MergeBoardSlotController SlotManager{BoardItems, AreaLock};
  MergeItemContentController ItemContentManager{*this};
  ::MergeController MergeController{*this};

  // What its items need of the lobby.
  const Ref<IBoardPresenter> Presenter;
  std::shared_ptr<UserData> User;
  Ref<ItemChestController> Chests;
  Ref<ItemCollectionController> Collection;
  Ref<ItemSelectController> Selection;
  Ref<ItemStackController> Stack;
  Ref<ProductBuffController> Buff;

 private:
  void DirtyRow();
  void RefreshItemContents();
  void SpawnItems();
  void TryRestoreFlowerGardenItem();
  Task<> RunLastProcessingTime();

  bool _processing = false;
};
