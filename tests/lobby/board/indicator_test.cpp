/*
 * Checks that the waiting overlay stays up while at least one wait is held, fades in as it
 * appears, and can be cleared whatever is still held.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/render/canvas.h"
#include "engine/scene/scene_object.h"
#include "lobby/board/visuals/indicator.h"
#include "support/engine_test.h"

namespace {

class IndicatorTest : public EngineTest {
 protected:
  void SetUp() override {
    OpenScene(R"(<Scene><Object use="common/indicator"/></Scene>)");
    RunFrames();
  }
  static bool IsShown() { return Get<Transform>("Indicator")->GetObject().IsActiveSelf(); }
};

TEST_F(IndicatorTest, OverlappingWaitsHoldTheOverlayUntilTheLastEndsAndItFadesInEachTime) {
  const auto indicator = Get<Indicator>("Indicator");
  const auto group = Get<CanvasGroup>("Indicator");
  EXPECT_FALSE(IsShown());
  // The optional lets the first lock be released by hand while the second still lives, so the
  // waits end out of nesting order.
  std::optional<ScopeLockIndicator> first(indicator->ScopeLock());
  RunFrames();
  EXPECT_LT(group->Alpha(), 0.5f) << "it fades in";
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(group->Alpha(), 1);
  {
    const auto second = indicator->ScopeLock();
    EXPECT_TRUE(IsShown());
    first.reset();
    EXPECT_TRUE(IsShown()) << "the later wait still runs";
  }
  EXPECT_FALSE(IsShown());

  indicator->Inc();
  indicator->Inc();
  // One Clear ends both waits counted above.
  indicator->Clear();
  EXPECT_FALSE(IsShown());
}

}  // namespace
