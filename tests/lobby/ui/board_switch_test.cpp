#include "cooking/state/campaign/controller_progress.h"
#include "lobby/ui/buttons/button_move_to_mission_game.h"
#include "support/cooking_test.h"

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

}  // namespace
