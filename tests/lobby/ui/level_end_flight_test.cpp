#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"
#include "support/cooking_test.h"

namespace {

using LevelEndFlightTest = CookingTest;

float ScreenWidth(Transform& at) {
  const std::array<Vector3, 4> corners = at.WorldCorners();
  return std::abs(Canvas::WorldToScreen(at, corners[2]).x - Canvas::WorldToScreen(at, corners[1]).x);
}

// A won prize's icon narrowed into a slot of a full row takes off at the width it shows, not at the copy's own size,
// so that it never spills over the slots beside it; without a width the copy keeps its own.
TEST_F(LevelEndFlightTest, APrizesCopyLeavesAtTheWidthOfTheIconItCopies) {
  OpenGameScene(R"({"IsFirstPlay": 1})");
  RunSeconds(2);
  UIEventHandleManage& hub = *UIEventHandleManage::Instance();
  const Ref<Transform> flying = hub.GetTransform().Find("Pool/Pool_Active");
  ASSERT_TRUE(flying);
  float own = 0;
  for (const float width : {0.f, 40.f, 90.f}) {
    hub.FlyToLevelEnd({}, {100, 100, 0}, {300, 600, 0}, width);
    ASSERT_GT(flying->ChildCount(), 0);
    const Ref<Image> copy =
        flying->GetChild(flying->ChildCount() - 1)->GetComponentInChildren<Image>(Inactive::Include);
    ASSERT_TRUE(copy);
    const float shown = ScreenWidth(copy->GetTransform());
    if (width == 0) {
      own = shown;
      EXPECT_GT(own, 0);
    } else {
      EXPECT_NEAR(shown, width, 1) << "own width " << own;
    }
    RunSeconds(1.5f);
  }
}

}  // namespace
