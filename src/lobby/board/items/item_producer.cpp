/*
 * Holds the wait that producers share: its remaining time and price, the ways to end it early, and
 * the values that show it. Subclasses supply the length and full price, and decide in
 * `HandlerProcess` whether a wait is shown. Skipping, by jewels or by advert, fills up the elapsed
 * time and runs that same step, so a skipped wait ends like one that ran out. The rest are helpers
 * for making and reporting products and for reminders.
 */
#include "lobby/board/items/item_producer.h"

#include <algorithm>

#include "analytics/events/board_reports.h"
#include "base/format.h"
#include "boot/profile/notification_local.h"
#include "boot/profile/user_data.h"
#include "lobby/board/enum_assistant.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/logic/board_feedback.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/board/records/feature_records.h"
#include "lobby/data/data_item.h"
#include "lobby/data/item_calculators.h"
#include "lobby/data/rows/producer_rows.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/shop/ads/time_skip_reward_ad_controller.h"

void ItemSpeedUpAd::TrySpeedUpAd() {
  // `SpeedUp` is handed over as a callback, so nothing is skipped here directly.
  TimeSkipRewardAdController::TrySpeedUpAd({this, &ItemSpeedUpAd::SpeedUp}, Local().ItemType, Local().InsideBubble);
}

ItemProducer::ItemProducer(ItemContent& item, ProductLocal& local, const GameData::ProducerRow& row)
    : ItemSpeedUpAd(item), _product(local), _row(row) {}

TimeSpan ItemProducer::LeftTime() const {
  // With 45 of 60 seconds elapsed this gives 15; a wait that has overrun gives 0, not a negative
  // time.
  return TimeSpan::FromSeconds(std::max(0.f, WaitSeconds() - _product.CumulativeTime));
}

int ItemProducer::JewelSpeedUp() const {
  return CalcFund::CalcJewelProgressTime(FullPrice(), _product.CumulativeTime, WaitSeconds());
}

void ItemProducer::TrySpeedUp() {
  if (!_possibleSpeedUp.Value()) return;
  // Taken before the skip, since `SpeedUp` overwrites the elapsed time.
  const AnalyticsController::Details details{ToText(Local().ItemType),
                                             ToText(static_cast<int>(_product.CumulativeTime)),
                                             ToText(static_cast<int>(LeftTime().TotalSeconds()))};
  // A free skip still goes through `UseJewel`, with a price of 0.
  const int price = IsSpeedUpFree() ? 0 : JewelSpeedUp();
  if (!FundController::Instance()->UseJewel(price, AnalyticsController::JewelSpent::Time_Skip, details)) return;
  OnSpeedUpBought();
  SpeedUp();
}

void ItemProducer::SpeedUp() {
  _product.CumulativeTime = static_cast<float>(WaitSeconds());
  // The subclass completes the wait. If the item may not run at that moment, the filled time stays
  // in the record for a later step.
  HandlerProcess(0);
}

void ItemProducer::ShowWaiting(bool ignoreWatchDelay) {
  // The wait must be longer than zero. 15 of 60 seconds give 0.25.
  _progress = _product.CumulativeTime / WaitSeconds();
  _possibleSpeedUp = true;
  _activeProgress = true;
  _possibleSpeedUpAd =
      _row.IsPossibleSpeedUpAd() &&
      TimeSkipRewardAdController::IsPossible(FullPrice(), _product.CumulativeTime, WaitSeconds(), ignoreWatchDelay);
}

void ItemProducer::ShowIdle(float progress) {
  _progress = progress;
  _activeProgress = false;
  _possibleSpeedUp = false;
  _possibleSpeedUpAd = false;
}

std::optional<Coord> ItemProducer::FindRoom(Coord from) const {
  // An empty result means that the caller must stop before it charges the player.
  const auto cell = Board().SlotManager.GetEmptyAnyCoord(from);
  if (!cell && Board().BoardIdent() == MergeBoardIdent::FlowerGarden) BoardFeedback::ToastNoSpace();
  return cell;
}

ItemType ItemProducer::SeededProduct() const {
  return ProductCalculator::RandomSelectProduct(_row, Local().RandomSeed());
}

void ItemProducer::ReportProduct(ItemType product) const {
  BoardFeedback::Play(SFX::xu_qingqiao);
  AnalyticsController::LogEvent_MissionGame_Product(product);
  if (EnumAssistant::IsEventBoard(Board().BoardIdent())) ++Board().User->EventDataLocal->AppEventData.ProductionCount;
}

void ItemProducer::ReportIfOutOfEnergy() const {
  // Runs after the tap has been paid for, so it also catches the tap that spent the last energy.
  if (Board().User->Energy.Value() < 1)
    AnalyticsController::LogEvent_ZERO_ENERGE(Board().BoardIdent(), Local().ItemType);
}

void ItemProducer::RemindIn(TimeSpan wait) const {
  if (wait <= TimeSpan::Zero()) return;
  // The creation time is the key by which `CancelReminder` finds the entry, so it must not change
  // while a reminder is pending.
  Board().User->Notification->AddNotification(DataItem::GetCategory(Local().ItemType), Local().CreateTime.Ticks(),
                                              Clock::Now() + wait);
}

void ItemProducer::CancelReminder() const {
  Board().User->Notification->itemNotifications.Remove(Local().CreateTime.Ticks());
}
