/*
 * Checks positions, anchored rectangles and parent changes against values worked out by hand, each
 * test spawning a small tree and reading it back after every change. World values are read before
 * and after an ancestor changes, so a stale cached value would show up.
 */
#include "base/exception.h"
#include "support/engine_test.h"

namespace {

using TransformTest = EngineTest;

testing::AssertionResult Near(Vector3 actual, Vector3 expected) {
  if (Distance(actual, expected) < 1e-3f) return testing::AssertionSuccess();
  return testing::AssertionFailure() << ToText(actual) << " is not " << ToText(expected);
}

TEST_F(TransformTest, CachedWorldValuesFollowEveryAncestor) {
  Spawn(R"(<Object name="A" at="10 0 1" scale="2" angle="90"><Object name="B"><Object name="C" at="5 0 1"/></Object>
    </Object>)");
  const auto leaf = Get<Transform>("C");
  // 5 doubled and turned by 90 degrees points up: (10, 0) + (0, 10), with depth 1 + 2 * 1 = 3.
  EXPECT_TRUE(Near(leaf->Position(), {10, 10, 3}));
  const uint32_t stamp = leaf->ChangeStamp();
  Get<Transform>("A")->SetLocalScale(2);
  // Setting the scale it already has must not count as a change.
  EXPECT_EQ(leaf->ChangeStamp(), stamp);

  Get<Transform>("A")->SetLocalAngles({0, 180, 0});
  // The half turn about y mirrors x, 10 - 10 = 0, but leaves depth at 3.
  EXPECT_TRUE(Near(leaf->Position(), {0, 0, 3}));
  EXPECT_NE(leaf->ChangeStamp(), stamp);
  leaf->SetPosition({4, 6, 5});
  EXPECT_TRUE(Near(leaf->LocalPosition(), {3, 3, 2}));
}

TEST_F(TransformTest, RectanglesFollowTheirAnchors) {
  Spawn(R"(<Object name="Panel" size="400 200" pivot="bottom-left">
    <Object name="Corner" anchor="top-right" at="-30 -20" size="40 20"/>
    <Object name="Bar" anchor="bottom" pivot="bottom" stretch="x" height="50" margin="10 0 30 0">
      <Object name="Fill" stretch="both" margin="5"/></Object></Object>)");
  EXPECT_EQ(Get<Transform>("Corner")->WorldRect(), (Rect{350, 170, 40, 20}));
  // Bar is 400 - 10 - 30 = 360 wide from x 10, and a margin of 5 leaves 350 from 15.
  EXPECT_EQ(Get<Transform>("Fill")->WorldRect(), (Rect{15, 5, 350, 40}));
  Get<Transform>("Panel")->SetSize({600, 100});
  EXPECT_EQ(Get<Transform>("Corner")->WorldRect(), (Rect{550, 70, 40, 20}));
  EXPECT_EQ(Get<Transform>("Fill")->WorldRect(), (Rect{15, 5, 550, 40}));
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalValuesAndRefusesCycles) {
  Spawn(R"(<Object name="Root"><Object name="Item" at="10 10"/><Object name="Big" at="100 0" scale="2" angle="90"/>
    <Object name="Off" active="false"/></Object>)");
  const auto item = Get<Transform>("Item");
  item->SetParent(Get<Transform>("Big"));
  EXPECT_TRUE(Near(item->Position(), {10, 10}));
  EXPECT_TRUE(Near(item->WorldScale(), Vector3::All(1)));
  EXPECT_THROW(Get<Transform>("Big")->SetParent(item), InvalidOperationException);

  item->SetParent(Get<Transform>("Off"), false);
  // Under Big the local position had become (5, 45): (-90, 10) turned back and halved. Passing
  // false keeps those numbers, and Off adds nothing to them.
  EXPECT_TRUE(Near(item->Position(), {5, 45}));
  EXPECT_FALSE(item->IsActiveInHierarchy());
  item->SetParent(Get<Transform>("Root"));
  item->SetSiblingIndex(1);
  EXPECT_EQ(Get<Transform>("Root")->GetChild(1), item);
  EXPECT_TRUE(item->IsActiveInHierarchy());
}

}  // namespace
