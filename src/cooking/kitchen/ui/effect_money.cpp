/*
 * Presents the money of a finished level in one of three ways, chosen by _useFlyEffect and
 * IsItemMode. Init has to run first: it stores the combo and booster money, hands the texts and
 * icon to the effects, and puts up the starting number; in flying item mode it also launches the
 * items. Show then brings the final sum, with the combo money added last. _currentCount carries
 * the number between these steps, and test mode replaces the kitchen's values with the fields set
 * in the template.
 */
#include "cooking/kitchen/ui/effect_money.h"

#include "base/fields.h"
#include "cooking/kitchen/effects/swap_effect.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/ui/effect_items.h"
#include "cooking/kitchen/ui/kitchen_ui_effects.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/transform.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Effect_Money);

void Effect_Money::Describe(Fields& f) {
  f("ItemsEff", ItemsEff);
  f("TextEff", TextEff);
  f("SwapEff", SwapEff);
  f("UseFlyEffect", _useFlyEffect);
  f("TestMode", _testMode);
  f("TestHasItems", _testHasItems);
  f("TestIterations", _testIterations);
  f("TestAddValue", _testAddValue);
  f("TestAdding", _testAdding);
  f("TestTotal", _testTotal);
}

void Effect_Money::DescribeOperations(Operations& op) {
  op("Show", &Effect_Money::Show);
  op("ExecuteItemEffect", &Effect_Money::ExecuteItemEffect);
}

bool Effect_Money::CheckDescription() const {
  if (ItemsEff && TextEff && SwapEff) return true;
  Log::TraceError(Tag_Cooking_Log::UI, this, "Effect_Money: Wrong description!");
  return false;
}

int Effect_Money::GetTotalValue() const {
  if (_testMode) return _testTotal;
  // The boosters' share is taken out because the text effect gets it as a separate value. A reward
  // of 150 with 30 from boosters gives 120.
  return (_ks ? _ks->RewardMoney : 0) - _boostMoney;
}

int Effect_Money::GetComboAdding() const { return _testMode ? _testAdding : _comboMoney; }

bool Effect_Money::IsItemMode() const { return _testMode ? _testHasItems : _ks && _ks->IsFixedCostModeActive(); }

// How many items to count and the gold each is worth. Targets other than likes and dishes, or no
// target at all, give 0 and 0.
Effect_Money::ItemCount Effect_Money::TargetItems() const {
  if (_testMode) return {_testIterations, _testAddValue};
  const LevelTarget* target = _ks ? _ks->CurrentTarget() : nullptr;
  if (!target) return {};
  switch (target->Type) {
    case LevelTarget::Types::Likes:
      return {_ks->GetTargetValue(LevelTarget::Types::Likes), _ks->GetLikePrice(true).Gold};
    case LevelTarget::Types::Dishes:
      return {_ks->GetTargetValue(LevelTarget::Types::Dishes), _ks->GetFixedDishPrice().Gold};
    default: return {};
  }
}

// _shakeTime and the launch times are worked out during Init for flying items, so a scale set
// afterwards does not change them.
void Effect_Money::SetSpeedScale(float value) {
  _speedScale = value;
  if (ItemsEff) ItemsEff->SpeedScale = value;
  if (SwapEff) SwapEff->SpeedScale = value;
}

void Effect_Money::Init(const Ref<Text>& moneyText, const Ref<Text>& addingText, const Ref<Image>& moneyIcon,
                        int comboMoney, int boostMoney) {
  // A component with an effect missing leaves here before anything is stored.
  if (!CheckDescription()) return;
  _comboMoney = comboMoney;
  _boostMoney = boostMoney;
  TextEff->Money = moneyText;
  TextEff->AddMoney = addingText;
  // Without an icon there is no destination, and Effect_Items then uses the source's own position
  // as the end point.
  ItemsEff->Destination = moneyIcon ? &moneyIcon->GetTransform() : nullptr;
  _ks = Starter_Kitchen::Instance();
  // Reads _comboMoney outside test mode, so it has to come after the assignment above.
  _lastAdding = GetComboAdding();
  for (const Ref<Image>& item : ItemsEff->Items) {
    // StartItem takes a disabled image as free, so all of them have to start out disabled.
    if (item) item->SetEnabled(false);
  }
  const bool items = IsItemMode();
  if (_useFlyEffect && items) {
    SetupItems();
    ExecuteItemEffect();
  } else if (_useFlyEffect) {
    // Starts without the combo money, which ShowText adds later: a total of 120 with a combo of 50
    // starts at 70.
    SetupText(GetTotalValue() - _lastAdding);
  } else {
    // In item mode the text first shows the number of dishes or likes, not money. Show changes it
    // to money after the swap.
    SetupText(items ? TargetItems().Count : GetTotalValue() - _lastAdding);
    const LevelTarget* target = _ks ? _ks->CurrentTarget() : nullptr;
    SwapEff->Init(target ? target->Type : LevelTarget::Types::Money, moneyIcon);
  }
}

void Effect_Money::SetupItems() {
  const ItemCount items = TargetItems();
  _addValue = items.Value;
  _currentCount = 0;
  const LevelTarget* target = _ks ? _ks->CurrentTarget() : nullptr;
  ItemsEff->Init(target ? target->Type : LevelTarget::Types::Money, items.Count, {this, &Effect_Money::OnItemArrived},
                 {this, &Effect_Money::OnAllItemsArrived});
  // Guards the division below. With no items or no images _shakeTime keeps its earlier value, 0.5
  // at first.
  if (items.Count > 0 && !ItemsEff->Items.empty()) {
    // Has to follow ItemsEff->Init, which sets CurrentInterval. With an interval of 0.25, three
    // images and a scale of 1 this gives 0.0625, half the gap between two launches.
    _shakeTime = _speedScale * (ItemsEff->CurrentInterval * 0.75f / static_cast<float>(ItemsEff->Items.size()));
  }
  TextEff->Init(_shakeTime);
  TextEff->UpdateText(0, 0, 0, false);
}

void Effect_Money::SetupText(int count) {
  _currentCount = count;
  TextEff->Init(_shakeTime);
  TextEff->UpdateText(count, 0, 0, false);
}

void Effect_Money::ExecuteItemEffect() {
  if (ItemsEff) ItemsEff->Execute();
}

void Effect_Money::Show() {
  if (!CheckDescription()) return;
  // With the fly effect there is no swap to wait for; _currentCount already holds the money,
  // either from SetupText or from the items counted so far.
  if (_useFlyEffect) return ShowText();
  _seq.Kill();
  _seq = TweenSequence(this);
  SwapEff->Execute(_seq);
  // Replaces the item count that SetupText may have left here. It changes at once, while the text
  // follows when the swap is over.
  _currentCount = GetTotalValue() - _lastAdding;
  _seq.AppendCallback({this, [this] { ShowText(); }});
}

void Effect_Money::ShowText() {
  TextEff->UpdateText(_currentCount, _boostMoney, 0, true);
  // Without combo money the sum above is already the final one.
  if (_lastAdding <= 0) return;
  TextEff->SetValues(_currentCount, _boostMoney, _lastAdding, true);
  // The combo values are handed over first, and the update that uses them follows after a pause
  // equal to the speed scale, 1 by default.
  Tween::After(this, _speedScale, {this, [this] { TextEff->UpdateText(); }});
}

void Effect_Money::OnItemArrived() {
  // Ten items worth 10 each take the count from 0 to 100 in ten steps.
  _currentCount += _addValue;
  TextEff->UpdateText(_currentCount, _boostMoney, 0, true);
}

void Effect_Money::OnAllItemsArrived() {
  if (_lastAdding == 0) return;
  TextEff->SetValues(_currentCount, _boostMoney, _lastAdding, true);
  // The wait grows with the shake time: 0.0625 gives 1.125.
  Tween::After(this, _shakeTime * 2 + 1, {this, [this] { TextEff->ResetScale(); }});
}
