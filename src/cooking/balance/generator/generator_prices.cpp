// What the generator takes foods and orders to be worth.

#include "cooking/balance/controller_auto_balance.h"
#include "cooking/balance/distributor_auto_balance_data.h"
#include "cooking/balance/generator/generator_level_info.h"
#include "cooking/balance/utils_auto_balance.h"
#include "cooking/kitchen/game_rules.h"
#include "cooking/map/handlers/handler_level.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/config/auto_balance_info.h"

// Answers are kept in `_menu`, prices included, so it has to be emptied when the level or `_mode`
// changes. An unknown name is kept too, at price 0 and without a dish.
Generator_Level_Info::MenuItem Generator_Level_Info::GetMenuItem(const std::string& name) {
  if (const MenuItem* known = _menu.Find(name)) return *known;
  // Not kept, so that the name is looked up again once there is a region.
  if (!_regionInfo) return {};

  MenuItem item;
  if (const FoodInfo* food = _regionInfo->Foods.Find(name); food && food->InOrder) {
    item = {GetFoodPrice(name), food->Fun};
  } else if (const AliasInfo* alias = _regionInfo->Aliases.Find(name)) {
    for (const std::string& part : alias->Foods) item.Price += GetFoodPrice(part);
    item.Dish = Controller_City::Instance()->DetectDish(_regionInfo->Id, alias->Foods);
    item.IsFun = item.Dish && item.Dish->Fun;
  }
  return _menu.Set(name, item);
}

// Adds the prices of the components, and of theirs in turn: a food at 5 gold made of parts at 3
// and 2 costs 10. Needs a region, and foods that never contain themselves.
int Generator_Level_Info::GetFoodPrice(const std::string& name) const {
  const FoodInfo* food = _regionInfo->Foods.Find(name);
  if (!food || _mode.Price == GenerationMode::PriceCalc::None) return 0;
  const int level = Handler_Level::GetExpectedUpgradeLevel(CurLevelId(), name);
  // A level outside the table makes the food's own share 0, but its components still count.
  int price = level >= 0 && level < std::ssize(food->Levels) ? food->Levels[level].Price.Gold : 0;
  for (const std::string& component : food->Foods) price += GetFoodPrice(component);
  return price;
}

int Generator_Level_Info::GetFoodsPrice(const std::vector<std::string>& names) {
  int price = 0;
  for (const std::string& name : names) price += CalculatePrice(name);
  return price;
}

/// A dish counts once, however many variants it has.
int Generator_Level_Info::GetAvgAvailablePrice() {
  // Foods at 4 and 6 and a dish with variants at 13 and 15 average (10 + 14) / 3 = 8.
  int total = GetFoodsPrice(_foodFinder.Foods());
  int count = std::ssize(_foodFinder.Foods());
  for (const auto& [dish, aliases] : _foodFinder.Dishes()) {
    // Counting a dish without variants would pull the average down.
    if (aliases.empty()) continue;
    total += Utils_Auto_Balance::CalculateAvgPrice(GetFoodsPrice(aliases), std::ssize(aliases));
    ++count;
  }
  return Utils_Auto_Balance::CalculateAvgPrice(total, count);
}

int Generator_Level_Info::GetPriceTips(int price) {
  return _mode.Price == GenerationMode::PriceCalc::AddTips ? GameRules::Tips::CalculateTipGold(GetTipValue(), price)
                                                           : 0;
}

float Generator_Level_Info::GetTipValue() {
  // Both figures are in tenths: 3 and 2 give 0.5. Kept for the sub-level, so it must be reset
  // along with it.
  if (!_tipValue)
    _tipValue =
        (Distributor_Auto_Balance_Data::GetTipsLevel(_subLevelId) + Controller_Auto_Balance::Info().TipsStart) / 10.f;
  return *_tipValue;
}

float Generator_Level_Info::GetComboLevel() {
  // A level of 0 is kept as well, since the optional tells it from one not yet asked for.
  if (!_comboLevel) _comboLevel = Distributor_Auto_Balance_Data::GetComboLevel(_subLevelId);
  return *_comboLevel;
}

bool Generator_Level_Info::CanAddFunDish() const {
  // The first food may be fun whatever the limit.
  if (CurFoods() <= 0) return true;
  // Tests the share as it would be with the dish added. At a limit of 0.25, 1 fun among 7 foods
  // gives 2/8, which is refused; 1 among 8 gives 2/9, which passes. Without a region the limit is
  // 0.
  return (CurFunFoods() + 1.f) / (CurFoods() + 1) < (_regionInfo ? _regionInfo->FunDishes : 0);
}
