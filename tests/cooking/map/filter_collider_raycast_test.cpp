/*
 * Checks Filter_Collider_Raycast in two ways: by querying its location test directly on spawned
 * objects, and by hit-testing a canvas where two objects overlap. The first test also drains the
 * reported errors, while the second changes the depth between two identical hit tests.
 */
#include <gtest/gtest.h>

#include "cooking/map/filter_collider_raycast.h"
#include "engine/input/hit_test.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"
#include "support/ui_test.h"

namespace {

class FilterColliderRaycastTest : public EngineTest {};
using FilterColliderRaycastOnCanvasTest = UiTest;

// A round sign takes a touch inside its disc and lets the corners of its picture pass; without a shape it takes none.
TEST_F(FilterColliderRaycastTest, ATouchCountsOnlyInsideTheCollidersShape) {
  const Ref<SceneObject> sign = Spawn(R"(<Object name="Sign" size="300" at="40 20"><CircleCollider2D Radius="100"/>
    <Filter_Collider_Raycast/></Object>)");
  const Ref<SceneObject> bare = Spawn(R"(<Object name="Bare" size="300"><Filter_Collider_Raycast/></Object>)");
  RunFrames(1);
  Filter_Collider_Raycast& filter = *sign->GetComponent<Filter_Collider_Raycast>();
  EXPECT_TRUE(filter.IsRaycastLocationValid({40, 20}, {}));
  // Offset 90 from the centre at x = 40, so still within the radius of 100.
  EXPECT_TRUE(filter.IsRaycastLocationValid({130, 20}, {}));
  // Offset (130, 130) is about 184 from the centre: outside the disc, yet within the 150 half-size
  // of the picture.
  EXPECT_FALSE(filter.IsRaycastLocationValid({40 + 130, 20 + 130}, {})) << "a corner of the picture";
  EXPECT_FALSE(bare->GetComponent<Filter_Collider_Raycast>()->IsRaycastLocationValid({0, 0}, {}));
  // One error is expected for both objects and all four queries together, so a complaint about the
  // sign would fail the count.
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Filter_Collider_Raycast. Wrong description!"), std::string::npos);
}

// A dish drawn under its tray still takes the tap when its filter names a depth.
TEST_F(FilterColliderRaycastOnCanvasTest, AnOverriddenDepthPutsTheColliderInFrontOfWhatIsDrawnOverIt) {
  // The dish's own image ignores raycasts, leaving its collider and filter to win the tap. Both
  // objects share a centre, so one point covers both.
  OpenCanvas("", R"(
    <Object name="Eye" at="0 0 -10"><Camera/></Object>
    <Object name="Kitchen"><Canvas Mode="Camera" Camera="@Eye"/>
      <Object name="Dish" size="300"><Image RaycastTarget="false"/><CircleCollider2D Radius="100"/>
        <Filter_Collider_Raycast/></Object>
      <Object name="Tray" size="300"><Image/></Object>
    </Object>)");
  // A miss yields an empty name, so it fails the comparison instead of dereferencing an empty
  // optional.
  const auto front = [] {
    const std::optional<RaycastHit> hit = HitTest::Front(OnScreen({}));
    return hit ? hit->Target->Name() : std::string();
  };
  EXPECT_EQ(front(), "Tray");
  // No frame runs before the next hit test, so the new depth must count immediately.
  Get<Filter_Collider_Raycast>("Dish")->OverrideDepth = 1000;
  EXPECT_EQ(front(), "Dish");
  // The depth must also be readable from markup, not just settable in code.
  EXPECT_EQ(Spawn(R"(<Object><CircleCollider2D/><Filter_Collider_Raycast OverrideDepth="5"/></Object>)")
                ->GetComponent<Filter_Collider_Raycast>()
                ->OverrideDepth,
            5);
}

}  // namespace
