/*
 * Checks that In grows an effect to its full size and that Out shrinks it before turning its
 * object off, both for a plain object and for one drawn with particles.
 */
#include <gtest/gtest.h>

#include "engine/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "lobby/board/view/in_out_effect.h"
#include "support/engine_test.h"

namespace {

class InOutEffectTest : public EngineTest {
 protected:
  void SetUp() override {
    OpenScene(R"(<Scene>
        <Object name="Ring" active="false"><ScaleInOutEffect/></Object>
        <Object name="Sparkle" active="false"><ParticleSystem/><UIParticleScaleInOutEffect Scale="2.5"/></Object>
        <Object name="Bare" active="false"><UIParticleScaleInOutEffect/></Object>
      </Scene>)");
    RunFrames();
  }
};

TEST_F(InOutEffectTest, AnEffectGrowsToItsFullSizeAndShrinksAwayBeforeItHides) {
  struct Case {
    const char* object;
    float fullSize;
  };
  // With a particle system the size is the particles' own scale, otherwise the transform's, so
  // Sparkle is measured against its Scale of 2.5 and Ring against 1.
  const auto sizeOf = [](const char* object) {
    const auto particles = Get<Transform>(object)->GetComponent<ParticleSystem>();
    return particles ? particles->Scale() : Get<Transform>(object)->LocalScale().x;
  };
  for (const auto& [object, fullSize] : {Case{"Ring", 1}, Case{"Sparkle", 2.5f}}) {
    SCOPED_TRACE(object);
    const auto effect = Get<InOutEffect>(object);
    effect->Out();
    EXPECT_FALSE(Get<Transform>(object)->GetObject().IsActiveSelf()) << "a hidden effect stays hidden";

    effect->In();
    RunFrames();
    EXPECT_LT(sizeOf(object), fullSize) << "it grows from nothing";
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(sizeOf(object), fullSize);

    effect->Out();
    // Looks in at 0.1 seconds, while the shrinking still runs, and again at 0.3, when the object
    // is off and its size is 0.
    RunSeconds(0.1);
    EXPECT_TRUE(Get<Transform>(object)->GetObject().IsActiveSelf()) << "it shrinks before it hides";
    RunSeconds(0.2);
    EXPECT_FALSE(Get<Transform>(object)->GetObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(sizeOf(object), 0);
  }

  // Without particles to scale there is nothing to show, but nothing breaks either.
  Get<InOutEffect>("Bare")->In();
  RunSeconds(0.3);
  EXPECT_TRUE(Get<Transform>("Bare")->GetObject().IsActiveSelf());
}

}  // namespace
