/*
 * Keeps picked flowers in the slots of the saved inventory, where they are added, removed, stacked
 * and swapped. The slots belong to the user's record, and a null entry is an empty slot. A change
 * is written first and signalled through _subjectChanged afterwards, so ObservableSlot, which
 * reads its slot anew, finds the new state. GetSlot and ObservableSlot check an index against the
 * 4 x 6 grid, while the other methods that take one rely on the vector's own at().
 */
#include "lobby/features/flower_garden/flower_garden_inventory_controller.h"

#include <algorithm>

#include "base/exception.h"
#include "base/format.h"
#include "base/message_broker.h"
#include "base/singleton.h"
#include "boot/lobby_bindings.h"
#include "boot/profile/user_data.h"
#include "engine/injection/container.h"
#include "events/board_events.h"
#include "lobby/data/data_item.h"
#include "lobby/features/flower_garden/flower_garden_local.h"

namespace {

const LobbyController<FlowerGardenInventoryController> Bound{LobbySlot::FlowerGardenInventoryController};

}  // namespace

FlowerGardenInventoryController::FlowerGardenInventoryController(Container& container) {
  container.Fill(_user);
  Global<Ref<FlowerGardenInventoryController>>() = this;
  MessageBroker::Receive<BoardChanged>().Subscribe(
      this, [this](const BoardChanged& board) { _enableInventory = board.Ident == MergeBoardIdent::FlowerGarden; });
}

Ref<FlowerGardenInventoryController> FlowerGardenInventoryController::Instance() {
  return Global<Ref<FlowerGardenInventoryController>>();
}

// Dereferenced without a test because FlowerGardenLocal creates an inventory in its constructor
// and again after reading a record that has none.
FlowerGardenInventoryLocal& FlowerGardenInventoryController::Inventory() const {
  return *_user->FlowerGardenLocal->Inventory;
}

void FlowerGardenInventoryController::CheckIndex(int slotIndex) {
  // Valid indices run from 0 to 23, so 24 already throws.
  if (slotIndex < 0 || slotIndex >= Columns * Rows) {
    throw ArgumentOutOfRangeException(Format("slot_index: FlowerGarden inven slot index error {0}", slotIndex));
  }
}

bool FlowerGardenInventoryController::PossibleAddItem(ItemType type) const {
  if (!DataItem::IsFlowerGardenItem(type) || !DataItem::IsMaxLevel(type)) return false;
  return std::ranges::any_of(Inventory().Slots, [type](const auto& slot) {
    // A stack of 9 still takes one more and a stack of 10 does not, which agrees with the slot's
    // own IsFull.
    return !slot || (slot->Type == type && slot->Count.Value() <= SlotMax - 1);
  });
}

bool FlowerGardenInventoryController::AddItem(ItemType type) {
  // This test also protects the search below: once it passes and no started stack has room, an
  // empty slot must exist, so the second find cannot end at slots.end().
  if (!PossibleAddItem(type)) return false;
  auto& slots = Inventory().Slots;
  // A started stack wins even over an empty slot that comes earlier: with an empty slot followed
  // by 4 of the type, the second slot becomes 5.
  auto target = std::ranges::find_if(slots, [type](const auto& s) { return s && s->Type == type && !s->IsFull(); });
  if (target == slots.end()) {
    target = std::ranges::find(slots, nullptr);
    *target = std::make_shared<FlowerGardenInventorySlotLocal>();
    (*target)->Type = type;
  }
  (*target)->Count = (*target)->Count.Value() + 1;
  _subjectChanged.OnNext();
  return true;
}

// Adds to a slot that is already filled; an empty one has no type to count, so it returns false.
// The count is not held to SlotMax here, so the caller works out the room first, as Merge does.
bool FlowerGardenInventoryController::AddItem(int slotIndex, int count) {
  const auto& slot = Inventory().Slots.at(slotIndex);
  if (!slot) return false;
  slot->Count = slot->Count.Value() + count;
  _subjectChanged.OnNext();
  return true;
}

bool FlowerGardenInventoryController::RemoveItem(int slotIndex, int count) {
  auto& slot = Inventory().Slots.at(slotIndex);
  if (!slot) return false;
  slot->Count = slot->Count.Value() - count;
  // The variable refers to the list's own entry, so the reset empties that place. It keeps the
  // rule that a slot exists only while it holds something: 3 less 3 leaves null, not a slot of 0.
  if (slot->Count.Value() < 1) slot.reset();
  _subjectChanged.OnNext();
  return true;
}

bool FlowerGardenInventoryController::RemoveItem(ItemType type) {
  const auto& slots = Inventory().Slots;
  const auto held = std::ranges::find_if(slots, [type](const auto& slot) { return slot && slot->Type == type; });
  // When no slot holds the type the second half is skipped, so nothing changes and no signal goes
  // out.
  return held != slots.end() && RemoveItem(static_cast<int>(held - slots.begin()), 1);
}

int FlowerGardenInventoryController::GetCount(ItemType type) const {
  int count = 0;
  for (const auto& slot : Inventory().Slots) {
    if (slot && slot->Type == type) count += slot->Count.Value();
  }
  // One type may fill several slots: stacks of 10 and 4 give 14.
  return count;
}

std::optional<FlowerGardenInventoryController::Slot> FlowerGardenInventoryController::GetSlot(int slotIndex) const {
  CheckIndex(slotIndex);
  const auto& slots = Inventory().Slots;
  // The grid check does not look at the stored list, so an index beyond the list's end reads as
  // empty.
  if (slotIndex >= std::ssize(slots) || !slots[slotIndex]) return std::nullopt;
  return Slot{slots[slotIndex]->Type, slots[slotIndex]->Count.Value()};
}

bool FlowerGardenInventoryController::IsSameType(int from, int to) const {
  const auto& slots = Inventory().Slots;
  return slots.at(from) && slots.at(to) && slots[from]->Type == slots[to]->Type;
}

// The kinds are not compared here, so the caller has to know from IsSameType that they match. With
// 7 in `from` and 6 in `to` there is room for 4: `to` becomes 10 and 3 is returned. With 3 in
// `from` all of them move and the result is none. A full `to` changes nothing and returns the
// count of `from`.
std::optional<int> FlowerGardenInventoryController::Merge(int from, int to) {
  const auto& slots = Inventory().Slots;
  if (!slots.at(from) || !slots.at(to)) return std::nullopt;
  const int space = SlotMax - slots[to]->Count.Value();
  if (space <= 0) return slots[from]->Count.Value();
  const int moved = std::min(space, slots[from]->Count.Value());
  RemoveItem(from, moved);
  AddItem(to, moved);
  // RemoveItem resets the entry when the last flower has moved, so it must be tested again before
  // it is read.
  if (!slots[from]) return std::nullopt;
  return slots[from]->Count.Value();
}

void FlowerGardenInventoryController::Swap(int from, int to) {
  auto& slots = Inventory().Slots;
  // Only the pointers change places, so either slot may be empty; swapping with an empty one moves
  // the stack.
  std::swap(slots.at(from), slots.at(to));
  _subjectChanged.OnNext();
  _subjectSwap.OnNext({from, to});
}

std::vector<FlowerGardenInventoryController::ExistSlot> FlowerGardenInventoryController::GetAllExistSlot() const {
  std::vector<ExistSlot> slots;
  const auto& all = Inventory().Slots;
  for (int i = 0; i < std::ssize(all); ++i) {
    // Empty slots are left out, so a position in the result is not a slot index; the index is
    // stored beside each entry for that reason.
    if (all[i]) slots.push_back({all[i]->Type, all[i]->Count.Value(), i});
  }
  return slots;
}

Observable<std::optional<FlowerGardenInventoryController::Slot>> FlowerGardenInventoryController::ObservableSlot(
    int slotIndex) const {
  // Checked here so that a bad index throws at the call and not later, when the stream first reads
  // the slot.
  CheckIndex(slotIndex);
  return _subjectChanged.StartWith().BatchFrame().Select([this, slotIndex](Unit) { return GetSlot(slotIndex); });
}
