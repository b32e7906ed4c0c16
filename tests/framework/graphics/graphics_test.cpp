/*
 * Opens small XML scenes and checks the sorting layers and orders the orderers give to drawables,
 * then the handlers, the safe rectangle and the camera utility. The fixture flattens the sorting
 * of a whole scene into one string, so a single comparison covers layer, number and sequence. The
 * safe rectangle and camera tests change state first and then run frames by hand, because what
 * they check is picked up as frames pass.
 */
#include "base/format.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "framework/graphics/camera_utility.h"
#include "framework/graphics/graphics_handlers.h"
#include "support/engine_test.h"

namespace {

class GraphicsTest : public EngineTest {
 protected:
  // Inactive drawables are listed too, so one that was skipped still shows its number. A drawable
  // on the Front layer gets an F before its number, and a space follows each entry, which is why
  // the expected strings end in one.
  static std::string Orders() {
    std::string orders;
    for (const Ref<Drawable>& each : FindComponents<Drawable>(Inactive::Include)) {
      orders += Format("{0}{1} ", each->GetSortingLayer() == SortingLayer::Front ? "F" : "", each->SortingOrder());
    }
    return orders;
  }
};

TEST_F(GraphicsTest, AnOrdererNumbersItsHierarchyDepthFirst) {
  struct Case {
    const char *Root, *Attributes, *Inside, *Orders;
  };
  // Plainly numbered, the root sprite, mesh, text and last sprite take 10 to 13. Ignored inactive
  // objects keep 0 and use up no number. A nested orderer uses up 11 itself: without AllowOverride
  // its own hierarchy starts again at 0 and the last sprite gets 12, with it the outer numbers run
  // on as 12, 13 and 14. A static order fixes its own mesh at F5, yet 11 is still spent.
  const Case cases[] = {
      {"", "", "", "10 11 12 13 "},
      {"IgnoreInactive='true'", "active='false'", "", "10 0 0 11 "},
      {"SortingLayer='Front'", "", "<GraphicsOrderer/>", "F10 0 1 F12 "},
      {"SortingLayer='Front'", "", "<GraphicsOrderer AllowOverride='true'/>", "F10 F12 F13 F14 "},
      {"", "", "<GraphicsStaticOrder SortingLayer='Front' OrderInLayer='5'/>", "10 F5 12 13 "},
  };
  for (const Case& each : cases) {
    OpenScene(Format(R"(<Scene><Object><GraphicsOrderer StartIndex="10" {0}/><SpriteRenderer/>
      <Object {1}>{2}<MeshRenderer/><Object><Text/></Object></Object><Object><SpriteRenderer/></Object></Object></Scene>)",
                     each.Root, each.Attributes, each.Inside));
    EXPECT_EQ(Orders(), each.Orders);
  }
  // The canvas and the text below it give one entry between them, not two.
  OpenScene("<Scene><Object><GraphicsOrderer/><Canvas/><Object><Text/></Object></Object></Scene>");
  EXPECT_EQ(Orders(), "0 ");
}

TEST_F(GraphicsTest, ATopDownOrdererPutsLowerThingsInFront) {
  // The root is raised by one, so its children stand at 2.7, -1.5 and -3 in the world.
  OpenScene(R"(<Scene><Object at="0 1"><TopDownGraphicsOrderer/><Object at="0 1.7"><SpriteRenderer/></Object>
    <Object at="0 -2.5"><SpriteRenderer/></Object>
    <Object at="0 -4"><GraphicsOrderer AllowOverride="true"/><SpriteRenderer/><Object><SpriteRenderer/></Object></Object></Object>
    <Object><Camera OrthographicSize="5.4"/></Object></Scene>)");
  // The order rises as the height falls: 2.7 gives 3, -1.5 gives 6 and -3 gives 9. The last sprite
  // stands at the same height as its parent and follows it with 10.
  EXPECT_EQ(Orders(), "3 6 9 10 ");
}

TEST_F(GraphicsTest, HandlersAreAddedOncePerClass) {
  HandlerCollection::AddHandler(std::make_shared<SpriteDrawerHandler>());
  HandlerCollection::AddHandler(nullptr);
  EXPECT_EQ(HandlerCollection::Handlers().size(), 5u);
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"HandlerCollection: handler is null"});
}

TEST_F(GraphicsTest, AHandlerReportsAChangeOnlyWhereLayerOrOrderDiffers) {
  const auto sprite = SceneObject::Create("Sprite")->AddComponent<SpriteRenderer>();
  const SpriteDrawerHandler handler;
  EXPECT_TRUE(handler.TryReorderComponent(sprite, SortingLayer::Default, 4));
  // Repeating the same layer and order is no change. The next call keeps order 4 and moves just
  // the layer, which is enough to count as one.
  EXPECT_FALSE(handler.TryReorderComponent(sprite, SortingLayer::Default, 4));
  EXPECT_TRUE(handler.TryReorderComponent(sprite, SortingLayer::Front, 4));
  EXPECT_EQ(sprite->GetSortingLayer(), SortingLayer::Front);
  EXPECT_EQ(sprite->SortingOrder(), 4);
}

TEST_F(GraphicsTest, ASafeRectangleRefitsOnlyWhenTheScreenTurns) {
  Screen::SetSize(1080, 2340);
  Screen::SetSafeArea({0, 90, 1080, 2160});
  Transform& fitted = Spawn("<Object><SafeRectangle/></Object>")->GetTransform();
  Screen::SetSize(1080, 2340);
  RunFrames();
  // The anchors are the safe area as a share of the height: 90 / 2340 is 0.0385 and (90 + 2160) /
  // 2340 is 0.9615.
  EXPECT_NEAR(fitted.AnchorMin().y, 0.0385f, 1e-4f);
  EXPECT_NEAR(fitted.AnchorMax().y, 0.9615f, 1e-4f);
  // A new safe area alone waits for the next turn of the screen.
  Screen::SetSafeArea({0, 0, 1080, 2340});
  RunFrames(2);
  EXPECT_NEAR(fitted.AnchorMin().y, 0.0385f, 1e-4f);
  Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
  RunFrames();
  EXPECT_EQ(fitted.AnchorMax(), Vector2(1, 1));
}

TEST_F(GraphicsTest, TheCameraUtilityAnnouncesEachChangeOnce) {
  // Both events write into one string, which also checks their sequence: C for a camera, - for
  // none, p for changed parameters. It is not cleared between the checks, so the second expects
  // the first plus two p's.
  std::string heard;
  CameraUtility& utility = CameraUtility::Instance();
  utility.OnCameraChanged.Subscribe(&utility, [&](const Ref<Camera>& camera) { heard += camera ? 'C' : '-'; });
  utility.OnCameraParamsChanged.Subscribe(&utility, [&](UntypedHandler) { heard += 'p'; });
  RunFrames(2);
  OpenScene("<Scene><Object name='Eye'><Camera/></Object></Scene>");
  RunFrames(2);
  Get<Transform>("Eye")->SetPosition({1, 2, 3});
  Get<Camera>("Eye")->SetOrthographicSize(3);
  RunFrames(2);
  EXPECT_EQ(heard, "--Cpp");
  Get<Transform>("Eye")->SetPosition({1, 5, 3});
  RunFrames();
  Get<Camera>("Eye")->SetOrthographicSize(4);
  RunFrames();
  EXPECT_EQ(heard, "--Cpppp") << "a move alone, then a zoom alone";
}

}  // namespace
