#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "support/engine_test.h"

namespace {

class FakeShortcutTest : public EngineTest {};

// It outlives the scene it came with, and a second from the same scene loaded again goes at once.
TEST_F(FakeShortcutTest, OneStaysAcrossSceneLoads) {
  AddFile("t/Title.scene.xml", R"(<Scene><Object name="Shortcut"><FakeShortcut/></Object></Scene>)");
  AddFile("t/Next.scene.xml", R"(<Scene><Object name="N"/></Scene>)");
  Scenes::LoadNow("Title");
  RunFrames();
  const Ref<SceneObject> first = SceneObject::Find("Shortcut");
  ASSERT_TRUE(first);
  EXPECT_EQ(&first->GetScene(), &Scenes::Persistent());
  Scenes::Load("Next");
  RunFrames(2);
  EXPECT_TRUE(first);
  Scenes::Load("Title");
  RunFrames(2);
  EXPECT_TRUE(first);
  int shortcuts = 0;
  for (const Ref<Transform>& root : Scenes::Persistent().Roots())
    shortcuts += root && root->GetObject().Name() == "Shortcut";
  EXPECT_EQ(shortcuts, 1);
}

}  // namespace
