/*
 * Checks the JSON tables and events that the statistics controller builds from game state. Most
 * tests start a campaign, change state through the game's controllers, and then either call
 * CreateJsonData with a set of group flags or send a report and read it back through LastEvent and
 * LastEventJson. State sits in singleton controllers, so the order of steps inside a test matters:
 * a table is a snapshot of the moment it was built, and LastEvent holds the latest report. The
 * conversion helpers, flag names and bonus names are static and are tested without a campaign.
 */
#include "cooking/state/messaging/statistics_groups.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cooking/state/config/task_info.h"
#include "cooking/state/core/controller_version.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/extra_maps/controller_extra_map.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/state/live_ops/controller_marathon.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "engine/content/content_files.h"
#include "framework/context/build_info_data.h"
#include "ids/reward_info.h"
#include "ids/sub_level_id.h"
#include "support/campaign_test.h"

namespace {

class StatisticsGroupsTest : public CampaignTest {
 protected:
  // Looks the singleton up on each call and dereferences it without a check, so the tests that use
  // it call StartCampaign first.
  static Controller_Statistics& Stats() { return *Controller_Statistics::Instance(); }

  // Returns the keys in the table's own iteration order, so comparing the result with a Names list
  // checks order as well as content. A key that is added, dropped or moved in a table fails such a
  // test.
  static std::vector<std::string> KeysOf(const JsonValue& table) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : table.items()) keys.push_back(key);
    return keys;
  }
};

using Names = std::vector<std::string>;

// LevelSet asks for many groups, but a group whose subject is not running adds no key at all,
// rather than an empty or null one. The test pins the key lists exactly, then changes immortality
// and boosters to see which entries react.
TEST_F(StatisticsGroupsTest, OutsideALevelTheTablesHoldOnlyWhatDoesNotNeedOne) {
  StartCampaign();
  Controller_Map::Instance()->SetCurCityName("Paris");
  // This snapshot is taken before immortality and boosters change. It serves further down as the
  // baseline, so it must stay ahead of those calls.
  const std::optional<JsonValue> data = Stats().CreateJsonData(StatisticsGroups::LevelSet);
  ASSERT_TRUE(data);
  EXPECT_EQ(KeysOf((*data)["location"]), (Names{"location", "userskill"}));
  EXPECT_EQ((*data)["location"]["location"], "Paris");
  EXPECT_EQ((*data)["standard"]["client_version"], Builder::BuildInfo::AppVersion());
  EXPECT_EQ((*data)["standard"]["content_version"], Controller_Version::Instance()->ContentVersion());
  // The current level's entry needs a sub-level in play. Elsewhere in the same table, an absent
  // clan is still written, as "-1".
  EXPECT_FALSE((*data)["userstats"].contains("userlvl"));
  EXPECT_EQ((*data)["userstats"]["crew_id"], "-1");
  EXPECT_EQ(KeysOf((*data)["flags"]), (Names{"isbrenk", "isfb", "ispaying", "unlimited_lives", "endofcontent",
                                             "tournament", "signaturedish", "iscrew"}));
  EXPECT_FALSE(data->contains("kitchen"));
  EXPECT_FALSE(data->contains("closeness"));
  EXPECT_FALSE(data->contains("spend")) << "no kitchen runs";
  EXPECT_EQ(KeysOf(*data), (Names{"standard", "location", "userstats", "balances", "flags", "quest"}))
      << "the group table's order, and nothing of what is not running";
  EXPECT_EQ(KeysOf((*data)["balances"]),
            (Names{"premium", "soft", "powerup", "powerups", "cupcakes", "cards", "lives", "friends", "shards"}));
  // Immortality is a booster by name, but it is kept out of the powerup balances and shows up as
  // the unlimited_lives flag instead.
  EXPECT_FALSE((*data)["balances"]["powerup"].contains("Immortality"));
  EXPECT_EQ(KeysOf((*data)["balances"]["shards"]), (Names{"Bronze", "Silver", "Golden", "Diamond"}));
  EXPECT_EQ((*data)["balances"]["lives"], std::to_string(Controller_Lives::Instance()->Lives()));
  EXPECT_EQ((*data)["flags"]["unlimited_lives"], "0");
  // Both calls come before the check: one adds 30 of immortality, the other applies it. The flag
  // is then read from a newly built table, because the earlier snapshot still says "0".
  Controller_Immortality::Instance()->TryAddImmortality(30);
  Controller_Immortality::Instance()->ApplyReward_Immortality();
  ASSERT_TRUE(Controller_Immortality::Instance()->IsImmortal());
  EXPECT_EQ((*Stats().CreateJsonData(StatisticsGroups::Flags))["flags"]["unlimited_lives"], "1");
  EXPECT_TRUE(data->contains("quest")) << "the quest table is always there";
  // Cakes are counted apart from the boosters.
  const auto count = [](const JsonValue& table, const char* key) {
    // Balances are written as text, so they are parsed before being subtracted.
    return std::stoi(table["balances"][key].get<std::string>());
  };
  Controller_Boosters::Instance()->AddBooster(BoosterName::EcoFood, 2);
  Controller_Boosters::Instance()->AddBooster(BoosterName::Cakes, 3);
  const JsonValue after = *Stats().CreateJsonData(StatisticsGroups::Balances);
  // Comparing differences keeps the test independent of what a new campaign starts with. Adding 2
  // EcoFood and 3 Cakes must move powerups by 2 and cupcakes by 3; if cakes were counted in both,
  // powerups would move by 5.
  EXPECT_EQ(count(after, "powerups") - count(*data, "powerups"), 2);
  EXPECT_EQ(count(after, "cupcakes") - count(*data, "cupcakes"), 3);
  // The sub-tables come in the group table's order, whatever the flags' order.
  EXPECT_EQ(KeysOf(*data).front(), "standard");

  // The result here is a present but empty object, unlike the cheat case below, where there is no
  // result at all. Callers have to tell the two apart.
  EXPECT_TRUE(
      Stats()
          .CreateJsonData(StatisticsGroups::Collect | StatisticsGroups::LunchRush | StatisticsGroups::ContextOffer)
          ->empty())
      << "these flags select no routine";
  // The returned value is kept in a local, so it lives until the test ends. With the cheat group
  // open, both builders give no data, which is why this step comes last.
  const auto cheats = State().BeginCheatGroup();
  EXPECT_FALSE(Stats().CreateJsonData(StatisticsGroups::CommonSet));
  EXPECT_FALSE(Stats().CreateEconomyGroupsData("spoons", "", true));
}

// The hud table gives each running event's timer its minutes left, under the event's name.
TEST_F(StatisticsGroupsTest, TheHudTableGivesEachRunningTimerItsMinutesLeft) {
  // The event is mounted before StartCampaign, and two frames are run before it is expected to be
  // active. Its duration is in minutes: 14400 is ten days.
  ContentFiles::Mount("Configs/Events/BattlePassConfig.xml", R"xml(<root><common unlock_level="(Paris,0,0)"/>
    <event cfg_ver="2" name="Pass" start="2027-01-03 10-00" duration="14400">
      <reward_point value="10"><reward_type><reward real="2"/></reward_type></reward_point></event></root>)xml");
  StartCampaign({}, {}, "cfg_ver='7' battle_pass='true'");
  RunFrames(2);
  ASSERT_TRUE(Controller_Battle_Pass::Instance()->IsEventActive());
  const JsonValue data = *Stats().CreateJsonData(StatisticsGroups::Hud);
  ASSERT_TRUE(data.contains("hud"));
  const JsonValue& hud = data["hud"];
  // Counts the timers that were really compared. Without the final check on it, the test would
  // pass even if no event were running.
  int checked = 0;
  // An empty event name means nothing is running there, so that controller is skipped. The ASSERT
  // leaves just this lambda when it fails, not the whole test, but the failure is still recorded.
  const auto check = [&](const std::string& name, TimeDelta left) {
    if (name.empty()) return;
    ASSERT_TRUE(hud.contains(name)) << name;
    // Minutes are compared as a fraction with a tolerance of 0.1, or six seconds.
    EXPECT_NEAR(hud[name].get<double>(), left.Minutes(), 0.1) << name;
    ++checked;
  };
  if (const auto& marathon = Controller_Marathon::Instance()) check(marathon->CurEventName(), marathon->EventTimer());
  if (const auto& map = Controller_Extra_Map::Instance()) check(map->CurEventName(), map->EventTimer());
  if (const auto& pass = Controller_Battle_Pass::Instance()) check(pass->CurEventName(), pass->EventTimer());
  EXPECT_GT(checked, 0);
}

// Ids count from zero and reports from one: level index 1 with tier index 0 is told as level "2",
// tier "1" and userlvl "2.1". The win beforehand supplies lastlevel, "1.1".
TEST_F(StatisticsGroupsTest, DuringALevelTheLocationAndProgressNameTheSubLevel) {
  StartCampaign();
  Win(Paris(0, 0));
  const SubLevelId played{Paris(0, 1), 0};
  // Makes the sub-level current, so that the tables are built as if during play. The reports below
  // name the same sub-level.
  Level().SetDebugCurSubLevelId(played);
  // Started twice on purpose: the attempts entry must count both starts and read "2".
  Stats().SubLevelStart(played);
  Stats().SubLevelStart(played);
  // These two calls report purchases without making them. The kitchen table therefore shows 7
  // spoons and 30 money spent, while its upgrades entry stays "0".
  Stats().KitchenUpgradeForReal("Grill", played.LevelId().RegionId(), 7);
  Stats().UpgradeItem("Patty", 1, 30, played.LevelId().RegionId());
  const std::optional<JsonValue> data = Stats().CreateJsonData(StatisticsGroups::LevelSet);
  ASSERT_TRUE(data);
  const JsonValue& location = (*data)["location"];
  EXPECT_EQ(location["level"], "2");
  EXPECT_EQ(location["overall_game_level"], "2");
  EXPECT_EQ(location["tier"], "1");
  EXPECT_EQ(location["class"], "main");
  EXPECT_EQ(location["attempts"], "2");
  EXPECT_EQ((*data)["userstats"]["userlvl"], "2.1");
  EXPECT_EQ((*data)["userstats"]["lastlevel"], "1.1");
  // Six more flags than the eight listed outside a level.
  EXPECT_EQ((*data)["flags"].size(), 14u);
  // The bistro sells one level of patty and two of grill.
  EXPECT_EQ((*data)["kitchen"], JsonValue::parse(R"({"name": "Restaurant1", "upgrades": "0", "possible": "3",
    "spoons": "7", "money": "30"})"));
}

// The player's progress is told as the player counts levels: a level this build cannot show is told as the last it
// can, and an extra shift as one tier more. Each text follows its level as the player moves on.
TEST_F(StatisticsGroupsTest, TheUserStatsCountLevelsAsThePlayerDoesAndFollowEachChange) {
  // Paris has six levels and Rome two; "Dummy" lacks its first level, so this build cannot show it.
  AddCity("Dummy", Region(0, "") + Region(2, ""));
  StartCampaign();
  ASSERT_FALSE(Cities().IsCityValid("Dummy"));
  // Levels are numbered across cities: Paris gives 1 to 6, so Rome's second level is 8. The Dummy
  // level also reads "8", since Rome's second is the last one that can be shown.
  EXPECT_EQ(Group_Statistic_User_Stats::LevelIdToText(LevelId("Rome", 0, 1)), "8");
  EXPECT_EQ(Group_Statistic_User_Stats::LevelIdToText(LevelId("Dummy", 1, 1)), "8");
  EXPECT_EQ(Group_Statistic_User_Stats::LevelIdToText({}), "---");
  // Tier index 1 of level index 1 reads "2.2". With the last argument true the tier goes up by
  // one, giving "2.3".
  EXPECT_EQ(Group_Statistic_User_Stats::SubLevelIdToText({Paris(0, 1), 1}, false), "2.2");
  EXPECT_EQ(Group_Statistic_User_Stats::SubLevelIdToText({Paris(0, 1), 1}, true), "2.3");
  // The tier index 2 that was passed in is dropped along with the level. Nothing has been won yet,
  // so the tier told is 1.
  EXPECT_EQ(Group_Statistic_User_Stats::SubLevelIdToText({LevelId("Dummy", 1, 0), 2}, false), "8.1")
      << "the highest tier played of the last level it can show";
  EXPECT_EQ(Group_Statistic_User_Stats::SubLevelIdToText({}, false), "---");

  // Builds the table anew on each call, so every expectation sees the progress made just before
  // it.
  const auto userstats = [] { return (*Stats().CreateJsonData(StatisticsGroups::UserStats))["userstats"]; };
  EXPECT_EQ(KeysOf(userstats()), (Names{"max_level", "max_level_unlocked", "lastlevel", "timeplayed", "adsegment",
                                        "offer_segment", "crew_id"}));
  Win(Paris(0, 0));
  Campaign().ApplyStartLevel(Paris(0, 1));
  EXPECT_EQ(userstats()["max_level"], "2");
  EXPECT_EQ(userstats()["max_level_unlocked"], "2");
  EXPECT_EQ(userstats()["lastlevel"], "1.1");
  Win(Paris(0, 1));
  // The second win of the same level counts as its next tier, which is why lastlevel becomes "2.2"
  // and not "2.1".
  Win(Paris(0, 1));
  Campaign().ApplyStartLevel(Paris(0, 2));
  EXPECT_EQ(userstats()["max_level"], "3");
  EXPECT_EQ(userstats()["lastlevel"], "2.2");
}

// The event's JSON must contain the level set's groups that apply without a kitchen. The spoon
// balance is compared as text with the real-currency balance at that moment.
TEST_F(StatisticsGroupsTest, AFinishedSubLevelCarriesTheLevelSet) {
  StartCampaign();
  const SubLevelId played{Paris(0, 0), 0};
  Level().SetDebugCurSubLevelId(played);
  Stats().SubLevelFinish(false, false, 0, played, 30, false);
  const JsonValue sent = ParseJson(Stats().LastEventJson());
  for (const char* group : {"standard", "location", "userstats", "balances", "flags", "quest"}) {
    EXPECT_TRUE(sent.contains(group)) << group;
  }
  EXPECT_FALSE(sent.contains("hud")) << "not in the level set";
  EXPECT_FALSE(sent.contains("collect") || sent.contains("reward")) << "no kitchen ran, so nothing was paid in it";
  EXPECT_EQ(Stats().LastEvent().Name, "normal");
  EXPECT_EQ(Stats().LastEvent().Details2, "fail");
  EXPECT_EQ(Stats().LastEvent().Details3, "Paris");
  EXPECT_EQ(sent["balances"]["premium"]["spoons"], std::to_string(Balance().GetReal()));
}

TEST_F(StatisticsGroupsTest, RewardsAndTransactionsConvertAsTheReportsExpect) {
  RewardInfo reward;
  reward.Price.Gold = 10;
  // The immortality booster must leave no trace in the converted table, not even an empty powerup
  // entry, so the whole object is compared.
  reward.Boosters.push_back({EnumName(BoosterName::Immortality), 30});
  const JsonValue converted = Controller_Statistics::ConvertRewardToJsonData(reward);
  EXPECT_EQ(converted, JsonValue::parse(R"({"soft":{"money":10}})"));

  // The same reward is extended, so immortality is still in its list while powerup holds EcoFood
  // alone. Real becomes premium spoons, and the amounts here are numbers, not text as in the
  // balances.
  reward.Price.Real = 5;
  reward.Boosters.push_back({EnumName(BoosterName::EcoFood), 2});
  JsonValue data = JsonValue::object();
  Controller_Statistics::AddRewardToData(data, reward);
  // One call writes the same content under both keys.
  EXPECT_EQ(data["collect"], data["reward"]);
  EXPECT_EQ(data["reward"]["premium"]["spoons"], 5);
  EXPECT_EQ(data["reward"]["powerup"], JsonValue::parse(R"({"EcoFood":2})"));

  struct Case {
    std::string_view spend;
    bool iap;
    const char* isIap;
    const char* isFree;
  };
  // A transaction is free just when nothing is spent and it is not an in-app purchase. The third
  // case shows why both are checked: an empty spend with iap set gives isFree "0".
  for (const Case& c : {Case{"", false, "0", "1"}, Case{"spoons", true, "1", "0"}, Case{"", true, "1", "0"},
                        Case{"money", false, "0", "0"}}) {
    JsonValue table = JsonValue::object();
    Controller_Statistics::AddTransactionData(table, c.spend, "", c.iap);
    EXPECT_EQ(table["transaction"]["isIap"], c.isIap) << c.spend;
    EXPECT_EQ(table["transaction"]["isFree"], c.isFree) << c.spend << " " << c.iap;
  }
  JsonValue abtest = JsonValue::object();
  Controller_Statistics::AddAbTestData(abtest, "", "b");
  EXPECT_TRUE(abtest.empty()) << "no test, no entry";
  Controller_Statistics::AddAbTestData(abtest, "menu", "b");
  EXPECT_EQ(abtest, JsonValue::parse(R"({"abtest":{"menu":"b"}})"));
}

// The two digits must be followed by letters, or the name comes back unchanged. "eu07west" gives
// "7" without its leading zero, "srv123ab" gives "23" from the last two digits, "a1b" has one
// digit too few, and "srv12" and "42" have no letters after theirs.
TEST_F(StatisticsGroupsTest, ATournamentServerIsNumberedByTheTwoDigitsBeforeItsLetters) {
  struct Case {
    const char* server;
    const char* number;
  };
  for (const Case& c : {Case{"eu07west", "7"}, Case{"srv123ab", "23"}, Case{"srv12", "srv12"}, Case{"a1b", "a1b"},
                        Case{"west", "west"}, Case{"42", "42"}}) {
    EXPECT_EQ(Controller_Statistics::ServerNumber(c.server), c.number) << c.server;
  }
}

// The clan groups differ from the kitchen: outside a clan their keys are still present, with empty
// objects as values.
TEST_F(StatisticsGroupsTest, APlayerInNoClanGetsEmptyClanTables) {
  StartCampaign();
  const std::optional<JsonValue> data = Stats().CreateJsonData(StatisticsGroups::ClansTournamentSet);
  ASSERT_TRUE(data);
  ASSERT_TRUE(data->contains("crew"));
  ASSERT_TRUE(data->contains("crew_tournament"));
  EXPECT_TRUE((*data)["crew"].empty());
  EXPECT_TRUE((*data)["crew_tournament"].empty());
  EXPECT_FALSE(data->contains("tournament")) << "the clans' set leaves the players' tournament out";
}

TEST_F(StatisticsGroupsTest, GroupFlagsReadAndWriteByName) {
  EXPECT_EQ(StatisticsGroups::Parse("HappyChef"), StatisticsGroups::HappyChef);
  EXPECT_EQ(StatisticsGroups::Parse("Nonsense"), StatisticsGroups::None);
  EXPECT_EQ(StatisticsGroups::ToString(StatisticsGroups::ClansTournaments), "ClansTournaments");
  // Only single flags have names. A combination gives "None", the same text as zero, so it cannot
  // be read back from its name.
  EXPECT_EQ(StatisticsGroups::ToString(StatisticsGroups::Hud | StatisticsGroups::Clans), "None");
  // The configuration's parsers know the flags by the same names.
  EXPECT_EQ(Factory_Statistics_Controller_Groups::TryParse("Diner"), StatisticsGroup::Diner);
  EXPECT_EQ(Factory_Statistics_Controller_Groups::ConvertToString(StatisticsGroup::ContextOffer), "ContextOffer");
  EXPECT_EQ(Factory_Statistics_Controller_Groups::DefaultValue, StatisticsGroup::None);
  // The values are pinned as plain numbers so that renumbering a flag fails here. They are powers
  // of two with a gap at 8192, between LunchRush and ContextOffer.
  const std::pair<const char*, uint32_t> values[] = {{"None", 0},
                                                     {"Standard", 1},
                                                     {"Location", 2},
                                                     {"UserStats", 4},
                                                     {"Balances", 8},
                                                     {"Spend", 16},
                                                     {"Collect", 32},
                                                     {"Kitchen", 64},
                                                     {"Flags", 128},
                                                     {"Closeness", 256},
                                                     {"FoodTruck", 512},
                                                     {"Quest", 1024},
                                                     {"FoodCourt", 2048},
                                                     {"LunchRush", 4096},
                                                     {"ContextOffer", 16384},
                                                     {"ExtraContentEvent", 32768},
                                                     {"Marathon", 65536},
                                                     {"Tournament", 131072},
                                                     {"ChefCard", 262144},
                                                     {"Diner", 524288},
                                                     {"HappyChef", 1048576},
                                                     {"BattlePass", 2097152},
                                                     {"Hud", 4194304},
                                                     {"Clans", 8388608},
                                                     {"ClansTournaments", 16777216}};
  for (const auto& [name, value] : values) {
    EXPECT_EQ(StatisticsGroups::Parse(name), value) << name;
    EXPECT_EQ(StatisticsGroups::ToString(value), name);
  }
  EXPECT_EQ(StatisticsGroups::ToString(8192), "None") << "no flag has that value";
  // The sets are pinned as sums. CommonSet is LevelSet plus BattlePass, less Spend, Kitchen and
  // Closeness: 2072543 + 2097152 - 16 - 64 - 256 = 4169359.
  EXPECT_EQ(StatisticsGroups::CommonSet, 4169359u);
  EXPECT_EQ(StatisticsGroups::LevelSet, 2072543u);
  // CommonSet with Tournament swapped for Clans: 4169359 - 131072 + 8388608. The next set adds
  // ClansTournaments, 16777216, to this one.
  EXPECT_EQ(StatisticsGroups::ClansSet, 12426895u);
  EXPECT_EQ(StatisticsGroups::ClansTournamentSet, 29204111u);
  // This set and HudSet are the same base of 143 (Standard, Location, UserStats, Balances and
  // Flags) plus their own flag. AbTestSet is that base without Location, 143 - 2 = 141.
  EXPECT_EQ(StatisticsGroups::ContextOfferSet, 16527u);
  EXPECT_EQ(StatisticsGroups::AbTestSet, 141u);
  EXPECT_EQ(StatisticsGroups::HudSet, 4194447u);
}

}  // namespace

namespace {

// Spoons add up to 3 + 4 = 7 and EcoFood to 1 + 2 = 3, although EcoFood is split between the
// rewards. Waiter, with a count of 0, gets no entry.
TEST_F(StatisticsGroupsTest, ADaysSeveralRewardsAreReportedAsOneSum) {
  StartCampaign();
  RewardInfo first;
  first.Price.Real = 3;
  first.Boosters.push_back({EnumName(BoosterName::EcoFood), 1});
  RewardInfo second;
  second.Price.Real = 4;
  second.Boosters.push_back({EnumName(BoosterName::Freeze), 2});
  second.Boosters.push_back({EnumName(BoosterName::EcoFood), 2});
  second.Boosters.push_back({EnumName(BoosterName::Waiter), 0});
  Stats().DailyRewardProgression(2, {first, second});
  const JsonValue sent = ParseJson(Stats().LastEventJson());
  EXPECT_EQ(sent["reward"]["premium"]["spoons"], 7);
  // Compares the dumped text, so the order of the keys is checked too.
  EXPECT_EQ(sent["reward"]["powerup"].dump(), R"({"EcoFood":3,"Freeze":2})") << "by name, in first-seen order";
}

// Visitor and level tasks have two names each, depending on whether a particular visitor or city
// was given: serve_customer or serve_all, shifts_city or shifts. A task of type None is still
// accepted and gives an empty name.
TEST_F(StatisticsGroupsTest, AWonDailyTaskIsNamedByItsKind) {
  StartCampaign();
  struct Case {
    std::shared_ptr<TaskInfo> task;
    const char* kind;
  };
  const Case cases[] = {
      {std::make_shared<VisitorTaskInfo>(3, "Paris", "Chef"), "serve_customer"},
      {std::make_shared<VisitorTaskInfo>(3), "serve_all"},
      {std::make_shared<FoodTaskInfo>(3, RegionId{"Paris", 0}, "Donut"), "sell_dishes"},
      {std::make_shared<TaskInfo>(TaskInfo::Types::Like, 5), "likes"},
      {std::make_shared<LevelTaskInfo>(2, "Paris"), "shifts_city"},
      {std::make_shared<LevelTaskInfo>(2), "shifts"},
      {std::make_shared<TaskInfo>(TaskInfo::Types::ChestTicket, 1), "chest_ticket"},
      {std::make_shared<TaskInfo>(TaskInfo::Types::None, 1), ""},
  };
  for (const Case& c : cases) {
    Stats().DailyTaskWin(*c.task, 0, RewardInfo());
    EXPECT_EQ(Stats().LastEvent().Details3, c.kind) << EnumName(c.task->Type);
  }
}

TEST_F(StatisticsGroupsTest, ClanReportsAreSilentOutsideAClanAndLevelProgressOnlyForAFirstTier) {
  StartCampaign();
  // Sends a known event as a marker. If any of the three calls after it reported something, the
  // last event would no longer be "pause_window".
  Stats().CloseWindow_Pause();
  Stats().ClansHelpRequest("someone_elses");
  Stats().ClansJoinLeave("");
  Stats().LevelProgress({Paris(0, 1), 1});
  EXPECT_EQ(Stats().LastEvent().Name, "pause_window");
  // Tier index 0 is reported, while index 1 above was not. Level index 1 appears as
  // "Level_2_complete".
  Stats().LevelProgress({Paris(0, 1), 0});
  EXPECT_EQ(Stats().LastEvent().Name, "gameplay");
  EXPECT_EQ(Stats().LastEvent().Details2, "Level_2_complete");
  EXPECT_EQ(Stats().LastEvent().Details3, "Paris");
}

}  // namespace

namespace {

// Two reports are expected from one call, and LastEvent shows the later one. Seeing
// premium_currency there means the reward was reported after the tickets; in the reverse order
// this would fail.
TEST_F(StatisticsGroupsTest, AnOpenedChestReportsItsTicketsSpentAndThenItsReward) {
  StartCampaign();
  RewardInfo reward;
  reward.Price.Real = 5;
  Controller_Chests::Instance()->SpendChestTickets(ChestName::Silver, reward);
  EXPECT_EQ(Stats().LastEvent().Name, "premium_currency");
  EXPECT_EQ(Stats().LastEvent().Details3, "Silver") << "the chest is where the reward came from";
  EXPECT_EQ(ParseJson(Stats().LastEventJson())["transaction"]["collect"], "spoons");
}

}  // namespace

namespace {

TEST_F(StatisticsGroupsTest, TheChefsPassReportsItsPointsItsPrizesAndItsGoldenTicket) {
  ContentFiles::Mount("Configs/Events/BattlePassConfig.xml", R"xml(<root><common unlock_level="(Paris,0,0)"/>
    <event cfg_ver="2" name="Pass" start="2027-01-03 10-00" duration="14400">
      <reward_point value="10"><reward_type><reward real="2"/></reward_type></reward_point></event></root>)xml");
  StartCampaign({}, {}, "cfg_ver='7' battle_pass='true'");
  RunFrames(2);
  Controller_Battle_Pass& pass = *Controller_Battle_Pass::Instance();
  ASSERT_TRUE(pass.IsEventActive());
  // Twelve points pass the step at 10, which triggers the unlock event. The tokens entry reads
  // "12", so the step's cost is not taken off.
  pass.AddProgress(12);
  EXPECT_EQ(Stats().LastEvent().Name, "battle_pass_step_unlock");
  // The pass's table: its run, the next point to reach, its tokens and whether the golden ticket is held.
  EXPECT_EQ(ParseJson(Stats().LastEventJson())["battlepass"], JsonValue::parse(R"({"event": "Pass",
    "start_date": "2027-01-03", "end_date": "2027-01-13", "step": "0", "tokens": "12", "gold_pass": "0"})"));

  RewardInfo prize;
  prize.Price.Real = 2;
  pass.ApplyReward(prize, 0, false);
  EXPECT_EQ(Stats().LastEvent().Name, "battle_pass_get_reward");
  EXPECT_EQ(ParseJson(Stats().LastEventJson())["reward"]["premium"]["spoons"], 2);

  // The golden ticket comes last, because the table checked earlier expects gold_pass to be "0".
  pass.ApplyPremium();
  EXPECT_EQ(Stats().LastEvent().Name, "buy_battle_pass");
  EXPECT_EQ(ParseJson(Stats().LastEventJson())["battlepass"]["gold_pass"], "1");
}

}  // namespace

// Needs no campaign, since the names depend on the list alone. TimedEcoFood with 30 becomes
// "30_sec_ecofood": the seconds lead and the word "timed" is dropped. Untimed bonuses carry 0,
// which is not printed, and an empty list gives an empty string.
TEST(HappyChefBonusNamesTest, ATimedBonusLeadsWithItsSecondsAndAllAreLowerCaseJoinedByPlus) {
  using HappyChef::BonusType;
  EXPECT_EQ(Group_Statistic_Happy_Chef::BonusNames({}), "");
  EXPECT_EQ(Group_Statistic_Happy_Chef::BonusNames({{BonusType::ReadyDish, 0}}), "readydish");
  EXPECT_EQ(Group_Statistic_Happy_Chef::BonusNames({{BonusType::TimedEcoFood, 30}, {BonusType::GoldVisitor, 0}}),
            "30_sec_ecofood_plus_goldvisitor");
}
