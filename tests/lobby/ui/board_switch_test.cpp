#include "analytics/app_event_data_local.h"
#include "boot/profile/profile_records.h"
#include "cooking/state/campaign/controller_progress.h"
#include "engine/ui/button.h"
#include "events/lobby_events.h"
#include "framework/events/event_manager.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/ui/buttons/button_move_to_mission_game.h"
#include "support/cooking_test.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

using BoardSwitchTest = CookingTest;

// The garden opens past the first town's fifteenth level, whatever its quest; the main board is always open.
TEST_F(BoardSwitchTest, TheGardensBoardOpensOnlyPastTheFirstTownsFifteenthLevel) {
  StartCooking(R"({"Quest": {"Completed": [2250]}})");
  Controller_Progress& progress = *Controller_Progress::Instance();
  ASSERT_EQ(progress.MaxCityName(), "NewYork");
  while (progress.MaxLevelGlobalIndex() < 14)
    progress.ApplyFinishLevel(progress.MaxLevelId(), {}, true, false, 0, 0, false);
  ASSERT_EQ(progress.MaxLevelGlobalIndex(), 14);
  EXPECT_FALSE(ButtonMoveToMissionGame::IsOpened(MergeBoardIdent::FlowerGarden));
  EXPECT_TRUE(ButtonMoveToMissionGame::IsOpened(MergeBoardIdent::Main));
  EXPECT_FALSE(ButtonMoveToMissionGame::IsOpened(MergeBoardIdent::Season));

  progress.ApplyFinishLevel(progress.MaxLevelId(), {}, true, false, 0, 0, false);
  EXPECT_TRUE(ButtonMoveToMissionGame::IsOpened(MergeBoardIdent::FlowerGarden));
}

// Past the fifteenth level the garden's button stands, but until its quest is done a tap explains the garden; the
// quest's completion turns the energy reminders on, once for good.
TEST_F(BoardSwitchTest, TheGardensButtonExplainsItUntilItsQuestAndItsUnlockTurnsOnTheEnergyRemindersOnce) {
  OpenGameScene(CookSaveProfile(
      R"(<tutorial><tutorial name=\"Story\" value=\"true\"/><tutorial name=\"FixTask\" value=\"true\"/>)"
      R"(<tutorial name=\"ShopUpgrade\" value=\"true\"/></tutorial><progress city=\"NewYork\" region=\"1\")"
      R"( level=\"6\" finish_city=\"NewYork\" finish_region=\"1\" finish_level=\"5\" finish_sublevel=\"2\">)"
      R"(<city name=\"NewYork\"><region index=\"0\" progress=\")" +
      WonLevels(10) + R"(\"/><region index=\"1\" progress=\")" + WonLevels(6) + R"(\"/></city></progress>)"));
  RunSeconds(3);
  ASSERT_TRUE(ButtonMoveToMissionGame::IsOpened(MergeBoardIdent::FlowerGarden));
  ASSERT_TRUE(Get("GardenButton")->IsActiveSelf());
  EXPECT_TRUE(Get("GardenButton/Lock")->IsActiveSelf());
  Get<Button>("GardenButton")->Click();
  RunSeconds(1);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::TutorialFlowerGarden));
  EXPECT_EQ(ScreenController::Instance()->ScreenState().Value(), ScreenState::Lobby);
  UIViewController::HideView(ViewDB::TutorialFlowerGarden);

  SettingsLocal& settings = *User().Settings;
  settings.OptionNotification_Energy = false;
  User().Quest->Completed.Add(2250);
  RunFrames(2);
  EXPECT_TRUE(settings.FirstUnLockEnergy);
  EXPECT_TRUE(settings.OptionNotification_Energy.Value());
  EXPECT_TRUE(Get("GardenButton/Open")->IsActiveSelf());

  // A later unlock, as another load of the profile meets it, leaves the reminders as the player set them.
  settings.OptionNotification_Energy = false;
  const Ref<SceneObject> later =
      Spawn("<Object name='LaterGarden'><Button/><ButtonMoveToMissionGame Board='FlowerGarden'/></Object>");
  RunFrames(2);
  EXPECT_FALSE(settings.OptionNotification_Energy.Value());
  later->Destroy();
  RunFrames(2);

  // The garden's lesson asks for its board: only the garden's button answers, with one switch, and the garden opens.
  const auto& clicked = User().AppEventData->LobbyDailyData.LobbyHUDButtonClicked;
  const int switches = clicked.GetOr(LobbyHUDButtonCategory::Missiongame, 0);
  EventManager::Fire(ForceOpenMissionGame{});
  RunSeconds(2);
  EXPECT_EQ(clicked.GetOr(LobbyHUDButtonCategory::Missiongame, 0), switches + 1);
  EXPECT_EQ(ScreenController::Instance()->ScreenState().Value(), ScreenState::MissionGame);
  EXPECT_EQ(MergeBoardController::OpenBoard(), MergeBoardIdent::FlowerGarden);
}

// The board's home button counts its tap as the board's exit and takes the player back to the lobby.
TEST_F(BoardSwitchTest, TheBoardsHomeButtonCountsAnExitAndGoesBackToTheLobby) {
  OpenGameScene(R"({"IsFirstPlay": 1})");
  RunSeconds(3);
  const auto state = [] { return ScreenController::Instance()->ScreenState().Value(); };
  ScreenController::Instance()->Transition(ScreenState::MissionGame,
                                           [] { MergeBoardController::Instance()->Init(MergeBoardIdent::Main); });
  RunSeconds(3);
  ASSERT_EQ(state(), ScreenState::MissionGame);
  const auto& clicked = User().AppEventData->LobbyDailyData.MissionGameButtonClicked;
  const int exits = clicked.GetOr(MissiongameButtonCategory::Exit, 0);
  Get<Button>("Home")->Click();
  RunSeconds(3);
  EXPECT_EQ(clicked.GetOr(MissiongameButtonCategory::Exit, 0), exits + 1);
  EXPECT_EQ(state(), ScreenState::Lobby);
}

}  // namespace
