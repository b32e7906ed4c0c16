#pragma once

#include <string>
#include <vector>

#include "cooking/ui/windows/controller_window.h"
#include "engine/tween/tween.h"
#include "ids/reward_info.h"

class RewardItem;
class Setup_Event_Prize;
class Text;
struct Window_Hide;

/// The holiday's gift (`Controller_Holiday_Reward`): the box plays, the postcard opens with a slot for each part of
/// the reward, and the button grows in last. Whatever hides the window runs the caller's action, which grants it.
class Window_Holiday_Reward final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override { op("OnConfirmButton", &Window_Holiday_Reward::OnConfirmButton); }

  /// `title` and `description` are keys; one without a text shows empty. Parts beyond the slots go unshown.
  void Init(const RewardInfo& reward, int immortality, const std::string& title, const std::string& description,
            Action<> onHide);
  void OnConfirmButton() { Controller().Hide(); }

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnWindowHide(const Window_Hide& e);
  Ref<RewardItem> NextSlot() const;
  void PlayAnim();

  Ref<Text> _title, _description;
  Ref<Transform> _confirmButton;
  std::vector<Ref<RewardItem>> _rewards;
  Ref<SceneObject> _winParticles;
  Ref<Transform> _postcardBack, _holderReward, _boxAnimation;
  TweenSequence _seq;
  Action<> _hideAction;
};

/// The gift of a player back from a while away (`Controller_Welcome_Back`): the gift box plays, the postcard opens
/// with the reward, and the button grows in last. Whatever hides the window runs the caller's action.
class Window_Welcome_Back_Reward final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override {
    op("OnConfirmButton", &Window_Welcome_Back_Reward::OnConfirmButton);
  }

  /// `immortality` is not shown: the reward carries its own.
  void Init(const RewardInfo& reward, int immortality, Action<> onHide);
  void OnConfirmButton() { Controller().Hide(); }

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnWindowHide(const Window_Hide& e);
  void PlayAnim();

  Ref<Text> _title;
  Ref<Transform> _confirmButton;
  Ref<Setup_Event_Prize> _prizeSetup;
  Ref<SceneObject> _winParticles;
  Ref<Transform> _postcardBack, _holderReward, _boxAnimation;
  TweenSequence _seq;
  Action<> _hideAction;
};
