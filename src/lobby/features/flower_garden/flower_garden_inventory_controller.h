#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/observable.h"
#include "base/reactive_property.h"
#include "base/subject.h"
#include "engine/injection/service.h"
#include "ids/item_type.h"

struct FlowerGardenInventoryLocal;
struct UserData;

/// The flowers that the player has picked: 24 slots of up to 10 finished flowers of one kind.
class FlowerGardenInventoryController final : public Service {
 public:
  static constexpr int Columns = 4;
  static constexpr int Rows = 6;
  static constexpr int SlotMax = 10;
  using Slot = std::pair<ItemType, int>;
  struct ExistSlot {
    ItemType Type;
    int Count;
    int SlotIndex;
  };

  explicit FlowerGardenInventoryController(Container& container);
  /// None outside the lobby.
  static Ref<FlowerGardenInventoryController> Instance();

  /// Only the last level of a garden chain, and only while a slot has room.
  bool PossibleAddItem(ItemType type) const;
  /// Into the first slot of its kind with room, else the first empty one.
  bool AddItem(ItemType type);
  bool AddItem(int slotIndex, int count);
  bool RemoveItem(int slotIndex, int count);
  /// Takes one from the first slot that holds it.
  bool RemoveItem(ItemType type);
  int GetCount(ItemType type) const;
  /// Throws for an index outside the slots.
  std::optional<Slot> GetSlot(int slotIndex) const;
  bool IsSameType(int from, int to) const;
  /// Stacks `from` onto `to` as far as there is room: the count left in `from`, none once it is emptied.
  std::optional<int> Merge(int from, int to);
  void Swap(int from, int to);
  std::vector<ExistSlot> GetAllExistSlot() const;

  /// At the end of the frame of subscription, then after the frames that changed anything.
  Observable<std::optional<Slot>> ObservableSlot(int slotIndex) const;
  Observable<> ObservableChanged() const { return _subjectChanged; }
  Observable<std::pair<int, int>> ObservableSwap() const { return _subjectSwap; }
  /// True while the open board is the flower garden.
  ReadOnlyReactiveProperty<bool> EnableInventory() const { return _enableInventory; }

 private:
  FlowerGardenInventoryLocal& Inventory() const;
  static void CheckIndex(int slotIndex);

  std::shared_ptr<UserData> _user;
  Subject<> _subjectChanged;
  Subject<std::pair<int, int>> _subjectSwap;
  ReactiveProperty<bool> _enableInventory;
};
