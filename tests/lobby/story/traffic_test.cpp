/*
 * Runs small traffic scenes built from markup and watches vehicles start at one waypoint, drive
 * under the Driving object and go idle in the pool on arrival. The controller adds at most one
 * vehicle a second, up to MaxCarCount, so the tests step time to points between those ticks and
 * compare the counts. Distance and speed are chosen per test to make vehicles arrive quickly or
 * not at all. The last two tests check a vehicle's choice of sprite and the layer helper without a
 * controller.
 */
#include <set>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "lobby/story/traffic/layer_controller.h"
#include "lobby/story/traffic/map_traffic.h"
#include "support/engine_test.h"

namespace {

class TrafficTest : public EngineTest {
 protected:
  // The waypoints named in points set the length of the trip: at speed 4, A to B is 2 units and
  // takes half a second, A to Far is 40 units and takes ten. The controller is found by name, so
  // an earlier Traffic scene has to be gone before the next call.
  Ref<MapAIController> Traffic(int maxCars, const std::string& points = "@A @B") {
    Spawn(R"(<Object name="Traffic">
      <MapAIController MaxCarCount=")" +
          std::to_string(maxCars) + R"(" Root="@Driving" Pool="@Pool" Points=")" + points +
          R"(" CarPrefabs="@Boat @Skiff"/>
      <Object name="Driving"/>
      <Object name="Pool" active="false"><MapAIObjectPool/></Object>
      <Object name="A" at="0 0"/>
      <Object name="B" at="2 0"/>
      <Object name="Far" at="40 0"/>
      <Object name="Kinds" active="false">
        <Object name="Boat"><MapCarController Id="boat" Renderer="@.:SpriteRenderer" Speed="4"/><SpriteRenderer/></Object>
        <Object name="Skiff"><MapCarController Id="boat" Renderer="@.:SpriteRenderer" Speed="4"/><SpriteRenderer/></Object>
      </Object>
    </Object>)");
    return Get<MapAIController>("Traffic");
  }
};

TEST_F(TrafficTest, VehiclesComeOneASecondUpToTheMostAndWaitForReuseWhenTheyArrive) {
  // The first vehicle starts within two frames and needs half a second. At 0.2 s it is still
  // driving; at 0.7 s it has arrived and lies idle, with the next tick still to come; at 1.2 s
  // that tick has passed and the idle vehicle is out again, which empties the pool.
  const auto traffic = Traffic(1);
  RunFrames(2);
  EXPECT_EQ(traffic->Driving(), 1);
  RunSeconds(0.2);
  // Still on its way: a second spawn waits for a free place.
  EXPECT_EQ(traffic->Driving(), 1);
  RunSeconds(0.5);
  EXPECT_EQ(traffic->Driving(), 0);
  EXPECT_EQ(Get<MapAIObjectPool>("Pool")->IdleCount("boat"), 1);
  RunSeconds(0.5);
  // Both kinds share one id, so the idle one serves the next.
  EXPECT_EQ(traffic->Driving(), 1);
  EXPECT_EQ(Get<MapAIObjectPool>("Pool")->IdleCount("boat"), 0);
}

// On a long way no vehicle arrives for seconds, so each tick meets the most already driving.
TEST_F(TrafficTest, NoMoreVehiclesDriveAtOnceThanTheMost) {
  for (const int most : {1, 2, 3}) {
    const auto traffic = Traffic(most, "@A @Far");
    // In 4.2 seconds there are more ticks than the largest limit of three, and the ten-second trip
    // keeps each vehicle on the road, so the limit alone decides the count.
    RunSeconds(4.2);
    EXPECT_EQ(traffic->Driving(), most) << most;
    // The next pass spawns and looks up the same name, so this scene is destroyed and given a
    // frame to go.
    Get("Traffic")->Destroy();
    RunFrames();
  }
}

// Each kind drives once before any drives again, and each waypoint is a start once before any starts again.
TEST_F(TrafficTest, EveryKindAndEveryStartTakesItsTurnBeforeAnyComesAgain) {
  for (int run = 0; run < 6; ++run) {
    // At speed .1 a vehicle covers about 0.3 units in the whole pass, while the waypoints lie at
    // least 20 apart. No vehicle arrives, and its position still tells where it started. Each kind
    // has its own Id here, so the set below can tell them apart.
    Spawn(R"(<Object name="Slow">
      <MapAIController MaxCarCount="3" Root="@Driving" Pool="@Pool" Points="@A @B @C" CarPrefabs="@Boat @Skiff @Raft"/>
      <Object name="Driving"/>
      <Object name="Pool" active="false"><MapAIObjectPool/></Object>
      <Object name="A" at="0 0"/><Object name="B" at="20 0"/><Object name="C" at="-20 0"/>
      <Object name="Kinds" active="false">
        <Object name="Boat"><MapCarController Id="boat" Renderer="@.:SpriteRenderer" Speed=".1"/><SpriteRenderer/></Object>
        <Object name="Skiff"><MapCarController Id="skiff" Renderer="@.:SpriteRenderer" Speed=".1"/><SpriteRenderer/></Object>
        <Object name="Raft"><MapCarController Id="raft" Renderer="@.:SpriteRenderer" Speed=".1"/><SpriteRenderer/></Object>
      </Object>
    </Object>)");
    std::set<std::string> kinds;
    std::vector<float> starts;
    for (int car = 0; car < 3; ++car) {
      car == 0 ? RunFrames(2) : RunSeconds(1);
      const auto& driving = Get("Slow/Driving")->GetTransform().Children();
      // Exactly one more child each time means that the last child is the vehicle just started;
      // stopping here also keeps back() off an empty list.
      ASSERT_EQ(driving.size(), static_cast<size_t>(car + 1)) << run;
      const Ref<MapCarController> newest = driving.back()->GetComponent<MapCarController>();
      kinds.insert(newest->Id);
      starts.push_back(driving.back()->Position().x);
    }
    EXPECT_EQ(kinds.size(), 3u) << run;
    EXPECT_GT(std::abs(starts[0] - starts[1]), 1) << "the first start waits for the others, " << run;
    Get("Slow")->Destroy();
    RunFrames();
  }
}

TEST_F(TrafficTest, AMapWithOneWaypointReportsItAndHasNoTraffic) {
  const auto traffic = Traffic(1, "@A");
  RunSeconds(2);
  EXPECT_EQ(traffic->Driving(), 0);
  // One error after two seconds: the report is not repeated at each tick.
  EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(TrafficTest, AVehicleFacesWhereItGoesAndCountsStandingStillAsDownAndLeft) {
  const auto car = Spawn(R"(<Object><SpriteRenderer/>
      <MapCarController Renderer="@.:SpriteRenderer" Sprite_U_L="traffic/sailboat_left" Sprite_U_R="traffic/sailboat_right"
                        Sprite_D_L="traffic/rowboat_left" Sprite_D_R="traffic/rowboat_right"/></Object>)")
                       ->GetComponent<MapCarController>();
  // Right needs an x above zero, so straight up, with x at 0, takes the left sprite.
  const std::pair<Vector3, const char*> cases[] = {{{0, 1, 0}, "traffic/sailboat_left"},
                                                   {{1, 1, 0}, "traffic/sailboat_right"},
                                                   {{1, -1, 0}, "traffic/rowboat_right"},
                                                   {{-1, -1, 0}, "traffic/rowboat_left"},
                                                   {{0, 0, 0}, "traffic/rowboat_left"}};
  for (const auto& [velocity, sprite] : cases) {
    car->AdjustDirection(velocity);
    EXPECT_EQ(car->GetComponent<SpriteRenderer>()->GetSprite().Name(), sprite);
  }
}

TEST_F(TrafficTest, TheObjectLayerIsLeftAloneWhenPrechecked) {
  const auto root = Spawn(R"(<Object name="Root"><Object name="Child"/></Object>)");
  // The root has to be on the object layer already: that is what the precheck looks at before it
  // leaves the children alone. Without the precheck the same root passes the layer on to its
  // child.
  root->SetLayer(LayerController::ObjectLayer());
  Get("Child")->SetLayer(LayerController::ModelLayer());
  LayerController::SetLayerRecursively(*root, true);
  EXPECT_EQ(Get("Child")->Layer(), LayerController::ModelLayer());
  LayerController::SetLayerRecursively(*root, false);
  EXPECT_EQ(Get("Child")->Layer(), LayerController::ObjectLayer());
  EXPECT_EQ(LayerController::GetLayersWithoutObstacle()[1], LayerController::GroundLayer());
}

}  // namespace
