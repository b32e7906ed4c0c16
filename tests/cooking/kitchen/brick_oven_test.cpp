/*
 * Bakes buns in the Prague ovens and checks that the slots' separate dials look like one. Each
 * slot has its own timer, yet the dials stand at the same spot, so freeing one slot must hide its
 * dial without hiding the others. The fixture sets up level and upgrade first, then opens the
 * scene and starts the kitchen by hand. A derived fixture repeats the check with the three-slot
 * oven.
 */
#include <gtest/gtest.h>

#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/place_fry.h"
#include "cooking/kitchen/machines/small_machines.h"
#include "cooking/kitchen/machines/timer_cooking.h"
#include "cooking/kitchen/placers/machine_placers.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/flow/controller_level.h"
#include "engine/scene/transform.h"
#include "support/cooking_test.h"
#include "support/planned_kitchen.h"

namespace {

/// The Smokehouse's stations as its scene holds them, at the level that brings the brick oven, or with the bigger oven.
class BrickOvenTest : public CookingTest {
 protected:
  // Opening happens here rather than in a constructor so that a derived fixture can replace the
  // level and upgrade through the virtual call.
  void SetUp() override { Open(8, 0); }
  void Open(int level, int ovenUpgrade) {
    StartCooking(R"({"Jewel":100})");
    const RegionId region{"Prague", 1};
    ReachLevel({region, level});
    // Progress, upgrade and current level are all set before OpenScene, so the stations find them
    // in place when they load. An upgrade of 0 sets nothing.
    if (ovenUpgrade > 0) Controller_Upgrades::Instance()->DebugSetUpgrade(region, "Oven", ovenUpgrade);
    Controller_Level::Instance()->SetDebugCurSubLevelId({{region, level}, 0});
    OpenScene(R"(<Scene><Object name='Level'><Handler_Audio/><Starter_Kitchen enabled='false'/></Object>
      <Object name='Canvas'><Canvas/><Object name='Pool'><Pool/></Object>
        <Object use='cooking/kitchen/prague_1/stations'/></Object></Scene>)");
    // Starter_Kitchen is disabled in the markup, so the test itself marks the level as started and
    // lifts the pause in the kitchen's name.
    Starter_Kitchen& kitchen = *Starter_Kitchen::Instance();
    kitchen.LevelStarted = true;
    Controller_Pause::Instance()->UnpauseBy(&kitchen);
    RunFrames(2);
  }
  static Ref<Timer_Cooking> DialOf(std::string_view slot) {
    return Get<Place_Cooking_Timer>(std::string(slot) + "/Dial")->Timer();
  }
  // Visibility is read from the dial's scale, with half size as the dividing line, not from its
  // active flag.
  static bool Shown(const Ref<Timer_Cooking>& dial) { return dial->GetTransform().LocalScale().x > 0.5f; }
};

TEST_F(BrickOvenTest, TheOvensOneDialFollowsWhicheverSlotStillBakes) {
  ASSERT_TRUE(Get("Oven0")->IsActiveSelf());
  // A single tap fills both slots, as the two checks below confirm.
  Get<SimpleOven>("Oven0")->OnTap();
  RunSeconds(0.5);
  ASSERT_EQ(Get<FoodPlace>("Oven0/Slot1")->Food()->Type, "BunDough");
  ASSERT_EQ(Get<FoodPlace>("Oven0/Slot2")->Food()->Type, "BunDough");
  const Ref<Timer_Cooking> first = DialOf("Oven0/Slot1"), second = DialOf("Oven0/Slot2");
  ASSERT_TRUE(first && second);
  RunSeconds(1);  // the slots' tap bounce, which moves their dials a little, has settled
  // World positions are needed here: the dials have different parents, so equal local positions
  // would not prove that they overlap.
  const Vector3 a = Get("Oven0/Slot1/Dial")->GetTransform().Position(),
                b = Get("Oven0/Slot2/Dial")->GetTransform().Position();
  EXPECT_NEAR(a.x, b.x, 0.01f) << "one dial over the oven";
  EXPECT_NEAR(a.y, b.y, 0.01f);
  EXPECT_TRUE(Shown(first));
  EXPECT_TRUE(Shown(second));

  // The bun of the first slot is taken: the one left behind keeps its dial while it bakes and burns.
  Get<FoodPlace>("Oven0/Slot1")->FreePlace();
  RunSeconds(0.5);
  EXPECT_FALSE(Shown(first));
  EXPECT_TRUE(Shown(second));
  // A visible dial alone could be a leftover, so the timer must also still be in a running stage.
  EXPECT_NE(second->Stage(), CookingStage::Off);
}

class BiggerOvenTest : public BrickOvenTest {
 protected:
  // Overrides the base version without calling it, so the scene is opened once, at level 9 with
  // oven upgrade 1.
  void SetUp() override { Open(9, 1); }
};

TEST_F(BiggerOvenTest, ItsSlotsShareOneDialSpotAndABunLeftBehindKeepsItsDial) {
  ASSERT_TRUE(Get("Oven1")->IsActiveSelf());
  Get<Placer_Multiple_Cooking>("Oven1")->TryPlaceFood();
  // Long enough for the tap bounce to settle before positions are compared, the same 1.5 s in
  // total as in the two-slot test.
  RunSeconds(1.5);
  const std::vector<std::string> slots{"Oven1/Slot1", "Oven1/Slot2", "Oven1/Slot3"};
  // The first slot's dial is the reference for the rest; its own comparison in the loop is
  // trivially equal.
  const Vector3 spot = Get(slots[0] + "/Dial")->GetTransform().Position();
  for (const std::string& slot : slots) {
    ASSERT_EQ(Get<FoodPlace>(slot)->Food()->Type, "BunDough") << slot;
    EXPECT_TRUE(Shown(DialOf(slot))) << slot;
    const Vector3 at = Get(slot + "/Dial")->GetTransform().Position();
    EXPECT_NEAR(at.x, spot.x, 0.01f) << "one dial over the oven";
    EXPECT_NEAR(at.y, spot.y, 0.01f);
  }

  // The first slot's bun goes out first: the two left behind still show how long they have.
  Get<FoodPlace>(slots[0])->FreePlace();
  RunSeconds(0.5);
  EXPECT_FALSE(Shown(DialOf(slots[0])));
  EXPECT_TRUE(Shown(DialOf(slots[1])));
  EXPECT_TRUE(Shown(DialOf(slots[2])));
}

}  // namespace
