#pragma once

#include <optional>

#include "cooking/state/model/reward_info.h"
#include "cooking/ui/windows/controller_window.h"

class Button;
class Image;
class Setup_Event_Prize;
class Text;
struct Window_Hide;

/// The thank-you on a town's map for following the link to another app of ours. Whatever closes the window pays
/// it, once.
class Window_Velkas_Reward final : public Window_Base {
 public:
  /// The promotion's reward as the map can pay it: jewels are the map's spoons. None for a reward that only the
  /// lobby can hand out, which then waits for the lobby.
  static std::optional<RewardInfo> MapReward();

  void Describe(Fields& f) override;
  void Show();
  void OnPressCollect() { Controller().Hide(); }

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnHide(const Window_Hide& e);

  Ref<Button> _confirm;
  Ref<Text> _message;
  Ref<Image> _icon;
  Ref<SceneObject> _defaultIcon;
  Ref<Setup_Event_Prize> _rewards;
  std::optional<RewardInfo> _reward;
};
