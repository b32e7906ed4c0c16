/*
 * Runs producers that recharge again and again through a cycle of orders, each with its own wait
 * and number of charges. The base class turns elapsed time into charges up to a cap, and
 * `SpendCharge` takes one off and reprocesses at once. One subclass hands out a product for each
 * tap; the other places products by itself when a cell beside it is free. Both react to changes of
 * the stored amount, so the record drives what is shown and what happens next.
 */
#include "lobby/board/items/item_reaching_product.h"

#include <algorithm>

#include "analytics/hub.h"
#include "base/message_broker.h"
#include "base/scheduler.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/logic/board_feedback.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/board/product_buff_controller.h"
#include "lobby/board/records/feature_records.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/producer_rows.h"
#include "lobby/economy/energy_controller.h"
#include "lobby/guide/guide_controller.h"

namespace {

using MissionGameEventManager::CreateType;

// The first charges go only to a new record; a saved one keeps its amount, even if that is 0.
ReachingItemProductLocal& Ensure(std::shared_ptr<ReachingItemProductLocal>& record, int firstCharges) {
  if (!record) {
    record = std::make_shared<ReachingItemProductLocal>();
    record->ProductAmount = firstCharges;
  }
  return *record;
}

}  // namespace

// A saved order of 4 in a row that now has 3 orders becomes 1, and a negative one becomes 0. The
// first processing is left to the subclass constructors, as their overrides cannot be reached from
// here.
ItemReachingProductBase::ItemReachingProductBase(ItemContent& item, ReachingItemProductLocal& local,
                                                 const GameData::ReachingProductData& data, bool isBuffed)
    : ItemProducer(item, local, data), _local(local), _data(data), _isBuffed(isBuffed) {
  // The row may have lost orders since the save.
  _local.OrderCharging = std::max(_local.OrderCharging, 0) % std::max(data.MaxOrderCount(), 1);
}

int ItemReachingProductBase::WaitSeconds() const { return _data.GetChargeTime(_local.OrderCharging); }
int ItemReachingProductBase::FullPrice() const { return _data.GetSpeedUpJewel(_local.OrderCharging); }
int ItemReachingProductBase::Buffed(int amount) const { return _isBuffed ? Board().Buff->CalcAmount(amount) : amount; }
void ItemReachingProductBase::OnSpeedUpBought() { AnalyticsController::LogEvent("productive_speedup"); }

void ItemReachingProductBase::HandlerProcess(float seconds) {
  if (!Item().ProcessAble()) return ShowIdle(-1);
  const int cap = Buffed(_data.MaxAmount);
  int amount = _local.ProductAmount.Value();
  _local.CumulativeTime += seconds;
  // One long step may finish several orders. With waits of 10 and 20 seconds, unbuffed charges of
  // 1 and 2 and a cap of 5, 35 seconds give 1 charge with 25 seconds over, then 3 charges with 5
  // over.
  while (amount < cap && _local.CumulativeTime >= WaitSeconds()) {
    amount = std::min(amount + Buffed(_data.ChargeAmount.at(_local.OrderCharging)), cap);
    // Must come before the order advances, because `WaitSeconds` depends on it.
    _local.CumulativeTime -= WaitSeconds();
    _local.OrderCharging = (_local.OrderCharging + 1) % _data.MaxOrderCount();
  }
  // A full item saves up no time, so its next wait starts from zero.
  if (amount >= cap) _local.CumulativeTime = 0;
  // Written once after the loop, so subscribers don't see the steps in between.
  _local.ProductAmount = amount;
  // Charging goes on below the cap, but the wait shows only when no charge is left.
  amount < 1 ? ShowWaiting() : ShowIdle();
}

void ItemReachingProductBase::SpendCharge() {
  ++_local.NumberGenerations;
  _local.ProductAmount = _local.ProductAmount.Value() - 1;
  HandlerProcess(0);
}

ItemReachingProduct::ItemReachingProduct(ItemContent& item, const GameData::ReachingProductData& data)
    : ItemReachingProductBase(item, Ensure(item.ItemLocal()->ReachingItemProduct, data.ChargeAmount.at(0)), data,
                              true) {
  HandlerProcess(0);
}

void ItemReachingProduct::HandlerInitialize(const ItemSpawnInfo& info) {
  // A merged item starts full, whatever its parents had left.
  if (info.SpawnType == ItemSpawnType::Merge) _local.ProductAmount = _data.MaxAmount;
  if (const auto guide = GuideController::Instance()) {
    _possibleReaching = guide->PossibleReachingProduct();
    Streams::AnyOf(_local.ProductAmount, *_possibleReaching).Subscribe(this, [this] { RefreshPossibleTap(); });
  } else {
    _local.ProductAmount.Subscribe(this, [this](int) { RefreshPossibleTap(); });
  }
  ActiveProgress().Subscribe(this, [this](bool isWaiting) {
    // Only the wait for the last order of the cycle gets a reminder: of three orders, the one with
    // index 2.
    const bool isLastOrder = _local.OrderCharging + 1 == _data.MaxOrderCount();
    isWaiting&& isLastOrder ? RemindIn(LeftTime()) : CancelReminder();
  });
}

void ItemReachingProduct::HandlerProcess(float seconds) {
  ItemReachingProductBase::HandlerProcess(seconds);
  // `ProcessAble` may change while the amount does not, so the subscription alone is not enough.
  RefreshPossibleTap();
}

void ItemReachingProduct::RefreshPossibleTap() {
  _possibleTap =
      _local.ProductAmount.Value() > 0 && Item().ProcessAble() && (!_possibleReaching || _possibleReaching->Value());
}

void ItemReachingProduct::Tap() {
  const auto cell = Item().Coord();
  if (!_possibleTap.Value() || !cell) return;
  const auto target = FindRoom(*cell);
  if (!target) return;
  // Free items skip the energy cost, and also the roll for event items.
  const bool isFree = DataItem::IsFlowerGardenFixedItem(Local().ItemType);
  if (!isFree && !EnergyController::Instance()->UseEnergy(1, AnalyticsController::EnergySpent::ItemReachingProduct)) {
    return;
  }

  // Chosen only after payment, so a refused tap takes nothing from the guide.
  const ItemType product = RandomSelect();
  Board().ItemContentManager.CreateFromCoord(product, *target, *cell);
  if (!isFree) Board().ItemContentManager.TryCreateEventItems(*cell, CreateType::Product, Local().ItemType);
  SpendCharge();
  ReportProduct(product);
  BoardFeedback::Pulse();
  ReportIfOutOfEnergy();
}

ItemType ItemReachingProduct::RandomSelect() const {
  const auto guide = GuideController::Instance();
  const bool isToolbox = DataItem::GetCategory(Local().ItemType) == ItemCategory::huayuan_gongjuxiang;
  return isToolbox && guide && guide->HasFixedGardenToolbox() ? guide->PopFixedGardenToolbox() : SeededProduct();
}

ItemSelfReachingProduct::ItemSelfReachingProduct(ItemContent& item, const GameData::ReachingProductData& data)
    : ItemReachingProductBase(item, Ensure(item.ItemLocal()->SelfReachingItemProduct, 0), data, false) {
  HandlerProcess(0);
}

void ItemSelfReachingProduct::HandlerInitialize(const ItemSpawnInfo& info) {
  for (const auto& part : {info.From, info.To}) {
    if (!part || !part->SelfReachingItemProduct) continue;
    // Not capped here: 2 and 3 charges give 5 even with a cap of 3. `HandlerProcess` keeps the
    // surplus and adds nothing until it is spent.
    _local.ProductAmount = _local.ProductAmount.Value() + part->SelfReachingItemProduct->ProductAmount.Value();
  }
  using MessageBroker::Receive;
  // The messages are not filtered by item, since a change elsewhere may free a cell next to this
  // one.
  Streams::AnyOf(Receive<ItemRemove>(), Receive<ItemMove>(), Receive<ItemStored>(), _local.ProductAmount)
      .Subscribe(this, [this] { RequestCheck(); });
}

void ItemSelfReachingProduct::RequestCheck() {
  // Several triggers before the check share one check. Without charges the flag stays unset, so a
  // later charge can still ask.
  if (_local.ProductAmount.Value() < 1 || std::exchange(_isCheckDue, true)) return;
  Scheduler::At(Deadline::InFrames(1), {this, &ItemSelfReachingProduct::CheckSpawn});
}

void ItemSelfReachingProduct::CheckSpawn() {
  // Cleared first, because `SpendCharge` below changes the amount and so requests the next check.
  // Three charges thus come out one check at a time while there is room.
  _isCheckDue = false;
  const auto cell = Item().Coord();
  if (!cell || !Item().ProcessAble() || _local.ProductAmount.Value() < 1) return;
  const auto target = Board().SlotManager.GetEmptyCoord(*cell, AreaType::Near1x1);
  // The charge is kept, and the next message or change of amount tries again.
  if (!target) return;
  Board().ItemContentManager.CreateFromCoord(SeededProduct(), *target, *cell);
  Board().ItemContentManager.TryCreateEventItems(*cell, CreateType::SelfProduct, Local().ItemType);
  SpendCharge();
}
