#pragma once

#include "base/delegate.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Effect_Items;
class Image;
class Starter_Kitchen;
class SwapEffect;
class Text;
class TextEffect;

/// Counts up the money a level earned: as plain text, through the target icon turning into money, or with the
/// counted dishes or likes flying to the money icon one by one.
class Effect_Money final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void Init(const Ref<Text>& moneyText, const Ref<Text>& addingText, const Ref<Image>& moneyIcon, int comboMoney,
            int boostMoney);
  void Show();
  void ExecuteItemEffect();
  void SetSpeedScale(float value);
  /// The money of the level without the boosters' share.
  int GetTotalValue() const;
  int GetBoostValue() const { return _boostMoney; }
  int GetComboAdding() const;
  int CurrentCount() const { return _currentCount; }
  bool CheckDescription() const;

  Ref<Effect_Items> ItemsEff;
  Ref<TextEffect> TextEff;
  Ref<SwapEffect> SwapEff;

 private:
  struct ItemCount {
    int Count = 0, Value = 0;
  };
  ItemCount TargetItems() const;
  bool IsItemMode() const;
  void SetupItems();
  void SetupText(int count);
  void ShowText();
  void OnItemArrived();
  void OnAllItemsArrived();

  bool _useFlyEffect = false;
  bool _testMode = false, _testHasItems = false;
  int _testIterations = 10, _testAddValue = 10, _testAdding = 50, _testTotal = 150;

  Ref<Starter_Kitchen> _ks;
  int _currentCount = 0, _addValue = 0, _lastAdding = 0;
  float _shakeTime = 0.5f;
  int _comboMoney = 0, _boostMoney = 0;
  float _speedScale = 1;
  TweenSequence _seq;
};
