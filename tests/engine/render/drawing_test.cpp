/*
 * Builds small XML scenes, draws them into a headless display and checks single pixels, the draw
 * order and the number of draw calls. Scenes enter through Show or OpenScene; Seen then captures
 * the display anew and reads one pixel, while Order collects a draw list without looking at
 * pixels. The shapes are flat red and blue, so each expected colour follows from the geometry.
 * Tests that reopen the display at another size must choose their points for that window.
 */
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/display.h"
#include "engine/render/draw_list.h"
#include "engine/render/image.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/picture.h"
#include "support/engine_test.h"

namespace {

constexpr Pixel Black{0, 0, 0, 255}, Red{255, 0, 0, 255}, Blue{0, 0, 255, 255};

class DrawingTest : public EngineTest {
 protected:
  DrawingTest() {
    // One pixel covers ten units of the 1080 by 1920 canvas, so a test point closer than that to
    // an edge may land on its wrong side.
    Display::OpenHeadless({108, 192});
    AddFile("art/t/frame.svg",
            R"(<svg viewBox="0 0 300 300" data-border="100"><rect width="300" height="300" fill="#f00"/>
      <rect x="100" y="100" width="100" height="100" fill="#00f"/></svg>)");
    AddFile("art/t/disc.svg", R"(<svg viewBox="0 0 400 400"><circle cx="200" cy="200" r="200" fill="#f00"/></svg>)");
  }

  void Show(const std::string& objects) {
    OpenScene("<Scene><Object name='Ui'><Canvas/>" + objects + "</Object></Scene>");
  }

  /// The point is in canvas units from the middle of the screen.
  static Pixel Seen(Vector2 point) {
    const Vector2 pixel = Display::ScreenToPixel(point + Vector2(540, 960));
    return Display::Capture().At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
  }

  static std::string Order() {
    DrawList list;
    list.Collect();
    std::string names;
    for (const DrawItem& item : list.Items()) names += item.Source->Name();
    return names;
  }
};

TEST_F(DrawingTest, ImagesShowWhereTheyShould) {
  struct Case {
    const char* Objects;
    Vector2 Red, NotRed;
  };
  // Black background and the frame's blue middle both pass as NotRed. Tiled repeats the whole 300
  // unit frame, border included, so the copy centred on (300, 300) is blue there. The radial fill
  // runs clockwise for 0.4 of a turn, 144 degrees: (100, -70) lies at about 125, (30, -120) at
  // about 166. A half filled frame shrinks to 500 wide and keeps its right border, so (-50, 0) is
  // red; Type='Filled' cuts the full width picture instead and shows blue there.
  const Case cases[] = {
      {"<Object sprite='t/frame' size='1000'/>", {450, 0}, {350, 0}},
      {"<Object sprite='t/frame' size='900'><Image Type='Tiled'/></Object>", {200, 300}, {300, 300}},
      {"<Object sprite='t/disc' size='1000 400'><Image PreserveAspect='true'/></Object>", {150, 0}, {250, 0}},
      {"<Object sprite='t/disc'><Image FillAmount='0.25' FillOrigin='Right'/></Object>", {130, 0}, {70, 0}},
      {"<Object sprite='t/disc'><Image FillAmount='0.4' FillMethod='Radial' FillOrigin='Top'/></Object>",
       {100, -70},
       {30, -120}},
      {"<Object sprite='t/frame' size='1000 300'><Image FillAmount='0.5'/></Object>", {-50, 0}, {50, 100}},
      {"<Object sprite='t/frame' size='1000 300'><Image FillAmount='0.5' Type='Filled'/></Object>",
       {-50, 100},
       {-50, 0}},
      {"<Object size='200'><RectMask/><Object sprite='t/disc' angle='30'/></Object>", {80, 80}, {130, 0}},
      {"<Object sprite='t/disc'><Mask/><Object size='900'><Image Color='#f00'/></Object></Object>",
       {100, 100},
       {180, 180}},
      {"<Object sprite='t/disc'><Mask ShowGraphic='false' Inverted='true'/><Object size='900'><Image "
       "Color='#f00'/></Object></Object>",
       {300, 300},
       {100, 100}},
  };
  for (const Case& each : cases) {
    Show(each.Objects);
    EXPECT_EQ(Seen(each.Red), Red) << each.Objects;
    EXPECT_EQ(Seen(each.NotRed).r, 0) << each.Objects;
  }
}

TEST_F(DrawingTest, GroupsFadeLightAddsAndGreyDrainsWithoutASeamOnTheDiagonal) {
  Show(
      R"(<Object at="0 600"><CanvasGroup Alpha="0.5"/><Object size="300"><CanvasGroup Alpha="0.5"/><Image/></Object></Object>
    <Object sprite="t/disc"><Object size="100"><Image Color="#00f" Blend="Additive"/></Object></Object>
    <Object sprite="t/disc" at="0 -600"><Image Grey="true"/></Object>)");
  // Nested alphas multiply to 0.25, and white at a quarter over black is 64. The points lie on the
  // square's diagonal, where overlapping or parted triangles would give another value.
  for (const float along : {-45.f, -5.f, 5.f}) {
    EXPECT_EQ(Seen({along, 600 + along}), (Pixel{64, 64, 64, 255}));
  }
  EXPECT_EQ(Seen({0, 0}), (Pixel{255, 0, 255, 255}));
  // Red weighs 0.299 in the usual luma, and 255 times that is 76.
  EXPECT_EQ(Seen({0, -600}), (Pixel{76, 76, 76, 255}));
}

TEST_F(DrawingTest, SpritesTextAndClipsShareOneBatch) {
  Show(
      R"(<Object repeat="20" size="300"><RectMask/><Object sprite="t/frame" size="400"/><Object size="9"><Image/></Object>
    <Object text="Row $n" size="200 50"><Text Outline="3"/></Object></Object>)");
  EXPECT_EQ(Display::CountDrawCalls(), 2);  // The other one clears the screen.
}

TEST_F(DrawingTest, OrderIsCameraThenLayerOrderDepthAndHierarchy) {
  OpenScene(R"(<Scene>
    <Object><Canvas/><Object name="k"><Canvas OverrideSorting="true" SortingOrder="1"/><Image/></Object>
      <Object name="i"><Image/><Object name="j"><SpriteRenderer/></Object></Object>
      <Object><Canvas enabled="false"/><Object name="X"><Image/></Object></Object></Object>
    <Object name="Late"><Camera Depth="1" CullingMask="0"/></Object>
    <Object><Camera CullingMask="1"/></Object>
    <Object name="h"><Canvas Mode="Camera" Camera="@Late" SortingOrder="-9"/><Image/></Object>
    <Object name="g"><SpriteRenderer SortingLayer="Front" SortingOrder="-5"/></Object>
    <Object name="f"><SpriteRenderer SortingOrder="2"/></Object>
    <Object><SortingGroup SortingOrder="1"/><Object name="e"><SpriteRenderer SortingOrder="99"/></Object>
      <Object name="d"><SpriteRenderer SortingOrder="-99"/></Object></Object>
    <Object name="b"><SpriteRenderer/></Object><Object name="c"><SpriteRenderer/></Object>
    <Object name="a" at="0 0 5"><SpriteRenderer/></Object>
    <Object name="Y" layer="UI"><SpriteRenderer/></Object><Object name="Z" active="false"><SpriteRenderer/></Object>
  </Scene>)");
  // Distance puts a first, the group holds d and e together at order 1, and the layer of g
  // outweighs its -5. Late has the higher Depth, so h follows despite -9, and the overlay canvas
  // ends the list. X sits under a disabled canvas, Y outside the culling mask, and Z is inactive.
  EXPECT_EQ(Order(), "abcdefghijk");
}

TEST_F(DrawingTest, ACameraShowsMaskedSpritesAndMeshesOnScreenAndInASprite) {
  OpenScene(R"(<Scene><Object name="Eye" at="10 0 -10"><Camera OrthographicSize="9.6"/></Object>
    <Object at="10 0"><SpriteRenderer Sprite="t/disc" Masking="VisibleInsideMask"/><Object at="1 0"><SpriteMask Size="2 4"/></Object></Object>
    <Object name="Mesh" at="10 5"><MeshRenderer Color="#00f"/></Object>
    <Object name="Panel"><Canvas Mode="Camera" Camera="@Eye" ReferenceSize="1920 1080"/></Object></Scene>)");
  Get<MeshRenderer>("Mesh")->SetMesh({{{-2, -1}}, {{2, -1}}, {{0, 2}}}, {0, 1, 2});
  // 9.6 world units over half of 1920 make 100 canvas units per world unit. The mask spans x from
  // 10 to 12, so the disc shows right of the camera but not left of it.
  EXPECT_EQ(Seen({100, 0}), Red);
  EXPECT_EQ(Seen({-100, 0}), Black);
  EXPECT_EQ(Seen({0, 500}), Blue);

  const Ref<Camera> camera = Get<Camera>("Eye");
  const Bitmap picture = camera->RenderToSprite(192, 192).GetPicture()->RenderFilling(192, 192);
  EXPECT_EQ(picture.At(106, 96), Red);
  // Ten pixels make a unit here, and uncovered ground stays transparent where the screen showed
  // black.
  EXPECT_EQ(picture.At(86, 96), Pixel{});
  EXPECT_LT(Distance(camera->ScreenToWorld({640, 1060, 10}), {11, 1, 0}), 1e-3f);
  EXPECT_EQ(Get<Transform>("Panel")->Size(), Vector2(607.5f, 1080));
  EXPECT_NEAR(Get<Transform>("Panel")->WorldRect().x, camera->WorldRect().x, 1e-3f);
}

TEST_F(DrawingTest, BarsAroundTheScreenEchoItDimmedAndNothingDrawsOnThem) {
  // Red on the screen's left half and blue on its right, so each bar must echo its own side.
  struct Case {
    Vector2Int Window;
    Vector2Int InBar, OnScreen;
    Pixel Screen;
  };
  // The bars are (308 - 108) / 2 = 100 columns or (400 - 192) / 2 = 104 rows thick, so columns 99
  // and 100 lie on either side of an edge.
  const Case cases[] = {{{308, 192}, {99, 50}, {100, 50}, Red},
                        {{308, 192}, {210, 50}, {207, 50}, Blue},
                        {{108, 400}, {20, 50}, {20, 110}, Red},
                        {{108, 400}, {90, 350}, {90, 290}, Blue}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ToText(c.Window) + " at " + ToText(c.InBar));
    Display::OpenHeadless(c.Window);
    Show(
        "<Object size='9000'><Image Color='#f00'/></Object>"
        "<Object size='9000' at='4500 0'><Image Color='#00f'/></Object>");
    const Bitmap shot = Display::Capture();
    EXPECT_EQ(shot.At(c.OnScreen.x, c.OnScreen.y), c.Screen);
    const Pixel bar = shot.At(c.InBar.x, c.InBar.y), screen = c.Screen;
    // The images reach far beyond the screen, so one drawn onto the bar would give 255 and not
    // about 105.
    EXPECT_NEAR(bar.r, screen.r * 0.41, 12);
    EXPECT_NEAR(bar.b, screen.b * 0.37, 12);
    EXPECT_EQ(bar.g, 0);
  }
  // This relies on the last case having left the 108 by 400 window open.
  EXPECT_EQ(Display::WindowToScreen({0, 104}), Vector2(0, 1920));
  Display::OpenHeadless({308, 192});
  EXPECT_EQ(Display::WindowToScreen({100, 0}), Vector2(0, 1920));
}

}  // namespace
