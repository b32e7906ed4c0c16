/*
 * Runs the kitchen's rules on a small campaign built from XML: how foods and dishes combine, what
 * they cost, how long machines cook, which customers come, and which towns' pictures stay loaded.
 * A fixture adds its content first and starts the campaign after it; a test then picks the current
 * level, since prices, bundles and visitors are looked up for that level. Customer tests collect
 * the region's bundles, fill the scene's pool from them and draw through Controller_Prefabs. Loads
 * finish over frames, so RunFrames stands between asking for something and checking it. The
 * controllers are shared instances, and tests that switch cheats or the bundle loader put them
 * back at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <tuple>

#include "cooking/kitchen/customers/place_visitor.h"
#include "cooking/kitchen/customers/visitor.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/map/cheats.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/economy/controller_custom_content.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/state/rules/controller_cooking.h"
#include "cooking/state/rules/controller_prefabs.h"
#include "cooking/state/rules/controller_visitor_library.h"
#include "engine/render/sprite.h"
#include "support/campaign_test.h"
#include "support/forwarding_bundles.h"

namespace {

using Names = std::vector<std::string>;

// Starts a campaign with combo rewards, stands in the third tier of the first Paris level, and
// spawns a scene with a pool, foods, two dishes and an empty holder for visitors.
class KitchenRulesTest : public CampaignTest {
 protected:
  KitchenRulesTest() {
    // A combo level is its place in this list, counted from one: the first two pay nothing, the
    // third 5 and the fourth 10.
    StartCampaign("<combo><level/><level/><level gold='5'/><level gold='10'/></combo>");
    Level().SetDebugCurSubLevelId({Paris(0, 0), 2});
    std::string foods;
    // The first four are the types that the tests ask Make for; Melt is what cheese and a patty
    // turn into.
    for (const char* type : {"Bun", "Patty", "Cheese", "Salad", "Melt"}) {
      foods += Format("<Object name='{0}'><Food Type='{0}'/></Object>", type);
    }
    Spawn("<Object><Pool/><Object name='Foods'>" + foods + R"(</Object>
      <Object name='Dishes'><Object name='Burger'><Dish/></Object><Object name='Plain'><Dish/></Object></Object>
      <Object name='Visitors'/></Object>)");
  }
  static Controller_Cooking& Rules() { return *Controller_Cooking::Instance(); }
  // Gives a food object of the type, as the combining rules take foods and not names.
  static Ref<Food> Make(std::string_view type) { return Rules().CreateFoodByType(type); }
};

TEST_F(KitchenRulesTest, FoodsFryAndCombineByTheirComponents) {
  EXPECT_EQ(Rules().FindFoodFryResult("Raw"), "Patty");
  // A food that does not fry gives an empty name and no error.
  EXPECT_EQ(Rules().FindFoodFryResult("Bun"), "");
  EXPECT_EQ(Rules().FindFoodCombineResult("Bun", "Salad"), "Toast");
  // Looking up a result by names works in either order. TryFoodCombine below does not: its first
  // food is the one that lies there, its second the one that comes to it.
  EXPECT_EQ(Rules().FindFoodCombineResult("Salad", "Bun"), "Toast");
  EXPECT_EQ(Rules().TryFoodCombine(Make("Cheese"), Make("Patty"))->Type, "Melt");
  EXPECT_FALSE(Rules().TryFoodCombine(Make("Cheese"), Make("Bun")));
  EXPECT_FALSE(Rules().TryFoodCombine(Make("Patty"), Make("Cheese")))
      << "a food that lies there counts as what it is made of: a patty as its raw meat, which cheese does not melt";
  EXPECT_TRUE(Controller_Cooking::CompareAliasFoods({"b", "a"}, {"a", "b"}));
  // Both lists hold the same two names, but a and b occur a different number of times, so
  // comparing them as sets would wrongly match them.
  EXPECT_FALSE(Controller_Cooking::CompareAliasFoods({"a", "a", "b"}, {"a", "b", "b"}));
}

TEST_F(KitchenRulesTest, ADishTakesAFoodOnlyWhereItsLayersAllow) {
  EXPECT_FALSE(Rules().DetectDish({"Bun", "Salad"})) << "salad lies on the patty";
  EXPECT_FALSE(Rules().DetectDish({"Bun", "Bun"}));
  // Two foods make a new dish, and the order in which they are given is the order that Foods
  // returns.
  const Ref<Dish> plain = Rules().CombineWithFood(Make("Patty"), Make("Bun"));
  EXPECT_EQ(Rules().CombineWithDish(plain, Make("Salad"))->Foods(), (Names{"Patty", "Bun", "Salad"}));
  // The inner call adds cheese to the plain dish and succeeds; it is the salad on top of the
  // cheese that has no place.
  EXPECT_FALSE(Rules().CombineWithDish(Rules().CombineWithDish(plain, Make("Cheese")), Make("Salad")));

  // The dish is still just patty and bun here, although salad and cheese were combined with it
  // above: CombineWithDish returns another dish and leaves its argument alone. The melt takes the
  // patty's place and goes to the end of Foods, while AdditionOrder still names the patty.
  const Ref<Dish> melted = Rules().TryFoodCombainInDish(plain, Make("Cheese"));
  EXPECT_EQ(melted->Foods(), (Names{"Bun", "Melt"}));
  EXPECT_EQ(melted->AdditionOrder(), (Names{"Patty", "Bun", "Melt"}));
  EXPECT_EQ(Rules().TryCreateDishByAlias("Plain")->Name(), "Plain");
}

TEST_F(KitchenRulesTest, PricesAndTimesFollowUpgradesAndBoosters) {
  const Ref<Dish> plain = Rules().TryCreateDishByAlias("Plain");
  // The flag asks for boosters to be counted in. None is on yet, so the price is the bare sum of
  // its parts, 7.
  EXPECT_EQ(Rules().GetDishPrice(*plain, true).Gold, 2 + 4 + 1);
  EXPECT_EQ(Level().GetCurCookingTime("Grill").Sec(), 10);
  for (const char* item : {"Patty", "Grill"}) Upgrades().FreeUpgradeForTutorial(_bistro, item);
  EXPECT_TRUE(Level().TryAddCurBooster(BoosterName::EcoFood));
  // A booster that is already on is refused, so its effect cannot be applied twice.
  EXPECT_FALSE(Level().TryAddCurBooster(BoosterName::EcoFood));
  Level().AddTransientBooster(BoosterName::ChefHelping);
  // The upgrade raises the patty's share from 4 to 6, so the dish is worth 2 + 6 + 1 = 9 before
  // boosters.
  EXPECT_EQ(Rules().GetDishPrice(*plain, false).Gold, 9);
  EXPECT_EQ(Level().GoldBoosterDecorator(7), 14);
  EXPECT_TRUE(Level().IsCurUpgradeExistsOrExtraContent("Grill"));
  EXPECT_FALSE(Level().IsCurUpgradeExistsOrExtraContent("Oven"));
  // With boosters the 9 doubles to 18, the same doubling that turned 7 into 14 above.
  EXPECT_EQ(Rules().GetDishPrice(*plain, true).Gold, 18);
  // The upgrade alone brings the grill from 10 seconds to 5, as the next line shows; the boosters
  // take off one more.
  EXPECT_EQ(Level().GetCurCookingTime("Grill").Sec(), 4);
  EXPECT_EQ(Level().GetCookingTimeWithoutBooster("Grill").Sec(), 5);
  EXPECT_EQ(Level().GetCurOvercookBaseTime("Grill").Sec(), 20);
  // The grill keeps the common heat bounds; a machine the region lacks has none.
  for (const auto& [machine, greenLow, greenHigh, cookHigh] : {std::tuple("Grill", 3, 8, 12), {"Oven", 0, 0, 0}}) {
    EXPECT_EQ(Level().GetMinCookTemper(machine).Sec(), 0) << machine;
    EXPECT_EQ(Level().GetMaxCookTemper(machine).Sec(), cookHigh) << machine;
    EXPECT_EQ(Level().GetMinTemperGreenForLevel(machine, 1).Sec(), greenLow) << machine;
    EXPECT_EQ(Level().GetMaxTemperGreenForLevel(machine, 1).Sec(), greenHigh) << machine;
  }
  Upgrades().DebugSetUpgrade(_bistro, "Grill", 7);
  EXPECT_EQ(Level().GetCookingTimeWithoutBooster("Grill").Sec(), 4) << "more steps than the config has";
  Upgrades().DebugSetUpgrade(_bistro, "Patty", 5);
  EXPECT_EQ(Rules().GetDishPrice(*plain, false).Gold, 2 + 1) << "a patty past its levels is worth its raw meat only";

  EXPECT_EQ(Level().GetMinComboLevel(), 3);
  // Level 2 lies below the first one that pays and gives 0, level 3 gives its 5, and level 9, past
  // the end of the list, gives the last entry's 10. With the flag set the boosters double each of
  // them.
  for (const auto [level, gold] : {std::pair{2, 0}, {3, 5}, {9, 10}}) {
    EXPECT_EQ(Level().GetComboLevelReward(level, false).Gold, gold);
    EXPECT_EQ(Level().GetComboLevelReward(level, true).Gold, 2 * gold);
  }
  EXPECT_FALSE(Level().IsCurBoosterRecommended(BoosterName::EcoFood)) << "the limit comes first";
  // The same booster on the same level, but in tier 1 instead of the current tier 2, is
  // recommended.
  EXPECT_TRUE(Controller_Level::IsBoosterRecommended(BoosterName::EcoFood, {Paris(0, 0), 1}));
  EXPECT_EQ(Level().CalculateMaxScores(*Level().CurLevelInfo(), 0), 5 * (4 + 3));
  // Asked by its id alone, the level answers with its best tier, 50, which is above the 35 of the
  // line before.
  EXPECT_EQ(Level().CalculateMaxScores(Paris(0, 0)), 50) << "the best of its tiers, the money one";
}

TEST_F(KitchenRulesTest, NoKindOfCustomerComesTwiceWhileEnoughAreLeft) {
  Controller_Visitor_Library& library = *Controller_Visitor_Library::Instance();
  OrderedSet<std::string> bundles;
  library.GetBundlesForActiveRegion(bundles);
  // The region's list names normal_1 ten times; the set keeps one bundle for it.
  EXPECT_EQ(bundles.Items(), Names{"visitor_normal_1"});
  // Filling twice must not double the pool: ten customers are there after the second round too.
  for (int i = 0; i < 2; ++i) library.FillVisitorsPoolOnScene(&Get("Visitors")->GetTransform());
  EXPECT_EQ(Pool::GetItemsCount<Visitor>(), 10);

  std::set<int> kinds;
  // A drawn customer is not given back, so the kitchen fills up with each draw. The kinds run from
  // 0 to 9, and the rule against repeats holds until nine of them are in, which is why nine draws
  // and not ten are promised to differ.
  for (int i = 0; i < 9; ++i) kinds.insert(Controller_Prefabs::Instance()->GetNextVisitor()->Index);
  EXPECT_EQ(kinds.size(), 9u);
  // Nine and five draws are fourteen, more than the ten in the pool, and each still brings a
  // customer.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Controller_Prefabs::Instance()->GetNextVisitor());
  EXPECT_TRUE(library.GetVisitorIconAsync("normal_1").Value());
}

// Once as many kinds are in the kitchen as the highest kind, none is kept out: a kind already there may come again.
TEST_F(KitchenRulesTest, AFullKitchenLetsAnyKindOfCustomerComeAgain) {
  Controller_Visitor_Library& library = *Controller_Visitor_Library::Instance();
  OrderedSet<std::string> bundles;
  library.GetBundlesForActiveRegion(bundles);
  for (int i = 0; i < 2; ++i) library.FillVisitorsPoolOnScene(&Get("Visitors")->GetTransform());
  std::set<int> seated;
  // Nine kinds, as many as the highest index, is the point where the rule against repeats ends.
  for (int i = 0; i < 9; ++i) seated.insert(Controller_Prefabs::Instance()->GetNextVisitor()->Index);
  ASSERT_EQ(seated.size(), 9u);
  bool again = false;
  // The draw is random and one kind is not seated yet, so a single draw could miss. Each customer
  // goes back to the pool at once, which keeps the kitchen at the same nine kinds for all tries.
  for (int i = 0; i < 40 && !again; ++i) {
    const Ref<Visitor> next = Controller_Prefabs::Instance()->GetNextVisitor();
    ASSERT_TRUE(next);
    again = seated.contains(next->Index);
    Pool::Save(next);
  }
  EXPECT_TRUE(again);
}

/// Keeps the name of every bundle asked for.
class CountingBundles final : public ForwardingBundles {
 public:
  using ForwardingBundles::ForwardingBundles;
  Promise<BundleHandle> DownloadBundle(std::string name, DownloadingBundleOpts opts) override {
    // Noted before the name is moved into the call below; after the move its text could no longer
    // be relied on.
    Asked.push_back(name);
    return ForwardingBundles::DownloadBundle(std::move(name), opts);
  }
  Names Asked;
};

// A customer's icon fetches its bundle once; a second ask is answered from the bundle already kept.
TEST_F(KitchenRulesTest, ACustomersIconFetchesItsBundleOnlyOnce) {
  // Held here so that the counting loader can forward to it and so that it can be put back at the
  // end.
  const Ref<IBundlesLoader> real(&Context_Cooking::Instance().BundleLoader());
  const Ref<CountingBundles> counting = MakeRef<CountingBundles>(real);
  Context_Cooking::Instance().ReplaceBundleLoader(counting);
  Controller_Visitor_Library& library = *Controller_Visitor_Library::Instance();
  const Promise<Sprite> first = library.GetVisitorIconAsync("normal_2");
  RunFrames(3);
  // Value is read just below, so the promise has to be resolved first.
  ASSERT_TRUE(first.IsResolved());
  EXPECT_TRUE(first.Value());
  const Promise<Sprite> second = library.GetVisitorIconAsync("normal_2");
  ASSERT_TRUE(second.IsResolved()) << "no download to wait for";
  EXPECT_EQ(second.Value(), first.Value());
  // One entry for two asks: the second never reached the loader.
  EXPECT_EQ(counting->Asked, Names{"visitor_normal_2"});
  Context_Cooking::Instance().ReplaceBundleLoader(real);
}

// A guest the player chose, or a pack brings, who already comes to this kitchen is not brought a second time.
TEST_F(KitchenRulesTest, AChosenGuestWhoAlreadyComesJoinsThePoolOnce) {
  Controller_Custom_Content::Instance()->UseCustomVisitor("normal_1");
  // The choice must have been taken, or the count of ten below would prove nothing about a guest
  // who comes by both ways.
  ASSERT_EQ(Controller_Custom_Content::Instance()->CustomVisitors(), Names{"normal_1"});
  Controller_Visitor_Library& library = *Controller_Visitor_Library::Instance();
  OrderedSet<std::string> bundles;
  library.GetBundlesForActiveRegion(bundles);
  library.FillVisitorsPoolOnScene(&Get("Visitors")->GetTransform());
  // Ten and not eleven: normal_1 is both chosen and on the region's own list.
  EXPECT_EQ(Pool::GetItemsCount<Visitor>(), 10);
}

// The highest kind is counted once and kept until the level's data is cleared, so a pool filled again for the next
// level is seen only after that.
TEST_F(KitchenRulesTest, TheHighestKindOfCustomerIsCountedAgainOnlyAfterTheDataIsCleared) {
  Controller_Visitor_Library& library = *Controller_Visitor_Library::Instance();
  OrderedSet<std::string> bundles;
  library.GetBundlesForActiveRegion(bundles);
  const Ref<Transform> holder = &Get("Visitors")->GetTransform();
  library.FillVisitorsPoolOnScene(holder);
  // A first level with the three lowest kinds only.
  for (const Ref<Visitor>& visitor : Pool::GetAll<Visitor>({}, false)) {
    if (visitor->Index > 2) {
      // Taken out of the pool before it is destroyed, so that no later draw can hand out an object
      // that is gone.
      Pool::UnRegister(visitor.Get());
      visitor->GetObject().Destroy();
    }
  }
  Controller_Prefabs& prefabs = *Controller_Prefabs::Instance();
  // Draws a number of customers and gives each back at once, so the pool is the same after the
  // call. A draw that brings nobody is skipped and adds no kind.
  const auto kindsOf = [&prefabs](int draws) {
    std::set<int> kinds;
    for (int i = 0; i < draws; ++i) {
      const Ref<Visitor> visitor = prefabs.GetNextVisitor();
      if (!visitor) continue;
      kinds.insert(visitor->Index);
      Pool::Save(visitor);
    }
    return kinds;
  };
  // This first round of draws is also what makes the controller count the highest kind, 2, which
  // it then keeps.
  EXPECT_EQ(kindsOf(30), (std::set<int>{0, 1, 2}));
  // The next level's pool holds every kind again; until the data is cleared the old count holds.
  library.FillVisitorsPoolOnScene(holder);
  RunFrames(1);
  const int highest =
      std::ranges::max(Pool::GetAll<Visitor>({}, false), {}, [](const Ref<Visitor>& v) { return v->Index; })->Index;
  // Makes sure the refilled pool really holds higher kinds. Without it the 2 below could come from
  // a poor pool and not from the count that was kept.
  ASSERT_GT(highest, 2);
  EXPECT_EQ(*kindsOf(30).rbegin(), 2);
  prefabs.ClearData();
  EXPECT_GT(*kindsOf(30).rbegin(), 2);
}

// A dish that is only looked at stays free; one that is taken is not handed out again, so the next gets a copy.
TEST_F(KitchenRulesTest, ADishLookedAtStaysInThePoolAndATakenOneIsNotGivenTwice) {
  Controller_Prefabs& prefabs = *Controller_Prefabs::Instance();
  // With true the dish is looked at and stays free, with false it is taken.
  const Ref<Dish> seen = prefabs.GetDishByName("Burger", true);
  ASSERT_TRUE(seen);
  EXPECT_EQ(prefabs.GetDishByName("Burger", true), seen);
  const Ref<Dish> taken = prefabs.GetDishByName("Burger", false);
  EXPECT_EQ(taken, seen);
  // The scene has a single Burger and it is taken now, so this one has to be a copy; it keeps the
  // plain name, by which it can be found again.
  const Ref<Dish> next = prefabs.GetDishByName("Burger", false);
  ASSERT_TRUE(next);
  EXPECT_NE(next, taken);
  EXPECT_EQ(next->Name(), "Burger");
  // Read before the unknown dish is asked for, so that an error from the calls above is not mixed
  // up with the Pizza's.
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
  EXPECT_FALSE(prefabs.GetDishByName("Pizza", true));
  const std::vector<std::string> errors = TakeErrors();
  EXPECT_TRUE(std::ranges::any_of(errors, [](const std::string& e) { return e.ends_with("Can't get dish: Pizza"); }))
      << testing::PrintToString(errors);
}

// The testers' switch seats the customer it names in place of the one the kitchen would send; a name alone does not.
TEST_F(KitchenRulesTest, TheTestersSwitchSeatsTheNamedCustomer) {
  OrderedSet<std::string> bundles;
  Controller_Visitor_Library::Instance()->GetBundlesForActiveRegion(bundles);
  Controller_Visitor_Library::Instance()->FillVisitorsPoolOnScene(&Get("Visitors")->GetTransform());
  Controller_Prefabs& prefabs = *Controller_Prefabs::Instance();
  const Ref<Visitor> named = prefabs.GetVisitorByIndex(3);
  ASSERT_TRUE(named);
  // Set once for both rounds, so that the switch is the one thing that differs between them.
  Cheats::VisitorName() = named->GetObject().Name();
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    Cheats::IsDebugVisitors() = on;
    const std::string name = on ? "On" : "Off";
    // The seat finds its bubble and tip by name, so each round has names of its own and cannot
    // pick up the objects of the round before.
    Spawn(
        Format("<Object><Object name='{0}' use='cooking/customers/seat' index='0' bubble='@{0}Bubble:Bubble_Visitor' "
               "tip='@{0}Tip'/><Object name='{0}Bubble' use='cooking/customers/bubble'/>"
               "<Object name='{0}Tip' use='cooking/customers/tip'/></Object>",
               name));
    RunFrames(2);
    Place_Visitor& seat = *Get<Place_Visitor>(name);
    ASSERT_TRUE(seat.SpawnVisitor(OrderInfo{{"Bun"}}, false));
    ASSERT_TRUE(seat.CurrentVisitor);
    EXPECT_EQ(seat.CurrentVisitor->Index == 3, on);
  }
  // The cheats are shared by the whole program; left on, they would choose the customers of later
  // tests.
  Cheats::IsDebugVisitors() = false;
  Cheats::VisitorName().clear();
  TakeErrors();
}

// A cheat that names a customer the kitchen cannot find says so, and sends one of the kind asked for last.
TEST_F(KitchenRulesTest, AnUnknownDebugCustomerIsLoggedAndTheLastKindComesInstead) {
  OrderedSet<std::string> bundles;
  Controller_Visitor_Library::Instance()->GetBundlesForActiveRegion(bundles);
  Controller_Visitor_Library::Instance()->FillVisitorsPoolOnScene(&Get("Visitors")->GetTransform());
  Controller_Prefabs& prefabs = *Controller_Prefabs::Instance();
  // This ask sets the kind that the unknown name falls back to, so it has to come before
  // GetDebugVisitor.
  ASSERT_TRUE(prefabs.GetVisitorByIndex(3));
  Cheats::VisitorName() = "nobody";
  const Ref<Visitor> visitor = prefabs.GetDebugVisitor();
  ASSERT_TRUE(visitor);
  EXPECT_EQ(visitor->Index, 3);
  const std::vector<std::string> errors = TakeErrors();
  EXPECT_TRUE(std::ranges::any_of(errors, [](const std::string& error) { return error == "未找到：nobody"; }))
      << testing::PrintToString(errors);
  Cheats::VisitorName().clear();
}

// More towns' pictures than the cache keeps: a load beyond five sends away all but the default town's, the one asked
// for last, the furthest town's and the one on the map.
TEST_F(CampaignTest, TownPicturesBeyondTheCachesSizeAreSentAwayButTheNeededOnes) {
  const std::vector<std::string> towns = {"Oslo", "Lima", "Bern", "Kyiv"};
  std::string bundles;
  for (const std::string& town : towns) {
    // The bundle's name is the town's in lower case with a suffix, such as oslo_spritesetup for
    // Oslo.
    const std::string bundle = Strings::ToLower(town) + "_spritesetup";
    AddFile(Format("test/{0}/bundle.xml", town), Format("<Bundle name='{0}'/>", bundle));
    AddFile(Format("test/{0}/{0}.asset.xml", town), "<Setup_Sprite/>");
    bundles += Format("<bundle name='{0}' tag='startup'/>", bundle);
  }
  SetCampaignDefs("", bundles);
  StartCooking(R"({"Jewel":100})");
  Controller_Sprite_Setup& sprites = *Controller_Sprite_Setup::Instance();
  RunFrames(5);
  ASSERT_TRUE(sprites.GetSetup_Sprite("NewYork", true));
  ASSERT_TRUE(sprites.GetSetup_Sprite("Paris", true)) << "the furthest town's, asked for at the start";
  // NewYork's and Paris's pictures are loaded, so Oslo, Lima and Bern bring the cache to five and
  // Kyiv makes six. That load sends away Oslo, Lima and Bern. The towns go one by one with frames
  // between, so that the order of loading is certain.
  for (const std::string& town : towns) {
    sprites.TryDownload(town);
    RunFrames(5);
  }
  for (const char* kept : {"NewYork", "Paris", "Kyiv"}) EXPECT_TRUE(sprites.GetSetup_Sprite(kept, true)) << kept;
  for (const char* sent : {"Oslo", "Lima", "Bern"}) EXPECT_FALSE(sprites.GetSetup_Sprite(sent, true)) << sent;
}

// Rome's kitchen knows four customers; the rest of the ten it needs come from the first kitchen's list, in order.
class ShortVisitorListTest : public CampaignTest {
 protected:
  // Puts count visitors, named by the prefix and a number from one, in place of the region's usual
  // ten. The text searched for is ten equal entries in a row and has to match the region's XML
  // exactly, or nothing is replaced.
  static std::string WithVisitors(const std::string& region, const std::string& prefix, int count) {
    std::string names;
    for (int i = 1; i <= count; ++i) names += Format("<visitor name='{0}{1}'/>", prefix, i);
    std::string usual;
    for (int i = 0; i < 10; ++i) usual += "<visitor name='normal_1'/>";
    return Strings::Replace(region, usual, names);
  }
};

TEST_F(ShortVisitorListTest, AShortListIsFilledUpFromTheFirstKitchensOwnAndSaysSo) {
  SetCampaignDefs("");
  const std::string path = "Configs/Configs/DefsConfig.xml";
  // Adds NewYork to the list of cities, behind the placeholder, by writing the changed config over
  // the same path. It has to happen before StartCooking reads it.
  AddFile(path, Strings::Replace(ContentFiles::Read(path), R"(<city name="Dummy"/>)",
                                 R"(<city name="Dummy"/><city name="NewYork"/>)"));
  AddCity("NewYork", WithVisitors(Region(1, ""), "e", 20));
  AddCity("Rome", WithVisitors(Region(2, ""), "r", 4));
  StartCooking(R"({"Jewel":100})");
  Level().SetDebugCurSubLevelId({LevelId("Rome", 0, 0), 0});
  OrderedSet<std::string> bundles;
  Controller_Visitor_Library::Instance()->GetBundlesForActiveRegion(bundles);

  Names expected;
  for (int i = 1; i <= 4; ++i) expected.push_back(Format("visitor_r{0}", i));
  // Rome's four come first, then sixteen of NewYork's twenty, so e17 to e20 are left out. The list
  // is filled up to twenty although the message logged below speaks of ten.
  for (int i = 1; i <= 16; ++i) expected.push_back(Format("visitor_e{0}", i));
  EXPECT_EQ(bundles.Items(), expected) << "twenty in all";
  const std::vector<std::string> errors = TakeErrors();
  // Matches a part of the message, as the log may put more around it, and wants it exactly once.
  EXPECT_EQ(std::ranges::count_if(
                errors,
                [](const std::string& e) {
                  return e.find("Could not get enough unique visitors to fill visitor list. Needed: 10, found: 4") !=
                         std::string::npos;
                }),
            1)
      << testing::PrintToString(errors);
}

// A special customer (one whose template has a negative index) joins after the regular ones, numbered from -1
// whatever its place in the list, and the random order never seats it.
TEST_F(ShortVisitorListTest, ASpecialCustomerJoinsAfterTheRegularOnesAndIsNeverDrawn) {
  // The special customer is put first in the list on purpose, so that its place at the end of the
  // pool cannot come from the list's order.
  AddCity("Paris", Strings::Replace(Region(1, ""), "<visitor_names>", "<visitor_names><visitor name='happy_chef'/>"));
  StartCampaign();
  Level().SetDebugCurSubLevelId({Paris(0, 0), 0});
  const Ref<Transform> holder = &Spawn("<Object><Pool/><Object name='Visitors'/></Object>")->GetTransform();
  Controller_Visitor_Library& library = *Controller_Visitor_Library::Instance();
  OrderedSet<std::string> bundles;
  library.GetBundlesForActiveRegion(bundles);
  // Gives the bundles time to load before the pool is filled from them.
  RunFrames(2);
  library.FillVisitorsPoolOnScene(holder->Find("Visitors"));
  std::vector<int> indexes;
  // Children come in the order in which they were added: 0 to 9, then -1.
  for (const Ref<Visitor>& visitor : holder->GetComponentsInChildren<Visitor>()) indexes.push_back(visitor->Index);
  std::vector<int> expected(10);
  std::iota(expected.begin(), expected.end(), 0);
  expected.push_back(-1);
  EXPECT_EQ(indexes, expected);
  // One draw could miss the special customer by luck, so there are forty. Each customer goes back
  // to the pool, which leaves the special one in reach of the next draw if the rule ever broke.
  for (int i = 0; i < 40; ++i) {
    const Ref<Visitor> visitor = Controller_Prefabs::Instance()->GetNextVisitor();
    ASSERT_TRUE(visitor);
    EXPECT_GE(visitor->Index, 0);
    Pool::Save(visitor);
  }
}

// A kitchen whose list brings a single look still seats twenty customers: the look is repeated, each copy a kind of
// its own.
TEST_F(ShortVisitorListTest, FewLooksAreRepeatedIntoTwentyCustomers) {
  AddCity("Paris", WithVisitors(Region(1, ""), "normal_", 1));
  StartCampaign();
  Level().SetDebugCurSubLevelId({Paris(0, 0), 0});
  const Ref<Transform> holder = &Spawn("<Object><Pool/><Object name='Visitors'/></Object>")->GetTransform();
  Controller_Visitor_Library& library = *Controller_Visitor_Library::Instance();
  OrderedSet<std::string> bundles;
  library.GetBundlesForActiveRegion(bundles);
  RunFrames(2);
  library.FillVisitorsPoolOnScene(holder->Find("Visitors"));
  std::vector<int> indexes;
  for (const Ref<Visitor>& visitor : holder->GetComponentsInChildren<Visitor>()) {
    indexes.push_back(visitor->Index);
    // Copies carry the name of the look itself, with no mark of being a copy; the index tells them
    // apart.
    EXPECT_EQ(visitor->GetObject().Name(), "normal_1");
  }
  std::vector<int> expected(20);
  std::iota(expected.begin(), expected.end(), 0);
  EXPECT_EQ(indexes, expected);
  TakeErrors();
}

TEST(VisitorLibrary, ManyChosenCustomersPushTheUsualOnesOut) {
  Names names(9, "-");
  // Twelve chosen customers meet nine usual ones. The first five, a to e, are added at the end,
  // which makes fourteen. The other seven replace usual ones from the back: f takes the ninth
  // place, g the eighth, and so on up to l in the third, so two usual ones remain.
  Controller_Visitor_Library::AddCustomVisitors(names, Strings::Split("a b c d e f g h i j k l", ' '));
  EXPECT_EQ(Strings::Join("", names), "--lkjihgfabcde");
}

/// Four towns more than the campaign's, each with its pictures packed with the game.
class SpriteCacheTest : public CampaignTest {
 protected:
  SpriteCacheTest() {
    for (const char* town : {"Oslo", "Lima", "Kyiv", "Baku"}) {
      const std::string bundle = Strings::ToLower(town) + "_spritesetup";
      // Bundles and files are added before the campaign starts, so that it knows them from its
      // first frame.
      AddPackagedBundle(bundle);
      AddFile(Format("test/{0}/{1}.asset.xml", bundle, town), "<Setup_Sprite/>");
    }
    StartCampaign();
  }
};

// Past five towns' pictures the cache keeps only the default town's, the last asked for and the furthest town's (and
// the current one's, when a map or level is open).
TEST_F(SpriteCacheTest, AFullCacheKeepsOnlyThePicturesStillNeeded) {
  Controller_Sprite_Setup& sprites = *Controller_Sprite_Setup::Instance();
  // NewYork to Kyiv fill the five places. Baku, the sixth, sends away Oslo, Lima and Kyiv and
  // leaves three; Rome then makes four, so nothing more has to go.
  for (const char* town : {"NewYork", "Paris", "Oslo", "Lima", "Kyiv", "Baku", "Rome"}) {
    sprites.TryDownload(town);
    RunFrames(5);
  }
  // Asked with true, a town whose pictures are not loaded gives nothing instead of the default
  // town's, so the answer is about that town itself.
  const auto cached = [&](const std::string& town) { return static_cast<bool>(sprites.GetSetup_Sprite(town, true)); };
  // Baku's made six: what was not needed then went, and Rome came after.
  EXPECT_TRUE(cached("NewYork") && cached("Baku") && cached("Rome"));
  EXPECT_TRUE(cached("Paris")) << "the furthest town";
  EXPECT_FALSE(cached("Oslo") || cached("Lima") || cached("Kyiv"));
}

// The town of the level in play keeps its pictures too, however long ago they were asked for.
TEST_F(SpriteCacheTest, AFullCacheKeepsTheTownOfTheLevelInPlay) {
  Level().SetDebugCurSubLevelId({LevelId("Rome", 0, 0), 0});
  // The level has to count as the current one before the loads start, since that is what keeps
  // Rome's pictures.
  ASSERT_EQ(CityHelper::CurCityName(), "Rome");
  Controller_Sprite_Setup& sprites = *Controller_Sprite_Setup::Instance();
  // Kyiv, the sixth, sends away Oslo and Lima, while Rome stays for being in play. NewYork, Paris,
  // Rome and Kyiv are left, and Baku brings them to five, which is not too many.
  for (const char* town : {"NewYork", "Paris", "Rome", "Oslo", "Lima", "Kyiv", "Baku"}) {
    sprites.TryDownload(town);
    RunFrames(5);
  }
  const auto cached = [&](const std::string& town) { return static_cast<bool>(sprites.GetSetup_Sprite(town, true)); };
  // Kyiv's made six.
  EXPECT_TRUE(cached("Rome"));
  EXPECT_FALSE(cached("Oslo") || cached("Lima"));
}

TEST_F(KitchenRulesTest, PicturesFallBackOnTheDefaultCity) {
  Controller_Sprite_Setup& sprites = *Controller_Sprite_Setup::Instance();
  const Ref<Setup_Sprite> fallback = sprites.GetSetup_Sprite("NewYork", true);
  ASSERT_TRUE(fallback);
  EXPECT_FALSE(sprites.GetSetup_Sprite("Rome", true)) << "forced: none until it has loaded";
  // Without the flag the default town's pictures stand in while Rome's load; the same call gives
  // Rome's own a few frames later.
  EXPECT_EQ(sprites.GetSetup_Sprite("Rome"), fallback);
  RunFrames(5);
  const Ref<Setup_Sprite> rome = sprites.GetSetup_Sprite("Rome");
  EXPECT_NE(rome, fallback);
  EXPECT_TRUE(sprites.GetSprite_Depend(rome, Sprite_DependType::MoneyIcon_Mini));

  // Starts empty, so the comparison below also shows that the callback was called: the fallback is
  // known not to be null.
  Ref<Setup_Sprite> given;
  sprites.GetSetup_SpriteAsync("Atlantis", [&](const Ref<Setup_Sprite>& setup) { given = setup; });
  // No such town exists, so its load has to run until it fails; the callback then gets the
  // default's pictures, and the failure is logged.
  RunSeconds(30);
  EXPECT_FALSE(TakeErrors().empty());
  EXPECT_EQ(given, fallback);

  EXPECT_EQ(sprites.GetSpoonSprite(7), sprites.GetSpoonSprite(1));
  EXPECT_NE(sprites.GetBoosterSprite(BoosterName::EcoFood, false), sprites.GetBoosterSprite(BoosterName::EcoFood));
  EXPECT_TRUE(sprites.GetBoosterSprite(BoosterName::Waiter, false));
  EXPECT_TRUE(sprites.GetTargetSprite(LevelTarget::Types::Likes) && sprites.GetRewardIcon("Real"));
}

// The testers' buttons: all towns' pictures but the default's sent away, then every town's fetched again, the
// placeholder town left out.
TEST_F(KitchenRulesTest, TheTestersCanEmptyThePictureCacheAndFillItWithEveryTown) {
  Controller_Sprite_Setup& sprites = *Controller_Sprite_Setup::Instance();
  RunFrames(5);
  ASSERT_TRUE(sprites.GetSetup_Sprite("Paris", true));
  sprites.ClearAllSetup_Sprite();
  EXPECT_FALSE(sprites.GetSetup_Sprite("Paris", true));
  EXPECT_TRUE(sprites.GetSetup_Sprite("NewYork", true)) << "the default stays";
  RunFrames(5);
  // Clears again after the frames, so that pictures which came back in them cannot be taken for
  // the work of DownloadLimitsSetup_Sprite.
  sprites.ClearAllSetup_Sprite();
  sprites.DownloadLimitsSetup_Sprite();
  RunFrames(5);
  EXPECT_TRUE(sprites.GetSetup_Sprite("Paris", true) && sprites.GetSetup_Sprite("Rome", true));
  EXPECT_TRUE(TakeErrors().empty()) << "no town's pictures missing, none asked for the placeholder";
}

// A region's own cost counts from zero up; only a negative one falls back to the common cost.
class KitchenCostsTest : public CampaignTest {
 protected:
  KitchenCostsTest() {
    // Rome's region gets a like cost of 0 and a dish cost of 9; Paris keeps a region without costs
    // of its own.
    AddCity("Rome", Strings::Replace(Region(2, ""), "<region ", "<region like_cost='0' dish_cost='9' "));
    StartCampaign();
  }
};

TEST_F(KitchenCostsTest, ARegionsOwnCostCountsFromZero) {
  // Paris shows the common costs, 6 and 4. Rome's 0 has to come back as 0: a test for "not zero"
  // in place of "not negative" would turn it into 6.
  for (const auto& [region, like, dish] : {std::tuple{RegionId{"Paris", 0}, 6, 4}, {RegionId{"Rome", 0}, 0, 9}}) {
    Level().SetDebugCurSubLevelId({LevelId{region, 0}, 0});
    EXPECT_EQ(Level().LikeCost(), like) << region.ToString();
    EXPECT_EQ(Level().DishCost(), dish) << region.ToString();
  }
}

}  // namespace
