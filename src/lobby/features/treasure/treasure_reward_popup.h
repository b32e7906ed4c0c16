#pragma once

#include <optional>
#include <vector>

#include "base/delegate.h"
#include "economy/currencies.h"
#include "lobby/economy/reward_keys.h"
#include "views/base_popup.h"

class Image;
class RewardItemItemView;
class SceneObject;
class Text;

/// The lobby's popup "TreasureReward": what a treasure on the map holds, and its price or that it is free. Taking it
/// pays the price, grants the rewards, and tells the caller.
class TreasureRewardPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  /// Fills the popup and shows it; `onReceived` runs once the rewards are granted.
  void SetView(const CostData& cost, const std::vector<RewardItemInfo>& rewards, Action<> onReceived = {});
  /// What the get-reward button does.
  void OnClickGetReward();

 private:
  /// False, and nothing spent, while the balance falls short.
  bool Pay(const CostData& cost) const;

  Ref<Text> _desc;
  Ref<SceneObject> _price;
  Ref<Image> _priceIcon;
  Ref<Text> _priceText;
  Ref<SceneObject> _free;
  std::vector<Ref<RewardItemItemView>> _slots;

  std::optional<CostData> _cost;
  std::vector<RewardItemInfo> _rewards;
  Action<> _onReceived;
};
