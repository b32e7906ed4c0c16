#pragma once

#include <memory>

#include "base/reactive_collection.h"
#include "base/reactive_property.h"
#include "engine/injection/service.h"

class FundController;
class ItemContent;
class ItemSelectController;
class MergeBoardController;
struct MergeItemLocal;
struct UserData;

/// Keeps items off the main board, in a limited number of slots. Their timers stand still meanwhile.
class ItemInventoryController final : public Service {
 public:
  using Record = std::shared_ptr<MergeItemLocal>;
  static constexpr int MaxGoldAmount = 32;

  explicit ItemInventoryController(Container& container);
  /// None outside the lobby.
  static Ref<ItemInventoryController> Instance();

  const ReactiveCollection<Record>& Inventory() const;
  /// True on the main board.
  ReadOnlyReactiveProperty<bool> EnableInventory() const { return _enableInventory; }
  /// The free slots and those bought with gold.
  ReadOnlyReactiveProperty<int> Amount() const;
  ReadOnlyReactiveProperty<int> TotalAmount() const { return _totalAmount; }
  int MaxAmount() const { return TotalAmount().Value() - Amount().Value() + MaxGoldAmount; }

  bool PossiblePush() const { return Inventory().Count() < TotalAmount().Value(); }
  bool CheakToPush(const Ref<ItemContent>& item) const;
  /// Into `slot`, or the last one. Ask `CheakToPush` first.
  void Push(Record item, int slot = -1);
  /// A tap puts the item on the free cell nearest the stack. After a drop it has no cell: place it, or merge it. If
  /// neither has happened by the end of the frame, it goes back into its slot.
  bool Pop(Record item, bool isDrop);
  /// The live item of a stored record, made on first use. None while no board is open.
  Ref<ItemContent> ContentOf(const Record& item) const;

  bool PossibleExpand() const { return Amount().Value() < MaxGoldAmount; }
  /// Whether the next slot has a price, and that price.
  ReadOnlyReactiveProperty<bool> PossibleExpansion() const { return _possibleExpansion; }
  ReadOnlyReactiveProperty<int> ExpansionGold() const { return _expansionGold; }
  bool TryExpansion();

  /// Takes back an item that was dragged out and refused by its target, even beyond the number of slots.
  void RestoreRefused();

 private:
  /// An item on its way out by a drag.
  struct Drop {
    Ref<ItemContent> Item;
    int Slot = -1;
  };

  std::shared_ptr<UserData> _user;
  Ref<FundController> _fund;
  Ref<MergeBoardController> _boards;
  Ref<ItemSelectController> _selection;
  ReadOnlyReactiveProperty<bool> _enableInventory;
  ReadOnlyReactiveProperty<int> _totalAmount;
  ReadOnlyReactiveProperty<bool> _possibleExpansion;
  ReadOnlyReactiveProperty<int> _expansionGold;
  Drop _drop;
};
