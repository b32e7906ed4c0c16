#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"
#include "cooking/map/upgrades/setup_upgrades.h"
#include "cooking/ui/windows/controller_window.h"
#include "engine/tween/tween.h"
#include "ids/level_id.h"

class Button;
class CanvasGroup;
class Image;
class PlayWindow;
class Text;
struct Upgrade_Complete;
struct Window_Show;

/// One level of an upgrade: its picture and what it cooks.
class View_Upgrade final : public Component {
 public:
  struct UpgradeParameter {
    void Describe(Fields& f);
    void Set(const std::string& value) const;

    Ref<SceneObject> Root;
    Ref<Text> Text;
  };

  void Describe(Fields& f) override;
  void SetSprite(const Sprite& sprite) const;
  void SetTime(const std::string& value) const { Time.Set(value); }
  void SetPrice(const std::string& value) const { Price.Set(value); }
  void SetPortions(const std::string& value) const { Portions.Set(value); }
  void Reset() const;

  Ref<Image> UpgradeImage;
  UpgradeParameter Time, Price, Portions;
};

/// The buy button's shake and the glow that turns behind the offer.
class Animation_Common final : public Component {
 public:
  void Describe(Fields& f) override;
  void StartUpgradeButtonAnimation();
  void StartGlowAnimation();
  void ResetUpgradeButtonAnimation();
  void ResetGlowAnimation();
  void ResetAll();

  Ref<Transform> UpgradeButton;
  Ref<Transform> Glow;

 private:
  void OnWake() override;

  Vector3 _glowOriginalScale;
  TweenSequence _upgradeButtonSequence, _glowScaleSequence, _glowRotateSequence;
};

/// After a purchase the old look fades and the new one takes the middle.
class Animation_Upgrade final : public Component {
 public:
  void Describe(Fields& f) override;
  void StartAnimation(bool confirm = false, Action<> callback = {});
  void Reset();

  Ref<CanvasGroup> CurrentUpgrade;
  Ref<Transform> NextUpgrade;
  Ref<CanvasGroup> Arrow;
  Ref<Button> UpgradeButton, ConfirmButton, Button_Play_Level;
  Ref<Transform> Center;
  float Duration = 0.5f;

 private:
  void OnWake() override;

  TweenSequence _upgradeCompleteSequence;
  Vector3 _defaultNextUpgradeLocalPos;
};

/// Offers, over the level-start window, the upgrade that the level recommends, for gold or gold and spoons.
class Window_Recommendation_Upgrade final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void Show(const Setup_Upgrades::Upgrade& upgrade, const Ref<PlayWindow>& playWindow, bool isLastWindow,
            bool tutorialActivate);

  bool CanUpgrade() const;
  int RequiredMoney() const;
  int RealPrice() const;

  Ref<Text> Title;
  Ref<Button> UpgradeButton;
  Ref<SceneObject> RootCost, RootCostAndSpoons, RootSpoons;
  std::vector<Ref<Text>> CostTexts, SpoonsTexts;
  Ref<Button> Button_Play_Level;
  Ref<Button> ConfirmButton;
  Ref<View_Upgrade> CurrentUpgrade, NextUpgrade;
  Ref<::Animation_Common> Animation_Common;
  Ref<Animation_Upgrade> UpgradeCompleteAnimation;

 private:
  void OnWake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void UpdateTitle();
  void UpdateParameters(UpgradeTypes type);
  void UpdateImages(const Setup_Upgrades::Upgrade& upgrade);
  void SetupSimplePrice();
  void SetupCombinedPrice();
  void OnClickUpgrade();
  /// Makes up the coins short in gems, or offers gems when those are short too.
  void BuyForSpoons();
  void OnClickPlayLevel();
  void OnUpgradeComplete(const Upgrade_Complete& e);
  void OnWindowShow(const Window_Show& e);
  const RegionId& Region() const { return _levelId.RegionId(); }

  std::string _upgradeName;
  std::vector<std::string> _childUpgrades;
  LevelId _levelId;
  Ref<PlayWindow> _playWindow;
  bool _tutorialActivate = false;
  bool _isLastWindow = false;
};
