#include <gtest/gtest.h>

#include "base/message_broker.h"
#include "engine/render/text.h"
#include "engine/scene/transform.h"
#include "events/board_events.h"
#include "lobby/features/flower_garden/flower_garden_inventory_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/guide/guide_controller.h"
#include "lobby/guide/guide_dialog.h"
#include "lobby/guide/guide_hand_click.h"
#include "support/board_test.h"
#include "views/ui_view_controller.h"

namespace {

using enum ItemType;
using enum TutorialStep;

constexpr const char* GardenOpen = R"({"IsFirstPlay": 1, "Quest": {"Completed": [2250]}})";

class FlowerGuideStepsTest : public BoardTest {
 protected:
  static bool Finished(TutorialStep step) { return GuideController::Instance()->IsFinish(step); }
  static void ToGarden() {
    MergeBoardController::Instance()->Init(MergeBoardIdent::FlowerGarden);
    ScreenController::Instance()->TransitionForce(ScreenState::MissionGame);
    RunSeconds(2);
  }
  static void ToMap() {
    ScreenController::Instance()->TransitionForce(ScreenState::Lobby);
    RunSeconds(2);
  }
  static std::string DialogTerm() {
    const auto dialog = UIViewController::CheckView<GuideDialog>(ViewDB::GuideDialog);
    return dialog && dialog->GetObject().IsActiveInHierarchy() ? dialog->ShownTerm() : std::string();
  }
};

TEST_F(FlowerGuideStepsTest, TheFirstVisitIsRecordedWhenTheGardenShowsOrAtOnceIfItShowsAlready) {
  OpenGameScene(GardenOpen);
  RunSeconds(1);
  EXPECT_FALSE(Finished(FlowerGarden_FirstMissionGame)) << "the map shows";
  ToGarden();
  EXPECT_TRUE(Finished(FlowerGarden_FirstMissionGame));

  // The garden shown before its task is done: the step is made then, and finishes at once.
  OpenGameScene(R"({"IsFirstPlay": 1})");
  RunSeconds(1);
  ToGarden();
  EXPECT_FALSE(Finished(FlowerGarden_FirstMissionGame));
  User().Quest->Completed.Add(2250);
  RunFrames();
  EXPECT_TRUE(Finished(FlowerGarden_FirstMissionGame));
}

TEST_F(FlowerGuideStepsTest, OnlyAGardenFlowerAtTheTopOfItsChainFinishesTheSpawnStep) {
  OpenGameScene(GardenOpen);
  RunSeconds(1);
  ToGarden();
  // Below the top of its chain; the top of a chain that is no flower.
  Put(hua_yujinxiang_03, {0, 0});
  Put(hua_shui_07, {1, 0});
  RunFrames();
  EXPECT_FALSE(Finished(FlowerGarden_SpawnMaxFlower));
  Put(hua_yujinxiang_04, {2, 0});
  RunSeconds(0.5);
  EXPECT_TRUE(Finished(FlowerGarden_SpawnMaxFlower));
  EXPECT_EQ(DialogTerm(), "Tutorial_flower_dialogue2");
  // One line per confirmation.
  ASSERT_TRUE(GuideDialog::TakeBackKey());
  RunFrames(2);
  EXPECT_EQ(DialogTerm(), "Tutorial_flower_dialogue3");
}

// With nothing chosen, the card's hint gives way to the guide's box, which tells the same, and no empty half card
// stands beside the box; the hint comes back once the box closes.
TEST_F(FlowerGuideStepsTest, TheGardenHintGivesWayToTheGuideBox) {
  OpenGameScene(GardenOpen);
  RunSeconds(1);
  ToGarden();
  Put(hua_yujinxiang_04, {2, 0});
  RunSeconds(0.5);
  ASSERT_EQ(DialogTerm(), "Tutorial_flower_dialogue2");
  const auto hint = Get<Text>("BoardBar/Info/GardenIdle/Hint");
  ASSERT_TRUE(hint->IsActiveInHierarchy());
  EXPECT_EQ(hint->Alpha(), 0);
  for (const char* aside : {"BoardBar/Info/Aside", "BoardBar/Info/GardenAside"}) {
    EXPECT_FALSE(Get(aside)->IsActiveInHierarchy()) << aside;
  }

  ASSERT_TRUE(GuideDialog::TakeBackKey());
  ASSERT_TRUE(GuideDialog::TakeBackKey());
  RunSeconds(0.5);
  EXPECT_EQ(DialogTerm(), "");
  EXPECT_EQ(hint->Alpha(), 1) << "back once the box closes";
}

TEST_F(FlowerGuideStepsTest, ABasketChangeCountsOnlyWhileTheBoardShows) {
  OpenGameScene(GardenOpen);
  RunSeconds(1);
  const auto basket = Resolve<FlowerGardenInventoryController>();
  ASSERT_TRUE(basket->AddItem(hua_xiangrikui_04));
  RunFrames();
  EXPECT_FALSE(Finished(FlowerGarden_FirstInventory)) << "the map shows";
  ToGarden();
  ASSERT_TRUE(basket->RemoveItem(hua_xiangrikui_04));
  RunSeconds(0.5);
  EXPECT_TRUE(Finished(FlowerGarden_FirstInventory));
  EXPECT_EQ(DialogTerm(), "Tutorial_flower_dialogue4");
}

TEST_F(FlowerGuideStepsTest, AReadyQuestBringsTheHandAndTheFirstWorkTakesAnyHandAway) {
  OpenGameScene(GardenOpen);
  RunSeconds(1);
  ToGarden();
  const Ref<Transform> shed = Get<Transform>("Factory0/Quest");
  // Work that starts before any quest was ready still finishes its step, and takes another's hand.
  GuideHandClick::Spawn(Get<Transform>("Basket"));
  RunFrames(2);
  ASSERT_TRUE(GuideHandClick::IsShow());
  MessageBroker::Publish(FlowerFactoryStartWork{});
  RunFrames(2);
  EXPECT_TRUE(Finished(FlowerGarden_FactoryFirstWork));
  EXPECT_FALSE(GuideHandClick::IsShow());

  MessageBroker::Publish(FlowerFactoryQuestReady{shed});
  RunFrames(2);
  EXPECT_TRUE(Finished(FlowerGarden_FactoryFirstQuestReady));
  EXPECT_TRUE(GuideHandClick::IsShow());
}

}  // namespace
