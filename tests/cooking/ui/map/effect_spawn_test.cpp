/*
 * Checks that a counter's text follows bezier flights as they land. The fixture builds a scene
 * with an inactive flight and a counter; each test then starts a spawn, advances time in steps and
 * reads back the text and the number of active movers. The waits are derived from the scene's
 * SpawnDelay of .1 and MoveTime of .5, so changing either means working them out again.
 */
#include <string>

#include "cooking/ui/map/effect_spawn.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "support/cooking_test.h"
#include "utils/cooking/bezier_flights.h"

namespace {

class EffectSpawnTest : public CookingTest {
 protected:
  void SetUp() override {
    StartCooking();
    _root = Spawn(R"(<Object>
      <Effect_Spawn Flight="@Flight:Movement_Smooth_Bezier" MovementDestination="@Counter" SpawnDelay=".1"
                    Effect_Counter="@Counter/Value:Effect_Counter"/>
      <Object name="Flight" active="false"><Movement_Smooth_Bezier MoveTime=".5"/></Object>
      <Object name="Counter" at="300 200"><Object name="Value" text=""><Effect_Counter/></Object></Object></Object>)");
    RunFrames(1);
    _effect = _root->GetComponent<Effect_Spawn>();
  }
  std::string Count() const { return _root->GetTransform().Find("Counter/Value")->GetComponent<Text>()->GetText(); }
  /// The flights under way, the hidden template left out.
  int Flights() const {
    int flights = 0;
    // A mover counts by its own object's active flag, added as 0 or 1.
    for (const Ref<Movement_Smooth_Bezier>& mover : _root->GetComponentsInChildren<Movement_Smooth_Bezier>())
      flights += mover->GetObject().IsActiveSelf();
    return flights;
  }

  Ref<SceneObject> _root;
  Ref<Effect_Spawn> _effect;
};

// Each flight counts one in as it lands, so the counter climbs from the count before the gain to the count now held.
TEST_F(EffectSpawnTest, EachFlightCountsOneInAsItLands) {
  _effect->Spawn(2, 3, {}, true, 8);
  EXPECT_EQ(Count(), "2/8");
  RunSeconds(0.25);
  EXPECT_EQ(Flights(), 3) << "one every tenth of a second";
  EXPECT_EQ(Count(), "2/8") << "none has landed yet";
  // The time is now 0.55. Flights started near 0, 0.1 and 0.2 land near 0.5, 0.6 and 0.7, so reads
  // at 0.55, 0.65 and 0.75 fall midway between landings.
  RunSeconds(0.3);
  // Half a second after each start.
  for (const char* count : {"3/8", "4/8", "5/8"}) {
    EXPECT_EQ(Count(), count);
    RunSeconds(0.1);
  }
  RunSeconds(0.5);
  EXPECT_EQ(Count(), "5/8") << "no more than the gain";
  EXPECT_EQ(Flights(), 0) << "every flight is gone once it has landed";
}

TEST_F(EffectSpawnTest, WithoutAMaximumTheCountStandsAloneAndLostCakesScatterUncounted) {
  _effect->Spawn(0, 1, {}, true, -1);
  EXPECT_EQ(Count(), "0");
  RunSeconds(0.6);
  EXPECT_EQ(Count(), "1");
  _effect->SpawnLostCupcakes(4, {});
  // Four starts take until about 0.3 and the first landing comes near 0.5, so at 0.45 all four are
  // in the air.
  RunSeconds(0.45);
  EXPECT_EQ(Flights(), 4);
  for (const Ref<Movement_Smooth_Bezier>& mover : _root->GetComponentsInChildren<Movement_Smooth_Bezier>()) {
    if (!mover->GetObject().IsActiveSelf()) continue;
    const float distance = (mover->GlobalEndPnt() - _root->GetTransform().Position().XY()).Length();
    EXPECT_LT(distance, 400.f);
  }
  EXPECT_EQ(Count(), "1") << "lost cakes are not counted";
}

}  // namespace
