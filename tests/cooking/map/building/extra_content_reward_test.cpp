/*
 * Drives the renovation event's map pieces through a cooking session: the gift that opens onto a
 * step's prize, the canoes tied to checkpoints, the preview bubble of a coming step, and the rule
 * for which maps show the help and screenshot buttons. The fixture loads a two-step event and
 * spawns the gift. Tests then buy upgrades to reach a step, send by hand the game events the
 * pieces listen for, and read back which objects are active or which clip plays. Progress lives in
 * the shared event controller, so the order of purchases decides which step is current.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/format.h"
#include "cooking/map/building/extra_content_reward.h"
#include "cooking/map/handlers/handler_level.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/level.h"
#include "cooking/map/world/event_map_animations.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/ui/rewards/reward_item.h"
#include "cooking/ui/windows/controller_window.h"
#include "engine/animation/vector_clip.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "events/balance_events.h"
#include "events/map_events.h"
#include "events/window_events.h"
#include "framework/config/configs_loader.h"
#include "framework/events/event_manager.h"
#include "ids/reward_info.h"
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
  // Leaves the event running in upgrade mode with no step rewarded. A failed assertion here stops
  // the test body from running, so the tests can take the mode for granted.
  void SetUp() override {
    // The file has to be in place before the session starts and the configs are fetched. Its item
    // costs are matched to its steps: 12 for "mended" reaches the first, and 12 + 20 = 32 with
    // "grand" reaches the second.
    AddFile("Configs/Events/ExtraContentEventConfig.xml", Config);
    StartCooking();
    const Promise<> refresh = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
    // The download completes over frames, so they are run by hand. The cap of 600 keeps a refresh
    // that never settles from hanging the test.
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
  // Takes the event one step further: grants exactly the points the item costs, buys it, then
  // claims the step this reaches. Call it with "mended" before "grand", since claiming must yield
  // a reward each time. The assertions are fatal only to this helper; on failure the calling test
  // still carries on.
  static void Build(const char* item, int cost) {
    Controller_Balance::Instance()->SetExtraLevelPoints(cost);
    ASSERT_TRUE(Event().TryBuyUpgrade("Bakery", item, false, false));
    ASSERT_TRUE(Event().TryAddCurrentReward().has_value());
  }
  Anim_Extra_Content_Reward& Gift() { return *Get<Anim_Extra_Content_Reward>("Gift"); }
  // Asks about the whole hierarchy, so an object that is itself active under an inactive parent
  // counts as hidden.
  bool Active(const char* path) { return Get<SceneObject>(path)->IsActiveInHierarchy(); }
  /// Every slot of the variant's prize stands shown at full size.
  bool PrizeShown(const char* variant) {
    const auto slots = Get<SceneObject>(variant)->GetComponentsInChildren<RewardItem>();
    // Without this, a variant that has no slots at all would pass as fully shown.
    if (slots.empty()) return false;
    for (const Ref<RewardItem>& slot : slots)
      if (std::abs(slot->GetTransform().LocalScale().x - 1) > 0.01f) return false;
    return true;
  }
};

TEST_F(ExtraContentRewardTest, AStepsGiftOpensToItsPrizeAndOnlyTheLastStepWithNoSideRoadPrizeWaitingIsTheFinish) {
  Build("mended", 12);
  EXPECT_FALSE(Gift().IsFinishReward());
  // The 3 repeats the first step's reward from the config. It is handed over directly, so the gift
  // shows what it is given here.
  Gift().Init(RewardInfo::FromPrice("", 0, 3), 0);
  EXPECT_TRUE(Active("Checkpoint"));
  EXPECT_FALSE(Active("Finish"));
  EXPECT_FALSE(PrizeShown("Checkpoint"));  // still in the box
  Gift().StartAnimation();
  // Long enough for the opening to play out, so the checks below see its end state and not a slot
  // halfway through growing.
  RunSeconds(3);
  EXPECT_TRUE(PrizeShown("Checkpoint"));
  EXPECT_FALSE(Active("Checkpoint/Open"));
  EXPECT_NEAR(Get<Transform>("Balloon1")->LocalScale().x, 1, 0.01f);

  Build("grand", 20);
  // Reward levels count from zero, so 1 is the second and last of the two steps.
  ASSERT_EQ(Event().GetLastRewardLevel(), 1);
  EXPECT_TRUE(Gift().IsFinishReward());
  // A side road's prize shown in the same window is one more checkpoint.
  Event().RoadBranchRewardWaitForCollect = true;
  // The step is still the last one; the waiting flag alone turns the answer to false.
  EXPECT_FALSE(Gift().IsFinishReward());
  Event().RoadBranchRewardWaitForCollect = false;

  // The same gift, already opened as a checkpoint, is set up again, so this also covers switching
  // from one variant to the other.
  Gift().Init(RewardInfo::FromPrice("", 0, 9), 0);
  EXPECT_TRUE(Active("Finish"));
  EXPECT_FALSE(Active("Checkpoint"));
  Gift().StartAnimation();
  RunSeconds(3);
  EXPECT_TRUE(PrizeShown("Finish"));
  EXPECT_TRUE(Active("Finish/Effects"));
}

// The canoe sets off as the end window of its own checkpoint's step closes, and no other.
TEST_F(ExtraContentRewardTest, ACanoeSetsOffOnlyAsItsCheckpointsGiftIsPutAway) {
  AddFile("cooking/test/canoe.clips.xml",
          R"(<Clips rate="30" start=""><Clip name="canoe_1_idle" length="1" loop="true"/>
    <Clip name="canoe_2_start" length="1"/><Clip name="canoe_3_stop" length="1" loop="true"/></Clips>)");
  // RewardIndex 1 ties this canoe to the second step, so the first step's window can serve as the
  // one it must ignore.
  Spawn(R"(<Object name="River"><Object name="Node" use="cooking/map/level_node" region="0" level="0" number="1"/>
    <Object name="Checkpoint"><Checkpoint_Extra_Map LevelType="ExtraContent" RewardIndex="1"/></Object>
    <Object name="Canoe"><VectorClip Clips="cooking/test/canoe" Sequence="canoe_1_idle"/>
      <Event_Canoe_In_Summer Level="@Node:Level" Checkpoint_Extra_Map="@Checkpoint:Checkpoint_Extra_Map"/></Object></Object>)");
  RunFrames(1);
  TakeErrors();  // a level node away from its map finds no level of its own
  const auto window = Spawn(R"(<Object name="EndWindow"><Controller_Window Type="Window_Event_End"/></Object>)")
                          ->GetComponent<Controller_Window>();
  // Looks the canoe up and reads its clip on each call, so every check sees the current state.
  const auto sequence = [&] { return Get<VectorClip>("Canoe")->Sequence(); };
  Build("mended", 12);
  // The window is never closed for real; the event carrying it, with its Window_Event_End type, is
  // what the canoe reacts to.
  EventManager::Fire(Window_Hide{window});
  EXPECT_EQ(sequence(), "canoe_1_idle") << "the first step is not its own";
  Build("grand", 20);
  EventManager::Fire(Window_Hide{window});
  EXPECT_EQ(sequence(), "canoe_2_start");
  // Past the end of the start clip, which does not loop. The stop clip does, so the canoe stays in
  // it.
  RunSeconds(1.5);
  EXPECT_EQ(sequence(), "canoe_3_stop");
}

// Back on the map with its checkpoint's step rewarded and its level won, a canoe already idles at its goal; short of
// either it waits at the start. A canoe sets off only on the step that is exactly its own.
TEST_F(ExtraContentRewardTest, ACanoePastItsCheckpointIdlesAtItsGoalFromTheStart) {
  AddFile("cooking/test/canoe.clips.xml",
          R"(<Clips rate="30" start=""><Clip name="canoe_1_idle" length="1" loop="true"/>
    <Clip name="canoe_2_start" length="1"/><Clip name="canoe_3_stop" length="1" loop="true"/></Clips>)");
  // The level node needs its map running to find its level, which the win check below depends on.
  Event().StartMap("NewYork", false);
  RunSeconds(3);
  TakeErrors();  // the town's map, without the billboards of its own road
  // Spawns a fresh river per call, because what is tested is the clip a canoe picks from the
  // progress made before it appears. Earlier rivers stay in the scene under the same names, so the
  // clip is returned from this river and not looked up by name.
  const auto canoe = [&](int rewardIndex) {
    const Ref<SceneObject> river = Spawn(Format(R"(<Object><Object name="Node" use="cooking/map/level_node" region="0"
        level="0" number="1"/><Object name="Checkpoint"><Checkpoint_Extra_Map LevelType="ExtraContent" RewardIndex="{0}"/>
      </Object><Object name="Canoe"><VectorClip Clips="cooking/test/canoe" Sequence="canoe_1_idle"/>
        <Event_Canoe_In_Summer Level="@Node:Level" Checkpoint_Extra_Map="@Checkpoint:Checkpoint_Extra_Map"/></Object>
      </Object>)",
                                                rewardIndex));
    RunFrames(1);
    return river->GetComponentInChildren<VectorClip>();
  };
  const LevelId level(RegionId("NewYork", 0), 0, LevelType::ExtraContent);
  // Guards the checks below: with a node bound to some other level, winning this one would prove
  // nothing.
  ASSERT_EQ(canoe(0)->GetObject().GetComponent<Event_Canoe_In_Summer>()->LevelNode->GetLevelId(), level);

  EXPECT_EQ(canoe(0)->Sequence(), "canoe_1_idle") << "no step rewarded";
  Build("mended", 12);
  // Kept for the end of the test: it belongs to step 0 and started idle, after that step was
  // rewarded but before the level was won.
  const Ref<VectorClip> unwon = canoe(0);
  EXPECT_EQ(unwon->Sequence(), "canoe_1_idle") << "its level not won";
  Event().ApplyFinishLevel({level, 0}, {}, true, false);
  ASSERT_EQ(Handler_Level::GetLevelProgressState(level), LevelProgressState::Completed);
  EXPECT_EQ(canoe(0)->Sequence(), "canoe_3_stop");
  // The last rewarded step is 0 and this canoe waits for 1, so the won level is not enough.
  EXPECT_EQ(canoe(1)->Sequence(), "canoe_1_idle") << "its step is still to come";
  Build("grand", 20);
  // The last rewarded step is now 1, and a canoe of step 0 still counts as passed.
  EXPECT_EQ(canoe(0)->Sequence(), "canoe_3_stop") << "a later step passed it too";

  const auto window =
      Spawn(R"(<Object><Controller_Window Type="Window_Event_End"/></Object>)")->GetComponent<Controller_Window>();
  EventManager::Fire(Window_Hide{window});
  // Its level is won by now, so what holds it back is the step: the current one is 1, its own is
  // 0.
  EXPECT_EQ(unwon->Sequence(), "canoe_1_idle") << "a later step than its own does not set it off";
  TakeErrors();
}

TEST_F(ExtraContentRewardTest, AStepsPreviewOpensUntilTheStepIsReached) {
  Spawn(
      R"(<Object name="Step"><Button/><Preview_Extra_Content_Reward RewardStep="0" Button="@.:Button" Preview_Reward_Items="@Bubble:Preview_Reward_Items"/>
    <Object name="Bubble" use="cooking/rewards/hint" active="false"/></Object>)");
  RunFrames(1);
  // Reads the bubble's own flag, which the spawn sets to false, so a true after the click comes
  // from the preview.
  const auto bubble = [&] { return Get<SceneObject>("Bubble")->IsActiveSelf(); };
  Get<Button>("Step")->OnClick();
  EXPECT_TRUE(bubble());
  Get<SceneObject>("Bubble")->SetActive(false);  // as the finger lifts
  Build("mended", 12);
  // Sent by hand after the step is claimed, and before the second click, to tell the preview that
  // a reward was collected.
  EventManager::Fire(Reward_Collected{RewardType::ExtraMap});
  Get<Button>("Step")->OnClick();
  EXPECT_FALSE(bubble()) << "the step is the player's now";
}

// The town being renovated shows its progress bar rather than the rules; the other event maps have both buttons.
TEST_F(ExtraContentRewardTest, TheHelpButtonIsForTheEventMapsThatAreNotARenovation) {
  EXPECT_FALSE(Button_Extra_Content_Help::IsShownFor(MapHandler::GetCustomMapHandler(LevelType::ExtraContent)));
  EXPECT_TRUE(Button_Extra_Content_Help::IsShownFor(MapHandler::GetCustomMapHandler(LevelType::Diner)));
  // With no custom map handler there is no event map, and the button must stay hidden.
  EXPECT_FALSE(Button_Extra_Content_Help::IsShownFor(nullptr));
  // Compared with the live mode, which the fixture has asserted to be true. For this same map the
  // help button is hidden, so here the two rules give opposite answers.
  EXPECT_EQ(Button_Extra_Content_Build_Screenshot::IsShownFor(MapHandler::GetCustomMapHandler(LevelType::ExtraContent)),
            Controller_Extra_Content_Event::Instance()->IsMapUpgradeMode())
      << "the picture is of a town that is rebuilt";
  EXPECT_TRUE(Button_Extra_Content_Build_Screenshot::IsShownFor(MapHandler::GetCustomMapHandler(LevelType::Diner)));
}

}  // namespace
