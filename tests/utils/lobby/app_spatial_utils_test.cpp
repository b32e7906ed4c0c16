/*
 * Checks the lobby's spatial helpers: angles and rotations, circle crossings, searches through an
 * object tree, and queries against colliders. The pure calculations are compared with values
 * worked out by hand, while the rest run on scenes spawned from markup whose positions and sizes
 * fix the expected answers. Random helpers are called repeatedly and judged by the bounds that
 * each result must keep.
 */
#include "utils/lobby/app_spatial_utils.h"

#include <set>

#include "engine/render/sprite_renderer.h"
#include "support/engine_test.h"

using namespace AppUtils;

namespace {

using AppSpatialUtilsTest = EngineTest;

// Compares by distance, since trigonometry leaves small errors in the components.
void ExpectNear(Vector3 actual, Vector3 expected) { EXPECT_LT(Distance(actual, expected), 0.01) << ToText(actual); }

TEST_F(AppSpatialUtilsTest, AnglesAndRotations) {
  EXPECT_NEAR(GetAngle90({}, {-1, 0, 0}), 0, 0.001);
  EXPECT_NEAR(GetAngle90({}, {-1, 0, 1}), 45, 0.001);
  EXPECT_NEAR(GetAngle90({}, {-1, 0, -1}), -45, 0.001);
  EXPECT_NEAR(GetAngle1802D({1, 1}, {0, 0}), -135, 0.001);
  // The direction turns about the axis and keeps its length of 2; the axis length of 5 has no
  // effect.
  ExpectNear(GetAppliedDirection(90, {0, 0, 2}, {0, 5, 0}), {2, 0, 0});
  ExpectNear(LookAt3DtoZAxis({1, 0, 0}, 90), {0, 90, 0});
  // Looking straight up is a pitch of -90, and the offset of 60 makes it -30. A zero direction,
  // below, gives no rotation and drops the offset too.
  ExpectNear(LookAt3DtoYAxis({0, 1, 0}, 60), {-30, 0, 0});
  ExpectNear(LookAt3DtoYAxis({}, 60), {});
  ExpectNear(LookAt2D({0, 1, 0}), {});
  ExpectNear(LookAt2D({-1, 0, 0}), {0, 0, 90});
  ExpectNear(LookAt3DVector3toZAxis({1, 0, 0}, 15), {15, 0, -90});
  EXPECT_NEAR(GetRoll(Spawn("<Object angle='20 70 -30'/>")->GetTransform()), -30, 0.01);
}

TEST_F(AppSpatialUtilsTest, CirclesCrossTouchOrMiss) {
  const auto crossings = [](float apart, float radius) {
    // The height of 9 is ignored, as the circles lie in the XZ plane. At distance 1 with both
    // radii 1 they cross at x 0.5 and z plus or minus the root of 0.75, about 0.866.
    return GetIntersectionPointsCirvles({}, 1, {apart, 9, 0}, radius);
  };
  EXPECT_EQ(crossings(2, 1).size(), 1u);
  EXPECT_TRUE(crossings(3, 1).empty());
  EXPECT_TRUE(crossings(1, 5).empty());
  ASSERT_EQ(crossings(1, 1).size(), 2u);
  ExpectNear(crossings(1, 1)[1], {0.5f, 0, -0.866f});
}

TEST_F(AppSpatialUtilsTest, APositionInABoxTakesBothEdgesOfItsWholeSteps) {
  std::set<float> xs;
  for (int i = 0; i < 200; ++i) {
    const Vector3 point = RandomPositionInBox(1);
    EXPECT_EQ(point.y, 0);
    xs.insert(point.x);
  }
  // Equality also rules out fractions. With 200 draws, missing one of three values is practically
  // impossible.
  EXPECT_EQ(xs, (std::set<float>{-1, 0, 1}));
}

TEST_F(AppSpatialUtilsTest, SearchesTheTree) {
  const Ref<SceneObject> root = Spawn(R"(<Object name="Leg">
    <Object name="Body" at="5 0" active="false"><Object name="LeftLeg" at="-2 0"><SpriteRenderer/></Object></Object><Object name="Leg" at="0 3"/></Object>)");
  Ref<Transform> containing, equal;
  // The root's own name matches both searches but is not returned. The search goes down into the
  // inactive Body before it reaches the sibling Leg, so LeftLeg comes first.
  FindSceneObjectNameIndex(root->GetTransform(), "Leg", containing);
  FindSceneObjectNameEquals(root->GetTransform(), "Leg", equal);
  EXPECT_EQ(containing->Name(), "LeftLeg");
  EXPECT_EQ(equal, root->GetTransform().GetChild(1));
  SetLayerRecursively(*root, 9);
  EXPECT_EQ(containing->GetObject().Layer(), 9);
  SetTagRecursively(*root, "Walker");
  EXPECT_EQ(containing->GetObject().Tag(), "Walker");
  SetSpriteOrderinLayer(root->GetTransform(), 7);
  EXPECT_EQ(containing->GetObject().GetComponent<SpriteRenderer>()->SortingOrder(), 7) << "inactive ones too";

  // LeftLeg is at 5 - 2 = 3 from the root, level with Leg at (0, 3), and the tie goes to LeftLeg.
  EXPECT_EQ(FindNearestObject(root->GetComponentsInChildren<Transform>(Inactive::Include), root->GetTransform(), 9),
            containing);
  EXPECT_FALSE(FindNearestObject(std::vector{Get("Body")}, root->GetTransform(), 5));
}

TEST_F(AppSpatialUtilsTest, FindsAndAvoidsCollidersOfAKind) {
  // The 3D box is disabled so that it does not count as an obstacle in its own area when the
  // search below avoids every BoxCollider3D.
  const Ref<SceneObject> field =
      Spawn(R"(<Object><BoxCollider2D Size="20 2"/><BoxCollider3D Size="20 2 2" enabled="false"/></Object>)");
  Spawn(
      R"(<Object at="5 0"><SpriteRenderer/><Object name="Rock"><BoxCollider2D Size="10 2"/><BoxCollider3D Size="10 2 2"/></Object></Object>)");
  // Rock covers x 0 to 10, and its SpriteRenderer sits on the parent. From -3 a distance of 4
  // reaches 1 and hits, while 2 stops at -1. The direction's length of 9 does not stretch the
  // reach.
  EXPECT_TRUE(AheadOther<SpriteRenderer>({-3, 0, 0}, {9, 0, 0}, 4));
  EXPECT_FALSE(AheadOther<SpriteRenderer>({-3, 0, 0}, {9, 0, 0}, 2));
  EXPECT_FALSE(AheadOther<SpriteRenderer>({-3, 0, 5}, {1, 0, 0}, 9));
  EXPECT_TRUE(AheadOther2D<SpriteRenderer>({-3, 0, 5}, {1, 0, 0}, 9));
  // The point is on the top face, and the surface counts as inside.
  EXPECT_TRUE(IsPointWithinCollider(*Get<BoxCollider3D>("Rock"), {5, 1, 0}));
  EXPECT_FALSE(IsPointWithinCollider(*Get<BoxCollider3D>("Rock"), {11, 0, 0}));
  EXPECT_EQ(RandomPointInBoxFromCenter(nullptr), Vector3());
  for (int i = 0; i < 20; ++i) {
    const Vector3 edge = RandomCircleOutline2D({1, 2, 3}, 2), inside = RandomCircle2D({1, 2, 3}, 2);
    EXPECT_NEAR(Distance(edge.XY(), Vector2{1, 2}), 2, 0.001);
    EXPECT_EQ(edge.z, 3);
    EXPECT_LE(Distance(inside.XY(), Vector2{1, 2}), 2.001f);
  }
  for (int i = 0; i < 20; ++i) {
    // The field spans x -10 to 10 and Rock blocks 0 to 10 over its full height, so a clearance of
    // 2 leaves only x below -2.
    EXPECT_LT(RandomPosition2DInBoxExceptCollision<SpriteRenderer>(*field->GetComponent<BoxCollider2D>(), 2).x, -2);
    EXPECT_LT(RandomPositionInBoxExceptCollision<BoxCollider3D>(*field->GetComponent<BoxCollider3D>(), 2).x, -2);
  }
}

}  // namespace
