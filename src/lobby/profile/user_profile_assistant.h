#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/enum.h"
#include "ids/merge_board_ident.h"

DECLARE_NAMED_ENUM(ItemType);
struct UserData;

/// Tells which of two profiles is the newer, by their progress and then by their dates.
namespace UserProfileAssistant {

struct Pick {
  std::shared_ptr<UserData> Chosen;
  /// If not, the player decides.
  bool Certain = false;
};

/// At start-up. `serverData` may be empty, here and below.
Pick LatestComparison(const std::shared_ptr<UserData>& localData, const std::shared_ptr<UserData>& serverData);
/// On resuming: whether the device's profile is at least as new. Inventory slots do not count, and an error says yes.
bool LocalIsLatest(const UserData& localData, const UserData* serverData);
/// The slots, with those of the starter pack.
int GetChangedInventoryAmount(const UserData& data);
std::string ToJson(UserData& target);

/// The main board is never removed.
bool RemoveBoard(UserData& data, MergeBoardIdent board);
bool RemoveBoardItem(UserData& data, MergeBoardIdent board, const std::vector<std::pair<ItemType, int>>& items);

}  // namespace UserProfileAssistant
