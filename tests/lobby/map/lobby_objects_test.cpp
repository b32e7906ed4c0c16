/*
 * Checks how decorations enter a player's collection and how the map's chosen ones are told apart
 * from those merely owned. The fixture fixes the clock and loads a small decoration table first; a
 * test then opens the lobby with a JSON profile, acts through the controller and reads the result
 * from the user's saved data. The last test works on a bare data object and opens no lobby.
 */
#include <gmock/gmock.h>

#include "backend/environment.h"
#include "base/message_broker.h"
#include "economy/game_data.h"
#include "lobby/map/lobby_object_controller.h"
#include "lobby/map/lobby_object_data_local.h"
#include "lobby/map/map_data_local.h"
#include "support/lobby_test.h"
#include "utils/lobby/game_time.h"

namespace {

class LobbyObjectsTest : public LobbyTest {
 protected:
  LobbyObjectsTest() {
    Clock::Set(DateTime(2027, 1, 4, 10, 0, 0));
    GameData::Load(R"({"LobbyObject": [
      {"Key": "Bench_Teal", "MapArea": "CH_Hall", "ChangeableIndex": 2},
      {"Key": "Christmas_0_Mansion_PoolBase", "MapArea": "Mansion", "ChangeableIndex": 1},
      {"Key": "Christmas_0_Mansion_TotalFlowers", "MapArea": "Mansion", "ChangeableIndex": 2},
      {"Key": "Gate_Rose", "MapArea": "MapWinery", "ChangeableIndex": 4, "AdditionalLobbyObject": "Gate_Lamps"}]})");
  }
};

TEST_F(LobbyObjectsTest, ADecorationIsAddedOnceAndAnnouncedEveryTime) {
  // The profile owns the two Deco keys but neither base, so the bases found below were added while
  // the lobby opened.
  OpenLobby(R"({"LobbyObjectData": {"LobbyObjects": {"Christmas_0_Mansion_PoolDeco": {"IsNew": false},
                                                     "Christmas_0_Mansion_TotalFlowersDeco": {"IsNew": false}}}})");
  LobbyObjectDataLocal& owned = *User().LobbyObjectData;
  for (const char* base : {"Christmas_0_Mansion_PoolBase", "Christmas_0_Mansion_TotalFlowers"})
    EXPECT_TRUE(owned.HaveObject(base)) << base << " is repaired at the start";

  std::vector<std::string> announced;
  const Disposable listening = MessageBroker::Receive<AddLobbyObject>().Subscribe(
      [&](const AddLobbyObject& m) { announced.push_back(m.ObjectKey); });
  LobbyObjectController& decorations = *LobbyObjectController::Instance();
  decorations.AddLobbyObject("Bench_Teal");
  EXPECT_TRUE(owned.IsNewObject("Bench_Teal"));
  const DateTime got = owned.LobbyObjects.At("Bench_Teal")->GetTime;
  EXPECT_EQ(got, AppUtils::GetGameTime());
  // Selecting clears the new mark, so the check after the second add would catch an add that sets
  // it again.
  owned.SelectObject("Bench_Teal");
  // A day passes between the two adds; with the clock still, an overwritten GetTime would go
  // unnoticed.
  Clock::Set(DateTime(2027, 1, 5, 10, 0, 0));
  decorations.AddLobbyObject("Bench_Teal");
  EXPECT_FALSE(owned.IsNewObject("Bench_Teal"));
  EXPECT_EQ(owned.LobbyObjects.At("Bench_Teal")->GetTime, got);
  EXPECT_THAT(announced, testing::ElementsAre("Bench_Teal", "Bench_Teal"));

  // A key without a table row is refused with one logged error and leaves the collection as it
  // was.
  decorations.AddLobbyObject("Nowhere");
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Lobby object Nowhere key value error")));
  EXPECT_FALSE(owned.HaveObject("Nowhere"));
  EXPECT_FALSE(decorations.StartChange("Nowhere"));
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Lobby object Nowhere conversion failed")));
}

TEST_F(LobbyObjectsTest, TheWinerysFrontGateBringsItsBaseAndItsCompanion) {
  OpenLobby();
  LobbyObjectController::Instance()->AddLobbyObject("Gate_Rose");
  const LobbyObjectDataLocal& owned = *User().LobbyObjectData;
  EXPECT_TRUE(owned.HaveObject("Default_FrontGate_CustomBase"));
  EXPECT_TRUE(owned.HaveObject("Gate_Lamps"));
  // The gate's own row has index 4, while its base is set at index 3 of the same area, with image
  // 0.
  const ChangeableObjData* base = User().MapData->GetChangeable("MapWinery", 3);
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->DataKey, "Default_FrontGate_CustomBase");
  EXPECT_EQ(base->ImageIndex, 0);
  // Owning is not enough: the gate was added but not set on the map. The bench is the reverse
  // case, set at its row's area and index without being added here.
  EXPECT_FALSE(LobbyObjectController::Instance()->IsCurrentSelected("Gate_Rose"));
  User().MapData->SetChangeable("CH_Hall", 2, "Bench_Teal", 1);
  EXPECT_TRUE(LobbyObjectController::Instance()->IsCurrentSelected("Bench_Teal"));
}

// The board editor has no map to place on and no player's collection to mend.
TEST_F(LobbyObjectsTest, TheBoardEditorHasNoDecorationsController) {
  GlobalVars::SetBoardEditor(true);
  OpenLobby(R"({"LobbyObjectData": {"LobbyObjects": {"Christmas_0_Mansion_PoolDeco": {"IsNew": false}}}})");
  // The flag matters while the lobby opens. It is off again before the checks, so the absent
  // controller comes from that opening.
  GlobalVars::SetBoardEditor(false);
  EXPECT_FALSE(LobbyObjectController::Instance());
  EXPECT_FALSE(User().LobbyObjectData->HaveObject("Christmas_0_Mansion_PoolBase"));
}

TEST_F(LobbyObjectsTest, ATalkingObjectsProgressIsStampedWithTheGameTime) {
  LobbyObjectDataLocal owned;
  // A key with no record reads as index 0, not as a null record.
  EXPECT_EQ(owned.GetInteractiveDialogueData("Magnolia")->index, 0);
  owned.SetInteractiveDialogueIndex("Gull", 3);
  EXPECT_EQ(owned.GetInteractiveDialogueData("Gull")->index, 3);
  EXPECT_EQ(owned.GetInteractiveDialogueData("Gull")->latestInteractTime, AppUtils::GetGameTime());
}

}  // namespace
