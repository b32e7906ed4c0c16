#pragma once

#include "base/delegate.h"
#include "base/task.h"
#include "engine/scene/component.h"

class Button;
class ButtonCommon;
class Slider;
class Text;
struct Factory_Upgrade;

/// Warns, before collecting, that the stock cannot take the whole batch.
class Regional_Factory_Almost_Full final : public Component {
 public:
  void Describe(Fields& f) override;
  void Init(Action<> collectCallback);

  /// The slider never shows less, so that an empty stock still reads as a bar.
  static constexpr float MinProgress = 0.08f;

 private:
  void OnWake() override;

  Ref<ButtonCommon> _collectButton;
  Ref<Text> _collectButtonText;
  Ref<Text> _messageText;
  Ref<Text> _cakeText;
  Ref<Slider> _cakeSlider;
  Action<> _onCollectCallback;
};

/// The cake factory in the lobby: the stock, the next batch and its timer, and ways to get the batch or upgrade.
class Regional_Factory_Upgrade final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void Init();
  void OnUpgradePressed();
  void TryDropCakes();
  void Restore();
  void ClickRule(bool active);
  void CickSpeed(bool active);
  Task<> GiftAdsButtonClicked();

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnUpdate() override;
  void OnFactoryUpgrade(const Factory_Upgrade&) { Init(); }
  void DropCakes();

  Ref<Text> _cakeText;
  Ref<Text> _costText;
  Ref<Text> _amountText;
  Ref<Text> _collectText2;
  Ref<Text> _txtMax;
  Ref<Text> _timeText;
  Ref<Text> _collectCostText;
  Ref<Button> _upgradeButton;
  Ref<Button> _collectButton;
  Ref<Button> _collectCostButton;
  Ref<Button> _adButton;
  Ref<ButtonCommon> _skipBtnCommon;
  Ref<SceneObject> _upgradeSceneObject;
  Ref<SceneObject> _upgradeMax;
  Ref<SceneObject> _light;
  Ref<SceneObject> _timeIcon;
  Ref<SceneObject> _ruleObj;
  Ref<SceneObject> _factorySpeed;
  Ref<Regional_Factory_Almost_Full> _factoryAlmost;
  /// Stands in for the offers until the oven opens.
  Ref<SceneObject> _locked;
  /// Names the level that opens the oven.
  Ref<Text> _lockedText;
  int _lastTimeMinutes = -1;
};
