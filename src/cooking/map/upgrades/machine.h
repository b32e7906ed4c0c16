#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"
#include "cooking/state/config/upgrade_info.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Button;
class Effect_Appear;
class Text;
struct Balance_Change;
struct Upgrade_Change;

/// The price, the buy button and the marks under one object of an upgrade scene.
class Controls_Machine final : public Component {
 public:
  void Describe(Fields& f) override;

  void SetState(bool locked, bool upgradable, bool canPay, int gold);
  void SetRecommended(bool state);
  void ShakeLocked();
  /// For the scene's authors; play does not run it.
  bool CheckDescription() const;

  Ref<SceneObject> Locked;
  Ref<SceneObject> Recommended;
  Ref<Button> UpgradeButton;
  Ref<Text> Price;

 private:
  void OnStart() override;
};

/// One upgradable object of an upgrade scene: the look of its current level, a lock while its kit is not yet
/// available, and a tap that opens its info window.
class Machine final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void TryUpgrade();
  void ReSetup(bool animate);
  /// True once per region, the first time the kit is seen unlocked.
  bool IsUnlockNow();
  bool TryUnboxing();
  bool PlayClips();
  void AnimateSprite(const Ref<SceneObject>& level, const Ref<Effect_Appear>& effect);
  /// The level shown; the last picture stands for any level past it.
  int ShownLevel() const;
  /// For the scene's authors; play does not run it.
  bool CheckDescription() const;

  std::string Type;
  std::string KitType;
  std::vector<std::string> ChildUpgrades;
  UpgradeTypes UpgradeType = UpgradeTypes::Time;
  Ref<Controls_Machine> Controls;
  Ref<SceneObject> LockSprite;
  Ref<SceneObject> Unboxing;
  std::vector<Ref<SceneObject>> LevelSprs;
  Ref<Effect_Appear> UpgradeEffectAnim;
  Ref<SceneObject> BestIcon;
  std::string OtherMachineInfo;
  Vector3 UnboxingPosition;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void SpawnControls();
  void TryInitClickAnimation();
  void OnUpgradeChanged(const Upgrade_Change& e);
  void OnBalanceChanged(const Balance_Change&) { ReSetup(false); }

  float _appearDelay = 1.1f;
  float _appearScaleDuration = 0.7f;
  TweenSequence _seqSprite;
  TweenSequence _seqUnboxing;
};
