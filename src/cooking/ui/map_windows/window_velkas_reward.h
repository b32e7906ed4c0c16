#pragma once

#include <optional>

#include "cooking/ui/rewards/window_prize_on_hide.h"
#include "ids/reward_info.h"

class Image;
class SceneObject;

/// The thank-you on a town's map for following the link to another app of ours. Whatever closes the window pays
/// it, once.
class Window_Velkas_Reward final : public Window_Prize_On_Hide {
 public:
  /// The promotion's reward as the map can pay it: jewels are the map's spoons. None for a reward that only the
  /// lobby can hand out, which then waits for the lobby.
  static std::optional<RewardInfo> MapReward();

  void Describe(Fields& f) override;
  void Show();

 private:
  void PayOnHide() override;

  Ref<Image> _icon;
  Ref<SceneObject> _defaultIcon;
  std::optional<RewardInfo> _reward;
};
