/*
 * Moves a camera by target, by zoom calls and by scripted pointer input, and checks its position
 * and size against the bounds. The fixture puts the rig, bounds, pan and zoom control and
 * letterbox on one object, Eye, and adds an interface image near the foot of the screen that input
 * must not pass through. The last test reads pixels from a captured picture.
 */
#include "engine/camera_rig/camera_rig.h"

#include "engine/camera_rig/camera_letterbox.h"
#include "engine/camera_rig/camera_pan_zoom.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "platform/bitmap.h"
#include "support/ui_test.h"

namespace {

/// One world unit is 100 pixels at first.
class CameraRigTest : public UiTest {
 protected:
  // The view starts 10.8 units wide and 19.2 high, so its half sizes are 5.4 and 9.6. The bounds
  // are 40 by 24 units.
  CameraRigTest() {
    OpenCanvas(R"(<Object size="200" at="0 -800"><Image/></Object>)", R"(<Object name="Eye" at="0 0 -10">
      <Camera Background="#fff"/><CameraRig/><CameraBounds Min="-20 -12" Max="20 12"/><CameraPanZoom MaxSize="30"/><CameraLetterbox/></Object>)");
  }
  static Vector3 Position() { return Get<Transform>("Eye")->Position(); }
};

TEST_F(CameraRigTest, GlidesAfterItsTargetWithinTheBounds) {
  const Ref<CameraRig> rig = Get<CameraRig>("Eye");
  rig->Targets[0]->SetPosition({100, 1, 0});
  RunFrames(3);
  EXPECT_LT(Position().x, 10);
  RunSeconds(2);
  // The target at 100 lies far outside, so the view's right edge stops at 20 and its centre at 20
  // - 5.4 = 14.6.
  EXPECT_LT(Distance(Position(), {20 - 5.4f, 1, -10}), 0.01f);
  rig->ZoomTo(50, 0.5f);
  RunSeconds(1);
  // A size is half the view's height, so the 24 units between the bounds allow 12 at most,
  // whatever was asked for.
  EXPECT_FLOAT_EQ(rig->GetCamera().OrthographicSize(), 12);
}

// A fixed bar over the screen's foot would otherwise keep the world's lowest strip under it for good.
TEST_F(CameraRigTest, TheViewReachesPastTheBoundsByItsShareOfEachSide) {
  const Ref<CameraRig> rig = Get<CameraRig>("Eye");
  const Ref<CameraBounds> bounds = Get<CameraBounds>("Eye");
  bounds->ReachMin = {0, 0.25f};
  const float height = rig->GetCamera().WorldRect().height;
  rig->Targets[0]->SetPosition({0, -100, 0});
  rig->SnapToTargets();
  // A quarter of the height may show below the bounds: -12 + 9.6 - 4.8 = -7.2.
  EXPECT_NEAR(Position().y, -12 + height / 2 - height / 4, 0.01f);
  rig->Targets[0]->SetPosition({0, 100, 0});
  rig->SnapToTargets();
  EXPECT_NEAR(Position().y, 12 - height / 2, 0.01f) << "no reach was given at the top";
}

TEST_F(CameraRigTest, ThePlayerPansAndZoomsExceptOnTheInterfaceOrWhenLocked) {
  // Both gestures start on the image, whose centre is at 270,880 in script coordinates, and must
  // do nothing. The second drag covers 100 script units, which are 200 pixels or 2 world units.
  RunScript("drag 270,880 20,880\nwheel 270,880 3");
  RunScript("drag 270,480 170,480");
  RunSeconds(1);
  EXPECT_NEAR(Position().x, 2, 0.1f);

  const Camera& camera = *Get<Camera>("Eye");
  // The script's point 400,360 in screen pixels, which are twice as fine and counted from the
  // bottom: 1920 - 720 = 1200.
  const Vector3 underPointer = camera.ScreenToWorld({800, 1200});
  float reported = 0;
  Get<CameraPanZoom>("Eye")->ZoomChanged.Add([&](float size) { reported = size; });
  RunScript("wheel 400,360 2");
  RunSeconds(1);
  // Each wheel step divides the size by 1.12, so two steps lead from 9.6 to about 7.65, and the
  // point under the pointer stays put.
  EXPECT_NEAR(reported, 9.6f / 1.12f / 1.12f, 0.02f);
  EXPECT_LT(Distance(camera.ScreenToWorld({800, 1200}), underPointer), 0.02f);

  const Vector3 before = Position();
  Get<CameraPanZoom>("Eye")->AllowPan = Get<CameraPanZoom>("Eye")->AllowZoom = false;
  RunScript("drag 270,480 170,480\nwheel 400,360 2");
  RunSeconds(1);
  // Zooming about a point off the centre would also shift the camera, so the position alone covers
  // both locks.
  EXPECT_LT(Distance(Position(), before), 0.001f);
}

TEST_F(CameraRigTest, LetterboxDrawsItsBars) {
  Get<CameraLetterbox>("Eye")->Amount = 0.1f;
  const Bitmap shot = Display::Capture();
  // A tenth of the 960 rows makes bars of 96, so rows 90 and 870 are black and row 100 shows the
  // white background.
  EXPECT_EQ(shot.At(10, 90).r + shot.At(10, 870).r, 0);
  EXPECT_EQ(shot.At(10, 100).r, 255);
}

}  // namespace
