#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "base/reactive_collection.h"
#include "base/reactive_property.h"
#include "ids/item_type.h"

class Fields;
namespace GameData {
struct FlowerGardenShopItemQuestData;
}

// The flower garden's own saved state, apart from its board and its orders. Its keys are short numbers, which are part
// of the stored form and must not change.

/// One seed factory beside the garden's board.
struct FlowerGardenFactoryLocal {
  void Describe(Fields& f);
  static std::shared_ptr<FlowerGardenFactoryLocal> Create(bool isOpen);

  bool IsWorking() const { return Start.Value() != DateTime::MinValue() && End.Value() != DateTime::MinValue(); }
  bool IsIdle() const {
    return IsOpen.Value() && ProductAmount.Value() == 0 && !IsWorking() && QuestItems.Count() == 0;
  }

  ReactiveProperty<bool> IsOpen;
  /// Both unset while no work runs.
  ReactiveProperty<DateTime> Start;
  ReactiveProperty<DateTime> End;
  /// One item of each, in order; empty while no quest is posted.
  ReactiveCollection<ItemType> QuestItems;
  /// The price of skipping the whole of the current work.
  ReactiveProperty<int> TimeSkipJewel;
  /// Finished products that wait to be collected.
  ReactiveProperty<int> ProductAmount;
  /// What the current work will yield.
  ReactiveProperty<int> ReservAmount;
  /// Seconds.
  int Duration = 0;
  /// Quests drawn over the factory's whole life.
  int NumberProgress = 0;
};

/// A slot that holds flowers; it exists only while it holds at least one.
struct FlowerGardenInventorySlotLocal {
  void Describe(Fields& f);
  bool IsFull() const { return Count.Value() > 9; }

  ItemType Type{};
  ReactiveProperty<int> Count;

 private:
  // Written for readers of the stored form, never read back.
  struct Pair {
    void Describe(Fields& f);
    int Item1 = 0;
    int Item2 = 0;
  };
  bool _isFull = false;
  Pair _valueTuple;
};

struct FlowerGardenInventoryLocal {
  static constexpr int SlotCount = 24;

  FlowerGardenInventoryLocal() : Slots(SlotCount) {}
  void Describe(Fields& f);

  /// An empty slot is null. A longer stored list keeps its length.
  std::vector<std::shared_ptr<FlowerGardenInventorySlotLocal>> Slots;
};

/// A quest of the garden's shop. Nothing offers them yet, so they stay as stored.
struct FlowerGardenShopQuestItemLocal {
  void Describe(Fields& f);
  /// The table's row of `TableId`, looked up once; null while the table has none.
  const GameData::FlowerGardenShopItemQuestData* Data() const;

  int TableId = 0;
  DateTime RefreshStart;
  int Slot = 0;

 private:
  mutable const GameData::FlowerGardenShopItemQuestData* _data = nullptr;
};

struct FlowerGardenShopQuestLocal {
  void Describe(Fields& f);

  ReactiveCollection<std::shared_ptr<FlowerGardenShopQuestItemLocal>> Items;
};

struct FlowerGardenLocal {
  FlowerGardenLocal();
  void Describe(Fields& f);

  int GetOpenedFactoryCount() const;

  std::shared_ptr<FlowerGardenInventoryLocal> Inventory;
  /// The first is open from the start. The index is the factory's place beside the board.
  std::vector<std::shared_ptr<FlowerGardenFactoryLocal>> Factories;
  std::shared_ptr<FlowerGardenShopQuestLocal> Quest;
};
