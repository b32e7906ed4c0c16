#pragma once

#include <string>

#include "base/delegate.h"
#include "views/base_popup.h"

class Button;
class Image;
class Text;

/// Offers spoons for the gold that an upgrade still lacks.
class Regional_Machine_Info final : public BasePopup {
 public:
  void Describe(Fields& f) override;
  void Inject(Container& container) override;

  void SetUp(const std::string& machine, Action<> callBack);
  int FindRequiredMoney() const;
  int RealPrice() const { return SpoonPrice(FindRequiredMoney()); }
  /// The spoons that buy `gold` in the current upgrades region, rounded up.
  static int SpoonPrice(int gold);

 private:
  Ref<Text> _txtCost;
  Ref<Image> _imgCostCurrency;
  Ref<Button> _btnCost;
  Ref<SceneObject> _objHasCurrency;
  Ref<Text> _txtCurrency;
  Ref<Image> _imgCurrency;
  Ref<Text> _txtCurrencyGem;
  Ref<SceneObject> _objNoCurrency;
  Ref<Text> _txtGem;
  Action<> _callBack;
  std::string _machineType;
};
