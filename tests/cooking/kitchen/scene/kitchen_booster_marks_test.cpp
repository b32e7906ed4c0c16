#include <gtest/gtest.h>

#include "base/format.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/economy/controller_boosters.h"
#include "engine/particles/particle_system.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/transform.h"
#include "support/cooking_test.h"

namespace {

/// The freeze's marks in a real kitchen, as a player who spends one meets them.
class KitchenBoosterMarksTest : public CookingTest {
 protected:
  void StartLevel() {
    OpenGameScene(R"({"Jewel":100,"GameLockSetting":{"Freeze":true}})");
    RunScript("wait-for GameScene 60\nlevel NewYork 0 9\ncook 6");
    ASSERT_TRUE(Scenes::Find("Kitchen_NewYork_0"));
    Controller_Boosters::Instance()->AddBooster(BoosterName::Freeze, 3);
  }
  /// Below an active object, switched off or not.
  static Ref<Transform> Find(std::string_view active, std::string_view below) {
    const Ref<SceneObject> root = SceneObject::Find(active);
    return root ? root->GetTransform().Find(below) : nullptr;
  }
};

TEST_F(KitchenBoosterMarksTest, AFreezeBurstsOverTheStageOnceAndFrostsTheBarsUntilItEnds) {
  StartLevel();
  const Ref<Text> stock = Find("StageUI/Pause", "FreezeStock/Root/Count")->GetComponent<Text>();
  EXPECT_TRUE(stock->GetObject().IsActiveInHierarchy()) << "the player has been given the booster";
  EXPECT_EQ(stock->GetText(), "3");
  const Ref<SceneObject> burst = &Find("StageUI/Limit", "FrostBurst")->GetObject();
  // The bar of whichever customer came first.
  Ref<Transform> flake;
  for (const Ref<Transform>& bubble : Find("Region/Bubbles", "")->Children()) {
    if (bubble->IsActiveInHierarchy()) flake = bubble->Find("Freeze/Flake");
  }
  ASSERT_TRUE(flake);
  EXPECT_FALSE(burst->IsActiveSelf());
  EXPECT_FLOAT_EQ(flake->LocalScale().x, 0);

  ASSERT_TRUE(Starter_Kitchen::Instance()->TryUseBooster(BoosterName::Freeze));
  RunSeconds(0.7f);
  EXPECT_TRUE(burst->IsActiveSelf());
  EXPECT_EQ(stock->GetText(), "2");
  EXPECT_GT(flake->LocalScale().x, 0.5f);

  // A pause in mid-burst holds it, and it plays out afterwards.
  Controller_Pause::Instance()->PauseBy(this);
  RunSeconds(3);
  EXPECT_TRUE(burst->IsActiveSelf()) << "a paused burst must not be put away";
  Controller_Pause::Instance()->UnpauseBy(this);
  RunSeconds(1.5f);
  EXPECT_FALSE(burst->IsActiveSelf()) << "the burst plays once";
  EXPECT_GT(flake->LocalScale().x, 0.5f) << "the bars stay frosted while the freeze lasts";

  RunSeconds(30);
  EXPECT_FLOAT_EQ(flake->LocalScale().x, 0) << "the frost melts with the freeze";
  EXPECT_FALSE(flake->Find("Snow")->GetComponent<ParticleSystem>()->IsEmitting());
}

}  // namespace
