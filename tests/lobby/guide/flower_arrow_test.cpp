#include "boot/profile/profile_records.h"
#include "cooking/state/campaign/controller_progress.h"
#include "engine/driver/screen_survey.h"
#include "engine/input/input.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/map/interaction_objects.h"
#include "lobby/scene/camera_controller.h"
#include "support/lobby_test.h"
#include "views/ui_view_controller.h"

namespace {

using FlowerArrowTest = LobbyTest;

// Before the garden opens the arrow tells what it is; afterwards it leads to the garden's board.
TEST_F(FlowerArrowTest, TheArrowExplainsTheLockedGardenAndLeadsToTheOpenOne) {
  OpenGameScene(R"({"IsFirstPlay": 1})");
  RunSeconds(2);
  const auto arrow = Get<InteractionObj>("FlowerArrow");
  EXPECT_EQ(arrow->interactionType(), InteractionType::FlowerTips);
  arrow->OnClicked();
  RunSeconds(1);
  EXPECT_TRUE(UIViewController::CheckView("TutorialFlowerGarden"));
  EXPECT_EQ(ScreenController::Instance()->ScreenState().Value(), ScreenState::Lobby);

  OpenGameScene(R"({"IsFirstPlay": 1, "Quest": {"Completed": [2250]}})");
  RunSeconds(2);
  Get<InteractionObj>("FlowerArrow")->OnClicked();
  RunSeconds(3);
  EXPECT_EQ(ScreenController::Instance()->ScreenState().Value(), ScreenState::MissionGame);
  EXPECT_EQ(MergeBoardController::OpenBoard(), MergeBoardIdent::FlowerGarden);
}

// A press that moves ten pixels is still a tap on the arrow; one that moves eleven pans the map.
TEST_F(FlowerArrowTest, APressThatMovesMoreThanTenPixelsIsNoTap) {
  for (const auto& [moved, taps] : {std::pair{10.0f, true}, std::pair{11.0f, false}}) {
    OpenGameScene(
        R"({"IsFirstPlay": 1, "CookSaveData": "<root><tutorial><tutorial name=\"Story\" value=\"true\"/></tutorial></root>"})");
    RunSeconds(2);
    CameraController::Main()->MoveTo(Get<Transform>("FlowerArrow"));
    RunSeconds(2);
    const auto found = ScreenSurvey().Find("FlowerArrow");
    ASSERT_FALSE(found.empty());
    const auto reach = ScreenSurvey::ReachablePoint(found[0]);
    ASSERT_TRUE(reach);
    const Vector2 at = *reach;
    Input::Post({.Kind = InputEvent::Type::Down, .Position = at});
    RunFrames(2);
    Input::Post({.Kind = InputEvent::Type::Move, .Position = at - Vector2(moved, 0)});
    RunFrames(2);
    Input::Post({.Kind = InputEvent::Type::Up, .Position = at - Vector2(moved, 0)});
    RunSeconds(1);
    EXPECT_EQ(UIViewController::CheckView("TutorialFlowerGarden"), taps) << moved;
  }
}

// The lobby's garden button asks for the garden's quest as the arrow does; a tap before it only explains.
TEST_F(FlowerArrowTest, TheLobbysGardenButtonExplainsTheLockedGardenAndOpensTheOpenOne) {
  for (const bool isOpen : {false, true}) {
    OpenGameScene(isOpen ? R"({"IsFirstPlay": 1, "Quest": {"Completed": [2250]}})" : R"({"IsFirstPlay": 1})");
    RunSeconds(2);
    // The button stands once the kitchens are far enough; that is the button's own test, not this one.
    Get("GardenButton")->SetActive(true);
    RunFrames(1);
    Tap(AreaOf("GardenButton").Center());
    RunSeconds(3);
    EXPECT_EQ(UIViewController::CheckView("TutorialFlowerGarden"), !isOpen) << isOpen;
    EXPECT_EQ(ScreenController::Instance()->ScreenState().Value(),
              isOpen ? ScreenState::MissionGame : ScreenState::Lobby)
        << isOpen;
    if (isOpen) EXPECT_EQ(MergeBoardController::OpenBoard(), MergeBoardIdent::FlowerGarden);
  }
}

// The garden is where energy starts to matter: its first opening turns the energy reminder on, once a profile.
TEST_F(FlowerArrowTest, TheGardensFirstOpeningTurnsTheEnergyReminderOnOnlyOnce) {
  for (const bool before : {false, true}) {
    OpenGameScene(
        Format(R"({{"IsFirstPlay": 1, "Settings": {{"FirstUnLockEnergy": {0}}}}})", before ? "true" : "false"));
    RunSeconds(1);
    Controller_Progress& progress = *Controller_Progress::Instance();
    while (progress.MaxLevelGlobalIndex() <= 14)
      progress.ApplyFinishLevel(progress.MaxLevelId(), {}, true, false, 0, 0, false);
    User().Settings->OptionNotification_Energy = false;
    User().Quest->Completed.Add(2250);
    RunFrames(2);
    EXPECT_TRUE(User().Settings->FirstUnLockEnergy) << before;
    EXPECT_EQ(User().Settings->OptionNotification_Energy.Value(), !before) << before;
  }
}

}  // namespace
