/*
 * Shows how far the city's gold falls short of an upgrade's price, and offers to cover the gap
 * with spoons. `SetUp` must run each time the popup opens: it stores the machine and the callback,
 * then fills the labels from the current upgrades region. The popup buys nothing itself; the cost
 * button only runs the callback, which has to make the purchase and close the view.
 */
#include "lobby/ui/upgrade/regional_machine_info.h"

#include "base/format.h"
#include "cooking/map/upgrades/upgrade_purchase.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/ui/sprites/setup_sprite.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/ui/lobby_clicks.h"

REGISTER_COMPONENT(Regional_Machine_Info);

void Regional_Machine_Info::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("Cost", _txtCost).Required();
  f("CostCurrency", _imgCostCurrency);
  f("CostButton", _btnCost).Required();
  f("HasCurrency", _objHasCurrency).Required();
  f("Currency", _txtCurrency).Required();
  f("CurrencyIcon", _imgCurrency);
  f("CurrencyGem", _txtCurrencyGem).Required();
  f("NoCurrency", _objNoCurrency).Required();
  f("Gem", _txtGem).Required();
}

void Regional_Machine_Info::Inject(Container& container) {
  BasePopup::Inject(container);
  _btnCost->OnClick.Add(this, [this] {
    LobbyClicks::PlaySound();
    if (_callBack) _callBack();
  });
}

int Regional_Machine_Info::SpoonPrice(int gold) {
  return Upgrade_Purchase::SpoonsForGold(Controller_Upgrades::Instance()->CurUpgradesRegionId(), gold);
}

// Price less gold held: a price of 500 with 320 in hand gives 180. The result is not clamped, so
// it turns negative once the gold covers the price.
int Regional_Machine_Info::FindRequiredMoney() const {
  const Ref<Controller_Upgrades>& upgrades = Controller_Upgrades::Instance();
  if (!upgrades->IsUpgradesActive()) return 0;
  return upgrades->GetUpgradePrice(upgrades->CurUpgradesRegionId(), _machineType).Gold -
         Controller_Balance::Instance()->GetCurCityGold();
}

void Regional_Machine_Info::SetUp(const std::string& machine, Action<> callBack) {
  // Must be set before the labels are filled, because `RealPrice` finds the missing gold through
  // this field.
  _machineType = machine;
  _callBack = std::move(callBack);
  const Ref<Controller_Upgrades>& upgrades = Controller_Upgrades::Instance();
  const RegionId& region = upgrades->CurUpgradesRegionId();
  const int gold = Controller_Balance::Instance()->GetCurCityGold();
  const int price = upgrades->GetUpgradePrice(region, machine).Gold;
  _txtCost->SetRichText(true);
  _txtCost->SetText(Format("<color=#ee2626>{0}</color>/{1}", gold, price));
  Controller_Sprite_Setup::Instance()->GetSetup_SpriteAsync(
      region.CityName(), {this, [this](const Ref<Setup_Sprite>& setup) {
                            // The icons come through a callback and may be absent, so the texts
                            // below do not depend on them.
                            if (!setup) return;
                            const Sprite money = Controller_Sprite_Setup::Instance()->GetSprite_Depend(
                                setup, Sprite_DependType::MoneyIcon_White);
                            if (_imgCostCurrency) _imgCostCurrency->SetSprite(money);
                            if (_imgCurrency) _imgCurrency->SetSprite(money);
                          }});
  // With some gold, the popup shows that gold plus spoons for the rest; with none, spoons for the
  // whole price.
  const bool hasGold = gold != 0;
  _objHasCurrency->SetActive(hasGold);
  _objNoCurrency->SetActive(!hasGold);
  if (hasGold) {
    _txtCurrency->SetText(ToText(gold));
    _txtCurrencyGem->SetText(ToText(RealPrice()));
  } else {
    _txtGem->SetText(ToText(RealPrice()));
  }
}
