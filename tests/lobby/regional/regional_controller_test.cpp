/*
 * Asks RegionalController what the region popup needs to know: which regions and cities are open,
 * which level comes next, what a win would pay, and how lives are refilled. The tests play a small
 * campaign through Win, where each win passes one more tier of a level, and compare the answers
 * before and after. Extra cities and config files are added before StartCampaign. Rewards are
 * compared as one line of text, so a missing, extra or misplaced row fails the test.
 */
#include <gtest/gtest.h>

#include "cooking/state/campaign/controller_grind.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/ui/rewards/reward_components.h"
#include "economy/adverts/ads_controller.h"
#include "lobby/flow/regional_controller.h"
#include "platform/advert_kit.h"
#include "support/campaign_test.h"
#include "support/drop_tables.h"

namespace {

class RegionalControllerTest : public CampaignTest {
 protected:
  // Hides the CampaignTest function of the same name, which makes level ids; that is why those
  // calls are written out as CampaignTest::Paris. The city must exist, as the lookup is
  // dereferenced at once.
  static const CityInfo& Paris() { return *Cities().GetCityByName("Paris"); }
  // Turns a search that found nothing into a default id, so that a miss fails as a plain
  // comparison instead of reading through null.
  static LevelId Found(const LevelInfo* level) { return level ? level->Id : LevelId(); }

  /// "Real 2, Coins ?, Key 1": each entry as the level view shows it.
  static std::string Shown(const SubLevelId& sub) {
    std::string text;
    for (const IRewardComponent& component : RegionalController::GetRewards(sub)) {
      for (const auto& row : component.rewardsType()) {
        // The chef card, live on the tests' date, adds its ingredients; its own tests look at them.
        if (row.TypeStr == "Chef_Card") continue;
        // A key's row has an empty type, so it is given a name here. The comma is left out while
        // the text is still empty, which is before the first row.
        text += (text.empty() ? "" : ", ") + (row.TypeStr.empty() ? "Key" : row.TypeStr) + " " + row.Caption();
      }
    }
    return text;
  }
};

TEST_F(RegionalControllerTest, ARegionOpensWithAsManyKeysAsThereAreLevelsBeforeIt) {
  StartCampaign();
  // Paris has four levels in its first region and two in its second, so region 1 asks for 4 keys.
  EXPECT_EQ(RegionalController::LevelsBefore(Paris(), 1), 4);
  EXPECT_EQ(RegionalController::LevelCount(Paris()), 6);
  EXPECT_FALSE(RegionalController::IsRegionalLocked(Paris(), 0)) << "the first never is";
  // Two wins a level, because the key comes with the second tier; one win each would leave no keys
  // at all.
  for (int level = 0; level < 3; ++level) Win(CampaignTest::Paris(0, level), 2);
  EXPECT_TRUE(RegionalController::IsRegionalLocked(Paris(), 1)) << "three keys of four";
  EXPECT_TRUE(RegionalController::IsRegionalLocked(RegionId("Paris", 1)));
  Win(CampaignTest::Paris(0, 3), 2);
  EXPECT_FALSE(RegionalController::IsRegionalLocked(Paris(), 1));

  EXPECT_TRUE(RegionalController::IsCityEnterable("Paris")) << "the first city always is";
  EXPECT_FALSE(RegionalController::IsCityEnterable("Rome"));
  Complete({"Paris", 1});
  EXPECT_TRUE(RegionalController::IsCityEnterable("Rome"));
}

TEST_F(RegionalControllerTest, TheSearchesFallBackToTheEndsOfTheCity) {
  StartCampaign();
  EXPECT_EQ(Found(RegionalController::FindActiveLevel(Paris())), CampaignTest::Paris(0, 0));
  EXPECT_EQ(Found(RegionalController::FindMaxCompletedLevel(Paris())), CampaignTest::Paris(0, 0))
      << "with nothing won, the first level";
  EXPECT_EQ(RegionalController::FindActiveLevel(*Cities().GetCityByName("Rome")), nullptr) << "not open yet";

  // A single win passes the first tier, which is enough to move the active level on. The key of
  // the second tier stays unwon, so the ticket search below still answers the first level.
  Win(CampaignTest::Paris(0, 0));
  Win(CampaignTest::Paris(0, 1));
  EXPECT_EQ(Found(RegionalController::FindActiveLevel(Paris())), CampaignTest::Paris(0, 2));
  EXPECT_EQ(Found(RegionalController::FindMaxCompletedLevel(Paris())), CampaignTest::Paris(0, 1));
  EXPECT_EQ(Found(RegionalController::HasTicketMinLevel(Paris().Regions[0].Levels)), CampaignTest::Paris(0, 0))
      << "its key is still to win";
}

// The daily tasks' win streak sends the player to a level offered again, the earliest, or else to the town's own.
TEST_F(RegionalControllerTest, AReplaySearchAnswersALevelOfferedAgainElseTheTownsActiveOne) {
  StartCampaign("<replay max_rand_levels='1' every_complete_levels='1'/>");
  const auto found = [] {
    const auto [level, city] = RegionalController::FindAvailableReplayLevel();
    return Found(level).ToString() + " " + city;
  };
  EXPECT_EQ(found(), CampaignTest::Paris(0, 0).ToString() + " Paris") << "nothing won: the active level";
  // Three wins pass all the tiers, which leaves the level with nothing of its own to play and
  // makes it fit to be offered again.
  Win(CampaignTest::Paris(0, 0), 3);
  EXPECT_TRUE(RegionalController::NoReplayLevel(CampaignTest::Paris(0, 0))) << "won through, not offered yet";
  // With every_complete_levels at 1, a win on one other level is enough to bring the offer.
  Win(CampaignTest::Paris(0, 1));
  const LevelId offered = CampaignTest::Paris(0, 0);
  ASSERT_TRUE(RegionalController::IsReplayLevel(offered));
  EXPECT_FALSE(RegionalController::NoReplayLevel(offered));
  EXPECT_EQ(found(), offered.ToString() + " Paris");
  EXPECT_EQ(Found(RegionalController::FindReplayLevel(Paris().Regions[0])), offered);
  ASSERT_NE(RegionalController::FindActiveLevel(Paris()), nullptr);
  EXPECT_EQ(Found(RegionalController::FindReplayLevel(Paris().Regions[1])),
            Found(RegionalController::FindActiveLevel(Paris())))
      << "a region with none offers the town's active level";

  // A replay pays no spoons, even for a tier that an update has added since; nor does a challenge.
  Campaign().FindLevelState(offered)->MaxSubLevel = 2;
  // With MaxSubLevel set to 2, tier 2 counts as unwon. The spoons refused below are then refused
  // because the level is a replay, not because the tier was already paid.
  ASSERT_FALSE(Campaign().IsSubLevelCompleted({offered, 2}));
  EXPECT_FALSE(RegionalController::HasSpoonsReward({offered, 2}));
  // The contrast to the replay: this level has been won once, so its tier 1 is still to win and
  // pays.
  EXPECT_TRUE(RegionalController::HasSpoonsReward({CampaignTest::Paris(0, 1), 1}));
  const LevelId challenge = Controller_Grind::Instance()->GetLevelId(_bistro);
  EXPECT_FALSE(RegionalController::HasSpoonsReward({challenge, 0}));
}

// The list marks a level hard by the tier to play next, not by its first.
TEST_F(RegionalControllerTest, ALevelIsHardWhenTheTierToPlayNextIs) {
  // Marks as hard just the tier that carries the recommendation, which is the second. As the wins
  // move the next tier from 0 to 1 to 2, the answer goes from false to true and back to false.
  AddCity("Rome", Strings::Replace(Region(2, ""), "<sublevel recommendation='true'>",
                                   "<sublevel recommendation='true' is_difficult='true'>"));
  StartCampaign();
  const LevelId level("Rome", 0, 0);
  EXPECT_FALSE(RegionalController::IsDifficultLevel(level));
  Win(level);
  EXPECT_TRUE(RegionalController::IsDifficultLevel(level));
  Win(level);
  EXPECT_FALSE(RegionalController::IsDifficultLevel(level));
  Win(level);
  EXPECT_FALSE(RegionalController::IsDifficultLevel(level)) << "all tiers played";
}

// The card's ingredients only may drop: ahead of the sure prizes they filled the row's view, and the win then paid
// other things than the level had shown.
TEST_F(RegionalControllerTest, WhatALevelSurelyPaysComesBeforeTheIngredientsThatMayDrop) {
  AddFile("Configs/Events/ChefCardConfig.xml", R"xml(<root cfg_ver="2"><common unlock_level="(Paris,0,0)"/>
    <cards><card cfg_ver="2" name="Soup" start="2027-01-03 10-00" duration="72" dish="Broth"/></cards>
    <dishes><dish cfg_ver="2" name="Broth" droprate="1"><ingredients>
      <ingredient index="1" name="Leek" count="5"/><ingredient index="2" name="Carrot" count="3"/>
    </ingredients></dish></dishes></root>)xml");
  StartCampaign();
  DownloadNewestConfigs();
  RunFrames(2);
  std::vector<std::string> kinds;
  for (const IRewardComponent& component : RegionalController::GetRewards({CampaignTest::Paris(0, 0), 1})) {
    for (const auto& row : component.rewardsType()) kinds.push_back(row.TypeStr.empty() ? "Key" : row.TypeStr);
  }
  const auto firstIngredient = std::ranges::find(kinds, "Chef_Card");
  // Without this check the next one would prove nothing, since all_of is true for an empty range.
  ASSERT_NE(firstIngredient, kinds.end()) << "the tests' date has a chef card";
  EXPECT_TRUE(std::all_of(firstIngredient, kinds.end(), [](const std::string& kind) { return kind == "Chef_Card"; }));
  // Compares the whole front part, so a sure prize that slipped behind the ingredients or dropped
  // out would show here.
  EXPECT_EQ(std::vector<std::string>(kinds.begin(), firstIngredient),
            (std::vector<std::string>{"Real", "Coins", "Key"}));
}

// A tier not won yet shows the pass points of its own tier.
TEST_F(RegionalControllerTest, ATierShowsThePassPointsOfItsOwnTier) {
  AddFile(DropTables::PassPath, DropTables::Pass(R"(<event_drop name="FinishLinearLevelTier1" points="10"/>
    <event_drop name="FinishLinearLevelTier2" points="20"/>)"));
  StartCampaign({}, {}, "cfg_ver='7' battle_pass='true'");
  RunFrames(2);
  // The drop names count tiers from 1 and the sublevels count from 0, so sublevel 0 takes its 10
  // points from Tier1 and sublevel 1 its 20 from Tier2.
  EXPECT_EQ(Shown({CampaignTest::Paris(0, 0), 0}), "Real 1, Coins ?, Battle_Pass 10");
  EXPECT_EQ(Shown({CampaignTest::Paris(0, 0), 1}), "Real 2, Coins ?, Battle_Pass 20, Key 1");
}

TEST_F(RegionalControllerTest, ALevelShowsItsSpoonsUntilWonAndItsKeyUntilEveryTierIsPassed) {
  StartCampaign();
  const LevelId level = CampaignTest::Paris(0, 0);
  // Gives the tier to play next, which is the number of tiers won so far: 0 here, and 2 after the
  // two wins below.
  EXPECT_EQ(RegionalController::SubLevelID(level), SubLevelId(level, 0));
  EXPECT_EQ(Shown({level, 0}), "Real 1, Coins ?");
  EXPECT_EQ(Shown({level, 1}), "Real 2, Coins ?, Key 1");

  Win(level, 2);
  EXPECT_EQ(RegionalController::SubLevelID(level), SubLevelId(level, 2));
  EXPECT_EQ(Shown({level, 1}), "Coins ?, Key 1") << "a won tier pays no spoons again";
  EXPECT_TRUE(RegionalController::HasRecommendationOnLevel(CampaignTest::Paris(0, 1)));
  // The key itself was won with the second tier, so this is already false, while the Key row above
  // stays until the third tier is passed too.
  EXPECT_FALSE(RegionalController::HasRecommendationOnLevel(level));

  Win(level);
  EXPECT_TRUE(RegionalController::IsAllSubLevelsPassed(level));
  EXPECT_EQ(Shown({level, 1}), "Coins ?") << "nothing left to unlock";
}

TEST_F(RegionalControllerTest, ALevelShowsTheWholeTicketsItsWinPutsInTheChest) {
  AddFile("Configs/Configs/ChestsConfig.xml", R"xml(<root><chests cfg_ver="1" regionId="(Paris,0)">
  <chest cfg_ver="2" name="Bronze" target="5"><group drop_rate="1"><rewards drop_rate="1"><reward real="2"/></rewards></group></chest>
  <drop_types>
    <event_drop name="FinishLinearLevelTier1"><reward><chest_ticket name="Bronze" value="0.5"/></reward></event_drop>
    <event_drop name="FinishLinearLevelTier2"><reward><chest_ticket name="Bronze" value="2"/></reward></event_drop>
  </drop_types>
</chests></root>)xml");
  StartCampaign({}, {}, "chests='true'");
  RunFrames(2);
  const LevelId level = CampaignTest::Paris(0, 0);
  EXPECT_EQ(Shown({level, 0}), "Real 1, Coins ?") << "half a ticket puts none in the chest yet: no row, nor a 0.5";
  EXPECT_EQ(Shown({level, 1}), "Real 2, Coins ?, Chest 2, Key 1");
  // Puts half a ticket in hand before any win. Tier 0 then makes 0.5 + 0.5 = 1, a whole ticket,
  // while tier 1 makes 0.5 + 2 = 2.5, which still shows as 2.
  RewardInfo half;
  half.AddChestTicket(ChestName::Bronze, 0.5f);
  Controller_Chests::Instance()->TryAddTickets(half);
  EXPECT_EQ(Shown({level, 0}), "Real 1, Coins ?, Chest 1") << "the win that completes a ticket shows it";
  EXPECT_EQ(Shown({level, 1}), "Real 2, Coins ?, Chest 2, Key 1") << "the held half is not a ticket of this win";
}

TEST_F(RegionalControllerTest, LivesAreRefilledOnlyWhenSomeAreMissing) {
  StartCampaign();
  Controller_Lives& lives = *Controller_Lives::Instance();
  // Kept to show that a refused refill takes no jewels.
  const int jewels = User().Jewel.Value();
  EXPECT_FALSE(RegionalController::BuyLives()) << "full already";
  EXPECT_EQ(User().Jewel.Value(), jewels);
  // Five is the full count, so this leaves no lives and the refill has to bring back all of them.
  for (int i = 0; i < 5; ++i) lives.DropLive();
  EXPECT_TRUE(RegionalController::BuyLives());
  EXPECT_EQ(lives.Lives(), Controller_Lives::MaxLives());
}

TEST_F(RegionalControllerTest, OnlyAnAdvertWatchedToTheEndGivesALife) {
  StartCampaign();
  Controller_Lives& lives = *Controller_Lives::Instance();
  // Three of the five lives are dropped, which leaves the 2 that the checks below count from.
  for (int i = 0; i < 3; ++i) lives.DropLive();
  std::function<void(bool)> close;
  // Stands in for the advert's screen: it keeps the callback of the request, so that the test
  // decides when the advert closes and whether it was watched.
  AdvertKit::Current().AdvertRequested.Add(
      this, [&](AdvertKit::Kind, const std::function<void(bool)>& closed) { close = closed; });
  AdsController::CheckInit();
  // The order matters, as both rounds share the same lives. The unwatched advert leaves 2 and the
  // watched one then makes 3; the other way round, the second round would start from 3 and miss
  // its expected 2.
  for (const bool watched : {false, true}) {
    // Cleared so that the check below proves a request was made in this round and not in the one
    // before.
    close = nullptr;
    const Task<bool> advert = RegionalController::AdLives();
    ASSERT_TRUE(close);
    close(watched);
    RunFrames(2);
    ASSERT_TRUE(advert.IsCompleted());
    EXPECT_EQ(advert.Result(), watched);
    EXPECT_EQ(lives.Lives(), 2 + (watched ? 1 : 0)) << "watched " << watched;
  }
}

// The popup's opening animations, and the region's reward, ask these of the level finished last.
TEST_F(RegionalControllerTest, TheLastKeyOfARegionOrOfACityOpensTheNextUntilItsRewardIsTaken) {
  StartCampaign();
  // Four levels with two wins each give 4 keys, just what the second region asks for.
  for (int level = 0; level < 4; ++level) Win(CampaignTest::Paris(0, level), 2);
  EXPECT_TRUE(RegionalController::IsUnlockNewRegion());
  EXPECT_FALSE(RegionalController::IsUnlockNewCity());
  EXPECT_TRUE(RegionalController::IsGetNewTicket()) << "its second tier held the key";
  Campaign().CompleteRewardForRegion({"Paris", 0}, 0);
  EXPECT_FALSE(RegionalController::IsUnlockNewRegion());

  // These are the last two levels of the city, so their keys open the next city instead of a
  // region.
  for (int level = 0; level < 2; ++level) Win(CampaignTest::Paris(1, level), 2);
  EXPECT_TRUE(RegionalController::IsUnlockNewCity());
  EXPECT_FALSE(RegionalController::IsUnlockNewRegion()) << "the next region lies in another city";
  // The answer follows the tier finished last, so one win without a key turns it false, whatever
  // was won before.
  Win(CampaignTest::Paris(1, 1));
  EXPECT_FALSE(RegionalController::IsGetNewTicket()) << "the third tier holds none";
}

}  // namespace
