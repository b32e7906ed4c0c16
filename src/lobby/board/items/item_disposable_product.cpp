/*
 * Runs an item that waits once for its charge, then hands out products tap by tap until its last
 * use removes it. The record tells the phases apart: an empty `ProductAmount` means still
 * charging, a number means uses left, and `HandlerProcess` fills it only when it is empty. A
 * merged item takes over the uses its parents had left. A tap checks everything that can refuse it
 * before it creates, counts and reports.
 */
#include "lobby/board/items/item_disposable_product.h"

#include <algorithm>

#include "analytics/events/currency_reports.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/board/records/feature_records.h"
#include "lobby/data/data_item.h"
#include "lobby/data/item_calculators.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/economy/energy_controller.h"

namespace {

using MissionGameEventManager::CreateType;

/// Pouches roll for event items a second time.
std::optional<CreateType> PouchRoll(ItemCategory chain) {
  using enum ItemCategory;
  if (chain == hua_shenmidai) return CreateType::FlowerMysteryPouchProduct;
  // The range follows the order of the enumerators, so a chain declared between its two ends
  // becomes a pouch too.
  const bool isPouch = (chain >= hua_baihe_xiaodai && chain <= hua_furong_xiaodai) || chain == hua_nangua_xiaodai ||
                       chain == hua_dongtian_xiaodai;
  return isPouch ? std::optional(CreateType::FlowerPouchProduct) : std::nullopt;
}

}  // namespace

ItemDisposableProduct::ItemDisposableProduct(ItemContent& item, const GameData::DisposableProductData& data)
    : ItemProducer(item, EnsureRecord(item.ItemLocal()->DisposableItemProduct), data),
      _local(*item.ItemLocal()->DisposableItemProduct),
      _data(data) {
  // A step of zero seconds sets the displayed state from the saved record without advancing the
  // wait.
  HandlerProcess(0);
}

int ItemDisposableProduct::WaitSeconds() const { return _data.ChargeTime; }
int ItemDisposableProduct::FullPrice() const { return _data.SpeedUpJewel; }

ReadOnlyReactiveProperty<bool> ItemDisposableProduct::ShowEnergy() const {
  return _data.UseEnergy ? PossibleTap() : IItemTap::ShowEnergy();
}

void ItemDisposableProduct::HandlerInitialize(const ItemSpawnInfo& info) {
  for (const auto& part : {info.From, info.To}) {
    // A parent that was still charging has no amount and adds nothing.
    if (!part || !part->DisposableItemProduct || !part->DisposableItemProduct->ProductAmount) continue;
    const int uses = _local.ProductAmount.value_or(0) + *part->DisposableItemProduct->ProductAmount;
    // With an `Amount` of 10, parents with 6 and 7 uses give 6 and then min(13, 10) = 10.
    _local.ProductAmount = std::min(uses, _data.Amount);
  }
  // The constructor ran before these uses were added, so the item would otherwise still show a
  // wait.
  HandlerProcess(0);
  if (ActiveProgress().Value()) RemindIn(LeftTime());
}

void ItemDisposableProduct::HandlerProcess(float seconds) {
  if (!Item().ProcessAble()) {
    _possibleTap = false;
    return ShowIdle(-1);
  }
  _local.CumulativeTime += seconds;
  // A charge time of 0 passes here at once, so `ShowWaiting` never divides by zero.
  if (!_local.ProductAmount && _local.CumulativeTime >= WaitSeconds()) {
    _local.ProductAmount = _data.Amount;
    CancelReminder();
  }
  if (_local.ProductAmount) _local.CumulativeTime = 0;
  _local.ProductAmount ? ShowIdle() : ShowWaiting();
  _possibleTap = _local.ProductAmount.has_value();
}

void ItemDisposableProduct::Tap() {
  const auto cell = Item().Coord();
  // The amount needs its own check, since `_possibleTap` only says that there is a number, and
  // that may be 0.
  if (!cell || !_possibleTap.Value() || _local.ProductAmount.value_or(0) < 1) return;
  const auto target = FindRoom(*cell);
  if (!target) return;
  // Energy is asked for last, so a tap on a full board costs none.
  if (_data.UseEnergy &&
      !EnergyController::Instance()->UseEnergy(1, AnalyticsController::EnergySpent::ItemDisposableProduct)) {
    return;
  }

  MergeItemContentController& items = Board().ItemContentManager;
  const ItemType own = Local().ItemType;
  const ItemType product = SeededProduct();
  items.CreateFromCoord(product, *target, *cell, _data.IsLock);
  items.TryCreateEventItems(*cell, CreateType::Product, own);
  if (const auto roll = PouchRoll(DataItem::GetCategory(own))) items.TryCreateEventItems(*cell, *roll, own);
  ++_local.NumberGenerations;
  if (--*_local.ProductAmount < 1) Consume(*cell);

  AnalyticsController::TryLogEvent_Currency_CoinGenerated(own, product);
  ReportProduct(product);
  ReportIfOutOfEnergy();
}

void ItemDisposableProduct::Consume(Coord cell) {
  MergeItemContentController& items = Board().ItemContentManager;
  // The item goes first, which frees its cell for what it leaves behind.
  items.Remove(Item().ItemLocal());
  Board().PlayDestroyEffect(cell);
  if (_data.Consumed.empty()) return;

  const ItemType left = ProductCalculator::RandomSelectConsume(_data, Local().RandomSeed());
  // The player is still tapping this cell, and would spend a tap item by accident.
  const bool isTappable = static_cast<bool>(DataItem::GetData(left)->ItemTap);
  // Without a free cell, even a tappable leftover lands in the tapped one.
  if (const auto aside = isTappable ? Board().SlotManager.GetEmptyAnyCoord(cell) : std::nullopt) {
    items.CreateFromCoord(left, *aside, cell);
  } else {
    items.CreateByConsumed(left, cell);
  }
}
