#pragma once

#include <memory>

#include "base/reactive_property.h"
#include "engine/injection/service.h"

class ItemInventoryController;
class ItemMergeHintController;
class MergeBoardContent;
class MergeBoardController;
struct MergeItemLocal;

/// The items that wait for room on the open board.
class ItemStackController final : public Service {
 public:
  explicit ItemStackController(Container& container);

  /// The next to come out, or none.
  ReadOnlyReactiveProperty<std::shared_ptr<MergeItemLocal>> StackItem() const { return _stackItem; }
  ReadOnlyReactiveProperty<int> StackCount() const { return _stackCount; }
  /// Queues it behind all that wait.
  void Push(std::shared_ptr<MergeItemLocal> item);
  /// On a full board, points the player to ways of making room instead.
  void Pop();

 private:
  void Follow(const Ref<MergeBoardContent>& board);
  void SoltNoEnough(const MergeBoardContent& board);

  Ref<MergeBoardController> _boards;
  Ref<ItemInventoryController> _inventory;
  Ref<ItemMergeHintController> _hints;
  ReactiveProperty<std::shared_ptr<MergeItemLocal>> _stackItem;
  ReactiveProperty<int> _stackCount;
  Disposable _watch;
};
