#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/enum.h"
#include "engine/render/sprite.h"

DECLARE_NAMED_ENUM(ItemType);
struct RewardData;

/// The rewards that a popup presents: board items, or plain pictures, each with a count.
class RewardsInfoData {
 public:
  RewardsInfoData() = default;
  RewardsInfoData(ItemType type, int count) { Add(type, count); }
  RewardsInfoData(Sprite sprite, int count) { Add(std::move(sprite), count); }
  /// "Diamond", "Energy", "Coin", "huoli_wuqiong" or an item type's name. Any other is logged and left out.
  RewardsInfoData(std::string_view item, int count);
  /// Lists of different lengths are logged, and paired as far as they go.
  RewardsInfoData(const std::vector<ItemType>& types, const std::vector<int>& counts);
  RewardsInfoData(const std::vector<Sprite>& sprites, const std::vector<int>& counts);
  /// From reward keys; all become pictures.
  static RewardsInfoData GetRewardsInfo(const std::vector<std::string>& items, const std::vector<int>& counts);

  void Add(ItemType type, int count) { _entries.push_back({type, {}, count}); }
  void Add(Sprite sprite, int count) { _entries.push_back({ItemType(), std::move(sprite), count}); }

  int Count() const { return static_cast<int>(_entries.size()); }
  /// `None` for a picture.
  ItemType Type(int index) const { return _entries.at(index).Type; }
  /// The picture and the count. A missing picture is logged.
  std::pair<Sprite, int> operator[](int index) const;
  /// The amount to show: what a currency item pays, not how many of it there are.
  int Shown(int index) const;

 private:
  struct Entry {
    ItemType Type{};
    Sprite Picture;
    int Count = 0;
  };

  template <class T>
  void AddPairs(const std::vector<T>& rewards, const std::vector<int>& counts, const char* mismatch);

  std::vector<Entry> _entries;
};

/// Board items stay items; any other reward becomes its icon.
namespace RewardDataAssistant {

RewardsInfoData ToRewardsInfoData(const RewardData& reward);
RewardsInfoData ToRewardsInfoData(const std::vector<RewardData>& rewards);

}  // namespace RewardDataAssistant
