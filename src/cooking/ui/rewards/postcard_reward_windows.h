#pragma once

#include <string>

#include "cooking/ui/windows/controller_window.h"
#include "engine/tween/tween.h"
#include "ids/reward_info.h"

class Setup_Event_Prize;
class Text;
struct Window_Hide;

/// A gift that arrives as a postcard: its title and words, the reward, and a button that takes it. Whatever closes
/// the window runs the caller's action once, which grants the reward.
class Window_Postcard_Reward : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override { op("OnConfirm", &Window_Postcard_Reward::OnConfirm); }

  /// Texts are already translated; an empty description hides it.
  void Show(const RewardInfo& reward, int immortality, const std::string& title, const std::string& description,
            Action<> onHide);

 private:
  void OnConfirm() { Controller().Hide(); }
  void OnDisable() override { _seq.Kill(); }

  Ref<Text> _title, _description;
  Ref<Setup_Event_Prize> _prize;
  Ref<Transform> _card, _confirm;
  TweenSequence _seq;
};

/// The holiday's gift (`Controller_Holiday_Reward`).
class Window_Holiday_Reward final : public Window_Postcard_Reward {};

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
