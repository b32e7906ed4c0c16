/*
 * Decides what happens when a dragged item is let go on another item or on the removal zone. An
 * item as target tries its options in a fixed order: into the inventory beside a stored target, a
 * merge, an exchange with the inventory, and at last moving one of the two items aside. A true
 * result means the item has been dealt with; on false the caller returns it to its place.
 */
#include "lobby/board/view/drop_zone.h"

#include "analytics/events/board_reports.h"
#include "engine/scene/scene_object.h"
#include "lobby/board/item_inventory_controller.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/board/view/in_out_effect.h"
#include "lobby/board/view/item_facade.h"

REGISTER_COMPONENT(MonoFacadeDropZone);

namespace {

/// Takes what is dropped on it off the board for good.
class DropZoneRemove final : public DropZone {
 public:
  bool Drop(ItemFacade& dragged) override {
    dragged.Item()->Board().ItemContentManager.Remove(dragged.Item()->ItemLocal());
    return true;
  }
};
REGISTER_COMPONENT(DropZoneRemove);

/// The dragged item takes the cell, and its owner the nearest free one.
bool Displace(ItemFacade& dragged, ItemFacade& target, Coord cell) {
  const MergeBoardSlotController& slots = target.Item()->Board().SlotManager;
  // An item from the inventory leaves no cell behind.
  if (!dragged.Item()->Coord() && !slots.GetEmptyAnyCoord(cell)) return false;
  // The dragged item moves first: the cell it leaves may be the free one that then takes the
  // owner, so two items can change places on a full board.
  dragged.MoveTo(cell);
  target.MoveTo(slots.GetEmptyAnyCoord(cell).value());
  AnalyticsController::LogEvent_MissionGame_Moved(false);
  return true;
}

/// The dragged item goes beside an item that stays put, unless its own cell is as near.
bool TurnAside(ItemFacade& dragged, Coord cell) {
  const auto home = dragged.Item()->Coord();
  const auto free = dragged.Item()->Board().SlotManager.GetEmptyAnyCoord(cell);
  // Squared distances are compared, and a tie goes home: for cell (3, 3), a free (3, 4) at 1 beats
  // a home at (0, 3) at 9, but not one at (2, 3), also at 1.
  if (free && (!home || Coord::SqrMagnitude(*free, cell) < Coord::SqrMagnitude(*home, cell))) {
    dragged.MoveTo(*free);
    AnalyticsController::LogEvent_MissionGame_Moved(true);
    return true;
  }
  if (home) dragged.SlideTo(*home);
  // An item already sliding home counts as handled. One from the inventory has no home, so the
  // caller must return it.
  return home.has_value();
}

}  // namespace

void MonoFacadeDropZone::Describe(Fields& f) { f("MergeAble", _effectMergeAble); }

void MonoFacadeDropZone::Inject(Container& container) {
  container.Fill(_inventory);
  _facade = GetComponent<ItemFacade>();
}

void MonoFacadeDropZone::OnDisable() {
  if (_effectMergeAble) _effectMergeAble->SetActive(false);
}

bool MonoFacadeDropZone::MergeAble(const ItemFacade& dragged) const {
  const auto& target = _facade->Item();
  // Asks by Stored, since an item hovering from the inventory is still stored there; Drop asks by
  // FromStored, because the caller has popped the item by then.
  return target && target->IsUnlockArea() && target->Coord() &&
         target->Board().MergeController.PossibleMerge(dragged.Item(), target, dragged.Item()->ItemLocal()->Stored);
}

void MonoFacadeDropZone::In(ItemFacade& dragged) {
  if (_effectMergeAble && MergeAble(dragged)) _effectMergeAble->In();
}

void MonoFacadeDropZone::Out(ItemFacade&) {
  if (_effectMergeAble) _effectMergeAble->Out();
}

bool MonoFacadeDropZone::Drop(ItemFacade& dragged) {
  const auto item = dragged.Item();
  const auto target = _facade->Item();
  MergeBoardContent& board = target->Board();

  if (target->ItemLocal()->Stored) {
    if (!_inventory->CheakToPush(item)) return false;
    _inventory->Push(item->ItemLocal(), GetTransform().SiblingIndex());
    return true;
  }
  const auto cell = target->Coord();
  if (!cell || !board.AreaLock.IsUnlock(*cell)) return false;

  const bool isFromInventory = item->ItemLocal()->FromStored;
  if (board.MergeController.PossibleMerge(item, target, isFromInventory)) {
    board.MergeController.Merge(item, target);
    return true;
  }
  if (isFromInventory && _inventory->CheakToPush(target)) {
    _inventory->Push(target->ItemLocal());
    dragged.MoveTo(*cell);
    return true;
  }
  return target->PossibleMove() ? Displace(dragged, *_facade, *cell) : TurnAside(dragged, *cell);
}
