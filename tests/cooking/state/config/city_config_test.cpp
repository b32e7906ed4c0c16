/*
 * Checks how a city config is read from XML, what is derived on the way and what is written back.
 * One sample city serves the fixture tests, which mostly read its second region and use the sparse
 * first one to see defaults; the other tests parse snippets of their own. Loading fills info
 * objects that learn their city, region and index, and several tests serialize those objects again
 * to see which attributes are kept. Bad input takes one of two ways, logged and skipped or thrown,
 * so the tests count logged errors as well as checking results.
 */
#include "cooking/state/config/city_config.h"
#include "cooking/state/config/sub_level_balance_info.h"

#include <gtest/gtest.h>

#include <limits>

#include "framework/config/custom_xml_serializer.h"
#include "support/logged_errors.h"
#include "support/xml_samples.h"

namespace {

// The first region has no cfg_ver and hardly any content, while the second has cfg_ver 1 and fills
// most kinds of element. The fixture tests rely on positions in this text, such as the three Oven
// levels and the nesting of the pizza layers, so an element put in between shifts the indexes they
// expect.
constexpr const char* Rome = R"xml(
<root>
  <city name="Rome" lose_money_coeff="0.5" spoons_upgrade="true">
    <grind wait="7200"/>
    <region><grind_level/><visitor_names><visitor name="normal_1"/></visitor_names></region>
    <region cfg_ver="1" like_cost="0" combo_multiplier="1.5" complete_dialogue="12">
      <visitor_names>
        <visitor name="normal_3"/><visitor name="normal_16"/><visitor name="vip_20"/><visitor name="normal_15"/>
      </visitor_names>
      <grind_level min_level="4"/>
      <billboards><billboard cityLevelIdx="15"/></billboards>
      <rewards><reward real="1"/><reward real="2"/></rewards>
      <complete_reward gold="200"><booster name="Freeze" value="1"/></complete_reward>
      <levels>
        <level>
          <sublevel wait="30" spawn="4.5">
            <target type="visitors" count="3"/>
            <orders><order><food name="Cola"/><food name="Margherita"/></order></orders>
          </sublevel>
        </level>
        <level>
          <sublevel><target type="money"/></sublevel>
          <sublevel timer="90" recommendation="true" is_difficult="true" fails_amount="2" max_plus_goal="3">
            <target type="likes" count="8"/><limit type="dont_use_trash"/>
            <hard_balance timer="80"/><auto_balance steps="3" timer="true"/>
          </sublevel>
        </level>
      </levels>
      <kits><kit name="Oven" min_level="2"/></kits>
      <upgrades>
        <upgrade name="Oven" kit="Oven" upgradeType="TimePortions"><level gold="150" recom_level="3"/></upgrade>
      </upgrades>
      <machines>
        <machine name="Oven" kit="Oven" overcook_base="6000"><level time="8000"/><level portions="5"/><level/></machine>
      </machines>
      <foods>
        <food name="Cola" in_order="true" target_type="drink"><level gold="5" build_points="9" likedishplus="1"/></food>
        <food name="Base" cfg_ver="1" description="Round"><food name="Dough"/><food name="Sauce"/></food>
      </foods>
      <dishes>
        <dish name="Pizza">
          <layer food="Base">
            <layer food="Cheese"><ignore_conditions><ignore_condition food="Fish"/></ignore_conditions></layer>
            <layer food="Basil"/>
          </layer>
          <layer food="Box" layer_index="10"><layer food="Cheese"/></layer>
        </dish>
      </dishes>
      <aliases><alias name="Margherita"><food name="Base"/><food name="Cheese"/></alias></aliases>
    </region>
  </city>
</root>)xml";

class CityConfigTest : public testing::Test {
 protected:
  // Runs after each fixture test, so neither loading the sample nor reading from it may log an
  // error. Tests that expect errors therefore stand outside the fixture and keep a log of their
  // own.
  void TearDown() override { EXPECT_EQ(errors.Count(), 0); }

  // The order of these members matters, since they are built from top to bottom: the log has to
  // exist before the config loads, or errors from loading would not be counted, and region refers
  // into city, so city must come first.
  const LoggedErrors errors;
  const CityInfo city = LoadedConfig<CityConfig>(Rome).Info;
  const RegionInfo& region = city.Regions.at(1);
};

using Texts = std::vector<std::string>;

}  // namespace

TEST_F(CityConfigTest, EverythingLearnsItsPlace) {
  // Indexes count from zero, so the second region of the sample is (Rome, 1) and the second
  // sub-level of its second level is (1, 1) within it.
  const RegionId id("Rome", 1);
  EXPECT_EQ(region.Id, id);
  EXPECT_EQ(region.Levels.at(1).GetSubLevelId(1), SubLevelId(id, 1, 1));
  EXPECT_EQ(region.Kits.At("Oven").RegionId, id);
  EXPECT_EQ(region.Dishes.At("Pizza").RegionId, id);
  EXPECT_EQ(region.Dishes.At("Pizza").Name, "Pizza");
  EXPECT_EQ(region.Foods.At("Cola").Name, "Cola");
  EXPECT_EQ(region.Aliases.At("Margherita").Name, "Margherita");
  EXPECT_EQ(region.CompleteReward.Price, PriceInfo::FromGold("Rome", 200));
  // The sample gives only real="2" for the second reward; the city name is filled in from outside
  // the element and the gold stays 0.
  EXPECT_EQ(region.Rewards.at(1), (PriceInfo{"Rome", 0, 2}));
  EXPECT_EQ(region.Upgrades.At("Oven").Levels.at(0).Price, PriceInfo::FromGold("Rome", 150));
  // The food level sets just gold="5", yet its price must come out the same as one made for Rome,
  // so the city reaches down to single food levels too.
  EXPECT_EQ(SavedXml(region.Foods.At("Cola").Levels.at(0).Price), SavedXml(PriceInfo::FromGold("Rome", 5)));
}

TEST_F(CityConfigTest, ARegionHasOnlyWhatItsElementReallyGives) {
  // The first region does have a grind_level element, but one without min_level leaves the
  // optional empty instead of giving a level of zero.
  EXPECT_FALSE(city.Regions[0].GrindLevel);
  EXPECT_FALSE(city.Regions[0].VisitorTypes) << "needs cfg_ver";
  // Minus one stands for a cost that was not set. Zero could not do so, because the second region
  // sets like_cost to 0 and must keep it as a real value.
  EXPECT_EQ(city.Regions[0].LikeCost, -1);

  // The wait is given in seconds: 7200 of them make two hours.
  EXPECT_EQ(city.GrindInfo.Wait, TimeDelta::FromHours(2));
  EXPECT_EQ(region.GrindLevel.value().MinLevel, 4);
  EXPECT_EQ(region.LikeCost, 0);
  EXPECT_EQ(region.Billboards.at(0).CityLevelIdx, 15);
  // Of the four listed names normal_16 is left out, while the others keep the order of the file.
  // An unequal count of names is therefore no sign of a failed load, and no error is logged for
  // it.
  EXPECT_EQ(region.VisitorTypes.value().VisitorNames,
            (std::vector<VisitorName>{{"normal_3"}, {"vip_20"}, {"normal_15"}}));
}

// A region's costs and auto-balance bounds are written only when the file set them.
TEST_F(CityConfigTest, ARegionWritesItsCostsAndBoundsOnlyWhenTheyAreSet) {
  // The first region sets none of these attributes, so each one still holds its unset value and
  // must be missing from the text.
  const std::string plain = CustomXmlSerializer().SerializeToNewDocument(city.Regions[0]).OuterXml();
  for (const char* attribute : {"like_cost", "dish_cost", "combo_multiplier", "min_plus_goal", "max_plus_goal",
                                "min_tips_level", "max_tips_level"}) {
    EXPECT_EQ(plain.find(attribute), std::string::npos) << attribute << " in " << plain;
  }
  const std::string set = CustomXmlSerializer().SerializeToNewDocument(region).OuterXml();
  // The zero has to be written, as it differs from the unset value of minus one; dropping it would
  // turn a free like into an unset cost at the next load.
  EXPECT_NE(set.find(R"(like_cost="0")"), std::string::npos) << set;
  EXPECT_NE(set.find(R"(combo_multiplier="1.5")"), std::string::npos) << set;
}

TEST_F(CityConfigTest, ReadsSubLevelsWithTheirBalances) {
  const SubLevelInfo& first = region.Levels[0].GetSubLevel(0);
  // Spawn is given in seconds with a fraction, so 4.5 becomes 4500 milliseconds.
  EXPECT_EQ(first.BalanceDefault.RegularSpawn.MsLong(), 4500);
  // The sample's wait="30" does not touch the longest wait, which keeps the same default of 50
  // seconds that an empty sub-level gets.
  EXPECT_EQ(first.BalanceDefault.MaxWait.Sec(), 50);
  EXPECT_EQ(first.BalanceDefault.MinPlusGoal, -1);
  // The index is the place within the order: Cola is 0 and Margherita 1. A food that was not
  // ordered gives minus one, so callers must check before they use the result as an index.
  EXPECT_EQ(first.BalanceDefault.Orders.at(0).GetFoodIndex("Margherita"), 1);
  EXPECT_EQ(first.BalanceDefault.Orders.at(0).GetFoodIndex("Tea"), -1);
  EXPECT_EQ(first.FailsAmount, -1);

  const LevelInfo& level = region.Levels[1];
  // A target without a count gets 1, not 0.
  EXPECT_EQ(level.GetSubLevelTargets(0), (std::vector<LevelTarget>{{LevelTarget::Types::Money, 1}}));
  EXPECT_EQ(level.GetSubLevelLimits(1), (std::vector<LevelLimit>{{LevelLimit::Types::DontUseTrash}}));
  EXPECT_TRUE(level.IsSubLevelHasRecommendation(1));
  // The level has sub-levels 0 and 1. Asking for the recommendation of number 2 answers false, but
  // fetching that sub-level throws, so a false here does not prove that the index exists.
  EXPECT_FALSE(level.IsSubLevelHasRecommendation(2));
  EXPECT_THROW(level.GetSubLevel(2), ArgumentOutOfRangeException);

  const SubLevelInfo& hard = level.GetSubLevel(1);
  EXPECT_EQ(hard.BalanceHard.Timer.Sec(), 80);
  // With no easy balance in the file the object still knows its type and only reports that it was
  // not loaded. Check IsBalanceLoaded before using its values.
  EXPECT_FALSE(hard.BalanceEasy.IsBalanceLoaded);
  EXPECT_EQ(hard.BalanceEasy.BalanceType, SubLevelBalanceInfo::Type::Easy);
  EXPECT_EQ(hard.AutoBalanceInfo.Steps, 3);

  // A clone takes the id it is given and writes the same XML as its source, yet its auto balance
  // is not loaded although the source has 3 steps. Equal XML therefore does not mean equal
  // objects.
  const SubLevelInfo clone = hard.Clone(first.Id);
  EXPECT_EQ(clone.Id, first.Id);
  EXPECT_EQ(SavedXml(clone), SavedXml(hard));
  EXPECT_FALSE(clone.AutoBalanceInfo.IsBalanceLoaded);
}

TEST_F(CityConfigTest, DerivesTheKitchen) {
  const MachineInfo& oven = region.Machines.At("Oven");
  ASSERT_EQ(oven.Levels.size(), 3u);
  // A level without portions gets its own number counted from one. The first gives 1, the second
  // sets 5 itself, and the third gives 3, so it follows its place and not the value before it.
  EXPECT_EQ((std::vector{oven.Levels[0].Portions, oven.Levels[1].Portions, oven.Levels[2].Portions}),
            (std::vector{1, 5, 3}));
  // Machine times are in milliseconds, unlike the waits and timers of a sub-level: 8000 is 8
  // seconds.
  EXPECT_EQ(oven.Levels[0].Time.Sec(), 8);
  EXPECT_EQ(region.Foods.At("Cola").TargetType, FoodExtraTargetType::Drink);
  EXPECT_EQ(region.Foods.At("Base").Foods, (Texts{"Dough", "Sauce"}));
  EXPECT_EQ(region.Aliases.At("Margherita").Foods, (Texts{"Base", "Cheese"}));

  // The config that these were read from is gone by now, so the links have outlived a move.
  const DishInfo& pizza = region.Dishes.At("Pizza");
  // Cheese lies both under Base and under Box. The search from the dish returns the one under
  // Base, which comes first in the file; the one in the box is reached through Box below.
  const DishLayerInfo& cheese = *pizza.FindLayerInfo("Cheese");
  EXPECT_EQ(cheese.Parent, pizza.FindLayerInfo("Base"));
  EXPECT_EQ(cheese.IgnoreCondition, Texts{"Fish"});
  // Indexes run on in file order through nested layers and siblings, so Cheese is 1 and Basil 2.
  // An explicit layer_index sets a new start for what lies inside: Box is 10 and its Cheese 11.
  EXPECT_EQ(cheese.LayerIndex, 1);
  EXPECT_EQ(pizza.FindLayerInfo("Basil")->LayerIndex, 2);
  EXPECT_EQ(pizza.FindLayerInfo("Box")->FindLayerInfo("Cheese")->LayerIndex, 11);
  EXPECT_EQ(pizza.FindLayerInfo("Ham"), nullptr);
}

// A second patty is only laid on the first, so the first that comes must take the outer layer.
TEST(CityConfig, AFoodTakesTheOuterOfTwoLayersThatAcceptIt) {
  const auto burger =
      ParsedXml<DishInfo>("<dish><layer food='Bun'><layer food='Patty'><layer food='Patty'/></layer></layer></dish>");
  const DishLayerInfo* patty = burger.FindLayerInfo("Patty");
  ASSERT_NE(patty, nullptr);
  EXPECT_EQ(patty->Parent, burger.FindLayerInfo("Bun"));
  EXPECT_EQ(patty->LayerIndex, 1);
  // The inner patty has to be taken from the list of child layers, because a search by name from
  // the outer patty would return that outer patty itself.
  const DishLayerInfo& inner = *patty->Layers.at(0);
  EXPECT_EQ(inner.FindLayerInfo("Patty"), &inner) << "a search from a layer starts with itself";
  EXPECT_EQ(inner.LayerIndex, 2);
}

TEST(SubLevelBalance, ReadsItsDefaultsAndWritesOnlyWhatDiffersFromThem) {
  // An empty element still counts as a loaded balance, which is what sets it apart from an easy
  // balance that is absent from the file.
  const auto plain = LoadedXml<SubLevelBalanceInfo>("<sublevel/>");
  EXPECT_TRUE(plain.IsBalanceLoaded);
  EXPECT_FALSE(plain.HasTimer());
  EXPECT_EQ(plain.MinWait.Sec(), 14);
  EXPECT_EQ(plain.MaxWait.Sec(), 50);
  EXPECT_EQ(plain.MinSpawn.Sec(), 1);
  EXPECT_EQ(plain.MaxSpawn.Sec(), 10);
  EXPECT_EQ(plain.MaxDensity, 3);
  EXPECT_EQ(plain.MaxComboLvl, 1);
  EXPECT_EQ(plain.MinPlusGoal, -1);
  EXPECT_EQ(plain.MaxTipsLevel, -1);
  // The orders element is written even when it is empty; everything else here equals its default
  // and is left out.
  EXPECT_EQ(SavedXml(plain), "<root><orders/></root>");

  const auto tuned = LoadedXml<SubLevelBalanceInfo>(R"(<sublevel timer="60" min_spawn="2.3456" max_spawn="10"/>)");
  // The timer differs from its default and is kept, 2.3456 is rounded to 2.35, and max_spawn
  // vanishes because 10 is the default. A value read back can therefore differ slightly from the
  // one first loaded.
  EXPECT_EQ(SavedXml(tuned), R"(<root timer="60" min_spawn="2.35"><orders/></root>)");
}

TEST(CityConfig, SkipsUnknownTargetsAndLimits) {
  const LoggedErrors errors;
  const auto subLevel = LoadedXml<SubLevelInfo>(
      "<s><target type='Money'/><target type='contest'/><target type='tips' count='x'/><limit type='hurry'/><limit "
      "type='none'/></s>");
  // Type names are matched with their case, so Money is dropped where money is accepted elsewhere.
  // The tips target stays although its count is no number, and gets the default of 1.
  EXPECT_EQ(subLevel.Targets, (std::vector<LevelTarget>{{LevelTarget::Types::Tips, 1}}));
  EXPECT_EQ(subLevel.Limits, (std::vector<LevelLimit>{{LevelLimit::Types::None}}));
  // Three matching messages for three dropped entries: the targets Money and contest and the limit
  // hurry.
  EXPECT_EQ(errors.Count("is wrong!"), 3);
  // What loads need not be writable: saving this sub-level throws.
  EXPECT_THROW(SavedXml(subLevel), ArgumentOutOfRangeException);
}

TEST(CityConfig, FailsOnBrokenRegions) {
  // In turn: a target without a type, an ordered food without a name, two foods of one name, and a
  // customer whose number is no number. Unlike an unknown target type, none of these is skipped;
  // each ends the load with an exception.
  for (const char* content : {
           "<levels><level><sublevel><target count='3'/></sublevel></level></levels>",
           "<levels><level><sublevel><orders><order><food/></order></orders></sublevel></level></levels>",
           "<foods><food name='Tea'/><food name='Tea'/></foods>",
           "<visitor_names><visitor name='normal_x'/></visitor_names>",
       }) {
    // The region needs cfg_ver 1 here, since customer names are not read without it and the last
    // case would have nothing to fail on.
    const std::string xml =
        std::string("<root><city name='Rome'><region cfg_ver='1'>") + content + "</region></city></root>";
    EXPECT_THROW(IsAcceptedConfig<CityConfig>(xml), Exception) << content;
  }
}

TEST(CityConfig, ARegionOfANewerVersionStaysEmptyAndKeepsItsPlace) {
  const LoggedErrors errors;
  const auto config = LoadedXml<ExtraCityConfig>(R"(<root><city name="Rome">
    <region cfg_ver="2"><levels><level/></levels></region> <region cfg_ver="1"><visitor_names/></region>
  </city></root>)");
  // The region of version 2 keeps nothing of its levels but still takes up index 0, so the one
  // after it is reported as (Rome,1). The empty one is not reported, as it has no list of
  // customers at all.
  EXPECT_TRUE(config.Info.Regions.at(0).Levels.empty());
  EXPECT_FALSE(config.IsVisitorsListValid());
  EXPECT_EQ(errors.Count("ExtraCityConfig error. Not enough visitors for region (Rome,1): 0."), 1);
}

TEST(CityConfig, ASubLevelWritesItsRecommendationAlwaysAndTheRestOnlyWhenItIsSet) {
  const auto plain = LoadedXml<SubLevelInfo>("<sublevel><target type='money'/></sublevel>");
  EXPECT_EQ(plain.FailsAmount, -1);
  const auto recommended = LoadedXml<SubLevelInfo>("<sublevel recommendation='true'/>");
  EXPECT_TRUE(recommended.Recommendation);
  EXPECT_FALSE(recommended.IsDifficult) << "each flag is its own";
  // The count is written as 1 although the file left it out, because the default was filled in on
  // loading.
  EXPECT_EQ(SavedXml(plain), R"(<root recommendation="false"><orders/><target type="money" count="1"/></root>)");
  const auto marked = LoadedXml<SubLevelInfo>(
      "<sublevel is_difficult='true' fails_amount='0'><limit type='not_away_visitors'/><target type='combo' "
      "count='40'/></sublevel>");
  // A fails_amount of 0 is written, since only minus one means unset. Targets come before limits
  // in the output even though the input had them the other way round.
  EXPECT_EQ(SavedXml(marked), R"(<root recommendation="false" is_difficult="true" fails_amount="0"><orders/>)"
                              R"(<target type="combo" count="40"/><limit type="not_away_visitors"/></root>)");
}

TEST(CityConfig, DescriptionsAreReadFromVersionOneAndNothingOfANewerVersion) {
  const LoggedErrors errors;
  CityConfig config;
  // The load as a whole succeeds even though one of the foods has a version that is too new.
  ASSERT_TRUE(config.Load(XmlDocument::Parse(R"(<root><city name="Rome"><region><foods>
    <food name="Plain" kit="Oven" description="Round"/> <food name="Described" cfg_ver="1" kit="Oven" description="Round"/>
    <food name="Newer" cfg_ver="2" kit="Oven" description="Round" in_order="true"/>
  </foods><machines><machine name="Plain" description="Hot"/><machine name="Described" cfg_ver="1" description="Hot"/>
  </machines><kits><kit name="Plain" description="Warm"/><kit name="Described" cfg_ver="1" description="Warm"/></kits>
  </region></city></root>)")
                              .Root()));
  const auto& foods = config.Info.Regions.at(0).Foods;
  const struct {
    const char* name;
    const char* kit;
    const char* description;
  } cases[] = {{"Plain", "Oven", ""}, {"Described", "Oven", "Round"}, {"Newer", "", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(foods.At(c.name).Kit, c.kit) << c.name;
    EXPECT_EQ(foods.At(c.name).Description, c.description) << c.name;
  }
  EXPECT_FALSE(foods.At("Newer").InOrder);
  const RegionInfo& region = config.Info.Regions.at(0);
  EXPECT_EQ(region.Machines.At("Plain").Description, "");
  EXPECT_EQ(region.Machines.At("Described").Description, "Hot");
  EXPECT_EQ(region.Kits.At("Plain").Description, "");
  EXPECT_EQ(region.Kits.At("Described").Description, "Warm");
  EXPECT_EQ(errors.Count("Version of 'FoodInfo' is 2"), 1);
}

TEST(CityConfig, AnUpgradeWithoutAKitSortsAfterEveryKitsLevel) {
  // A missing kit gives the largest int, not zero, so that ordering by the kit's minimum level
  // puts such an upgrade last.
  EXPECT_EQ(UpgradeInfo().GetKitMinLevel(), std::numeric_limits<int>::max());
}

// A city keeps its own money share and spoons rule, writes the share always and its grind only when it waits, and
// numbers its regions in order.
TEST(CityConfig, ACityReadsItsMoneyShareAndSpoonsAndNumbersEveryRegion) {
  const CityInfo rome = LoadedConfig<CityConfig>(
                            R"(<root><city name="Rome" lose_money_coeff="0.5" spoons_upgrade="true">
                                 <region/><region/><region/></city></root>)")
                            .Info;
  EXPECT_FLOAT_EQ(rome.CityLoseMoneyCoeff, 0.5f);
  EXPECT_TRUE(rome.HasSpoonsUpgrade);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(rome.Regions.at(i).Id, RegionId("Rome", i));
  const std::string plain =
      CustomXmlSerializer()
          .SerializeToNewDocument(LoadedConfig<CityConfig>(R"(<root><city name="Rome" lose_money_coeff="0"/></root>)"))
          .OuterXml();
  EXPECT_NE(plain.find(R"(lose_money_coeff="0")"), std::string::npos) << "even when nothing is kept " << plain;
  // The search would match any text with grind in it, so this city is given no regions whose own
  // elements might contain the word.
  EXPECT_EQ(plain.find("grind"), std::string::npos) << "a zero wait is the default " << plain;
  const std::string waiting = CustomXmlSerializer()
                                  .SerializeToNewDocument(LoadedConfig<CityConfig>(
                                      R"(<root><city name="Rome"><grind wait="60"/></city></root>)"))
                                  .OuterXml();
  EXPECT_NE(waiting.find(R"(<grind wait="60")"), std::string::npos) << waiting;
}

// The authoring check names the first region whose list of customers is there but empty.
TEST(CityConfig, TheVisitorsCheckNamesTheFirstRegionWithoutCustomers) {
  const LoggedErrors errors;
  // Not const like the other loaded cities, because the regions are cut down at the end. Regions 1
  // and 2 both have an empty list, which shows that only the first of them is named.
  CityConfig city = LoadedConfig<CityConfig>(R"(<root><city name="Rome">
      <region cfg_ver="1"><visitor_names><visitor name="normal_1"/></visitor_names></region>
      <region cfg_ver="1"><visitor_names/></region><region cfg_ver="1"><visitor_names/></region></city></root>)");
  EXPECT_FALSE(city.IsVisitorsListValid());
  EXPECT_EQ(errors.Count("error. Not enough visitors for region (Rome,1): 0."), 1);
  EXPECT_EQ(errors.Count("(Rome,2)"), 0) << "it stops at the first";
  // Only region 0 with its one customer is left, and a single name is enough to pass.
  city.Info.Regions.resize(1);
  EXPECT_TRUE(city.IsVisitorsListValid());
}
