/*
 * Feeds small inline XML documents to the event configs and checks the records that come out, the
 * documents that are refused and the errors that are logged. Most cases load a whole config or
 * parse a single event element, then compare fields with literals, so the XML and the expectations
 * below it must be changed together. Recurring themes are attributes gated by cfg_ver, fallbacks
 * for missing or unreadable values, the order in which lists end up, and ids that levels take from
 * their position. Cases that count errors create their LoggedErrors object before the parsing
 * whose messages they expect. The overlap helper is shared by all the schedule types and differs
 * per type just in the layout, the duration unit and the wording of the error.
 */
#include <gtest/gtest.h>

#include <limits>
#include <tuple>
#include <vector>

#include "base/format.h"
#include "cooking/state/config/advent_calendar_config.h"
#include "cooking/state/config/battle_pass_config.h"
#include "cooking/state/config/charity_event_config.h"
#include "cooking/state/config/chef_card_config.h"
#include "cooking/state/config/chests_config.h"
#include "cooking/state/config/event_validation.h"
#include "cooking/state/config/extra_content_event_config.h"
#include "cooking/state/config/extra_map_configs.h"
#include "cooking/state/config/happy_chef_config.h"
#include "cooking/state/config/login_reward_configs.h"
#include "cooking/state/config/marathon_config.h"
#include "cooking/state/config/sale_config.h"
#include "cooking/state/config/tournament_configs.h"
#include "support/logged_errors.h"
#include "support/xml_samples.h"

namespace {

/// `layout` is a document with {0} and {1} for the attributes of two events; an hour is `hour` in its unit.
template <class Config>
void ExpectOverlapsRefused(const char* layout, int hour = 1) {
  // One helper runs for a dozen or so types, so a failure has to say which config it came from.
  SCOPED_TRACE(TypeName(typeid(Config)));
  const LoggedErrors errors;
  // The later event is put first in the document, so an overlap has to be found whatever the file
  // order. Early starts at 10:00 and lasts two hours in the config's own unit, which puts its end
  // at 12:00.
  const auto withLaterStart = [&](const char* time) {
    return Format(layout, Format("name='Late' start='2027-01-01 {0}' duration='1'", time),
                  Format("name='Early' start='2027-01-01 10-00' duration='{0}'", 2 * hour));
  };
  // The end of an event is exclusive: one that starts at 12:00, the very moment the other ends,
  // does not overlap and logs nothing.
  EXPECT_TRUE(IsAcceptedConfig<Config>(withLaterStart("12-00")));
  EXPECT_EQ(errors.Count(), 0);
  // One minute earlier, 11:59 falls inside the 10:00 to 12:00 window and the whole config is
  // refused.
  EXPECT_FALSE(IsAcceptedConfig<Config>(withLaterStart("11-59")));
  // Sales are identified by their start time in the message, the other types by name. In both
  // texts the event with the earlier start is mentioned first, although it stands second in the
  // document. The exact count also proves that one clash is reported once.
  const bool hasNames = !std::is_same_v<Config, SaleConfig>;
  EXPECT_EQ(errors.Count(hasNames ? "events 'Early' and Late' overlapped." : "events '01/01/2027 10:00:00' and"), 1);
}

}  // namespace

TEST(EventConfigs, EveryScheduleRefusesOverlaps) {
  // Nearly all the schedules share this shape. The placeholders stand inside the tags because the
  // helper fills in whole attribute lists.
  const char* events = "<root><events><event {0}/><event {1}/></events></root>";
  ExpectOverlapsRefused<ExtraMapConfig>(events);
  ExpectOverlapsRefused<FoodCourtConfig>(events);
  ExpectOverlapsRefused<LargeFTConfig>(events);
  ExpectOverlapsRefused<DinerConfig>(events);
  ExpectOverlapsRefused<ExtraContentEventConfig>(events);
  ExpectOverlapsRefused<MarathonConfig>(events);
  ExpectOverlapsRefused<CharityEventConfig>(events);
  ExpectOverlapsRefused<HappyChefConfig>(events);
  ExpectOverlapsRefused<AdventCalendarConfig>(events);
  const char* tournaments = "<root><tournaments><tournament {0}/><tournament {1}/></tournaments></root>";
  ExpectOverlapsRefused<TournamentsConfig>(tournaments);
  ExpectOverlapsRefused<ClansTournamentsConfig>(tournaments);
  // Battle pass durations are in minutes, so an hour is 60 and Early gets duration 120. Its events
  // also sit directly under the root, without a list element.
  ExpectOverlapsRefused<BattlePassConfig>("<root><event {0}/><event {1}/></root>", 60);
  // The root carries cfg_ver 2 because that is the layout whose cards are listed under this
  // element; the older layout uses challenge_cards, as the chef card case further down shows.
  ExpectOverlapsRefused<ChefCardConfig>("<root cfg_ver='2'><cards><card {0}/><card {1}/></cards></root>");
  ExpectOverlapsRefused<SaleConfig>("<root><sales><sale {0}/><sale {1}/></sales></root>");
}

TEST(EventConfigs, AScheduleDropsFractionsOfASecondAndSurvivesHugeDurations) {
  const DateTime start(2027, 1, 1);
  const auto isValid = [&](TimeDelta duration) {
    // Calls the overlap check directly with two hand-made entries, so no config type is involved
    // and int merely fills the type argument. B always starts 59.5 seconds after A.
    return Validation_Event::IsStartTimeValid(typeid(int), {{"A", start, duration}, {"B", start.AddSeconds(59.5), {}}});
  };
  // Taken exactly, A ends at 59.9 s and would overlap B by 0.4 s. With the fractions dropped both
  // times become 59 s, and touching is allowed.
  EXPECT_TRUE(isValid(TimeDelta::FromSec(59.9f)));
  // A hundred million hours is more than eleven thousand years. The answer must be a plain refusal
  // for overlap, not an exception or a wrapped end time that lands before B.
  EXPECT_FALSE(isValid(TimeDelta::FromHours(1e8f)));
}

TEST(EventConfigs, AnEventMapNumbersItsLevelsWithItsOwnType) {
  const LoggedErrors errors;
  // The event lists three regions, one of them without a value, while the city has an empty region
  // 0 and a region 1 with two levels. The checks below depend on that arrangement.
  const auto config = LoadedConfig<FoodCourtConfig>(R"xml(<root>
    <common unlock_level="((Rome,0),9)"/>
    <events><event name="Fair" start="2027-03-01" duration="1.5">
      <region value="(Rome,1)"/> <region/> <region value="(Rome,0)"/>
      <reward_level value="6" immortality="30"><reward real="4"/></reward_level>
    </event></events>
    <cities><city name="Rome">
      <region/>
      <region><level_info/><level_info>
        <level><sublevel><target type="dishes" count="12"/></sublevel></level>
        <kits><kit name="Oven"/><kit name="Oven"/></kits> <upgrades><upgrade name="Oven" value="2"/></upgrades>
        <aliases><alias name="Margherita"/></aliases>
      </level_info></region>
    </city></cities>
  </root>)xml");
  const auto& event = config.Events.at(0);
  // The nested text form reads as city, region index, level index: ((Rome,0),9) is level 9 of
  // region 0 in Rome.
  EXPECT_EQ(config.Common.UnlockLevel, LevelId("Rome", 0, 9));
  // Food court durations are in hours, so 1.5 ends the event at 01:30.
  EXPECT_EQ(event.EndTime(), DateTime(2027, 3, 1, 1, 30));
  // The region element without a value is dropped instead of becoming an empty id, which leaves
  // two of the three.
  EXPECT_EQ(event.Regions.size(), 2u);
  EXPECT_EQ(event.Rewards.at(0).Immortality, 30);

  const EventLevelInfo& level = config.Cities.at(0).Regions.at(1).Levels.at(1);
  // Nothing in the XML states an id. City, region 1 and level 1 come from the element positions,
  // and the FoodCourt type comes from the config that owns the level.
  EXPECT_EQ(level.LevelInfo.GetSubLevelId(0), SubLevelId(LevelId("Rome", 1, 1, LevelType::FoodCourt), 0));
  // The Oven kit is listed twice and kept once.
  EXPECT_EQ(level.Kits.size(), 1u);
  EXPECT_EQ(level.Upgrades.At("Oven"), 2);
  EXPECT_EQ(level.Aliases.at(0), "Margherita");

  // Region 1 has levels and passes. Region 0 exists but holds none, so the event that refers to it
  // is refused and the error names that region.
  EXPECT_FALSE(Extensions_Validation::IsValidRegions(config.Events, config.Cities));
  EXPECT_EQ(errors.Count("event 'Fair' don't have balance for (Rome,0)"), 1);
  // The total of one also shows that loading itself logged nothing, neither for the repeated kit
  // nor for the region without a value.
  EXPECT_EQ(errors.Count(), 1);
}

TEST(EventConfigs, ReadTheTruckAndTheDiner) {
  const auto truck = ParsedXml<ExtraMapConfig::EventInfo>(
      "<event region='(Rome,1)' duration='1.234' local_time='true' override='true' immortality='60'>"
      "<reward real='3'/></event>");
  // The duration 1.234 is cut to 1.23 hours, that is 4428 s. Unrounded it would be 4442.4 s, far
  // outside the half-second tolerance, so the check does tell the two apart.
  EXPECT_NEAR(truck.Duration.Span.TotalSeconds(), 1.23 * 3600, 0.5) << "hours to two places";
  // Force is absent from the element and must stay false while its neighbours are set.
  EXPECT_TRUE(truck.LocalTime && truck.Override && !truck.Force);
  EXPECT_EQ(truck.Reward.Price.Real, 3);

  // The same element is parsed under different versions, so any difference between the results is
  // due to cfg_ver alone.
  const auto diner = [](int version) {
    return ParsedXml<DinerConfig::EventInfo>(Format(R"(<event cfg_ver="{0}" map_scene="Old" custom_name="Winter">
      <steps><step level_count="3"/><step level_count="6" immortality="15"/></steps></event>)",
                                                    version));
  };
  EXPECT_EQ(diner(1).CustomName, "Default");
  // map_scene goes the other way from custom_name: version 2 still reads it, while version 3
  // ignores it and leaves the field empty.
  EXPECT_EQ(diner(2).MapScene, "Old");
  EXPECT_EQ(diner(3).MapScene, "");
  EXPECT_EQ(diner(3).CustomName, "Winter");
  // A level count alone is no reward. The second step has no reward element either, but its 15 of
  // immortality counts as one.
  EXPECT_FALSE(diner(3).Steps.at(0).HasReward());
  EXPECT_TRUE(diner(3).Steps.at(1).HasReward());

  // Each attribute from the version that brought it; an element newer than its record keeps every default.
  const auto stepped = [](int version) {
    return ParsedXml<LargeFTConfig::EventInfo>(Format(
        R"(<event cfg_ver="{0}" name="Run" start="2027-02-03 04-05" use_custom_sharing="true" custom_name="Gold"/>)",
        version));
  };
  // Version 0 takes the name but neither of the later attributes, which keep their defaults
  // although the XML sets both.
  EXPECT_EQ(std::tuple(stepped(0).Name, stepped(0).UseCustomSharing, stepped(0).CustomName),
            std::tuple("Run", false, "Default"));
  EXPECT_EQ(std::tuple(stepped(1).UseCustomSharing, stepped(1).CustomName), std::tuple(true, "Default"));
  EXPECT_EQ(stepped(3).Start, DateTime(2027, 2, 3, 4, 5));
  // Read as the parser refuses it: what it says of itself is not taken.
  const auto refused = []<class Event>(std::string_view xml, Event event) {
    // The record is the lambda's own copy and is returned after the failed parse, so the caller
    // can see that the attempt left the defaults in place. The document is a local because the
    // parser reads from its nodes; the first child of the document node is the event element.
    const XmlDocument document = XmlDocument::Parse(xml);
    EXPECT_FALSE(CustomXmlParser::ParseConfig(event, *document.Node().Children()));
    return event;
  };
  // Version 3 of this record was read above, so 4 is the first one refused. All the attributes are
  // well formed, which leaves the version as the sole reason.
  const auto late = refused(R"(<event cfg_ver="4" name="Run" start="2027-02-03 04-05" use_custom_sharing="true"/>)",
                            LargeFTConfig::EventInfo());
  EXPECT_EQ(std::tuple(late.Name, late.UseCustomSharing, late.Start), std::tuple("", false, DateTime::MinValue()));
  // The truck's record has no versions beyond the unnumbered one, so cfg_ver 1 is already too new.
  const auto newer = refused("<event cfg_ver='1' name='New' reset='true'/>", ExtraMapConfig::EventInfo());
  EXPECT_TRUE(newer.Name.empty() && !newer.Reset);
  // The counterpart to the refusal above: reset is taken once the version attribute is gone.
  EXPECT_TRUE(ParsedXml<ExtraMapConfig::EventInfo>("<event name='Old' reset='true'/>").Reset);
  // A start in another form is the smallest date, whose window is long past.
  EXPECT_EQ(ParsedXml<ExtraMapConfig::EventInfo>("<event start='03/02/2027'/>").Start, DateTime::MinValue());
  // The default art variant is left out of what is written.
  const auto written = [](const LargeFTConfig::EventInfo& event) {
    return CustomXmlSerializer().SerializeToNewDocument(event).OuterXml();
  };
  EXPECT_EQ(written(stepped(1)).find("custom_name"), std::string::npos) << written(stepped(1));
  // Shows that the omission above depends on the value and not on the attribute: a name other than
  // the default is written out.
  EXPECT_NE(written(stepped(3)).find(R"(custom_name="Gold")"), std::string::npos) << written(stepped(3));
}

TEST(EventConfigs, ReadTheExtraContentEvent) {
  // The first event is complete and carries the versions its parts need. The second holds the odd
  // values: an unknown mode, notices with a version that is too new, and an item with no version.
  // The level definitions below them test numbering and point rewards.
  const auto config = LoadedConfig<ExtraContentEventConfig>(R"xml(<root>
    <events>
      <event name="Garden" mode="mapupgrade" region="(Garden,0)" start="2027-04-01" duration="240">
        <steps><step level_count="5"><reward gold="100" build_points="5" city="Rome"/></step></steps>
        <notifications middle="2027-04-05 12-00"/>
        <placements><placement type="AfterWin" param="-1" name="garden_won"/></placements>
        <upgrade_info><categories><category name="Pond">
          <items><item cfg_ver="1" name="Lilies" level="1" cost="20" premiumCost="3"/></items>
          <blocking_categories><category name="Path" level="2"/></blocking_categories>
        </category></categories></upgrade_info>
      </event>
      <event name="Typo" mode="Sideways" start="2028-01-01">
        <notifications cfg_ver="2" end="2028-01-02"/>
        <upgrade_info><categories><category name="Path"><items><item name="Gravel" premiumCost="4"/></items>
        </category></categories></upgrade_info>
      </event>
    </events>
    <levels_defs><city name="Garden"><region>
      <branches><branch name="pond" parent_level_index="1">
        <open_cost extra_level_points="40" real="3"/> <reward gold="9"/> <levels><level_info/><level_info/></levels>
      </branch></branches>
      <level_info/><level_info/>
      <extra_point_level_reward default_reward="5">
        <level_reward level_number="2" points="7"/> <level_reward level_number="2" points="8"/>
        <level_reward level_number="1" points="9" branch="pond"/>
      </extra_point_level_reward>
    </region></city></levels_defs>
    <city_balance><city name="Garden" min_loses="0.1" max_loses="0.25"/></city_balance>
  </root>)xml");
  const auto& event = config.Events.at(0);
  EXPECT_EQ(event.Mode, ExtraContentEventMode::MapUpgrade);
  // Sideways is no known mode and falls back to LinearProgress; the event itself stays in the
  // list.
  EXPECT_EQ(config.Events.at(1).Mode, ExtraContentEventMode::LinearProgress);
  const std::string written = CustomXmlSerializer().SerializeToNewDocument(config).OuterXml();
  EXPECT_NE(written.find("mode=\"mapupgrade\""), std::string::npos)
      << "read in any case, written in lower case: " << written;
  // The reward element names Rome, yet the price belongs to Garden, the city of the event.
  // Comparing the saved forms covers the whole price at once, so a stray currency or city would
  // show up.
  EXPECT_EQ(SavedXml(event.Steps.at(0).Reward.Price), SavedXml(PriceInfo::FromGold("Garden", 100)));
  EXPECT_EQ(event.NotificationTime.value().Middle, DateTime(2027, 4, 5, 12));
  EXPECT_EQ(event.Placements.at(0).Type, ExtraContentPlacementType::AfterWin);
  const auto& pond = event.MapUpgradeInfo.value().Categories.at(0);
  // The item declares cfg_ver 1, which its premium cost needs; the unversioned Gravel item below
  // is given a cost too and ends up with 0.
  EXPECT_EQ(pond.Items.at(0).PremiumCost, 3);
  EXPECT_EQ(pond.BlockingCategories.at(0).Level, 2);
  // Newer notices than the record knows keep every time unset; an item older than spoon prices has none.
  const auto& typo = config.Events.at(1);
  // The optional still holds a value here, since the element is present. Code that reads it must
  // check the single times and not just whether notices exist.
  EXPECT_EQ(typo.NotificationTime.value().End, DateTime());
  EXPECT_EQ(typo.MapUpgradeInfo.value().Categories.at(0).Items.at(0).PremiumCost, 0);
  // The balance is looked up by city name, and the entry repeats that name. A quarter is exact in
  // binary, so comparing floats for equality is fine here.
  EXPECT_EQ(config.CityBalance().At("Garden").MaxLoses, 0.25f);
  EXPECT_EQ(config.CityBalance().At("Garden").CityName, "Garden");

  const EventRegionInfo& region = config.LevelsDefs.at(0).Regions.at(0);
  const RoadBranchInfo& branch = region.BranchesInfo.at(0);
  // A branch level's id is built from the region, the branch's parent level index, its name and
  // the level's own position. Both numbers are 1 here: parent_level_index is 1 and this is the
  // second level of the branch.
  EXPECT_EQ(branch.Levels.at(1).Id, LevelId(region.Id, 1, LevelType::ExtraContent, "pond", 1));
  // The reward names no city itself and gets the one whose definition encloses the branch.
  EXPECT_EQ(branch.Reward.Price.CityName, "Garden");
  // The element also asks for 3 real, which must not end up in the cost: a branch is opened with
  // points alone.
  EXPECT_EQ(SavedXml(branch.OpenCost), SavedXml(PriceInfo::FromExtra(40))) << "points only";
  const auto points = [&](const EventLevelInfo& level) {
    return region.ExtraPointRewardInfo.value().GetLevelReward(level.Id);
  };
  // Main road level 0 has no entry and gets the default 5. Level 1 is level_number 2, listed with
  // 7 and then 8, and the first entry wins. Branch level 0 matches the pond entry and gets 9,
  // which main level 0 does not. Branch level 1 gets 5, not the main road's 7, because entries
  // without a branch do not apply to side roads.
  EXPECT_EQ((std::vector{points(region.Levels[0]), points(region.Levels[1]), points(branch.Levels[0]),
                         points(branch.Levels[1])}),
            (std::vector{5, 7, 9, 5}));
}

// The event's own switches: its road's mode, its placements' kinds, its lives and its first notice.
TEST(EventConfigs, AnExtraContentEventsModesPlacementsAndSwitchesFallBackAsTheyShould) {
  const LoggedErrors errors;
  const auto config = LoadedConfig<ExtraContentEventConfig>(R"xml(<root><events>
      <event name="Plain" start="2027-04-01" duration="24">
        <placements><placement type="" name="blank"/><placement type="Later" name="odd"/>
          <placement type="AfterLevelLose" param="3" name="third"/></placements></event>
      <event name="Built" mode="MapUpgrade" start="2027-05-01" duration="24" require_lives="true"
             map_scene="ExtraMap_Garden" upgrades_content_bundle="garden_upgrades" bundle_custom_content="Garden">
        <notifications cfg_ver="1" disable_first_notification="true" end="2027-05-02"/></event>
      <event name="Odd" mode="Sideways" start="2027-06-01" duration="24">
        <notifications disable_first_notification="true"/></event>
    </events></root>)xml");
  const auto& plain = config.Events.at(0);
  EXPECT_EQ(plain.Mode, ExtraContentEventMode::LinearProgress) << "no mode is an ordinary road";
  EXPECT_FALSE(plain.RequireLives);
  // Without a notifications element the optional is empty, unlike an element that is present but
  // has nothing usable in it.
  EXPECT_FALSE(plain.NotificationTime);
  // A blank type and an unknown one both become None. The placements are kept, so later ones do
  // not shift: the third is still at index 2.
  EXPECT_EQ(plain.Placements.at(0).Type, ExtraContentPlacementType::None);
  EXPECT_EQ(plain.Placements.at(1).Type, ExtraContentPlacementType::None);
  EXPECT_EQ(plain.Placements.at(2).Type, ExtraContentPlacementType::AfterLevelLose);
  EXPECT_EQ(plain.Placements.at(2).Param, 3);

  const auto& built = config.Events.at(1);
  // Written in mixed case here and in lower case in the previous test; both spellings give the
  // same mode.
  EXPECT_EQ(built.Mode, ExtraContentEventMode::MapUpgrade);
  EXPECT_TRUE(built.RequireLives);
  EXPECT_EQ(built.MapSceneName, "ExtraMap_Garden");
  EXPECT_EQ(built.UpgradesContentBundle, "garden_upgrades");
  EXPECT_EQ(built.BundleCustomContent, "Garden");
  // This element declares version 1, so the switch is honoured; the Odd event sets the same
  // attribute without a version.
  EXPECT_TRUE(built.NotificationTime.value().DisableFirstNotification);
  // A date without a time means midnight at the start of that day.
  EXPECT_EQ(built.NotificationTime.value().End, DateTime(2027, 5, 2));

  const auto& odd = config.Events.at(2);
  EXPECT_EQ(odd.Mode, ExtraContentEventMode::LinearProgress);
  EXPECT_FALSE(odd.NotificationTime.value().DisableFirstNotification) << "read from the notices' version 1 on";
  // At least one, because the test does not fix how many times the bad value is reported.
  EXPECT_GE(errors.Count("Sideways"), 1) << "an unknown mode is named in the log";
}

TEST(EventConfigs, AnEventLevelWritesBackWhatItRead) {
  const auto level = LoadedXml<EventLevelInfo>(R"(<level_info>
    <upgrades><upgrade name="Oven"/><upgrade name="Grill" value="x"/></upgrades></level_info>)");
  // An upgrade without a value and one whose value is not a number are both kept at level 0, not
  // dropped.
  EXPECT_EQ(level.Upgrades.At("Oven"), 0);
  EXPECT_EQ(level.Upgrades.At("Grill"), 0);
  EXPECT_TRUE(level.Aliases.empty());
  const std::string written = SavedXml(level);
  // Empty aliases are left out when saving, whereas the kits, just as absent from the input, are
  // still written, as the next comparisons need.
  EXPECT_EQ(written.find("<aliases"), std::string::npos) << written;
  // A missing element would give npos, the largest position, so these two comparisons check the
  // order and also that level and kits are present.
  EXPECT_LT(written.find("<level"), written.find("<kits"));
  EXPECT_LT(written.find("<kits"), written.find("<upgrades"));

  // A side road is known by its name everywhere, so one without it is refused.
  EXPECT_ANY_THROW(LoadedXml<RoadBranchInfo>("<branch parent_level_index='2'/>"));
  // An empty name is refused just like a missing one, since branch names are part of level ids and
  // of point reward lookups.
  EXPECT_ANY_THROW(LoadedXml<RoadBranchInfo>("<branch name=''/>"));

  const auto common = ParsedXml<CommonEventInfo>("<common/>");
  EXPECT_FALSE(common.IsPause);
  // Without an unlock_level attribute the field equals a default-built id.
  EXPECT_EQ(common.UnlockLevel, LevelId());
  EXPECT_TRUE(ParsedXml<CommonEventInfo>("<common isPause='true'/>").IsPause);
}

// A points table of only a default pays it everywhere and counts as not empty; one of nothing is empty. Tables read
// alike are equal.
TEST(EventConfigs, APointsTableOfADefaultPaysItEverywhereAndTablesReadAlikeAreEqual) {
  const auto table = [](const char* xml) { return LoadedXml<ExtraPointLevelRewardInfo>(xml); };
  const auto fives = table("<extra_point_level_reward default_reward='5'/>");
  EXPECT_FALSE(fives.IsZero());
  // No entry matches either the main road or the branch, so both lookups end at the default.
  EXPECT_EQ(fives.GetLevelReward(LevelId(RegionId("Garden", 0), 3, LevelType::ExtraContent)), 5);
  EXPECT_EQ(fives.GetLevelReward(LevelId(RegionId("Garden", 0), 1, LevelType::ExtraContent, "pond", 2)), 5);
  EXPECT_TRUE(table("<extra_point_level_reward/>").IsZero());
  // A single entry is enough to make the table count as filled, even though its default was never
  // given.
  EXPECT_FALSE(table("<extra_point_level_reward><level_reward level_number='1' points='2'/></extra_point_level_reward>")
                   .IsZero());
  EXPECT_EQ(fives, table("<extra_point_level_reward default_reward='5'/>"));
  EXPECT_FALSE(fives == table("<extra_point_level_reward default_reward='6'/>"));

  // A city without regions has nothing to number; an event's levels give their ids in order.
  const auto empty = LoadedConfig<FoodCourtConfig>("<root><cities><city name='Rome'/></cities></root>");
  EXPECT_TRUE(empty.Cities.at(0).Regions.empty());
  const auto court = LoadedConfig<FoodCourtConfig>(
      "<root><cities><city name='Rome'><region><level_info/><level_info/></region></city></cities></root>");
  // The ids come back in level order, numbered from 0 within region 0 and typed as food court
  // levels by the config that loaded them.
  EXPECT_EQ(EventLevelInfo::ToLevelId(court.Cities.at(0).Regions.at(0).Levels),
            (std::vector{LevelId(RegionId("Rome", 0), 0, LevelType::FoodCourt),
                         LevelId(RegionId("Rome", 0), 1, LevelType::FoodCourt)}));
}

TEST(EventConfigs, ReadTournaments) {
  const LoggedErrors errors;
  // The input mixes good and odd values: a rating band with its bounds reversed, a league without
  // a number, an unknown target and two tournaments of one name.
  const auto config = LoadedXml<TournamentsConfig>(R"(<root>
    <info grace_minutes="15" group_ttl="2"><subleagues><subleague rating_from="100" rating_to="50" direction="1"/></subleagues></info>
    <tournaments>
      <tournament name="Cup" start="2027-01-01" duration="24" target="combox5" move_up_percent="20">
        <league_rewards><league>
          <rewards><reward place="1" immortality="60"><reward real="10"/></reward></rewards>
          <individual_rewards max_score="200"><reward reward_index="1" reward_percent="12.5"><reward gold="5"/></reward></individual_rewards>
        </league><league league="3"/></league_rewards>
      </tournament>
      <tournament name="Cup" start="2027-02-01" duration="1.5" target="soup"/>
    </tournaments>
  </root>)");
  EXPECT_EQ(config.Info.GraceMinutes, TimeDelta::FromMin(15));
  // The two settings use different units: the grace period is in minutes, the group lifetime in
  // hours.
  EXPECT_EQ(config.Info.ReceivedGroupTTL, TimeDelta::FromHours(2));
  // What the tournament service's pacing falls back to when the file is silent.
  const TournamentsCommonInfo& info = config.Info;
  EXPECT_EQ((std::vector{info.UpdateTime, info.PostCooldown, info.ActivityCooldown, info.StartLeague,
                         info.ScorePageSize, info.HiddenLeague, info.MaxHiddenLeague}),
            (std::vector{60, 10, 10, 1, 20, 2, 0}));
  // The fallback is the largest int, so no smaller league number reaches the limit unless the file
  // sets one.
  EXPECT_EQ(info.MinHardLeague, std::numeric_limits<int>::max());
  const SubLeagueInfo& band = config.Info.SubLeagues.at(0);
  // The file gives the band from 100 down to 50, and the larger bound becomes the maximum
  // whichever attribute holds it. Both ends belong to the band: 50 and 100 are inside, 49.5 is
  // not.
  EXPECT_EQ(band.MaxRating, 100);
  EXPECT_TRUE(band.Contains(50) && band.Contains(75) && band.Contains(100) && !band.Contains(49.5f));

  // Both tournaments are called Cup. The ComboX5 target below proves that the lookup returns the
  // first, because the second has the target soup.
  const TournamentInfo& cup = *config.FindTournament("Cup");
  EXPECT_EQ(cup.Target, ExtraTargetType::ComboX5);
  // A league element without a number is read as league 1; the one after it states 3 and keeps it,
  // so league numbers are not list positions.
  EXPECT_EQ(cup.Rewards.at(0).LeagueIndex, 1);
  EXPECT_EQ(cup.Rewards[0].Rewards.at(0).Reward.Price.Real, 10);
  EXPECT_EQ(cup.Rewards[0].Rewards[0].Immortality, 60);
  EXPECT_EQ(cup.Rewards[0].LeagueIndividualRewardType.MaxScore, 200);
  EXPECT_EQ(cup.Rewards[0].IndividualRewards().at(0).RewardPercent, 12.5f);
  EXPECT_EQ(cup.Rewards[0].IndividualRewards()[0].RewardIndex, 1);
  EXPECT_EQ(cup.Rewards[0].IndividualRewards()[0].Reward.Price.Gold, 5);
  EXPECT_EQ(cup.Rewards.at(1).LeagueIndex, 3);
  EXPECT_TRUE(cup.Rewards[1].IndividualRewards().empty()) << "a league without personal goals";
  // An unknown target does not drop the tournament. It stays at index 1 with the target Unknown,
  // and its end time is still worked out.
  EXPECT_EQ(config.Tournaments.at(1).Target, ExtraTargetType::Unknown);
  EXPECT_EQ(config.Tournaments[1].EndTime(), DateTime(2027, 2, 1, 1, 30));
  // The repeated tournament remains in the list but is switched off, so code that walks the list
  // has to look at Enabled. The repeated name is logged once.
  EXPECT_FALSE(config.Tournaments[1].Enabled);
  EXPECT_EQ(errors.Count("Duplicated tournament for name 'Cup'"), 1);
}

TEST(EventConfigs, ReadChefCardsOfBothLayouts) {
  const auto config = LoadedConfig<ChefCardConfig>(R"(<root cfg_ver="2">
    <cards><card cfg_ver="2" name="May" dish="Soup"><ingredient_reward index="1" real="2"/><dish_reward real="20"/></card></cards>
    <dishes><dish cfg_ver="2" name="Soup">
      <ingredients>
        <ingredient index="1" name="Leek" count="6" drop_probability="3" min_drop_count="1" max_drop_count="4"/>
        <addition_ingredient name="Bowl" opened_from_start="true"/><addition_ingredient name="Spoon"/>
      </ingredients>
      <events_ingredient_reward><event_ingredient_reward name="Diner">
        <ingredient_reward value="2|0|x|5"/> <ingredient_reward index="2" value="3|7"/>
        <ingredient_reward index="1" value="4|7"/>
      </event_ingredient_reward></events_ingredient_reward>
    </dish></dishes>
  </root>)");
  EXPECT_EQ(config.Cards.at(0).DishName, "Soup");
  EXPECT_EQ(config.Cards[0].Reward.at(0).Reward.Price.Real, 2);
  const auto& leek = config.Dishes.at(0).Ingredients().at(0);
  EXPECT_EQ(std::tuple(leek.Count, leek.DropProbability, leek.MinDropCount, leek.MaxDropCount), std::tuple(6, 3, 1, 4));
  const auto& parts = config.Dishes[0].AdditionIngredients();
  // An assertion and not an expectation, because the lines below index the list without a bounds
  // check.
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_TRUE(parts[0].IsOpenedFromStart);
  EXPECT_FALSE(parts[1].IsOpenedFromStart);
  const auto& drops = config.Dishes[0].IngredientRewards.At("Diner").IngredientRewards;
  // Without an index the values are numbered by position from 1. In 2|0|x|5 the zero and the
  // unreadable x are skipped but still use up positions 2 and 3, so 5 is stored under 4.
  EXPECT_EQ(drops.at(0).RewardValues(), (OrderedMap<int, int>{{1, 2}, {4, 5}}));
  // With an index given, just the first number counts and is stored under that index: index 2 with
  // 3|7 gives 2 to 3, and the 7 is ignored.
  EXPECT_EQ(drops.at(1).RewardValues(), (OrderedMap<int, int>{{2, 3}}));
  EXPECT_EQ(drops.at(2).RewardValues(), (OrderedMap<int, int>{{1, 4}})) << "the first ingredient is one index too";

  const auto old = LoadedXml<ChefCardConfig>(
      "<root><challenge_cards><card name='Old'><dish "
      "name='Pie'/></card></challenge_cards><dishes><dish/></dishes></root>");
  // In the older layout a card carries its dish as a nested element, held in an optional, instead
  // of naming it in an attribute.
  EXPECT_EQ(old.Cards.at(0).Dish.value().DishInfoName, "Pie");
  // The file does contain a dish, but the separate dish list is not read from a root without the
  // newer version.
  EXPECT_TRUE(old.Dishes.empty());
}

TEST(EventConfigs, CharityProgressFollowsItsPoints) {
  const auto event = ParsedXml<CharityEventConfig::EventInfo>(R"(<event><points>
    <point key="48" value="1500"/> <point key="0" value="0"/> <point key="24" value="1000"/> <point key="24" value="7"/>
  </points></event>)");
  // The points are sorted by key and the first of two equal keys wins, giving 0 to 0, 24 to 1000
  // and 48 to 1500, with the 7 dropped. Between points the line is straight: 36 is halfway from 24
  // to 48, so 1000 + 500 / 2 = 1250. Outside the range it stays at the nearest end, so -1 gives 0
  // and 60 gives 1500.
  const std::pair<float, float> samples[] = {{-1, 0}, {12, 500}, {24, 1000}, {36, 1250}, {60, 1500}};
  for (const auto& [hours, progress] : samples) EXPECT_EQ(event.Line.Evaluate(hours), progress) << hours;
  // An event without points has an empty line, which must evaluate to 0 and not fail.
  EXPECT_EQ(CharityEventConfig::EventInfo().Line.Evaluate(1), 0);
}

// A charity drive reads its goal, steps and ranks in file order; a step or a rank without a reward keeps an empty one.
TEST(EventConfigs, ReadACharityDrivesGoalStepsAndRanks) {
  const auto drive = ParsedXml<CharityEventConfig::EventInfo>(R"(<event cfg_ver="1" target="5000">
    <steps><step value="100" immortality="30"/><step value="900"><reward real="4"/></step></steps>
    <rankInfos><rankInfo percent="50" leastPoint="10"/><rankInfo percent="20" leastPoint="40"><reward real="2"/>
    </rankInfo></rankInfos></event>)");
  EXPECT_EQ(drive.Target, 5000);
  ASSERT_EQ(drive.Steps.size(), 2u);
  // The first step grants immortality 30, but that is kept apart from the reward, which still
  // counts as empty. Code that asks whether a step gives anything has to look at both.
  EXPECT_EQ(std::tuple(drive.Steps[0].Value, drive.Steps[0].Immortality, drive.Steps[0].Reward.IsEmpty()),
            std::tuple(100, 30, true));
  EXPECT_EQ(std::pair(drive.Steps[1].Value, drive.Steps[1].Reward.IsEmpty()), std::pair(900, false));
  ASSERT_EQ(drive.RankInfos.size(), 2u);
  EXPECT_EQ(std::tuple(drive.RankInfos[0].Percent, drive.RankInfos[0].LeastPoint, drive.RankInfos[0].Reward.IsEmpty()),
            std::tuple(50, 10, true));
  EXPECT_EQ(std::tuple(drive.RankInfos[1].Percent, drive.RankInfos[1].LeastPoint, drive.RankInfos[1].Reward.IsEmpty()),
            std::tuple(20, 40, false));
}

TEST(EventConfigs, ReadStreakEvents) {
  const auto chef = ParsedXml<HappyChefConfig::EventInfo>(R"(<event cfg_ver="2"><steps>
    <step progress="30"><bonus name="TimedEcoFood" duration="15"/></step>
    <step progress="10"><bonus cfg_ver="1" name="TimedWaiter" duration="20"/></step>
  </steps><gold_visitor tip_coef="2"/></event>)");
  // The step with progress 10 comes second in the file but first in the list: steps are sorted by
  // progress.
  EXPECT_EQ(chef.Steps.at(0).Bonuses.at(0).BonusType, HappyChef::BonusType::TimedWaiter);
  EXPECT_EQ(chef.Steps[0].Bonuses[0].Duration, 20);
  // The index is given after sorting. This is the step with progress 30, first in the file, and it
  // is numbered 1.
  EXPECT_EQ(chef.Steps.at(1).Index, 1);
  EXPECT_EQ(chef.Steps[1].Bonuses.at(0).Duration, 0) << "a bonus of the first layout has no length";
  const HappyChefConfig::GoldVisitorInfo& plain = chef.GoldVisitorInfo.value();
  // Just the tip coefficient is set in the XML. The other four values are the defaults: no
  // pausing, no locking, a wait factor of 1 and six orders.
  EXPECT_EQ(std::tuple(plain.PauseLevelTimer, plain.LockVisitors, plain.WaitTimerCoef, plain.TipCoef, plain.OrderCount),
            std::tuple(false, false, 1.f, 2.f, 6));
  EXPECT_FALSE(chef.IgnoreCustomLevel);
  const auto gold = ParsedXml<HappyChefConfig::EventInfo>(R"(<event cfg_ver="2" ignore_custom_level="true">
    <gold_visitor pause_level_timer="true" lock_visitors="true" wait_timer_coef="1.5" order_count="4"/></event>)");
  EXPECT_TRUE(gold.IgnoreCustomLevel);
  const HappyChefConfig::GoldVisitorInfo& set = gold.GoldVisitorInfo.value();
  // The reverse of the case above: all but the tip coefficient are given, and that one falls back
  // to 1.
  EXPECT_EQ(std::tuple(set.PauseLevelTimer, set.LockVisitors, set.WaitTimerCoef, set.TipCoef, set.OrderCount),
            std::tuple(true, true, 1.5f, 1.f, 4));
  EXPECT_FALSE(ParsedXml<HappyChefConfig::EventInfo>(R"(<event cfg_ver="2"/>)").GoldVisitorInfo) << "none without one";
  EXPECT_EQ(ParsedXml<HappyChefConfig::EventInfo>(R"(<event cfg_ver="1" booster_time="5"/>)").BoosterTime, 5);
  EXPECT_EQ(ParsedXml<HappyChefConfig::EventInfo>(R"(<event cfg_ver="2" booster_time="5"/>)").BoosterTime, 0)
      << "the first layout's alone";

  // A minimum level alone is a condition and not a reward, so the record counts as empty.
  // Immortality alone, in the next check, is enough to fill it.
  EXPECT_TRUE(
      ParsedXml<MarathonConfig::EventInfo>("<event><lose_reward min_level='2'/></event>").LoseRewardInfo.IsEmpty());
  EXPECT_FALSE(
      ParsedXml<MarathonConfig::EventInfo>("<event><lose_reward immortality='30'/></event>").LoseRewardInfo.IsEmpty());
}

TEST(EventConfigs, ReadRewardTracks) {
  const auto pass = LoadedConfig<BattlePassConfig>(R"(<root>
    <drop_types><event_drop name="FoodCourt2" points="30"/><event_drop name="Nap" points="1"/></drop_types>
    <event cfg_ver="1" name="Spring" start="2027-03-01" duration="90" decorations="Tulips" use_special_notification="true">
      <reward_point value="50"><reward_type><reward gold="5"/></reward_type><reward_type premium="true"><reward real="5"/></reward_type></reward_point>
    </event>
  </root>)");
  EXPECT_EQ(pass.DropType.EventDrops.at(0).Name, BattlePass::ScoringEventType::FoodCourt2);
  // Nap is not a known scoring event and is read as DailyReward; the entry is kept.
  EXPECT_EQ(pass.DropType.EventDrops.at(1).Name, BattlePass::ScoringEventType::DailyReward);
  // The same number 90 is used for the pass and the calendar in this test because their units
  // differ. Here it is minutes, so the pass ends at 01:30 on its first day.
  EXPECT_EQ(pass.Events.at(0).EndTime(), DateTime(2027, 3, 1, 1, 30));
  // The attribute is set to true, but the event declares version 1 and this switch is read from
  // version 2 on.
  EXPECT_FALSE(pass.Events[0].UseSpecialNotification);
  const auto& stop = pass.Events[0].RewardPoints.at(0);
  EXPECT_EQ(stop.TargetValue, 50);
  EXPECT_FALSE(stop.RewardPointRewards.at(0).Premium) << "the free row's";
  EXPECT_EQ(stop.RewardPointRewards[0].RewardInfo.Price.Gold, 5);
  EXPECT_TRUE(stop.RewardPointRewards.at(1).Premium);
  EXPECT_EQ(stop.RewardPointRewards[1].RewardInfo.Price.Real, 5);

  const auto advent = LoadedConfig<AdventCalendarConfig>(R"xml(<root><common unlock_level="((Rome,0),3)"/><events>
    <event name="Snow" start="2027-03-01" duration="90"><rewards><day count="2"><reward real="1"/></day><day count="3"/></rewards></event>
    <event name="Bare" start="2027-04-01" duration="24"/>
  </events></root>)xml");
  EXPECT_EQ(advent.Common.UnlockLevel, LevelId("Rome", 0, 3));
  // In hours, 90 is three days and 18 hours, which leads from 1 March to 18:00 on 4 March.
  EXPECT_EQ(advent.Events.at(0).EndTime(), DateTime(2027, 3, 4, 18)) << "ninety hours";
  EXPECT_EQ(advent.Events[0].Rewards.Days.at(0).Count, 2);
  EXPECT_EQ(advent.Events[0].Rewards.Days[0].Reward.Price.Real, 1);
  EXPECT_TRUE(advent.Events[0].Rewards.Days.at(1).Reward.IsEmpty()) << "a day without its reward gives none";
  EXPECT_TRUE(advent.Events.at(1).Rewards.Days.empty());

  const auto chests = LoadedXml<ChestsConfig>(R"xml(<root><chests cfg_ver="1" regionId="(Rome,1)">
    <chest cfg_ver="2" name="Bronze" target="10"><group drop_rate="0.5"><rewards drop_rate="3"><reward gold="50"/></rewards></group><rewards/></chest>
    <chest name="Silver"><group/><rewards rarity="2"/></chest>
    <tutorial_tickets><reward><chest_ticket name="Bronze" value="10"/></reward></tutorial_tickets>
  </chests></root>)xml")
                          .ChestsInfo;
  // The gold reward sits two levels down, inside a group of the version 2 chest.
  EXPECT_EQ(chests.Chests.at(0).Reward_ChestGroups.at(0).Reward_Chests.at(0).Reward.Price.Gold, 50);
  // The version decides which child elements a chest reads. The version 2 chest takes its groups
  // and ignores the bare rewards element, while the unversioned one does the opposite, though both
  // kinds are present in each.
  EXPECT_TRUE(chests.Chests[0].Reward_Chests.empty() && chests.Chests.at(1).Reward_ChestGroups.empty());
  EXPECT_EQ(chests.Chests[1].Reward_Chests.at(0).Rarity, 2);
  EXPECT_EQ(chests.RewardTutorialTickets.Reward.ChestsTickets.At(ChestName::Bronze), 10);
  const auto older = LoadedXml<ChestsConfig>(
      R"(<root><chests><tutorial_tickets><reward><chest_ticket name="Bronze" value="10"/></reward></tutorial_tickets></chests></root>)");
  EXPECT_TRUE(older.ChestsInfo.RewardTutorialTickets.Reward.ChestsTickets.empty()) << "needs cfg_ver 1";
}

// Each attribute of a pass's or a calendar's run is read only from the layout that brought it in.
TEST(EventConfigs, ARunsLaterAttributesWaitForTheirLayout) {
  // One row for each layout of the pass, with the values expected from an element that always sets
  // all three attributes.
  const struct {
    const char* version;
    const char* decorations;
    const char* bundle;
    bool special;
  } cases[] = {
      {"", "", "", false}, {"cfg_ver='1'", "Tulips", "pass_art", false}, {"cfg_ver='2'", "Tulips", "pass_art", true}};
  for (const auto& [version, decorations, bundle, special] : cases) {
    SCOPED_TRACE(version);
    const auto pass = ParsedXml<BattlePassConfig::EventInfo>(
        Format("<event {0} decorations='Tulips' main_bundle='pass_art' use_special_notification='true'/>", version));
    EXPECT_EQ(pass.Decorations, decorations);
    EXPECT_EQ(pass.MainBundle, bundle);
    EXPECT_EQ(pass.UseSpecialNotification, special);
    // The calendar stops at version 1, so parsing it with the last row's version 2 would be a
    // refusal and not a comparison.
    if (special) continue;  // past the calendar's own layout
    EXPECT_EQ(
        ParsedXml<AdventCalendarConfig::EventInfo>(Format("<event {0} decorations='Tulips'/>", version)).Decorations,
        decorations);
  }
  // A run of a layout newer than the game's is not read at all.
  const LoggedErrors errors;
  // Returns just whether the parser accepted the element. The record is passed by value since its
  // contents do not matter here.
  const auto isRead = [](auto record, const char* xml) {
    const XmlDocument document = XmlDocument::Parse(xml);
    return CustomXmlParser::ParseConfig(record, *document.Node().Children());
  };
  // Both versions are one above the newest the record reads: 2 for the pass, 1 for the calendar.
  EXPECT_FALSE(isRead(BattlePassConfig::EventInfo(), "<event cfg_ver='3'/>"));
  EXPECT_FALSE(isRead(AdventCalendarConfig::EventInfo(), "<event cfg_ver='2'/>"));
  // The error log is opened after the loop, so the two messages belong to the two refusals above,
  // one for each.
  EXPECT_EQ(errors.Count("max supported is"), 2);
}

TEST(EventConfigs, ReadLoginGifts) {
  const auto holidays = LoadedConfig<HolidaysConfig>(R"(<root><holidays>
    <holiday title="NewYear" from="2027-12-31" to="2028-01-01"><immortality value="60"/></holiday>
    <holiday title="Eve" from="2027-12-24" to="2027-12-24"><reward real="5"/></holiday>
  </holidays></root>)")
                            .Holidays;
  // Holidays are sorted by their first day: Eve on 24 December comes before NewYear on the 31st,
  // although the file lists them the other way round.
  EXPECT_EQ(holidays.at(0).Title, "Eve");
  EXPECT_EQ(holidays.at(1).Reward_Immortality(), 60);
  EXPECT_EQ(holidays.at(0).Reward_Immortality(), 0) << "no unlimited lives without the element";
  EXPECT_EQ(std::tuple(holidays.at(1).FromDate, holidays.at(1).ToDate),
            std::tuple(DateTime(2027, 12, 31), DateTime(2028, 1, 1)));
  const auto levelled = LoadedConfig<HolidaysConfig>(
      R"xml(<root><holidays><holiday title="Late" from="2027-12-31 18-30" min_level="((Rome,0),9)"/></holidays></root>)xml");
  // A holiday may start at a time of day, and the hours and minutes must not be cut off.
  EXPECT_EQ(levelled.Holidays.at(0).FromDate, DateTime(2027, 12, 31, 18, 30));
  EXPECT_EQ(levelled.Holidays.at(0).MinLevel, LevelId("Rome", 0, 9));

  const auto welcome = LoadedConfig<WelcomeBackConfig>(
      "<root><welcome_back_types><type hours_delay='72' payer='true' min_level='((Rome,0),9)'><reward "
      "real='3'/></type><type hours_delay='24'/></welcome_back_types></root>");
  ASSERT_EQ(welcome.WelcomeBackTypes.size(), 2u);
  const auto& first = welcome.WelcomeBackTypes.at(0);
  EXPECT_EQ(std::tuple(first.Delay, first.Payer, first.MinLevel, first.Reward.Price.Real),
            std::tuple(72, true, LevelId("Rome", 0, 9), 3));
  // Unlike the holidays, these types are not sorted: the 72 hour delay stays ahead of the 24 hour
  // one. Code that picks the first match depends on the file.
  EXPECT_EQ(std::tuple(welcome.WelcomeBackTypes.at(1).Delay, welcome.WelcomeBackTypes.at(1).Payer),
            std::tuple(24, false))
      << "in the file's order";
  EXPECT_TRUE(LoadedConfig<WelcomeBackConfig>("<root/>").WelcomeBackTypes.empty());
}

TEST(EventConfigs, ALevelRewardCountsItsLevelsFromOneInTheFile) {
  const auto plain = LoadedXml<LevelSpecificSettings>("<level_reward/>");
  // Without a level number the index is -1, which matches no level, since levels are numbered from
  // 0. Points default to 1, not 0.
  EXPECT_EQ(plain.LevelIndex, -1);
  EXPECT_EQ(plain.ExtraLevelPoints, 1);
  const auto branched = LoadedXml<LevelSpecificSettings>("<level_reward level_number='1' points='4' branch='pond'/>");
  // The file counts levels from 1 and memory from 0, so level_number 1 becomes index 0.
  EXPECT_EQ(branched.LevelIndex, 0);
  // Saving adds the one back. The element is named root whatever it was read from, and an empty
  // branch is left out, while points are written even at their default, as the next check shows.
  EXPECT_EQ(SavedXml(branched), R"(<root points="4" level_number="1" branch="pond"/>)");
  EXPECT_EQ(SavedXml(LoadedXml<LevelSpecificSettings>("<level_reward level_number='3'/>")),
            R"(<root points="1" level_number="3"/>)");
  // A full round trip: the saved text can be loaded again and compares equal, so the shift by one
  // is undone exactly.
  EXPECT_EQ(branched, LoadedXml<LevelSpecificSettings>(SavedXml(branched)));
  // The two differ in the branch alone, so equality must take it into account; otherwise a side
  // road's entry would pass for the main road's.
  EXPECT_NE(branched, LoadedXml<LevelSpecificSettings>("<level_reward level_number='1' points='4'/>"));
}
