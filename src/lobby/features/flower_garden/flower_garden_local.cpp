/*
 * Maps the garden's saved records to their stored keys and fills in what a record lacks after it
 * is read. FlowerGardenLocal is the root that owns the inventory, the factories and the shop's
 * quests. Its AfterRead step and the inventory's let other code count on a non-null Inventory and
 * Quest and on at least 24 slots.
 */
#include "lobby/features/flower_garden/flower_garden_local.h"

#include <algorithm>

#include "base/fields.h"
#include "lobby/features/flower_garden/flower_tables.h"

void FlowerGardenFactoryLocal::Describe(Fields& f) {
  f("1", IsOpen);
  f("2", Start);
  f("3", End);
  f("4", QuestItems);
  f("5", TimeSkipJewel);
  f("6", ProductAmount);
  f("7", ReservAmount);
  f("8", Duration);
  f("9", NumberProgress);
}

std::shared_ptr<FlowerGardenFactoryLocal> FlowerGardenFactoryLocal::Create(bool isOpen) {
  auto factory = std::make_shared<FlowerGardenFactoryLocal>();
  factory->IsOpen = isOpen;
  return factory;
}

void FlowerGardenInventorySlotLocal::Pair::Describe(Fields& f) {
  f("Item1", Item1);
  f("Item2", Item2);
}

void FlowerGardenInventorySlotLocal::Describe(Fields& f) {
  f("1", Type);
  f("2", Count);
  f("IsFull", _isFull);
  f("ValueTuple", _valueTuple);
  // Both copies are derived and go stale whenever Count or Type changes, so they are refreshed
  // just before writing: a Count of 10 stores true and the pair of type number and 10.
  f.BeforeWrite([this] {
    _isFull = IsFull();
    _valueTuple = {static_cast<int>(Type), Count.Value()};
  });
}

void FlowerGardenInventoryLocal::Describe(Fields& f) {
  f("1", Slots);
  // A shorter stored list would leave the basket's places beyond it without a slot to drop on.
  f.AfterRead([this] {
    if (Slots.size() < SlotCount) Slots.resize(SlotCount);
  });
}

void FlowerGardenShopQuestItemLocal::Describe(Fields& f) {
  f("1", TableId);
  f("2", RefreshStart);
  f("3", Slot);
}

const GameData::FlowerGardenShopItemQuestData* FlowerGardenShopQuestItemLocal::Data() const {
  // Only a found row is kept; a null result is looked up again at the next call. Once a row is
  // found, a later change of TableId no longer has an effect.
  if (!_data) _data = FlowerGardenShopItemQuestData::GetData(TableId);
  return _data;
}

void FlowerGardenShopQuestLocal::Describe(Fields& f) { f("1", Items); }

FlowerGardenLocal::FlowerGardenLocal()
    : Inventory(std::make_shared<FlowerGardenInventoryLocal>()),
      Factories{FlowerGardenFactoryLocal::Create(true), FlowerGardenFactoryLocal::Create(false),
                FlowerGardenFactoryLocal::Create(false)},
      Quest(std::make_shared<FlowerGardenShopQuestLocal>()) {}

void FlowerGardenLocal::Describe(Fields& f) {
  f("1", Inventory).EmptyWhenAbsent();
  f("2", Factories);
  f("3", Quest).EmptyWhenAbsent();
  f.AfterRead([this] {
    if (!Inventory) Inventory = std::make_shared<FlowerGardenInventoryLocal>();
    if (!Quest) Quest = std::make_shared<FlowerGardenShopQuestLocal>();
  });
}

int FlowerGardenLocal::GetOpenedFactoryCount() const {
  // Stored entries may be null and are skipped. A new garden gives 1.
  return static_cast<int>(std::ranges::count_if(Factories, [](const auto& f) { return f && f->IsOpen.Value(); }));
}
