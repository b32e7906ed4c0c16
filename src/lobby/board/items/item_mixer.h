#pragma once

#include <memory>
#include <vector>

#include "base/enum.h"
#include "lobby/board/items/item_feature.h"
#include "lobby/board/records/board_chance.h"

DECLARE_NAMED_ENUM(ItemType);
struct MixerLocal;
namespace GameData {
struct ItemMixerData;
}

/// Asks for one or two kinds of item, and becomes its result once it has been fed them all.
class ItemMixer final : public ItemFeature {
 public:
  static constexpr int MaxCount = 2;

  struct Need {
    ItemType Type;
    int Current;
    int Wanted;
  };
  enum class Feed { Refused, Taken, Complete };

  ItemMixer(ItemContent& item, const GameData::ItemMixerData& data);

  /// The needs of a new mixer: one or two of its row's candidates, each wanted from once to its row's count.
  static std::shared_ptr<MixerLocal> CreateMixerLocalData(const GameData::ItemMixerData& data, BoardChance chance);

  ItemType MergeItemType() const;
  bool PossibleMixer(ItemType type) const;
  std::vector<Need> GetInfo() const;
  Feed TryMixer(ItemType type);

 private:
  const GameData::ItemMixerData& _data;
};
