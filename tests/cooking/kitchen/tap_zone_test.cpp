#include <gtest/gtest.h>

#include "cooking/kitchen/taps/tap_zone.h"
#include "cooking/kitchen/taps/triangulator.h"
#include "support/kitchen_stations_test.h"

namespace {

float TriangleArea(const std::vector<Vector2>& points, const std::vector<int>& triangles, size_t first) {
  const Vector2 a = points[triangles[first]], b = points[triangles[first + 1]], c = points[triangles[first + 2]];
  return ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
}

TEST(TriangulatorTest, CutsOutlinesIntoEarsOnly) {
  struct Case {
    const char* name;
    std::vector<Vector2> points;
    size_t triangles;
    float area;
  };
  const Case cases[] = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 2, 1},
      {"square given clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 2, 1},
      {"collinear points", {{0, 0}, {1, 0}, {2, 0}}, 0, 0},
      {"two points", {{0, 0}, {1, 0}}, 0, 0},
      // A U: the notch between its arms (1..2 wide, 1..3 high) must stay uncovered.
      {"concave U", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 6, 7},
  };
  for (const Case& each : cases) {
    const std::vector<int> triangles = Triangulator(each.points).Triangulate();
    ASSERT_EQ(triangles.size(), each.triangles * 3) << each.name;
    float area = 0;
    for (size_t i = 0; i < triangles.size(); i += 3) {
      // The list comes reversed, so every triangle winds clockwise.
      EXPECT_LT(TriangleArea(each.points, triangles, i), 0) << each.name;
      area -= TriangleArea(each.points, triangles, i);
    }
    EXPECT_FLOAT_EQ(area, each.area) << each.name << ": a triangle over the notch would add to the area";
  }
}

class TapZoneTest : public KitchenStationsTest {};

TEST_F(TapZoneTest, PaintsEachTapAreaOnceInItsOwnColourAndSkipsTheCakePlate) {
  SpawnKitchen(R"(
    <Object name='Pan' at='100 0'><FoodPlace/><Src_Tap_Selection/><PolygonCollider2D Points='0 0, 20 0, 20 10, 0 10'/></Object>
    <Object name='Turned' at='0 0' angle='45'><FoodPlace/><BoxCollider2D Size='10 10'/></Object>
    <Object name='CakesPlate'><Src_Tap_Selection/><BoxCollider2D Size='10 10'/></Object>)");
  Zone_Find_Tap_Selection zone;
  zone.ShowTapZone();
  ASSERT_TRUE(zone.IsTapZoneActive());
  // The pan is both a source and a place, yet painted once; the cake plate not at all.
  ASSERT_EQ(zone.Vertices().size(), 8u);
  EXPECT_EQ(zone.Triangles().size(), 12u);
  EXPECT_EQ(zone.Colors().size(), 8u);
  EXPECT_EQ(zone.Colors()[0], zone.Colors()[3]) << "one colour per area";
  EXPECT_FLOAT_EQ(zone.Colors()[4].a, 0.6f);
  const Vector3 panCorner = zone.Vertices()[2];
  EXPECT_NEAR(panCorner.x, Get<Transform>("Pan")->Position().x + 20, 0.01f);
  // A turned box is painted as the upright bounds around it.
  const float half = 5 * std::sqrt(2.0f);
  EXPECT_NEAR(zone.Vertices()[4].x, Get<Transform>("Turned")->Position().x - half, 0.01f);
  EXPECT_NEAR(zone.Vertices()[5].y, Get<Transform>("Turned")->Position().y + half, 0.01f);
  for (const int index : zone.Triangles()) EXPECT_LT(index, 8);

  zone.HideTapZone();
  EXPECT_FALSE(zone.IsTapZoneActive());
  EXPECT_TRUE(zone.Vertices().empty());
  EXPECT_FALSE(zone.ZoneTap()->GetObject().IsActiveSelf());
}

// The engine's triggers come first, and a place that shares a trigger's collider is not painted again; a trigger
// without a collider is not painted.
TEST_F(TapZoneTest, TriggersArePaintedFirstAndOnceWithThePlaceThatSharesTheirCollider) {
  SpawnKitchen(R"(
    <Object name='Lid' at='50 0'><FoodPlace/><PressTrigger/><BoxCollider2D Size='10 10'/></Object>
    <Object name='Slide' at='-50 0'><DragTrigger/><BoxCollider2D Size='20 10'/></Object>
    <Object name='Bare'><HoverTrigger/></Object>)");
  Zone_Find_Tap_Selection zone;
  zone.ShowTapZone();
  ASSERT_EQ(zone.Vertices().size(), 8u);
  EXPECT_NEAR(zone.Vertices()[0].x, Get<Transform>("Lid")->Position().x - 5, 0.01f);
  EXPECT_NEAR(zone.Vertices()[4].x, Get<Transform>("Slide")->Position().x - 10, 0.01f);
}

// A polygon's points are scaled with its object and moved by its offset; each area's triangles name its own vertices.
// A machine's button is painted only when its click does something.
TEST_F(TapZoneTest, APolygonIsScaledAndOffsetAndAMachinesButtonIsPaintedOnlyWhenWired) {
  SpawnKitchen(R"x(
    <Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
      <Object name='Go' at='0 200'><Button OnClick="@Hint.SetActive(false)"/><BoxCollider2D Size='10 10'/></Object>
      <Object name='Idle' at='0 -200'><Button/><BoxCollider2D Size='10 10'/></Object>
      <Object name='Hint'/></Object>
    <Object name='Pan' at='100 0' scale='2 3'><FoodPlace/>
      <PolygonCollider2D Points='0 0, 20 0, 20 10, 0 10' Offset='5 7'/></Object>)x");
  Zone_Find_Tap_Selection zone;
  zone.ShowTapZone();
  ASSERT_EQ(zone.Vertices().size(), 8u) << "the wired button and the pan";
  EXPECT_NEAR(zone.Vertices()[0].y, Get<Transform>("Go")->Position().y - 5, 0.01f);
  const Vector3 pan = Get<Transform>("Pan")->Position();
  EXPECT_NEAR(zone.Vertices()[6].x, pan.x + 20 * 2 + 5, 0.01f);
  EXPECT_NEAR(zone.Vertices()[6].y, pan.y + 10 * 3 + 7, 0.01f);
  ASSERT_EQ(zone.Triangles().size(), 12u);
  for (size_t i = 0; i < 6; ++i) EXPECT_LT(zone.Triangles()[i], 4) << i;
  for (size_t i = 6; i < 12; ++i) EXPECT_GE(zone.Triangles()[i], 4) << i;
}

TEST_F(TapZoneTest, OutsideALevelTheOverlayStaysAsItWas) {
  SpawnKitchen("<Object name='Pan'><FoodPlace/><BoxCollider2D Size='10 10'/></Object>");
  Zone_Find_Tap_Selection zone;
  zone.ShowTapZone();
  ASSERT_EQ(zone.Vertices().size(), 4u);
  Level().SetDebugCurSubLevelId({});
  zone.ShowTapZone();
  EXPECT_TRUE(zone.IsTapZoneActive());
  EXPECT_EQ(zone.Vertices().size(), 4u);
}

}  // namespace
