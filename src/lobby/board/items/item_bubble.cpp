/*
 * Runs a bubble until it is popped or its time is up. Both ways end in RemoveAndCreate, which
 * swaps it at the end of the frame for the held item or for coins on the same cell. Time is
 * reckoned from the record's CreateTime, so the seconds of a step are not counted here.
 */
#include "lobby/board/items/item_bubble.h"

#include "analytics/events/currency_reports.h"
#include "analytics/hub.h"
#include "base/format.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/logic/board_feedback.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/data/data_item.h"
#include "lobby/data/item_calculators.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/shop/ads/time_skip_reward_ad_controller.h"

using namespace AnalyticsController;

TimeSpan ItemBubble::Left() const { return BubbleCalculator::BubbleLeftTime(Local().CreateTime); }

int ItemBubble::Jewel() const { return BubbleCalculator::BubbleUnlockJewel(Local().ItemType); }

void ItemBubble::HandlerProcess(float) {
  // The burst is heard through the `ItemSpawn` of the coins.
  if (BubbleCalculator::BubbleTimeout(Local().CreateTime)) return RemoveAndCreate(ItemType::Gold_03, false);
  _possibleSpeedUpAd = Local().IsSpeedAd &&
                       TimeSkipRewardAdController::IsPossibleBubble(
                           Jewel(), Left().TotalSeconds(), BubbleCalculator::BubbleUnlockTime.TotalSeconds(), false);
}

void ItemBubble::TryUnlock() {
  // A bubble already on its way out must take no jewels, since what replaces it is settled.
  if (Item().IsLeaving()) return;
  if (!FundController::Instance()->UseJewel(Jewel(), JewelSpent::Object_Bubble_Unlock, {ToText(Local().ItemType)}))
    return;
  LogEvent("buy_clone");
  SpeedUp();
  BoardFeedback::Play(SFX::xu_qipao_baoshi_xiaochu);
}

void ItemBubble::SpeedUp() { RemoveAndCreate(Local().ItemType, true); }

void ItemBubble::RemoveAndCreate(ItemType type, bool isUnlock) {
  // Runs only if the bubble still has a cell by then; otherwise no coins are created or reported.
  Item().ReplaceAtEndOfFrame([this, type, isUnlock](Coord cell) {
    Board().ItemContentManager.CreateByBubble(type, cell, isUnlock);
    if (DataItem::GetCategory(type) != ItemCategory::Gold) return;
    LogEvent_Currency_CoinGenerated(CalcItem::GetGold(type), CoinGenerated::Bubble);
  });
}
