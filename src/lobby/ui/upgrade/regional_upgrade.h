#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/color.h"
#include "base/reactive_property.h"
#include "base/task.h"
#include "cooking/state/config/upgrade_info.h"
#include "engine/scene/component.h"

class Button;
class Image;
class RegionalController;
class ScrollView;
class StoreItem;
class Text;
class VerticalLayout;
struct CityInfo;
struct Upgrade_Change;
class TimeDelta;

/// A cooking time as the store shows it: whole seconds, with a tenth where the table has one.
std::string UpgradeSecondsText(TimeDelta time);

/// The chosen upgrade of the store: its values now and after the next level, and the purchase of that level with
/// the city's gold, or with spoons for the gold that is missing.
class UpgradeDetails final : public Component {
 public:
  /// One row of values.
  struct Group_Values {
    void Describe(Fields& f);
    void Show(bool best);
    void Off();

    Ref<SceneObject> Root;
    Ref<Text> CurrentText;
    Ref<SceneObject> ProgressArrow;
    Ref<Text> NextText;
    Ref<Text> BestText;
    Ref<SceneObject> line;
    Ref<Text> title;
  };

  void Describe(Fields& f) override;
  void SetUp(const std::string& machineType, const UpgradeInfo& info, bool isInit);
  void OnUpgradeClick();
  void BuyForGold(int statPriceLower);
  void BuyForSpoons();
  bool CanUpgrade() const;
  int FindRequiredMoney() const;
  int RealPrice() const;
  /// The upgrade lesson gives the first step away.
  void ShowFreePrice();

  Ref<StoreItem> thumbItem;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnUpgradeChange(const Upgrade_Change&);
  void SetRows(bool best, int level);
  void PlayUpgraded(int index);
  int AnimationIndex() const;

  Ref<Text> _txtName;
  Ref<StoreItem> _item;
  Ref<Text> _txtCost;
  Ref<Button> _btnUpgrade;
  Ref<VerticalLayout> _verticalLayout;
  Ref<SceneObject> _objUpgrade;
  /// What shows in the buy button's place once the upgrade is at its best.
  Ref<SceneObject> _objBest;
  Group_Values _timeGroup;
  Group_Values _priceGroup;
  Group_Values _portionsGroup;
  Group_Values _dishLikeGroup;
  Color _normalColor = Color::White();
  Color _wrongColor = Color::White();

  UpgradeTypes _upgradeType = UpgradeTypes::Time;
  std::string _machineType;
  UpgradeInfo _info;
  Task<> _animation;
};

/// The upgrade chosen in the store; one name is one choice.
struct UpgradeSelection {
  std::string Name;
  UpgradeInfo Info;

  bool operator==(const UpgradeSelection& other) const { return Name == other.Name; }
};

/// The upgrade tab of the region popup: a grid of the region's upgrades and the chosen one's details.
class RegionalUpgrade final : public Component {
 public:
  void Describe(Fields& f) override;
  void Inject(Container& container) override;

  /// The region counts from 1; the one already shown is left as it is.
  Task<> SetUp(const CityInfo* cityInfo, int regionIndex);
  void Hide();
  void StartUpgrades();
  void OnClickSelect(std::string name, UpgradeInfo upgrade);
  Task<> JumpNeedItem();
  Task<> SelectGrapeForTutorial();

  UpgradeDetails& Details() const { return *_details; }
  const std::vector<Ref<StoreItem>>& Items() const { return _items; }
  int Region() const { return _region; }

 private:
  void OnWake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnSelect(const UpgradeSelection& selected);
  void OnUpgradeChange(const Upgrade_Change&);

  std::vector<Ref<SceneObject>> _bgs;
  Ref<StoreItem> _storeItem;
  Ref<Transform> _content;
  std::vector<Ref<StoreItem>> _items;
  Ref<UpgradeDetails> _details;
  Ref<ScrollView> _scrollRect;
  Ref<Image> _imgGold;

  ReactiveProperty<UpgradeSelection> _upgradeInfo;
  Ref<RegionalController> _regionalController;
  int _region = -1;
  const CityInfo* _info = nullptr;
  Task<> _jump;
};
