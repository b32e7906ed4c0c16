#pragma once

#include <memory>
#include <optional>

#include "base/enum.h"
#include "base/reactive_property.h"
#include "engine/injection/service.h"
#include "ids/coord.h"

class FundController;
class ItemContent;
class MergeBoardController;
DECLARE_NAMED_ENUM(ItemType);
struct MergeItemLocal;
struct UserData;

/// Sells items, and takes the last sale back until another item is selected.
class ItemSaleController final : public Service {
 public:
  explicit ItemSaleController(Container& container);

  void Sale(Ref<ItemContent> item);
  /// Refused while the player lacks the gold that the sale brought.
  bool UndoSale();
  bool HasBeenSold(ItemType type) const;
  ReadOnlyReactiveProperty<std::shared_ptr<MergeItemLocal>> LastSale() const { return _lastSale; }
  ReadOnlyReactiveProperty<bool> PossibleUndoSale() const { return _possibleUndoSale; }
  void Clear();

 private:
  std::shared_ptr<UserData> _user;
  Ref<FundController> _fund;
  Ref<MergeBoardController> _boards;
  ReactiveProperty<std::shared_ptr<MergeItemLocal>> _lastSale;
  ReadOnlyReactiveProperty<bool> _possibleUndoSale;
  std::optional<Coord> _lastCoord;
};
