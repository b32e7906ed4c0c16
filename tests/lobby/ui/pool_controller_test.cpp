/*
 * Takes a pool of scene objects through its cycle: Pop hands out an inactive object under
 * Pool_Active, Push parks it under Pool_Inactive, and the next Pop returns that same object. Init
 * gives the pool its owner's transform before either is called, and Push is refused for a name
 * that has not yet been popped. Objects destroyed while parked, unknown names and Clear are
 * covered as well.
 */
#include "lobby/ui/rewards/pool_controller.h"

#include "engine/scene/scene_object.h"
#include "support/engine_test.h"

namespace {

class PoolControllerTest : public EngineTest {
 protected:
  void SetUp() override {
    _owner = Spawn("<Object name='Owner'/>");
    _pool.Init(_owner->GetTransform());
  }

  Ref<Transform> Under(std::string_view name) { return _owner->GetTransform().Find("Pool/" + std::string(name)); }

  Ref<SceneObject> _owner;
  PoolController _pool;
};

TEST_F(PoolControllerTest, AnImageGoesBackOnceAndIsHandedOutAgainWithoutAnotherCopy) {
  EXPECT_FALSE(_pool.Push("Effect_Image", Spawn("<Object/>"))) << "no pool before its first pop";

  const Ref<SceneObject> image = _pool.Pop("Effect_Image");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Name(), "Effect_Image");
  EXPECT_FALSE(image->IsActiveSelf()) << "the caller shows it";
  EXPECT_EQ(image->GetTransform().Parent(), Under("Pool_Active"));

  image->SetActive(true);
  EXPECT_TRUE(_pool.Push("Effect_Image", image));
  EXPECT_TRUE(_pool.Push("Effect_Image", image));
  ASSERT_EQ(_pool.GetPoolItem("Effect_Image")->size(), 1u) << "a second push keeps one entry";
  EXPECT_FALSE(image->IsActiveSelf());
  EXPECT_EQ(image->GetTransform().Parent(), Under("Pool_Inactive"));
  EXPECT_EQ(image->GetTransform().Position(), Vector3(999, 999, 0));

  const Ref<Transform> elsewhere = &Spawn("<Object name='Elsewhere'/>")->GetTransform();
  EXPECT_EQ(_pool.Pop("Effect_Image", elsewhere), image);
  EXPECT_EQ(image->GetTransform().Parent(), elsewhere);
  EXPECT_TRUE(_pool.GetPoolItem("Effect_Image")->empty());
}

TEST_F(PoolControllerTest, AnImageDestroyedWhileWaitingIsLoggedAndAFreshOneTakesItsPlace) {
  const Ref<SceneObject> image = _pool.Pop("Effect_Image");
  _pool.Push("Effect_Image", image);
  image->Destroy();
  // The frame lets the destruction take effect while the pool still lists the object, so the next
  // Pop meets a dead entry, logs one error and still hands out a live object.
  RunFrames(1);

  const Ref<SceneObject> fresh = _pool.Pop("Effect_Image");
  EXPECT_TRUE(fresh);
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("[PopFromPool] Effect_Image item is null."), std::string::npos) << errors[0];

  EXPECT_FALSE(_pool.Pop("NoSuchImage"));
  // One pushed back under a place of its own waits there; clearing destroys what waits and forgets the pools.
  const Ref<Transform> shelf = &Spawn("<Object name='Shelf'/>")->GetTransform();
  ASSERT_TRUE(_pool.Push("Effect_Image", fresh, shelf));
  EXPECT_EQ(fresh->GetTransform().Parent(), shelf);
  _pool.Clear();
  EXPECT_EQ(_pool.GetPoolItem("Effect_Image"), nullptr);
  // The pool is gone as soon as Clear returns, but its parked object is checked a frame later,
  // once its Ref reads as null.
  RunFrames(1);
  EXPECT_FALSE(fresh);
}

}  // namespace
