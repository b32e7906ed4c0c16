#pragma once

#include <utility>
#include <vector>

#include "base/task.h"
#include "economy/game_data.h"
#include "engine/injection/service.h"
#include "ids/item_type.h"

struct UserData;

namespace GameData {

/// A one-off gift for the players who had done a quest before the gift was added: its items, by name, and counts.
struct AdditionalItemRewardData final : Row {
  static constexpr std::string_view Schema = "AdditionalItemReward";
  void Describe(Fields& f) override;

  int Id = 0;
  int ConditionQuestId = 0;
  std::vector<std::string> RewardItems;
  std::vector<int> RewardCount;
};

}  // namespace GameData

namespace AdditionalItemRewardData {

const GameData::AdditionalItemRewardData* GetData(int id);
/// The latest stage of that quest.
const GameData::AdditionalItemRewardData* GetDataByQuestId(int questId);
/// Each item as many times as it is given; the shorter of the two lists decides.
std::vector<ItemType> GetReward(int id);
std::vector<std::pair<ItemType, int>> GetRewardCount(int id);
/// Last first.
std::vector<const GameData::AdditionalItemRewardData*> GetReverseAllItems();

}  // namespace AdditionalItemRewardData

/// Keeps the player's stage of the quest gifts (`UserData::AdditionalItemReward`), offers at start the highest stage
/// whose quest the player had done already, and grants it.
class AdditionalItemRewardController final : public Service, public IInitializable {
 public:
  explicit AdditionalItemRewardController(Container& container);
  static Ref<AdditionalItemRewardController> Instance();

  void Initialize() override { StartUpCheck().Forget(); }
  /// A quest done in play passes its stage by, without a gift.
  void CompleteQuestId(int questId);
  void ShowView(int id);
  void Reward(int id);
  void SetAdditionalItemReward(int id);

 private:
  Task<> StartUpCheck();

  std::shared_ptr<UserData> _user;
};
