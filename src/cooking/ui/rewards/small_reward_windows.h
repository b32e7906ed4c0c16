#pragma once

#include <vector>

#include "cooking/ui/windows/controller_window.h"
#include "engine/render/sprite.h"
#include "ids/reward_info.h"

class Multiplier_Image;
class Randomizer_Item;
class Setup_Event_Prize;

/// Bursts a reward into icons that fly to their counters. The caller's action grants it, and runs exactly once
/// however the window ends.
class Window_Burst_Reward : public Window_Base {
 public:
  void Describe(Fields& f) override;

 protected:
  /// Gives the opening sequence.
  TweenSequence Open(const RewardInfo& reward, Action<> grant);
  /// Gives the sequence of the flights.
  TweenSequence Burst();
  void Grant();
  bool HasGrant() const { return static_cast<bool>(_grant); }
  /// Has the lives of the reward take effect, once its grant has given them.
  void ShowImmortality() const;
  SceneObject& GlowParticles() const { return *_glowParticles; }
  /// Drops the icons of every reward shown so far, and their flights.
  void ClearIcons();

 private:
  struct Flight {
    Ref<Transform> Icon, Target;
  };

  void OnDisable() override;
  /// The avatar and the content pack, which only the window that opens by itself shows.
  virtual bool ShowsKeepsakes() const { return false; }
  std::vector<Flight> MakeIcons();

  Ref<SceneObject> _openItems, _glowParticles;
  Ref<Multiplier_Image> _multiplier;
  Ref<Randomizer_Item> _randomizer;
  Ref<Transform> _coinTarget, _spoonsTarget, _boostsTarget, _immortalityTarget, _chestsTarget, _battlePassTarget,
      _chefCardTarget;
  TweenSequence _showSeq, _applySeq;
  RewardInfo _reward;
  Action<> _grant;
};

/// A gift that opens at a tap.
class Window_Small_Reward final : public Window_Burst_Reward {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override {
    op("OnDailyRewardClick", &Window_Small_Reward::OnDailyRewardClick);
  }
  void Show(const RewardInfo& reward, Action<> onHide);

 private:
  void OnDailyRewardClick();

  Ref<Setup_Event_Prize> _prizeSetup;
  Ref<CanvasGroup> _glow;
  Ref<Transform> _back;
  bool _isTappable = false;
};

/// A reward that opens by itself.
class Window_Hidden_Reward final : public Window_Burst_Reward {
 public:
  void Show(const RewardInfo& reward, Action<> onHide);

 private:
  bool ShowsKeepsakes() const override { return true; }
  void Close();
};
