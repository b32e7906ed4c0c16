#pragma once

#include <optional>
#include <string>

#include "lobby/features/links/deep_link_reward_info.h"
#include "lobby/ui/views/base_popup.h"

class Text;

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
  /// One picture for each currency a link may carry, named after it.
  Ref<Transform> _icons;
  Ref<Text> _count, _error;
  std::optional<DeepLinkRewardInfo> _rewardData;
};
