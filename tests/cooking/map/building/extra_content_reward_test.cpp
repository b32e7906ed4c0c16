#include <gtest/gtest.h>

#include <cmath>

#include "cooking/map/building/extra_content_reward.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/model/reward_info.h"
#include "cooking/ui/rewards/reward_item.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/map_events.h"
#include "framework/config/configs_loader.h"
#include "framework/events/event_manager.h"
#include "support/cooking_test.h"

namespace {

/// A renovation run of two steps, at 12 and 32 bricks laid.
constexpr const char* Config = R"xml(<root><common unlock_level="(NewYork,0,0)"/><events>
  <event name="Build" mode="MapUpgrade" region="(NewYork,0)" start="2027-01-04 10-00" duration="48" map_scene="Map_NewYork">
    <steps><step level_count="12"><reward real="3"/></step><step level_count="32"><reward real="9"/></step></steps>
    <upgrade_info><categories><category name="Bakery"><items>
      <item name="ruin" level="0" cost="0"/><item name="mended" level="1" cost="12"/><item name="grand" level="2" cost="20"/>
    </items></category></categories></upgrade_info>
  </event></events>
  <levels_defs><city name="NewYork"><region><level_info><level><sublevel><target type='dishes' count='3'/></sublevel></level></level_info></region></city></levels_defs>
</root>)xml";

class ExtraContentRewardTest : public CookingTest {
 protected:
  void SetUp() override {
    AddFile("Configs/Events/ExtraContentEventConfig.xml", Config);
    StartCooking();
    const Promise<> refresh = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
    for (int frame = 0; frame < 600 && refresh.IsPending(); ++frame) RunFrames(1);
    Event().TryRefreshConfig();
    Skip(TimeSpan::FromMinutes(1));
    EventManager::Fire(Map_Open{});
    RunFrames(2);
    ASSERT_TRUE(Event().IsMapUpgradeMode());
    Spawn(R"(<Object><Canvas/><Object name="Gift" use="cooking/map/renovation/end_reward"/></Object>)");
    RunFrames(1);
  }
  static Controller_Extra_Content_Event& Event() { return *Controller_Extra_Content_Event::Instance(); }
  static void Build(const char* item, int cost) {
    Controller_Balance::Instance()->SetExtraLevelPoints(cost);
    ASSERT_TRUE(Event().TryBuyUpgrade("Bakery", item, false, false));
    ASSERT_TRUE(Event().TryAddCurrentReward().has_value());
  }
  Anim_Extra_Content_Reward& Gift() { return *Get<Anim_Extra_Content_Reward>("Gift"); }
  bool Active(const char* path) { return Get<SceneObject>(path)->IsActiveInHierarchy(); }
  /// Every slot of the variant's prize stands shown at full size.
  bool PrizeShown(const char* variant) {
    const auto slots = Get<SceneObject>(variant)->GetComponentsInChildren<RewardItem>();
    if (slots.empty()) return false;
    for (const Ref<RewardItem>& slot : slots)
      if (std::abs(slot->GetTransform().LocalScale().x - 1) > 0.01f) return false;
    return true;
  }
};

TEST_F(ExtraContentRewardTest, AStepsGiftOpensToItsPrizeAndOnlyTheLastStepWithNoSideRoadPrizeWaitingIsTheFinish) {
  Build("mended", 12);
  EXPECT_FALSE(Gift().IsFinishReward());
  Gift().Init(RewardInfo::FromPrice("", 0, 3), 0);
  EXPECT_TRUE(Active("Checkpoint"));
  EXPECT_FALSE(Active("Finish"));
  EXPECT_FALSE(PrizeShown("Checkpoint"));  // still in the box
  Gift().StartAnimation();
  RunSeconds(3);
  EXPECT_TRUE(PrizeShown("Checkpoint"));
  EXPECT_FALSE(Active("Checkpoint/Open"));
  EXPECT_NEAR(Get<Transform>("Balloon1")->LocalScale().x, 1, 0.01f);

  Build("grand", 20);
  ASSERT_EQ(Event().GetLastRewardLevel(), 1);
  EXPECT_TRUE(Gift().IsFinishReward());
  // A side road's prize shown in the same window is one more checkpoint.
  Event().RoadBranchRewardWaitForCollect = true;
  EXPECT_FALSE(Gift().IsFinishReward());
  Event().RoadBranchRewardWaitForCollect = false;

  Gift().Init(RewardInfo::FromPrice("", 0, 9), 0);
  EXPECT_TRUE(Active("Finish"));
  EXPECT_FALSE(Active("Checkpoint"));
  Gift().StartAnimation();
  RunSeconds(3);
  EXPECT_TRUE(PrizeShown("Finish"));
  EXPECT_TRUE(Active("Finish/Effects"));
}

}  // namespace
