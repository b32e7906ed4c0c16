/*
 * Parses small XML samples into the game's definition records and compares the fields with what
 * the text says or leaves out. Along the way the tests fix the units of times, the fallback for
 * unknown words, the fields that need a certain format version, and what happens to repeated
 * entries. Some records are also written back to XML, to show which attributes are saved and which
 * are dropped. Where a logged error is part of the behaviour, a LoggedErrors object is opened
 * before the parse, because it counts only from then on.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "base/format.h"

#include "cooking/state/config/advertisement_info.h"
#include "cooking/state/config/auto_balance_info.h"
#include "cooking/state/config/config_locale.h"
#include "cooking/state/config/custom_content_info.h"
#include "cooking/state/config/defs_config.h"
#include "cooking/state/config/factory_info.h"
#include "cooking/state/config/grind_info.h"
#include "cooking/state/config/kitchen_tuning.h"
#include "cooking/state/config/map_info.h"
#include "cooking/state/config/task_info.h"
#include "cooking/state/config/testing_config.h"
#include "cooking/state/config/tutorial_info.h"
#include "cooking/state/config/upgrade_info.h"
#include "cooking/state/config/version_config.h"
#include "cooking/state/config/visitor_info.h"
#include "framework/config/custom_xml_serializer.h"
#include "support/logged_errors.h"
#include "support/xml_samples.h"

TEST(DefinitionRecords, ReadGrindFactoryAndCombo) {
  const auto grind = ParsedXml<GrindInfo>(R"(<grind enabled="true" level_time="180">
    <rewards><reward time="30" gold="20"><booster name="Cakes" value="1"/></reward></rewards>
    <min_price real="1"/> <max_price real="9"/> <sublevel wait="20"><target type="money" count="99"/></sublevel>
  </grind>)");
  // The attribute is in seconds, so 180 makes three minutes.
  EXPECT_EQ(grind.LevelTime, TimeDelta::FromMin(3));
  EXPECT_EQ(grind.Rewards.at(0).Time.Sec(), 30);
  EXPECT_EQ(grind.Rewards[0].Reward.Price.Gold, 20);
  EXPECT_EQ(grind.MaxPrice.Real, 9);
  // A sublevel element becomes an entry in Templates, and its target elements become that entry's
  // Targets.
  EXPECT_EQ(grind.Templates.at(0).Targets.at(0).Count, 99);

  const auto factory =
      ParsedXml<FactoryInfo>("<factory min_level='7'><level real='50' cakes='3' capacity='10'/></factory>");
  // The element says nothing about being enabled or about its recovery power, so a factory is on
  // by default and recovers at power 1.
  EXPECT_TRUE(factory.IsEnabled);
  EXPECT_FLOAT_EQ(factory.RecoveryPower, 1);
  EXPECT_EQ(factory.MinLevel, 7);
  EXPECT_EQ(factory.Levels.at(0).Price.Real, 50);
  EXPECT_EQ(factory.Levels[0].Cakes, 3);
  EXPECT_EQ(factory.Levels[0].Capacity, 10);
  // Nothing in the grind element above sets this timer; the value comes with the record.
  EXPECT_EQ(grind.TipTimer.MsLong(), 250) << "fixed";
  // Equality goes by the length of time, not by the unit it was built from: 2 minutes equal 120
  // seconds.
  EXPECT_EQ(GrindCityInfo{TimeDelta::FromMin(2)}, GrindCityInfo{TimeDelta::FromSec(120)});
  EXPECT_NE(GrindCityInfo{TimeDelta::FromMin(2)}, GrindCityInfo{});

  const auto combo = ParsedXml<ComboInfo>(
      "<combo time='2.5'><level gold='1'/><level gold='3'/><boost_level_rewards><level "
      "gold='8'/></boost_level_rewards></combo>");
  // Combo time is in seconds and may be a fraction, so 2.5 gives 2500 milliseconds.
  EXPECT_EQ(combo.Time.MsLong(), 2500);
  // Only the two levels directly under combo are counted. The third level sits in
  // boost_level_rewards and goes to a list of its own.
  EXPECT_EQ(combo.LevelRewards.size(), 2u);
  EXPECT_EQ(combo.BoostLevelRewards().at(0).Gold, 8);
}

TEST(DefinitionRecords, ReadTheCustomerLibraryAndTheWaitersTimings) {
  const auto library = ParsedXml<VisitorsLibrary>(R"(<visitors><visitor name="chef"/>
    <android_visitors><visitor name="robot"/></android_visitors> <ios_visitors><visitor name="apple"/></ios_visitors>
  </visitors>)");
  // The common list and the two platform lists stay apart after the parse: robot and apple do not
  // show up among the common visitors.
  EXPECT_EQ(library.Visitors, std::vector<VisitorsLibrary::VisitorEntry>{{"chef"}});
  EXPECT_EQ(library.AndroidVisitorSettings.Visitors, std::vector<VisitorsLibrary::VisitorEntry>{{"robot"}});
  EXPECT_EQ(library.IOSVisitorSettings.Visitors, std::vector<VisitorsLibrary::VisitorEntry>{{"apple"}});

  // An empty element yields all three timings from their defaults.
  const auto timings = ParsedXml<AutoserveInfo>("<autoserve/>");
  EXPECT_EQ((std::vector{timings.AfterCombainDelay, timings.MinTreshold, timings.ApplyDelay}),
            (std::vector{1.f, 2.f, 0.5f}));
}

TEST(DefinitionRecords, ABalanceRuleKnowsTheKindOfItsTarget) {
  // The first rule has a target and no limit, the second a limit and no target, so both optional
  // parts are seen filled and the target is also seen empty.
  const auto balance = ParsedXml<AutoBalanceInfo>(R"(<auto count_step="5">
    <wait start="30" min="14" max="50" step="2"/>
    <rules><rule spawn="-1.5"><target type="likes"/></rule><rule><limit type="not_away_visitors"/></rule></rules>
    <cities><city name="Rome" min_loses="0.1" max_loses="0.3"/></cities>
  </auto>)");
  EXPECT_EQ(balance.Wait.Start.Sec(), 30);
  EXPECT_EQ(balance.Rules.at(0).Target.value().Type, LevelTarget::Types::Likes);
  // Spawn is in seconds and may be negative: -1.5 is kept as -1500 milliseconds, not cut off at
  // zero.
  EXPECT_EQ(balance.Rules[0].Spawn.MsLong(), -1500);
  EXPECT_FALSE(balance.Rules.at(1).Target);
  // The words in the file are in snake case and still match the enumerators, here
  // not_away_visitors and NotAwayVisitors.
  EXPECT_EQ(balance.Rules[1].Limit.value().Type, LevelLimit::Types::NotAwayVisitors);
  EXPECT_FLOAT_EQ(balance.Cities.At("Rome").MaxLoses, 0.3f);
}

TEST(DefinitionRecords, ReadTheMap) {
  const LoggedErrors errors;
  const auto icons = ParsedXml<CityUIIcons>(R"(<city_ui_icons>
    <icon type="chests" use_alternative_bar="true"/> <icon cfg_ver="1" type="Zoo" use_alternative_bar="true"/>
  </city_ui_icons>)")
                         .Icons;
  EXPECT_EQ(icons.at(0).Type, UIIconType::Chests);
  // The first icon asks for the other bar but has no cfg_ver, so the attribute is ignored; the
  // second has cfg_ver 1 and gets it.
  EXPECT_FALSE(icons[0].UseAlternativeBar);
  // Zoo is no known icon type. The icon is kept with the type Diner, and this accounts for the one
  // error counted below.
  EXPECT_EQ(icons.at(1).Type, UIIconType::Diner);
  EXPECT_TRUE(icons[1].UseAlternativeBar);
  EXPECT_EQ(errors.Count(), 1);

  const auto build = ParsedXml<MapBuildInfo>(R"(<build_info><cities><city name="Rome" bundle="rome_build"><regions>
    <region name="Square"><slots><slot name="Well"><items><item name="Marble" level="1" cost="4"/></items></slot></slots></region>
  </regions></city></cities></build_info>)");
  EXPECT_EQ(build.Cities.at(0).Regions.at(0).Slots.at(0).Items.at(0).Cost, 4);

  const auto recommendations = ParsedXml<RecommendationUpgradeInfo>(R"xml(<recommendation_upgrade_info>
    <settings regionId="(Rome,1)" count_next_windows="2"/> <settings regionId="(Rome,1)" count_next_windows="3"/>
  </recommendation_upgrade_info>)xml");
  // The region (Rome,1) is listed twice, with 2 and then 3, and the first entry wins. A region
  // that is not listed gets the default of 1.
  EXPECT_EQ(recommendations.GetSettings({"Rome", 1}).CountNextWindows, 2);
  EXPECT_EQ(recommendations.GetSettings({"Rome", 0}).CountNextWindows, 1);
}

// An icon writes its pin and priority always and its bar only when it is the other one; the campaign's towns know
// their places.
TEST(DefinitionRecords, AnIconWritesItsPinAndPriorityAndTheTownsKnowTheirPlaces) {
  const auto icons = ParsedXml<CityUIIcons>(R"(<city_ui_icons><icon type="DailyTask"/></city_ui_icons>)");
  const std::string written = CustomXmlSerializer().SerializeToNewDocument(icons).OuterXml();
  // The icon was read without pinned or priority, yet both are written out with their default
  // values. A search that finds nothing returns npos, so EXPECT_NE means present and EXPECT_EQ
  // means absent.
  EXPECT_NE(written.find(R"(pinned="false")"), std::string::npos) << written;
  EXPECT_NE(written.find(R"(priority="0")"), std::string::npos) << written;
  EXPECT_EQ(written.find("use_alternative_bar"), std::string::npos) << written;
  EXPECT_EQ(icons.Icons.at(0).Type, UIIconType::DailyTask);

  const auto defs = LoadedConfig<DefsConfig>(
      "<root><cities><city name='NewYork'/><city name='Paris' shortName='pa'/></cities></root>");
  // An assert and not an expect: it ends the test here if a town is missing, so the indexing below
  // cannot run past the end.
  ASSERT_EQ(defs.Cities.size(), 2u);
  // The index is the position in the document, counted from zero; the file does not state it.
  EXPECT_EQ(defs.Cities[1].Index, 1);
  EXPECT_EQ(defs.Cities[1].ShortName, "pa");
}

TEST(DefinitionRecords, TheSideBarsIconsComeWithTheFourthFormat) {
  // The first entry spells out std::pair so that the element type of the list can be deduced; the
  // second entry is then converted to it. The same icon is dropped in format 3 and read in format
  // 4.
  for (const auto& [version, icons] : {std::pair("3", 0u), {"4", 1u}}) {
    const auto defs = LoadedConfig<DefsConfig>(
        Format("<root cfg_ver='{0}'><city_ui_icons><icon type='Chests'/></city_ui_icons></root>", version));
    EXPECT_EQ(defs.CityUIIcons.Icons.size(), icons) << version;
  }
}

TEST(DefinitionRecords, ReadTutorialsAndContentPacks) {
  const auto tutorial = ParsedXml<TutorialInfo>(R"xml(<tutorial region="(Rome,0)" dish="Pizza">
    <blocker name="Basics"/> <step pause="true" event="tap" param="Oven" rev_event="burn" localeKey="Tutorial.Oven"/>
    <skip target="likes" limit="no_such" level="((Rome,0),2)"/>
  </tutorial>)xml");
  EXPECT_EQ(tutorial.Blockers.at(0).Name, "Basics");
  EXPECT_EQ(tutorial.Steps.at(0).LocaleKey, "Tutorial.Oven");
  // A known word fills the target, while the unknown word no_such leaves the limit empty instead
  // of choosing some default kind.
  EXPECT_EQ(tutorial.SkipBehavior.LevelTarget, LevelTarget{LevelTarget::Types::Likes});
  EXPECT_FALSE(tutorial.SkipBehavior.LevelLimit);
  // The level may be written with the town and region bracketed together, and ((Rome,0),2) is the
  // same level as the three plain parts.
  EXPECT_EQ(tutorial.SkipBehavior.LevelId, LevelId("Rome", 0, 2));

  // Each tutorial knows its name and its place in the document.
  const auto defs = LoadedConfig<DefsConfig>(R"(<root><tutorials>
    <tutorial name="Zest"><step event="tap"/></tutorial> <tutorial name="Apron"><step event="tap"/></tutorial>
  </tutorials></root>)");
  std::vector<std::tuple<std::string, std::string, int>> read;
  // Zest comes before Apron in the document, so sorting by name would show up at once as a swapped
  // order or wrong indexes.
  for (const auto& [key, info] : defs.Tutorials) read.emplace_back(key, info.Name, info.Index);
  EXPECT_EQ(read, (std::vector<std::tuple<std::string, std::string, int>>{{"Zest", "Zest", 0}, {"Apron", "Apron", 1}}));

  // Counting begins here, which keeps anything logged by the tutorials above out of the total.
  const LoggedErrors errors;
  // Four packs in formats 2, 2, 1 and 4, all read by the same parser. Each pack keeps its place in
  // the list whether or not its fields could be read, so the indexes below follow the document.
  const auto packs = ParsedXml<CustomUIInfo_Content>(R"(<custom_ui_packs>
    <item cfg_ver="2" name="Winter" hasChef="true">
      <additional_visitors><visitor name="snowman"/></additional_visitors> <contains_pack value="Snow"/>
    </item>
    <item cfg_ver="2" name="Snow" hasEffects="true"><additional_visitors/></item>
    <item cfg_ver="1" name="Old" hasChef="true"><contains_pack value="Snow"/></item>
    <item cfg_ver="4" name="Future" hasChef="true"/>
  </custom_ui_packs>)")
                         .Items;
  // Winter brings a chef, a visitor and another pack and counts as complex. Snow has only its
  // effects and an empty visitor list and does not.
  EXPECT_TRUE(packs.at(0).IsComplexPack());
  EXPECT_EQ(packs[0].ReplacingPacks, std::vector<std::string>{"Snow"});
  EXPECT_FALSE(packs.at(1).IsComplexPack());
  EXPECT_TRUE(packs.at(2).ReplacingPacks.empty()) << "packs within packs came with the second format";
  // The chef attribute is skipped in format 1 as well, although the text says true.
  EXPECT_FALSE(packs[2].HasChef);
  // A copy is needed because packs is const. It keeps the contents of Snow under the name Winter,
  // and the set still takes it for the real Winter: hash and equality must both look at the name
  // alone, or two entries would remain.
  CustomUIContentItem renamed = packs[1];
  renamed.Name = "Winter";
  EXPECT_EQ(std::unordered_set<CustomUIContentItem>({packs[0], renamed}).size(), 1u) << "a pack is its name";
  EXPECT_TRUE(packs.at(3).IsEmpty()) << "a pack from a newer format is left at its defaults";
  EXPECT_FALSE(packs[3].HasChef);
  EXPECT_EQ(errors.Count(), 1) << "its version is reported";
}

TEST(TaskInfo, ItsKindChoosesItsClass) {
  const LoggedErrors errors;
  // The same object is handed to every load, so comparing pointers later tells whether the
  // fallback itself came back or a new task was made.
  const auto fallback = std::make_shared<TaskInfo>(TaskInfo::Types::Like);
  const auto load = [&](const char* xml) {
    return TaskInfo::CreateFromXmlNode(XmlDocument::Parse(xml).Root(), fallback);
  };
  // Each kind of task is read and saved again and must give back the same attributes. The level
  // row keeps its empty city, so an empty town is written out and not dropped.
  for (const char* xml : {
           "<root type='visitor' target='5' npc='2' city='Rome' name='normal_1'/>",
           "<root type='food' target='9' npc='0' food='Cola' city='Rome' region='1'/>",
           "<root type='level' target='3' npc='1' city=''/>",
           "<root type='battlepass' target='40' npc='0'/>",
       }) {
    // The source is passed through the parser too, so that both sides are printed in the same
    // style; the literals use single quotes.
    EXPECT_EQ(SavedXml(*load(xml)), XmlDocument::Parse(xml).OuterXml());
  }
  // The cast to a reference throws if the object is of another class, so this line checks the
  // class as well as the result. It also shows that the type may be capitalised and that target
  // and npc may be left out.
  EXPECT_EQ(dynamic_cast<LevelTaskInfo&>(*load("<root type='Level' city='Rome'/>")).GetGenType(),
            LevelTaskInfo::LevelTypes::City);
  // A missing type leads quietly to the fallback and logs nothing, while an unknown type, tried
  // next, reaches the same fallback with errors.
  EXPECT_EQ(load("<root target='7'/>"), fallback);
  EXPECT_EQ(errors.Count(), 0);

  EXPECT_EQ(load("<root type='dance'/>"), fallback);
  EXPECT_EQ(errors.Count(), 2) << "the factory's own error, then the task's";
  EXPECT_EQ(load("<root type='12'/>"), fallback);
  // One message for dance and one for 12: a number that matches no kind is treated like an unknown
  // word.
  EXPECT_EQ(errors.Count("Wrong task type: "), 2);
  // A food task with no city, or with an empty one, throws instead of giving the fallback. The
  // level task above accepts an empty city.
  EXPECT_THROW(load("<root type='food' food='Cola'/>"), InvalidOperationException);
  EXPECT_THROW(load("<root type='food' food='Cola' city=''/>"), InvalidOperationException);
}

// A visitor or level task bound to a town is worded apart from one that is not; the kinds keep their document names.
TEST(TaskInfo, ATaskBoundToATownIsItsOwnKind) {
  // The kind is worked out from CityName when GetGenType is called, so setting the field on a
  // default task is enough.
  const auto visitor = [](const char* city) {
    VisitorTaskInfo task;
    task.CityName = city;
    return task.GetGenType();
  };
  const auto level = [](const char* city) {
    LevelTaskInfo task;
    task.CityName = city;
    return task.GetGenType();
  };
  EXPECT_EQ(visitor(""), VisitorTaskInfo::VisitorTypes::Common);
  EXPECT_EQ(visitor("Rome"), VisitorTaskInfo::VisitorTypes::CityVisitor);
  EXPECT_EQ(level(""), LevelTaskInfo::LevelTypes::Common);
  EXPECT_EQ(level("Rome"), LevelTaskInfo::LevelTypes::City);
  // Kinds are written in snake case, while the parser further down also takes the spelling used in
  // code.
  EXPECT_EQ(ConvertToString(VisitorTaskInfo::VisitorTypes::CityVisitor), "city_visitor");
  EXPECT_EQ(ConvertToString(LevelTaskInfo::LevelTypes::City), "city");
  EXPECT_EQ(ConvertToString(TaskInfo::Types::WinStreak), "win_streak");
  EXPECT_EQ(EnumFactory<VisitorTaskInfo::VisitorTypes>::Parse("CityVisitor"),
            VisitorTaskInfo::VisitorTypes::CityVisitor);
  const LoggedErrors errors;
  // An unknown word is not fatal here: it gives Common and logs one error.
  EXPECT_EQ(EnumFactory<LevelTaskInfo::LevelTypes>::Parse("zoo"), LevelTaskInfo::LevelTypes::Common);
  EXPECT_EQ(errors.Count(), 1);
}

TEST(TestingConfig, ReadsTestsAndWhatTheirGroupsChange) {
  // The group More appears twice, once in the test with its cohort bounds and once under overrides
  // with what it changes; the name is what ties the two together.
  const auto config = LoadedConfig<TestingConfig>(R"(<root>
    <testing name="Lives" enabled="true" start_time="2027-01-01"><group name="More" cohort_min_value="a" cohort_max_value="f"/></testing>
    <overrides><group name="More">
      <override name="/root/common/@lives" value="7"/> <replace_config name="CityConfig" old_variant="Rome" new_variant="RomeEasy"/>
    </group></overrides>
  </root>)");
  EXPECT_EQ(config.Testings.at(0).StartDigit, TestingConfig::DefaultStartDigit);
  EXPECT_EQ(config.Testings[0].Length, 1) << "the last character of the id is the cohort";
  // Cohort bounds are turned to upper case on reading, so f becomes F.
  EXPECT_EQ(config.Testings[0].Groups.at(0).CohortMaxValue, "F");
  const OverrideGroupInfo& group = config.Overrides.Groups.At("More");
  // The overrides group states neither flag: by default it is enabled and does not persist.
  EXPECT_TRUE(group.Enabled);
  EXPECT_FALSE(group.Persist);
  // The key is the whole path as written in the file, down to the attribute.
  EXPECT_EQ(group.Overrides.At("/root/common/@lives"), "7");
  EXPECT_EQ(group.ReplaceConfigs.at(0).NewVariant, "RomeEasy");
  EXPECT_EQ(group.Name, "More") << "named by its key";

  // A group, or an override within one, given twice spoils the whole file: the loader takes none of it.
  const auto load = [](std::string_view xml) { return TestingConfig().Load(XmlDocument::Parse(xml).Root()); };
  EXPECT_ANY_THROW(load("<root><overrides><group name='A'/><group name='A'/></overrides></root>"));
  EXPECT_ANY_THROW(
      load("<root><overrides><group name='A'><override name='x' value='1'/>"
           "<override name='x' value='2'/></group></overrides></root>"));
  // Two groups with different names load well, which shows that the throws above come from the
  // repeated names.
  EXPECT_TRUE(load("<root><overrides><group name='A'/><group name='B'/></overrides></root>"));

  EXPECT_EQ(LoadedConfig<VersionConfig>("<root><common version='1.2'/></root>").Common.value().Version, "1.2");

  // Written back, a test leaves out the level limit, the start digit and the cohort bounds it holds at their defaults.
  TestingConfig plain;
  // Leaves everything at its default except the name and one group with empty bounds. The second
  // config below sets each of the four attributes to something else.
  plain.Testings.push_back({.Name = "Plain", .Groups = {TestingGroupInfo("G", "", "", "")}});
  TestingConfig set;
  set.Testings.push_back({.Name = "Set",
                          .MaxUserLevel = LevelId("Rome", 0, 3),
                          .StartDigit = 2,
                          .Length = 2,
                          .Groups = {TestingGroupInfo("G", "", "1", "7F")}});
  const std::string written = CustomXmlSerializer().SerializeToNewDocument(plain).OuterXml();
  // Each attribute must be missing from the plain text and present in the other one. The second
  // half guards the list itself, since a misspelt name would be missing from both.
  for (const char* left : {"max_user_level", "start_digit", "cohort_min_value", "cohort_max_value"}) {
    EXPECT_EQ(written.find(left), std::string::npos) << left << " in " << written;
    EXPECT_NE(CustomXmlSerializer().SerializeToNewDocument(set).OuterXml().find(left), std::string::npos) << left;
  }
  // Length is written even when it holds its default of 1, unlike the four attributes above.
  EXPECT_NE(written.find(R"(length="1")"), std::string::npos) << written;
}

TEST(Config_Locale, NestingMakesDottedIds) {
  const LoggedErrors errors;
  // Common.Yes appears three times: empty, then Sure, then Yes in a second Common block. The last
  // text wins, and only one duplicate is logged, because the empty text does not count as an
  // entry. Tournaments has no text and gets no entry of its own, but its name still goes into the
  // id of its child.
  const auto locale = LoadedXml<Config_Locale>(R"(<root>
    <Common text="All"><Yes text=""/><Yes text="Sure"/><Tournaments><StdName_1 text="Ann"/></Tournaments></Common>
    <Common><Yes text="Yes"/></Common>
  </root>)");
  EXPECT_EQ(locale.Translations,
            (OrderedMap<std::string, std::string>{
                {"Common", "All"}, {"Common.Yes", "Yes"}, {"Common.Tournaments.StdName_1", "Ann"}}));
  // The number is completed to the id Common.Tournaments.StdName_1.
  EXPECT_EQ(locale.GetStdName(1), "Ann");
  EXPECT_EQ(errors.Count("Duplicate entries in loc file for 'Common.Yes'"), 1);
  EXPECT_EQ(errors.Count(), 1);
}

TEST(DefinitionRecords, AdvertSettingsAreReadAndEachPlacementKnowsItsKindOfPlayer) {
  const auto adverts = ParsedXml<AdvertisementInfo>(R"xml(<advertisement>
    <ironsource google="g-key"/> <tapjoy ios="t-ios"/>
    <place name="map">
      <placement payer="false" cohorts="new,old" min_level="(NewYork,0,3)"><limit per_day="4"/></placement>
      <placement payer="Yes" min_days_since_purchase="2"/> <placement payer="n"/> <placement payer="any"/> <placement/>
    </place>
  </advertisement>)xml");
  EXPECT_EQ(adverts.IronSource.Google, "g-key");
  EXPECT_EQ(adverts.IronSource.IOS, "Test_iOS") << "an unnamed key keeps its test value";
  EXPECT_EQ(adverts.Tapjoy.IOS, "t-ios");
  const auto& placements = adverts.Places.At("map").Placements;
  // Stops the test when the count is wrong, since the fixed indexes and the loop over kinds below
  // rely on five placements.
  ASSERT_EQ(placements.size(), 5u);
  // The cohort names are stored in upper case, whatever the file uses.
  EXPECT_EQ(placements[0].Cohorts, "NEW,OLD");
  EXPECT_EQ(placements[0].MinLevel, LevelId::FromString("(NewYork,0,3)"));
  EXPECT_EQ(placements[0].Limit.PerDay, 4);
  EXPECT_EQ(placements[1].MinDaysSincePurchase, 2);
  using Payer = AdvertisementInfo::PayerType;
  // The expected kinds in document order: false, Yes, n, any, and no attribute. Yes and no are
  // understood as whole words, single letters or booleans, while any and a missing attribute both
  // give the value 3.
  const Payer kinds[] = {Payer::NonPayer, Payer::Payer, Payer::NonPayer, Payer{3}, Payer{3}};
  for (size_t i = 0; i < placements.size(); ++i) EXPECT_EQ(placements[i].Payer, kinds[i]) << i;
}
