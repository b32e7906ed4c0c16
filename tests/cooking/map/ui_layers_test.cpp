/*
 * Spawns maps with a Generator_UI_Layers, lets frames run and reads the resulting hierarchy back.
 * Pieces leave their groups for Layer[n] objects under the map, and the order of siblings there is
 * the order of drawing, so the tests compare child names or counts.
 */
#include <string>

#include "base/format.h"
#include "cooking/ui/map/ui_layers.h"
#include "support/engine_test.h"

namespace {

class UiLayersTest : public EngineTest {
 protected:
  // Each name is followed by a space, the last one too, so expected strings end in one.
  static std::string Names(const Transform& parent) {
    std::string names;
    for (int i = 0; i < parent.ChildCount(); ++i) names += parent.GetChild(i)->GetObject().Name() + " ";
    return names;
  }
};

TEST_F(UiLayersTest, LayersComeInOrderAndLowerPiecesDrawOverHigherOnes) {
  // Lamp's own LayerIndex of 3 wins over its group's 1, and Cart joins it there although its group
  // is inactive.
  const Ref<SceneObject> map = Spawn(R"(<Object name="Map"><Generator_UI_Layers/>
    <Object name="Houses"><Group_UI_Layer_Element LayerIndex="5"/>
      <Object name="High" size="10" at="0 105"/><Object name="Low" size="10" at="0 45"/></Object>
    <Object name="Trees"><Group_UI_Layer_Element LayerIndex="1"/>
      <Object name="Tree" size="10"/><Object name="Lamp" size="10"><Element_UI_Layer LayerIndex="3"/></Object></Object>
    <Object name="Hidden" active="false"><Group_UI_Layer_Element LayerIndex="3"/><Object name="Cart" size="10" at="0 -50"/></Object>
  </Object>)");
  RunFrames(2);
  const Transform& root = map->GetTransform();
  // The emptied groups stay in place. Layers follow them by rising index, with none made for the
  // unused 2 and 4.
  EXPECT_EQ(Names(root), "Houses Trees Hidden Layer[1] Layer[3] Layer[5] ");
  EXPECT_EQ(Names(*root.Find("Layer[5]")), "High Low ");
  EXPECT_EQ(Names(*root.Find("Layer[3]")), "Lamp Cart ");
  EXPECT_EQ(Names(*root.Find("Layer[1]")), "Tree ");
}

// A group's offset lifts all its pieces in the order, at the scale they are drawn: a cart lifted by 40 at half scale
// stands 20 higher, between a bench and a lamp that it would pass unscaled.
TEST_F(UiLayersTest, AGroupsOffsetLiftsItsPiecesAtTheirScale) {
  const Ref<SceneObject> map = Spawn(R"(<Object name="Map"><Generator_UI_Layers/>
    <Object name="Lamps"><Group_UI_Layer_Element/><Object name="Lamp" size="10" at="0 10"/>
      <Object name="Bench" size="10" at="0 25"/></Object>
    <Object name="Carts" scale="0.5"><Group_UI_Layer_Element YOffset="40"/><Object name="Cart" size="20"/></Object>
  </Object>)");
  RunFrames(2);
  // Heights are 25 for Bench, 0 + 40 * 0.5 = 20 for Cart and 10 for Lamp, and the highest comes
  // first.
  EXPECT_EQ(Names(*map->GetTransform().Find("Layer[0]")), "Bench Cart Lamp ");
}

TEST_F(UiLayersTest, ALargeMapIsSortedOverSeveralFrames) {
  std::string pieces;
  for (int i = 0; i < 250; ++i) pieces += Format(R"(<Object name="P{0}" size="10" at="0 {0}"/>)", i);
  const Ref<SceneObject> map =
      Spawn(R"(<Object name="Map"><Generator_UI_Layers/><Object name="All"><Group_UI_Layer_Element/>)" + pieces +
            "</Object></Object>");
  // Looks the layer up on every call, so it must not be called before the first frame has created
  // Layer[0].
  const auto moved = [&] { return map->GetTransform().Find("Layer[0]")->ChildCount(); };
  RunFrames(1);
  // A frame moves 101 pieces, so 250 take three: 101, 202, then the last 48.
  EXPECT_EQ(moved(), 101);
  RunFrames(1);
  EXPECT_EQ(moved(), 202);
  RunFrames(1);
  EXPECT_EQ(moved(), 250);
}

}  // namespace
