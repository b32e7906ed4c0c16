/*
 * Keeps one timed bonus in the user's data and scales amounts by it. Setting or extending the
 * bonus writes its share and window to the record, then lets CheckBuff judge them; the same check
 * runs on Initialize and on every fixed tick, so an expired window falls back to zero without a
 * timer. Raising what items already hold is a separate, one-off change that neither reads nor
 * alters the window.
 */
#include "lobby/board/product_buff_controller.h"

#include <algorithm>

#include "base/math.h"
#include "boot/lobby_bindings.h"
#include "boot/profile/user_data.h"
#include "lobby/board/records/feature_records.h"
#include "lobby/board/records/merge_board_local.h"

namespace {

const LobbyController<ProductBuffController> Bound{LobbySlot::ProductBuffController};

// An amount that is none, as while charging, stays none. With a factor of 1.5, 10 becomes 15.
// SelfReachingItemProduct is left as it is.
void Increase(const auto& items, float factor) {
  const auto raise = [factor](const auto& feature) {
    if (feature && feature->ProductAmount) feature->ProductAmount = Math::ToInt(factor * *feature->ProductAmount);
  };
  for (const std::shared_ptr<MergeItemLocal>& item : items) {
    if (!item) continue;
    if (const auto& producer = item->ReachingItemProduct) {
      producer->ProductAmount = Math::ToInt(factor * producer->ProductAmount.Value());
    }
    raise(item->DisposableItemProduct);
    raise(item->Chest);
  }
}

}  // namespace

ProductBuffController::ProductBuffController(Container& container) { container.Fill(_user); }

ReadOnlyReactiveProperty<float> ProductBuffController::Buff() const { return _user->ProductBuff->BuffPer; }

int ProductBuffController::CalcAmount(int amount) const {
  return amount + Math::ToInt(_user->ProductBuff->BuffPer.Value() * amount);
}

void ProductBuffController::SetBuff(DateTime start, DateTime end, float buffPer) {
  ProductBuffLocal& buff = *_user->ProductBuff;
  buff.BuffPer = buffPer;
  buff.ProductBuffStart = start;
  buff.ProductBuffEnd = end;
  CheckBuff();
}

void ProductBuffController::AddBuff(int minutes, float buffPer) {
  const DateTime now = Clock::Now();
  const DateTime end = _user->ProductBuff->ProductBuffEnd.Value();
  // A window still running is extended and an ended one restarts from now: with 10 minutes left,
  // 30 more end in 40. The new share replaces the old one for all of that time.
  SetBuff(now, (end == DateTime::MaxValue() ? now : std::max(now, end)).AddMinutes(minutes), buffPer);
}

void ProductBuffController::CheckBuff() {
  ProductBuffLocal& buff = *_user->ProductBuff;
  const DateTime start = buff.ProductBuffStart.Value();
  const DateTime end = buff.ProductBuffEnd.Value();
  if (start == DateTime::MinValue() || end == DateTime::MaxValue()) {
    buff.BuffPer = 0;
  } else if (start > Clock::Now() || end < Clock::Now()) {
    ClearBuff();
  }
}

void ProductBuffController::ImmediatelyIncreaseProduct(float per) {
  Increase(_user->Inventory, 1 + per);
  for (const auto& board : _user->DictBoardLocals.Values()) {
    if (!board) continue;
    Increase(board->Stack, 1 + per);
    for (const auto& column : board->BoardItems.StoredValue()) Increase(column, 1 + per);
  }
}
