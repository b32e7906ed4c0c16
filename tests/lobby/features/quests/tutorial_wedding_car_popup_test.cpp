#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "economy/data_load.h"
#include "economy/game_data.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "lobby/map/map_controller.h"
#include "lobby/scene/camera_controller.h"
#include "support/lobby_test.h"
#include "views/base_popup.h"

namespace {

/// The wedding car's note over the lobby, against a stand-in row for the car's quest, which our tables do not have.
class TutorialWeddingCarPopupTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    OpenGameScene();
    RunSeconds(3);
  }
  /// A new note: each keeps the row it found first.
  void AddPopup() {
    if (_popup) _popup->GetObject().DestroyNow();
    const auto original = Spawn(
        "<Object name='WeddingCar' active='false'><UIView/><TutorialWeddingCarPopup _btnSeek='@Seek'/>"
        "<Object name='Seek'><Button/></Object></Object>");
    _popup = Instantiate(original, Get<Transform>("Canvas/Views"))->GetComponent<BasePopup>();
    original->DestroyNow();
  }
  /// The game's tables with the car's quest as `row` describes it, or without it.
  static void LoadQuest(const std::string& row) {
    auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
    if (!row.empty()) tables["Quest"].push_back(nlohmann::ordered_json::parse(row));
    GameData::Load(tables.dump());
  }
  void ShowAndSeek() {
    _popup->Show(true);
    RunFrames(2);
    Get<Button>("WeddingCar/Seek")->Click();
    RunSeconds(1);
  }

  static Vector3 Placeable(int index) { return MapController::Instance()->GetPlaceable("CH_Hall", index)->Position(); }
  /// The point that the lobby camera glides to.
  static Vector3 FollowedPoint() { return CameraController::Main()->GetTarget()->Position(); }

  Ref<BasePopup> _popup;
};

TEST_F(TutorialWeddingCarPopupTest, SeekMovesTheCameraToTheQuestsObjectAndHides) {
  struct Case {
    const char* row;
    int index;
  };
  // An empty object list falls back to the area's object 95; the hall has fewer, and the map gives its last for it.
  ASSERT_NE(Placeable(2), Placeable(95));
  for (const Case c :
       {Case{R"({"Key": "44940", "Id": 44940, "CompleteAreaKey": "CH_Hall", "CompleteObjIndexes": [2]})", 2},
        Case{R"({"Key": "44940", "Id": 44940, "CompleteAreaKey": "CH_Hall", "CompleteObjIndexes": []})", 95}}) {
    SCOPED_TRACE(c.row);
    LoadQuest(c.row);
    AddPopup();
    CameraController& camera = *CameraController::Main();
    camera.MoveTo(MapController::Instance()->GetPlaceable("CH_Terrace", 3));
    RunSeconds(1);
    ShowAndSeek();
    EXPECT_EQ(FollowedPoint(), Placeable(c.index));
    EXPECT_FALSE(_popup->IsShown());
  }
}

// Tables loaded again later, even without the row, leave the note with the row it found first.
TEST_F(TutorialWeddingCarPopupTest, TheNoteKeepsTheRowItFoundFirst) {
  LoadQuest(R"({"Key": "44940", "Id": 44940, "CompleteAreaKey": "CH_Hall", "CompleteObjIndexes": [2]})");
  AddPopup();
  ShowAndSeek();
  LoadQuest({});
  CameraController::Main()->MoveTo(MapController::Instance()->GetPlaceable("CH_Terrace", 3));
  RunSeconds(1);
  ShowAndSeek();
  EXPECT_EQ(FollowedPoint(), Placeable(2));
}

TEST_F(TutorialWeddingCarPopupTest, WithoutTheQuestsRowSeekDoesNothing) {
  LoadQuest({});
  AddPopup();
  CameraController& camera = *CameraController::Main();
  camera.MoveTo(MapController::Instance()->GetPlaceable("CH_Terrace", 3));
  RunSeconds(1);
  const Vector3 before = FollowedPoint();
  ShowAndSeek();
  EXPECT_EQ(FollowedPoint(), before);
  EXPECT_TRUE(_popup->IsShown());
}

}  // namespace
