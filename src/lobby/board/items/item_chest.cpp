/*
 * Takes a chest from closed through opening to opened, then gives out products until its amount is
 * used up. The chest's record holds state, elapsed time and amount: TryOpen starts the wait,
 * HandlerProcess counts it and calls Open when it is over, and Tap spends the amount. While it
 * waits, the chest registers with ItemChestController, and it withdraws when it opens or is
 * disposed of. The guide can replace the wait and fix the first products.
 */
#include "lobby/board/items/item_chest.h"

#include <algorithm>

#include "analytics/events/board_reports.h"
#include "analytics/events/currency_reports.h"
#include "base/message_broker.h"
#include "boot/profile/notification_local.h"
#include "boot/profile/user_data.h"
#include "lobby/board/item_collection_controller.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/board/product_buff_controller.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/producer_rows.h"
#include "lobby/guide/guide_controller.h"

namespace {

/// A seed box first gives the two seedlings of its plant that the book lacks.
std::optional<ItemType> MissingSeedling(ItemType box) {
  using enum ItemCategory;
  const ItemCategory chain = DataItem::GetCategory(box);
  // Other chains, and boxes above level 3, get an empty answer, so RandomSelect falls back on
  // SeededProduct.
  if ((chain != zhiwu_zhongzi_hezi && chain != mulan_zhongzi_hezi) || DataItem::GetLevel(box) > 3) return {};
  // The lower level goes first: with level 1 in the book and level 2 lacking, the answer is level
  // 2.
  for (const int level : {1, 2}) {
    const ItemType seedling = DataItem::OfLevel(chain == zhiwu_zhongzi_hezi ? zhiwu_lianhua : zhiwu_mulan, level);
    if (!ItemCollectionController::HasCollection(seedling)) return seedling;
  }
  return {};
}

}  // namespace

// The base is initialised first, and its EnsureRecord call has to provide the chest record before
// `_local` is bound to it.
ItemChest::ItemChest(ItemContent& item, const GameData::ChestData& data)
    : ItemProducer(item, EnsureRecord(item.ItemLocal()->Chest), data), _local(*item.ItemLocal()->Chest), _data(data) {
  if (data.OpenTime == 0 && _local.State.Value() == ::ChestState::NotOpen) {
    _local.ProductAmount = data.Amount;
    _local.State = ::ChestState::Opened;
  }
  HandlerProcess(0);
}

std::optional<int> ItemChest::TutorialSeconds() const {
  const auto guide = GuideController::Instance();
  if (!guide) return {};
  const ItemCategory chain = DataItem::GetCategory(Local().ItemType);
  if (chain == ItemCategory::lansede_xiongbu && !guide->IsFinish(TutorialStep::OpenChest)) return TutorialOpenChestTime;
  if (chain == ItemCategory::zongsede_xiongbu && !guide->IsFinish(TutorialStep::OpenBrownChest)) {
    return TutorialOpenBrownChestTime;
  }
  return {};
}

int ItemChest::WaitSeconds() const { return TutorialSeconds().value_or(_data.OpenTime); }
int ItemChest::FullPrice() const { return _data.SpeedUpJewel; }

void ItemChest::HandlerInitialize(const ItemSpawnInfo& info) {
  // What is left in the two source records is added to this chest's own amount: 5 with parts of 2
  // and 1 becomes 8. A chest whose amount is not set yet gains nothing.
  for (const auto& part : {info.From, info.To}) {
    if (_local.ProductAmount && part && part->Chest) *_local.ProductAmount += part->Chest->ProductAmount.value_or(0);
  }
}

void ItemChest::TryOpen() {
  if (_local.State.Value() != ::ChestState::NotOpen || !Item().ProcessAble()) return;
  const auto shortened = TutorialSeconds();
  // Of the two guided waits, the one of 3 seconds makes the speed-up free; the one of 30 does not.
  _isTutorial = shortened == TutorialOpenChestTime;
  _local.CumulativeTime = static_cast<float>(_data.OpenTime - shortened.value_or(_data.OpenTime));
  Board().Chests->SetOpeningChest(this);
  _local.State = ::ChestState::Opening;
  _possibleSpeedUp = true;
  if (LeftTime() > TimeSpan::Zero()) {
    Board().User->Notification->AddNotification(LocalPushType::Chest, Clock::Now() + LeftTime());
  }
  AnalyticsController::LogEvent_OBJ_CHEST_INFO(Local().ItemType, false, shortened.has_value());
}

void ItemChest::HandlerProcess(float seconds) {
  // A chest that cannot be processed keeps its elapsed time and goes on from there later.
  if (Item().ProcessAble() && _local.State.Value() == ::ChestState::Opening) {
    _local.CumulativeTime += seconds;
    if (_local.CumulativeTime >= WaitSeconds()) {
      Open();
    } else {
      ShowWaiting(true);
      // On every step, so that it is known again after a reload.
      Board().Chests->SetOpeningChest(this);
    }
  }
  // Worked out after the step, so a chest that has just opened can be tapped at once.
  _possibleTap = _local.State.Value() == ::ChestState::Opened && Item().ProcessAble();
}

void ItemChest::Open() {
  // The amount is set before the state changes, so whoever watches for Opened finds it filled.
  _local.ProductAmount = Board().Buff->CalcAmount(_data.Amount);
  _local.CumulativeTime = 0;
  ShowIdle();
  _local.State = ::ChestState::Opened;
  Board().Chests->ClearIf(this);
  Board().User->Notification->notifications.Remove(static_cast<int>(LocalPushType::Chest));
  AnalyticsController::LogEvent_OBJ_CHEST_INFO(Local().ItemType, true, TutorialSeconds().has_value());
}

void ItemChest::HandlerDispose() { Board().Chests->ClearIf(this); }

void ItemChest::Tap() {
  const auto cell = Item().Coord();
  if (!cell || !_possibleTap.Value() || !_local.ProductAmount) return;
  // Room is sought before drawing, because a fixed product is popped from the guide as it is drawn
  // and would be lost on a full board.
  const auto target = Board().SlotManager.GetEmptyAnyCoord(*cell);
  if (!target) return;

  const ItemType product = RandomSelect();
  Board().ItemContentManager.CreateFromCoord(product, *target, *cell);
  ++_local.NumberGenerations;
  _local.ProductAmount = std::max(*_local.ProductAmount - 1, 0);
  // The guide's fixed products may outnumber the amount. With 1 left and two fixed ones to come,
  // the first tap brings the amount to 0 but the chest stays, and the second tap removes it.
  if (_local.ProductAmount == 0 && EndFixed()) {
    Board().PlayDestroyEffect(*cell);
    Board().ItemContentManager.Remove(Item().ItemLocal());
  }
  AnalyticsController::TryLogEvent_Currency_CoinGenerated(Local().ItemType, product);
  ReportProduct(product);
}

// True when no fixed product is waiting, and also when there is no guide, which is why
// RandomSelect can use the guide unchecked after a false.
bool ItemChest::EndFixed() const {
  const auto guide = GuideController::Instance();
  if (!guide) return true;
  if (Local().ItemType == ItemType::lansede_xiongbu_01) return !guide->HasFixedBlueChest01();
  return Local().ItemType != ItemType::zongsede_xiongbu_01 || !guide->HasFixedBrwonChest01();
}

ItemType ItemChest::RandomSelect() const {
  if (EndFixed()) return MissingSeedling(Local().ItemType).value_or(SeededProduct());
  GuideController& guide = *GuideController::Instance();
  return Local().ItemType == ItemType::lansede_xiongbu_01 ? guide.PopFixedBlueChest01() : guide.PopFixedBrwonChest01();
}

ItemChestController::ItemChestController() {
  MessageBroker::Receive<ClearMissionGame>().Subscribe(this, [this] { Clear(); });
}

void ItemChestController::ClearIf(const Ref<ItemChest>& chest) {
  if (_openingChest.Value() == chest) Clear();
}
