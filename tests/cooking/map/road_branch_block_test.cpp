#include <gtest/gtest.h>

#include <string>

#include "base/format.h"
#include "cooking/map/world/road_branches.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "engine/scene/scene_object.h"
#include "events/map_events.h"
#include "framework/config/configs_loader.h"
#include "framework/events/event_manager.h"
#include "support/cooking_test.h"

namespace {

constexpr const char* Level =
    "<level_info><level><sublevel><target type='dishes' count='3'/></sublevel></level></level_info>";

/// A road of three levels with a side road off the first, for 6 points.
const std::string Config = Format(R"xml(<root><common unlock_level="(NewYork,0,0)"/><events>
  <event name="Road" region="(NewYork,0)" start="2027-01-04 10-00" duration="48" map_scene="Map_NewYork"/></events>
  <levels_defs><city name="NewYork"><region>
    <branches><branch name="Side" parent_level_index="0"><open_cost extra_level_points="6"/><reward real="4"/>
      <levels>{0}</levels></branch></branches>{0}{0}{0}</region></city></levels_defs></root>)xml",
                                  Level);

class RoadBranchBlockTest : public CookingTest {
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
    ASSERT_TRUE(Event().IsEventActive());
  }
  static Controller_Extra_Content_Event& Event() { return *Controller_Extra_Content_Event::Instance(); }
  void SpawnBlock() {
    Spawn(R"(<Object><Object name="Lane" active="false"/>
      <Object name="Block"><CanvasGroup/><View_Road_Branch_Block BranchName="Side" NotAvailableButton="@Closed:Button"
        AvailableButton="@Open:Button" OpenRoad="@Lane" FadeOutOnDestory="@Block:CanvasGroup"/>
        <Object name="Closed"><Button/></Object><Object name="Open" active="false"><Button/></Object></Object></Object>)");
    RunFrames(1);
  }
  bool Active(const char* name) { return Get<SceneObject>(name)->IsActiveSelf(); }
};

TEST_F(RoadBranchBlockTest, BuyingTheSideRoadTakesItsCostAndClearsItsBlockForTheLane) {
  Event().ApplyFinishLevel({Event().CurLevelId(), 0}, {}, true, false);  // past the side road's start
  Controller_Balance::Instance()->SetExtraLevelPoints(5);
  SpawnBlock();
  EXPECT_TRUE(Active("Closed"));
  EXPECT_FALSE(Active("Open"));
  // The points reach the price: the block offers itself.
  Controller_Balance::Instance()->AddBalance(PriceInfo::FromExtra(1), "");
  EXPECT_TRUE(Active("Open"));
  ASSERT_TRUE(Event().GetRoadBranch("Side")->TryBuyAndOpen());
  EXPECT_EQ(Controller_Balance::Instance()->ExtraLevelPoints(), 0);
  RunSeconds(2.5);
  EXPECT_FALSE(Active("Block"));
  EXPECT_TRUE(Active("Lane"));
}

TEST_F(RoadBranchBlockTest, AnOpenSideRoadShowsItsLaneAtOnce) {
  Event().GetRoadBranch("Side")->Open();
  SpawnBlock();
  EXPECT_FALSE(Active("Block"));
  EXPECT_TRUE(Active("Lane"));
}

}  // namespace
