/*
 * Two engine tests drive kitchen effects built from inline XML scenes and read the resulting
 * scales, angles, fills and sprites. The dial test is steered only by fired events, one that
 * reports a booster's timer and one that stops it, and checks which booster the dial shows. The
 * cap test calls Init, Show and Hide in that order on the component itself. Both move simulated
 * time on with RunFrames and RunSeconds, so each expectation depends on the total time run before
 * it.
 */
#include "cooking/kitchen/ui/kitchen_ui_effects.h"

#include <gtest/gtest.h>

#include "engine/particles/particle_system.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/happy_chef_events.h"
#include "framework/events/event_manager.h"
#include "support/engine_test.h"

namespace {

// Both images start with the Waiter sprite, so it takes the hand-over to ChefHelping to show that
// the art is swapped.
constexpr const char* Dial = R"(
<Object name="Dial" size="110">
  <Timer_Happy_Chef_Boost Fill="@Fill:Image" Back="@Back:Image">
    <BoosterIcons><Item Booster="Waiter" FillSprite="boosters/Waiter" BackSprite="boosters/Waiter"/>
      <Item Booster="ChefHelping" FillSprite="boosters/ChefHelping" BackSprite="boosters/ChefHelping"/></BoosterIcons>
  </Timer_Happy_Chef_Boost>
  <Object name="Back" sprite="boosters/Waiter" size="84"><Image Grey="true"/></Object>
  <Object name="Fill" sprite="boosters/Waiter" size="84"><Image Type="Filled" FillMethod="Radial"/></Object>
</Object>)";

using HappyChefDialTest = EngineTest;

// The step with two timed bonuses: the dial follows the one it shows until it runs out, and then the other.
TEST_F(HappyChefDialTest, TheDialKeepsToOneBonusAndHandsOverWhenItRunsOut) {
  const Ref<SceneObject> dial = Spawn(Dial);
  // The layout spawns the dial active; these frames let it hide itself while no bonus runs.
  RunFrames();
  EXPECT_FALSE(dial->IsActiveSelf());
  const auto fill = Get<Image>("Dial/Fill");

  EventManager::Fire(HappyChef_ChangeBoosterTimer{BoosterName::Waiter, 3, 30});
  EventManager::Fire(HappyChef_ChangeBoosterTimer{BoosterName::ChefHelping, 3, 20});
  EXPECT_TRUE(dial->IsActiveSelf());
  // Three of 30 are used, so 1 - 3/30 = 0.9 is left. Had the second event taken the dial over, it
  // would read 1 - 3/20 = 0.85.
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.9f);
  EXPECT_EQ(fill->GetSprite(), Sprite::Get("boosters/Waiter"));

  EventManager::Fire(HappyChef_StopBoosterTimer{BoosterName::ChefHelping});
  RunSeconds(1.5);
  EXPECT_TRUE(dial->IsActiveSelf()) << "another bonus ran out";
  EXPECT_FLOAT_EQ(dial->GetTransform().LocalScale().x, 1);

  EventManager::Fire(HappyChef_StopBoosterTimer{BoosterName::Waiter});
  RunSeconds(1.5);
  EXPECT_FALSE(dial->IsActiveSelf());
  EventManager::Fire(HappyChef_ChangeBoosterTimer{BoosterName::ChefHelping, 5, 20});
  EXPECT_TRUE(dial->IsActiveSelf());
  EXPECT_FLOAT_EQ(dial->GetTransform().LocalScale().x, 1);
  // The new bonus sets the fill afresh: 1 - 5/20 = 0.75.
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.75f);
  EXPECT_EQ(fill->GetSprite(), Sprite::Get("boosters/ChefHelping"));
}

using OpenCapTest = EngineTest;

// The cap waits, then flies to its last place shrinking and turning; the light grows only once it is nearly off, turns
// and pulses until hidden, and a hide that keeps the sparkles hands them to the effect before the light goes.
TEST_F(OpenCapTest, TheCapLiftsOffBeforeTheLightTurnsAndTheLightShrinksAwayOnHide) {
  // End lies outside Effect, so the flight is checked in world positions. Sparkles starts as a
  // child of Light, which makes its later change of parent visible.
  const Ref<SceneObject> root = Spawn(R"(<Object name="Root"><Object name="Effect">
      <Effect_Open_Cap Light="@Light:Image" Cap="@Cap" LastCapPos="@End" Particles="@Light/Sparkles:ParticleSystem"/>
      <Object name="Light" sprite="fx/rays" size="200"><Object name="Sparkles"><ParticleSystem/></Object></Object>
      <Object name="Cap" sprite="fx/glow" size="100"/></Object>
    <Object name="End" at="300 400"/></Object>)");
  const Ref<Effect_Open_Cap> effect = Get<Effect_Open_Cap>("Effect");
  Transform& cap = *Get<Transform>("Cap");
  Transform& light = *Get<Transform>("Light");
  effect->Init();
  EXPECT_FALSE(effect->GetObject().IsActiveSelf());

  effect->Show();
  EXPECT_TRUE(effect->GetObject().IsActiveSelf());
  EXPECT_FLOAT_EQ(light.LocalScale().x, 0);
  RunSeconds(0.7);
  EXPECT_FLOAT_EQ(cap.LocalScale().x, 1) << "the cap waits three quarters of a second";
  // Now 0.9 s after Show: the cap has been flying for about 0.15 s.
  RunSeconds(0.2);
  EXPECT_FLOAT_EQ(light.LocalScale().x, 0) << "no light while the cap is still on";
  RunSeconds(0.3);
  EXPECT_GT(light.LocalScale().x, 0.9f) << "the light grows as the cap flies";
  EXPECT_GT(cap.LocalScale().x, 0.1f);
  // At 1.8 s in all the flight is over, so the cap's final place, size and angle can be read.
  RunSeconds(0.6);
  EXPECT_NEAR(cap.Position().x, Get<Transform>("End")->Position().x, 0.5f);
  EXPECT_NEAR(cap.Position().y, Get<Transform>("End")->Position().y, 0.5f);
  EXPECT_NEAR(cap.LocalScale().x, 0, 1e-4f);
  EXPECT_NEAR(cap.LocalAngle(), -90, 0.01f);
  RunSeconds(0.6);
  EXPECT_GT(light.LocalAngle(), 1) << "the light sways";

  effect->Hide(true);
  // Checked before any frame runs: the new parent must be set within Hide itself, or the sparkles
  // would shrink with the light.
  EXPECT_EQ(Get<Transform>("Sparkles")->Parent().Get(), &effect->GetTransform());
  RunSeconds(0.6);
  EXPECT_NEAR(light.LocalScale().x, 0, 1e-4f);
  EXPECT_NEAR(Get<Image>("Light")->Alpha(), 0, 1e-4f);
  EXPECT_TRUE(root->IsActiveSelf());
}

}  // namespace
