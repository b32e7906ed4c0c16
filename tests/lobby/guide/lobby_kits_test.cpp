#include <gtest/gtest.h>

#include <memory>

#include "base/format.h"

#include "boot/profile/profile_records.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/tutorials/tutorial_kit.h"
#include "cooking/tutorials/tutorial_ui_target.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "lobby/features/quests/quest_data.h"
#include "lobby/ui/level/regional_level.h"
#include "lobby/ui/regional/regional_popup.h"
#include "support/lobby_test.h"
#include "utils/lobby/term_format.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

/// The lobby of a player who has won the first levels, with its HUD and popups, and no lesson running.
class LobbyKitsTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    Open(1);
  }
  /// A lobby with the first `won` levels of the first region won.
  void Open(int won) {
    std::string levels;
    for (int i = 0; i < won; ++i) levels += Format("{0},30,1|", i);
    const std::string save = Format(
        R"(<root client=\"10000\" version=\"7\"><progress city=\"NewYork\" region=\"0\" level=\"{0}\" )"
        R"(finish_city=\"NewYork\" finish_region=\"0\" finish_level=\"{1}\" finish_sublevel=\"0\" )"
        R"(unlocked_max_city=\"NewYork\" unlocked_max_region=\"0\" unlocked_max_level=\"{0}\" )"
        R"(started_max_city=\"NewYork\" started_max_region=\"0\" started_max_level=\"{0}\" total_winCount=\"{0}\">)"
        R"(<city name=\"NewYork\"><region index=\"0\" progress=\"{2}\"/></city></progress></root>)",
        won, won - 1, levels);
    OpenGameScene(R"({"IsFirstPlay":1,"CookSaveData":")" + save + R"("})");
    RunSeconds(2);
  }
  /// Runs a step of a kit to its end, as the display awaits it.
  static void Await(const Task<>& step, float seconds = 5) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !step.IsCompleted(); ++i) RunFrames(1);
    ASSERT_TRUE(step.IsCompleted());
  }
  static std::string QuestText(int questId) { return AppUtils::TermFormat(QuestData::GetData(questId)->Desc); }
};

// The first task's lesson announces the first task as it unlocks the task button, with the quests still kept back;
// its last step lets quests in and announces the second.
TEST_F(LobbyKitsTest, TheFirstTasksLessonAnnouncesTheFirstTaskAndTheSecondOnlyAtItsLastStep) {
  GameLockSetting& locks = *User().GameLockSetting;
  const std::unique_ptr<ITutorialKit> kit = TutorialKitCreator::Create("FixTask");
  ASSERT_TRUE(kit);
  const Ref<SceneObject> card = Get<SceneObject>("NewQuest");
  const Ref<Text> text = Get<Text>("NewQuest/Description");
  ASSERT_FALSE(card->IsActiveSelf());
  Await(kit->HandleStepChange({}, 1));
  EXPECT_TRUE(locks.TaskButton);
  EXPECT_FALSE(locks.TaskUnlock);
  RunFrames(2);
  EXPECT_TRUE(card->IsActiveSelf());
  EXPECT_EQ(text->GetText(), QuestText(1010));
  RunSeconds(3);
  ASSERT_FALSE(card->IsActiveSelf());

  Await(kit->HandleStepChange({}, 6));
  EXPECT_TRUE(locks.TaskUnlock);
  RunFrames(2);
  EXPECT_TRUE(card->IsActiveSelf());
  EXPECT_EQ(text->GetText(), QuestText(1020));
  ASSERT_NE(QuestText(1010), QuestText(1020));
}

// The free upgrade's lesson keys the plates in the store, shows their price as nothing, and then picks the second level
// of the first region for the player to play.
TEST_F(LobbyKitsTest, TheFreeUpgradesLessonKeysThePlatesPricesThemAtNothingAndPicksTheSecondLevel) {
  const Ref<RegionalPopup> popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, std::string("NewYork"));
  ASSERT_TRUE(popup);
  RunSeconds(1);
  popup->OpenUpgrades(0);
  RunSeconds(1);
  const std::unique_ptr<ITutorialKit> kit = TutorialKitCreator::Create("ShopUpgrade");
  ASSERT_TRUE(kit);
  Await(kit->HandleStepChange({}, 1));
  const Ref<TutorialUITarget> plates = TutorialUITarget::Find(TutorialTargetType::region_shopUpgrade_plate);
  ASSERT_TRUE(plates);
  EXPECT_TRUE(plates->Button) << "a tap on it is the plates' own";
  Tap(plates->Rect().WorldRect().Center() - OnScreen({}));
  RunSeconds(0.5f);
  const Ref<Text> price = Get<Text>("Detail/Buy/Price/Amount");
  ASSERT_NE(price->GetText(), "0") << "the plates cost something";
  Await(kit->HandleStepChange({}, 2));
  EXPECT_EQ(price->GetText(), "0");

  ASSERT_NE(popup->Levels()->Selected(), LevelId("NewYork", 0, 1));
  Await(kit->HandleStepChange({}, 4));
  RunSeconds(1);
  EXPECT_EQ(popup->Levels()->Selected(), LevelId("NewYork", 0, 1));
}

// The ticket's lesson opens the first region on its seventh level, chosen, and keys that level's thumbnail for its
// step, which a tap anywhere ends.
TEST_F(LobbyKitsTest, TheTicketsLessonChoosesTheSeventhLevelAndKeysItsThumbnail) {
  Open(7);
  const std::unique_ptr<ITutorialKit> kit = TutorialKitCreator::Create("Ticket");
  ASSERT_TRUE(kit);
  EXPECT_TRUE(kit->HandleStepChange({}, 1).IsCompleted());
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::Regional)) << "only its first step opens the region";
  Await(kit->HandleStepChange({}, 0));
  const Ref<RegionalPopup> popup = UIViewController::GetView<RegionalPopup>(ViewDB::Regional, false);
  ASSERT_TRUE(popup && UIViewController::CheckView(ViewDB::Regional));
  RunSeconds(1);
  EXPECT_EQ(popup->Levels()->Selected(), LevelId("NewYork", 0, 6));
  const Ref<TutorialUITarget> thumb = TutorialUITarget::Find(TutorialTargetType::region_level);
  ASSERT_TRUE(thumb);
  const Ref<RegionalLevelThumbItem> item = thumb->GetComponent<RegionalLevelThumbItem>();
  ASSERT_TRUE(item);
  EXPECT_EQ(item->levelId, LevelId("NewYork", 0, 6));
  EXPECT_FALSE(thumb->IsRaycastLocationValid) << "shown, not pressed";
  kit->Finish();
  EXPECT_TRUE(TutorialUITarget::Find(TutorialTargetType::region_level)) << "the thumbnail stays as it is";
}

// The booster and oven lead-ins begin in the first town's region popup, on the level the player is to play next; the
// sugar lead-in, which begins over it, opens nothing.
TEST_F(LobbyKitsTest, TheLeadInsOpenTheFirstTownOnItsNextLevel) {
  for (const auto& [lesson, opens] : {std::pair{"BoosterFreeze", true}, {"Gift", true}, {"BoosterSugar", false}}) {
    SCOPED_TRACE(lesson);
    const std::unique_ptr<ITutorialKit> kit = TutorialKitCreator::Create(lesson);
    ASSERT_TRUE(kit);
    RunSeconds(1);
    EXPECT_EQ(bool(UIViewController::CheckView(ViewDB::Regional)), opens);
    if (!opens) continue;
    const Ref<RegionalPopup> popup = UIViewController::GetView<RegionalPopup>(ViewDB::Regional, false);
    EXPECT_EQ(popup->CityName(), "NewYork");
    EXPECT_EQ(popup->Levels()->Selected(), LevelId("NewYork", 0, 1));
    UIViewController::HideView(ViewDB::Regional);
    RunSeconds(1);
  }
}

// The oven's lesson hands the screen to the batch's reward popup after its Collect: its next step waits for that popup
// to close, and a little more.
TEST_F(LobbyKitsTest, TheOvensLessonWaitsForTheBatchsRewardToClose) {
  const std::unique_ptr<ITutorialKit> kit = TutorialKitCreator::Create("Gift");
  ASSERT_TRUE(kit);
  UIViewController::HideView(ViewDB::Regional);
  RunSeconds(1);
  Await(kit->HandleStepChange({}, 1));
  UIViewController::ShowView(ViewDB::CookReward);
  RunSeconds(1);
  ASSERT_TRUE(UIViewController::CheckView(ViewDB::CookReward));
  const Task<> step = kit->HandleStepChange({}, 2);
  RunSeconds(2);
  EXPECT_FALSE(step.IsCompleted()) << "the reward is still read";
  UIViewController::HideView(ViewDB::CookReward);
  Await(step);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::CookReward));
}

// The chests' lesson grants its tickets each time its step comes from another, shown in the reward popup and then the
// chests; its step shown again over the same chests, as when their popup was closed under it, grants nothing twice.
TEST_F(LobbyKitsTest, TheChestsLessonGrantsItsTicketsEachTimeItsStepComesFromAnother) {
  Controller_Chests& chests = *Controller_Chests::Instance();
  const std::unique_ptr<ITutorialKit> kit = TutorialKitCreator::Create("Chest");
  ASSERT_TRUE(kit);
  const auto shown = [](const char* view) { return bool(UIViewController::CheckView(view)); };
  const auto grant = [&](int step) {
    const float before = chests.GetCurCount(ChestName::Bronze);
    const Task<> routine = kit->HandleStepChange({}, step);
    RunSeconds(1);
    if (shown(ViewDB::CookReward)) {
      EXPECT_FALSE(routine.IsCompleted()) << "the chests wait for the reward to be read";
      UIViewController::HideView(ViewDB::CookReward);
    }
    Await(routine);
    RunSeconds(1);
    EXPECT_TRUE(shown(ViewDB::Chests));
    UIViewController::HideView(ViewDB::Chests);
    RunSeconds(1);
    return chests.GetCurCount(ChestName::Bronze) - before;
  };
  const float tickets = static_cast<float>(chests.GetMaxCount(ChestName::Bronze));
  ASSERT_GT(tickets, 0);
  EXPECT_FLOAT_EQ(grant(2), tickets);
  EXPECT_FLOAT_EQ(grant(2), 0) << "the same step again";
  Await(kit->HandleStepChange({}, 1));
  EXPECT_FLOAT_EQ(grant(2), tickets) << "back into the step from the one before";
}

}  // namespace
