/*
 * Tests spawning effects from a prefab config under a parent in the scene. The fixture's config
 * has a template for one effect type only, so the same test covers the spawns that work and the
 * two ways to fail.
 */
#include "lobby/delivery/prefab_config.h"

#include <gmock/gmock.h>

#include "engine/content/resources.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "support/engine_test.h"

namespace {

using ::testing::ElementsAre;

class PrefabConfigTest : public EngineTest {
 protected:
  PrefabConfigTest() {
    AddFile("t/spark.xml", R"(<Object name="Spark"><Image/></Object>)");
    AddFile("t/prefabs.asset.xml", R"(<PrefabConfig><Prefabs Effect_MergeAble="t/spark"/></PrefabConfig>)");
  }
  static const PrefabConfig& Config() { return *Resources::Get<PrefabConfig>("t/prefabs"); }
};

TEST_F(PrefabConfigTest, AnEffectWithoutATemplateOrWithoutTheAskedPartIsLoggedAndNothingIsSpawned) {
  Spawn(R"(<Object name="Board" at="30 40"/>)");
  // The board stands at 30 40, so a local position of zero shows that the effect was placed
  // relative to it.
  const Ref<SceneObject> spark = Config().SpawnPool(PrefabType::Effect_MergeAble, Get<Transform>("Board"));
  ASSERT_TRUE(spark);
  EXPECT_EQ(spark->GetTransform().Parent(), Get<Transform>("Board"));
  EXPECT_EQ(spark->GetTransform().LocalPosition(), Vector3()) << "placed in the board, not kept where it was";
  EXPECT_TRUE(Config().SpawnPool<Image>(PrefabType::Effect_MergeAble, Vector3{}, 0.f, Get<Transform>("Board")));
  EXPECT_TRUE(TakeErrors().empty());

  // The first has no template; the second has one, but with an Image and no Text.
  EXPECT_FALSE(Config().SpawnPool(PrefabType::Effect_DestroyMergeItem, Get<Transform>("Board")));
  EXPECT_FALSE(Config().SpawnPool<Text>(PrefabType::Effect_MergeAble, Get<Transform>("Board")));
  EXPECT_THAT(TakeErrors(), ElementsAre(::testing::HasSubstr("not found prefab Effect_DestroyMergeItem"),
                                        ::testing::HasSubstr("not found prefab Effect_MergeAble, Text")));
  // Two spawns worked, and the two refused ones left nothing behind.
  EXPECT_EQ(Get<Transform>("Board")->ChildCount(), 2);
}

}  // namespace
