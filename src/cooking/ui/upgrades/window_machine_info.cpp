/*
 * Shows one upgrade of the current region in a window, with its values now and after the upgrade,
 * and carries out the purchase for gold, or for spoons in cities that allow it. Show stores the
 * upgrade's name, picks buttons and value groups, hides the values that would not change, and then
 * fills in the texts. A click on the upgrade button hides the window and either buys with gold or
 * opens the second window, which shows the spoon price and calls back into the first to complete
 * the purchase. Prices and balances are read again at each step, so a click works with the state
 * of that moment.
 */
#include "cooking/ui/upgrades/window_machine_info.h"

#include <cmath>

#include "base/fields.h"
#include "base/format.h"
#include "cooking/map/upgrades/starter_upgrades.h"
#include "cooking/map/upgrades/upgrade_purchase.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/sprites/sprite_views.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Window_Machine_Info);
REGISTER_COMPONENT(Window_Upgrade_For_Spoons);

namespace {

Controller_Upgrades& Upgrades() { return *Controller_Upgrades::Instance(); }
Controller_City& Cities() { return *Controller_City::Instance(); }
// Read anew on each call, so a purchase goes to the region that is current at the click, not the
// one that was current at Show.
const RegionId& Region() { return Upgrades().CurUpgradesRegionId(); }

void SetText(const Ref<Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

void ShowObject(const Ref<SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// The level logged is the one that was looked up, so a missing next level is reported as the
// current level plus one.
void LogMissing(const char* kind, const std::string& source, int level) {
  Log::TraceErrorFormat(LogTag::Common, "Window_Machine_Info: Incorrect upgrade {0}: {1} (level {2})", kind, source,
                        level);
}

}  // namespace

// --- Window_Machine_Info

void Window_Machine_Info::Group_Values::Describe(Fields& f) {
  f("Root", Root).Required();
  f("CurrentIcon", CurrentIcon);
  f("CurrentText", CurrentText);
  f("ProgressArrow", ProgressArrow);
  f("NextIcon", NextIcon);
  f("NextText", NextText);
  f("BestIcon", BestIcon);
  f("BestText", BestText);
}

// The group has two faces: current value, arrow and next value, or a single best value. Each part
// may be unset and is then skipped, so a group can leave out its icons or arrow.
void Window_Machine_Info::Group_Values::Show(bool best) const {
  ShowObject(Root, true);
  for (const Ref<SceneObject>& normal : {CurrentIcon, ProgressArrow, NextIcon}) ShowObject(normal, !best);
  if (CurrentText) CurrentText->GetObject().SetActive(!best);
  if (NextText) NextText->GetObject().SetActive(!best);
  ShowObject(BestIcon, best);
  if (BestText) BestText->GetObject().SetActive(best);
}

void Window_Machine_Info::Group_Values::Hide() const { ShowObject(Root, false); }

// The types that carry a price, which comes from the food's levels and not the machine's.
// SetupValueParameters tests this separately from the machine types, so a combined type can take
// values from both sources.
bool Window_Machine_Info::IsFoodType(UpgradeTypes type) {
  return type == UpgradeTypes::Price || type == UpgradeTypes::TimePricePortions || type == UpgradeTypes::TimePrice ||
         type == UpgradeTypes::PricePortions;
}

// Fractions are cut off, not rounded: 1.9 gives "1", and 0.9 gives "<1" so that a short time never
// reads as 0.
std::string Window_Machine_Info::TimeText(float seconds) {
  return seconds < 1 ? "<1" : ToText(static_cast<int>(seconds));
}

void Window_Machine_Info::Describe(Fields& f) {
  f("UpgradeButton", UpgradeButton).Required();
  f("EarnMoreButton", EarnMoreButton).Required();
  f("MachineNameText", MachineNameText).Required();
  f("CostText", CostText).Required();
  f("TextSubMesh", TextSubMesh);
  f("TimeGroup", TimeGroup);
  f("PriceGroup", PriceGroup);
  f("PortionsGroup", PortionsGroup);
  f("DishLikeGroup", DishLikeGroup);
  f("NormalColor", _normalColor);
  f("WrongColor", _wrongColor);
}

bool Window_Machine_Info::CanUpgrade() const {
  return Upgrades().IsUpgradesActive() &&
         Controller_Balance::Instance()->IsEnough(Upgrades().GetUpgradePrice(Region(), _machineType));
}

// The gold still missing: a price of 500 with 300 held gives 200. It turns negative when more gold
// is held than the price, and is 0 while upgrades are inactive.
int Window_Machine_Info::FindRequiredMoney() const {
  if (!Upgrades().IsUpgradesActive()) return 0;
  return Upgrades().GetUpgradePrice(Region(), _machineType).Gold - Controller_Balance::Instance()->GetCurCityGold();
}

// The spoon price covers only the missing gold, so it falls as the city's gold grows.
int Window_Machine_Info::RealPrice() const { return Upgrade_Purchase::SpoonsForGold(Region(), FindRequiredMoney()); }

bool Window_Machine_Info::IsBuyForSpoonsCity() const {
  const CityInfo* city = Cities().GetCityByName(Region().CityName());
  return city && city->HasSpoonsUpgrade;
}

void Window_Machine_Info::Show(const std::string& upgrade, const std::vector<std::string>& children, UpgradeTypes type,
                               bool best, const std::string& otherMachine) {
  // The window is shown again for other upgrades, so old handlers are dropped first; otherwise one
  // click would run the handler once for each earlier Show.
  UpgradeButton->OnClick.Clear();
  EarnMoreButton->OnClick.Clear();
  UpgradeButton->OnClick.Add(this, &Window_Machine_Info::OnUpgradeClick);
  EarnMoreButton->OnClick.Add(this, &Window_Machine_Info::OnEarnMoreClick);
  // Must be set before the setup calls below, because CanUpgrade and the price methods read it
  // instead of taking the upgrade as a parameter.
  _machineType = upgrade;
  SetupVisibleParameters(type, best);
  // Runs after the groups have been shown, since it only hides; called earlier, its work would be
  // undone.
  SetupShowDifferentParam(upgrade, type, best);
  SetupValueParameters(upgrade, type, best, otherMachine);
  TrySetLikeDishPlusState(upgrade, best);
  _childUpgrades = children;
  Controller().Show();
}

void Window_Machine_Info::SetCost(const std::string& text, const Color& color) {
  CostText->SetText(text);
  CostText->SetColor(color);
  // Every road to the cost names the city's gold by its picture.
  if (TextSubMesh) TextSubMesh->Init(*CostText);
}

void Window_Machine_Info::SetupVisibleParameters(UpgradeTypes type, bool best) {
  // Groups left visible by the previous upgrade are hidden first; the code below only switches on
  // those this type needs.
  for (const Group_Values* group : {&TimeGroup, &PriceGroup, &PortionsGroup, &DishLikeGroup}) group->Hide();
  const bool can = CanUpgrade();
  if (IsBuyForSpoonsCity()) {
    // The button stays even when gold is short, because the click then leads to the spoon offer.
    UpgradeButton->GetObject().SetActive(!best);
    InitCostHolder(best);
  } else {
    // Without spoons exactly one of the two buttons shows while a next level exists: upgrade when
    // the price is covered, earn more when it is not. At the best level both are hidden.
    UpgradeButton->GetObject().SetActive(can && !best);
    EarnMoreButton->GetObject().SetActive(!can && !best);
    InitNeedMoneyText(best);
    if (can && !best) {
      SetCost(Controller_Locale::TransFormat(BuyForGoldLocKey, Upgrades().GetUpgradePrice(Region(), _machineType).Gold),
              _normalColor);
    }
  }
  bool time = false, price = false, portions = false;
  switch (type) {
    case UpgradeTypes::Time: time = true; break;
    case UpgradeTypes::Price: price = true; break;
    case UpgradeTypes::Portions: portions = true; break;
    case UpgradeTypes::TimePortions: time = portions = true; break;
    case UpgradeTypes::TimePricePortions: time = portions = price = true; break;
    case UpgradeTypes::TimePrice: time = price = true; break;
    case UpgradeTypes::PricePortions: portions = price = true; break;
    default: return Controller().ForceHide();
  }
  if (time) TimeGroup.Show(best);
  if (price) PriceGroup.Show(best);
  if (portions) PortionsGroup.Show(best);
}

void Window_Machine_Info::InitCostHolder(bool best) {
  CostText->GetObject().SetActive(!best);
  if (best) return;
  if (CanUpgrade()) {
    SetCost(Controller_Locale::TransFormat(BuyForGoldLocKey, Upgrades().GetUpgradePrice(Region(), _machineType).Gold),
            _normalColor);
  } else {
    SetupCombinedPrice();
  }
}

// With a price of 500 and 300 held, the text gets 500, 300 and the spoons for the missing 200.
// With no gold held, the spoon price stands alone.
void Window_Machine_Info::SetupCombinedPrice() {
  const int held = Controller_Balance::Instance()->GetCurCityGold();
  if (held != 0) {
    SetCost(Controller_Locale::TransFormat(BuyCombinedLocKey, Upgrades().GetUpgradePrice(Region(), _machineType).Gold,
                                           held, RealPrice()),
            _wrongColor);
  } else {
    SetCost(Controller_Locale::TransFormat(BuyForSpoonsLocKey, RealPrice()), _wrongColor);
  }
}

void Window_Machine_Info::InitNeedMoneyText(bool best) {
  if (CanUpgrade() || best) return;
  SetCost(Controller_Locale::TransFormat(NeedMoreLocKey, FindRequiredMoney()), _wrongColor);
}

void Window_Machine_Info::SetupShowDifferentParam(const std::string& upgrade, UpgradeTypes type, bool best) {
  // The best level has no next one to compare with. The second test relies on the enum's order:
  // types before TimePortions return here and keep their group even if its value stays the same.
  if (best || type < UpgradeTypes::TimePortions) return;
  const int level = Upgrades().GetUpgradeLevel(Region(), upgrade);
  if (Cities().GetMachine(Region(), upgrade)) {
    const SubMachineInfo* now = Cities().FindSubMachineInfo(Region(), upgrade, level);
    const SubMachineInfo* next = Cities().FindSubMachineInfo(Region(), upgrade, level + 1);
    if (now && next) {
      const float a = now->Time.Sec(), b = next->Time.Sec();
      // Times are compared with a tolerance relative to the larger one: 10 and 10.5 differ by far
      // more than 0.00001 and stay visible. Two zero times count as equal, because the test is
      // "less than or equal".
      if (std::abs(a - b) <= 1e-6f * std::max(std::abs(a), std::abs(b))) TimeGroup.Hide();
      if (now->Portions == next->Portions) PortionsGroup.Hide();
    }
  }
  // TimePortions has no price to compare, and an upgrade that is not a food has no price levels.
  if (type == UpgradeTypes::TimePortions || !Cities().GetFood(Region(), upgrade)) return;
  const FoodLayerInfo* now = Cities().FindFoodLayerInfo(Region(), upgrade, level);
  const FoodLayerInfo* next = Cities().FindFoodLayerInfo(Region(), upgrade, level + 1);
  if (now && next && now->Price == next->Price) PriceGroup.Hide();
}

void Window_Machine_Info::SetupValueParameters(const std::string& upgrade, UpgradeTypes type, bool best,
                                               const std::string& other) {
  const RegionId& region = Region();
  MachineNameText->SetText(Controller_Locale::Trans(Format("UpgradesUI.Window_Machine_Info.Machines.{0}.Region_{1}.{2}",
                                                           region.CityName(), region.RegionIndex(), upgrade)));
  const int level = Upgrades().GetUpgradeLevel(region, upgrade);
  // The other machine, when given, supplies only the values. The name and the level still come
  // from the upgrade itself, so its level is used to look up the other's data.
  const std::string& source = other.empty() ? upgrade : other;
  if (IsMachineType(type)) SetValuesByMachine(source, level, best);
  if (IsFoodType(type)) SetValuesByFood(source, level, best);
}

// Writes time and portions whatever the type, as visibility was settled earlier. Both levels are
// looked up before the first text is set, so a missing one leaves the old texts instead of a
// half-updated pair.
void Window_Machine_Info::SetValuesByMachine(const std::string& source, int level, bool best) {
  const SubMachineInfo* now = Cities().FindSubMachineInfo(Region(), source, level);
  if (!now) return LogMissing("machine", source, level);
  if (best) {
    SetText(TimeGroup.BestText, TimeText(now->Time.Sec()));
    SetText(PortionsGroup.BestText, ToText(now->Portions));
    return;
  }
  const SubMachineInfo* next = Cities().FindSubMachineInfo(Region(), source, level + 1);
  if (!next) return LogMissing("machine", source, level + 1);
  SetText(TimeGroup.CurrentText, TimeText(now->Time.Sec()));
  SetText(TimeGroup.NextText, TimeText(next->Time.Sec()));
  SetText(PortionsGroup.CurrentText, ToText(now->Portions));
  SetText(PortionsGroup.NextText, ToText(next->Portions));
}

void Window_Machine_Info::SetValuesByFood(const std::string& source, int level, bool best) {
  const FoodLayerInfo* now = Cities().FindFoodLayerInfo(Region(), source, level);
  if (!now) return LogMissing("food", source, level);
  if (best) return SetText(PriceGroup.BestText, ToText(now->Price.Gold));
  const FoodLayerInfo* next = Cities().FindFoodLayerInfo(Region(), source, level + 1);
  if (!next) return LogMissing("food", source, level + 1);
  SetText(PriceGroup.CurrentText, ToText(now->Price.Gold));
  SetText(PriceGroup.NextText, ToText(next->Price.Gold));
}

// At the best level the bonuses of all levels are added up; before it only the next level's bonus
// counts. With bonuses 0, 1 and 2, the best level shows "+3" and level 0 shows "+1".
void Window_Machine_Info::TrySetLikeDishPlusState(const std::string& upgrade, bool best) {
  const FoodInfo* food = Cities().GetFood(Region(), upgrade);
  if (!food) return;
  int likes = 0;
  if (best) {
    for (const FoodLayerInfo& layer : food->Levels) likes += layer.LikeDishPlus;
  } else if (const int level = Upgrades().GetUpgradeLevel(Region(), upgrade);
             level < static_cast<int>(food->Levels.size()) - 1) {
    likes = food->Levels[level + 1].LikeDishPlus;
  }
  if (likes <= 0) return;
  // The bonus is a single number with no before and after, so it uses the best face even when the
  // upgrade is not at its best level.
  DishLikeGroup.Show(true);
  SetText(DishLikeGroup.BestText, "+" + ToText(likes));
}

void Window_Machine_Info::OnUpgradeClick() {
  Controller().Hide();
  // Checked again at the click, since the balance may have changed since Show. If gold is short
  // and the city takes no spoons, the click only closes the window.
  if (CanUpgrade()) return BuyForGold(0);
  if (IsBuyForSpoonsCity()) OnBuyForSpoonsClick();
}

void Window_Machine_Info::OnEarnMoreClick() {
  if (const Ref<Starter_Upgrades>& starter = Starter_Upgrades::Instance()) starter->GoToEarnMoreLevel();
  Controller().Hide();
}

// The tutorial event is sent only after a purchase that succeeded, so a refused one does not
// advance it.
void Window_Machine_Info::BuyForGold(int paidBySpoons) {
  if (!Upgrade_Purchase::BuyForGold(Region(), _machineType, _childUpgrades, paidBySpoons)) return;
  Controller_Tutorial::Instance()->EmitEvent("upgrade_machine", _machineType);
}

// The price passed here is for display. The callback runs on this window after it was hidden, and
// relies on the upgrade and its children still being stored.
void Window_Machine_Info::OnBuyForSpoonsClick() {
  Controller_Tutorial::Instance()->EmitEvent("open_upgrade_on_spoon");
  if (const Ref<Starter_Upgrades>& starter = Starter_Upgrades::Instance())
    starter->OpenUpgradeForSpoons(_machineType, RealPrice(), {this, &Window_Machine_Info::BuyForSpoons});
}

void Window_Machine_Info::BuyForSpoons() {
  // Taken before the purchase, as the price depends on the gold held. If spoons are short, only
  // the difference is asked for: a price of 10 with 4 held requests 6.
  const int spoons = RealPrice();
  switch (Upgrade_Purchase::BuyForSpoons(Region(), _machineType, _childUpgrades)) {
    case Upgrade_Purchase::SpoonsResult::Bought:
      Controller_Tutorial::Instance()->EmitEvent("upgrade_machine", _machineType);
      break;
    case Upgrade_Purchase::SpoonsResult::ShortOfSpoons:
      if (const Ref<Starter_Upgrades>& starter = Starter_Upgrades::Instance())
        starter->BuySpoons(spoons - Controller_Balance::Instance()->GetReal(), false);
      break;
    case Upgrade_Purchase::SpoonsResult::Refused: break;
  }
}

// --- Window_Upgrade_For_Spoons

void Window_Upgrade_For_Spoons::Describe(Fields& f) {
  f("UpgradeButton", UpgradeButton).Required();
  f("Description", Description);
  f("CoinsInfo", CoinsInfo);
  f("CoinCount", CoinCount);
  f("SpoonCount", SpoonCount);
  f("CurrencyIcon", CurrencyIcon);
}

void Window_Upgrade_For_Spoons::Show(const std::string& upgrade, int spoons, Action<> action) {
  _action = std::move(action);
  UpgradeButton->OnClick.Clear();
  UpgradeButton->OnClick.Add(this, [this] {
    // Hidden before the action runs, so that a window the action opens comes after this one has
    // been told to close.
    Controller().Hide();
    if (_action) _action();
  });
  const int gold = Controller_Balance::Instance()->GetCurCityGold();
  const int price = Upgrades().GetUpgradePrice(Region(), upgrade).Gold;
  SetText(CoinsInfo, Format("{0}/{1}", gold, price));
  SetText(Description, Controller_Locale::Trans(gold > 0 ? NotEnoghCoin : NotEnoghCoinZeroCoin));
  SetText(CoinCount, ToText(gold));
  if (CoinCount) CoinCount->GetObject().SetActive(gold > 0);
  ShowObject(CurrencyIcon, gold > 0);
  // With gold in hand the spoons read as an addition to it, such as 300 and " + 12"; with none the
  // coin count and icon are hidden and the number stands alone.
  SetText(SpoonCount, gold < 1 ? ToText(spoons) : Format(" + {0}", spoons));
  Controller().Show();
}
