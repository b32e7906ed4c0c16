#pragma once

#include <vector>

#include "base/reactive_collection.h"
#include "engine/injection/service.h"

class ItemContent;
class MergeBoardContent;
class MergeBoardController;

/// Points at a pair that can be merged, once the board has been quiet for a while.
class ItemMergeHintController final : public Service {
 public:
  static constexpr int HintDelayTimeSecond = 3;

  explicit ItemMergeHintController(Container& container);

  /// Empty, or two items of which the first can be dragged.
  const ReactiveCollection<Ref<ItemContent>>& ItemHint() const { return _itemHint; }
  /// At the end of each frame in which the hint changed.
  Observable<> ItemHintChange() const;
  /// Keeps a hint that still holds, or chooses another.
  void CheckHint();
  void Clear();

 private:
  bool IsHintValid() const;
  static std::vector<Ref<ItemContent>> FindHintItems(const MergeBoardContent& board);

  Ref<MergeBoardController> _boards;
  ReactiveCollection<Ref<ItemContent>> _itemHint;
};
