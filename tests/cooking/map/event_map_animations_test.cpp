/*
 * Checks that the decorations of an event map answer the right game events and ignore the rest.
 * Each test spawns a component with its targets from XML, fires events through EventManager and
 * reads back a clip's sequence, a position or an active flag. Delays and movement are stepped with
 * RunFrames and RunSeconds, while some reactions are checked straight after the event, with no
 * frame between. The components carry state from one event to the next, so the order in which a
 * test fires them is part of what it checks.
 */
#include <gtest/gtest.h>

#include "cooking/map/world/event_map_animations.h"
#include "cooking/ui/windows/controller_window.h"
#include "engine/animation/vector_clip.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/extra_map_events.h"
#include "events/progress_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "support/engine_test.h"

namespace {

using EventMapAnimationsTest = EngineTest;

TEST_F(EventMapAnimationsTest, ALostEventLevelSendsAsManyOfTheCrowdRunningAsItsIndexAndACityLevelNone) {
  const auto crowd = Spawn(R"(<Object><Lose_Crowd_Escape_On CrowdAnims="@A @B @C"/>
    <Object name="A"><VectorClip Clips="cooking/map/renovation/town" Sequence="stay"/><Idle_Swf_Play_Once_And PlayOnceSeq="escape" LoopSeq="gone"/></Object>
    <Object name="B"><VectorClip Clips="cooking/map/renovation/town" Sequence="stay"/><Idle_Swf_Play_Once_And PlayOnceSeq="escape" LoopSeq="gone"/></Object>
    <Object name="C"><VectorClip Clips="cooking/map/renovation/town" Sequence="stay"/><Idle_Swf_Play_Once_And PlayOnceSeq="escape" LoopSeq="gone"/></Object>
  </Object>)");
  const auto running = [&](const char* name) { return Get<VectorClip>(name)->Sequence() == "escape"; };
  // This loss names no LevelType and stands for a city level. Its index of 2 is high enough to set
  // A running if the kind were ignored, so A staying put shows that the kind is looked at.
  EventManager::Fire(ExtraMap_LevelLose{{RegionId("NewYork", 0), 2}});
  EXPECT_FALSE(running("A"));
  // The index counts from zero: index 1 sets two of the crowd running, A and B, and leaves C.
  EventManager::Fire(ExtraMap_LevelLose{{RegionId("NewYork", 0), 1, LevelType::ExtraContent}});
  EXPECT_TRUE(running("A"));
  EXPECT_TRUE(running("B"));
  EXPECT_FALSE(running("C"));
  // Index 9 reaches far past the three in the list; the rest of the crowd runs and the surplus is
  // ignored.
  EventManager::Fire(ExtraMap_LevelLose{{RegionId("NewYork", 0), 9, LevelType::ExtraContent}});
  EXPECT_TRUE(running("C"));
}

// An event map's first opening brings the bus: it starts at its start point, plays its arrival and drives to its stop.
TEST_F(EventMapAnimationsTest, AnEventMapsFirstOpeningBringsTheBusFromItsStartToItsStop) {
  // The bus is placed at 50, which is neither its start nor its stop, so both staying parked and
  // jumping to the start can be told from its position.
  Spawn(R"(<Object><Anim_Bus_Come Animation="@Bus:Idle_Swf_Play_Once_And" StartPoint="@From" EndPoint="@Stop"/>
    <Object name="From" at="-200 0"/><Object name="Stop" at="300 0"/>
    <Object name="Bus" at="50 0"><VectorClip Clips="cooking/map/renovation/town" Sequence="stay"/>
      <Idle_Swf_Play_Once_And PlayOnceSeq="escape" LoopSeq="gone"/></Object></Object>)");
  const Ref<Transform> bus = Get<Transform>("Bus");
  RunFrames(2);
  EXPECT_FLOAT_EQ(bus->LocalPosition().x, 50) << "parked until the map first opens";
  EventManager::Fire(ExtraMap_MapFirstOpen{});
  // No frame has run since the event, so the handler itself must move the bus to its start and
  // switch the clip.
  EXPECT_FLOAT_EQ(bus->LocalPosition().x, -200);
  EXPECT_EQ(Get<VectorClip>("Bus")->Sequence(), "escape");
  // Two samples follow the drive: after 0.55 s the bus is strictly between -200 and 300, and after
  // 1.15 s it stands within half a unit of its stop.
  RunSeconds(0.55);
  EXPECT_GT(bus->LocalPosition().x, -200);
  EXPECT_LT(bus->LocalPosition().x, 300);
  RunSeconds(0.6);
  EXPECT_NEAR(bus->LocalPosition().x, 300, 0.5);
}

// The cheer needs two events in order: the completion of the event, then the hiding of a
// Window_Event_End. It then activates the OpenItems and deactivates the CloseItems.
TEST_F(EventMapAnimationsTest, TheTownCheersAtEveryCloseOfAnEndWindowOnceTheEventIsComplete) {
  Spawn(R"(<Object><Finish_Swf_Anim_On_Event OpenItems="@Fireworks" CloseItems="@Scaffold"/>
    <Object name="Fireworks" active="false"/><Object name="Scaffold"/></Object>)");
  const auto window = Spawn(R"(<Object name="EndWindow"><Controller_Window Type="Window_Event_End"/></Object>)")
                          ->GetComponent<Controller_Window>();
  // The same window is hidden before and after the completion, so the completion is the one thing
  // that differs between the two checks.
  EventManager::Fire(Window_Hide{window});
  EXPECT_FALSE(Get<SceneObject>("Fireworks")->IsActiveSelf()) << "not before the event is complete";
  EventManager::Fire(ExtraMap_EventComplete{LevelType::ExtraContent, "Build", true});
  EventManager::Fire(Window_Hide{window});
  EXPECT_TRUE(Get<SceneObject>("Fireworks")->IsActiveSelf());
  EXPECT_FALSE(Get<SceneObject>("Scaffold")->IsActiveSelf());
}

// The cars mirror each other: Up goes In, from Low to High, while Down goes Out, from High to Low.
// A count of 0 starts a run, ReverseMove swaps each car's direction after it, and DisableOnIdle
// puts Up away while it stands.
TEST_F(EventMapAnimationsTest, CableCarsRunOnlyWhenTheBatchIsEmptiedAndTradeDirectionsAfterEachRun) {
  const auto cableway = Spawn(
      R"(<Object><Controller_Funicular_Animation InWaipoints="@Low @High" OutWaipoints="@High @Low" Delay=".5" ReverseMove="true">
      <Funiculars><Item Mover="@Up:PathMover" MoveDirectionType="In" DisableOnIdle="true"/>
                  <Item Mover="@Down:PathMover" MoveDirectionType="Out"/></Funiculars></Controller_Funicular_Animation>
    <Object name="Low" at="0 0"/><Object name="High" at="300 200"/>
    <Object name="Up"><PathMover Duration="1" PlayOnStart="false" Looped="false" MakeBackMove="false"/></Object>
    <Object name="Down"><PathMover Duration="1" PlayOnStart="false" Looped="false" MakeBackMove="false"/></Object>
  </Object>)");
  RunFrames(1);
  const auto x = [&](const char* car) { return Get<Transform>(car)->Position().x; };
  EventManager::Fire(Factory_CakesCountChange{3});
  RunSeconds(2);
  EXPECT_EQ(x("Up"), 0) << "a batch still waiting moves nothing";
  EventManager::Fire(Factory_CakesCountChange{0});
  // Two seconds cover the 0.5 s delay and the 1 s ride, with time left for the cars to settle and
  // swap directions.
  RunSeconds(2);
  EXPECT_NEAR(x("Up"), 300, 1);
  EXPECT_NEAR(x("Down"), 0, 1);
  EXPECT_FALSE(Get<SceneObject>("Up")->IsActiveSelf()) << "put away between runs";
  const auto& cars = cableway->GetComponent<Controller_Funicular_Animation>()->Funiculars;
  EXPECT_EQ(cars[0].Direction, Controller_Funicular_Animation::MoveDirectionType::Out);
  EXPECT_EQ(cars[1].Direction, Controller_Funicular_Animation::MoveDirectionType::In);
  EventManager::Fire(Factory_CakesCountChange{0});
  // The second run is sampled on both sides of its 0.5 s delay: at 0.3 s Up is still away, and at
  // 0.7 s it is out and on its ride.
  RunSeconds(0.3);
  EXPECT_FALSE(Get<SceneObject>("Up")->IsActiveSelf()) << "after its delay";
  RunSeconds(0.4);
  EXPECT_TRUE(Get<SceneObject>("Up")->IsActiveSelf()) << "out again for the next run";
}

}  // namespace
