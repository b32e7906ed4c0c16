#include "lobby/features/flower_garden/views/garden_entry.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/story/dialogue_controller.h"
#include "support/board_test.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

using GardenEntryTest = BoardTest;

// On another board the garden's own button leads in, whatever the garden's quest: whoever shows it has decided.
TEST_F(GardenEntryTest, TheBoardsGardenButtonOpensTheGardenWithoutAskingForItsQuest) {
  // Far enough in the first town for the garden's board to open, though its quest is still to do.
  OpenGameScene(CookSaveProfile(
      R"(<tutorial><tutorial name=\"Story\" value=\"true\"/></tutorial><progress city=\"NewYork\" region=\"1\")"
      R"( level=\"6\" finish_city=\"NewYork\" finish_region=\"1\" finish_level=\"5\" finish_sublevel=\"2\">)"
      R"(<city name=\"NewYork\"><region index=\"0\" progress=\")" +
      WonLevels(10) + R"(\"/><region index=\"1\" progress=\")" + WonLevels(6) + R"(\"/></city></progress>)"));
  RunSeconds(2);
  MergeBoardController::Instance()->Init(MergeBoardIdent::Main);
  ScreenController::Instance()->TransitionForce(ScreenState::MissionGame);
  RunSeconds(2);
  ASSERT_FALSE(User().Quest->Completed.Contains(2250));
  Get<Button>("Garden/ToGarden")->Click();
  RunSeconds(1);
  EXPECT_EQ(MergeBoardController::Instance()->BoardIdent().Value(), MergeBoardIdent::FlowerGarden);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::TutorialFlowerGarden));
}

// The garden's notice comes when its quest first opens, after the dialogue on screen; a quest already open or done
// brings none.
TEST_F(GardenEntryTest, TheGardensNoticeWaitsForTheDialogueOnScreen) {
  OpenGameScene(R"({"IsFirstPlay": 1})");
  RunSeconds(2);
  const Ref<FlowerGardenSwitch> notice = MakeRef<FlowerGardenSwitch>(Lobby());
  notice->Initialize();
  DialogueController::Instance()->isProgress = true;
  User().Quest->Opened.Add(FlowerGardenSwitch::WatchedQuest);
  RunFrames(2);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::TutorialFlowerGarden));
  DialogueController::Instance()->isProgress = false;
  UIViewController::ShowView(ViewDB::FullDialogue);
  RunFrames(2);
  UIViewController::HideView(ViewDB::FullDialogue);
  RunSeconds(1);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::TutorialFlowerGarden));
  UIViewController::HideView(ViewDB::TutorialFlowerGarden);
  RunSeconds(1);

  // Opened already: nothing more is watched.
  const Ref<FlowerGardenSwitch> again = MakeRef<FlowerGardenSwitch>(Lobby());
  again->Initialize();
  User().Quest->Opened.Remove(FlowerGardenSwitch::WatchedQuest);
  User().Quest->Opened.Add(FlowerGardenSwitch::WatchedQuest);
  RunFrames(2);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::TutorialFlowerGarden));
}

}  // namespace
