#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lobby/data/reward_data.h"
#include "lobby/features/links/deep_link_reward_info.h"
#include "views/base_popup.h"

class Image;
class Text;

/// What a reward link grants, as the popup shows it: the currency's picture in a frame sized for it, and the amount.
class DeepLinkRewardIconView final : public Component {
 public:
  static constexpr float SizeIcon = 150, SizeLobby = 330, SizeGoldJewel = 330;

  void Describe(Fields& f) override;
  void SetData(const RewardData& data);
  /// The picture flies to its counter.
  void GetEffect() const;
  /// The frame's side for a reward.
  static float FrameSize(const RewardData& data);

 private:
  void OnWake() override;

  Ref<Image> _imageIcon;
  std::vector<Ref<Text>> _textCount;
  Ref<Transform> _parentIcon;
  RewardData _data;
};

/// The lobby's popup "DeepLinkReward": what a reward link grants, with OK to take it, or why it grants nothing.
class DeepLinkRewardPopup final : public BasePopup {
 public:
  static void ShowReward(const DeepLinkRewardInfo& info);
  static void ShowError(const std::string& message);

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void Show(bool instant, const ViewArguments& arguments) override;

 private:
  void OnClickOK();

  Ref<SceneObject> _rewardPanel, _errorPanel;
  Ref<DeepLinkRewardIconView> _reward;
  Ref<Text> _error;
  std::optional<DeepLinkRewardInfo> _rewardData;
};
