/*
 * Moves one number in the player's data, the gift stage reached, along a table of rows that tie a
 * quest to a gift. The helpers find a row by id or by quest and pair its item names with their
 * counts. At start at most one popup is queued, for a completed quest whose row lies above the
 * saved stage; its claim comes back through Reward, which grants the items and then stores the
 * row's id. A quest finished in play stores the id with no popup. Taking the last row as the
 * highest stage needs the table in ascending id order.
 */
#include "lobby/features/rewards/additional_item_reward_controller.h"

#include <algorithm>

#include "base/fields.h"
#include "base/singleton.h"
#include "boot/lobby_bindings.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "cooking/ui/window_events/helper_window.h"
#include "engine/injection/container.h"
#include "lobby/data/data_item.h"
#include "lobby/economy/reward_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace GameData {
namespace {

const Kind<AdditionalItemRewardData> Stages;

}  // namespace

void AdditionalItemRewardData::Describe(Fields& f) {
  f("Id", Id);
  f("ConditionQuestId", ConditionQuestId);
  f("RewardItems", RewardItems);
  f("RewardCount", RewardCount);
}

}  // namespace GameData

namespace AdditionalItemRewardData {

const GameData::AdditionalItemRewardData* GetData(int id) {
  return GameData::Find<GameData::AdditionalItemRewardData>(id);
}

std::vector<const GameData::AdditionalItemRewardData*> GetReverseAllItems() {
  std::vector<const GameData::AdditionalItemRewardData*> rows;
  for (const auto& row : GameData::All<GameData::AdditionalItemRewardData>()) rows.push_back(&row);
  std::ranges::reverse(rows);
  return rows;
}

const GameData::AdditionalItemRewardData* GetDataByQuestId(int questId) {
  // Searching from the end makes the later row win: if rows 1 and 3 name the same quest, row 3 is
  // returned.
  for (const auto* row : GetReverseAllItems()) {
    if (row->ConditionQuestId == questId) return row;
  }
  return nullptr;
}

std::vector<std::pair<ItemType, int>> GetRewardCount(int id) {
  std::vector<std::pair<ItemType, int>> pairs;
  const auto* row = GetData(id);
  if (!row) return pairs;
  for (size_t i = 0; i < std::min(row->RewardItems.size(), row->RewardCount.size()); ++i) {
    pairs.emplace_back(DataItem::GetItemType(row->RewardItems[i]), row->RewardCount[i]);
  }
  return pairs;
}

std::vector<ItemType> GetReward(int id) {
  std::vector<ItemType> items;
  // The count is held at zero or above because insert takes an unsigned number of copies. Pairs
  // (A, 2) and (B, -1) give A, A.
  for (const auto& [type, count] : GetRewardCount(id)) items.insert(items.end(), std::max(count, 0), type);
  return items;
}

}  // namespace AdditionalItemRewardData

namespace {

const LobbyController<AdditionalItemRewardController> Bound{LobbySlot::AdditionalItemRewardController};
/// Below the events' notices and the offers: a thank-you keeps.
constexpr int WindowPriority = 2;

}  // namespace

AdditionalItemRewardController::AdditionalItemRewardController(Container& container) {
  container.Fill(_user);
  Global<Ref<AdditionalItemRewardController>>() = Ref(this);
}

Ref<AdditionalItemRewardController> AdditionalItemRewardController::Instance() {
  return Global<Ref<AdditionalItemRewardController>>();
}

Task<> AdditionalItemRewardController::StartUpCheck() {
  co_await Wait::NextFrame();
  const auto rows = AdditionalItemRewardData::GetReverseAllItems();
  // The front of the reversed list is the table's last row, so a player whose saved stage has
  // reached it has nothing left to be offered.
  if (rows.empty() || _user->AdditionalItemReward >= rows.front()->Id) co_return;
  // Only the highest stage that the quests done already reach; the lower ones are passed by.
  for (const auto* row : rows) {
    // With stage 1 saved and the quests of rows 1 and 2 done but not that of row 3, row 3 is
    // passed over and row 2 is queued.
    if (row->Id > _user->AdditionalItemReward && _user->Quest->Completed.Contains(row->ConditionQuestId)) {
      // In the lobby's queue of popups, never over a story being told or a lesson.
      Helper_Window::Enqueue(WindowPriority, {this, [this, id = row->Id] {
                                                // The id is held by value, since this coroutine and
                                                // its list of rows may be gone when the queue calls.
                                                ShowView(id);
                                                return true;
                                              }});
      co_return;
    }
  }
}

void AdditionalItemRewardController::CompleteQuestId(int questId) {
  const auto* row = AdditionalItemRewardData::GetDataByQuestId(questId);
  // The stage only rises here: finishing the quest of row 2 with stage 4 saved changes nothing.
  if (row && _user->AdditionalItemReward < row->Id) SetAdditionalItemReward(row->Id);
}

void AdditionalItemRewardController::ShowView(int id) { UIViewController::ShowView(ViewDB::AdditionalItemReward, id); }

void AdditionalItemRewardController::Reward(int id) {
  if (!AdditionalItemRewardData::GetData(id)) return;
  // GetReward repeats a type once per unit, so two of an item are two grants. The stage is stored
  // after them, which stops the next start from offering this gift again.
  for (const ItemType type : AdditionalItemRewardData::GetReward(id)) {
    RewardController::Instance()->GetReward(type, false, false, AnalyticsController::EarnedBy::ETC);
  }
  SetAdditionalItemReward(id);
}

void AdditionalItemRewardController::SetAdditionalItemReward(int id) {
  // No comparison is made here, so a lower id would move the player back; the new stage must be
  // set before the save to be part of it.
  _user->AdditionalItemReward = id;
  if (auto* saves = UserProfileSaveController::Instance()) saves->Save(true);
}
