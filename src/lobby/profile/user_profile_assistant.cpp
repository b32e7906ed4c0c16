/*
 * Ranks two copies of a player's profile by completed quests, then experience, and falls back on
 * their save dates when progress is equal. The start-up comparison also weighs inventory slots and
 * can leave the result uncertain, while the check on resuming gives a plain yes or no. No state is
 * kept between calls.
 */
#include "lobby/profile/user_profile_assistant.h"

#include <tuple>

#include "boot/profile/user_data.h"
#include "lobby/board/records/merge_board_local.h"
#include "utils/lobby/app_utils.h"

namespace UserProfileAssistant {
namespace {

/// An upload is stamped when it is sent, up to five minutes after the change that the device saved.
bool IsAsRecent(const UserData& local, const UserData& server) {
  // A server copy stamped 6 minutes after the local one still passes, one stamped 7 minutes after
  // does not. A local copy saved later gives a negative difference and passes too.
  return (server.DateTimeSave - local.DateTimeSave).TotalMinutes() <= 6;
}

std::pair<int, int> ProgressOf(const UserData& data) { return {data.CompletedQuestCount(), data.Exp.Value()}; }

}  // namespace

Pick LatestComparison(const std::shared_ptr<UserData>& localData, const std::shared_ptr<UserData>& serverData) {
  if (!serverData) return {localData, true};
  // Pairs compare from the left, so slots matter only when quests and experience are equal: 12
  // quests with 300 experience beat 12 with 280, whatever the slots.
  const auto order = std::pair(ProgressOf(*localData), GetChangedInventoryAmount(*localData)) <=>
                     std::pair(ProgressOf(*serverData), GetChangedInventoryAmount(*serverData));
  if (order != 0) return {order > 0 ? localData : serverData, true};
  return IsAsRecent(*localData, *serverData) ? Pick{localData, true} : Pick{serverData, false};
}

bool LocalIsLatest(const UserData& localData, const UserData* serverData) {
  if (!serverData) return true;
  try {
    const auto order = ProgressOf(localData) <=> ProgressOf(*serverData);
    return order == 0 ? IsAsRecent(localData, *serverData) : order > 0;
  } catch (const std::exception& error) {
    AppUtils::LogException(error);
    AppUtils::Error(Format("LocalIsLatest {0}", error.what()));
    return true;
  }
}

int GetChangedInventoryAmount(const UserData& data) {
  // The bonus needs both a positive pack amount and a recorded purchase: 10 slots then count as
  // 15, otherwise as 10.
  const bool hasPack = data.InventoryAmountStarterPack.Value() > 0 && data.ShopPurchaseCount("StarterPack_0") > 0;
  return data.InventoryAmount.Value() + (hasPack ? 5 : 0);
}

std::string ToJson(UserData& target) { return ::ToJson(target); }

bool RemoveBoard(UserData& data, MergeBoardIdent board) {
  return board != MergeBoardIdent::Main && data.DictBoardLocals.Remove(board);
}

bool RemoveBoardItem(UserData& data, MergeBoardIdent board, const std::vector<std::pair<ItemType, int>>& items) {
  const auto record = data.DictBoardLocals.GetOr(board);
  return record && record->RemoveBoardNormalItem(items);
}

}  // namespace UserProfileAssistant
