#include "cooking/ui/sprites/room_snapshot.h"
#include "engine/render/image.h"
#include "events/building_events.h"
#include "events/extra_map_events.h"
#include "events/scene_events.h"
#include "framework/events/event_manager.h"
#include "support/cooking_test.h"

namespace {

class RoomSnapshotTest : public CookingTest {};

TEST_F(RoomSnapshotTest, OnlyTheFirstSceneChangeDrawsThePictureUntilSomethingIsBuilt) {
  StartCooking();
  Generator_Room_Sprite::LastGeneratedSprite() = {};
  Spawn(R"(<Object name="RoomCamera" at="0 0 -10"><Camera OrthographicSize="100"/>
    <Generator_Room_Sprite Width="64" Height="32"/></Object>)");
  RunFrames(1);
  EventManager::Fire(ExtraMap_MapFirstOpen{});
  EXPECT_FALSE(Generator_Room_Sprite::LastGeneratedSprite()) << "an event map's first opening only renews a picture";
  EventManager::Fire(Scenes_GoToScene{});
  const Sprite first = Generator_Room_Sprite::LastGeneratedSprite();
  ASSERT_TRUE(first);
  EXPECT_EQ(first.Size(), (Vector2{64, 32}));
  EventManager::Fire(Scenes_GoToScene{});
  EXPECT_EQ(Generator_Room_Sprite::LastGeneratedSprite(), first) << "nothing built, nothing drawn again";
  EventManager::Fire(ExtraMap_MapFirstOpen{});
  EXPECT_NE(Generator_Room_Sprite::LastGeneratedSprite(), first) << "renewed for an event map's first opening";
  EventManager::Fire(BuildingMeta_ApplyBuild{});
  EventManager::Fire(Scenes_GoToScene{});
  const Sprite second = Generator_Room_Sprite::LastGeneratedSprite();
  EXPECT_NE(second, first);
  EventManager::Fire(Scenes_GoToScene{});
  EXPECT_NE(Generator_Room_Sprite::LastGeneratedSprite(), second) << "after a build, every change draws again";

  const Ref<Image> shown = Spawn("<Object><Image/><Renderer_Room_Sprite/></Object>")->GetComponent<Image>();
  RunFrames(1);
  EXPECT_EQ(shown->GetSprite(), Generator_Room_Sprite::LastGeneratedSprite());
}

}  // namespace
