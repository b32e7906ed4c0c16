/*
 * Sells the unlocking of a webbed item for the jewel price in its row, and swaps the item for an
 * unlocked one.
 */
#include "lobby/board/items/item_lock.h"

#include "base/format.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/economy/fund_controller.h"

int ItemLock::Jewel() const { return Item().Data().UnlockJewel; }

// A leaving item is refused because its replacement is already requested, and a second payment
// would buy nothing.
void ItemLock::TryUnlock() {
  // Freeing an item of the closed row would also bring it into play.
  if (Item().IsLeaving() || Local().IsDisable) return;
  const ItemType type = Local().ItemType;
  if (!FundController::Instance()->UseJewel(Jewel(), AnalyticsController::JewelSpent::Web_Unlock, {ToText(type)}))
    return;
  Item().ReplaceAtEndOfFrame([this, type](Coord cell) { Board().ItemContentManager.CreateByUnlock(type, cell); });
}
