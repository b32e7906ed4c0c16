/*
 * Hands each reward to whatever keeps it. A RewardData is sorted by its reward type, a single item
 * by its category: gold, experience, jewels, energy and event points are turned into an amount and
 * credited at once, while other items are laid on a board's stack and noted in the reward history.
 * Mission game items from a RewardData pass through the counting overload into the item path.
 */
#include "lobby/economy/reward_controller.h"

#include "base/singleton.h"
#include "boot/lobby_bindings.h"
#include "boot/profile/user_data.h"
#include "economy/reward_history_local.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/board/records/merge_board_local.h"
#include "lobby/data/data_item.h"
#include "lobby/data/item_calculators.h"
#include "lobby/economy/energy_controller.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/economy/item_data_utils.h"
#include "lobby/economy/level_controller.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/local_events/local_event_controller.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/map/lobby_object_controller.h"

using AnalyticsController::CoinEarnedBy;
using AnalyticsController::JewelEarnedBy;

namespace {

const LobbyController<RewardController> Bound{LobbySlot::RewardController};

}  // namespace

RewardController::RewardController(Container& container) {
  container.Fill(_user, _level, _energy, _fund);
  Global<Ref<RewardController>>() = this;
}

Ref<RewardController> RewardController::Instance() { return Global<Ref<RewardController>>(); }

void RewardController::GetReward(const RewardData& reward, EarnedBy reason, float delay) {
  switch (reward.RewardType) {
    // The type and the variant must agree: std::get throws when the variant holds something other
    // than what RewardType says.
    case LobbyRewardType::Currency: GetReward(std::get<Currencies>(reward.Reward), reward.Count, reason, delay); return;
    case LobbyRewardType::MissionGameItem: return GetReward(std::get<ItemType>(reward.Reward), reward.Count);
    case LobbyRewardType::huoli_wuqiong: return _energy->Addhuoli_wuqiongTime(reward.Count);
    case LobbyRewardType::LobbyItem:
      if (const auto decorations = LobbyObjectController::Instance())
        decorations->AddLobbyObject(reward.GetRewardStr());
      return;
  }
  // Every case above returns, so only a type without a case gets here.
  throw ArgumentOutOfRangeException("The reward is of no known kind.");
}

bool RewardController::GetReward(Currencies currency, int count, EarnedBy reason, float delay) {
  std::vector<FundController::Argument> arguments{reason, {}, {}, delay};
  // Both season pass reasons are booked under the one JewelEarnedBy::SeasonPass, and the text in
  // the second place keeps them apart.
  if (reason == EarnedBy::SeasonPassQuestReward || reason == EarnedBy::SeasonPassStepReward) {
    arguments[0] = JewelEarnedBy::SeasonPass;
    arguments[1] = reason == EarnedBy::SeasonPassQuestReward ? "QuestReward" : "StepReward";
  }
  return _fund->AddCurrency(currency, count, arguments);
}

void RewardController::GetReward(ItemType type, bool currentBoard, bool putLast, EarnedBy reason, float delay) {
  switch (DataItem::GetCategory(type)) {
    case ItemCategory::Gold: return GetGold(type);
    case ItemCategory::XP: return GetExp(type, delay);
    case ItemCategory::Jewel: return GetJewel(type, reason);
    case ItemCategory::huoli: return GetEnergy(type);
    case ItemCategory::wanshengjie_jingyanzhi:
    case ItemCategory::dongtian_21_jingyanzhi:
    case ItemCategory::chuntian_22_jingyanzhi: return GetLobbyEventExp(type);
    // These two go to their own board's stack even when `currentBoard` is asked for, hence the
    // fixed false.
    case ItemCategory::zhiwu_zhongzi_hezi:
    case ItemCategory::zhiwu_xiyoude_zhongzi_hezi: return GetStackItem(type, false, putLast);
    default: return GetStackItem(type, currentBoard, putLast);
  }
}

// Each item is granted on its own, so a count of 3 for a stacked item makes three stack entries
// and three history entries. Zero or less grants nothing.
void RewardController::GetReward(ItemType type, int count) {
  for (int i = 0; i < count; ++i) GetReward(type, false, false, EarnedBy::ETC);
}

// An item worth 0 leaves the level untouched; gold, jewels and energy follow the same rule.
void RewardController::GetExp(ItemType type, float delay) {
  if (const int worth = CalcItem::GetExp(type)) _level->AddExp(worth, delay);
}

void RewardController::GetGold(ItemType type) {
  if (const int worth = CalcItem::GetGold(type)) _fund->AddGold(worth, CoinEarnedBy::Object_Level_Reward);
}

// A friend's present and a quest reward keep their own source in the booking; other reasons are
// all booked as ETC.
void RewardController::GetJewel(ItemType type, EarnedBy reason) {
  const int worth = CalcItem::GetJewel(type);
  if (worth == 0) return;
  if (reason == EarnedBy::FriendPresent) return _fund->AddJewel(worth, JewelEarnedBy::Friend, {"Present"});
  _fund->AddJewel(worth, reason == EarnedBy::QuestReward ? JewelEarnedBy::Quest : JewelEarnedBy::ETC);
}

void RewardController::GetEnergy(ItemType type) {
  if (const int worth = CalcItem::GetEnergy(type)) _energy->AddEnergy(worth);
}

void RewardController::GetLobbyEventExp(ItemType type) {
  const int worth = CalcItem::GetLobbyEventExp(type);
  if (const auto events = LobbyEventController::Instance(); events && worth != 0) events->AddCurrentEventPoint(worth);
}

void RewardController::GetStackItem(ItemType type, bool currentBoard, bool putLast) {
  // With `currentBoard`, a lemon item goes onto the stack of the main board if that is the open
  // one; without it, onto the lemon board's.
  auto board = currentBoard ? _user->DictBoardLocals.GetOr(MergeBoardController::OpenBoard()) : nullptr;
  // Also when no board is open: a reward is never lost.
  if (!board) board = OwnBoard(type);
  const auto item = MergeItemLocalFactory::CreateDefault(type);
  putLast ? board->InsertStackLast(item) : board->InsertStack(item);
  // Stored by the enum's name, and only for stacked items: those credited as an amount never reach
  // this line.
  _user->RewardHistory->AddItemQueueHistory(EnumName(type));
}

// GetStackItem uses the result at once, so a board must come back even for an item without a data
// row, which counts as Main.
std::shared_ptr<MergeBoardLocal> RewardController::OwnBoard(ItemType type) {
  return _user->Board(ItemDataUtils::GetBoard(type));
}

// Main here means that the current event has no board of its own, so none is given rather than the
// main board.
std::shared_ptr<MergeBoardLocal> RewardController::EventBoard() const {
  const MergeBoardIdent board = LocalEventController::GetBoardIdent(_user->EventDataLocal->EventKey.Value());
  return board == MergeBoardIdent::Main ? nullptr : _user->DictBoardLocals.GetOr(board);
}
