#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/format.h"
#include "cooking/map/controller_complete_reward.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/config/region_info.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "engine/scene/scene_object.h"
#include "events/battle_pass_events.h"
#include "events/chests_events.h"
#include "events/progress_events.h"
#include "framework/events/event_manager.h"
#include "support/campaign_test.h"
#include "support/drop_tables.h"

namespace {

class CompleteRewardTest : public CampaignTest {
 protected:
  CompleteRewardTest() {
    StartCampaign({}, R"(<immortality_triggers region_finish='30' city_finish='120'>
      <purchase name='endless_pack' value='60'/></immortality_triggers>)");
  }
  /// The endless lives that completing adds to the region's own reward.
  static int AddedMinutes(const Controller_Complete_Reward& completion, const RegionId& region) {
    return EndlessMinutes(*completion.GetCurRewardRegion()) -
           EndlessMinutes(Controller_City::Instance()->GetRegion(region)->CompleteReward);
  }
  static int EndlessMinutes(const RewardInfo& reward) {
    const auto found = std::ranges::find(reward.Boosters, std::string("Immortality"), &RewardBoosterInfo::Name);
    return found == reward.Boosters.end() ? 0 : found->Value;
  }
};

// A pack named in the triggers brings its minutes on top of any endless lives in its reward.
TEST_F(CompleteRewardTest, AnEndlessPackAddsItsMinutesToThoseInItsReward) {
  namespace Info = Info_Immortality_Purchases;
  EXPECT_EQ(Info::FindPurchaseTime("endless_pack"), 60);
  EXPECT_TRUE(Info::IsImmortalPurchase("endless_pack"));
  EXPECT_FALSE(Info::IsImmortalPurchase("spoons_pack"));
  const RewardInfo reward{.Boosters = {{BoosterName::Immortality, 15}}};
  EXPECT_EQ(Info::GetRewardImmortality("endless_pack", reward), 75);
  EXPECT_EQ(Info::GetRewardImmortality("spoons_pack", reward), 15);
  EXPECT_EQ(Info::GetRewardImmortality("endless_pack", RewardInfo()), 60);
}

// A finished town is worth the town's endless lives and is told as a town; a restaurant before it, the region's.
TEST_F(CompleteRewardTest, AFinishedTownEarnsTheTownsEndlessLivesAndARestaurantTheRegions) {
  ASSERT_NE(Info_Immortality_Purchases::CityFinishTime(), Info_Immortality_Purchases::RegionFinishTime());
  int regions = 0, cities = 0;
  std::vector<std::string> told;
  const Ref<SceneObject> listener = Spawn("<Object/>");
  EventManager::Subscribe<Progress_RegionComplete>(listener.Get(), [&](const auto&) { ++regions; });
  EventManager::Subscribe<Progress_CityComplete>(listener.Get(), [&](const auto&) {
    ++cities;
    told.emplace_back("city");
  });
  EventManager::Subscribe<ChestsTicketEventCompleteReward>(
      listener.Get(), [&](const ChestsTicketEventCompleteReward& e) {
        told.push_back(Format("chests {0} {1}", EnumName(e.Type), e.RewardLevel));
      });
  EventManager::Subscribe<BattlePassEventCompleteReward>(listener.Get(), [&](const BattlePassEventCompleteReward& e) {
    told.push_back(Format("pass {0} {1}", EnumName(e.Type), e.RewardLevel));
  });
  Complete({"Paris", 0});
  Controller_Complete_Reward paris;
  paris.Init({"Paris", 0});
  ASSERT_TRUE(paris.GetCurRewardRegion());
  EXPECT_EQ(AddedMinutes(paris, {"Paris", 0}), Info_Immortality_Purchases::RegionFinishTime());
  Win({"Rome", 0, 0}, 2);
  Win({"Rome", 0, 1}, 2);
  Controller_Complete_Reward rome;
  rome.Init({"Rome", 0});
  ASSERT_TRUE(rome.GetCurRewardRegion());
  EXPECT_EQ(AddedMinutes(rome, {"Rome", 0}), Info_Immortality_Purchases::CityFinishTime());
  told.clear();
  rome.CompleteAllRewards();
  EXPECT_EQ(cities, 1);
  EXPECT_EQ(regions, 0);
  EXPECT_EQ(told, (std::vector<std::string>{"city", "chests FinishCity -1", "pass FinishCity -1"}))
      << "the town's last region is told as the town";
}

// A finished restaurant grants its reward with the region's endless lives and is told as a region, to the chests and
// to the pass, each with no step and the restaurant's scoring.
TEST_F(CompleteRewardTest, AFinishedRestaurantIsGrantedAndToldAsARegionToTheChestsAndThePass) {
  Complete({"Paris", 0});
  std::vector<RegionId> regions;
  int cities = 0;
  std::vector<std::pair<int, Chests::ScoringEventType>> chests;
  std::vector<std::pair<int, BattlePass::ScoringEventType>> passes;
  const Ref<SceneObject> listener = Spawn("<Object/>");
  EventManager::Subscribe<Progress_RegionComplete>(listener.Get(),
                                                   [&](const Progress_RegionComplete& e) { regions.push_back(e.Id); });
  EventManager::Subscribe<Progress_CityComplete>(listener.Get(), [&](const auto&) { ++cities; });
  EventManager::Subscribe<ChestsTicketEventCompleteReward>(
      listener.Get(), [&](const ChestsTicketEventCompleteReward& e) { chests.emplace_back(e.RewardLevel, e.Type); });
  EventManager::Subscribe<BattlePassEventCompleteReward>(
      listener.Get(), [&](const BattlePassEventCompleteReward& e) { passes.emplace_back(e.RewardLevel, e.Type); });
  const TimeDelta endless = Controller_Immortality::Instance()->ImmortalTimer();
  Controller_Complete_Reward paris;
  paris.Init({"Paris", 0});
  paris.CompleteAllRewards();
  EXPECT_EQ(regions, std::vector{RegionId("Paris", 0)});
  EXPECT_EQ(cities, 0);
  EXPECT_EQ(chests, (std::vector{std::pair(-1, Chests::ScoringEventType::FinishRestaurant)}));
  EXPECT_EQ(passes, (std::vector{std::pair(-1, BattlePass::ScoringEventType::FinishRestaurant)}));
  EXPECT_GE((Controller_Immortality::Instance()->ImmortalTimer() - endless).Minutes(),
            Info_Immortality_Purchases::RegionFinishTime() - 1)
      << "the region's endless lives are granted";
  EXPECT_EQ(paris.GetDialogue(), Controller_City::Instance()->GetRegion({"Paris", 0})->CompleteDialogue);
}

// A reward's cards: its spoons first, then each booster in turn; a booster name that is none is told and left out.
TEST_F(CompleteRewardTest, ARewardSplitsIntoItsSpoonsAndTheBoostersItNames) {
  EXPECT_TRUE(Controller_Reward::SplitReward(RewardInfo()).empty());
  RewardInfo reward;
  reward.Price.Real = 5;
  reward.AddBooster({"Waiter", 2});
  reward.AddBooster({"NoSuchBooster", 1});
  reward.AddBooster({"EcoFood", 3});
  EXPECT_EQ(Controller_Reward::SplitReward(reward),
            (std::vector{RewardSet::SpoonsSet(5), RewardSet::BoosterSet(BoosterName::Waiter, 2),
                         RewardSet::BoosterSet(BoosterName::EcoFood, 3)}));
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"CityMap: Controller_Reward: Wrong booster name: NoSuchBooster"});

  // A region the town does not have is worth nothing, and its completion grants nothing.
  Controller_Complete_Reward none;
  none.Init({"Paris", 9});
  EXPECT_FALSE(none.GetCurRewardRegion());
  EXPECT_TRUE(none.Rewards().empty());
}

/// A running pass whose drops tell a finished restaurant from a finished town.
class CompleteRewardWithPassTest : public CampaignTest {
 protected:
  CompleteRewardWithPassTest() {
    AddFile(DropTables::PassPath, DropTables::Pass(R"(<event_drop name="FinishRestaurant" points="6"/>
      <event_drop name="FinishCity" points="9"/>)"));
    StartCampaign({}, {}, "cfg_ver='7' battle_pass='true'");
    RunFrames(2);
  }
};

// The town's last region carries the town's pass points, any other region the restaurant's.
TEST_F(CompleteRewardWithPassTest, TheTownsLastRegionCarriesTheTownsPassPoints) {
  ASSERT_TRUE(Controller_Battle_Pass::Instance()->IsEventActive());
  const auto points = [](const RegionId& region) {
    Controller_Complete_Reward completion;
    completion.Init(region);
    const int own = Controller_City::Instance()->GetRegion(region)->CompleteReward.Price.BattlePassPoints;
    return completion.GetCurRewardRegion() ? completion.GetCurRewardRegion()->Price.BattlePassPoints - own : -1;
  };
  EXPECT_EQ(points({"Paris", 0}), 6);
  EXPECT_EQ(points({"Rome", 0}), 9);
}

}  // namespace
