/*
 * Runs the kitchen's decorative movers for set times and checks where their objects stand at
 * chosen moments. Each test spawns its objects under the fixture's Root, advances the clock by
 * seconds or frames, then reads a transform. Time adds up within a test, so an expectation depends
 * on the sum of the runs before it, and changing one run shifts those after it. The last test
 * covers the shared Random state, which the movers must leave untouched.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "base/random.h"
#include "cooking/kitchen/effects/ambient_movers.h"
#include "engine/render/screen.h"
#include "engine/scene/transform.h"
#include "support/engine_test.h"

namespace {

class AmbientMoversTest : public EngineTest {
 protected:
  AmbientMoversTest() { OpenScene("<Scene><Object name='Root'/></Scene>"); }

  // Local rather than world position, so results compare directly with the 'at' values in the
  // markup, whatever the parent does.
  static Vector3 At(std::string_view path) { return Get<Transform>(path)->LocalPosition(); }
};

TEST_F(AmbientMoversTest, AShakeGoesOutAndBackInBurstsAndRestsWhereItBegan) {
  Spawn(R"(<Object name='Lantern' at='10 20'><Direction_Shake_To MoveAngle='90' MoveLength='6'/></Object>)",
        Get<Transform>("Root"));
  // Three moves out and three back take 4 s at 2/3 s each, then it rests for 2 s.
  RunSeconds(2.0 / 3);
  EXPECT_NEAR(At("Lantern").y, 26, 0.3);
  RunSeconds(2.0 / 3);
  EXPECT_NEAR(At("Lantern").y, 20, 0.3);
  // Brings the clock to 5 s: the burst ends at 4 s, and one more second lands in the middle of the
  // rest.
  RunSeconds(4 - 4.0 / 3 + 1);
  EXPECT_NEAR(At("Lantern").y, 20, 0.01) << "resting";
  // The rest ends at 6 s, so this stops at 6 2/3 s, the far end of the first move of the second
  // burst.
  RunSeconds(1 + 2.0 / 3);
  EXPECT_NEAR(At("Lantern").y, 26, 0.3) << "the next burst";

  Get("Lantern")->SetActive(false);
  EXPECT_NEAR(At("Lantern").y, 20, 0.01) << "back where it began";
  Get("Lantern")->SetActive(true);
  RunSeconds(2.0 / 3);
  EXPECT_NEAR(At("Lantern").y, 26, 0.3) << "from the start again";
}

TEST_F(AmbientMoversTest, AFruitFliesShrinkingAndAFreshFlightCutsTheOldOneShort) {
  Spawn(R"(<Object name='Fly'>
      <Object name='Apple'><Point_Move_Fruit StartPos='@From' EndPos='@To' Duration='1'/></Object>
      <Object name='From' at='0 0'/><Object name='To' at='100 0'/></Object>)",
        Get<Transform>("Root"));
  const Ref<Point_Move_Fruit> apple = Get<Point_Move_Fruit>("Apple");
  EXPECT_FALSE(Get("Apple")->IsActiveSelf()) << "hidden until it flies";
  apple->StartMove(0.5f);
  RunSeconds(0.4);
  EXPECT_FALSE(Get("Apple")->IsActiveSelf());
  // One second in all: 0.5 s of delay, then half of the 1 s flight.
  RunSeconds(0.6);
  EXPECT_TRUE(Get("Apple")->IsActiveSelf());
  EXPECT_GT(At("Apple").x, 20);
  // Called in mid-flight, with x already above 20, so an x below 5 one frame later shows that the
  // old flight no longer moves the apple.
  apple->StartMove(0);
  RunFrames(1);
  EXPECT_LT(At("Apple").x, 5) << "from the start point again";
  RunSeconds(1.1);
  EXPECT_FALSE(Get("Apple")->IsActiveSelf());
  EXPECT_NEAR(At("Apple").x, 100, 0.01);
  EXPECT_NEAR(Get<Transform>("Apple")->LocalScale().x, 0.4, 0.01);
}

TEST_F(AmbientMoversTest, MoversRiseAgainAndAgainFromTheirStartHeight) {
  Spawn(R"(<Object name='Steam' at='0 10'><Mover_Vertical startDelay='0.5' TweenDuration='1' delayBetweenLoops='1'
      DestinationPosY='110'/></Object>)",
        Get<Transform>("Root"));
  RunSeconds(0.4);
  EXPECT_NEAR(At("Steam").y, 10, 0.01);
  RunSeconds(1.15);
  EXPECT_NEAR(At("Steam").y, 10, 0.01) << "risen, and back at the start for the next rise";
  // Now at 3.05 s. The second rise began at 2.5 s (0.5 s delay, 1 s rise, 1 s pause), so it is a
  // little over halfway from 10 to 110.
  RunSeconds(1.5);
  EXPECT_GT(At("Steam").y, 40);
  // The pair is half-open: -300 can be picked, while 700 cannot, which is why the highest pick
  // below is 699.
  EXPECT_EQ(Mover_Diagonal::RangeX(900), (std::pair{-300, 700}));
  int low = 0, high = 0;
  // With 1000 possible values, 20000 even draws miss a given one with a chance of about 2 in a
  // billion, so both ends can be expected exactly.
  for (int i = 0; i < 20000; ++i) {
    const int x = Mover_Diagonal::PickX(900);
    low = std::min(low, x);
    high = std::max(high, x);
  }
  EXPECT_EQ(low, -300);
  EXPECT_EQ(high, 699);
}

// Each rise starts over a new column anywhere across the screen, never past its right edge.
TEST_F(AmbientMoversTest, ARisingMoverPicksAColumnAcrossTheWholeScreenEachTime) {
  Spawn(R"(<Object name='Bubble'><Mover_Vertical startDelay='0' TweenDuration='0.05' delayBetweenLoops='0'
      DestinationPosY='50'/></Object>)",
        Get<Transform>("Root"));
  const float width = static_cast<float>(Screen::Width());
  // The bounds start crossed over, so the first sample replaces them and neither starting value
  // can widen the spread.
  float low = width, high = 0;
  for (int frame = 0; frame < 600; ++frame) {
    RunFrames(1);
    const float x = Get<Transform>("Bubble")->Position().x;
    low = std::min(low, x);
    high = std::max(high, x);
  }
  EXPECT_GE(low, 0);
  EXPECT_LT(high, width);
  EXPECT_GT(high - low, width / 2) << "spread over the screen, not one column";
}

// The diagonal mover sets its outer root over a new column and starts its inner root again from its start height.
TEST_F(AmbientMoversTest, ADiagonalMoverRisesItsInnerRootAgainFromItsStart) {
  Spawn(R"(<Object name='Balloon'><Mover_Diagonal HorizontalRootTransform='@Balloon' VerticalRootTransform='@Up'
      StartDelay='0' TweenDuration='0.2' DelayBetweenLoops='0.5' DestinationPosY='110'/>
      <Object name='Up' at='0 10'/></Object>)",
        Get<Transform>("Root"));
  RunSeconds(0.25);
  EXPECT_NEAR(At("Balloon/Up").y, 10, 0.01) << "risen, and back at its start for the next rise";
  // At 0.85 s the second rise, begun at 0.7 s (0.2 s rise, 0.5 s pause), is three quarters through
  // its time.
  RunSeconds(0.6);
  EXPECT_GT(At("Balloon/Up").y, 40);
  const auto [from, to] = Mover_Diagonal::RangeX(Screen::Width());
  const float x = Get<Transform>("Balloon")->Position().x;
  EXPECT_GE(x, static_cast<float>(from));
  EXPECT_LT(x, static_cast<float>(to));
}

TEST_F(AmbientMoversTest, ARisingDecorationLeavesTheGamesChanceAlone) {
  Random::Seed(11);
  // Records the first draw after seed 11, then seeds again. A single draw from Random by either
  // mover during the second below would advance the sequence and change the final comparison.
  const uint64_t next = Random::NextBits();
  Random::Seed(11);
  Spawn(
      R"(<Object name='Sky'><Object name='Bubble'><Mover_Vertical startDelay='0' TweenDuration='.2' delayBetweenLoops='0'
      DestinationPosY='50'/></Object><Object name='Balloon'><Mover_Diagonal HorizontalRootTransform='@Balloon'
      VerticalRootTransform='@Up' StartDelay='0' TweenDuration='.2' DelayBetweenLoops='0' DestinationPosY='50'/>
      <Object name='Up'/></Object></Object>)",
      Get<Transform>("Root"));
  RunSeconds(1);
  EXPECT_EQ(Random::NextBits(), next) << "a seeded game rolls the same whatever floats by";
}

}  // namespace
