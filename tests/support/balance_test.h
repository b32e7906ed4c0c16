/*
 * Builds the configuration for tests of level balance and stands in for the play itself. A test
 * sets the attribute and machine strings, calls Start with its tiers, and then reports wins and
 * losses as events, without cooking a dish. SaveAndRestart shows which of the results outlast a
 * run of the game.
 */
#pragma once

#include "base/format.h"
#include "events/level_events.h"
#include "support/cooking_test.h"
#include "support/planned_kitchen.h"

/// A campaign of one small kitchen: pies from a slow oven, with or without cream, and tea from a quick kettle.
class BalanceTest : public CookingTest {
 protected:
  /// `tiers` are the `<sublevel>` elements of the only level; `band` the city's share of losses that needs no change.
  void Start(std::string_view tiers, std::string_view features = "",
             std::string_view band = R"(min_loses="0.1" max_loses="0.3")") {
    SetDefs(Format(R"(<root cfg_ver="4">
      <common cfg_ver="3" max_lives="5"><wait time="30000"/><first_spawn time="5000"/><spawn time="7000"/></common>
      <features cfg_ver="7" {0}/>
      <cities><city name="NewYork"/></cities>
      <auto count_step="2" walk_time="10" blocked_spawn_time="5">
        <white_spawn start="8" min="4" max="9" step="1"/> <black_spawn start="4" min="3" max="7" step="1"/>
        <white_density start="1.5" min="1" max="2" step="0.25"/> <black_density start="2" min="1" max="3" step="0.25"/>
        <plus_goal start="2" min="0" max="4" step="1"/> <tips_level start="2" min="0" max="5" step="1"/>
        <combo_level start="0.25" min="0" max="1" step="0.25"/> <wait start="40" min="20" max="50" step="5"/>
        <rules><rule wait="-10"><limit type="not_overcook"/></rule></rules>
        <cities><city name="NewYork" {1}/></cities>
      </auto>
      <adaptive_balance start_den_sec="0.2" step_size="0.05" step_count="2" den_order_a="1" spawn_a="5"
                        den_order_b="3" spawn_b="5" combo_max="1"/>
      <combo time="2"><level gold="0"/><level gold="2"/><level gold="4"/><level gold="6"/><level gold="8"/></combo>
    </root>)",
                   features, band));
    // The placeholders do not follow their order in the text: {0} is the tiers near the end, {1}
    // the region's attributes, {2} those of the tea and {3} the machines. The strings are copied
    // here, so a change to them after Start has no effect.
    AddFile("Configs/Balance/CityConfig_NewYork.xml", Format(R"(<root><city name="NewYork"><region {1}>
      <kits><kit name="Pie" min_level="0"/><kit name="Tea" min_level="0"/><kit name="Jam" min_level="1"/></kits>
      <machines>{3}</machines>
      <foods>
        <food name="Dough" kit="Pie"><level gold="1"/></food>
        <food name="Baked" kit="Pie"><level gold="9"/><food name="Dough"/></food>
        <food name="Cream" kit="Pie"><level gold="5"/></food>
        <food name="Jam" kit="Jam"><level gold="5"/></food>
        <food name="Water" kit="Tea"/>
        <food name="Tea" kit="Tea" in_order="true" {2}><level gold="4"/><food name="Water"/></food>
        <food name="Soot" in_order="true"><food name="Baked"/></food>
      </foods>
      <dishes><dish name="Pie"><layer food="Baked"><layer food="Cream"/><layer food="Jam"/></layer></dish></dishes>
      <aliases>
        <alias name="PlainPie"><food name="Baked"/></alias>
        <alias name="CreamPie"><food name="Baked"/><food name="Cream"/></alias>
        <alias name="JamPie"><food name="Baked"/><food name="Jam"/></alias>
      </aliases>
      <levels><level>{0}</level><level><sublevel><target type="dishes"/></sublevel></level></levels>
    </region></city></root>)",
                                                             tiers, _regionAttributes, _teaAttributes, _machines));
    // Comes last, because the definitions and the city's file must be in place when the game
    // starts.
    StartCooking();
  }

  // Only the last index varies: the tiers given to Start all lie in the first level of the one
  // region.
  static SubLevelId Tier(int index) { return {"NewYork", 0, 0, index}; }
  // Fires the event that tells of a win, so whatever listens counts a result although no level was
  // played. With zero times nothing is fired.
  static void Win(int tier, int times = 1) {
    for (int i = 0; i < times; ++i) EventManager::Fire(Level_Win{Tier(tier)});
  }
  static void Lose(int tier, int times = 1) {
    for (int i = 0; i < times; ++i) EventManager::Fire(Level_Lose{Tier(tier)});
  }
  // The save comes first because the restart begins from what was stored, and results not yet
  // written would be lost.
  void SaveAndRestart() {
    State().ForceSave();
    RestartCooking();
  }

  PlannedKitchen _kitchen;
  // Set before `Start`.
  std::string _regionAttributes, _teaAttributes;
  // The oven takes 8000 for two portions, 4000 each, and the kettle 3000 for one, so tea is
  // quicker by the portion as well. A replacement must hold whole machine elements, since the text
  // goes into the file as it is.
  std::string _machines = R"(<machine name="Oven" kit="Pie"><level time="8000" portions="2"/></machine>
    <machine name="Kettle" kit="Tea"><level time="3000" portions="1"/></machine>)";
};
