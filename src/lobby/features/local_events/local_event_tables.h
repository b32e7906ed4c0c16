#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "economy/currencies.h"
#include "economy/game_data.h"
#include "ids/item_type.h"
#include "ids/merge_board_ident.h"

namespace GameData {

struct LocalEventData;

/// A level of a local event, keyed by the event and the level joined by "_".
struct LocalEventLevelData final : Row {
  static constexpr std::string_view Schema = "LocalEventLevel";
  void Describe(Fields& f) override;
  void Check(RowCheck& check) const override;

  int Level = 0;
  /// The run's total experience at which it is reached.
  int Exp = 0;
  std::string EventKey;
  /// Item or currency names.
  std::vector<std::string> Reward;
  std::vector<int> RewardCount;
};

/// A customer of the lemon-tree board, keyed by its id.
struct EventQuestLemonTreeData final : Row {
  static constexpr std::string_view Schema = "EventQuestLemonTree";
  void Describe(Fields& f) override;
  void Check(RowCheck& check) const override;

  int Id = 0;
  std::vector<int> CompleteOpenQuest;
  int RewardEventCoin = 0;
  int RewardEventXP = 0;
  std::vector<std::string> NeedItem;
  std::vector<int> NeedItemCount;
  /// The term of the customer's thanks.
  std::string CompleteDialogue;
  /// The customer's picture.
  std::string Actor;
};

using IEventQuest = EventQuestLemonTreeData;

}  // namespace GameData

/// The local events' own rows, in the table's order, as the tables stand now.
namespace LocalEventData {

std::vector<const GameData::LocalEventData*> LocalEventDatas();
/// Those whose opening level the player has reached.
std::vector<const GameData::LocalEventData*> GetAllOpenedList();

}  // namespace LocalEventData

/// The levels of the local events, in the table's order.
namespace EventLevelData {

const GameData::LocalEventLevelData* GetData(std::string_view eventKey, int level);
std::vector<const GameData::LocalEventLevelData*> GetAllItems(std::string_view eventKey);
/// 1 for an event without levels.
int GetMaxLevel(std::string_view eventKey);
/// The top level's row past the top.
const GameData::LocalEventLevelData* GetDataNextLevel(std::string_view eventKey, int level);
/// The last level whose experience `exp` reaches; the last of all when none does.
const GameData::LocalEventLevelData* GetDataByExp(std::string_view eventKey, int exp);

}  // namespace EventLevelData

/// A reward of a local event: an item, or a currency when the item is none.
struct LocalEventReward {
  ItemType Item{};
  Currencies Currency{};
  bool operator==(const LocalEventReward&) const = default;
};
using LocalEventRewardList = std::vector<std::pair<LocalEventReward, int>>;
