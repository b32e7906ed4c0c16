#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/format.h"
#include "cooking/map/cheats.h"
#include "cooking/map/world/effect_unboxing.h"
#include "cooking/map/world/road_branches.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/common/event_level_views.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/text.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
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
  static RoadBranch& Side() { return *Event().GetRoadBranch("Side"); }
  static void PassTheFork() { Event().ApplyFinishLevel({Event().CurLevelId(), 0}, {}, true, false); }
  /// A block with every piece of its removal, and a fly-out of its faces from the fork.
  void SpawnFullBlock(const std::string& extra = "") {
    Spawn(R"(<Object><Object name="Lane" active="false"/><Object name="Fork" at="-300 0"/>)" + extra +
          R"(<Object name="Block"><CanvasGroup/>
        <View_Road_Branch_Block BranchName="Side" NotAvailableButton="@Closed:Button" AvailableButton="@Open:Button"
          OpenRoad="@Lane" FadeOutOnDestory="@Block:CanvasGroup" DestroyHolder="@Dust" PathStart="@From" PathEnd="@To"
          MovingElement="@Cart" DestroyAnimation="@Planks:VectorClip" UnboxingAnimator="@Block:Creator_Unboxing_Flyout_Effect")" +
          (extra.empty() ? "" : R"( RunAfterEffect="@Before:Effect_Unboxing_Levels_On_Map")") + R"(/>
        <Creator_Unboxing_Flyout_Effect Start="@Fork" ObjectsToFlyout="@Faces" IsHidePhaseNeeded="true" ObjectMovementTime="0.5"/>
        <Object name="Faces"><Object name="Closed"><Button/></Object><Object name="Open" active="false"><Button/></Object></Object>
        <Object name="Dust" active="false"/><Object name="From" at="-200 0"/><Object name="To" at="100 0"/>
        <Object name="Cart" active="false"/><Object name="Planks" active="false"><VectorClip Clips="cooking/map/renovation/town" Sequence="topple" AutoPlay="false"/></Object>
      </Object></Object>)");
    RunFrames(1);
  }
  /// Counts the block's own unboxing ends.
  int CountUnboxings(const std::function<void()>& during) {
    int count = 0;
    const ListenerToken token = EventManager::Subscribe<UnboxingEffect_Finish>(
        this, [&](const UnboxingEffect_Finish& e) { count += static_cast<bool>(e.View_Road_Branch_Block); });
    during();
    EventManager::Unsubscribe<UnboxingEffect_Finish>(token);
    return count;
  }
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
  // Without a cart and its path the block holds a second, then clears.
  RunSeconds(0.9);
  EXPECT_TRUE(Active("Open"));
  RunSeconds(0.2);
  EXPECT_FALSE(Active("Open"));
  RunSeconds(1.4);
  EXPECT_FALSE(Active("Block"));
  EXPECT_TRUE(Active("Lane"));
}

TEST_F(RoadBranchBlockTest, AnOpenSideRoadShowsItsLaneAtOnce) {
  Event().GetRoadBranch("Side")->Open();
  SpawnBlock();
  EXPECT_FALSE(Active("Block"));
  EXPECT_TRUE(Active("Lane"));
}

TEST_F(RoadBranchBlockTest, OutOfReachTheBlockHasNoFaceAndUnboxesOnceTheRoadGetsThere) {
  Controller_Balance::Instance()->SetExtraLevelPoints(9);
  EXPECT_EQ(CountUnboxings([&] {
              SpawnFullBlock();
              RunSeconds(2);
            }),
            0);
  EXPECT_FALSE(Active("Closed"));
  EXPECT_FALSE(Active("Open"));  // affordable, but not yet within reach
  EXPECT_FALSE(Side().OpeningShown());
  PassTheFork();
  EXPECT_EQ(CountUnboxings([&] {
              Get<SceneObject>("Block")->SetActive(false);
              Get<SceneObject>("Block")->SetActive(true);
              EXPECT_TRUE(Active("Open"));
              RunSeconds(2);
              // Shown once for good: putting the block away and back plays nothing.
              Get<SceneObject>("Block")->SetActive(false);
              Get<SceneObject>("Block")->SetActive(true);
              RunSeconds(2);
            }),
            1);
  EXPECT_TRUE(Side().OpeningShown());
  EXPECT_FALSE(Active("Closed"));
}

TEST_F(RoadBranchBlockTest, AnUnboxingWithARunAfterEffectWaitsForThatEffect) {
  PassTheFork();
  int count = CountUnboxings([&] {
    SpawnFullBlock(R"(<Object name="Before"><Effect_Unboxing_Levels_On_Map/></Object>)");
    RunSeconds(2);
  });
  TakeErrors();  // an effect without a road of its own says so; this one only has to finish
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(Side().OpeningShown());
  count = CountUnboxings([&] {
    EventManager::Fire(UnboxingEffect_Finish{});  // someone else's
    RunSeconds(2);
    EventManager::Fire(UnboxingEffect_Finish{.Effect = Get<Effect_Unboxing_Levels_On_Map>("Before")});
    RunSeconds(2);
  });
  EXPECT_EQ(count, 1);
  EXPECT_TRUE(Side().OpeningShown());
}

TEST_F(RoadBranchBlockTest, OpeningDrivesTheCartDownThePathThenTopplesAndFadesTheBlock) {
  PassTheFork();
  Controller_Balance::Instance()->SetExtraLevelPoints(6);
  SpawnFullBlock();
  RunSeconds(2);
  ASSERT_TRUE(Side().TryBuyAndOpen());
  EXPECT_TRUE(Active("Cart"));
  EXPECT_TRUE(Active("Dust"));
  const float from = Get<SceneObject>("Cart")->GetTransform().Position().x;
  RunSeconds(1.5);
  EXPECT_TRUE(Active("Cart"));
  EXPECT_TRUE(Active("Open"));  // the face stays until the cart arrives
  EXPECT_GT(Get<SceneObject>("Cart")->GetTransform().Position().x, from);
  RunSeconds(1.7);
  EXPECT_FALSE(Active("Cart"));
  EXPECT_FALSE(Active("Open"));
  EXPECT_TRUE(Active("Planks"));
  EXPECT_TRUE(Active("Block"));
  RunSeconds(2.5);
  EXPECT_FALSE(Active("Block"));
  EXPECT_TRUE(Active("Lane"));
}

TEST_F(RoadBranchBlockTest, TheLessonsAndReactionsOfASideRoad) {
  int enough = 0;
  const ListenerToken token = EventManager::Subscribe<Map_EnoughToBuyRoadBranch>(
      this, [&](const Map_EnoughToBuyRoadBranch& e) { enough += e.Branch && e.Branch->Name() == "Side"; });
  Ref<SceneObject> spawned;
  const auto start = [&] {
    if (spawned) spawned->Destroy();
    RunFrames(1);
    spawned = Spawn(R"x(<Object><Helper_Road_Branch_Tutorial BranchName="Side"/>
      <Action_Road_Branch_Open BranchName="Side" CheckBranchOnStart="true" BranchOpenAction="@Opened.SetActive(true)"
        ActionIfCheckOnStart="@Already.SetActive(true)"/>
      <Object name="Opened" active="false"/><Object name="Already" active="false"/></Object>)x");
    RunFrames(2);
  };
  Controller_Balance::Instance()->SetExtraLevelPoints(6);
  start();  // affordable, but out of reach
  EXPECT_EQ(enough, 0);
  PassTheFork();
  start();
  EXPECT_EQ(enough, 1);
  EventManager::Unsubscribe<Map_EnoughToBuyRoadBranch>(token);
  // The lesson begins; with no map to turn to, the watcher says so.
  EXPECT_EQ(Controller_Tutorial::Instance()->CurTutorialName(), "OpenRoadBranch");
  EXPECT_EQ(TakeErrors().size(), 1u);
  EXPECT_FALSE(Active("Opened"));
  ASSERT_TRUE(Side().TryBuyAndOpen());
  EXPECT_TRUE(Active("Opened"));
  EXPECT_FALSE(Active("Already"));
  start();  // open already as the map starts
  EXPECT_TRUE(Active("Already"));
  EXPECT_FALSE(Active("Opened"));
}

TEST_F(RoadBranchBlockTest, TheBlockedRoadLessonFollowsTheUnboxingRightAfterTheForkOnly) {
  Spawn(
      R"(<Object name="Lessons"><Helper_Road_Branch_Block_Tutorial FirstBranchName="Side" CameraCenterTarget="@."/></Object>)");
  PassTheFork();
  PassTheFork();  // two levels past the fork: too late for the lesson
  SpawnFullBlock();
  RunSeconds(2);
  EXPECT_FALSE(Controller_Tutorial::Instance()->IsTutorialActive());
  Side().SetOpeningShown(false);
  Event().SetCurLevelId(LevelId(RegionId("NewYork", 0), 1, LevelType::ExtraContent));
  Get<SceneObject>("Block")->SetActive(false);
  Get<SceneObject>("Block")->SetActive(true);
  RunSeconds(2);
  EXPECT_EQ(Controller_Tutorial::Instance()->CurTutorialName(), "BlockedRoadBranch");
}

// A town without a picture of its own for the window still gets the plain window, in the form its bricks call for.
TEST_F(RoadBranchBlockTest, TheWindowOpensPlainWithoutATownPictureInTheFormTheBricksCallFor) {
  PassTheFork();
  Controller_Balance::Instance()->SetExtraLevelPoints(2);
  const auto open = [] {
    Manager_Window::Instance().ShowWindow<Window_Open_Road_Branch>(
        [](Window_Open_Road_Branch& window) { window.Show("Side"); });
    RunSeconds(3);  // the dress is waited for, then given up
  };
  open();
  TakeErrors();  // the missing dress and its texts are logged
  Ref<Window_Open_Road_Branch> window = FindComponent<Window_Open_Road_Branch>();
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->ViewRoot->IsActiveSelf());
  EXPECT_TRUE(window->Controller().IsVisible());
  EXPECT_EQ(window->CurPointsText->GetText(), "2");
  EXPECT_EQ(window->OpenCostText->GetText(), "6");
  EXPECT_EQ(window->OpenCostText->GetColor(), window->ColorCostNotEnough);
  EXPECT_EQ(window->SeparatorText->GetColor(), window->ColorCostNotEnough);
  // Texts of a town this test has none for read as their keys, which tell the form.
  EXPECT_THAT(window->HeaderText->GetText(), testing::HasSubstr("/NotEnoughPointsHeader"));
  EXPECT_THAT(window->DescriptionText->GetText(), testing::HasSubstr("/NotEnoughPoints<"));
  EXPECT_THAT(window->ButtonText->GetText(), testing::HasSubstr("/FindPoints"));
  // A plain window leaves the dress's captions alone; asked for them, the dress says it has none.
  window->Content->TryInitContent(true);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr(
                                "Content_Open_Road_Branch_Window.Initializer_Content: Content not loaded yet!")));
  window->Controller().Hide();
  RunSeconds(1);

  // With the points, the other form, whose button buys the side road.
  Controller_Balance::Instance()->SetExtraLevelPoints(6);
  open();
  TakeErrors();
  window = FindComponent<Window_Open_Road_Branch>();
  ASSERT_TRUE(window);
  EXPECT_THAT(window->HeaderText->GetText(), testing::HasSubstr("/EnoughPointsHeader"));
  EXPECT_THAT(window->DescriptionText->GetText(), testing::HasSubstr("/EnoughPoints<"));
  EXPECT_THAT(window->ButtonText->GetText(), testing::HasSubstr("/UsePoints"));
  EXPECT_EQ(window->OpenCostText->GetColor(), window->ColorCostEnough);
  window->Button->Click();
  RunSeconds(1);
  EXPECT_TRUE(Side().IsOpen());
  EXPECT_EQ(Controller_Balance::Instance()->ExtraLevelPoints(), 0);
  TakeErrors();
}

}  // namespace

namespace {

// The town's lose window shows a side road's level as that road's row of marks, and a level of the main road as its
// single look.
TEST_F(RoadBranchBlockTest, TheLoseWindowShowsASideRoadsLevelAsItsRowOfMarks) {
  const Ref<SceneObject> content =
      Spawn(R"(<Object use="cooking/windows/larkhollow/LoseWindow_ExtraContent_LarkHollow"/>)");
  const Ref<View_Progress_Level> view = content->GetComponentInChildren<View_Progress_Level>(Inactive::Include);
  ASSERT_TRUE(view && view->Lines);
  const auto shown = [&content](const char* path) {
    return content->GetTransform().Find(path)->GetObject().IsActiveSelf();
  };
  view->DrawForExtraContent(LevelId(RegionId("NewYork", 0), 0, LevelType::ExtraContent, "Side", 0));
  EXPECT_TRUE(shown("Panel/Road/Lines"));
  EXPECT_TRUE(shown("Panel/Road/Lines/One"));
  EXPECT_FALSE(shown("Panel/Road/Lines/Two"));
  EXPECT_FALSE(shown("Panel/Road/Branch")) << "the row stands in place of the single look";

  view->DrawForExtraContent(LevelId(RegionId("NewYork", 0), 1, LevelType::ExtraContent));
  EXPECT_FALSE(shown("Panel/Road/Lines"));
  EXPECT_TRUE(shown("Panel/Road/Typical") || shown("Panel/Road/Small") || shown("Panel/Road/Big"));

  // Without its row the side road's last level shows the side road's reward.
  view->Lines = {};
  view->DrawForExtraContent(LevelId(RegionId("NewYork", 0), 0, LevelType::ExtraContent, "Side", 0));
  EXPECT_TRUE(shown("Panel/Road/BranchEnd"));
  EXPECT_FALSE(shown("Panel/Road/Branch"));
}

// On the main road the testers' cheat wins the levels up to the one asked for.
TEST_F(RoadBranchBlockTest, TheTestersCheatWinsTheMainRoadUpToALevel) {
  Configs::Current().EnableDebugGUI = true;
  Event().StartMap("NewYork");
  RunFrames(2);
  Cheats::TryCompleteLevel({RegionId("NewYork", 0), 1, LevelType::ExtraContent});
  EXPECT_EQ(Event().CurLevelId().LevelIndex(), 2);
  EXPECT_FALSE(Side().IsOpen()) << "the side road stays closed";
  Configs::Current().EnableDebugGUI = false;
}

// The testers' cheat on a side road's level opens the side road, wins the main road's level it leaves from, then the
// side road's levels up to the one asked for.
TEST_F(RoadBranchBlockTest, TheTestersCheatOnASideRoadOpensItAndWinsTheWayThere) {
  Configs::Current().EnableDebugGUI = true;
  Event().StartMap("NewYork");
  RunFrames(2);
  ASSERT_TRUE(Event().IsMapActive());
  ASSERT_FALSE(Side().IsOpen());
  const LevelId side(RegionId("NewYork", 0), 0, LevelType::ExtraContent, "Side", 0);
  Cheats::TryCompleteLevel(side);
  EXPECT_TRUE(Side().IsOpen());
  EXPECT_EQ(Event().CurLevelId().LevelIndex(), 1) << "the road's first level, where the side road leaves";
  EXPECT_TRUE(Event().RoadBranchAvailable(Side()));
  EXPECT_EQ(Side().CurrentLevelIndex(), 1);
  Configs::Current().EnableDebugGUI = false;
}

}  // namespace
