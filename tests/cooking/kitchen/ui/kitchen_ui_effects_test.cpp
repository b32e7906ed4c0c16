#include "cooking/kitchen/ui/kitchen_ui_effects.h"

#include <gtest/gtest.h>

#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "events/happy_chef_events.h"
#include "framework/events/event_manager.h"
#include "support/engine_test.h"

namespace {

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
  RunFrames();
  EXPECT_FALSE(dial->IsActiveSelf());
  const auto fill = Get<Image>("Dial/Fill");

  EventManager::Fire(HappyChef_ChangeBoosterTimer{BoosterName::Waiter, 3, 30});
  EventManager::Fire(HappyChef_ChangeBoosterTimer{BoosterName::ChefHelping, 3, 20});
  EXPECT_TRUE(dial->IsActiveSelf());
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
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.75f);
  EXPECT_EQ(fill->GetSprite(), Sprite::Get("boosters/ChefHelping"));
}

}  // namespace
