/*
 * Works out which phase of the week the flower delivery is in, and pays its level gifts.
 * ChangeOpenDateType compares the time with dates offset from WeekStart, stores the end of the
 * phase and hands the phase to SetOpenType, which resets the progress unless it is the cool-down.
 * SetCompleteTime runs that decision again only when the stored state no longer fits. TryGetReward
 * pays from the count that completed orders have built up in the record.
 */
#include "lobby/features/flower_garden/flower_delivery.h"

#include "analytics/events/live_event_reports.h"
#include "cooking/state/core/game_state.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/base_rows.h"
#include "lobby/economy/energy_controller.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/economy/reward_controller.h"
#include "lobby/features/flower_garden/flower_board_quest_local.h"
#include "lobby/features/flower_garden/flower_tables.h"
#include "lobby/features/passes/periodical_event_controller.h"
#include "lobby/shop/shop_controller.h"

namespace FlowerDelivery {
namespace {

const GameData::FlowerBoardLevelData* Level(int level) {
  return GameData::Find<GameData::FlowerBoardLevelData>(std::to_string(level));
}

bool EventEnabled() {
  const auto periodical = PeriodicalEventController::Instance();
  return periodical && periodical->IsEventEnabled();
}

bool PassEnabled() {
  const auto periodical = PeriodicalEventController::Instance();
  return periodical && periodical->IsPassEnabled();
}

}  // namespace

DateTime WeekStart(DateTime now) {
  const int day = static_cast<int>(now.DayOfWeek());
  // Wednesday is day 3 and goes back 2 days; Sunday is day 0 and goes forward 1, so the dates
  // built on this then belong to the coming week.
  return now.Date().AddDays(1 - day);
}

DateTime GetEventCompleteDate(DateTime now) { return WeekStart(now).AddDays(3).AddSeconds(-1); }

DateTime GetBreakFinishDate(DateTime now) { return GetEventCompleteDate(now).AddDays(1).AddSeconds(1); }

DateTime GetNextOpenDate(DateTime now) { return WeekStart(now).AddDays(7); }

void ChangeOpenDateType(FlowerBoardQuestLocal& record) {
  const DateTime now = Clock::Now();
  const DateTime complete = GetEventCompleteDate(now);
  const DateTime next = GetNextOpenDate(now);
  const DateTime breakEnd = EventEnabled() ? GetBreakFinishDate(now) : next;
  int phase = IsPeriodical;
  if (now < complete && complete < next) {
    record.CompleteTime = complete;
    phase = IsProgress;
  } else if (now < breakEnd) {
    // On a Thursday with the event on, this waits until Friday. With the event off, breakEnd
    // equals next: the cool-down then lasts until Monday if the pass is off too, while with the
    // pass on the phase becomes IsPeriodical at once.
    const bool waits = PassEnabled() ? breakEnd < next : complete < now;
    record.CompleteTime = waits ? breakEnd : next;
    phase = waits ? OnCoolTime : IsPeriodical;
  } else {
    record.CompleteTime = next;
  }
  // CompleteTime is stored first, so that whoever reacts to the new phase finds the end that goes
  // with it.
  record.SetOpenType(phase);
}

void SetCompleteTime(FlowerBoardQuestLocal& record) {
  const DateTime now = Clock::Now();
  const DateTime complete = GetEventCompleteDate(now);
  // An unset end is only filled in; the phase stays as it is.
  if (record.CompleteTime == DateTime::MinValue()) {
    record.CompleteTime = now < complete ? complete : GetNextOpenDate(now);
    return;
  }
  if (record.CompleteTime < now) return ChangeOpenDateType(record);
  switch (record.OpenType.Value()) {
    case IsProgress:
      if (record.CompleteTime < complete || record.CompleteTime > complete.AddDays(1)) ChangeOpenDateType(record);
      break;
    case OnCoolTime:
      // While the event is on, the cool-down is decided again each time. That loses no progress as
      // long as the answer is OnCoolTime again.
      if (EventEnabled() || record.CompleteTime != GetNextOpenDate(now)) ChangeOpenDateType(record);
      break;
    default:
      if (!PassEnabled()) ChangeOpenDateType(record);
      break;
  }
}

int GetNextNeedExp(int level) {
  // The need comes from the row above, while the gift in TryGetReward comes from the level's own
  // row.
  const auto* row = Level(level + 1);
  if (!row) row = Level(level);
  return row ? row->NeedExp : 0;
}

std::vector<std::string> GetRewardItems(int level) {
  const auto* row = Level(level);
  return row ? row->RewardItem : std::vector<std::string>();
}

std::vector<int> GetRewardItemCounts(int level) {
  const auto* row = Level(level);
  return row ? row->RewardItemCount : std::vector<int>();
}

int MaxLevel() {
  int level = 0;
  while (level < 99 && Level(level + 1)) ++level;
  return level;
}

bool IsRewardDue(const FlowerBoardQuestLocal& record) {
  return record.OpenType.Value() == IsProgress && record.SendCount.Value() >= GetNextNeedExp(record.Level.Value());
}

bool TryGetReward(FlowerBoardQuestLocal& record) {
  if (!IsRewardDue(record)) return false;
  // The gift and the level it moves to in one write: a gift that saves on its way must not leave it to pay again.
  Group_Claim claim(GameState::Instance());
  const int level = record.Level.Value();
  const int need = GetNextNeedExp(level);
  const auto items = GetRewardItems(level);
  const auto counts = GetRewardItemCounts(level);
  for (size_t i = 0; i < items.size(); ++i) {
    const int count = i < counts.size() ? counts[i] : 1;
    const std::string& item = items[i];
    if (item == "Coin") {
      FundController::Instance()->AddGold(count, AnalyticsController::CoinEarnedBy::ETC);
    } else if (item == "Diamond") {
      FundController::Instance()->AddJewel(count, AnalyticsController::JewelEarnedBy::FlowerBoardQuest, {"Reward"});
    } else if (item == "Energy") {
      EnergyController::Instance()->AddEnergy(count);
    } else if (GameData::Find<GameData::Shop_BaseData>(item)) {
      // A shop row is handed over once, whatever its count says.
      ShopController::Instance()->PurchasedMsg_Force(item);
    } else {
      for (int k = 0; k < count; ++k) {
        RewardController::Instance()->GetReward(DataItem::GetItemType(item), false, false,
                                                AnalyticsController::EarnedBy::ETC);
      }
    }
  }
  // With 25 sent and a need of 20, 5 stay for the next level. A larger surplus can leave another
  // gift due, which takes another call.
  record.SendCount = record.SendCount.Value() - need;
  // At the highest level the level stays, and its gift can be earned again.
  record.Level = std::min(level + 1, MaxLevel());
  if (!items.empty()) {
    AnalyticsController::LogEvent_EVENT_FLOWER_GET_GIFT(items[0], counts.empty() ? 0 : counts[0], "Flower");
  }
  return true;
}

}  // namespace FlowerDelivery
