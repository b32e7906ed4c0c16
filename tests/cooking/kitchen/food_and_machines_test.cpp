/*
 * Exercises the foods, dishes, places, groups, ovens and machines of a kitchen on small scenes
 * spawned from XML. Food flows from a placer to a place, where a frying place turns it into its
 * next food over the machine's times; taps carry it to plates, and foods combine into a dish drawn
 * as layers. Cooking() hands out foods and dishes from a pool, so several tests check what an
 * object carries over when it returns. Settings made on a food through Get<Food> affect the dishes
 * that draw it, so a test puts them back before its next step depends on them. Logged errors pile
 * up until TakeErrors empties them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "base/format.h"
#include "cooking/balance/generator/finder_machine.h"
#include "cooking/balance/generator/food_finder.h"
#include "cooking/kitchen/food/defs_kitchen.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/kitchen/food/place_cooking_dish.h"
#include "cooking/kitchen/food/place_fry.h"
#include "cooking/kitchen/machines/food_fry.h"
#include "cooking/kitchen/machines/machine_food.h"
#include "cooking/kitchen/machines/small_machines.h"
#include "cooking/kitchen/placers/emitter_food.h"
#include "cooking/kitchen/taps/food_sprites.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_factory.h"
#include "cooking/state/config/dish_info.h"
#include "cooking/state/config/region_info.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/extra_maps/controller_extra_map.h"
#include "engine/animation/clip_player.h"
#include "engine/content/content_files.h"
#include "engine/input/collider.h"
#include "engine/input/hit_test.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/picture.h"
#include "engine/render/screen.h"
#include "engine/render/text.h"
#include "events/booster_events.h"
#include "events/happy_chef_events.h"
#include "events/kitchen_food_events.h"
#include "events/map_events.h"
#include "framework/events/event_manager.h"
#include "support/kitchen_stations_test.h"

namespace {

class FoodAndMachinesTest : public KitchenStationsTest {};

TEST_F(FoodAndMachinesTest, MachineTimesFollowTheUpgradeAndTheChefHelpingBooster) {
  std::vector<std::string> announced;
  // Subscribed before the spawn, because machines announce themselves as they start and a later
  // listener would miss it.
  const ListenerToken heard = EventManager::Subscribe<Kitchen_MachinePlace>(
      this, [&](const Kitchen_MachinePlace& e) { announced.push_back(e.MachineType); });
  SpawnKitchen(R"(<Object name='Fryer0'><Machine_Food Type='Fryer' UpgradeLevel='0'/></Object>
    <Object name='Fryer1'><Machine_Food Type='Fryer' UpgradeLevel='1'/></Object>
    <Object name='Always'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/></Object>
    <Object name='Stored' active='false'><Machine_Food Type='Oven' ForAllUpgradeLevels='true'/></Object>)");
  EventManager::Unsubscribe<Kitchen_MachinePlace>(heard);
  // Fryer0 and Always give the two entries. A third Fryer would mean Fryer1 had spoken, an Oven
  // that Stored had.
  EXPECT_EQ(announced, (std::vector<std::string>{"Fryer", "Fryer"}))
      << "each machine that is there announces itself once; one of another upgrade or switched off does not";
  EXPECT_TRUE(Get("Fryer0")->IsActiveSelf());
  EXPECT_FALSE(Get("Fryer1")->IsActiveSelf()) << "only the variant of the player's upgrade";
  const Ref<Machine_Food> fryer = Get<Machine_Food>("Always");
  EXPECT_FLOAT_EQ(fryer->CookingTime().Sec(), 2);
  EXPECT_FLOAT_EQ(fryer->OvercookingTime().Sec(), 6) << "twice the base of 4 s, less the cooking";

  // The upgrade cuts cooking from 2 s to 1 s. Overcooking is what remains of twice the base, so it
  // moves the other way: 2 * 4 - 2 = 6 s before, 2 * 4 - 1 = 7 s after.
  Upgrades().FreeUpgradeForTutorial(_bistro, "Fryer");
  fryer->Reinit();
  EXPECT_FLOAT_EQ(fryer->CookingTime().Sec(), 1);
  EXPECT_FLOAT_EQ(fryer->OvercookingTime().Sec(), 7) << "faster cooking leaves longer before it burns";
  // The level's list changes before the event goes out, so that whoever recounts on the event
  // finds the new state. Cooking drops from 1 s to 0.8 s, and the same order on removal brings
  // back 1 s.
  Level().AddTransientBooster(BoosterName::ChefHelping);
  EventManager::Fire(Booster_StateChange::Activate(BoosterName::ChefHelping));
  EXPECT_FLOAT_EQ(fryer->CookingTime().Sec(), 0.8f);
  Level().RemoveTransientBooster(BoosterName::ChefHelping);
  EventManager::Fire(Booster_StateChange::Deactivate(BoosterName::ChefHelping));
  EXPECT_FLOAT_EQ(fryer->CookingTime().Sec(), 1);
}

// A machine that does not list what it makes is read from its parts: what its placers' food fries into when they fry,
// their food as it stands when they feed a cooking part (only a dish-cooking part's own placers count then), else what
// its cooking-dish place's food fries into. Objects of one name are one machine.
TEST_F(FoodAndMachinesTest, TheBalanceReadsWhatAMachineMakesFromItsParts) {
  SpawnKitchen(R"(<Object name='Fryer'><Machine_Food Type='Fryer' KitType='Donut' ForAllUpgradeLevels='true'/>
      <Object name='Bowl'><FoodPlacer FoodType='Dough' PlacesGroups='@Pans'/></Object>
      <Object name='Pans'><Group_Food_Place Places='@Pan'/><Object name='Pan'><FoodPlace/><PlaceFry/></Object></Object>
    </Object>
    <Object name='Fryer'><Machine_Food Type='Fryer' KitType='Donut' ForAllUpgradeLevels='true' Produces='Icing'/></Object>
    <Object name='Glazer'><Machine_Food Type='Grill' KitType='Donut' ForAllUpgradeLevels='true'/>
      <Object name='Part'><Dish_Cooking MachineType='Grill' DishAlias='Ring'/><FoodPlacer FoodType='Glaze'/><FoodPlace/></Object>
      <Object name='Other'><FoodPlacer FoodType='Sugar'/></Object>
    </Object>
    <Object name='Pot'><Machine_Food Type='Grill' KitType='Donut' ForAllUpgradeLevels='true'/>
      <Object name='Stew'><Place_Cooking_Dish FoodType='Dough' DishPlace='@Ladle'/><Object name='Ladle'><FoodPlace/></Object></Object>
    </Object>
    <Object name='Shelf'><Machine_Food Type='Grill' KitType='Donut' ForAllUpgradeLevels='true'/>
      <Object name='Jar'><FoodPlacer FoodType='Sugar' Places='@Spot'/></Object><Object name='Spot'><FoodPlace/></Object>
    </Object>)");
  // Points the kitchen at the parent of the spawned objects before DescribeMachines is asked, so
  // that the machines above are among those it describes.
  Starter_Kitchen::Instance()->RegionParent = Get<Transform>("Stations");
  const RegionInfo& region = *Controller_City::Instance()->GetRegion(Level().CurRegionId());
  FoodFinder foods;
  // Filled for the same region and level before the finder runs, since FillMachinesInfo is handed
  // it to work out what a food becomes.
  foods.Init(&region, Level().CurLevelId());
  Finder_Machine finder;
  finder.FillMachinesInfo(region, Level().CurLevelId(), foods, Starter_Kitchen::Instance()->DescribeMachines());

  // Flattened to plain pairs so that one comparison covers the names, the foods and their order.
  std::vector<std::pair<std::string, std::vector<std::string>>> made;
  for (const Info_Fry_Machine& machine : finder.GetFryMachines()) made.emplace_back(machine.Name, machine.Produces);
  // The first Fryer fries dough into Donut and the second lists Icing, so their shared name
  // carries both. Glazer has a dish-cooking part, so that part's Glaze counts and the Sugar of
  // Other does not. Pot's dough passes through its cooking-dish place and comes out as Donut.
  // Shelf puts sugar on a plain place and gets no entry at all.
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"Fryer", {"Donut", "Icing"}}, {"Glazer", {"Glaze"}}, {"Pot", {"Donut"}}};
  EXPECT_EQ(made, expected) << "sugar on a shelf is neither fried nor cooked";
}

TEST_F(FoodAndMachinesTest, ANewMachineSwellsSparklesAtItsHeightAndIsSeenOnlyOnce) {
  SpawnKitchen(R"(<Object name='Fryers'><Object name='Fryer'>
      <Machine_Food Type='Fryer' UpgradeLevel='0' HasEffect_Appear='true' AppearForEachLevel='true'/>
      <Object name='Appear'><Effect_Appear/><Object name='Burst' use='fx/sparkle_burst'/></Object></Object></Object>)");
  EXPECT_FALSE(Get("Burst")->IsActiveSelf());
  // Three moments of one swell: at 0.2 s the machine is larger than its size but has no burst, at
  // 0.35 s the burst is on and the look is not yet recorded, and by 0.75 s the scale is back to 1
  // and the look is recorded. Moving the burst or the record within the swell breaks one of these
  // checks.
  RunSeconds(0.2);
  EXPECT_GT(Get("Fryer")->GetTransform().LocalScale().x, 1) << "swelling";
  EXPECT_FALSE(Get("Burst")->IsActiveSelf()) << "not with the first frame of the swell";
  RunSeconds(0.15);
  EXPECT_TRUE(Get("Burst")->IsActiveSelf());
  // The record's key is the machine's type, a comma and its upgrade level.
  EXPECT_FALSE(Upgrades().IsUpgradeAppeared(_bistro, "Fryer,0"));
  RunSeconds(0.4);
  EXPECT_FLOAT_EQ(Get("Fryer")->GetTransform().LocalScale().x, 1);
  EXPECT_TRUE(Upgrades().IsUpgradeAppeared(_bistro, "Fryer,0"));

  // The names a scene's machines are given, only behind the debug gate.
  const Ref<Machine_Food> fryer = Get<Machine_Food>("Fryer");
  fryer->KitType = "Donut";
  // With the debug flag still off this call must leave the name alone, even though KitType has
  // just been set.
  fryer->SetName();
  EXPECT_EQ(fryer->GetObject().Name(), "Fryer");
  Configs::Current().EnableDebugGUI = true;
  fryer->SetName();
  EXPECT_EQ(fryer->GetObject().Name(), "Fryer_level_0");
  // SetName builds on Type, SetNameByType on KitType. A machine of a single level gets the ending
  // _level_0 from both; one for all levels becomes Donut_Machine by its kit type and plain Fryer
  // by its type.
  fryer->SetNameByType();
  EXPECT_EQ(fryer->GetObject().Name(), "Donut_level_0");
  fryer->ForAllUpgradeLevels = true;
  fryer->SetNameByType();
  EXPECT_EQ(fryer->GetObject().Name(), "Donut_Machine");
  fryer->SetName();
  EXPECT_EQ(fryer->GetObject().Name(), "Fryer");
  fryer->Type = "Oven";
  // The parent is named by the machine's type with an s added, so changing Type to Oven turns
  // Fryers into Ovens.
  fryer->SetParentName();
  EXPECT_EQ(fryer->GetTransform().Parent()->GetObject().Name(), "Ovens");
}

/// A food truck run through the town's first region. It must be in place before the campaign starts, which reads it.
struct TruckRunConfig {
  TruckRunConfig() {
    // Two level_info entries give the run a level 0 and a level 1, the two that the test below
    // plays.
    ContentFiles::Mount("Configs/Events/ExtraMapConfig.xml", R"xml(<root><events>
      <event name="Truck" region="(Paris,0)" start="2027-01-04 10-00" duration="48"><reward real="1"/></event>
      </events><cities><city name="Paris"><region><level_info>
        <level><sublevel><target type='dishes' count='3'/></sublevel></level></level_info><level_info>
        <level><sublevel><target type='dishes' count='3'/></sublevel></level>
      </level_info></region></city></cities></root>)xml");
    // The run's pictures, which it fetches when it starts.
    for (const char* picture : {"Chef", "Dish"}) {
      // The placeholder takes the picture's name, which gives one file ending in _Chef.svg and one
      // in _Dish.svg.
      ContentFiles::Mount(
          Format("cdn/content/foodTruck/(Paris,0)_{0}.svg", picture),
          "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'><circle cx='4' cy='4' r='4'/></svg>");
    }
  }
};

/// A kitchen of that region, played on the run.
class TruckKitchenTest : private TruckRunConfig, public KitchenStationsTest {
 protected:
  // TruckRunConfig is listed first among the bases, and bases are built in the order they are
  // listed, so its files are mounted before the KitchenStationsTest constructor runs. With the two
  // swapped, the campaign would start without the event.
  TruckKitchenTest() {
    DownloadNewestConfigs();
    // The run's config is read again once the downloaded configs are in. Time then moves on and
    // the map is opened, and the test asserts that this leaves the event active.
    Controller_Extra_Map::Instance()->TryRefreshConfig();
    Skip(TimeSpan::FromMinutes(1));
    EventManager::Fire(Map_Open{});
    RunFrames(2);
  }
  static LevelId TruckLevel(int index) { return {RegionId("Paris", 0), index, LevelType::ExtraMap}; }
};

// A truck run keeps its machines' first looks under its own name: its first level takes a new machine as seen
// without a swell, since the player meets the whole kitchen there at once; a later level swells it.
TEST_F(TruckKitchenTest, ARunsFirstLevelTakesANewMachineAsSeenWithoutTheSwell) {
  Controller_Extra_Map& truck = *Controller_Extra_Map::Instance();
  ASSERT_TRUE(truck.IsEventActive());
  const RegionId run = truck.CurKitsRegionId();
  ASSERT_EQ(run.ToString(), "(Truck,0)");
  // Each level gets a machine type of its own, so the look recorded for the Fryer on level 0
  // cannot make the machine of level 1 pass as already seen.
  for (const auto& [index, type] : {std::pair{0, "Fryer"}, std::pair{1, "Grill"}}) {
    SCOPED_TRACE(index);
    const std::string seen = std::string(type) + ",0";
    // Both the run and the level state are told which level is played, and this before the spawn,
    // because a machine decides on its swell as it starts.
    truck.SetCurLevelId(TruckLevel(index));
    Level().SetDebugCurSubLevelId({TruckLevel(index), 0});
    SpawnKitchen(Format(R"(<Object name='Machine'>
      <Machine_Food Type='{0}' UpgradeLevel='0' HasEffect_Appear='true' AppearForEachLevel='true'/></Object>)",
                        type));
    const bool first = index == 0;
    // Asked straight after the spawn with no time run in between: on level 0 the record is there
    // already, on level 1 it must wait for the swell.
    EXPECT_EQ(Upgrades().IsUpgradeAppeared(run, seen, true), first) << "recorded at once only on the first";
    RunSeconds(0.2);
    // On level 0 the scale is not above 1 and on level 1 it is, so the comparison with !first
    // covers both passes. By 0.7 s in all the swell is over and both levels have their record.
    EXPECT_EQ(Get("Machine")->GetTransform().LocalScale().x > 1, !first) << "only a later level swells";
    RunSeconds(0.5);
    EXPECT_TRUE(Upgrades().IsUpgradeAppeared(run, seen, true));
    EXPECT_FALSE(Upgrades().IsUpgradeAppeared(_bistro, seen)) << "the town's own record is not the run's";
  }
}

TEST_F(FoodAndMachinesTest, AFryClockStandsWhileTheLevelIsBlockedAndABurningFoodWhileTheFreezeRuns) {
  SpawnKitchen(R"(<Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
      <Object name='Slot'><FoodPlace/><PlaceFry/></Object></Object><Object name='Block' active='false'/>)");
  const Ref<FoodPlace> slot = Get<FoodPlace>("Slot");
  Starter_Kitchen& kitchen = *Starter_Kitchen::Instance();
  // The level counts as blocked while this object is active, so switching Block on and off stops
  // and restarts the clocks.
  kitchen.BlockLayer = Get("Block");
  // Looks up the food afresh at each call, because frying changes what lies on the slot and a
  // component kept from before could belong to the earlier food.
  const auto fryTime = [&] { return slot->Food()->GetComponent<FoodFry>()->FryTime(); };

  slot->PlaceFood("Dough");
  RunSeconds(0.5f);
  const float frying = fryTime();
  ASSERT_GT(frying, 0);
  EventManager::Fire(HappyChef_StopBoosterTimer{BoosterName::NotOvercook});
  EXPECT_FLOAT_EQ(fryTime(), frying) << "the end of not-overcook leaves a food still cooking alone";
  Get("Block")->SetActive(true);
  // Longer than the fryer's 2 s of cooking, so a clock that still ran would have turned the dough
  // into a donut.
  RunSeconds(3);
  EXPECT_EQ(slot->Food()->Type, "Dough") << "a blocked level stops every fry clock";
  Get("Block")->SetActive(false);
  // Ten is more than the 9.1 s that follow, so the freeze holds even if this timer runs down
  // meanwhile.
  kitchen.CurrentState().FreezeTimer = 10;
  // The dough has about 0.5 s behind it and needs some 1.5 s more, so 2.1 s is enough to finish
  // it, freeze or not.
  RunSeconds(2.1);
  ASSERT_EQ(slot->Food()->Type, "Donut") << "the freeze holds only what would burn";
  // The donut would burn after 6 s, so 7 s shows that the freeze held it; its clock has not even
  // left 0.
  RunSeconds(7);
  EXPECT_EQ(slot->Food()->Type, "Donut");
  EXPECT_FLOAT_EQ(fryTime(), 0);
  // Nor may a burnt result take a frying place while the freeze runs; a done one may.
  const Ref<Food> burnt = Cooking().TryCreateFoodByType("Burnt");
  const Ref<Food> donut = Cooking().TryCreateFoodByType("Donut");
  EXPECT_FALSE(PlaceFry::CanCooking(*burnt));
  EXPECT_TRUE(PlaceFry::CanCooking(*donut));
  kitchen.CurrentState().FreezeTimer = 0;
  EXPECT_TRUE(PlaceFry::CanCooking(*burnt));
  // The donut's count was held at 0, so one second after the freeze ends it stands at about 1.
  RunSeconds(1);
  EXPECT_NEAR(fryTime(), 1, 0.05f);
  // The end of the happy chef's not-overcook gives a done food its whole burning time again; nothing else does.
  EventManager::Fire(HappyChef_StopBoosterTimer{BoosterName::Waiter});
  EXPECT_NEAR(fryTime(), 1, 0.05f);
  EventManager::Fire(HappyChef_StopBoosterTimer{BoosterName::NotOvercook});
  EXPECT_FLOAT_EQ(fryTime(), 0);

  // No time at all is done at the first count.
  const Ref<Food> dough = Cooking().TryCreateFoodByType("Dough");
  EXPECT_TRUE(dough->GetComponent<FoodFry>()->FryProcessUpdate(TimeDelta{}));
}

/// A kitchen whose region has a cake stand.
class CakeStandTest : public KitchenStationsTest {
 protected:
  // Puts one more machine in front of the menu's closing machines tag. This is done in the base's
  // initialiser because the base constructor is what takes the region's text.
  CakeStandTest()
      : KitchenStationsTest(
            Region(2, Strings::Replace(Menu, "</machines>",
                                       "<machine name='Cakes'><level portions='1'/></machine></machines>"))) {}
};

TEST_F(CakeStandTest, ACakeMachineStaysAwayWhileTheFactoryIsLocked) {
  // Checks the precondition: with the factory open, a missing stand would have some other cause.
  // The Fryer in the same scene shows that machines in general do appear.
  ASSERT_TRUE(Controller_Factory::Instance()->IsLocked());
  SpawnKitchen(R"(<Object name='Stand'><Machine_Food Type='Cakes' ForAllUpgradeLevels='true'/></Object>
      <Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/></Object>)");
  EXPECT_FALSE(Get("Stand")->IsActiveSelf());
  EXPECT_TRUE(Get("Fryer")->IsActiveSelf());
}

TEST_F(FoodAndMachinesTest, AMachineWithoutARecordHasNoTimesAndSaysSo) {
  SpawnKitchen("<Object name='Odd'><Machine_Food Type='Toaster' ForAllUpgradeLevels='true'/></Object>");
  EXPECT_EQ(TakeErrors().size(), 1u);
  EXPECT_TRUE(Get<Machine_Food>("Odd")->CookingTime().IsZero());
  EXPECT_TRUE(Get<Machine_Food>("Odd")->OvercookingTime().IsZero());
}

TEST_F(FoodAndMachinesTest, TheCakeStandShowsTheBoostersStockAndGivesCakesOnlyWhileThereAreSome) {
  SpawnKitchen(R"(<Object name='Stand'><Image/><Emitter_Food FoodType='Donut'/>
      <Machine_Cakes CountText='@Stand/Count' FullSpr='kitchen/newyork_0/dial_bar' EmptySpr='kitchen/newyork_0/dial_back'/>
      <Object name='Count'><Text/></Object></Object>)");
  Controller_Boosters& boosters = *Controller_Boosters::Instance();
  const Ref<Machine_Cakes> stand = Get<Machine_Cakes>("Stand");
  // The values step over both limits: 0 to 1 turns the stand full, and 99 to 100 is where the
  // number gives way to 99+. The closing 0 shows that a full stand goes back to empty.
  for (const auto& [stock, shown, full] : {std::tuple{0, "0", false},
                                           {1, "1", true},
                                           {99, "99", true},
                                           {100, "99+", true},
                                           {250, "99+", true},
                                           {0, "0", false}}) {
    // UpdateCount takes a change and not a total, so the wanted stock is turned into a difference:
    // from 99 to 100 it adds 1, from 250 to 0 it takes away 250. As the difference starts from the
    // current count, whatever an emission does to the stock does not upset the next pass.
    boosters.UpdateCount(BoosterName::Cakes, stock - boosters.GetBoosterCount(BoosterName::Cakes));
    EXPECT_EQ(Get<Text>("Stand/Count")->GetText(), shown) << stock;
    EXPECT_EQ(Get<Image>("Stand")->GetSprite(), full ? stand->FullSpr : stand->EmptySpr) << stock;
    EXPECT_EQ(Get<Emitter_Food>("Stand")->EmitEnabled(), full) << stock;
    EXPECT_EQ(static_cast<bool>(Get<Emitter_Food>("Stand")->TryEmitFood()), full) << stock;
  }
}

TEST_F(FoodAndMachinesTest, ATapOnAnEmptyOvenFillsItAndServesOnTheSameTapWhileAPlateIsFree) {
  // R1 plays three parts here: the place the loader fills, a member of the oven's place group, and
  // the source that a tap takes food from. B1 is the one plate and takes Sugar.
  SpawnKitchen(
      R"(<Object name='Oven'><SimpleOven Placer='@Load' PlaceGroup='@Racks' PlacesSrcGroup='@Rack' PlatePlacesGroup='@Plates'/></Object>
    <Object name='Load'><FoodPlacer FoodType='Sugar' Places='@R1'/></Object>
    <Object name='Racks'><Group_Food_Place Places='@R1'/><Object name='R1'><FoodPlace/><Src_Tap_Selection/></Object></Object>
    <Object name='Rack'><Group_Tap_Selection_Src TapSelectionSources='@R1'/></Object>
    <Object name='Plates'><Group_Food_Place Places='@B1'/>
      <Object name='B1'><FoodPlace/><Place_Food_Dst FoodType='Sugar' TgPlace='@.'/><Dst_Tap_Selection/></Object></Object>)");
  const Ref<SimpleOven> oven = Get<SimpleOven>("Oven");
  // One tap does two steps: the empty oven is loaded, then the same tap moves the sugar on to the
  // free plate. That is why R1 is free again afterwards.
  oven->OnTap();
  EXPECT_TRUE(Get<FoodPlace>("R1")->IsFree());
  EXPECT_EQ(Get<FoodPlace>("B1")->Food()->Type, "Sugar") << "placed and served by one tap";
  // R1 is empty, so it is loaded once more, but B1 still holds the first sugar and the second step
  // finds nowhere to go.
  oven->OnTap();
  EXPECT_EQ(Get<FoodPlace>("R1")->Food()->Type, "Sugar") << "with the plate taken, the food waits in the oven";
}

TEST_F(FoodAndMachinesTest, AnOvenHoldsItsFoodWhileEveryShownPlateHasADishAndLoadsOnlyWhenEmpty) {
  // B1 can combine a topping into a dish that is already there, while B2 takes only a donut and
  // starts hidden. The oven has two places, so it can be partly full.
  SpawnKitchen(
      R"(<Object name='Oven'><SimpleOven Placer='@Load' PlaceGroup='@Racks' PlacesSrcGroup='@Rack' PlatePlacesGroup='@Plates'/></Object>
    <Object name='Load'><FoodPlacer FoodType='Dough' Type='AllByStep' Places='@R1 @R2'/></Object>
    <Object name='Racks'><Group_Food_Place Places='@R1 @R2'/>
      <Object name='R1'><FoodPlace/><Src_Tap_Selection/></Object><Object name='R2'><FoodPlace/><Src_Tap_Selection/></Object></Object>
    <Object name='Rack'><Group_Tap_Selection_Src TapSelectionSources='@R1 @R2'/></Object>
    <Object name='Plates'><Group_Food_Place Places='@B1 @B2'/>
      <Object name='B1'><FoodPlace/><Combine_Place/><Dst_Tap_Selection/></Object>
      <Object name='B2' active='false'><FoodPlace/><Place_Food_Dst FoodType='Donut' TgPlace='@.'/><Dst_Tap_Selection/></Object>
    </Object>
    <Object name='Bin'><PlaceTrash OpenedSpr='kitchen/newyork_0/trash_open' ClosedSpr='kitchen/newyork_0/trash_closed'/></Object>)");
  const Ref<SimpleOven> oven = Get<SimpleOven>("Oven");
  const Ref<Dish> ring = Cooking().TryCreateDishByName("Ring");
  // Makes a plain donut dish, one that a glaze can still be added to.
  ring->SetupDishInfo(Cooking().DetectDish({"Donut"}), {"Donut"}, {"Donut"});
  Get<FoodPlace>("B1")->PlaceDish(ring);
  // Leaves the oven half full: R1 has a glaze and R2 is free, so a loader that looked for any free
  // place would fill R2.
  Get<FoodPlace>("R1")->PlaceFood("Glaze");
  oven->OnTap();
  EXPECT_TRUE(Get<FoodPlace>("R2")->IsFree()) << "an oven that is not empty takes no batch";
  EXPECT_EQ(Get<FoodPlace>("R1")->Food()->Type, "Glaze") << "the one shown plate has a dish: the tap is held back";

  Get("B2")->SetActive(true);
  // Showing B2 is enough to let the tap through, although B2 itself takes no glaze. The glaze goes
  // to the dish on B1, which turns into Glazed.
  oven->OnTap();
  EXPECT_TRUE(Get<FoodPlace>("R1")->IsFree()) << "a free shown plate lets the tap through";
  EXPECT_EQ(Get<FoodPlace>("B1")->Dish()->Alias(), "Glazed");
  EXPECT_TRUE(Get<FoodPlace>("R2")->IsFree()) << "the tap that emptied it loads nothing more";

  // Both places are empty now, and the AllByStep placer fills R1 and R2 together.
  oven->OnTap();
  EXPECT_EQ(Get<FoodPlace>("R1")->Food()->Type, "Dough");
  EXPECT_EQ(Get<FoodPlace>("R2")->Food()->Type, "Dough") << "an empty oven fills every place at one tap";

  // Every shown plate has a dish, but all that is in the oven burnt: the taps go through, the second to the bin.
  Get("B2")->SetActive(false);
  Get<FoodPlace>("R1")->FreePlace();
  Get<FoodPlace>("R2")->FreePlace();
  Get<FoodPlace>("R1")->PlaceFood("Burnt");
  // The pause sets the next two taps apart from the earlier ones. Between themselves 0.2 s pass,
  // and the second is the one that sends the burnt food to the bin.
  RunSeconds(0.6);
  oven->OnTap();
  RunSeconds(0.2);
  oven->OnTap();
  EXPECT_TRUE(Get<FoodPlace>("R1")->IsFree());
}

TEST_F(FoodAndMachinesTest, APlacerFillsItsPlacesByItsPortionRule) {
  // Two single places and a group of four that takes one food at a time. How many foods end up in
  // each tells the portion rules apart.
  SpawnKitchen(R"(<Object name='A'><FoodPlace/></Object><Object name='B'><FoodPlace/></Object>
    <Object name='Group'><Group_Food_Place PlaceAll='false' Places='@G1 @G2 @G3 @G4'/>
      <Object name='G1'><FoodPlace/></Object><Object name='G2'><FoodPlace/></Object>
      <Object name='G3'><FoodPlace/></Object><Object name='G4'><FoodPlace/></Object></Object>
    <Object name='Placer'><FoodPlacer FoodType='Dough' Places='@A @B' PlacesGroups='@Group'/></Object>)");
  int reported = 0;
  EventManager::Subscribe<Kitchen_PlaceFood>(this, [&](const Kitchen_PlaceFood& e) { reported = e.Count; });
  const Ref<FoodPlacer> placer = Get<FoodPlacer>("Placer");
  const Ref<Group_Food_Place> group = Get<Group_Food_Place>("Group");
  // The count is cleared along with the places, because the handler writes it only when an event
  // comes; a 0 afterwards then means that no food was reported.
  const auto reset = [&] {
    for (const char* place : {"A", "B", "G1", "G2", "G3", "G4"}) Get<FoodPlace>(place)->FreePlace();
    reported = 0;
  };

  // By default the placer makes one step: A takes a food, the group takes one more and goes from 4
  // free places to 3, yet only A's food is in the report.
  EXPECT_TRUE(placer->PlaceFood());
  EXPECT_EQ(reported, 1) << "one step: a single place, and a group that is not counted";
  EXPECT_TRUE(Get<FoodPlace>("A")->IsBusy() && Get<FoodPlace>("B")->IsFree());
  EXPECT_EQ(group->FreePlaceCount(), 3);

  reset();
  placer->Type = FoodPlacer::Types::ByCount;
  // The two single places take 2 of the 3 portions. The group is not given the 1 that is left but
  // all 3 again, so the report says 2 + 3 = 5 and the group has 4 - 3 = 1 place free.
  placer->PortionCount = 3;
  EXPECT_TRUE(placer->PlaceFood());
  EXPECT_EQ(reported, 5) << "A and B, then the group is offered all three portions";
  EXPECT_EQ(group->FreePlaceCount(), 1);

  reset();
  // With a portion of 1, A takes it and B stays free, and the group gets its own 1, which makes 2.
  placer->PortionCount = 1;
  EXPECT_TRUE(placer->PlaceFood());
  EXPECT_TRUE(Get<FoodPlace>("B")->IsFree()) << "the single places stop at the portion";
  EXPECT_EQ(reported, 2) << "and the group is still offered its own";

  reset();
  // With no single places left only the group can take food, and under AllByStep this leaves
  // PlaceFood returning false and the report at 0. A caller cannot read false as "nothing was
  // placed".
  placer->Places.clear();
  placer->Type = FoodPlacer::Types::AllByStep;
  EXPECT_FALSE(placer->PlaceFood()) << "what groups take is not counted";
  EXPECT_EQ(reported, 0);
  EXPECT_FALSE(placer->HasAnyFreePlaces());
}

// While the level's opening plays, nothing is placed, by a tap or by itself.
TEST_F(FoodAndMachinesTest, APlacerWaitsForTheLevelToBegin) {
  SpawnKitchen(R"(<Object name='A'><FoodPlace/></Object><Object name='B'><FoodPlace/></Object>
    <Object name='Tapped'><FoodPlacer FoodType='Dough' Places='@A'/></Object>
    <Object name='Auto'><FoodPlacer FoodType='Dough' Places='@B' AutoPlace='true'/></Object>)");
  // The automatic placer may have filled B while the scene was being set up, so B is emptied
  // before the level is marked as not begun.
  Get<FoodPlace>("B")->FreePlace();
  Starter_Kitchen::Instance()->LevelStarted = false;
  EXPECT_FALSE(Get<FoodPlacer>("Tapped")->PlaceFood());
  // Gives the automatic placer frames in which it could act; the same two frames after
  // LevelStarted is set are enough for it to fill B.
  RunFrames(2);
  EXPECT_TRUE(Get<FoodPlace>("A")->IsFree() && Get<FoodPlace>("B")->IsFree());
  Starter_Kitchen::Instance()->LevelStarted = true;
  RunFrames(2);
  EXPECT_TRUE(Get<FoodPlace>("B")->IsBusy());
}

TEST_F(FoodAndMachinesTest, ALevelledGroupOffersAsManyPlacesAsItsUpgradeGives) {
  // Four places are listed and the Plates upgrade gives two of them at this level. P3 is past that
  // number and is switched off.
  SpawnKitchen(R"(<Object name='Group'><Group_Food_Place_Levelled UpgradeType='Plates' Places='@P1 @P2 @P3 @P4'/>
      <Object name='P1'><FoodPlace/></Object><Object name='P2'><FoodPlace/></Object>
      <Object name='P3'><FoodPlace/></Object><Object name='P4'><FoodPlace/></Object></Object>)");
  const Ref<Group_Food_Place> group = Get<Group_Food_Place>("Group");
  EXPECT_FALSE(Get("P3")->IsActiveSelf());
  EXPECT_EQ(group->FreePlaceCount(), 2);
  // Foods are put directly on one counted place and on both uncounted ones. Of the counted P1 and
  // P2 only P2 is still free, so the count is 1; P3 and P4 change nothing in it.
  for (const char* place : {"P1", "P3", "P4"}) Get<FoodPlace>(place)->PlaceFood("Glaze");
  EXPECT_EQ(group->FreePlaceCount(), 1);
  group->FreeAll();
  EXPECT_TRUE(Get<FoodPlace>("P4")->IsFree()) << "freeing reaches the places it does not count";
}

// A group's own operations: filling all or the first free, a count, what it holds, freeing a number in list order;
// a levelled group without an upgrade offers no place.
TEST_F(FoodAndMachinesTest, AGroupFillsFindsAndFreesItsPlacesInListOrder) {
  // Group leaves PlaceAll at its default, which fills every place at once. Loose belongs to no
  // group and serves as the negative case. Bare names no upgrade type.
  SpawnKitchen(R"(<Object name='Group'><Group_Food_Place Places='@G1 @G2 @G3'/>
      <Object name='G1'><FoodPlace/></Object><Object name='G2'><FoodPlace/></Object><Object name='G3'><FoodPlace/></Object></Object>
    <Object name='Loose'><FoodPlace/></Object>
    <Object name='Bare'><Group_Food_Place_Levelled Places='@B1'/><Object name='B1'><FoodPlace/></Object></Object>)");
  Group_Food_Place& group = *Get<Group_Food_Place>("Group");
  const auto holds = [](const char* path) {
    const Ref<FoodPlace> place = Get<FoodPlace>(path);
    return place->Food() ? place->Food()->Type : std::string("-");
  };
  const auto all = [&] { return holds("G1") + " " + holds("G2") + " " + holds("G3"); };
  Get<FoodPlace>("G2")->PlaceFood("Dough");
  // G2 already holds dough, and filling all replaces it, so no trace of Dough is left in the
  // group.
  group.PlaceFood("Sugar");
  EXPECT_EQ(all(), "Sugar Sugar Sugar") << "every place, busy or not";
  EXPECT_TRUE(group.HasFood("Sugar"));
  EXPECT_FALSE(group.HasFood("Dough"));
  EXPECT_TRUE(group.HasFoodPlace(*Get<FoodPlace>("G3")));
  EXPECT_FALSE(group.HasFoodPlace(*Get<FoodPlace>("Loose")));

  // Starts from the head of the list: G1 and G2 are emptied and G3 keeps its sugar.
  group.FreePlace(2);
  EXPECT_EQ(all(), "- - Sugar");
  group.PlaceAll = false;
  group.PlaceFood("Glaze");
  EXPECT_EQ(all(), "Glaze - Sugar") << "the first free one only";
  // Asked for five, the group places what it has room for and returns that number: G2 is the
  // single free place, so 1.
  EXPECT_EQ(group.PlaceFood("Dough", 5), 1);
  EXPECT_EQ(all(), "Glaze Dough Sugar");
  EXPECT_FALSE(group.IsAnyFree());
  group.PlaceFood("Icing");
  EXPECT_EQ(all(), "Glaze Dough Sugar") << "none when all are busy";

  // Freeing a number counts only the busy places it frees.
  Get<FoodPlace>("G1")->FreePlace();
  // G1 is already free and does not use up the number, so the one to free is G2's dough and the
  // sugar on G3 stays.
  group.FreePlace(1);
  EXPECT_EQ(all(), "- - Sugar");
  EXPECT_FALSE(group.IsAllFree());

  // A missing entry counts for nothing when the group asks whether all are free.
  group.FreeAll();
  group.Places.emplace_back();
  EXPECT_TRUE(group.IsAllFree());
  // Taken out again, so that later code does not walk over an empty reference.
  group.Places.pop_back();

  const Group_Food_Place& bare = *Get<Group_Food_Place>("Bare");
  EXPECT_EQ(bare.FreePlaceCount(), 0);
  EXPECT_FALSE(Get("B1")->IsActiveSelf());
}

TEST_F(FoodAndMachinesTest, ADishIsKnownByItsFoodsInAnyOrderAndDrawsThem) {
  SpawnKitchen("");
  const DishInfo* info = Cooking().DetectDish({"Donut", "Glaze"});
  ASSERT_TRUE(info);
  const Ref<Dish> a = Cooking().TryCreateDishByName("Ring");
  const Ref<Dish> b = Cooking().TryCreateDishByName("Ring");
  ASSERT_TRUE(a && b);
  // Without any foods there is nothing to set up, and the call says so by returning false.
  EXPECT_FALSE(a->SetupDishInfo(info, {}, {}));
  a->SetupDishInfo(info, {"Donut", "Glaze"}, {"Donut", "Glaze"});
  b->SetupDishInfo(info, {"Glaze", "Donut"}, {"Glaze", "Donut"});
  EXPECT_EQ(a->Alias(), "Glazed");
  EXPECT_EQ(b->Alias(), "Glazed");
  // The second list is what the dish holds and draws, the third what its alias is found from. With
  // the third empty the dish still has its three foods but no alias.
  b->SetupDishInfo(info, {"Glaze", "Donut", "Sugar"}, {});
  EXPECT_EQ(b->Alias(), "") << "no alias, no order";

  // The images of unused layers stay in ChildImages and are switched off, so counting the list
  // itself would give the wrong number.
  const auto shown = [](const Dish& dish) {
    return std::ranges::count_if(dish.ChildImages, [](const Ref<Image>& layer) { return layer->IsActiveSelf(); });
  };
  Get<Food>("Donut")->LevelSprs = {Sprite::Find("kitchen/newyork_0/donut_ready")};
  Get<Food>("Glaze")->DishSprs = {Sprite::Find("kitchen/newyork_0/layer_glaze")};
  Get<Food>("Sugar")->DishSprs = {Sprite::Find("kitchen/newyork_0/layer_sprinkles")};
  b->SetupDish();
  // The foods were given as Glaze, Donut, Sugar, and the dish keeps them in the record's layer
  // order instead.
  EXPECT_EQ(b->Foods(), (std::vector<std::string>{"Donut", "Glaze", "Sugar"})) << "sorted by layer";
  EXPECT_EQ(shown(*b), 3);
  Get<Food>("Sugar")->HideInDish = true;
  b->SetupDish();
  EXPECT_EQ(shown(*b), 2);

  // Set offsets go to the shown layers in turn: a hidden one leaves its offset to the next.
  Get<Food>("Sugar")->HideInDish = false;
  Get<Food>("Glaze")->HideInDish = true;
  // The record is reached through a pointer to const, so the offsets go on a copy. The copy is
  // passed by address and has to stay in scope as long as the dish draws from it.
  DishInfo placed = *info;
  placed.Offsets = {{0, 0}, {10, 0}, {20, 0}};
  b->SetupDishInfo(&placed, {"Glaze", "Donut", "Sugar"}, {});
  b->SetupDish();
  const auto sprinkles = std::ranges::find_if(b->ChildImages, [](const Ref<Image>& layer) {
    return layer->IsActiveSelf() && layer->GetSprite() == Sprite::Find("kitchen/newyork_0/layer_sprinkles");
  });
  ASSERT_NE(sprinkles, b->ChildImages.end());
  // In layer order the foods are Donut, Glaze, Sugar. Donut takes offset 0 and the hidden Glaze
  // takes none, so Sugar gets the second, with x = 10, and not the third, with x = 20.
  EXPECT_FLOAT_EQ((*sprinkles)->GetTransform().LocalPosition().x, 10);
  Get<Food>("Glaze")->HideInDish = false;

  // A food's order scale shrinks its layer inside an order whether or not it is asked for on a place.
  Get<Food>("Donut")->OrderScale = 0.5f;
  // Finds the donut's layer by its picture. The -1 for a donut that is not drawn cannot be
  // mistaken for one of the expected scales.
  const auto donutScale = [&] {
    for (const Ref<Image>& layer : b->ChildImages) {
      if (layer->IsActiveSelf() && layer->GetSprite() == Sprite::Find("kitchen/newyork_0/donut_ready"))
        return layer->GetTransform().LocalScale().x;
    }
    return -1.f;
  };
  b->SetupDish();
  EXPECT_FLOAT_EQ(donutScale(), 1) << "on a place it keeps its size";
  // Switching into an order redraws the dish by itself, with no SetupDish in between, and
  // switching back does the same.
  b->SetLikeOrder(true);
  EXPECT_FLOAT_EQ(donutScale(), 0.5f);
  b->SetLikeOrder(false);
  Get<Food>("Donut")->OrderScale = 1;
}

// A missing layer lets the layers after it drop by its height, a food's own order offset places its layer outright,
// a picture with no layer left is not drawn, and the trash effect aims at the first listed food in the dish.
TEST_F(FoodAndMachinesTest, MissingLayersLetTheOnesAboveDropAndAnOrderOffsetPlacesALayer) {
  SpawnKitchen("");
  DishInfo tall;
  tall.Name = "Ring";
  const auto donut = std::make_shared<DishLayerInfo>();
  donut->Food = "Donut";
  // Three toppings stand on the donut in one list, with heights 10, 20 and 0 from the bottom up.
  // Only heights of missing foods below a layer pull it down.
  for (const auto& [food, height] : {std::pair{"Glaze", 10}, {"Sugar", 20}, {"Icing", 0}}) {
    const auto layer = std::make_shared<DishLayerInfo>();
    layer->Food = food;
    layer->Height = height;
    donut->Layers.push_back(layer);
  }
  tall.Layers = {donut};
  // The tree was built by hand, so its indexes are fixed once all layers are in and before a dish
  // uses the record.
  tall.FixLayerIndexes();
  // Each food has a picture that no other food here uses, so a drawn layer can be told by its
  // picture alone.
  const std::map<std::string, std::string> pictures{{"Donut", "kitchen/newyork_0/donut_ready"},
                                                    {"Glaze", "kitchen/newyork_0/layer_glaze"},
                                                    {"Sugar", "kitchen/newyork_0/layer_sprinkles"},
                                                    {"Icing", "kitchen/prague_2/layer_jam"}};
  for (const auto& [food, picture] : pictures) Get<Food>(food)->DishSprs = {Sprite::Find(picture)};
  const Ref<Dish> dish = Cooking().TryCreateDishByName("Ring");
  ASSERT_TRUE(dish);
  const auto layerOf = [&](const std::string& food) -> Ref<Transform> {
    for (const Ref<Image>& layer : dish->ChildImages) {
      if (layer->IsActiveSelf() && layer->GetSprite() == Sprite::Find(pictures.at(food))) return &layer->GetTransform();
    }
    return nullptr;
  };

  // Glaze is left out, so both layers above it drop by 10. Icing drops no further, since the Sugar
  // below it is there.
  dish->SetupDishInfo(&tall, {"Donut", "Sugar", "Icing"}, {});
  dish->SetupDish();
  ASSERT_TRUE(layerOf("Sugar") && layerOf("Icing"));
  EXPECT_FLOAT_EQ(layerOf("Sugar")->LocalPosition().y, -10) << "the glaze below it is missing";
  EXPECT_FLOAT_EQ(layerOf("Icing")->LocalPosition().y, -10);
  // Now Glaze and Sugar are both left out and the drops add up: 10 + 20 = 30.
  dish->SetupDishInfo(&tall, {"Donut", "Icing"}, {});
  dish->SetupDish();
  EXPECT_FLOAT_EQ(layerOf("Icing")->LocalPosition().y, -30) << "glaze and sugar both missing";

  Get<Food>("Icing")->OrderOffset = {5, 7};
  dish->SetupDish();
  EXPECT_EQ(layerOf("Icing")->AnchoredPosition(), (Vector2{5, 7})) << "its own offset, not the heights";
  // A zero offset counts as none, so the layer goes back to being placed by the heights.
  Get<Food>("Icing")->OrderOffset = {};

  // Pictures take the layers from the bottom up, so with four foods it is the topmost, Icing, that
  // goes without. No error is logged for it.
  dish->SetupDishInfo(&tall, {"Donut", "Glaze", "Sugar", "Icing"}, {});
  dish->SetupDish();
  EXPECT_TRUE(layerOf("Donut") && layerOf("Glaze") && layerOf("Sugar"));
  EXPECT_FALSE(layerOf("Icing")) << "three layers, four pictures: the last is not drawn";
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());

  // A food's overlay goes on top, dropped by every missing layer, and not inside an order that ignores it.
  const Sprite cherry = Sprite::Find("kitchen/newyork_0/dial_bar_red");
  Get<Food>("Icing")->OverlayInDish = true;
  Get<Food>("Icing")->IgnoreOverlayInOrder = true;
  Get<Food>("Icing")->TopDishSprs = {cherry};
  const auto layerWith = [&](const Sprite& sprite) -> Ref<Transform> {
    for (const Ref<Image>& layer : dish->ChildImages) {
      if (layer->IsActiveSelf() && layer->GetSprite() == sprite) return &layer->GetTransform();
    }
    return nullptr;
  };
  // Two foods leave a layer over for the cherry. Glaze and Sugar are missing, so the overlay sits
  // at -(10 + 20) = -30.
  dish->SetupDishInfo(&tall, {"Donut", "Icing"}, {});
  dish->SetupDish();
  ASSERT_TRUE(layerWith(cherry));
  EXPECT_FLOAT_EQ(layerWith(cherry)->LocalPosition().y, -30);
  dish->SetLikeOrder(true);
  EXPECT_FALSE(layerWith(cherry)) << "ignored in an order";
  dish->SetLikeOrder(false);
  Get<Food>("Icing")->OverlayInDish = false;

  // The record's top picture is its top food's, raised by its height less the missing layers'.
  const Sprite lid = Sprite::Find("kitchen/newyork_0/dial_back");
  Get<Food>("Sugar")->TopDishSprs = {lid};
  // The picture comes from the TopDishSprs of the food named here. Its x is the record's 4, and
  // its y is the height of 30 less the 10 of the missing glaze, which gives 20.
  tall.TopFood = "Sugar";
  tall.TopImage = "lid";
  tall.TopImageHeight = 30;
  tall.TopImagewdth = 4;
  dish->SetupDishInfo(&tall, {"Donut", "Sugar"}, {});
  dish->SetupDish();
  ASSERT_TRUE(layerWith(lid));
  EXPECT_EQ(layerWith(lid)->AnchoredPosition(), (Vector2{4, 20})) << "the glaze's 10 missing";
  // Cleared because the dishes set up from here on use the same record and should not draw the
  // lid.
  tall.TopFood.clear();

  // A copy carries the same record and foods.
  const Ref<Dish> copy = dish->Clone();
  ASSERT_TRUE(copy);
  EXPECT_NE(copy, dish);
  EXPECT_EQ(copy->Foods(), dish->Foods());
  EXPECT_EQ(copy->Alias(), dish->Alias());

  // Icing is listed first but is not in this dish, so the search goes on to Sugar at index 1. That
  // index picks the offset {0, 2, 0} and the scale 0.8.
  dish->FoodTypes = {"Icing", "Sugar"};
  dish->CircleOffsets = {{1, 0, 0}, {0, 2, 0}};
  dish->CircleScalesCoeff = {0.5f, 0.8f};
  dish->SetupDishInfo(&tall, {"Donut", "Sugar"}, {});
  EXPECT_EQ(dish->GetSpecificCirclePosition(), dish->GetTransform().Position() + Vector3(0, 2, 0));
  EXPECT_FLOAT_EQ(dish->GetSpecificCircleScaleCoeff(), 0.8f);
  // Two food types but one scale: the lists no longer match, so the scale falls back to 1 instead
  // of reading past the end.
  dish->CircleScalesCoeff = {0.5f};
  EXPECT_FLOAT_EQ(dish->GetSpecificCircleScaleCoeff(), 1) << "lists of unequal length";
}

// A food tells its blink whether the place it is put on fries, only when the place changes; going back to the pool
// frees the place it was on; only a tap source that allows it lets a good food be trashed.
TEST_F(FoodAndMachinesTest, AFoodTellsItsBlinkOfAFryerAndFreesItsPlaceWhenItGoesBack) {
  SpawnKitchen(R"(<Object name='More'><PoolPart/><Object name='Foods'>
      <Object name='Fries'><Image Sprite='icons/coin'/><Food Type='Fries' Status='Ready'/>
        <Blinking_Food_Sprite FoodImage='@.' TargetImage='@Blink'/>
        <Object name='Blink'><Image/><CanvasGroup Alpha='0'/></Object></Object></Object></Object>
      <Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
        <Object name='Slot'><FoodPlace/><PlaceFry/></Object></Object>
      <Object name='Plate'><FoodPlace/></Object>)");
  // The fries come out of the pool part spawned above, with a Blink child whose alpha starts at 0,
  // so any higher value comes from the blinking.
  const Ref<Food> fries = Cooking().CreateFoodByType("Fries");
  ASSERT_TRUE(fries);
  const Ref<CanvasGroup> blink = fries->GetTransform().Find("Blink")->GetObject().GetComponent<CanvasGroup>();
  const Ref<FoodPlace> fryer = Get<FoodPlace>("Fryer/Slot"), plate = Get<FoodPlace>("Stations/Plate");
  fryer->PlaceFood(fries);
  RunSeconds(0.1f);
  EXPECT_GT(blink->Alpha(), 0.1f) << "blinking on the fryer";
  // The same fries move on from a frying place to a plain one, and this change is what has to stop
  // the blink.
  fryer->FreePlace(false);
  plate->PlaceFood(fries);
  RunSeconds(0.1f);
  // Exactly 0 is asked for: a blink that merely stopped would stay at whatever alpha it had
  // reached.
  EXPECT_FLOAT_EQ(blink->Alpha(), 0) << "still on a plate";

  ASSERT_EQ(plate->Food(), fries);
  // The food is sent back while it still lies on the plate, without FreePlace, so the food itself
  // has to let go of its place.
  Pool::Save(fries);
  EXPECT_TRUE(plate->IsFree()) << "its place let go of it";
  EXPECT_FALSE(fries->IsAllowTrashGood()) << "no tap source";
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// A dish puts its eco mark away as it draws itself, and while the eco booster runs moves it to its place among the
// layers, so the layers drawn after it cover it.
TEST_F(FoodAndMachinesTest, ADishPutsItsEcoMarkAwayAndPlacesItWhileTheEcoBoosterRuns) {
  // The second argument adds a child to the Ring dish, as the Find below relies on.
  SpawnKitchen("", "<Object name='Eco'/>");
  const Ref<Dish> dish = Cooking().TryCreateDishByName("Ring");
  ASSERT_TRUE(dish);
  const Ref<SceneObject> eco = &dish->GetTransform().Find("Eco")->GetObject();
  dish->EcoFoodMarker = eco;
  dish->EcoFoodSiblingIndex = 2;
  // Shown by hand, so that the dish has something to put away.
  eco->SetActive(true);
  const int before = eco->GetTransform().SiblingIndex();
  dish->SetupDishInfo(Cooking().DetectDish({"Donut"}), {"Donut"}, {"Donut"});
  dish->SetupDish();
  EXPECT_FALSE(eco->IsActiveSelf());
  EXPECT_EQ(eco->GetTransform().SiblingIndex(), before) << "no eco booster, left where it was";
  // The same drawing step is repeated with the booster on: the mark's index becomes 2, while its
  // visibility stays off.
  ASSERT_TRUE(Level().TryAddCurBooster(BoosterName::EcoFood));
  dish->SetupDish();
  EXPECT_FALSE(eco->IsActiveSelf()) << "the eco effect shows it, not the dish";
  EXPECT_EQ(eco->GetTransform().SiblingIndex(), 2);
  TakeErrors();
}

// A dish out of the pool counts its time in play, and a pause stops the count.
TEST_F(FoodAndMachinesTest, ADishCountsItsTimeInPlayButNotWhilePaused) {
  SpawnKitchen("");
  const Ref<Dish> dish = Cooking().TryCreateDishByName("Ring");
  ASSERT_TRUE(dish);
  RunSeconds(1);
  EXPECT_NEAR(dish->LifeTime(), 1, 0.05f);
  // The pause is held under this test as its owner and released under the same one. The second of
  // play that passes meanwhile adds nothing, so the count stays at about 1.
  Controller_Pause::Instance()->PauseBy(this);
  RunSeconds(1);
  EXPECT_NEAR(dish->LifeTime(), 1, 0.05f);
  Controller_Pause::Instance()->UnpauseBy(this);
  Pool::Save(dish);
  // Getting the very same dish back matters here: a new one would start at 0 anyway and prove
  // nothing about the reset.
  EXPECT_EQ(Cooking().TryCreateDishByName("Ring"), dish);
  EXPECT_FLOAT_EQ(dish->LifeTime(), 0) << "a fresh count each time it is handed out";
}

// Two orders that differ by one topping must look different in a bubble: a topping drawn where the one above it
// covers it would leave them alike.
TEST_F(FoodAndMachinesTest, AToppingStaysInSightUnderTheToppingAboveIt) {
  struct Case {
    std::string_view Lower, Upper;
  };
  for (const Case& c : {Case{"kitchen/prague_2/layer_jam", "kitchen/prague_2/layer_icecream"},
                        Case{"kitchen/newyork_0/layer_glaze", "kitchen/newyork_0/layer_sprinkles"}}) {
    // Both pictures are rendered to the same 160 by 110 size, so one x and y means the same spot
    // in each.
    const Bitmap lower = Sprite::Get(c.Lower).GetPicture()->RenderFilling(160, 110);
    const Bitmap upper = Sprite::Get(c.Upper).GetPicture()->RenderFilling(160, 110);
    int ink = 0, seen = 0;
    for (int y = 0; y < lower.Height(); ++y) {
      for (int x = 0; x < lower.Width(); ++x) {
        // A pixel counts as drawn from about half opacity upward (128 of 255), which keeps faint
        // edges out of both numbers.
        if (lower.At(x, y).a < 128) continue;
        ++ink;
        if (upper.At(x, y).a < 128) ++seen;
      }
    }
    // A lower picture with no ink would pass the next check as 0 >= 0, so it is ruled out first.
    ASSERT_GT(ink, 0) << c.Lower;
    // Asks for at least half of the lower topping to stay visible, in whole numbers: with 1000
    // inked pixels, 500 seen gives 1000 >= 1000 and passes, 499 fails.
    EXPECT_GE(seen * 2, ink) << c.Lower << " is mostly hidden under " << c.Upper;
  }
}

TEST_F(FoodAndMachinesTest, ALayeredFoodTakesItsUsualPicturesBackWhenItLeavesAnOrder) {
  SpawnKitchen(R"(<Object name='More'><PoolPart/><Object name='Foods'>
    <Object name='Cake'><Food Type='Cake' Status='Ready'/>
      <Object name='Cream'><Image/><Presenter_Chunk_Food LevelSprites='kitchen/newyork_0/layer_glaze'
        LevelSpritesInOrder='kitchen/newyork_0/layer_sprinkles'/></Object></Object></Object></Object>)");
  // Cake has no image of its own, so the search lands on Cream's, and it would find it switched
  // off as well.
  const auto cream = [](const Ref<Food>& cake) {
    return cake->GetComponentInChildren<Image>(Inactive::Include)->GetSprite();
  };
  const Ref<Food> cake = Cooking().CreateFoodByType("Cake");
  cake->SetLikeOrder(true);
  EXPECT_EQ(cream(cake), Sprite::Find("kitchen/newyork_0/layer_sprinkles"));
  // Saved while still dressed for an order, with no SetLikeOrder(false) before it, so the way
  // through the pool has to bring the usual picture back.
  Pool::Save(cake);
  const Ref<Food> again = Cooking().CreateFoodByType("Cake");
  // If the pool gave out another cake, its untouched picture would pass the check below without
  // showing anything.
  ASSERT_EQ(again, cake) << "the pool hands back the one that rested last";
  EXPECT_EQ(cream(again), Sprite::Find("kitchen/newyork_0/layer_glaze"));
}

TEST_F(FoodAndMachinesTest, AFoodPlaysItsClipOnlyInPlayIsAPictureInAnOrderAndDrawsItsPatchAbovePlace) {
  SpawnKitchen(R"(<Object name='More'><PoolPart/><Object name='Foods'>
    <Object name='Bun'><Food Type='Bun' Status='Ready' AnimationPatch='@Patch'/>
      <ClipPlayer Clips='cooking/kitchen/newyork_3/refill'/><BoxCollider2D/>
      <Object name='Patch'><Canvas/></Object></Object></Object>
    <Object name='Plate'><Canvas SortingOrder='5'/><FoodPlace/></Object></Object>)");
  const Ref<Food> bun = Cooking().CreateFoodByType("Bun");
  const Ref<ClipPlayer> clip = bun->GetComponent<ClipPlayer>();
  EXPECT_TRUE(clip->IsPlaying());
  Get<FoodPlace>("More/Plate")->PlaceFood(bun);
  // The plate's canvas sorts at 5 and the patch is put two above it, at 7.
  EXPECT_EQ(bun->AnimationPatch->SortingOrder(), 7);
  bun->SetLikeOrder(true);
  EXPECT_FALSE(bun->GetComponent<Collider2D>()->IsEnabled()) << "a food in an order is only a picture";
  bun->SetLikeOrder(false);
  EXPECT_TRUE(bun->GetComponent<Collider2D>()->IsEnabled());
  Get<FoodPlace>("More/Plate")->FreePlace();
  Pool::Save(bun);
  EXPECT_FALSE(clip->IsPlaying()) << "a food back in the pool is still";
}

TEST_F(FoodAndMachinesTest, ADummyLetsTapsThroughToWhatIsBehindAndTakesThemAgainWhenBackInPlay) {
  // Bun has an image and no collider, Tray has both. Each way of catching a tap is therefore
  // checked on its own.
  SpawnKitchen(R"(<Object name='More'><PoolPart/>
    <Object name='Foods'><Object name='Bun' size='100 100'><Image/><Food Type='Bun' Status='Ready'/></Object></Object>
    <Object name='Dishes'><Object name='Tray' size='100 100'><Image/><BoxCollider2D/><Dish/></Object></Object></Object>
    <Object name='Counter'><Canvas/><Object name='Plate' size='300 300'><Image/><FoodPlace/></Object></Object>)");
  const Ref<FoodPlace> plate = Get<FoodPlace>("Counter/Plate");
  // Names the object that a tap in the middle of the screen would hit first, or gives an empty
  // text if there is none.
  const auto front = [] {
    const auto hit = HitTest::Front(Screen::Bounds().Center());
    return hit ? hit->Target->Name() : "";
  };
  // Asks about colliders alone. Plate has none, so this tells whether the tray's collider is on
  // even when front() already answers Plate.
  const auto frontColliders = [] { return HitTest::Front(Screen::Bounds().Center(), HitKinds::Colliders).has_value(); };

  const Ref<Food> bun = Cooking().CreateFoodByType("Bun");
  plate->PlaceFood(bun);
  EXPECT_EQ(front(), "Bun");
  bun->SetLikeDummy(true);
  EXPECT_EQ(front(), "Plate") << "a dummy is only a picture";
  bun->SetLikeDummy(false);
  EXPECT_EQ(front(), "Bun");
  // Being in an order lets taps through in the same way as being a dummy, and leaving it has to
  // bring them back just the same.
  bun->SetLikeOrder(true);
  EXPECT_EQ(front(), "Plate");
  bun->SetLikeOrder(false);
  plate->FreePlace();

  const Ref<Dish> tray = Cooking().TryCreateDishByName("Tray");
  ASSERT_TRUE(tray);
  plate->PlaceDish(tray);
  EXPECT_EQ(front(), "Tray");
  EXPECT_TRUE(frontColliders());
  tray->SetLikeDummy(true);
  EXPECT_EQ(front(), "Plate");
  EXPECT_FALSE(frontColliders()) << "its collider is off too";
  tray->SetLikeDummy(false);
  EXPECT_EQ(front(), "Tray");
  EXPECT_TRUE(frontColliders());
}

TEST(KitchenScenes, NamesOfKitchenScenesAreParsedStrictly) {
  // Folds the result into one text, city and region index, with a dash for a name that was not
  // accepted.
  const auto parse = [](std::string_view name) {
    const Defs_Kitchen::ParsedSceneName parsed = Defs_Kitchen::ParseSceneName(name);
    return parsed.Found ? parsed.CityName + " " + std::to_string(parsed.RegionIndex) : "-";
  };
  EXPECT_EQ(parse("Kitchen_Paris_2"), "Paris 2");
  EXPECT_EQ(parse("Upgrades_NewYork_0"), "NewYork 0");
  // Splitting at underscores makes four parts of this name, so a city's name must not hold an
  // underscore itself: NewYork is accepted, New_York is not.
  EXPECT_EQ(parse("Kitchen_New_York_0"), "-");
  EXPECT_EQ(parse("Kitchen_Paris_2_3"), "-") << "four parts, though the third reads as a region";
  EXPECT_EQ(parse("Map_Paris_2"), "-");
  EXPECT_EQ(parse("Kitchen_Paris_two"), "-") << "a region that is no number";
  EXPECT_TRUE(Defs_Kitchen::ContainsFood("anything", "at all"));
  EXPECT_TRUE(Defs_Kitchen::IsStringIgnored("Kitchen_Paris_2", "Donut"));
  EXPECT_FALSE(Defs_Kitchen::IsNeedToCheckScene("Kitchen_Paris_2")) << "the game checks no scene";
  EXPECT_TRUE(Defs_Kitchen::IsCorrect(Defs_Kitchen::FoodAttribute, "Kitchen_Prague_0", "Donut"))
      << "the game takes any name; only the content check holds it against the region";

  const std::vector<std::string> foods = Defs_Kitchen::GetFoodsList("Kitchen_Prague_0");
  EXPECT_NE(std::ranges::find(foods, "Broccoli"), foods.end());
  EXPECT_EQ(std::ranges::find(foods, "DonutReady"), foods.end()) << "a food of another city";
  // A region that does not exist and a name that does not parse both give an empty list, not an
  // error.
  EXPECT_TRUE(Defs_Kitchen::GetFoodsList("Kitchen_Prague_9").empty());
  EXPECT_TRUE(Defs_Kitchen::GetMachinesList("Map_Paris_2").empty());
}

TEST_F(FoodAndMachinesTest, AllComponentsAreFoundParentsFirstActiveOrNot) {
  // Stove has a deeper child and Shelf comes after it, so the expected order tells a walk that
  // finishes each branch first from one that goes level by level, which would put Machine_Food
  // before FoodPlacer.
  const Ref<SceneObject> root = Spawn(R"(<Object name='Kitchen'><Food/>
      <Object name='Stove'><FoodPlace/><Object name='Pan' active='false'><FoodPlacer/></Object></Object>
      <Object name='Shelf'><Machine_Food/></Object></Object>)");
  std::vector<std::string> kinds;
  for (const Ref<Component>& component : Utility_Cooking_Scene::FindAllComponents(*root)) {
    const std::string kind = component->TypeName();
    // Transform is left out of the list so that the comparison is about the components named in
    // the scene.
    if (kind != "Transform") kinds.push_back(kind);
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"Food", "FoodPlace", "FoodPlacer", "Machine_Food"}));
  // Only the end of the path is compared, because what stands above the spawned root belongs to
  // the fixture.
  EXPECT_TRUE(Utility_Cooking_Scene::PathTo(*Get("Pan")).ends_with("Kitchen/Stove/Pan"));

  // A loading scene is known by the word anywhere in its name.
  AddFile("Prague_Loading_Bay.scene.xml", "<Scene/>");
  AddFile("Kitchen_Paris_2.scene.xml", "<Scene/>");
  Scenes::LoadNow("Prague_Loading_Bay");
  EXPECT_TRUE(Utility_Cooking_Scene::IsLoadingScene());
  Scenes::LoadNow("Kitchen_Paris_2");
  EXPECT_FALSE(Utility_Cooking_Scene::IsLoadingScene());
}

TEST_F(FoodAndMachinesTest, OnlyActiveComponentsOfAKindSkipWhatIsOffWithEverythingBelowIt) {
  // Covers each way to be left out: Off is an inactive object, Disabled an active object with its
  // FoodPlace disabled, and BelowDisabled is in order itself but stands under that one. Plain has
  // no FoodPlace, and the search still has to go through it to reach Last.
  Spawn(R"(<Object name='Kitchen'>
      <Object name='Lit'><FoodPlace/><Object name='Under'><FoodPlace/></Object></Object>
      <Object name='Off' active='false'><FoodPlace/></Object>
      <Object name='Disabled'><FoodPlace enabled='false'/><Object name='BelowDisabled'><FoodPlace/></Object></Object>
      <Object name='Plain'><Object name='Last'><FoodPlace/></Object></Object></Object>)");
  const auto names = [](bool onlyActive) {
    std::vector<std::string> found;
    for (const Ref<FoodPlace>& place : Utility_Cooking_Scene::FindComponents<FoodPlace>(onlyActive)) {
      found.push_back(place->GetObject().Name());
    }
    return found;
  };
  EXPECT_EQ(names(true), (std::vector<std::string>{"Lit", "Under", "Last"}));
  // Asked for everything, the search gives all six in scene order, including the three skipped
  // above.
  EXPECT_EQ(names(false), (std::vector<std::string>{"Lit", "Under", "Off", "Disabled", "BelowDisabled", "Last"}));
}

TEST(FoodSprites, ListsClampTheLevelAndSayWhenItIsPastTheEnd) {
  Sprites_Type_Food empty;
  // Even index 0 is past the end of an empty list, and there is no last picture to fall back on,
  // so the result is an empty sprite.
  EXPECT_FALSE(empty[0]);
  Sprite_Food_Condition condition;
  // The ampersand separates the foods of the condition, so this one text names two.
  condition.ContainsFood = "Glaze&Sugar";
  EXPECT_EQ(condition.ConditionsForFood(), (std::vector<std::string>{"Glaze", "Sugar"}));
  EXPECT_FALSE(condition.GetForLevel(3));
}

}  // namespace

namespace {

// Picked by the food's level and the level of the food it depends on, both clamped, with a word when past the end.
TEST_F(FoodAndMachinesTest, LevelledPicturesClampEitherLevelAndNameWhatRanPastTheEnd) {
  // One list of three pictures by level, and a table of two entries with two pictures each. In the
  // table the food's own level picks the entry and the level of the food it depends on picks the
  // picture inside it.
  SpawnKitchen(R"(<Object name='Sample'><Food Type='Glaze' Status='Ready'>
      <TypeLvlSprs><Item Levels='kitchen/newyork_0/dial_bar kitchen/newyork_0/dial_bar_red kitchen/newyork_0/dial_back'/>
      </TypeLvlSprs>
      <DependSprFoods DependFood='Donut'><LevelSprites>
        <Item Levels='kitchen/newyork_0/dial_bar kitchen/newyork_0/dial_bar_red'/>
        <Item Levels='kitchen/newyork_0/dial_bar_danger kitchen/newyork_0/dial_back'/></LevelSprites></DependSprFoods>
    </Food></Object>)");
  const Ref<Food> food = Get<Food>("Sample");
  ASSERT_EQ(food->TypeLvlSprs.size(), 1u);
  EXPECT_EQ(food->TypeLvlSprs[0][1], Sprite::Get("kitchen/newyork_0/dial_bar_red"));
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
  // Index 5 is held to 2, the last of three, and the clamp is reported once. The valid index 1
  // just before left no error.
  EXPECT_EQ(food->TypeLvlSprs[0][5], Sprite::Get("kitchen/newyork_0/dial_back")) << "the last of three";
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("ArgumentOutOfRange: Sprites_Type_Food")));
  EXPECT_EQ(food->TypeLvlSprs[0][3], Sprite::Get("kitchen/newyork_0/dial_back"));
  EXPECT_EQ(TakeErrors().size(), 1u) << "one past the end is past the end";

  const Sprite_Food_Depend& depend = food->DependSprFoods;
  EXPECT_EQ(depend.GetForLevel(0, 1), Sprite::Get("kitchen/newyork_0/dial_bar_red"));
  // The second entry, with -2 held to 0, gives its first picture. Unlike a food level past the
  // end, this clamp logs nothing.
  EXPECT_EQ(depend.GetForLevel(1, -2), Sprite::Get("kitchen/newyork_0/dial_bar_danger")) << "a depended level below 0";
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
  // Level 4 is held to entry 1 of the two, and the depended level 1 then takes that entry's second
  // picture. The message names the level asked for and the number of entries.
  EXPECT_EQ(depend.GetForLevel(4, 1), Sprite::Get("kitchen/newyork_0/dial_back")) << "the second entry";
  EXPECT_THAT(TakeErrors(),
              testing::ElementsAre(testing::HasSubstr("DependFood: Donut. LevelFood:4 > LevelSpritesCount: 2")));
  EXPECT_FALSE(Sprite_Food_Depend().GetForLevel(0, 0)) << "no entries, no picture";
}

TEST_F(FoodAndMachinesTest, APoolThatGrowsCopiesItsItemsAsTheyRest) {
  SpawnKitchen("<Object name='Bubble' scale='0.5'/>");
  const Ref<Dish> shown = Cooking().TryCreateDishByName("Ring");
  // With false the dish keeps its local values under the bubble. Its own scale is then set to 0.4,
  // so a copy taken from this dish as it stands would not come out at 1.
  shown->GetTransform().SetParent(&Get("Bubble")->GetTransform(), false);
  shown->GetTransform().SetLocalScale(0.4f);
  const Ref<Dish> next = Cooking().TryCreateDishByName("Ring");
  // The first dish is still out, so the pool has to supply another one, and the check makes sure
  // it is not the same object.
  ASSERT_TRUE(next && next != shown);
  EXPECT_FLOAT_EQ(next->GetTransform().LocalScale().x, 1) << "not the scale of the one out in an order";
}

}  // namespace
