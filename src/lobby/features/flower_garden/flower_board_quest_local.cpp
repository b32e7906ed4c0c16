/*
 * Keeps the flower board's orders and its weekly delivery count, and derives each order's numbers
 * from a table row. An order stores its row id and one random point, Rate, so counts, rewards and
 * cool-down are worked out again at each call. Completing an order starts its cool-down and, while
 * the delivery is open, adds the delivered items to SendCount. The advert functions keep a
 * separate time window and counter.
 */
#include "lobby/features/flower_garden/flower_board_quest_local.h"

#include <algorithm>
#include <cmath>

#include "base/fields.h"
#include "base/message_broker.h"
#include "events/board_events.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/economy/item_data_utils.h"
#include "lobby/features/flower_garden/flower_tables.h"
#include "lobby/features/seasonal/lobby_event_controller.h"

DataFlowerBoard::DataFlowerBoard(int questId)
    : QuestID(questId), OpenTime(Clock::Now()), Rate(static_cast<float>(FlowerGarden::Chance().NextDouble())) {
  // RewardSeed depends on Rate, which the initialiser list has already drawn. The seed type is
  // picked once and stored, so it stays the same on later reads.
  if (HasData() && RewardSeed() > 0) RewardItemType = FlowerBoardTaskDataUtils::GetRandomSeeds();
}

void DataFlowerBoard::Describe(Fields& f) {
  f("Index", Index);
  f("QuestID", QuestID);
  f("IsComplete", IsComplete);
  f("OpenTime", OpenTime);
  f("NextQuestTime", NextQuestTime);
  f("isAdsCoolTime", isAdsCoolTime);
  f("Rate", Rate);
  f("RewardItemType", RewardItemType);
}

const GameData::FlowerBoardQuestData* DataFlowerBoard::GetData() const {
  return FlowerBoardTaskDataUtils::GetData(QuestID);
}

ItemType DataFlowerBoard::NeedItemType() const {
  const auto* row = GetData();
  return row ? DataItem::GetItemType(row->NeedItem) : ItemType::None;
}

int DataFlowerBoard::GetValue(const std::vector<int>& range) const {
  if (range.empty()) return 0;
  if (range.size() == 1) return range[0];
  // With [10, 15] and a Rate of 0.5 the offset is 2.5, which rounds to 2 and gives 12; with [10,
  // 17] it is 3.5, which rounds to 4 and gives 14.
  const float value = Rate * static_cast<float>(range[1] - range[0]);
  return range[0] + static_cast<int>(std::nearbyint(value));
}

#define FLOWER_RANGE(Name) \
  int DataFlowerBoard::Name() const { return GetData() ? GetValue(GetData()->Name) : 0; }
FLOWER_RANGE(NeedItemCount)
FLOWER_RANGE(RewardXP)
FLOWER_RANGE(RewardCoin)
FLOWER_RANGE(RewardSeed)
FLOWER_RANGE(Cooltime)
FLOWER_RANGE(RefreshCost)
#undef FLOWER_RANGE

bool DataFlowerBoard::CanComplete() const {
  return ItemDataUtils::GetTotalUsableItemCount(NeedItemType()) >= NeedItemCount();
}

int DataFlowerBoard::Complete() {
  NextQuestTime = Clock::Now().AddMinutes(Cooltime());
  IsComplete = true;
  return NeedItemCount();
}

int DataFlowerBoard::GetQuestEventPoints() const {
  if (const auto events = LobbyEventController::Instance()) {
    if (const auto points = events->IsBoosterFlower(NeedItemType())) return *points;
  }
  const auto* item = DataItem::GetData(NeedItemType());
  return item ? std::max(0, item->LobbyEventPoint) : 0;
}

int DataFlowerBoard::GetQuestPeriodicalEventPoints() const {
  const auto* item = DataItem::GetData(NeedItemType());
  return item ? std::max(0, item->PeriodicalEventPoint) : 0;
}

void DataFlowerBoardList::Describe(Fields& f) { f("_data", _data); }

std::shared_ptr<DataFlowerBoard> DataFlowerBoardList::Get(int slot) const {
  for (const auto& order : _data) {
    if (order && order->Index == slot) return order;
  }
  return nullptr;
}

void DataFlowerBoardList::Set(int slot, std::shared_ptr<DataFlowerBoard> order) {
  order->Index = slot;
  for (int i = 0; i < _data.Count(); ++i) {
    // A slot that is already listed is replaced in place, so repeated calls do not add a second
    // order with the same Index.
    if (_data[i] && _data[i]->Index == slot) return _data.Set(i, std::move(order));
  }
  _data.Add(std::move(order));
}

void FlowerBoardQuestLocal::Describe(Fields& f) {
  f("Level", Level);
  f("SendCount", SendCount);
  f("IsNew", IsNew);
  f("OpenType", OpenType);
  f("CompleteTime", CompleteTime);
  f("Opened", Opened);
  f("PlayCount", PlayCount);
  f("AdsSeenLatestTime", AdsSeenLatestTime);
  f("AdsSeenCount", AdsSeenCount);
}

void FlowerBoardQuestLocal::SetOpenedQuest(int slot, int questId) {
  Opened.Set(slot, std::make_shared<DataFlowerBoard>(questId));
}

void FlowerBoardQuestLocal::CompleteQuest(int slot) {
  const auto order = Opened.Get(slot);
  if (!order) return;
  const int delivered = order->Complete();
  order->isAdsCoolTime = FlowerBoardTaskDataUtils::IsAdsType(*order, *this);
  // Counts items, not orders: an order for 4 flowers adds 4. In the other phases nothing is added.
  if (OpenType.Value() == 0) SendCount = SendCount.Value() + delivered;
}

void FlowerBoardQuestLocal::SetOpenType(int phase) {
  OpenType = phase;
  if (phase == 1) return;
  // Judged on the old Level and SendCount, so it has to come before both are reset.
  if (SendCount.Value() > 0 || Level.Value() >= 2) ++PlayCount;
  Level = FlowerBoardTaskDataUtils::Setting("2ndLevel");
  SendCount = 0;
  IsNew = true;
  MessageBroker::Publish(FlowerBoardUpdate{FlowerBoardUpdate::UpdateType::NewLevel});
}

namespace {

bool AdsWindowPassed(DateTime start) {
  return start == DateTime::MinValue() ||
         Clock::Now() - start >= TimeSpan::FromHours(FlowerBoardTaskDataUtils::Setting("AdsCooltime"));
}

}  // namespace

bool FlowerBoardQuestLocal::CanSeeAds() const {
  // AdsSeenCount may still hold the old window's total here, so a passed window is enough by
  // itself; AddAdsCount does the reset.
  return AdsWindowPassed(AdsSeenLatestTime) || AdsSeenCount < FlowerBoardTaskDataUtils::Setting("AdsCooltime", true);
}

void FlowerBoardQuestLocal::AddAdsCount() {
  // The window runs from its first advert, not its latest: later ones inside it only raise the
  // count.
  if (AdsWindowPassed(AdsSeenLatestTime)) ResetAdsTime();
  ++AdsSeenCount;
}

void FlowerBoardQuestLocal::ResetAdsTime() {
  AdsSeenLatestTime = Clock::Now();
  AdsSeenCount = 0;
}

int FlowerBoardQuestLocal::GetCurrentAdsQuests(int slot) const {
  // Slot 4 gives row 1, which holds slots 3 to 5. With advert orders in 3, 4 and 7 the result is
  // 3, or 100 if MaxAds is 2. A slot outside 0 to 8 is treated as row 0.
  const int row = slot >= 0 && slot <= 8 ? slot / 3 : 0;
  int inRow = 0;
  int all = 0;
  for (const auto& order : Opened._data) {
    if (!order || !order->isAdsCoolTime) continue;
    ++all;
    if (order->Index / 3 == row) ++inRow;
  }
  return inRow >= FlowerBoardTaskDataUtils::Setting("MaxAds", true) ? 100 : all;
}
