/*
 * Drives the cooking campaign through its controllers and checks the progress, keys, rewards,
 * saves and events that come out. The tests share the CampaignTest fixture, whose small campaign
 * has Paris with a region of four levels and one of two, Rome with two levels and Dummy with none.
 * Content and definitions are put in place before StartCampaign or StartCooking, because the start
 * reads them, and RestartCooking then shows what a save keeps. Wins move the furthest level, keys
 * among the tiers decide how much of the road is unlocked, and TakeErrors drains the errors a test
 * expects.
 */
#include "support/campaign_test.h"

#include <gtest/gtest.h>

#include "base/strings.h"
#include "boot/profile/user_profile_save_controller.h"
#include "cooking/state/campaign/controller_factory.h"
#include "cooking/state/campaign/controller_grind.h"
#include "cooking/state/campaign/controller_map_build.h"
#include "cooking/state/campaign/controller_replay.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/features.h"
#include "cooking/state/core/state_exceptions.h"
#include "cooking/state/economy/controller_avatars.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/extra_maps/controller_diner.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/ui/map/map_ui.h"
#include "cooking/ui/window_events/event_rating_window.h"
#include "cooking/ui/window_events/helper_window.h"
#include "engine/content/content_files.h"
#include "events/booster_events.h"
#include "events/building_events.h"
#include "events/level_events.h"
#include "events/map_events.h"
#include "events/progress_events.h"
#include "events/social_events.h"
#include "framework/events/event_manager.h"
#include "framework/storage/device_storage.h"
#include "support/fake_analytics.h"
#include "support/profile_writes.h"

namespace {

using Names = std::vector<std::string>;

TEST_F(CampaignTest, TheNextLevelCrossesOnlyTheBordersItMay) {
  StartCampaign();
  // GetNextLevel answers with a null pointer at a border it may not cross. The lambda turns that
  // into an empty LevelId, so that the cases below compare by value and print well when they
  // differ.
  const auto next = [](const LevelId& id, bool region, bool city) {
    const LevelInfo* level = Cities().GetNextLevel(id, region, city);
    return level ? level->Id : LevelId();
  };
  // Paris(0, 3) is the last of its region's four levels. Leave to cross cities is no leave to
  // cross regions, so the first answer is empty. At Paris(1, 1), where the town ends, region leave
  // alone gives nothing and both together reach Rome.
  EXPECT_EQ(next(Paris(0, 3), false, true), LevelId());
  EXPECT_EQ(next(Paris(0, 3), true, false), Paris(1, 0));
  EXPECT_EQ(next(Paris(1, 1), true, false), LevelId());
  EXPECT_EQ(next(Paris(1, 1), true, true), LevelId("Rome", 0, 0));
  EXPECT_EQ(Cities().GetLastValidLevel()->Id, LevelId("Rome", 0, 1));
  // A PriceInfo lists the city, then gold, then the real currency. The second tier (index 1) pays
  // 7 gold and 2 real and the third pays nothing; balances checked after wins depend on such tier
  // rewards.
  EXPECT_EQ(Cities().GetSubLevelReward({Paris(0, 0), 1}), (PriceInfo{"Paris", 7, 2}));
  EXPECT_TRUE(Cities().GetSubLevelReward({Paris(0, 0), 2}).IsZero());
}

// The valid run of cities ends at the first gap: a valid city after an empty one is not reached.
TEST_F(CampaignTest, TheLastValidCityEndsTheFirstUnbrokenRun) {
  // Rome keeps its place in the order but has no region, while Dummy gets two levels. The
  // neighbour lookup still names Rome, so a walk by GetNextCity must not be taken as a walk over
  // cities that can be played.
  AddFile("Configs/Balance/CityConfig_Rome.xml", "<root><city name='Rome'/></root>");
  AddCity("Dummy", Region(2, ""));
  StartCampaign();
  ASSERT_EQ(Cities().GetNextCity("Paris")->Name, "Rome");
  EXPECT_TRUE(Cities().IsCityValid("Dummy"));
  EXPECT_EQ(Cities().GetLastValidCity()->Name, "Paris");
  EXPECT_EQ(Cities().GetLastValidLevel()->Id, Paris(1, 1));
}

TEST_F(CampaignTest, ACityThatFailsToLoadIsSteppedOver) {
  // Broken XML is a different case from an empty city: an empty Rome stays in the order as a gap,
  // whereas a Rome that cannot be parsed is left out, and Paris and Dummy become direct neighbours
  // in both directions.
  AddFile("Configs/Balance/CityConfig_Rome.xml", "<broken");
  StartCampaign();
  const Names errors = TakeErrors();
  // The message is looked for among the errors instead of pinning their number, since a failed
  // parse may log more than one line.
  EXPECT_TRUE(std::ranges::any_of(errors, [](const std::string& e) {
    return e.find("Loading embedded city config for 'Rome' fail!") != e.npos;
  })) << testing::PrintToString(errors);
  EXPECT_EQ(Cities().GetNextCity("Paris")->Name, "Dummy");
  EXPECT_EQ(Cities().GetPrevCity("Dummy")->Name, "Paris");
}

TEST_F(CampaignTest, TheCampaignsLastLevelTellsOfItsTiersButTakesNoStep) {
  // An empty Rome ends the run of cities at Paris.
  AddFile("Configs/Balance/CityConfig_Rome.xml", "<root><city name='Rome'/></root>");
  StartCampaign();
  // Both regions have to be complete so that the furthest level stands on Paris(1, 1), with no
  // valid level behind it.
  for (const RegionId& region : {RegionId("Paris", 0), RegionId("Paris", 1)}) Complete(region);
  ASSERT_EQ(Campaign().MaxLevelId(), Paris(1, 1));
  std::string told;
  const ListenerToken tiers = EventManager::Subscribe<Progress_SubLevelChanged>(this, [&told] { told += "tier "; });
  const ListenerToken steps = EventManager::Subscribe<Progress_StepChanged>(this, [&told] { told += "step "; });
  // One more tier is won on a level that is already the furthest. The tier event fires, but with
  // no next level there is no step event, the furthest level stays, and its state stays UnLocked
  // instead of turning to Completed.
  Win(Paris(1, 1));
  // The handlers hold a reference to a local string, so they are taken off before the test
  // returns; an event fired later would otherwise write to a string that is gone.
  EventManager::Unsubscribe<Progress_SubLevelChanged>(tiers);
  EventManager::Unsubscribe<Progress_StepChanged>(steps);
  EXPECT_EQ(told, "tier ");
  EXPECT_EQ(Campaign().MaxLevelId(), Paris(1, 1));
  EXPECT_EQ(Campaign().GetLevelProgressState(Paris(1, 1)), LevelProgressState::UnLocked) << "the furthest, though won";
}

// After a win the game goes on to the next level not yet started, even with a key still to win behind it.
TEST_F(CampaignTest, AWinGoesOnToTheNextNewLevelBeforeAKeyLeftBehind) {
  StartCampaign();
  // Win plays one tier unless told otherwise. The key lies on the second tier (index 1), so after
  // this win the level counts as passed, the furthest level moves on, and the key is still to be
  // had.
  Win(Paris(0, 0));
  EXPECT_FALSE(Campaign().HasRecommendationForLevel(Paris(0, 0)));
  EXPECT_EQ(Controller_Level::FindNextLevelId(Paris(0, 0)), Paris(0, 1));
}

TEST_F(CampaignTest, WithTheSwitchOffAWinNeverOffersToGoOn) {
  // The third argument sets attributes among the feature switches. With level_continue off the
  // same win gives an empty LevelId, so callers have to ask IsExists before using the answer.
  StartCampaign({}, {}, "level_continue='false'");
  Win(Paris(0, 0));
  EXPECT_FALSE(Controller_Level::FindNextLevelId(Paris(0, 0)).IsExists());
}

TEST_F(CampaignTest, ABillboardARegionAndACityEachWaitForTheKeysBeforeThem) {
  StartCampaign();
  // Two tiers win the key of the first level, one tier leaves that of the second. Progress
  // therefore runs ahead to Paris(0, 2) while the unlocked level waits at Paris(0, 1), the last
  // one before the billboard. The two values are separate on purpose: one tells what was won, the
  // other how far the road is open.
  Win(Paris(0, 0), 2);
  Win(Paris(0, 1));
  EXPECT_EQ(Campaign().MaxLevelId(), Paris(0, 2));
  EXPECT_EQ(Campaign().UnlockedMaxLevelId(), Paris(0, 1));
  EXPECT_TRUE(Upgrades().IsKitLocked(_bistro, "Cheese"));
  EXPECT_EQ(Controller_Level::FindNextLevelId(Paris(0, 1)), Paris(0, 1)) << "back for the key";
  // A second call goes on with the level's next tier, which is the one with the key. The unlocked
  // level does not move by itself here; RestoreRoadLockerStateHandler does the recount, and the
  // Cheese kit opens along with the road.
  Win(Paris(0, 1));
  Campaign().RestoreRoadLockerStateHandler();
  EXPECT_EQ(Campaign().UnlockedMaxLevelId(), Paris(0, 2));
  EXPECT_FALSE(Upgrades().IsKitLocked(_bistro, "Cheese"));

  Win(Paris(0, 2), 2);
  Win(Paris(0, 3), 2);
  // With the four keys of the region won the recount still stops at Paris(0, 3). A region's border
  // needs its reward collected as well, so CompleteRewardForRegion is what opens Paris(1, 0), and
  // it pays gold, boosters and fifteen minutes of immortality at the same moment.
  Campaign().RestoreRoadLockerStateHandler();
  EXPECT_EQ(Campaign().UnlockedMaxLevelId(), Paris(0, 3)) << "until the reward is collected";
  const int gold = Balance().GetGold("Paris");
  Campaign().CompleteRewardForRegion(_bistro, 10);
  EXPECT_EQ(Campaign().UnlockedMaxLevelId(), Paris(1, 0));
  EXPECT_EQ(Balance().GetGold("Paris"), gold + 200);
  EXPECT_EQ(Boosters().GetBoosterCount(BoosterName::EcoFood), 5);
  EXPECT_NEAR(Controller_Immortality::Instance()->ImmortalTimer().Minutes(), 15, 0.1);

  // A value other than -1 is set first, so that the -1 expected after the town is finished proves
  // a reset and not a field that was never touched.
  Campaign().SetLastOpenedRoadLocker(1);
  Complete({"Paris", 1});
  EXPECT_EQ(Campaign().CompletedCityName(), "Paris");
  EXPECT_EQ(Campaign().LastOpenedRoadLocker(), -1) << "a new town's road starts closed";
  // The next town goes through two stages. Finishing Paris makes Rome the target, and Rome opens
  // only after SetFirstCityCompleted confirms it; the unlocked level jumps to Rome at that point
  // too.
  EXPECT_TRUE(Campaign().IsTargetCityOpened("Rome"));
  EXPECT_FALSE(Campaign().IsCityOpened("Rome"));
  Campaign().SetFirstCityCompleted(true);
  EXPECT_EQ(Campaign().UnlockedMaxLevelId(), LevelId("Rome", 0, 0));

  EXPECT_FALSE(Campaign().IsEndOfContentPlayer());
  Complete({"Rome", 0});
  EXPECT_TRUE(Campaign().IsEndOfContentPlayer());
  EXPECT_EQ(Campaign().GetLastCityName(), "Rome") << "the town after it has no levels";
  // The end of content has to survive a restart. MaxCityName then names Dummy, which has no
  // levels, while the last unlocked city stays Rome, so the two names must not be used for each
  // other here.
  RestartCooking();
  EXPECT_TRUE(Campaign().IsEndOfContentPlayer());
  EXPECT_EQ(Campaign().MaxCityName(), "Dummy");
  EXPECT_EQ(Campaign().GetLastUnlockedCityName(), "Rome");
  EXPECT_TRUE(Campaign().IsRewardedForRegion(_bistro));
}

// The map's world button pulses on the town just finished while the next one waits, and on no other.
TEST_F(CampaignTest, TheWorldMapButtonPulsesOnlyOnTheTownJustFinished) {
  StartCampaign();
  // The highlight depends on the town the map is showing as well as on progress, so the current
  // city is set by hand before each group of checks.
  Controller_Map::Instance()->SetCurCityName("Paris");
  Complete({"Paris", 0});
  EXPECT_FALSE(Map::StageUI::WorldMapButtonIsHighlighted()) << "a region is not the town";
  Complete({"Paris", 1});
  EXPECT_TRUE(Map::StageUI::WorldMapButtonIsHighlighted());
  EXPECT_EQ(Map::StageUI::GetCityLastLevelId(), Paris(1, 1)) << "across regions, never into the next town";
  Controller_Map::Instance()->SetCurCityName("Rome");
  EXPECT_FALSE(Map::StageUI::WorldMapButtonIsHighlighted());
  Controller_Map::Instance()->SetCurCityName("Paris");
  // This flag is the confirmation that the player has gone on. Once it is set the button stops
  // pulsing, even with the map back on Paris.
  Campaign().SetLastCityCompleted(true);
  EXPECT_FALSE(Map::StageUI::WorldMapButtonIsHighlighted()) << "the next town has been taken up";
}

// Past the first city the confirmation is the later cities' own flag.
TEST_F(CampaignTest, AThirdCityWaitsForTheLaterCitiesConfirmationAndNotTheFirsts) {
  // Dummy gets a level of its own, because a town without levels would end the content at Rome and
  // leave no third town to wait for.
  AddCity("Dummy", Region(1, ""));
  StartCampaign();
  for (const RegionId& region : {RegionId{"Paris", 0}, RegionId{"Paris", 1}}) Complete(region);
  // Both confirmations are used in turn: the first city's flag lets Rome open, and after Rome is
  // finished Dummy is a target but stays shut until the later cities' flag is set.
  Campaign().SetFirstCityCompleted(true);
  Complete({"Rome", 0});
  ASSERT_TRUE(Campaign().IsCityCompleted("Rome"));
  EXPECT_TRUE(Campaign().IsTargetCityOpened("Dummy"));
  EXPECT_FALSE(Campaign().IsCityOpened("Dummy")) << "the first city's flag is not the third's";
  Campaign().SetLastCityCompleted(true);
  EXPECT_TRUE(Campaign().IsCityOpened("Dummy"));
}

TEST_F(CampaignTest, TheFurthestLevelReadsOpenBehindAClosedBillboardAndUnknownsGetNeutralAnswers) {
  StartCampaign();
  // One tier on the first level and two on the second reverse the usual gap: the key nearest the
  // start is the one missing, and it holds back the billboard behind Paris(0, 1) just the same.
  Win(Paris(0, 0));
  Win(Paris(0, 1), 2);
  ASSERT_EQ(Campaign().UnlockedMaxLevelId(), Paris(0, 1)) << "the first level's key is missing";
  using enum LevelProgressState;
  // The furthest level, Paris(0, 2), reads UnLocked although the billboard before it is closed.
  // Code that needs to know whether a level can be reached has to look at UnlockedMaxLevelId too,
  // not at this state alone.
  const struct {
    LevelId Level;
    LevelProgressState State;
  } levels[] = {{Paris(0, 0), Completed}, {Paris(0, 2), UnLocked}, {Paris(0, 3), Locked}, {Paris(1, 0), Locked}};
  for (const auto& [level, state] : levels)
    EXPECT_EQ(Campaign().GetLevelProgressState(level), state) << level.ToString();
  EXPECT_FALSE(Campaign().HasRecommendationForLevel(Paris(0, 0)));
  EXPECT_TRUE(Campaign().HasRecommendationForLevel(Paris(0, 0), true));
  EXPECT_TRUE(Campaign().HasStepProgressForLevel(Paris(0, 0)));

  // Unknown levels get a null pointer or -1 instead of an exception.
  // GetSubLevelIndexWithRecommendation also logs an error, whereas HasRecommendationInLevel gives
  // its -1 silently, which is why exactly one message is expected.
  EXPECT_EQ(Campaign().FindLevelState(Paris(1, 9)), nullptr);
  EXPECT_EQ(Campaign().HasRecommendationInLevel(Paris(0, 9)), -1);
  EXPECT_EQ(Campaign().GetSubLevelIndexWithRecommendation(Paris(0, 9)), -1);
  EXPECT_EQ(TakeErrors(),
            Names{"State: Controller_Progress.GetSubLevelIndexWithRecommendation: level without recommendation."});
  EXPECT_EQ(Campaign().GetRecommendationCountForCity("Atlantis"), 0);
  // The maximum for a region is counted from the start of the town: four keys in the first region
  // and two in the second make 6, not 2.
  EXPECT_EQ(Campaign().GetMaxRecommendationCountForRegion({"Paris", 1}), 6);
  EXPECT_EQ(Campaign().GetRewardStateForBillboard("Paris", 3), -1);
  EXPECT_FALSE(Campaign().IsRewardedForRegion({"Paris", 1}));
  EXPECT_FALSE(Campaign().IsLastRegionRewarded("Atlantis"));
  EXPECT_FALSE(Campaign().IsCityCompleted("Atlantis"));
  // A tier index of -1 must read as not completed. A plain comparison with the number of tiers
  // won, 1 on this level, would let it through.
  EXPECT_FALSE(Campaign().IsSubLevelCompleted({Paris(0, 0), -1}));
  EXPECT_TRUE(Campaign().IsSubLevelCompleted({Paris(0, 0), 0}));
  for (const char* city : {"", "Atlantis", "Rome"}) EXPECT_FALSE(Campaign().IsCityOpened(city)) << city;
}

// Passing a billboard settles the road behind it: its levels hold their keys, played or not.
TEST_F(CampaignTest, TheLevelsBehindAPassedBillboardHoldTheirKeysWhetherOrNotTheyWereWon) {
  SetCampaignDefs({});
  // A progress entry holds the level's index, its best score and the number of tiers won, so
  // "0,30,1|1,30,1|" means two levels with one tier each and no key. The unlocked level is 2,
  // beyond the billboard, and that alone makes both levels count as holding their keys.
  StartCooking(R"({"CookSaveData":"<root client=\"10000\" version=\"7\"><progress city=\"Paris\" region=\"0\" )"
               R"(level=\"2\" unlocked_max_city=\"Paris\" unlocked_max_region=\"0\" unlocked_max_level=\"2\" )"
               R"(finish_city=\"Paris\" finish_region=\"0\" finish_level=\"1\" finish_sublevel=\"0\">)"
               R"(<city name=\"Paris\"><region index=\"0\" progress=\"0,30,1|1,30,1|\"/></city>)"
               R"(</progress></root>"})");
  ASSERT_TRUE(TakeErrors().empty());
  EXPECT_TRUE(Campaign().HasRecommendationForLevel(Paris(0, 0)));
  EXPECT_TRUE(Campaign().HasRecommendationForLevel(Paris(0, 1)));
  EXPECT_FALSE(Campaign().HasRecommendationForLevel(Paris(0, 2)));
  // The credited keys enter the town's count as well, 2 here, so that a recount does not pull the
  // unlocked level back in front of the billboard.
  EXPECT_EQ(Campaign().GetRecommendationCountForCity("Paris"), 2);
  Campaign().RestoreRoadLockerStateHandler();
  EXPECT_EQ(Campaign().UnlockedMaxLevelId(), Paris(0, 2));
}

// While a map starts its road lockers report the states they load with; only the end of the start recounts.
TEST_F(CampaignTest, ARoadLockerIsHeardOnlyOnceTheMapHasStarted) {
  StartCampaign();
  Win(Paris(0, 0));
  Win(Paris(0, 1), 2);
  // The third win takes the missing key of Paris(0, 0). The level lies behind the frontier, so no
  // step is made and the unlocked level stays until something asks for a recount.
  Win(Paris(0, 0));
  ASSERT_EQ(Campaign().UnlockedMaxLevelId(), Paris(0, 1)) << "the key behind the frontier recounts nothing yet";
  // Between the two calls the locker event is ignored. Restoring the handler does not just listen
  // again but recounts at once, so a change that came in between is not lost.
  Campaign().SuppressRoadLockerStateHandler();
  EventManager::Fire(Map_RoadLockerStateChange{});
  EXPECT_EQ(Campaign().UnlockedMaxLevelId(), Paris(0, 1));
  Campaign().RestoreRoadLockerStateHandler();
  EXPECT_EQ(Campaign().UnlockedMaxLevelId(), Paris(0, 2));
}

// An older save has no unlocked level: the frontier's is recounted, and the town finished last stays open even once
// the content no longer has it.
TEST_F(CampaignTest, ASaveWithoutItsUnlockedLevelRecountsItAndKeepsItsFinishedTownOpen) {
  SetCampaignDefs({});
  // The save names a completed city that the content does not have and gives no unlocked level.
  // Two tiers on levels 0 and 1 hold both keys, so the recount passes the billboard to Paris(0,
  // 2), and the load must log no error about Atlantis.
  StartCooking(R"({"CookSaveData":"<root client=\"10000\" version=\"7\"><progress city=\"Paris\" region=\"0\" )"
               R"(level=\"2\" completed_city=\"Atlantis\" finish_city=\"Paris\" finish_region=\"0\" )"
               R"(finish_level=\"1\" finish_sublevel=\"1\">)"
               R"(<city name=\"Paris\"><region index=\"0\" progress=\"0,30,2|1,30,2|\"/></city>)"
               R"(</progress></root>"})");
  ASSERT_TRUE(TakeErrors().empty());
  EXPECT_EQ(Campaign().UnlockedMaxLevelId(), Paris(0, 2));
  EXPECT_TRUE(Campaign().IsCityOpened("Atlantis"));
  EXPECT_FALSE(Campaign().IsTargetCityOpened("Nowhere"));
  EXPECT_FALSE(Campaign().IsTargetCityOpened("Rome")) << "Paris is still to finish";
}

TEST_F(CampaignTest, ARatingMilestoneIsKeptOnce) {
  StartCampaign();
  // Adding 3 a second time leaves the list at {3, 5}: duplicates are dropped and the order of
  // arrival is kept.
  for (const int milestone : {3, 5, 3}) Campaign().AddRating(milestone);
  EXPECT_EQ(Campaign().Ratings(), (std::vector{3, 5}));
}

// The login notice's mark and a rating milestone reach the disk at once; a billboard's grade waits for the next save.
TEST_F(CampaignTest, TheLoginNoticeAndARatingReachTheDiskAtOnce) {
  StartCampaign();
  // One frame lets writes still pending from the start go out before the counting begins. Without
  // it the first check could count the start's own save.
  RunFrames(1);
  const ProfileWrites writes;
  Campaign().SetIsLoginAppear(true);
  RunFrames(1);
  EXPECT_EQ(writes.Texts.size(), 1u);
  Campaign().AddRating(3);
  RunFrames(1);
  EXPECT_EQ(writes.Texts.size(), 2u);
  // The total stays at 2 after this call: the grade changes the state but asks for no immediate
  // save.
  Campaign().SetBillboardReward("Paris", 0, 2);
  RunFrames(1);
  EXPECT_EQ(writes.Texts.size(), 2u);
}

// Reaching a rating milestone is noticed by the map's window that asks for a rating, which the campaign puts in place.
TEST_F(CampaignTest, TheRatingWindowNoticesAMilestoneReached) {
  // Rome is made ten levels long so that its level 7 exists. Paris has six levels, numbered 0 to 5
  // through the campaign, so Rome's level 7 has the global index 6 + 7 = 13, the milestone that is
  // expected below.
  AddCity("Rome", Region(10, ""));
  SetCampaignDefs({});
  StartCooking(R"({"CookSaveData":"<root client=\"10000\" version=\"7\"><progress city=\"Rome\" region=\"0\" )"
               R"(level=\"7\" unlocked_max_city=\"Rome\" unlocked_max_region=\"0\" unlocked_max_level=\"7\" )"
               R"(first_city_completed=\"true\" finish_city=\"Rome\" finish_region=\"0\" finish_level=\"6\" )"
               R"(finish_sublevel=\"0\"></progress></root>"})");
  TakeErrors();
  ASSERT_EQ(Campaign().UnlockedMaxLevelId().GlobalIndex(), 13);
  // The window's own check is called directly, so the result does not depend on when the map would
  // run it.
  Helper_Window::Instance().CheckConcreteEvent<Event_Rating_Window>();
  EXPECT_EQ(Campaign().Ratings(), std::vector{13});
}

// The best scores are handed over afresh, over what the caller held; the key is the first marked tier's.
TEST_F(CampaignTest, TheBestScoresReplaceOldOnesAndTheFirstMarkedTierGivesTheKey) {
  // The first tier has no mark and the other two are both marked. The expected answer is 1, the
  // index of the first marked tier, so later marks on the same level are not counted as keys.
  AddCity("Rome", R"(<region cfg_ver='1'><visitor_names><visitor name='normal_1'/></visitor_names><levels><level>
      <sublevel><target type='dishes' count='5'/></sublevel>
      <sublevel recommendation='true'><target type='money' count='50'/></sublevel>
      <sublevel recommendation='true'><target type='combo' count='9'/></sublevel></level></levels></region>)");
  StartCampaign();
  Finish(Paris(0, 0), true, 40);
  OrderedMap<LevelId, int> scores;
  // The map is filled beforehand with a lower score of 10. Reading 40 afterwards shows that an
  // entry already there is overwritten and not kept.
  scores.Set(Paris(0, 0), 10);
  Campaign().FillAllLevelsMaxScore(scores);
  EXPECT_EQ(scores.At(Paris(0, 0)), 40);
  EXPECT_EQ(Campaign().HasRecommendationInLevel(LevelId("Rome", 0, 0)), 1);
}

TEST_F(CampaignTest, ARegionsRewardOpensTheNextRegionOnlyWithEveryKeyOfTheRegion) {
  StartCampaign();
  // Three levels get their keys and the last gets one tier. Collecting the reward marks the region
  // as paid but cannot open the next one, since both the reward and the region's keys are needed.
  for (int level = 0; level < 3; ++level) Win(Paris(0, level), 2);
  Win(Paris(0, 3));
  Campaign().CompleteRewardForRegion(_bistro, 0);
  EXPECT_EQ(Campaign().UnlockedMaxLevelId(), Paris(0, 3)) << "the last level's key is missing";
  EXPECT_FALSE(Campaign().IsLastRegionRewarded("Paris")) << "only its first region has paid";
  // The reward is not collected a second time. Once the last key is there a recount is enough,
  // because the region is still marked as rewarded.
  Win(Paris(0, 3));
  Campaign().RestoreRoadLockerStateHandler();
  EXPECT_EQ(Campaign().UnlockedMaxLevelId(), Paris(1, 0));
}

// A save that played its frontier in the second town moves on, and so has finished the first.
TEST_F(CampaignTest, AFrontierAlreadyPlayedInTheSecondTownMovesOnAndConfirmsTheFirstTown) {
  SetCampaignDefs({});
  // The furthest level in the save is Rome's first, yet its record already shows one tier won. The
  // load reports that once and moves to Rome(0, 1). A frontier in the second town implies that the
  // first was finished, so its confirmation is set although the save lacks it.
  StartCooking(R"({"CookSaveData":"<root client=\"10000\" version=\"7\"><progress city=\"Rome\" region=\"0\" )"
               R"(level=\"0\" finish_city=\"Rome\" finish_region=\"0\" finish_level=\"0\" finish_sublevel=\"0\">)"
               R"(<city name=\"Rome\"><region index=\"0\" progress=\"0,30,1|\"/></city>)"
               R"(</progress></root>"})");
  EXPECT_EQ(TakeErrors().size(), 1u);
  EXPECT_EQ(Campaign().MaxLevelId(), LevelId("Rome", 0, 1));
  EXPECT_TRUE(Campaign().FirstCityCompleted());
  EXPECT_EQ(Campaign().LastOpenedRoadLocker(), -1) << "Rome's road has no billboard";
}

// A town that fails to load cannot stand as the road's end: the last town that loaded holds its last billboard.
TEST_F(CampaignTest, TheKeysBehindAnUnloadedTownAreCountedFromTheLastTownThatLoaded) {
  AddFile("Configs/Balance/CityConfig_Rome.xml", "<broken");
  SetCampaignDefs({});
  // The save has its unlocked level in Rome, which does not load. The keys behind the road are
  // then counted back from Paris: level 0 of its first region has one tier but is credited with
  // its key, while Paris(1, 1), in the last region, keeps only what it really won.
  StartCooking(R"({"CookSaveData":"<root client=\"10000\" version=\"7\"><progress city=\"Rome\" region=\"0\" )"
               R"(level=\"1\" unlocked_max_city=\"Rome\" unlocked_max_region=\"0\" unlocked_max_level=\"1\" )"
               R"(finish_city=\"Paris\" finish_region=\"1\" finish_level=\"1\" finish_sublevel=\"0\">)"
               R"(<city name=\"Paris\"><region index=\"0\" progress=\"0,30,1|1,30,2|2,30,2|3,30,2|\"/>)"
               R"(<region index=\"1\" progress=\"0,30,2|1,30,1|\"/></city>)"
               R"(</progress></root>"})");
  TakeErrors();
  EXPECT_TRUE(Campaign().HasRecommendationForLevel(Paris(0, 0))) << "it lies behind the road's last region";
  EXPECT_FALSE(Campaign().HasRecommendationForLevel(Paris(1, 1)));
  EXPECT_EQ(Campaign().GetLastUnlockedCityName(), "Paris");
}

// A town that the save left open stays open, though the first town's end was never confirmed.
TEST_F(CampaignTest, ATownTheSaveLeftOpenStaysOpenWithoutTheFirstTownsConfirmation) {
  SetCampaignDefs({});
  // The unlocked level lies in Rome, but no first_city_completed attribute is given. The saved
  // opening wins over the absent flag, and the recount after it must not send the player back to
  // Paris.
  StartCooking(R"({"CookSaveData":"<root client=\"10000\" version=\"7\"><progress city=\"Rome\" region=\"0\" )"
               R"(level=\"0\" unlocked_max_city=\"Rome\" unlocked_max_region=\"0\" unlocked_max_level=\"0\" )"
               R"(finish_city=\"Paris\" finish_region=\"1\" finish_level=\"1\" finish_sublevel=\"1\">)"
               R"(</progress></root>"})");
  ASSERT_TRUE(TakeErrors().empty());
  ASSERT_FALSE(Campaign().FirstCityCompleted());
  EXPECT_TRUE(Campaign().IsCityOpened("Rome"));
  Campaign().RestoreRoadLockerStateHandler();
  EXPECT_EQ(Campaign().UnlockedMaxLevelId(), LevelId("Rome", 0, 0));
}

TEST_F(CampaignTest, LosingAFinishedLevelHasNoCounterButStillPays) {
  StartCampaign();
  // The loss before any win is counted under the first tier, giving {1, 0, 0}. After that the
  // three tiers are won.
  Finish(Paris(0, 0), false);
  Win(Paris(0, 0), 3);
  const int gold = Balance().GetGold("Paris"), spoons = Balance().GetReal();
  // With no tier left to play there is no slot for this loss, so the counts must stay as they
  // were. The 12 gold earned is paid all the same, and the 5 from the next win make the 17 checked
  // after the restart.
  Finish(Paris(0, 0), false, 12);
  EXPECT_EQ(Campaign().FindLevelState(Paris(0, 0))->FailCounts, (std::array{1, 0, 0}));
  Finish(Paris(0, 0), true, 5);
  RestartCooking();
  EXPECT_EQ(Balance().GetGold("Paris"), gold + 17);
  EXPECT_EQ(Balance().GetReal(), spoons) << "a tier pays once";
  EXPECT_EQ(Campaign().GetLevelMaxSubLevel(Paris(0, 0)), 3);
  EXPECT_EQ(Campaign().MaxLevelId(), Paris(0, 1));
}

TEST_F(CampaignTest, LevelsThatAnUpdateAddsBecomeTheNextToPlay) {
  StartCampaign();
  // The record has no level attribute, so the frontier is read as the first level although three
  // levels are already won. After the restart it moves past them to Paris(0, 3), and the
  // correction is reported as one error.
  const XmlDocument saved = XmlDocument::Parse(R"(<root city='Paris' finish_city='Paris'>
    <city name='Paris'><region index='0' progress='0,9,2|1,9,2|2,9,1|'/></city></root>)");
  Campaign().Load(saved.Root());
  // Load changes only the state in memory. Without a forced save the restart would read back the
  // progress from before it.
  ASSERT_TRUE(State().ForceSave());
  RestartCooking();
  EXPECT_EQ(TakeErrors().size(), 1u);
  EXPECT_EQ(Campaign().MaxLevelId(), Paris(0, 3));
  EXPECT_EQ(Campaign().UnlockedMaxLevelId(), Paris(0, 3));
  EXPECT_EQ(Campaign().LastOpenedRoadLocker(), 1);
}

TEST_F(CampaignTest, TheProgressRecordSkipsWhatItCannotReadAndWritesTheRest) {
  // Some entries here are meant to be dropped: "7,0,0" holds nothing worth keeping, "1,2" and
  // "1,2,3,4,5" have the wrong number of parts, "x,1,1" has no readable index, and "2,9,9" repeats
  // level 2, which is the one case that logs an error.
  const XmlDocument saved = XmlDocument::Parse(R"(<root city='Paris' level='3' finish_city='Paris' unlocked_max_city=''>
    <city name='Paris'><region index='1' progress='2,150,1|5,g,300,0|7,0,0|1,2|1,2,3,4,5|x,1,1|2,9,9|4,q,8,1|'/></city>
    <city><region progress='1,1,1|'/></city>
    <reward name='(Paris,0)' value='true'/><reward name='(Paris,1)' value='maybe'/>
    <billboard_rewards name='Paris 1'/><billboard_rewards name='Paris 2' value='x'/></root>)");
  Progress::State state;
  // This value is set before the load because the record has an empty unlocked_max_city. The
  // attribute is then treated as absent, and the level already held must not be wiped.
  state.UnlockedMaxLevel = Paris(0, 1);
  state.Load(saved.Root());
  EXPECT_EQ(TakeErrors(), Names{"State: Duplicate levelId: ((Paris,1),2)"});
  EXPECT_EQ(state.UnlockedMaxLevel, Paris(0, 1));

  const XmlDocument written = XmlDocument::Parse("<root/>");
  state.Save(written.Root());
  std::string children;
  for (const XmlNode child : written.Root().Children()) children += child.OuterXml();
  // Both ways of closing an empty element mean the same XML, so the space before the slash is
  // removed before comparing. The entry "4,q,8,1" comes back as "4,8,1": the letter q is not a
  // known type and the level is taken as a normal one.
  EXPECT_EQ(Strings::Replace(children, " />", "/>"),
            R"xml(<city name="Paris"><region index="1" progress="2,150,1|5,g,300,0|4,8,1|"/></city>)xml"
            R"xml(<reward name="(Paris,0)" value="true"/><reward name="(Paris,1)" value="false"/>)xml"
            R"xml(<billboard_rewards name="Paris 1" value="-1"/><billboard_rewards name="Paris 2" value="-1"/>)xml");
  // City and finish_city are the two attributes a record cannot do without. A missing one, or an
  // empty finish_city, throws instead of starting a player's campaign afresh in silence.
  for (const char* root : {"<root/>", "<root city='Paris'/>", "<root city='Paris' finish_city=''/>"}) {
    EXPECT_THROW(Progress::State().Load(XmlDocument::Parse(root).Root()), Exception) << root;
  }
}

// A level with nothing to write still places its city and region, so that their order is that of their first level.
TEST_F(CampaignTest, TheProgressRecordWritesCitiesAndRegionsInTheOrderOfTheirFirstLevel) {
  Progress::State state;
  // Rome's first level has no score and no tier, so it is not written, but it puts Rome ahead of
  // Paris. In the same way Paris(1, 0) puts region 1 ahead of region 0, although the first entry
  // region 1 writes comes from its level 1.
  for (const Progress::LevelState& level : {Progress::LevelState{{"Rome", 0, 0}},
                                            {Paris(1, 0)},
                                            {Paris(0, 0), 5, 1},
                                            {{"Rome", 0, 1}, 0, 1},
                                            {Paris(1, 1), 9, 0}}) {
    state.LevelStates.Add(level.LevelId, level);
  }
  const XmlDocument written = XmlDocument::Parse("<root/>");
  state.Save(written.Root());
  std::string children;
  for (const XmlNode child : written.Root().SelectNodes("city")) children += child.OuterXml();
  EXPECT_EQ(
      Strings::Replace(children, " />", "/>"),
      R"xml(<city name="Rome"><region index="0" progress="1,0,1|"/></city>)xml"
      R"xml(<city name="Paris"><region index="1" progress="1,9,0|"/><region index="0" progress="0,5,1|"/></city>)xml");
}

// Levels with nothing won and no tier done are not written, and a town with only such levels writes no element.
TEST_F(CampaignTest, TheProgressRecordWritesNoTownOfLevelsWithNothingToKeep) {
  Progress::State state;
  for (const Progress::LevelState& level : {Progress::LevelState{Paris(0, 0)}, {Paris(1, 2), 0, 0}}) {
    state.LevelStates.Add(level.LevelId, level);
  }
  // Load throws on a record without its city or finish city, so both are filled in here; otherwise
  // the reload below would fail before it showed that no level came back.
  state.MaxLevel = Paris(0, 0);
  state.LastFinishSubLevel = {Paris(0, 0), 0};
  const XmlDocument written = XmlDocument::Parse("<root/>");
  state.Save(written.Root());
  EXPECT_FALSE(written.Root().SelectFirstNode("city")) << written.Root().OuterXml();
  Progress::State reloaded;
  reloaded.Load(written.Root());
  EXPECT_TRUE(reloaded.LevelStates.empty());
}

// The rating milestones and the losses live for the run only: a new start may ask again, and counts afresh.
TEST_F(CampaignTest, TheProgressRecordComesBackWithoutItsRatingsOrLosses) {
  // The fields get values that differ from their defaults, so a field left out of Save or Load
  // shows up as a mismatch. A new field of the state that should persist belongs in both halves of
  // this test.
  Progress::State state;
  state.MaxLevel = Paris(0, 1);
  state.LastFinishSubLevel = {Paris(0, 1), 2};
  state.UnlockedMaxLevel = Paris(0, 0);
  state.StartedMaxLevel = {"Rome", 0, 1};
  state.LastOpenedRoadLocker = 4;
  state.RewardStates = {{"(Paris,0)", true}};
  state.BillboardRewards = {{"Paris 1", 2}};
  state.FirstCityCompleted = state.LastCityCompleted = state.ShowFactory = true;
  state.LoginRewarded = state.LoginAppear = true;
  state.CompletedCity = "Paris";
  state.TotalWinCount = 12;
  state.Ratings = {13, 37};
  Progress::LevelState level{Paris(0, 1), 40, 1};
  level.FailCounts = {2, 1, 0};
  state.LevelStates.TryAdd(level.LevelId, level);
  // A grind level may share its index with a normal one, and its type keeps the two apart as keys.
  // Its score has no tier beside it, which is still enough for it to be written.
  const LevelId grind(RegionId("Paris", 0), 0, LevelType::Grind);
  state.LevelStates.TryAdd(grind, {grind, 300, 0});
  const XmlDocument written = XmlDocument::Parse("<root/>");
  state.Save(written.Root());

  Progress::State loaded;
  loaded.Load(written.Root());
  EXPECT_EQ(loaded.MaxLevel, state.MaxLevel);
  EXPECT_EQ(loaded.LastFinishSubLevel, state.LastFinishSubLevel);
  EXPECT_EQ(loaded.UnlockedMaxLevel, state.UnlockedMaxLevel);
  EXPECT_EQ(loaded.StartedMaxLevel, state.StartedMaxLevel);
  EXPECT_EQ(loaded.LastOpenedRoadLocker, 4);
  EXPECT_EQ(loaded.RewardStates, state.RewardStates);
  EXPECT_EQ(loaded.BillboardRewards, state.BillboardRewards);
  // The five flags are compared as one array, so that a flag added to the list is checked on both
  // sides at once.
  const auto flags = [](const Progress::State& s) {
    return std::array{s.FirstCityCompleted, s.LastCityCompleted, s.ShowFactory, s.LoginRewarded, s.LoginAppear};
  };
  EXPECT_EQ(flags(loaded), flags(state));
  EXPECT_EQ(loaded.CompletedCity, "Paris");
  EXPECT_EQ(loaded.TotalWinCount, 12);
  EXPECT_TRUE(loaded.Ratings.empty());
  ASSERT_NE(loaded.LevelStates.Find(Paris(0, 1)), nullptr);
  EXPECT_EQ(loaded.LevelStates.Find(Paris(0, 1))->MaxScore, 40);
  EXPECT_EQ(loaded.LevelStates.Find(Paris(0, 1))->MaxSubLevel, 1);
  EXPECT_EQ(loaded.LevelStates.Find(Paris(0, 1))->FailCounts, (std::array{0, 0, 0}));
  ASSERT_NE(loaded.LevelStates.Find(grind), nullptr);
  EXPECT_EQ(loaded.LevelStates.Find(grind)->MaxScore, 300);
}

TEST_F(CampaignTest, FinishedLevelsAreOfferedAgainUntilWon) {
  // One level may be offered for every two levels finished to their last tier, with one offer at
  // most.
  StartCampaign("<replay max_rand_levels='1' every_complete_levels='2'/>");
  const auto offered = [] {
    std::vector<LevelId> ids = Cities().GetCityLevelIds("Paris");
    std::erase_if(ids, [](const LevelId& id) { return !Controller_Replay::Instance()->IsReplayableLevel(id); });
    return ids;
  };
  std::string told;
  EventManager::Subscribe<Replay_StateChanged>(this, [&told](const Replay_StateChanged& e) {
    told += e.RegionId.ToString() + (e.Show ? " shown; " : " taken; ");
  });
  Win(Paris(0, 0), 3);
  // The first tier of this win does step the campaign on, but at that moment only Paris(0, 0) has
  // its three tiers. The second level becomes whole with tiers that cause no step, so the
  // threshold of two is reached with nothing to trigger a pick.
  Win(Paris(0, 1), 3);
  EXPECT_TRUE(offered().empty()) << "only a step forward picks";
  EXPECT_TRUE(Controller_Replay::Instance()->IsUnreadyLevel(Paris(0, 0)));
  EXPECT_EQ(told, "");
  // This win steps forward with two whole levels behind it, so one of them is picked. Which one is
  // left to chance, and the check accepts index 0 or 1.
  Win(Paris(0, 2));
  const std::vector<LevelId> picked = offered();
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_LT(picked[0].LevelIndex(), 2);
  // The text is taken out and emptied in one move, so the checks after the restart see only what
  // was told from here on.
  EXPECT_EQ(std::exchange(told, {}), "(Paris,0) shown; ");

  RestartCooking();
  // The controller is asked again after the restart instead of keeping an old pointer, and the
  // same pick must still be on offer, since it is part of the save.
  Controller_Replay::Instance()->ApplyFinishLevel(picked[0], false);
  EXPECT_EQ(offered(), picked);
  EXPECT_EQ(told, "") << "a loss takes no level out";
  Controller_Replay::Instance()->ApplyFinishLevel(picked[0], true);
  EXPECT_TRUE(offered().empty());
  EXPECT_EQ(told, "(Paris,0) taken; ");
}

// A level that an update gave a further tier is played to its end before its replay counts as done.
TEST_F(CampaignTest, AReplayWonWithATierStillOpenStaysOffered) {
  StartCampaign("<replay max_rand_levels='1' every_complete_levels='1'/>");
  Win(Paris(0, 0), 3);
  Win(Paris(0, 1));
  ASSERT_TRUE(Controller_Replay::Instance()->IsReplayableLevel(Paris(0, 0)));
  // The tier count is lowered by hand to stand for a level that has gained a tier since it was
  // finished. A win at 2 of 3 tiers leaves the offer in place; only with the count back at 3 does
  // the win take it out.
  Campaign().FindLevelState(Paris(0, 0))->MaxSubLevel = 2;
  Controller_Replay::Instance()->ApplyFinishLevel(Paris(0, 0), true);
  EXPECT_TRUE(Controller_Replay::Instance()->IsReplayableLevel(Paris(0, 0)));
  Campaign().FindLevelState(Paris(0, 0))->MaxSubLevel = 3;
  Controller_Replay::Instance()->ApplyFinishLevel(Paris(0, 0), true);
  EXPECT_FALSE(Controller_Replay::Instance()->IsReplayableLevel(Paris(0, 0)));
}

// A pick stays until it is won, whatever steps come between; a side road's or a tier still to play is never offered,
// and a level with a tier still to play is not unready either.
TEST_F(CampaignTest, APickStaysUntilWonAndOnlyAWholeTownLevelIsOfferedOrUnready) {
  StartCampaign("<replay max_rand_levels='1' every_complete_levels='1'/>");
  for (int level = 0; level < 3; ++level) Win(Paris(0, level), 3);
  Controller_Replay& replay = *Controller_Replay::Instance();
  std::vector<LevelId> picked = Cities().GetCityLevelIds("Paris");
  std::erase_if(picked, [&replay](const LevelId& id) { return !replay.IsReplayableLevel(id); });
  ASSERT_EQ(picked.size(), 1u);
  for (int step = 0; step < 6; ++step) {
    // Each event is a chance to pick again. With a most of one and that place taken, the existing
    // pick has to stay instead of being drawn anew.
    EventManager::Fire(Progress_StepChanged{});
    EXPECT_TRUE(replay.IsReplayableLevel(picked[0])) << step;
  }
  const LevelId& id = picked[0];
  // The same region and index with a side road's name form another LevelId, so the pick of the
  // town's level must not match it.
  EXPECT_FALSE(replay.IsReplayableLevel(LevelId(id.RegionId(), id.LevelIndex(), LevelType::Normal, "Side", 0)));
  Win(Paris(0, 3));
  EXPECT_FALSE(replay.IsReplayableLevel(Paris(0, 3))) << "one tier of three";
  EXPECT_FALSE(replay.IsUnreadyLevel(Paris(0, 3)));
}

TEST_F(CampaignTest, AGrindLevelRestsAndGetsCheaperToWake) {
  StartCampaign(R"(<grind enabled='true' wait='6000'><min_price real='2'/><max_price real='12'/>
    <sublevel><target type='dishes' count='1'/></sublevel></grind>)");
  // The lambda asks for the instance at each use, because a restart replaces the controllers and a
  // kept reference would point at the old one.
  const auto grind = [] { return Controller_Grind::Instance(); };
  // Nothing is won yet and the grind level is still locked, so the start is refused and leaves no
  // current step.
  grind()->StartGrindLevel(_bistro);
  EXPECT_FALSE(grind()->CurSubLevelInfoExist()) << "locked";
  Win(Paris(0, 0));
  grind()->StartGrindLevel(_bistro);
  EXPECT_EQ(grind()->GetUnlockPrice("Paris").Real, 12);
  ASSERT_TRUE(State().ForceSave());

  // The wait is 6000 seconds, a hundred minutes. After 49.5 of them the price has fallen from 12
  // towards 2 by about half: 2 + 10 × 50.5 / 100 = 7.05, so 7 is paid.
  RestartCooking(TimeSpan::FromMinutes(49.5));
  EXPECT_FALSE(grind()->IsGrindCityReady("Paris"));
  grind()->BuyCityUnlock("Paris");
  // The second purchase finds the town awake and must cost nothing; only one 7 is taken from the
  // balance.
  grind()->BuyCityUnlock("Paris");
  EXPECT_EQ(Balance().GetReal(), 101 - 7);

  grind()->StartGrindLevel(_bistro);
  // One minute more than the full wait passes, so the town wakes by itself this time. The frames
  // are needed for the controller to notice that the time is over.
  Skip(TimeSpan::FromMinutes(101));
  RunFrames(5);
  EXPECT_TRUE(grind()->IsGrindCityReady("Paris"));
}

// With no wait in the town or the defs, a played town sleeps until it is woken, and costs its least to wake.
TEST_F(CampaignTest, AGrindTownWithoutAWaitSleepsUntilWokenAndAPriceItCannotPayChangesNothing) {
  // With a wait of 0 there is no span over which the price could fall, so it sits at the least,
  // 500, instead of the most. That amount is also beyond the player's balance, which the failed
  // purchase below relies on.
  StartCampaign(R"(<grind enabled='true' wait='0'><min_price real='500'/><max_price real='900'/>
    <sublevel><target type='dishes' count='1'/></sublevel></grind>)");
  Controller_Grind& grind = *Controller_Grind::Instance();
  Win(Paris(0, 0));
  grind.StartGrindLevel(_bistro);
  EXPECT_EQ(grind.GetUnlockPrice("Paris").Real, 500);
  Skip(TimeSpan::FromDays(3));
  RunFrames(2);
  EXPECT_FALSE(grind.IsGrindCityReady("Paris"));
  EXPECT_EQ(grind.GetUnlockPrice("Paris").Real, 500);
  const int real = Balance().GetReal();
  {
    const ProfileWrites writes;
    grind.BuyCityUnlock("Paris");
    RunFrames(1);
    EXPECT_TRUE(writes.Texts.empty());
  }
  EXPECT_FALSE(grind.IsGrindCityReady("Paris"));
  EXPECT_EQ(Balance().GetReal(), real);
  const ProfileWrites writes;
  grind.UnlockByAd("Paris");
  RunFrames(1);
  EXPECT_TRUE(grind.IsGrindCityReady("Paris"));
  EXPECT_FALSE(writes.Texts.empty());
}

// A town that sets its own wait rests for that long, whatever the defs say.
TEST_F(CampaignTest, ATownsOwnGrindWaitComesBeforeTheDefsOne) {
  // The town's 120 seconds stand against 6000 in the definitions. Three minutes are longer than
  // the first and far shorter than the second, so a ready town proves which of them was used.
  AddCity("Paris", "<grind wait='120'/>" + Region(2, "<grind_level min_level='1'/>"));
  StartCampaign(R"(<grind enabled='true' wait='6000'><sublevel><target type='dishes' count='1'/></sublevel></grind>)");
  Controller_Grind& grind = *Controller_Grind::Instance();
  Win(Paris(0, 0));
  grind.StartGrindLevel(_bistro);
  EXPECT_FALSE(grind.IsGrindCityReady("Paris"));
  Skip(TimeSpan::FromMinutes(3));
  RunFrames(2);
  EXPECT_TRUE(grind.IsGrindCityReady("Paris")) << "the town's two minutes, not the defs' hundred";
}

TEST_F(CampaignTest, ALockedGrindLevelNeverStartsWithAnotherKitchensStep) {
  AddCity("Paris", Region(2, "<grind_level min_level='1'/>") + Region(2, "<grind_level min_level='1'/>"));
  StartCampaign("<grind enabled='true'><sublevel><target type='dishes' count='1'/></sublevel></grind>");
  Win(Paris(0, 0));
  // A step is now running for the first kitchen. Starting the second kitchen's grind level, which
  // is locked, has to throw and must not borrow that step.
  Controller_Grind::Instance()->StartGrindLevel(_bistro);
  EXPECT_THROW(Level().StartLevel({"Paris", 1, 0, LevelType::Grind}), IncorrectSubLevelIdException);
}

// A grind level needs a first level past the region's start: a region set to level 0 has none.
TEST_F(CampaignTest, ARegionWhoseGrindStartsAtItsFirstLevelHasNoGrindLevel) {
  AddCity("Paris", Region(2, "<grind_level min_level='0'/>") + Region(2, "<grind_level min_level='1'/>"));
  StartCampaign("<grind enabled='true'><sublevel><target type='dishes' count='1'/></sublevel></grind>");
  // Both regions are finished, so the missing grind level of the first one cannot be put down to a
  // lock. The second region, whose grind starts at level 1, serves as the comparison.
  Win(Paris(0, 0));
  Win(Paris(0, 1));
  Win(Paris(1, 0));
  Win(Paris(1, 1));
  EXPECT_FALSE(Controller_Grind::Instance()->HasGrindLevel(_bistro));
  EXPECT_TRUE(Controller_Grind::Instance()->IsGrindLevelUnlocked(_bistro)) << "it still answers by level 0";
  EXPECT_TRUE(Controller_Grind::Instance()->HasGrindLevel({"Paris", 1}));
}

TEST_F(CampaignTest, AFrontierBehindItsOwnWonLevelsMovesOnAStepAtATimeAsTheSaveLoads) {
  // A save whose frontier stands on the first level although the first two are won already.
  SetCampaignDefs({});
  // The listener has to be in place before the start, because the steps happen while the save
  // loads and would be missed afterwards.
  std::string steps;
  const ListenerToken heard = EventManager::Subscribe<Progress_StepChanged>(
      this, [&](const Progress_StepChanged& e) { steps += Format("{0} ", e.LevelId.LevelIndex()); });
  StartCooking(R"({"CookSaveData":"<root client=\"10000\" version=\"7\"><progress city=\"Paris\" region=\"0\" )"
               R"(level=\"0\" finish_city=\"Paris\" finish_region=\"0\" finish_level=\"1\" finish_sublevel=\"0\">)"
               R"(<city name=\"Paris\"><region index=\"0\" progress=\"0,30,1|1,30,1|\"/></city>)"
               R"(</progress></root>"})");
  // The furthest level goes from 0 to 1 to 2, one event for each move, instead of a single jump to
  // the end.
  EXPECT_EQ(steps, "1 2 ") << "every step is told, so the grind towns and replays hear each";
  EXPECT_EQ(Campaign().MaxLevelId(), Paris(0, 2));
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Incorrect maxLevelId"), std::string::npos);
  EventManager::Unsubscribe<Progress_StepChanged>(heard);
  RestartCooking();
  EXPECT_TRUE(TakeErrors().empty()) << "the repaired frontier comes back";
  EXPECT_EQ(Campaign().MaxLevelId(), Paris(0, 2));
}

TEST_F(CampaignTest, AGrindTownAnnouncesItsOpenKitchensInOrderAndItsLastWaitInTheFrameItEnds) {
  const std::string grind = "<grind_level min_level='1'/>";
  AddCity("Paris", Region(2, grind) + Region(2, grind) + Region(2, grind));
  StartCampaign(R"(<grind enabled='true' wait='60'><sublevel><target type='dishes' count='1'/></sublevel></grind>)");
  // The first region is finished before the listeners are added, so that its own announcements
  // stay out of the text compared below.
  Complete(_bistro);
  std::string heard;
  const ListenerToken states = EventManager::Subscribe<Grind_StateChange>(this, [&](const Grind_StateChange& e) {
    heard += Format("{0} {1}; ", e.RegionId.RegionIndex(), e.IsLevelReady ? "ready" : "waiting");
  });
  const ListenerToken timers = EventManager::Subscribe<Grind_TimerChange>(
      this, [&](const Grind_TimerChange& e) { heard += Format("timer {0}; ", e.CityName); });
  // Winning the first level of the second region opens that kitchen's grind. The report covers the
  // town's open kitchens by region index, including the first one, which was open already.
  Win(Paris(1, 0));
  EXPECT_EQ(heard, "0 ready; 1 ready; ") << "the third kitchen, still locked, is never announced";

  // Playing one kitchen puts the whole town to rest, so both open kitchens report waiting although
  // only the first was started.
  Controller_Grind::Instance()->StartGrindLevel(_bistro);
  EXPECT_EQ(heard, "0 ready; 1 ready; 0 waiting; 1 waiting; ");
  heard.clear();
  Skip(TimeSpan::FromMinutes(2));
  // A single frame must carry the whole change: the kitchens turn ready first and the timer
  // reports last. A listener to the timer may thus take the kitchens' states as up to date.
  RunFrames(1);
  EXPECT_EQ(heard, "0 ready; 1 ready; timer Paris; ") << "the wait's last report follows its end";
  heard.clear();
  RunFrames(2);
  EXPECT_EQ(heard, "") << "a ready town reports no wait";
  EventManager::Unsubscribe<Grind_StateChange>(states);
  EventManager::Unsubscribe<Grind_TimerChange>(timers);
}

TEST_F(CampaignTest, TheGamesOwnCampaignOpensLevelAfterLevelToItsEnd) {
  // No test defs or cities are added, so the walk runs over the content the game ships with and
  // finds a level that its keys or billboards would leave out of reach.
  StartCooking();
  for (const CityInfo* city : Cities().GetPlayableCities()) {
    for (const RegionInfo& region : city->Regions) {
      // The group holds saves back for one region at a time; a write for every win of the real
      // campaign would make the walk very slow.
      const Group_Unsave group = State().BeginGroup_Unsave();
      for (const LevelInfo& level : region.Levels) {
        // The recount comes before each check, since wins alone do not move the unlocked level
        // past a billboard. The level's index of the key tier plus one is the number of tiers to
        // win, for example 1 + 1 = 2.
        Campaign().RestoreRoadLockerStateHandler();
        ASSERT_EQ(Campaign().UnlockedMaxLevelId(), level.Id);
        Win(level.Id, Campaign().GetSubLevelIndexWithRecommendation(level.Id) + 1);
      }
      Campaign().CompleteRewardForRegion(region.Id, 0);
    }
    // As the walk from each town's road's end does: the next town opens once the player has gone on.
    Campaign().SetFirstCityCompleted(true);
    Campaign().SetLastCityCompleted(true);
  }
  RestartCooking();
  EXPECT_TRUE(Campaign().IsEndOfContentPlayer());
  EXPECT_EQ(Campaign().CurrentCityName(), Cities().GetLastValidCity()->Name);
}

TEST_F(CampaignTest, UpgradesArePaidStepByStepAndKept) {
  StartCampaign();
  // Grill's first step costs 50 and its next 80. After the first, 79 gold is left, one short of
  // the second, and the refusal must leave that sum alone, as the balance after the restart shows.
  GiveGold(129);
  EXPECT_TRUE(Upgrades().TryUpgrade(_bistro, "Grill"));
  EXPECT_FALSE(Upgrades().TryUpgrade(_bistro, "Grill")) << "one short";
  // This kitchen has no Oven, so the call returns false instead of throwing.
  EXPECT_FALSE(Upgrades().TryUpgrade(_bistro, "Oven"));
  EXPECT_EQ(Upgrades().GetLikeDishPlus(Paris(1, 0)), 1);
  // Two free calls on Patty must still leave the region's count at 2 together with Grill, and they
  // must not touch the gold.
  for (int i = 0; i < 2; ++i) Upgrades().FreeUpgradeForTutorial(_bistro, "Patty");
  RestartCooking();
  EXPECT_EQ(Balance().GetGold("Paris"), 79);
  EXPECT_EQ(Upgrades().GetUpgradesCount(_bistro), 2);
  EXPECT_EQ(Upgrades().GetLikeDishPlus(Paris(1, 0)), 3);
  Upgrades().UpgradeAll(_bistro);
  EXPECT_TRUE(Upgrades().IsFullUpgraded(_bistro));
  EXPECT_TRUE(Upgrades().GetUpgradePrice(_bistro, "Grill").IsZero());
  EXPECT_TRUE(Upgrades().IsKitLocked(_bistro, "Unknown"));
}

// The price and the new level reach the disk in one write, so that a kill cannot keep one without the other.
TEST_F(CampaignTest, AnUpgradeIsSavedOnceWithItsPrice) {
  StartCampaign();
  // The gift is exactly the price of the step. The frame after it writes the gift to disk, so the
  // one write counted later belongs to the purchase alone.
  GiveGold(50);
  RunFrames(1);
  const ProfileWrites writes;
  ASSERT_TRUE(Upgrades().TryUpgrade(_bistro, "Grill"));
  RunFrames(1);
  EXPECT_EQ(writes.Texts.size(), 1u);
}

TEST_F(CampaignTest, AnUpgradeIsRecommendedOnceDueIfItHelpsWithTheTarget) {
  StartCampaign();
  // Two conditions meet here: the step must be due by the player's progress, and it must help with
  // the level's target. Grill helps with dishes from the start, whereas Patty turns up only for a
  // money target and only after two levels are won.
  EXPECT_EQ(Upgrades().GetRecommendedUpgrades(Paris(0, 1)), Names{"Grill"}) << "dishes need speed";
  Win(Paris(0, 0));
  Win(Paris(0, 1));
  EXPECT_EQ(Upgrades().GetRecommendedUpgrades(Paris(0, 0)), Names{"Grill"}) << "the patty is not due";
  EXPECT_EQ(Upgrades().GetRecommendedUpgrades(Paris(0, 1)), (Names{"Grill", "Patty"})) << "money needs anything";
}

TEST_F(CampaignTest, AnUpgradesShownFlagsComeBackAfterARestartAndItsDueLevelsAreListed) {
  StartCampaign();
  Upgrades().UpgradeAppeared(_bistro, "Grill", false);
  Upgrades().UpgradeUnlockAppeared(_bistro, "Patty");
  // Showing an upgrade is followed by an explicit save here, so that the restart reads flags that
  // are sure to be on disk. The two kinds of flag are separate: Grill has one, Patty the other,
  // and neither may leak across.
  State().ForceSave();
  RestartCooking();
  EXPECT_TRUE(Upgrades().IsUpgradeAppeared(_bistro, "Grill", false));
  EXPECT_FALSE(Upgrades().IsUpgradeAppeared(_bistro, "Patty", false));
  EXPECT_TRUE(Upgrades().IsUpgradeUnlockAppeared(_bistro, "Patty"));
  EXPECT_FALSE(Upgrades().IsUpgradeUnlockAppeared(_bistro, "Grill"));
  EXPECT_EQ(Upgrades().GetAllUpgradeRecommendedLevels(_bistro, "Grill"), std::vector<int>{3}) << "only steps due later";
  EXPECT_TRUE(Upgrades().GetAllUpgradeRecommendedLevels(_bistro, "Nothing").empty());
}

// A saved step without its level reads as none, and the others as saved; a region without its name fails the load.
TEST_F(CampaignTest, TheUpgradesRecordReadsAStepWithoutItsLevelAsNone) {
  SetCampaignDefs({});
  // The outer JSON string holds the XML with its quotes escaped. Grill has no value and reads as
  // level 0, and this gap must not stop Patty after it from reading as 2.
  StartCooking(R"x({"CookSaveData":"<root><upgrades><region name=\"(Paris,0)\"><upgrade name=\"Grill\"/>)x"
               R"x(<upgrade name=\"Patty\" value=\"2\"/><appeared name=\"Grill\" value=\"oops\"/></region>)x"
               R"x(</upgrades></root>"})x");
  EXPECT_EQ(Upgrades().GetUpgradeLevel(_bistro, "Grill"), 0);
  EXPECT_EQ(Upgrades().GetUpgradeLevel(_bistro, "Patty"), 2);
  EXPECT_FALSE(Upgrades().IsUpgradeAppeared(_bistro, "Grill", false)) << "an unreadable flag reads as false";
  TakeErrors();

  SetCampaignDefs({});
  // A region without a name cannot be assigned to any kitchen. Unlike the gaps above, this is an
  // error that the log must report.
  StartCooking(R"x({"CookSaveData":"<root><upgrades><region><upgrade name=\"Patty\" value=\"2\"/></region>)x"
               R"x(</upgrades></root>"})x");
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("GetNotEmptyStringAttr: string attribute wrong")));
}

// A visit for a level recommends only what helps with that level's target; a visit for a whole region recommends
// every step that is due.
TEST_F(CampaignTest, AVisitForARegionRecommendsEveryDueStepWhetherOrNotItHelps) {
  StartCampaign();
  Win(Paris(0, 0));
  ASSERT_FALSE(Upgrades().IsUpgradeRecommended(_bistro, Paris(0, 1), "Patty")) << "dishes need no patty";
  // A visit for a level ties the recommendations to that level's target, dishes in this case, so
  // Patty stays unrecommended although it is due.
  Upgrades().StartUpgrades(Paris(0, 1));
  EXPECT_FALSE(Upgrades().IsUpgradeRecommended(_bistro, "Patty"));
  Upgrades().GoToStartUp();
  RunSeconds(2);
  // The visit is now for the region. It still lands on Paris(0, 1), the furthest level, but the
  // target no longer filters the answer, so the same level gives a different result for Patty.
  Upgrades().StartUpgrades(_bistro);
  ASSERT_EQ(Upgrades().CurUpgradesLevelId(), Paris(0, 1));
  EXPECT_TRUE(Upgrades().IsUpgradeRecommended(_bistro, "Patty")) << "due at the second level";
  Upgrades().GoToStartUp();
  EXPECT_FALSE(Upgrades().IsUpgradeRecommended(_bistro, "Patty")) << "no visit, nothing recommended";
  TakeErrors();
}

TEST_F(CampaignTest, AVisitToTheUpgradesStartsOnceAtTheFurthestLevelAndEndsWhereAsked) {
  AddCity("Dummy", Region(1, ""));  // no upgrade screen of its own
  StartCampaign();
  // Dummy has a level but no upgrade screen. The request is dropped without starting a visit and
  // without logging an error.
  Upgrades().StartUpgrades(LevelId("Dummy", 0, 0));
  EXPECT_FALSE(Upgrades().IsUpgradesActive());
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{});

  Win(Paris(0, 0), 2);
  Upgrades().StartUpgrades(_bistro);
  EXPECT_EQ(Upgrades().CurUpgradesLevelId(), Paris(0, 1)) << "not the region's last level, which is out of reach";
  // The running visit keeps its level and the second start is logged. TakeErrors empties the list,
  // so the single error expected after GoToMap is a new one.
  Upgrades().StartUpgrades(Paris(0, 3));
  EXPECT_EQ(Upgrades().CurUpgradesLevelId(), Paris(0, 1));
  EXPECT_EQ(TakeErrors().size(), 1u) << "the second start is refused";
  Upgrades().GoToStartUp();
  EXPECT_FALSE(Upgrades().IsUpgradesActive());
  Upgrades().GoToMap();
  EXPECT_EQ(TakeErrors().size(), 1u) << "no visit to leave";
  // A region that does not exist is a mistake by the caller and throws, unlike the town without a
  // screen above.
  EXPECT_THROW(Upgrades().StartUpgrades(RegionId("Dummy", 5)), std::exception);
}

TEST_F(CampaignTest, TheFactoryHoldsOneBatchAndFillsOnlyTheFreeSpace) {
  StartCampaign(R"(<factory min_level='0' restore_price='40' speed_up_time='10'>
    <level real='30' cakes='5' capacity='10'/><level cakes='6' capacity='12'/></factory>)");
  const auto factory = [] { return Controller_Factory::Instance(); };
  EXPECT_TRUE(factory()->IsLocked());
  Win(Paris(0, 0), 2);
  EXPECT_TRUE(factory()->IsUnlocked());
  EXPECT_EQ(factory()->RestoreCakesPrice().Real, 40);
  // A batch takes 240 minutes. Thirty minutes off bring the price from 40 to 35, and a further 199
  // leave 240 - 30 - 199 = 11. One advert takes 10 minutes, which is one too few at 11 and just
  // enough at 10.
  factory()->SpeedUpRestore(30);
  EXPECT_EQ(factory()->RestoreCakesPrice().Real, 35);
  factory()->SpeedUpRestore(199);
  EXPECT_EQ(factory()->CakesRemainingTime(), 11);
  EXPECT_FALSE(factory()->CanSpeedUpCakesForAd()) << "an advert would not finish the batch, so it restores one";
  EXPECT_TRUE(factory()->CanRestoreCakesForAd());
  factory()->SpeedUpRestore(1);
  EXPECT_EQ(factory()->RestoreCakesPrice().Real, 5);
  EXPECT_TRUE(factory()->CanSpeedUpCakesForAd()) << "ten minutes left, which an advert's ten take away";
  EXPECT_FALSE(factory()->CanRestoreCakesForAd());

  // Thirteen hours are several periods, yet the factory holds 5 cakes, one batch. Baking does not
  // go on while a batch waits to be taken.
  RestartCooking(TimeSpan::FromHours(13));
  EXPECT_EQ(factory()->Cakes(), 5);
  // The player holds 7 cakes and may have 10, so 3 of the 5 baked are taken and the other 2 are
  // lost. The factory is then empty and the next batch starts from the full 240 minutes.
  Boosters().AddBooster(BoosterName::Cakes, 7);
  int taken = 0;
  EXPECT_TRUE(factory()->DropCakes("Paris", taken));
  EXPECT_EQ(taken, 3);
  Controller_Statistics& statistics = *Controller_Statistics::Instance();
  EXPECT_EQ(statistics.LastEvent().Name, "cupcakes");
  EXPECT_EQ(std::ranges::count(statistics.RecentPlacements(), std::string("get_cupcakes")), 1);
  EXPECT_EQ(factory()->Cakes(), 0) << "what did not fit is lost";
  EXPECT_EQ(factory()->CakesRemainingTime(), 240) << "the next batch starts now";
  // Paying 40 finishes the new batch at once. The store is full by now, so DropCakes returns
  // false, sets the number taken to -1 and leaves the 5 cakes in the factory.
  EXPECT_TRUE(factory()->TryBuyRestoreCakes());
  EXPECT_EQ(statistics.LastEvent().Name, "cakes_speedup");
  EXPECT_FALSE(factory()->DropCakes("Paris", taken));
  EXPECT_EQ(taken, -1);
  EXPECT_EQ(factory()->Cakes(), 5);

  // The upgrade costs 30 and the batch grows from 5 to 6 in place. A second upgrade has no level
  // to go to and is refused free of charge, so the balance falls by 40 + 30 in all.
  EXPECT_TRUE(factory()->TryUpdate("Paris"));
  EXPECT_EQ(statistics.LastEvent().Details3, "factory_upgrade");
  EXPECT_FALSE(factory()->TryUpdate("Paris"));
  EXPECT_EQ(factory()->UpgradePrice().Real, 30) << "the last level shows the price of the one before";
  EXPECT_EQ(factory()->Cakes(), 6);
  EXPECT_EQ(Balance().GetReal(), 103 - 40 - 30);
  RestartCooking(TimeSpan::FromHours(9));
  EXPECT_EQ(factory()->Cakes(), 6) << "a batch left waiting for two more periods stays one batch";
}

/// A bakery of one level whose new players, those who first came after `dateFromNow`, bake hourly rather than every
/// four hours. The definitions are read once a process, so each test sets one date.
class CakePeriodTest : public CampaignTest {
 protected:
  void Open(TimeSpan dateFromNow) {
    SetCampaignDefs("<factory min_level='0' restore_price='40'><level cakes='5' capacity='10'/></factory>");
    const std::string path = "Configs/Configs/DefsConfig.xml";
    // The definitions are edited as text before the start: the inner replacement adds the date
    // that tells new players from old ones, and the outer one cuts the new players' time from
    // 14400000 milliseconds, four hours, to 3600000, one hour.
    AddFile(path, Strings::Replace(
                      Strings::Replace(ContentFiles::Read(path), "<common ",
                                       Format("<common cakes_new_player_date=\"{0}\" ",
                                              (Clock::UtcNow() + dateFromNow).ToString("yyyy-MM-dd HH-mm"))),
                      R"(<restore_cakes_new_player time="14400000")", R"(<restore_cakes_new_player time="3600000")"));
    StartCooking(R"({"Jewel":100})");
    Win(Paris(0, 0), 2);
    // The factory opens after two levels' worth of tiers here are won, and without it the periods
    // read below would mean nothing.
    ASSERT_TRUE(Factory().IsUnlocked());
  }
  static Controller_Factory& Factory() { return *Controller_Factory::Instance(); }
  static std::pair<double, int> PeriodAndMinutesLeft() {
    return {Factory().GetCakesTime().Span.TotalMinutes(), Factory().CakesRemainingTime()};
  }
};

TEST_F(CakePeriodTest, APlayerWhoCameAfterTheDateBakesOnTheNewPlayersPeriodFromTheFirstBatch) {
  // An ASSERT inside a helper ends only the helper. The wrapper ends the test as well, so a failed
  // setup does not run on into misleading checks. The date lies a day in the past, which makes
  // this player a new one.
  ASSERT_NO_FATAL_FAILURE(Open(-TimeSpan::FromDays(1)));
  EXPECT_EQ(PeriodAndMinutesLeft(), std::pair(60.0, 60)) << "the first batch too, though the load knew no first launch";
  EXPECT_EQ(Factory().RestoreCakesPrice().Real, 40);
  Skip(TimeSpan::FromMinutes(30));
  RunFrames(2);
  EXPECT_EQ(Factory().RestoreCakesPrice().Real, 35) << "the price falls over the shorter period";
  // Thirty minutes and then 31 make 61, just past the one-hour period and far short of the old
  // four hours, so a finished batch proves the shorter time.
  Skip(TimeSpan::FromMinutes(31));
  RunFrames(2);
  EXPECT_EQ(Factory().Cakes(), 5);
}

TEST_F(CakePeriodTest, APlayerWhoCameBeforeTheDateKeepsTheOldPeriod) {
  // The date lies a day ahead, so the player counts as having come before it and keeps the 240
  // minutes, although the shorter time is in the same definitions.
  ASSERT_NO_FATAL_FAILURE(Open(TimeSpan::FromDays(1)));
  EXPECT_EQ(PeriodAndMinutesLeft(), std::pair(240.0, 240));
}

TEST_F(CampaignTest, KeysEarnBuildPointsThatBuyThingsForTheMap) {
  StartCampaign(R"(<build_info><cities><city name='Paris'><regions>
    <region name='Quay' index='0'><slots><slot name='Bench'><items>
      <item name='Oak' level='1' cost='1'/><item name='Old' level='0'/></items></slot></slots></region>
    <region name='Hill' index='1'/></regions></city></cities></build_info>)");
  const auto build = [] { return Controller_Map_Build::Instance(); };
  build()->OnCityEnter("Paris");
  EXPECT_TRUE(build()->IsRegionUnlocked("Quay"));
  EXPECT_FALSE(build()->IsRegionUnlocked("Hill"));
  // The item at level 0 is what a slot shows before anything is bought. Oak costs one point and
  // there are none yet, so the purchase is refused.
  EXPECT_EQ(build()->GetCurrentUpgradeForSlot("Bench", ""), "Old");
  EXPECT_FALSE(build()->TryBuyUpgrade("Bench", "Oak", "Quay", false));

  // The level is played through FinishLevel three times, once for each tier. Only the tier with
  // the key gives a build point, so three wins end with one point.
  for (int tier = 0; tier < 3; ++tier) {
    Level().SetDebugCurSubLevelId({Paris(0, 0), tier});
    Level().FinishLevel(true, false, false, nullptr);
  }
  Level().ClearLevelInfo();
  EXPECT_EQ(Balance().GetBuildPoints("Paris"), 1);
  std::string bought;
  const ListenerToken upgrade = EventManager::Subscribe<ExtraContent_MapUpgrade>(
      this, [&bought](const ExtraContent_MapUpgrade& e) { bought += e.Category + " " + e.Upgrade + "; "; });
  const ListenerToken remark =
      EventManager::Subscribe<ExtraContent_MarksUpdate>(this, [&bought] { bought += "marks"; });
  EXPECT_TRUE(build()->TryBuyUpgrade("Bench", "Oak", "Quay", false));
  EventManager::Unsubscribe<ExtraContent_MapUpgrade>(upgrade);
  EventManager::Unsubscribe<ExtraContent_MarksUpdate>(remark);
  // The purchase is told first and the marks are updated after it, so whoever redraws the marks
  // finds the new item in place.
  EXPECT_EQ(bought, "Bench Oak; marks") << "the map hears of the purchase";
  RestartCooking();
  build()->OnCityEnter("Paris");
  EXPECT_EQ(build()->GetCurrentUpgradeForSlot("Bench", "Quay"), "Oak");
  // The restart looks at the keys again, and the one already paid for must not bring its point
  // back.
  EXPECT_EQ(Balance().GetBuildPoints("Paris"), 0) << "earlier keys are granted once";

  // Restoring a choice is free, and tells nobody of a purchase.
  int told = 0;
  const ListenerToken heard = EventManager::Subscribe<ExtraContent_MapUpgrade>(this, [&told] { ++told; });
  const ListenerToken marks = EventManager::Subscribe<ExtraContent_MarksUpdate>(this, [&told] { ++told; });
  EXPECT_TRUE(build()->TryBuyUpgrade("Bench", "Oak", "Quay", true));
  EventManager::Unsubscribe<ExtraContent_MapUpgrade>(heard);
  EventManager::Unsubscribe<ExtraContent_MarksUpdate>(marks);
  EXPECT_EQ(Balance().GetBuildPoints("Paris"), 0);
  EXPECT_EQ(told, 0);
}

TEST_F(CampaignTest, AKeyWonAgainOnAReplayEarnsNoBuildPoint) {
  StartCampaign(R"(<build_info><cities><city name='Paris'><regions><region name='Quay' index='0'/></regions></city>
    </cities></build_info><replay max_rand_levels='1' every_complete_levels='2'/>)");
  // The key tier (index 1) is played through FinishLevel, which is where build points are earned.
  // The plain Win calls below take two keys and leave the points at 0.
  const auto finishKey = [](const LevelId& level, bool win) {
    Level().SetDebugCurSubLevelId({level, 1});
    Level().FinishLevel(win, false, false, nullptr);
    Level().ClearLevelInfo();
  };
  Win(Paris(0, 0), 3);
  Win(Paris(0, 1), 3);
  // The third win steps the campaign on with two whole levels behind it, so one of them is offered
  // for replay. Paris(0, 2) is left with its key still to win.
  Win(Paris(0, 2), 1);
  finishKey(Paris(0, 2), false);
  EXPECT_EQ(Balance().GetBuildPoints("Paris"), 0) << "a lost key earns nothing";
  finishKey(Paris(0, 2), true);
  EXPECT_EQ(Balance().GetBuildPoints("Paris"), 1);

  std::vector<LevelId> replays = Cities().GetCityLevelIds("Paris");
  std::erase_if(replays, [](const LevelId& id) { return !Controller_Replay::Instance()->IsReplayableLevel(id); });
  ASSERT_EQ(replays.size(), 1u);
  // The replayed level gave its key long ago. Winning the key tier again keeps the points at 1,
  // otherwise replays could be used to earn points without end.
  finishKey(replays[0], true);
  EXPECT_EQ(Balance().GetBuildPoints("Paris"), 1);
}

TEST_F(CampaignTest, KeysEarnedBeforeTheCityHadThingsToBuildAreGrantedOnceAndReachTheSave) {
  // A save from before Paris had anything to build, with two keys won and five build points held in Rome.
  SetCampaignDefs(R"(<build_info><cities><city name='Paris'><regions><region name='Quay' index='0'/></regions></city>
    <city name='Rome'><regions><region name='Forum' index='0'/></regions></city></cities></build_info>)");
  StartCooking(R"({"CookSaveData":"<root client=\"10000\" version=\"7\"><progress city=\"Paris\" region=\"0\" )"
               R"(level=\"2\" finish_city=\"Paris\" finish_region=\"0\" finish_level=\"1\" finish_sublevel=\"1\">)"
               R"(<city name=\"Paris\"><region index=\"0\" progress=\"0,30,2|1,30,2|\"/></city></progress>)"
               R"(<balance><build_points name=\"Rome\" value=\"5\"/></balance></root>"})");
  // Paris receives one point for each of the two keys it already had. Rome has won none but holds
  // 5, and the grant must not lower a balance that exceeds the keys.
  EXPECT_EQ(Balance().GetBuildPoints("Paris"), 2);
  EXPECT_EQ(Balance().GetBuildPoints("Rome"), 5) << "more than its keys";

  // The grant waits for the first save after the load, which comes within the frames the start takes.
  const std::string saved = UserProfileSaveController::Load(false)->CookSaveData;
  for (const char* expected :
       {R"(<build_meta name="Paris" initialized="true")", R"(<build_points name="Paris" value="2")"})
    EXPECT_NE(saved.find(expected), std::string::npos) << expected;

  Balance().SetBuildPoints(0, "Paris");
  RestartCooking();
  EXPECT_EQ(Balance().GetBuildPoints("Paris"), 0) << "spent, and not granted again";
}

TEST_F(CampaignTest, ATownsBuildContentIsHeldOnceItArrivesAndAskedForAgainAfterAFailure) {
  // Only Paris gets a bundle; the one named for Rome does not exist, so its load fails for
  // certain.
  AddPackagedBundle("build_paris");
  StartCampaign(R"(<build_info><cities><city name='Paris' bundle='build_paris'/>
    <city name='Rome' bundle='build_rome'/></cities></build_info>)");
  const Controller_Map_Build& build = *Controller_Map_Build::Instance();
  const auto load = [](const char* city) {
    EventManager::Fire(Map_StartLoading{city});
    RunFrames(10);
  };
  load("Paris");
  // Holding the shared pointer allows a comparison by identity: a second loading of the map must
  // find the same bundle and not a fresh copy.
  const std::shared_ptr<BundleWrapper> held = build.GetContentBundle("Paris");
  ASSERT_TRUE(held);
  load("Paris");
  EXPECT_EQ(build.GetContentBundle("Paris"), held);

  load("Rome");
  EXPECT_FALSE(build.GetContentBundle("Rome"));
  const size_t failures = TakeErrors().size();
  EXPECT_GE(failures, 1u);
  // The same number of errors a second time shows that a full new attempt was made. A remembered
  // failure would have given none.
  load("Rome");
  EXPECT_EQ(TakeErrors().size(), failures) << "the next loading asks again";
}

TEST_F(CampaignTest, EachFortyKeysOpenTheNextBuildRegionUntilTheCityIsDone) {
  AddCity("Rome", Region(160, ""));
  std::string regions;
  for (int index = 0; index < 4; ++index) regions += Format("<region name='R{0}' index='{0}'/>", index);
  StartCampaign("<build_info><cities><city name='Rome'><regions>" + regions +
                "</regions></city></cities></build_info>");
  // OnCityEnter is called on each check because it is what works the regions out from the keys.
  // The names come back in index order as one string.
  const auto open = [] {
    Controller_Map_Build::Instance()->OnCityEnter("Rome");
    std::string names;
    for (int index = 0; index < 4; ++index) {
      if (Controller_Map_Build::Instance()->IsRegionUnlocked(Format("R{0}", index))) names += Format("R{0} ", index);
    }
    return names;
  };
  int keys = 0;
  // The rows go on from one another, since keys counts up through all of them. The regions open at
  // 0, 40, 80 and 120 keys, so 39 is one short of the second and 159 has all four. At 160 the town
  // is done and none reads as open any more.
  for (const auto& [upTo, expected] : std::initializer_list<std::pair<int, std::string>>{
           {39, "R0 "}, {40, "R0 R1 "}, {80, "R0 R1 R2 "}, {159, "R0 R1 R2 R3 "}, {160, ""}}) {
    {
      const Group_Unsave group = State().BeginGroup_Unsave();  // one save for the lot keeps the test quick
      for (; keys < upTo; ++keys) Win({"Rome", 0, keys}, 2);
    }
    EXPECT_EQ(open(), expected) << upTo << " keys";
  }
}

// The map opens the build region of a level it shows by its index, until the regions are worked out again.
TEST_F(CampaignTest, ARegionOpenedByItsIndexStaysOpenUntilTheRegionsAreWorkedOutAgain) {
  StartCampaign(R"(<build_info><cities><city name='Paris'><regions><region name='Region0' index='0'/>
    <region name='Region1' index='1'/></regions></city></cities></build_info>)");
  Controller_Map_Build& build = *Controller_Map_Build::Instance();
  build.OnCityEnter("Paris");
  ASSERT_FALSE(build.IsRegionUnlocked("Region1"));
  // There are no keys, so the region is shut by the count. Opening it by index overrides that for
  // now, and SetupRegions goes back to what the keys allow.
  build.UnlockRegion(1);
  EXPECT_TRUE(build.IsRegionUnlocked("Region1"));
  build.SetupRegions();
  EXPECT_FALSE(build.IsRegionUnlocked("Region1"));
}

TEST_F(CampaignTest, ABillboardKeepsOneRecordForTheLobbysStarAndTheMapsGrade) {
  // An older save: the lobby's star under the level where Paris's billboard stands, the map's grade under its index.
  SetCampaignDefs({});
  // The value 3 under "Paris 1" is the star and the value 1 under "Paris 0" is the grade. After
  // the load one record under the billboard's index answers both questions, and the level's number
  // no longer finds a record.
  StartCooking(R"({"CookSaveData":"<root client=\"10000\" version=\"7\"><progress city=\"Paris\" region=\"0\" )"
               R"(level=\"2\" finish_city=\"Paris\" finish_region=\"0\" finish_level=\"1\" finish_sublevel=\"1\">)"
               R"(<billboard_rewards name=\"Paris 1\" value=\"3\"/><billboard_rewards name=\"Paris 0\" value=\"1\"/>)"
               R"(</progress></root>"})");
  EXPECT_TRUE(Campaign().IsCookStarPaid("Paris", 1)) << "the star does not pay again";
  EXPECT_EQ(Campaign().GetRewardStateForBillboard("Paris", 0), 1);
  EXPECT_EQ(Campaign().GetRewardStateForBillboard("Paris", 1), -1) << "the old record is merged away";
  // A new grade changes from 1 to 2 while the star stays paid, both at once and after a restart;
  // writing one half of the shared record must keep the other.
  Campaign().SetBillboardReward("Paris", 0, 2);
  EXPECT_TRUE(Campaign().IsCookStarPaid("Paris", 1));
  State().ForceSave();
  RestartCooking();
  EXPECT_TRUE(Campaign().IsCookStarPaid("Paris", 1));
  EXPECT_EQ(Campaign().GetRewardStateForBillboard("Paris", 0), 2);

  // The map seen first does not count the star as paid, and the star paid keeps the map's grade.
  Campaign().ResetProgressToStart("Paris");
  EXPECT_FALSE(Campaign().IsCookStarPaid("Paris", 1));
  // A grade of 0 is a real grade and differs from -1, no record. It must not be taken for a paid
  // star, and paying the star afterwards must leave it at 0.
  Campaign().SetBillboardReward("Paris", 0, 0);
  EXPECT_FALSE(Campaign().IsCookStarPaid("Paris", 1));
  Campaign().SetCookStarPaid("Paris", 1);
  EXPECT_TRUE(Campaign().IsCookStarPaid("Paris", 1));
  EXPECT_EQ(Campaign().GetRewardStateForBillboard("Paris", 0), 0);
  EXPECT_FALSE(Campaign().IsCookStarPaid("Paris", 0)) << "no billboard stands at level 0";
}

TEST_F(CampaignTest, ABoosterPassedByIsOpenedWithItsFirstFewOnlyOnceTheLevelAfterItsOwnIsReached) {
  SetCampaignDefs({});
  // The definitions are read, given one more booster and set again before the start. Its level is
  // 1, it comes with 2 pieces, and the player has none to begin with.
  const XmlDocument defs = XmlDocument::Parse(ContentFiles::Read("Configs/Configs/DefsConfig.xml"));
  const XmlNode waiter = defs.Root().SelectFirstNode("boosters").AddChild("booster");
  waiter.AddAttrValue("name", "Waiter");
  waiter.AddAttrValue("min_level", 1);
  waiter.AddAttrValue("npc_count", 2);
  waiter.AddAttrValue("def_count", 0);
  SetDefs(defs.Root().OuterXml());
  StartCooking();
  ASSERT_TRUE(Boosters().HasBoosterInfo(BoosterName::Waiter));
  Win(Paris(0, 0), 2);
  EXPECT_TRUE(Boosters().IsReadyToOpen(BoosterName::Waiter));
  // The furthest level is now 2, the one that opens the booster in the normal way, so the fallback
  // holds back. After the next win the furthest is 3, the chance has gone by, and the same call
  // opens it.
  Win(Paris(0, 1), 2);
  ASSERT_EQ(Campaign().MaxLevelGlobalIndex(), 2);
  EXPECT_FALSE(Boosters().TryOpenNewBooster(BoosterName::Waiter)) << "its own level may still open it";
  EXPECT_EQ(Boosters().GetBoosterCount(BoosterName::Waiter), 0);

  Win(Paris(0, 2), 2);
  // The buttons hear of the gift, then of the opening, which unlocks them.
  std::vector<int> told;
  const ListenerToken listening = EventManager::Subscribe<Booster_CountChange>(this, [&](const Booster_CountChange& e) {
    if (e.BoosterName == BoosterName::Waiter) told.push_back(e.Count);
  });
  EXPECT_TRUE(Boosters().TryOpenNewBooster(BoosterName::Waiter));
  EventManager::Unsubscribe<Booster_CountChange>(listening);
  // The first 2 is the gift being added, the second the opening reported with an unchanged count.
  // A listener must be ready for a count event that changes no number.
  EXPECT_EQ(told, (std::vector<int>{2, 2}));
  EXPECT_TRUE(Boosters().IsBoosterOpened(BoosterName::Waiter));
  EXPECT_FALSE(Boosters().TryOpenNewBooster(BoosterName::Waiter));
  EXPECT_EQ(Boosters().GetBoosterCount(BoosterName::Waiter), 2);
  EXPECT_FALSE(Boosters().TryOpenNewBooster(BoosterName::Freeze)) << "the definitions lack it";
}

// A booster's level is the one of its own index; the level after it is the one that opens it; its lesson at a loss
// is only for the first few it was opened with, and only until the first town is done.
TEST_F(CampaignTest, ABoostersLevelsAndItsLessonAtALossFollowItsDefinition) {
  SetCampaignDefs({});
  const std::string path = "Configs/Configs/DefsConfig.xml";
  // The city order gets a further town, NewYork, and the booster is added by text replacement.
  // Both have to be in the files before StartCooking.
  std::string defs = Strings::Replace(ContentFiles::Read(path), R"(<city name="Dummy"/>)",
                                      R"(<city name="Dummy"/><city name="NewYork"/>)");
  AddFile(path, Strings::Replace(defs, "</boosters>",
                                 R"(<booster name="Waiter" min_level="1" npc_count="2" def_count="0"/></boosters>)"));
  AddCity("NewYork", Region(1, ""));
  StartCooking();
  using enum BoosterName;
  // With a min_level of 1 the booster belongs to global level 1, while level 2 is the one that
  // opens it. Mixing the two up would shift the opening by one level.
  EXPECT_EQ(Boosters().GetUnlockLevel(Waiter), LevelId::FromGlobalIndex(1));
  EXPECT_EQ(Boosters().GetUnlockLevel(Freeze), LevelId::Empty()) << "the definitions lack it";
  EXPECT_FALSE(Boosters().IsLevelOpenBooster(Waiter, LevelId::FromGlobalIndex(1)));
  EXPECT_TRUE(Boosters().IsLevelOpenBooster(Waiter, LevelId::FromGlobalIndex(2)));
  EXPECT_FALSE(Boosters().IsLevelOpenBooster(Freeze, LevelId::FromGlobalIndex(2)));

  EXPECT_FALSE(Boosters().IsAllowedShowTutorialAtLose(Waiter)) << "not opened";
  for (const LevelId& level : {Paris(0, 0), Paris(0, 1), Paris(0, 2)}) Win(level, 2);
  ASSERT_TRUE(Boosters().TryOpenNewBooster(Waiter));
  EXPECT_TRUE(Boosters().IsAllowedShowTutorialAtLose(Waiter));
  // The booster was opened with 2 pieces. At 3 the lesson is withheld and back at 2 it is allowed,
  // so the check compares the current count and not whether pieces were ever added.
  Boosters().AddBooster(Waiter, 1);
  EXPECT_FALSE(Boosters().IsAllowedShowTutorialAtLose(Waiter)) << "one more than it was opened with";
  Boosters().SubBooster(Waiter, 1);
  ASSERT_TRUE(Boosters().IsAllowedShowTutorialAtLose(Waiter));
  // Finishing NewYork ends the lesson even though the count is still right.
  Win({"NewYork", 0, 0}, 2);
  ASSERT_TRUE(Campaign().IsCityCompleted("NewYork"));
  EXPECT_FALSE(Boosters().IsAllowedShowTutorialAtLose(Waiter));
}

// The early access mark is kept where its switch is on, and for good.
TEST_F(CampaignTest, EarlyAccessIsMarkedWithItsSwitchOnAndKept) {
  StartCampaign({}, {}, "boosters_early_access='true'");
  ASSERT_TRUE(Features::Boosters_EarlyAccess());
  // No save is forced here, so the mark has to reach the profile through EnableEarlyAccess or the
  // restart itself.
  Boosters().EnableEarlyAccess();
  RestartCooking();
  const XmlDocument written = XmlDocument::Parse("<root/>");
  Boosters().Save(written.Root());
  EXPECT_TRUE(written.Root().GetAttrValue("early_access", false));
}

}  // namespace

TEST_F(CampaignTest, ADishIsKnownByItsLayersAndNotByAListThatNamesAFoodTwice) {
  StartCampaign();
  const auto dish = [this](std::vector<std::string> foods) {
    const DishInfo* found = Cities().DetectDish(_bistro, foods);
    return found ? found->Name : std::string("-");
  };
  // Bun and Patty suffice for a Burger and Salad may be added. A second Patty matches nothing: the
  // list is compared with the dish's layers, and a repeated food must not be passed off as one
  // layer.
  EXPECT_EQ(dish({"Bun", "Patty"}), "Burger") << "a patty on its bun";
  EXPECT_EQ(dish({"Bun", "Patty", "Salad"}), "Burger");
  EXPECT_EQ(dish({"Bun", "Patty", "Patty"}), "-");
  EXPECT_EQ(dish({"Patty", "Toast"}), "-") << "no layer of the dish is toast";
}

TEST_F(CampaignTest, TheCitysLookupsAnswerForWhatTheyDoNotKnow) {
  // Billboards are spread over two regions but carry level numbers counted through the city, so
  // the fourth one, index 3, is found in the second region.
  AddCity("Rome", Region(2, "<billboards><billboard cityLevelIdx='0'/><billboard cityLevelIdx='1'/></billboards>") +
                      Region(2, "<billboards><billboard cityLevelIdx='2'/><billboard cityLevelIdx='3'/></billboards>"));
  StartCampaign();
  ASSERT_NE(Cities().GetBillboard("Rome", 3), nullptr);
  EXPECT_EQ(Cities().GetBillboard("Rome", 3)->CityLevelIdx, 3) << "counted through the whole city";
  EXPECT_EQ(Cities().GetBillboard("Rome", 4), nullptr);
  EXPECT_EQ(Cities().GetBillboard("Nowhere", 0), nullptr);
  // There are three cities, with indexes 0 to 2, so 3 is the first index out of range. Neighbours
  // at both ends of the order answer null in the same way.
  EXPECT_EQ(Cities().GetCityByIndex(3), nullptr);
  ASSERT_EQ(Cities().GetCityIndex("Dummy"), 2);
  EXPECT_EQ(Cities().GetNextCity("Dummy"), nullptr);
  EXPECT_EQ(Cities().GetPrevCity("Paris"), nullptr);
  EXPECT_EQ(Cities().GetCityIndex("Nowhere"), -1);
  EXPECT_EQ(Cities().GetLevel({"Paris", 0, 0, LevelType::Grind}), nullptr);
  EXPECT_EQ(Cities().GetLevel(Paris(0, -1)), nullptr);
  EXPECT_EQ(Cities().GetLevel(Paris(0, 4)), nullptr);

  // A food without levels of its own borrows those of its first component that has some.
  const auto goldOf = [this](std::string_view food, int level) {
    const FoodLayerInfo* layer = Cities().FindFoodLayerInfo(_bistro, food, level);
    return layer ? layer->Price.Gold : -1;
  };
  EXPECT_EQ(goldOf("Melt", 0), 3);
  EXPECT_EQ(goldOf("Toast", 0), 2);
  EXPECT_EQ(goldOf("Salad", 0), -1);
  EXPECT_EQ(goldOf("Patty", 2), -1);

  EXPECT_EQ(Cities().GetSubLevelFailsAmount({Paris(0, 0), 0}), Cities().GetSubLevel({Paris(0, 0), 0})->FailsAmount);
  // The unknown level is asked for twice on purpose: the answer must be -1 again and not something
  // left behind by the first question.
  EXPECT_EQ(Cities().GetSubLevelFailsAmount({Paris(0, 9), 0}), -1);
  EXPECT_EQ(Cities().GetSubLevelFailsAmount({Paris(0, 9), 0}), -1);

  EXPECT_EQ(Cities().GetSubLevelReward({Paris(0, 0), 1}).CityName, "Paris");

  // An empty name and an unknown one both give an empty LevelId but log different errors, in this
  // order.
  EXPECT_EQ(Cities().GetRecommendationLevelIdByCityName(""), LevelId());
  EXPECT_EQ(Cities().GetRecommendationLevelIdByCityName("Nowhere"), LevelId());
  const Names errors = TakeErrors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("城市名称为空！"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("城市信息为空！"), std::string::npos) << errors[1];
  EXPECT_EQ(Cities().GetRecommendationLevelIdByCityName("Paris"), Paris(0, 0));

  // An entry without a value counts as not appeared, so having a name in the record is not enough.
  const XmlDocument saved =
      XmlDocument::Parse("<root><appeared name='Rome' value='true'/><appeared name='Paris'/></root>");
  Cities().Load(saved.Root());
  EXPECT_TRUE(Cities().IsCityAppeared("Rome"));
  EXPECT_FALSE(Cities().IsCityAppeared("Paris")) << "without a value";
  Cities().ApplyCityAppear("Dummy");
  RestartCooking();
  EXPECT_TRUE(Cities().IsCityAppeared("Dummy"));
}

// The campaign's firsts and lasts, the kitchen's machines by level, the cities of the campaign and the diner's, the
// next level to recommend once a key is won, and the postcards as the record writes them.
TEST_F(CampaignTest, TheCitysFirstsLastsAndMachinesAndThePostcardsAsSaved) {
  StartCampaign();
  EXPECT_EQ(Cities().FirstCity()->Name, "Paris");
  EXPECT_EQ(Cities().FirstRegion()->Id, _bistro);
  EXPECT_EQ(Cities().FirstLevel()->Id, Paris(0, 0));
  EXPECT_EQ(Cities().FirstSubLevelId(), SubLevelId(Paris(0, 0), 0));
  EXPECT_EQ(Cities().GetLastLevelInRegion(_bistro)->Id, Paris(0, 3));
  EXPECT_EQ(Cities().GetLastLevelInRegion({"Paris", 1})->Id, Paris(1, 1));
  EXPECT_EQ(Cities().GetLastLevelInRegion({"Paris", 2}), nullptr);
  EXPECT_EQ(Cities().GetLastLevelInCity("Paris")->Id, Paris(1, 1));
  EXPECT_EQ(Cities().GetLastLevelInCity("Nowhere"), nullptr);

  ASSERT_NE(Cities().FindSubMachineInfo(_bistro, "Grill", 2), nullptr);
  // Machine levels are counted from 0, so three levels end at index 2 and 3 finds nothing.
  EXPECT_EQ(Cities().FindSubMachineInfo(_bistro, "Grill", 3), nullptr) << "three levels";
  EXPECT_EQ(Cities().FindSubMachineInfo(_bistro, "Oven", 0), nullptr);
  EXPECT_EQ(Cities().FindSubMachineInfo({"Paris", 1}, "Grill", 0), nullptr) << "another region's kitchen";

  EXPECT_TRUE(Cities().IsMainContentCity("Rome"));
  EXPECT_FALSE(Cities().IsMainContentCity(""));
  EXPECT_FALSE(Cities().IsMainContentCity("Nowhere"));
  EXPECT_TRUE(Cities().IsDinerCity(Controller_Diner::DinerDefaultName));
  EXPECT_FALSE(Cities().IsDinerCity("Paris"));

  // Two tiers win the key of Paris(0, 0), so the recommendation moves from that level to the next.
  Win(Paris(0, 0), 2);
  EXPECT_EQ(Cities().GetRecommendationLevelIdByCityName("Paris"), Paris(0, 1)) << "the first key still to win";

  Cities().ApplyCityAppear("Rome");
  // The repeated call must not produce a second entry; the record below is expected to hold Rome
  // exactly once.
  Cities().ApplyCityAppear("Rome");
  EXPECT_TRUE(Cities().IsCityAppeared("Rome"));
  const XmlDocument written = XmlDocument::Parse("<root/>");
  Cities().Save(written.Root());
  const std::vector<XmlNode> entries = written.Root().SelectNodes("appeared");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].GetAttrValue("name", ""), "Rome");
  EXPECT_EQ(entries[0].GetAttrValue("value", ""), "true");
}

// With the global rewards on, every city's tiers pay the definitions' list, booked to the tier's own city.
TEST_F(CampaignTest, TheGlobalTierRewardsPayEveryCityByTheTier) {
  StartCampaign("<city_sublevel_rewards><reward real='9'/><reward real='4'/></city_sublevel_rewards>", {},
                "level_complete_global_reward='true'");
  // Tier index 1 takes the second entry, 4 real, in place of Paris's own 7 gold and 2 real. The
  // city's name is filled in on the way out, and the last check guards against writing it into the
  // shared list.
  EXPECT_EQ(Cities().GetSubLevelReward({Paris(0, 0), 1}), (PriceInfo{"Paris", 0, 4}));
  EXPECT_EQ(Cities().GetSubLevelReward({LevelId("Rome", 0, 1), 0}), (PriceInfo{"Rome", 0, 9}));
  EXPECT_TRUE(Cities().GetSubLevelReward({Paris(0, 0), 2}).IsZero()) << "the list has two tiers";
  EXPECT_TRUE(Controller_Defs::Instance()->CitySubLevelRewards()[0].CityName.empty()) << "the list stays as it is";
}

TEST_F(CampaignTest, WinningTheFurthestLevelStepsItsTierAndThenTheCampaign) {
  StartCampaign();
  std::vector<std::string> heard;
  const ListenerToken tiers = EventManager::Subscribe<Progress_SubLevelChanged>(
      this, [&](const Progress_SubLevelChanged& e) { heard.push_back(Format("tier {0}", e.SubLevelIndex)); });
  const ListenerToken steps = EventManager::Subscribe<Progress_StepChanged>(
      this, [&](const Progress_StepChanged&) { heard.push_back("step"); });
  // The order matters to listeners: the tier is told first, with its number counted from one, and
  // the step to the next level follows.
  Win(Paris(0, 0));
  EXPECT_EQ(heard, (Names{"tier 1", "step"}));
  EXPECT_EQ(Campaign().MaxLevelId(), Paris(0, 1));
  heard.clear();
  // The level is behind the furthest one by now. Its second tier is told and its score is kept,
  // but no step follows.
  Finish(Paris(0, 0), true, 30);
  EXPECT_EQ(heard, Names{"tier 2"}) << "a later tier does not move the campaign";
  EXPECT_EQ(Campaign().GetLevelMaxScore(Paris(0, 0)), 30);

  // A grind level's best score grows on a loss as well, and never moves the campaign.
  const LevelId grind = Controller_Grind::Instance()->GetLevelId(_bistro);
  Campaign().ApplyFinishLevel(grind, {}, false, false, 40, 0, false);
  EXPECT_EQ(Campaign().GetLevelMaxScore(grind), 40);
  EXPECT_EQ(Campaign().MaxLevelId(), Paris(0, 1));
  EventManager::Unsubscribe<Progress_SubLevelChanged>(tiers);
  EventManager::Unsubscribe<Progress_StepChanged>(steps);
}

TEST_F(CampaignTest, TheFurthestStartedLevelOnlyMovesOnAndOnlyForTheCampaign) {
  StartCampaign();
  // The rows build on each other. Paris(0, 2) sets the mark, the earlier level and the same level
  // leave it, and the diner's and the grind levels are ignored even where their region lies
  // further on. Paris(1, 0), a normal level, then moves it.
  const struct {
    LevelId Started;
    LevelId Furthest;
  } starts[] = {{Paris(0, 2), Paris(0, 2)},
                {Paris(0, 1), Paris(0, 2)},
                {Paris(0, 2), Paris(0, 2)},
                {{"Rome", 0, 0, LevelType::Diner}, Paris(0, 2)},
                {Controller_Grind::Instance()->GetLevelId({"Paris", 1}), Paris(0, 2)},
                {Paris(1, 0), Paris(1, 0)}};
  for (const auto& [started, furthest] : starts) {
    Campaign().ApplyStartLevel(started);
    EXPECT_EQ(Campaign().StartedMaxLevelId(), furthest) << started.ToString();
  }
}

// The reports name the level by its place in the town and the tier played, counting from one.
TEST_F(CampaignTest, EveryFinishIsReportedWithItsTierAndALossWithItsCount) {
  StartCampaign();
  FakeAnalytics& analytics = FakeAnalytics::Install();
  // Other reports may be sent by the same finish, so only those starting with cooking_level_ are
  // kept. Taking them after each finish ties every line to its own call.
  const auto finish = [&](const LevelId& level, bool win) {
    Campaign().ApplyFinishLevel(level, {}, win, false, 0, 42, false);
    std::vector<std::string> reports;
    const std::string calls = analytics.Take({"device_id", "PAY_COUNT", "PAY_PRICE", "APP_VERSION", "IS_DEBUG"});
    for (const std::string& call : Strings::Split(calls, " | ")) {
      if (call.starts_with("cooking_level_")) reports.push_back(call);
    }
    return Strings::Join(" | ", reports);
  };
  EXPECT_EQ(finish(Paris(0, 0), false), "cooking_level_fail level_id=Paris_1_1 level_type=Normal level_fail_num=1");
  EXPECT_EQ(finish(Paris(0, 0), false), "cooking_level_fail level_id=Paris_1_1 level_type=Normal level_fail_num=2");
  EXPECT_EQ(finish(Paris(0, 0), true), "cooking_level_win level_id=Paris_1_1 level_type=Normal complete_times=42");
  // After the win the next play is the second tier, hence Paris_1_2, and its losses start again
  // from 1. The counts belong to the tier and not to the level.
  EXPECT_EQ(finish(Paris(0, 0), false), "cooking_level_fail level_id=Paris_1_2 level_type=Normal level_fail_num=1");
  EXPECT_EQ(finish(Paris(0, 1), true), "cooking_level_win level_id=Paris_2_1 level_type=Normal complete_times=42");
  EXPECT_EQ(finish(Controller_Grind::Instance()->GetLevelId(_bistro), false),
            "cooking_level_fail level_id=Paris_1_1 level_type=Grind level_fail_num=1");
}

TEST_F(CampaignTest, ADoubledRewardPaysItsPriceAndAddsToTheBestScore) {
  StartCampaign();
  Finish(Paris(0, 0), true, 30);
  const int gold = Balance().GetGold("Paris");
  // The best score grows by the amount given, 30 + 30 = 60, instead of being compared with it. The
  // gold comes from the price, which is a separate argument.
  Campaign().AppendLevelReward(Paris(0, 0), 30, PriceInfo::FromGold("Paris", 30));
  EXPECT_EQ(Balance().GetGold("Paris"), gold + 30);
  EXPECT_EQ(Campaign().GetLevelMaxScore(Paris(0, 0)), 60);
  Campaign().AppendLevelReward(Paris(1, 9), 30, PriceInfo::FromGold("Paris", 30));
  EXPECT_EQ(Balance().GetGold("Paris"), gold + 30) << "a level that does not exist pays nothing";
}

// One write for the whole finish, so that a kill keeps the tier's pay, its mark and the step on together.
TEST_F(CampaignTest, AWinOfTheFrontierReachesTheDiskInOneWrite) {
  StartCampaign();
  // The start's own pending write goes out first; the single write counted below then belongs to
  // the finish.
  RunFrames(1);
  const ProfileWrites writes;
  Finish(Paris(0, 0), true, 10);
  RunFrames(1);
  EXPECT_EQ(writes.Texts.size(), 1u);
  EXPECT_EQ(Campaign().MaxLevelId(), Paris(0, 1));
}

TEST_F(CampaignTest, ARewardOpensItsAvatarAndFrame) {
  StartCampaign();
  const AvatarId avatar{"Rome", 2, false};
  const AvatarFrame frame{"Vip", 0};
  // The names are designated so that the reward's other fields keep their defaults, and what opens
  // can come only from the avatar and the frame.
  Campaign().ApplyReward({.Avatar = avatar, .AvatarFrame = frame}, 0, "test");
  EXPECT_TRUE(Controller_Avatars::Instance()->IsOpen(avatar));
  EXPECT_TRUE(Controller_Avatars::Instance()->IsOpen(frame));
}

// A login that tells nobody, as one made from the lobby may, is still found by the reward that waits for it.
TEST_F(CampaignTest, TheLoginRewardLooksForALoginEveryFrameOnceItWaits) {
  StartCampaign({}, "<login_reward gold='50'/>");
  const int gold = Balance().GetGold("Paris");
  // The event comes while nobody is logged in, so it pays nothing but sets the reward waiting. The
  // stored login mark is then changed without any event, and one frame has to be enough to find
  // it.
  EventManager::Fire(Social_LoggedInChange{});
  Context_Cooking::DeviceStorage().SetBool(Controller_Social::LoggedInKey, true);
  RunFrames(1);
  EXPECT_TRUE(Campaign().IsLoginRewarded());
  EXPECT_EQ(Balance().GetGold("Paris"), gold + 50);
}

TEST_F(CampaignTest, TheFirstLoginPaysOnceWithItsMinutesAsImmortality) {
  StartCampaign({}, R"(<login_reward gold='50'>
    <booster name='Immortality' value='30'/><booster name='EcoFood' value='1'/></login_reward>)");
  int firsts = 0;
  const ListenerToken token =
      EventManager::Subscribe<Social_FirstFacebookLogin>(this, [&](const Social_FirstFacebookLogin&) { ++firsts; });
  const int gold = Balance().GetGold("Paris"), eco = Boosters().GetBoosterCount(BoosterName::EcoFood);
  // A change of login state is not yet a login. The reward keeps waiting through these frames
  // without paying.
  EventManager::Fire(Social_LoggedInChange{});
  RunFrames(3);
  EXPECT_FALSE(Campaign().IsLoginRewarded()) << "not logged in yet";

  Controller_Social::Instance()->TryLogin({this, [] {}});
  RunFrames(1);
  EXPECT_TRUE(Campaign().IsLoginRewarded());
  EXPECT_EQ(Balance().GetGold("Paris"), gold + 50);
  EXPECT_EQ(Boosters().GetBoosterCount(BoosterName::EcoFood), eco + 1);
  // Immortality is named as a booster in the reward, but its value of 30 becomes minutes on the
  // timer and not pieces in the store.
  EXPECT_NEAR(Controller_Immortality::Instance()->ImmortalTimer().Minutes(), 30, 0.1);
  EXPECT_EQ(firsts, 1);

  // The event is repeated both in the same run and after a restart. Gold and the first-login event
  // stay as they were, so the mark that the reward was paid must be part of the save.
  EventManager::Fire(Social_LoggedInChange{});
  RestartCooking();
  EventManager::Fire(Social_LoggedInChange{});
  EXPECT_EQ(Balance().GetGold("Paris"), gold + 50);
  EXPECT_EQ(firsts, 1);
  EventManager::Unsubscribe<Social_FirstFacebookLogin>(token);
}

TEST_F(CampaignTest, TheResetCheatTakesTheCityBackToItsStartAndKeepsTheScores) {
  StartCampaign();
  // The score of 25 is set before the reset so that there is something to keep: tiers, rewards,
  // grades and the road's state go back, and the best score alone stays.
  Finish(Paris(0, 0), true, 25);
  Win(Paris(0, 0));
  Complete(_bistro);
  Campaign().SetBillboardReward("Paris", 0, 2);
  Campaign().ResetProgressToStart("Paris");
  EXPECT_EQ(Campaign().MaxLevelId(), Paris(0, 0));
  EXPECT_EQ(Campaign().UnlockedMaxLevelId(), Paris(0, 0));
  EXPECT_EQ(Campaign().GetLevelMaxSubLevel(Paris(0, 0)), 0);
  EXPECT_EQ(Campaign().GetLevelMaxScore(Paris(0, 0)), 25);
  EXPECT_FALSE(Campaign().IsRewardedForRegion(_bistro));
  EXPECT_EQ(Campaign().GetRewardStateForBillboard("Paris", 0), -1);
  EXPECT_EQ(Campaign().LastOpenedRoadLocker(), -1);
}

// One level for each threshold of completed levels, but never more than the most a region offers.
TEST_F(CampaignTest, AReplayPicksNoMoreLevelsThanItsMost) {
  StartCampaign("<replay max_rand_levels='2' every_complete_levels='1'/>");
  {
    // Wins inside a cheat group cause no picks, so three whole levels gather without any offer.
    // The win after the group steps forward and finds three thresholds passed, of which the limit
    // lets two through.
    const CheatGroup cheat = State().BeginCheatGroup();
    for (int level = 0; level < 3; ++level) Win(Paris(0, level), 3);
  }
  Win(Paris(0, 3));
  std::vector<LevelId> ids = Cities().GetCityLevelIds("Paris");
  std::erase_if(ids, [](const LevelId& id) { return !Controller_Replay::Instance()->IsReplayableLevel(id); });
  EXPECT_EQ(ids.size(), 2u);
}

// One pick for each full threshold of finished levels, up to the most.
TEST_F(CampaignTest, AReplayPicksOneLevelForEachThresholdOfFinishedLevels) {
  AddCity("Paris", Region(7, ""));
  StartCampaign("<replay max_rand_levels='2' every_complete_levels='3'/>");
  const auto picks = [] {
    Controller_Replay& replay = *Controller_Replay::Instance();
    // Old picks are removed first, otherwise those of an earlier row would stay and be counted
    // again in the next one.
    replay.ClearLevels("Paris");
    replay.TryGenerateLevels();
    return std::ranges::count_if(Cities().GetCityLevelIds("Paris"),
                                 [&replay](const LevelId& id) { return replay.IsReplayableLevel(id); });
  };
  {
    const CheatGroup cheat = State().BeginCheatGroup();
    int finished = 0;
    // The expected picks are the whole levels divided by 3, rounded down: 2 gives 0, 3 and 5 give
    // 1, 6 and 7 give 2. The cheat group keeps the wins from picking by themselves, so each count
    // comes from the explicit call.
    for (const auto& [levels, expected] : {std::pair{2, 0}, {3, 1}, {5, 1}, {6, 2}, {7, 2}}) {
      for (; finished < levels; ++finished) Win(Paris(0, finished), 3);
      EXPECT_EQ(picks(), expected) << levels << " finished";
    }
  }
}

TEST_F(CampaignTest, AReplayWithoutAThresholdPicksNothing) {
  // A threshold of 0 would be a division by zero if it were used as it stands. It has to mean that
  // no replays are offered, even with four whole levels and a step into the next region.
  StartCampaign("<replay max_rand_levels='2' every_complete_levels='0'/>");
  for (int level = 0; level < 4; ++level) Win(Paris(0, level), 3);
  Win(Paris(1, 0));
  for (const LevelId& id : Cities().GetCityLevelIds("Paris")) {
    EXPECT_FALSE(Controller_Replay::Instance()->IsReplayableLevel(id)) << id.ToString();
  }
}

TEST_F(CampaignTest, ReplaysAreNotPickedByCheatsAndLoadOnlyTheLevelsTheyCanRead) {
  StartCampaign("<replay max_rand_levels='1' every_complete_levels='1'/>");
  const auto offered = [] {
    std::vector<LevelId> ids = Cities().GetCityLevelIds("Paris");
    std::erase_if(ids, [](const LevelId& id) { return !Controller_Replay::Instance()->IsReplayableLevel(id); });
    return ids;
  };
  {
    const CheatGroup cheat = State().BeginCheatGroup();
    Win(Paris(0, 0), 3);
    Win(Paris(0, 1));
  }
  EXPECT_TRUE(offered().empty());
  Win(Paris(0, 2));
  // Only the first level has its three tiers, since the others were won once. The pick is random
  // in general but has a single candidate here.
  EXPECT_EQ(offered(), std::vector{Paris(0, 0)});
  EXPECT_FALSE(Controller_Replay::Instance()->IsReplayableLevel({"Paris", 0, 0, LevelType::Diner}));

  // A controller made without a game state is enough to check reading and writing, and it starts
  // with no picks of its own.
  const Ref<Controller_Replay> replay = MakeRef<Controller_Replay>(Ref<IGameState>());
  const XmlDocument saved = XmlDocument::Parse(
      "<root><city name='Paris'><region index='1' levels='1,x,0,'/><region index='2' levels='x,'/>"
      "</city><city name='Rome'><region index='0' levels=''/></city></root>");
  replay->Load(saved.Root());
  EXPECT_TRUE(replay->IsReplayableLevel(Paris(1, 0)));
  EXPECT_TRUE(replay->IsReplayableLevel(Paris(1, 1)));
  const XmlDocument written = XmlDocument::Parse("<root/>");
  replay->Save(written.Root());
  std::string children;
  for (const XmlNode child : written.Root().Children()) children += child.OuterXml();
  // The unreadable x is dropped and the order 1, 0 is kept. Region 2 had nothing readable and Rome
  // nothing at all, so neither is written.
  EXPECT_EQ(Strings::Replace(children, " />", "/>"), R"(<city name="Paris"><region index="1" levels="1,0,"/></city>)");
  const XmlDocument twice = XmlDocument::Parse(R"(<root><city name='Paris'><region index='1' levels='0,'/></city>
    <city name='Paris'><region index='1'/></city></root>)");
  EXPECT_THROW(MakeRef<Controller_Replay>(Ref<IGameState>())->Load(twice.Root()), Exception);
}

TEST_F(CampaignTest, AGrindPlayNeverRepeatsAStepUnlessItHasOnlyOne) {
  const std::string step = "<sublevel><target type='dishes' count='1'/></sublevel>";
  // The three steps are alike in content, so only their template index tells them apart, and the
  // loop compares that index.
  StartCampaign("<grind enabled='true'>" + step + step + step + "</grind>");
  Controller_Grind& grind = *Controller_Grind::Instance();
  Win(Paris(0, 0));
  grind.StartGrindLevel(_bistro);
  ASSERT_TRUE(grind.CurSubLevelInfoExist());
  // The next step is drawn at random, so one try could pass by luck. Twenty in a row make a repeat
  // very likely to show if the previous step were not left out.
  for (int i = 0; i < 20; ++i) {
    const int before = grind.CurTemplateIndex();
    grind.OnStepComplete(grind.CurLevelId());
    ASSERT_NE(grind.CurTemplateIndex(), before);
  }
  EXPECT_EQ(grind.CurStep(), 20);
  // However many steps were played, the current one is filed under tier 0 of the grind level;
  // progress is counted by CurStep instead.
  EXPECT_EQ(grind.CurSubLevelInfoId(), SubLevelId(grind.CurLevelId(), 0));
}
