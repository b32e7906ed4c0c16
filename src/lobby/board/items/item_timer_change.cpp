/*
 * Ages an item on the board and, when its time is up, replaces it with the one its chain leads to.
 * The process step adds seconds to the saved record; the late step turns that total into progress
 * and books the replacement for the end of the frame.
 */
#include "lobby/board/items/item_timer_change.h"

#include <algorithm>

#include "lobby/board/items/item_content.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/board/records/feature_records.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/item_rows.h"

bool ItemTimerChange::IsInstantiate(const GameData::ItemData* data) {
  return data && data->TimerChange > 0 && !data->TimerChangeTarget.empty();
}

TimeSpan ItemTimerChange::LevelUpTime(ItemType type) {
  const auto* data = DataItem::GetData(type);
  return TimeSpan::FromSeconds(data ? data->TimerChange : 0);
}

// Each pass uses up a positive TimerChange. With links of 60 and 100 seconds, 90 seconds give the
// second item with 30 left over; 200 pass both links, and the surplus 40 is dropped because the
// last item has no timer.
std::pair<ItemType, float> ItemTimerChange::NextItem(ItemType type, double seconds) {
  for (const auto* data = DataItem::GetData(type); IsInstantiate(data); data = DataItem::GetData(type)) {
    if (seconds < data->TimerChange) return {type, static_cast<float>(seconds)};
    seconds -= data->TimerChange;
    type = DataItem::GetItemType(data->TimerChangeTarget);
  }
  return {type, 0};
}

ItemTimerChange::ItemTimerChange(ItemContent& item) : ItemFeature(item) { EnsureRecord(Local().TimerChange); }

void ItemTimerChange::HandlerProcess(float seconds) {
  if (Item().ProcessAble() && !Item().IsLeaving()) Local().TimerChange->CumulativeTime += seconds;
}

void ItemTimerChange::HandlerLateProcess() {
  const float elapsed = Local().TimerChange->CumulativeTime;
  const int total = Item().Data().TimerChange;
  _progress = std::clamp(elapsed / total, 0.f, 1.f);
  // A stored item keeps its full time and changes only once it is no longer stored.
  if (elapsed < total || Local().Stored) return;
  Item().ReplaceAtEndOfFrame([this, elapsed](Coord cell) {
    const auto [type, carried] = NextItem(Local().ItemType, elapsed);
    Board().ItemContentManager.CreateByTimerChange(type, cell, carried);
  });
}
