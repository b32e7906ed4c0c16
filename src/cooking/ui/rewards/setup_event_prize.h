#pragma once

#include <string>
#include <vector>

#include "cooking/ui/rewards/reward_item.h"

class Place_Reward;
struct RewardInfo;

/// Lays a reward out in slots: those of a ready-made set, or as many as it takes from a `Place_Reward`.
class Setup_Event_Prize final : public Component, public IObtainRewardItem {
 public:
  void Describe(Fields& f) override;

  /// The coins' format also serves everything that has none of its own.
  void InitStringFormats(std::string coin, std::string real, std::string booster, std::string immortality);
  /// Gives the slots; with nothing to show it gives none, and leaves the view as it was.
  std::vector<Ref<RewardItem>> TryInit(RewardInfo reward, int immortality, const Sprite& currency = {},
                                       bool reverseBoostOrder = false, bool combineImmortal = false);
  /// One less than the number of slots in use.
  int RewardSetIndex() const { return _rewardSetIndex; }
  /// The lines that lay the slots out, when they are not a ready-made set.
  const Ref<Place_Reward>& Place() const { return _place; }

  Ref<RewardItem> GetRewardItem(std::string_view kind) const override;
  Ref<RewardItem> GetFirstAvailableRewardItem() const override { return FindFree({}); }
  Ref<RewardItem> GetLastAvailableRewardItem() const override;
  Ref<RewardItem> GetChestRewardItem() const override { return GetLastAvailableRewardItem(); }

 private:
  Ref<RewardItem> FindFree(std::string_view partOfName) const;
  void PrepareSlots(int count);

  /// The first holds one slot, the second two...
  std::vector<Ref<SceneObject>> _rewardSets;
  Ref<Place_Reward> _place;
  bool _spoonsOnTop = false, _showAvatar = true, _showContentPack = true;
  std::string _coinFormat, _realFormat, _boosterFormat, _immortalityFormat;
  std::vector<Ref<RewardItem>> _rewardItems;
  int _rewardSetIndex = -1;
};
