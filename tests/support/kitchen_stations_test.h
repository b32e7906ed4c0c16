#pragma once

#include <string>

#include <algorithm>

#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/rules/controller_cooking.h"
#include "support/campaign_test.h"

/// A running kitchen level of the test campaign, with a donut fryer. Dough fries into donuts in 2 s, and donuts
/// burn 6 s later; glaze and sugar go on donuts, and glaze with sugar makes icing.
class KitchenStationsTest : public CampaignTest {
 protected:
  /// `region` may stand in for the first region, the menu's; `defs` are further elements of the definitions. The
  /// level is of `town`'s first region, a town of its own beside Paris unless it is Paris.
  explicit KitchenStationsTest(const std::string& region = Region(2, Menu), const std::string& defs = {},
                               const std::string& common = {}, const std::string& town = "Paris") {
    if (town == "Paris") {
      AddCity("Paris", region + Region(2, ""));
    } else {
      AddTown(town, region + Region(2, ""));
    }
    StartCampaign(defs, common);
    Level().SetDebugCurSubLevelId({LevelId(town, 0, 0), 0});
  }

  /// The pool and `stations` beside it; templates of the pool are named after their food type. `ringParts` go on the
  /// dish template, a tap source of its own, say.
  void SpawnKitchen(const std::string& stations, const std::string& ringParts = {}) {
    OpenScene(
        R"(<Scene><Object name='Level'><Handler_Audio/><Starter_Kitchen enabled='false'/></Object><Object name='Pool'><Pool/></Object>
      <Object name='KitchenPool'><PoolPart/>
        <Object name='Foods'>
          <Object name='Dough'><Food Type='Dough'/><FoodFry/></Object>
          <Object name='Donut'><Food Type='Donut' Status='Ready'/><FoodFry/></Object>
          <Object name='Burnt'><Food Type='Burnt' Status='Overcook'/></Object>
          <Object name='Glaze'><Food Type='Glaze' Status='Ready'/></Object>
          <Object name='Sugar'><Food Type='Sugar' Status='Ready'/></Object>
          <Object name='Icing'><Food Type='Icing' Status='Ready'/></Object>
        </Object>
        <Object name='Dishes'>
          <Object name='Ring'><Dish ChildImages='@L0 @L1 @L2'/>)" +
        ringParts + R"(
            <Object name='L0' active='false'><Image/></Object><Object name='L1' active='false'><Image/></Object>
            <Object name='L2' active='false'><Image/></Object></Object>
        </Object>
        <Object name='Timers'><Object name='Timer'><Timer_Cooking BarImage='@Bar'/>
          <Object name='Bar'><Image/></Object></Object></Object>
      </Object>
      <Object name='Stations'>)" +
        stations + "</Object></Scene>");
    // The level loop stays off: without customers it would end the level at once. Play has begun all the same.
    Starter_Kitchen& kitchen = *Starter_Kitchen::Instance();
    kitchen.LevelStarted = true;
    Controller_Pause::Instance()->UnpauseBy(&kitchen);
    RunFrames(2);
  }

  /// Out of the pool.
  static int FoodsInPlay() {
    return static_cast<int>(
        std::ranges::count_if(Food::Instances(), [](const Ref<Food>& food) { return food->IsInited(); }));
  }
  static Controller_Cooking& Cooking() { return *Controller_Cooking::Instance(); }

  static constexpr const char* Menu = R"(
    <kits><kit name='Donut'/></kits>
    <upgrades><upgrade name='Fryer'><level gold='10'/><level gold='20'/></upgrade></upgrades>
    <machines>
      <machine name='Fryer' overcook_base='4000'><level time='2000' portions='2'/><level time='1000' portions='3'/></machine>
      <machine name='Plates'><level portions='2'/><level portions='3'/></machine>
      <machine name='Grill' overcook_base='1000'><level time='3000' portions='1'/></machine>
    </machines>
    <foods>
      <food name='Dough'/>
      <food name='Donut'><food name='Dough'/><level gold='3'/></food>
      <food name='Burnt'><food name='Donut'/></food>
      <food name='Glaze'><level gold='2'/></food>
      <food name='Sugar'><level gold='1'/></food>
      <food name='Icing'><food name='Glaze'/><food name='Sugar'/></food>
    </foods>
    <dishes><dish name='Ring'><layer food='Donut'><layer food='Glaze'/><layer food='Sugar'/><layer food='Icing'/></layer></dish></dishes>
    <aliases><alias name='Plain'><food name='Donut'/></alias><alias name='Glazed'><food name='Donut'/><food name='Glaze'/></alias></aliases>)";
};
