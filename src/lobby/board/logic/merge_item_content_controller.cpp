/*
 * Keeps the live items in two collections that must stay in step: a list in creation order, and a
 * map keyed by the address of each item's record. A lookup by cell goes from the grid to the
 * record and from there to the item. The public creators pick a spawn kind and an origin, build a
 * record where none is given, and end in the private `Create`. Removal undoes that work in the
 * collections, the grid and, for a stored record, the inventory. The tick passes walk the same
 * list.
 */
#include "lobby/board/logic/merge_item_content_controller.h"

#include "base/message_broker.h"
#include "boot/profile/user_data.h"
#include "lobby/board/item_collection_controller.h"
#include "lobby/board/item_select_controller.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/logic/board_feedback.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/board/records/feature_records.h"

namespace {

using Item = Ref<ItemContent>;
using Origin = ItemSpawn::SpawnedFrom;
using Kind = ItemSpawnType;

constexpr bool Selected = true;

auto NewRecord(ItemType type, bool isLock = false) {
  return MergeItemLocalFactory::Create({.Type = type, .IsLock = isLock});
}

}  // namespace

// A null record is looked up as a null address and gives null, so the overload for cells passes on
// what the grid returns without a check.
Item MergeItemContentController::Get(const Record& record) const {
  const auto found = _byRecord.find(record.get());
  return found == _byRecord.end() ? nullptr : found->second;
}

Item MergeItemContentController::Get(Coord cell) const { return Get(_board.BoardItems.Get(cell)); }

// Compares the item itself and not just its record, so an item that was removed, or whose record
// now belongs to another live item, does not count.
bool MergeItemContentController::Contains(const Item& item) const { return item && Get(item->ItemLocal()) == item; }

// The record comes by value, so this call keeps it alive while the grid lets go of it. Its old
// cell is cleared before the new one is set, which leaves it in one place. It must not be null, as
// it is dereferenced first.
void MergeItemContentController::Move(Record record, Coord cell) {
  _board.Data->Seed(*record);
  _board.BoardItems.Remove(record);
  _board.BoardItems.SetItem(std::move(record), cell);
  MessageBroker::Publish(ItemMove{});
}

void MergeItemContentController::RemoveBoardCoord(const Record& record) { _board.BoardItems.Remove(record); }

// Does nothing for a record without a live item: the grid stays as it is and no `ItemRemove` goes
// out, so a second removal is harmless. Both collections forget the item before `Dispose`, so code
// reached from there no longer finds it.
void MergeItemContentController::Remove(Record record) {
  const Item item = Get(record);
  if (!item) return;
  _byRecord.erase(record.get());
  std::erase(_items, item);
  item->Dispose(true);
  _board.BoardItems.Remove(record);
  // The exchange clears the flag and returns its old value, so the inventory is touched only for a
  // record that was stored.
  if (std::exchange(record->Stored, false)) _board.User->Inventory.Remove(record);
  MessageBroker::Publish(ItemRemove{});
}

void MergeItemContentController::Remove(Coord cell) { Remove(_board.BoardItems.Get(cell)); }

// The order matters: the record is in its cell before `Initialize` runs, but the item can be found
// through `Get` only afterwards. `ItemSpawn` goes out last, when the item is registered, noted in
// the book and, if asked, selected.
Item MergeItemContentController::Create(const ItemSpawnInfo& info, Origin origin, bool select) {
  const auto item = MakeRef<ItemContent>(_board, info.ItemLocal);
  // An `Exist` record already holds its cell, and a `Warehouse` record comes with
  // `Coord::Invalid`, so neither may be moved onto the grid.
  if (info.SpawnType != Kind::Exist && info.SpawnType != Kind::Warehouse) Move(info.ItemLocal, info.Coord);
  item->Initialize(info);
  _items.push_back(item);
  _byRecord[info.ItemLocal.get()] = item;
  NoteInBook(*item);
  if (select) _board.Selection->SetSelect(item);
  MessageBroker::Publish(ItemSpawn{item->ItemType(), origin});
  return item;
}

// Types that the book has a collection for are added only when neither locked nor disabled. Other
// types must be visible and in an unlocked area, and then the lock picks the list: a locked one
// goes to `AddCollectionQuest`, an unlocked one to `AddCollection`.
void MergeItemContentController::NoteInBook(const ItemContent& item) {
  const MergeItemLocal& record = *item.ItemLocal();
  ItemCollectionController& book = *_board.Collection;
  if (book.HasCollection(record.ItemType)) {
    if (!record.Lock && !record.IsDisable) book.AddFortressCollection(record.ItemType);
  } else if (record.Visibility == ItemVisibility::Visible && item.IsUnlockArea()) {
    record.Lock ? book.AddCollectionQuest(record.ItemType) : book.AddCollection(record.ItemType);
  }
}

Item MergeItemContentController::CreateExist(Record record) {
  return Create({record, _board.BoardItems.GetCoord(record).value(), Kind::Exist}, Origin::Exist);
}

Item MergeItemContentController::CreateReplace(ItemType type, Coord cell) {
  return Create({NewRecord(type), cell, Kind::Replace}, Origin::Replace);
}

// `isUnlock` is passed on as the `select` argument, so only an unlocked bubble's item takes the
// selection.
Item MergeItemContentController::CreateByBubble(ItemType type, Coord cell, bool isUnlock) {
  return Create({NewRecord(type), cell, Kind::Bubble}, Origin::ByBubble, isUnlock);
}

Item MergeItemContentController::CreateByMerge(Record record, Coord cell, Record from, Record to) {
  return Create({.ItemLocal = record, .Coord = cell, .SpawnType = Kind::Merge, .From = from, .To = to}, Origin::ByMerge,
                Selected);
}

Item MergeItemContentController::CreateByUnhidden(ItemType type, Coord cell) {
  return Create({NewRecord(type, true), cell, Kind::Unhidden}, Origin::ByUnhidden);
}

Item MergeItemContentController::CreateFromCoord(Record record, Coord cell, Coord from) {
  return Create({record, cell, Kind::Coord, from}, Origin::ByMergeAdditional);
}

Item MergeItemContentController::CreateFromCoord(ItemType type, Coord cell, Coord from, bool isLock) {
  return Create({NewRecord(type, isLock), cell, Kind::Coord, from}, Origin::FromCoord);
}

Item MergeItemContentController::CreateUndoSale(Record record, Coord cell) {
  return Create({record, cell, Kind::UndoSale}, Origin::UndoSale, Selected);
}

Item MergeItemContentController::CreateByConsumed(ItemType type, Coord cell) {
  return Create({NewRecord(type), cell, Kind::Consumed}, Origin::ByConsumed);
}

// The new item takes its cell before the neighbours are revealed, and the result is the unlocked
// item, not a revealed one.
Item MergeItemContentController::CreateByUnlock(ItemType type, Coord cell) {
  const Item item = Create({NewRecord(type), cell, Kind::Unlock}, Origin::Unlock, Selected);
  RevealAround(cell);
  return item;
}

// The progress is put on the record before `Create`, so it is already there when the item
// initializes.
Item MergeItemContentController::CreateByTimerChange(ItemType type, Coord cell, float progress) {
  const Record record = NewRecord(type);
  record->TimerChange = std::make_shared<TimerChangeLocal>(TimerChangeLocal{progress});
  return Create({record, cell, Kind::SelfLevelUp}, Origin::TimerChange);
}

Item MergeItemContentController::CreateByFlowerFactory(Record record, Coord cell, const Ref<Transform>& from) {
  return Create({.ItemLocal = record, .Coord = cell, .SpawnType = Kind::FlowerFactory, .Factory = from},
                Origin::FlowerFactory);
}

Item MergeItemContentController::CreateByStack(Record record, Coord cell) {
  return Create({record, cell, Kind::Stack}, Origin::ByStack);
}

Item MergeItemContentController::CreateByInventory(Record record, Coord cell) {
  return Create({record, cell, Kind::Inventory}, Origin::ByInventory);
}

// Returning the live item keeps one item for each record. `Stored` is set before `Create`, so
// `ProcessAllItem` passes the item over from the start and a later `Remove` also clears the
// inventory.
Item MergeItemContentController::CreateByWarehouse(Record record) {
  if (const Item live = Get(record)) return live;
  record->Stored = true;
  return Create({record, Coord::Invalid, Kind::Warehouse}, Origin::ByWarehouse);
}

// All rolls are made before the first cell is sought, so a full board does not change the number
// of draws. The cell is sought anew for each drop, since the one before has just taken its own.
// With three drops and two free cells, two are placed and the third is lost.
void MergeItemContentController::TryCreateEventItems(Coord from, MissionGameEventManager::CreateType kind,
                                                     ItemType fromType, ItemType newItemType) {
  for (const ItemType type :
       MissionGameEventManager::GetRandomCreates(kind, fromType, newItemType, _board.Data->Chance())) {
    const auto cell = _board.SlotManager.GetEmptyAnyCoord(from);
    if (!cell) return;
    CreateFromCoord(NewRecord(type), *cell, from);
  }
}

Item MergeItemContentController::TryCreateEventItem(Coord from, MissionGameEventManager::CreateType kind,
                                                    ItemType fromType, ItemType newItemType) {
  const auto type = MissionGameEventManager::GetRandomCreate(kind, fromType, newItemType, _board.Data->Chance());
  const auto cell = type ? _board.SlotManager.GetEmptyAnyCoord(from) : std::nullopt;
  return cell ? CreateFromCoord(NewRecord(*type), *cell, from) : nullptr;
}

void MergeItemContentController::RevealAround(Coord centre) {
  for (const Coord cell : centre.GetNearHorizontalAndVertical()) {
    const Item item = Get(cell);
    // Empty cells and items in any other state of visibility are left alone; the effect and sound
    // below are further limited to unlocked areas.
    if (!item || item->ItemLocal()->Visibility != ItemVisibility::HiddenWithVisibleInside) continue;
    if (item->IsUnlockArea()) {
      _board.PlayDestroyEffect(cell);
      BoardFeedback::Play(SFX::xu_dakaibaozhuang_hezi);
    }
    // The old item leaves before its successor takes the same cell. The local `item` is still read
    // for its type afterwards, so the type must remain readable after `Dispose`.
    Remove(item->ItemLocal());
    CreateByUnhidden(item->ItemType(), cell);
  }
}

// By index, since a watcher of an item's values may add or remove items.
void MergeItemContentController::ProcessAllItem(float seconds) {
  for (size_t i = 0; i < _items.size(); ++i) {
    if (ItemContent& item = *_items[i]; !item.ItemLocal()->Stored) item.Process(seconds);
  }
}

// Stored items are included here, unlike in `ProcessAllItem`.
void MergeItemContentController::ProcessAllItemLate() {
  for (size_t i = 0; i < _items.size(); ++i) _items[i]->LateProcess();
}

// The list is moved out before the loop, so an item's `Dispose` cannot disturb the iteration and
// finds the controller already empty. No `ItemRemove` is published, and the grid and inventory
// keep their records.
void MergeItemContentController::Dispose() {
  _byRecord.clear();
  for (const Item& item : std::exchange(_items, {})) item->Dispose(false);
}
