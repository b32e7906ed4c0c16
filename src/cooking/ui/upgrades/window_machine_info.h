#pragma once

#include <string>
#include <vector>

#include "base/color.h"
#include "base/delegate.h"
#include "cooking/state/config/upgrade_info.h"
#include "cooking/ui/windows/controller_window.h"
#include "ids/level_id.h"

class Button;
class Mesh_Depend_Text_Sub;
class Text;

/// What the next level of an object of the upgrade scene changes, or its values at the last level, and the way
/// to buy that level: with gold, with spoons making up the gold where the city allows it, or by earning more.
class Window_Machine_Info final : public Window_Base {
 public:
  static constexpr const char* NeedMoreLocKey = "UpgradesUI.Window_Machine_Info.NeedMoneyText";
  static constexpr const char* BuyForGoldLocKey = "UpgradesUI.Window_Machine_Info.BuyGoldText";
  static constexpr const char* BuyForSpoonsLocKey = "UpgradesUI.Window_Machine_Info.BuyRealText";
  static constexpr const char* BuyCombinedLocKey = "UpgradesUI.Window_Machine_Info.BuyCombinedText";

  /// A value now and after the next level, or its last value.
  struct Group_Values {
    void Describe(Fields& f);
    void Show(bool best) const;
    void Hide() const;

    Ref<SceneObject> Root;
    Ref<SceneObject> CurrentIcon;
    Ref<Text> CurrentText;
    Ref<SceneObject> ProgressArrow;
    Ref<SceneObject> NextIcon;
    Ref<Text> NextText;
    Ref<SceneObject> BestIcon;
    Ref<Text> BestText;
  };

  static bool IsMachineType(UpgradeTypes type) { return type != UpgradeTypes::Price; }
  static bool IsFoodType(UpgradeTypes type);
  /// Whole seconds, and "<1" below one.
  static std::string TimeText(float seconds);

  void Describe(Fields& f) override;
  void Show(const std::string& upgrade, const std::vector<std::string>& children, UpgradeTypes type, bool best,
            const std::string& otherMachine);

  bool CanUpgrade() const;
  /// Negative when the gold more than covers the price.
  int FindRequiredMoney() const;
  int RealPrice() const;
  bool IsBuyForSpoonsCity() const;

  void OnUpgradeClick();
  void OnEarnMoreClick();
  void BuyForGold(int paidBySpoons);
  void BuyForSpoons();

  Ref<Button> UpgradeButton;
  Ref<Button> EarnMoreButton;
  Ref<Text> MachineNameText;
  Ref<Text> CostText;
  Ref<Mesh_Depend_Text_Sub> TextSubMesh;
  Group_Values TimeGroup, PriceGroup, PortionsGroup, DishLikeGroup;

 private:
  void SetupVisibleParameters(UpgradeTypes type, bool best);
  void InitCostHolder(bool best);
  void SetupCombinedPrice();
  void InitNeedMoneyText(bool best);
  void SetupShowDifferentParam(const std::string& upgrade, UpgradeTypes type, bool best);
  void SetupValueParameters(const std::string& upgrade, UpgradeTypes type, bool best, const std::string& other);
  void SetValuesByMachine(const std::string& source, int level, bool best);
  void SetValuesByFood(const std::string& source, int level, bool best);
  void TrySetLikeDishPlusState(const std::string& upgrade, bool best);
  void OnBuyForSpoonsClick();
  void SetCost(const std::string& text, const Color& color);

  Color _normalColor = Color::Black();
  Color _wrongColor = {1, 0, 0, 1};
  std::string _machineType;
  std::vector<std::string> _childUpgrades;
};

/// Asks before spoons make up the gold that an upgrade lacks.
class Window_Upgrade_For_Spoons final : public Window_Base {
 public:
  static constexpr const char* NotEnoghCoin = "UpgradesUI.Window_Upgrade_For_Spoons.NotEnoughCoin";
  static constexpr const char* NotEnoghCoinZeroCoin = "UpgradesUI.Window_Upgrade_For_Spoons.NotEnoughCoinZeroCoin";

  void Describe(Fields& f) override;
  void Show(const std::string& upgrade, int spoons, Action<> action);

  Ref<Button> UpgradeButton;
  Ref<Text> Description;
  Ref<Text> CoinsInfo;
  Ref<Text> CoinCount;
  Ref<Text> SpoonCount;
  Ref<SceneObject> CurrencyIcon;

 private:
  Action<> _action;
};
