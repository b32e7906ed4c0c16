#include <gmock/gmock.h>

#include "base/format.h"
#include "engine/render/canvas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/slider.h"
#include "framework/context/project_context.h"
#include "lobby/delivery/addressable_controller.h"
#include "lobby/map/map_controller.h"
#include "lobby/map/map_download_obj.h"
#include "lobby/map/visible_objects.h"
#include "lobby/scene/ui_pools_manager.h"
#include "support/lobby_test.h"

namespace {

/// A cloud of two sprites and one more beside it, over an area named by the test.
std::string Marker(const std::string& area) {
  return "<Object name='Marker'><BoxCollider2D Size='0.5 0.5'/>"
         "<MapDownloadObj MapKey='" +
         area +
         "' _goCloud='@Cloud' _rendererDummy='@Dummy:SpriteRenderer'/>"
         "<Object name='Cloud'><Object name='A'><SpriteRenderer Sprite='lobby_decor/mark'/></Object>"
         "<Object name='B'><SpriteRenderer Sprite='lobby_decor/mark'/></Object></Object>"
         "<Object name='Dummy'><SpriteRenderer Sprite='lobby_decor/mark'/></Object></Object>";
}

/// The canvas child that holds it: under one canvas a later child is drawn over an earlier one.
const Transform& CanvasLayer(const Transform& of) {
  const Transform* at = &of;
  while (at->Parent() && !at->Parent()->GetComponent<Canvas>()) at = at->Parent().Get();
  return *at;
}

class MapDownloadMarkerTest : public LobbyTest {
 protected:
  MapDownloadMarkerTest() {
    OpenGameScene("{}");
    RunSeconds(1);
  }
};

TEST_F(MapDownloadMarkerTest, AMarkerOverALoadedAreaIsHiddenFromItsFirstFrameAndItsCloudNeverFades) {
  const Ref<SceneObject> marker = Spawn(Marker("CH_Hall"));
  RunFrames(1);
  EXPECT_FALSE(marker->IsActiveSelf());
  EXPECT_FLOAT_EQ(Get<SpriteRenderer>("Marker/Cloud/A")->GetColor().a, 1);
}

TEST_F(MapDownloadMarkerTest, OnceItsAreaIsThereTheCloudFadesOverASecondAndTheMarkerGoes) {
  const Ref<SceneObject> marker = Spawn(Marker("Elsewhere"));
  RunFrames(1);
  ASSERT_TRUE(marker->IsActiveSelf()) << "waiting: its area is not on the map";
  // Seen at once, with nothing to download: the map tries to load it, cannot, and the cloud stays.
  const std::vector<std::string> errors = TakeErrors();
  EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("Elsewhere 无法运用区域可寻址!")));
  EXPECT_FLOAT_EQ(Get<SpriteRenderer>("Marker/Cloud/A")->GetColor().a, 1);
  // The map has just loaded the area and refreshes its markers.
  const auto download = marker->GetComponent<MapDownloadObj>();
  download->MapKey = "CH_Hall";
  download->CheckObject(false).Forget();
  RunSeconds(0.5);
  EXPECT_TRUE(marker->IsActiveSelf()) << "still fading";
  for (const char* sprite : {"Marker/Cloud/A", "Marker/Cloud/B", "Marker/Dummy"}) {
    const float alpha = Get<SpriteRenderer>(sprite)->GetColor().a;
    EXPECT_GT(alpha, 0) << sprite;
    EXPECT_LT(alpha, 1) << sprite << ", the dummy too";
  }
  RunSeconds(0.6);
  EXPECT_FALSE(marker->IsActiveSelf());
}

// An area whose content is on the device is loaded the first time its marker comes into view, and the cloud goes.
TEST_F(MapDownloadMarkerTest, AMarkerOverAnAreaAtHandLoadsItWhenSeenAndFades) {
  MapController& map = *MapController::Instance();
  map.RemoveArea("CH_Pier");
  RunFrames(2);
  ASSERT_FALSE(map.ContainsArea("CH_Pier"));
  const Ref<SceneObject> marker = Spawn(Marker("CH_Pier"));
  ASSERT_TRUE(marker->IsActiveSelf()) << "its area is not on the map";
  RunFrames(2);
  EXPECT_TRUE(map.ContainsArea("CH_Pier")) << "seen, and at hand: loaded";
  EXPECT_TRUE(marker->IsActiveSelf()) << "the cloud fades first";
  RunSeconds(1.2);
  EXPECT_FALSE(marker->IsActiveSelf());
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// Seen while its content is still on the server, the marker waits for a tap: it tries no load and stays.
TEST_F(MapDownloadMarkerTest, AMarkerSeenBeforeItsAreaIsDownloadedWaitsForATap) {
  // The server lists the area's bundle; nothing of it is on the device.
  _http.Answer("catalog.xml",
               {200, Format(R"(<root version="{0}"><bundle name="cove" size="4096" hash="{1}" keys="Cove"/></root>)",
                            ProjectContextResolver::Version().ClientVerString(), std::string(32, 'a'))});
  Await(AddressableController::Instance().DownloadResources({}));
  ASSERT_GT(AddressableController::Instance().GetDownloadSize({"Cove"}), 0);
  const Ref<SceneObject> marker = Spawn(Marker("Cove"));
  RunFrames(3);
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
  EXPECT_TRUE(marker->IsActiveSelf());
  EXPECT_FALSE(MapController::Instance()->ContainsArea("Cove"));
}

// A tap downloads with a bar over the map; a failed download puts the button back for another try.
TEST_F(MapDownloadMarkerTest, AFailedDownloadPutsTheButtonBackAndTakesTheBarAway) {
  const Ref<SceneObject> marker = Spawn(
      "<Object name='Marker'><BoxCollider2D Size='0.5 0.5'/>"
      "<MapDownloadObj MapKey='Elsewhere' _mapDownloadInteractionObj='@Button:MapDownloadInteractionObj'/>"
      "<Object name='Button'><BoxCollider2D Size='0.5 0.5'/><MapDownloadInteractionObj/></Object></Object>");
  RunFrames(1);
  TakeErrors();
  const auto button = marker->Find("Button")->GetComponent<MapDownloadInteractionObj>();
  ASSERT_TRUE(button);
  button->OnClicked();
  const auto pools = UIPoolsManager::Instance();
  const bool barShown = pools->IsSpawned("MapDownloadView");
  if (barShown) {
    // The bar belongs to the map: any window covers it.
    const Ref<Transform> bar = pools->GetSpawnedItems("MapDownloadView").front();
    const Ref<SceneObject> views = SceneObject::Find("Canvas/Views");
    ASSERT_TRUE(views);
    EXPECT_EQ(bar->Parent(), &SceneObject::Find("Canvas/MapTexts")->GetTransform()) << "on the map layer";
    EXPECT_EQ(bar->GetComponentInParent<Canvas>(), views->GetComponentInParent<Canvas>());
    EXPECT_LT(CanvasLayer(*bar).SiblingIndex(), CanvasLayer(views->GetTransform()).SiblingIndex());
  }
  RunSeconds(2);
  EXPECT_TRUE(barShown) << "the bar stands while it tries";
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Elsewhere 区域可寻址下载失败!")));
  EXPECT_TRUE(button->GetObject().IsActiveSelf()) << "for another try";
  EXPECT_FALSE(pools->IsSpawned("MapDownloadView"));
  EXPECT_TRUE(marker->IsActiveSelf());
}

TEST_F(MapDownloadMarkerTest, TheProgressBarMovesOnlyToItsEnds) {
  const Ref<SceneObject> progress = Spawn(
      "<Object name='Progress'><MapDownloadView _slider='@Bar:Slider'/><Object name='Bar'><Slider/></Object></Object>");
  const auto view = progress->GetComponent<MapDownloadView>();
  ASSERT_TRUE(view && view->_slider);
  const Ref<Slider> slider = view->_slider;
  view->OnUpdated(0.5f);
  view->StartDownload();
  EXPECT_FLOAT_EQ(slider->Value(), 0);
  for (const auto& [given, shown] : {std::pair{0.4f, 0.4f}, {1.7f, 1.f}, {-0.2f, 0.f}}) {
    view->OnUpdated(given);
    EXPECT_FLOAT_EQ(slider->Value(), shown) << given;
  }
}

}  // namespace
