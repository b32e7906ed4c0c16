#pragma once

#include <memory>

#include "base/task.h"
#include "engine/injection/service.h"
#include "ids/item_type.h"

struct UserData;
namespace GameData {
struct PeriodicalEventData;
}

/// The item book's record of what the player has found. An item's state only ever moves forward.
class ItemCollectionController final : public Service {
 public:
  explicit ItemCollectionController(Container& container);
  /// None outside the lobby.
  static Ref<ItemCollectionController> Instance();

  // These ask the current profile, and are false without one.
  static bool HasCollection(ItemType type);
  /// Seen in a web or in a quest, but never owned.
  static bool HasCollectionQuest(ItemType type);
  /// Whether the reward for finding it, or its whole chain, has been taken.
  static bool HasCollectionReward(ItemType type);
  static bool HasCollectionReward(ItemCategory category);
  static bool CheckPerfectCollection(ItemCategory category);

  void AddCollection(ItemType type);
  void AddCollectionQuest(ItemType type);
  void AddCollectionReward(ItemType type);
  void AddCollectionReward(ItemCategory category);
  void AddFortressCollection(ItemType type);
  /// Hands over the decoration of each botanic season whose last plant this is, when the player lacks it.
  void AddPeriodicalEventCollection(ItemType type);
  /// Hands over the decoration of each botanic season whose plant was grown, when the player lacks it.
  void CheckPeriodicalEventCollection();

  // Items that can dress a decoration on the map.
  bool IsNewChangeable(ItemType type) const;
  bool IsEverChosenChangeable(ItemType type) const;
  void SetChangeable(ItemType type);
  void ChooseChangeable(ItemType type);

 private:
  bool IsUngivenPlant(const GameData::PeriodicalEventData& season) const;
  void GivePlant(const GameData::PeriodicalEventData& season);
  Task<> ShowGrownPlant(std::string key, std::string lobbyObject);

  std::shared_ptr<UserData> _user;
  Task<> _showPlant;
};
