#pragma once

#include <string>
#include <vector>

#include "cooking/ui/windows/controller_window.h"
#include "ids/booster_name.h"

class Setup_Event_Prize;
class UserView;
struct Window_Appear;
struct Window_Hide;

/// The parts of a window that show one booster.
struct Info_Booster_Window {
  void Describe(Fields& f);
  /// For the entries that the player chooses between; those that are only shown need less.
  bool CheckDescription() const;

  void InitBoosterAsAvailable(BoosterName booster) const;
  void InitBoosterAsPurchasable(int spoons) const;
  void InitBoosterAsSocial() const;
  void UpdateBoosterAsSocial() const;

  BoosterName Type = BoosterName::AdvComp;
  std::string TitleId;
  std::string BoosterId;
  Ref<SceneObject> Element;
  Ref<SceneObject> CountObject;
  Ref<Text> CountText;
  Ref<SceneObject> PriceObject;
  Ref<Text> PriceText;
  Ref<Button> SelectButton;
  Ref<SceneObject> SelectionObject;
  Ref<SceneObject> ChefAvatar;
  Ref<::UserView> UserView;
  Ref<Text> Tooltip;
};

/// Sells one pack of a booster for spoons. The game waits while it is open.
class Window_Buy_Booster final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void Show(BoosterName booster);

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnWindowAppear(const Window_Appear& e);
  void OnWindowHide(const Window_Hide& e);
  void ReleasePause() const;

  std::string FindBoosterPackName() const;
  void UpdateBoosterInfo() const;
  void UpdateBalance() const;
  void OnBuyClick();
  void OnAddSpoonsClick();

  std::vector<Info_Booster_Window> _setups;
  Ref<Text> _title;
  Ref<Text> _priceText;
  Ref<Text> _buttonBuyText;
  Ref<Text> _buttonPriceText;
  Ref<Text> _buyCountText;
  Ref<Text> _balanceText;
  Ref<SceneObject> _buttonSpoons;
  BoosterName _booster = BoosterName::AdvComp;
  std::string _boosterPack;
};

/// Tells at which level a booster opens.
class Window_Booster_Lock final : public Window_Base {
 public:
  struct Item_Booster {
    BoosterName Booster = BoosterName::AdvComp;
    Ref<SceneObject> Item;
    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override { op("OnFindButton", &Window_Booster_Lock::OnFindButton); }
  void Show(BoosterName booster);

 private:
  void OnFindButton();

  std::vector<Item_Booster> _items;
  Ref<Text> _description;
  std::string _descLocaleKey;
};

/// Sells a pack of an in-game sale. Every closing counts as a showing.
class Window_Booster_Sale_Pack final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override { op("OnBuyClick", &Window_Booster_Sale_Pack::OnBuyClick); }
  void Show(const std::string& pack);

 private:
  void OnBuyClick();

  Ref<Text> _buyButtonText;
  Ref<Text> _extraValueText;
  Ref<SceneObject> _discount;
  Ref<Setup_Event_Prize> _prizeSetup;
  std::string _pack;
};

/// Presents a booster that has just opened. However it is closed, the first few are the player's.
class Window_Booster_Hint final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void Init(BoosterName booster);
  void Show(BoosterName booster);

 private:
  void Claim();

  Ref<Text> _descriptionText;
  Ref<Text> _unlockText;
  Ref<Text> _claimText;
  std::vector<Ref<Image>> _boosterImages;
  BoosterName _booster{};
};
