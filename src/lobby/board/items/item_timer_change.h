#pragma once

#include <utility>

#include "base/enum.h"
#include "lobby/board/items/item_feature.h"

DECLARE_NAMED_ENUM(ItemType);
namespace GameData {
struct ItemData;
}

/// Turns the item into another once it has been on the board long enough.
class ItemTimerChange final : public ItemFeature {
 public:
  static bool IsInstantiate(const GameData::ItemData* data);
  /// 0 for an item that never changes.
  static TimeSpan LevelUpTime(ItemType type);
  /// How far down its chain `seconds` take an item, and how many are left over for the link they reach.
  static std::pair<ItemType, float> NextItem(ItemType type, double seconds);

  explicit ItemTimerChange(ItemContent& item);

  ReadOnlyReactiveProperty<float> Progress() const { return _progress; }

 private:
  void HandlerProcess(float seconds) override;
  void HandlerLateProcess() override;

  ReactiveProperty<float> _progress;
};
