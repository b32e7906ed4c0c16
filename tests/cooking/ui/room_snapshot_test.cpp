/*
 * Checks two kinds of rendered picture by firing game events and reading the last sprite that each
 * generator keeps in a static. The first test follows the room's picture through scene changes, an
 * event map's opening and a build, comparing sprites to tell a fresh drawing from a kept one. The
 * second renders towns of different shapes and checks both the picture's size and the view that
 * shows it.
 */
#include "cooking/ui/sprites/room_snapshot.h"
#include "cooking/ui/window_events/window_event_screenshot.h"
#include "engine/render/image.h"
#include "events/building_events.h"
#include "events/extra_map_events.h"
#include "events/scene_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "support/cooking_test.h"

namespace {

class RoomSnapshotTest : public CookingTest {};

TEST_F(RoomSnapshotTest, OnlyTheFirstSceneChangeDrawsThePictureUntilSomethingIsBuilt) {
  StartCooking();
  // The last sprite is static, so it is emptied here; the first check below has to start with
  // none.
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

// The town's picture keeps the town's shape, scaled down into the largest picture; its view fits each picture into
// the box it was laid out with, whatever the last picture did to its size.
TEST_F(RoomSnapshotTest, TheTownsPictureKeepsItsShapeWithinItsLargestSizeAndItsBox) {
  StartCooking();
  const auto picture = [this](const char* town) {
    const Ref<SceneObject> holder = Spawn(Format(R"(<Object size="{0}"><Holder_Room_Sprite_Scroll/></Object>)", town));
    const Ref<SceneObject> camera = Spawn(R"(<Object at="0 0 -10"><Camera Main="false"/>
      <Generator_Room_Event_Image MaxImageSize="1600 800"/></Object>)");
    RunFrames(1);
    EventManager::Fire(EventScreen_WindowOpen{});
    // Both objects go before the next call, so that its event finds one generator and one town.
    // The sprite is static and outlives them.
    camera->Destroy();
    holder->Destroy();
    RunFrames(1);
    return Generator_Room_Event_Image::LastGeneratedSprite().Size();
  };
  // The factors are 1600/2000 = 0.8 and 800/500 = 1.6; the smaller one gives 1600 by 400.
  EXPECT_EQ(picture("2000 500"), (Vector2{1600, 400})) << "held to the width";
  const Ref<SceneObject> view = Spawn(R"(<Object size="400 400"><Image/><Renderer_Room_Image/></Object>)");
  RunFrames(1);
  EXPECT_EQ(view->GetTransform().Size(), (Vector2{400, 100}));

  EXPECT_EQ(picture("500 1000"), (Vector2{400, 800})) << "held to the height";
  // Fitting 400 by 800 into the 400 by 400 box halves it to 200 by 400; starting from the shrunken
  // 400 by 100 would give 50 by 100.
  view->GetComponent<Renderer_Room_Image>()->SetImage();
  EXPECT_EQ(view->GetTransform().Size(), (Vector2{200, 400})) << "the box, not the last picture's size";
}

}  // namespace
