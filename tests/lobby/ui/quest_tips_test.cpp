#include <gtest/gtest.h>

#include "boot/title/fake_loading.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/scene/scene_object.h"
#include "events/lobby_events.h"
#include "framework/events/event_manager.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/quests/quest_data.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "lobby/ui/widgets/quest_widgets.h"
#include "support/lobby_test.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

/// The lobby past its first start, with its first task open.
class QuestTipsTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    OpenGameScene(R"({"IsFirstPlay": 1})");
    RunSeconds(2);
  }
  /// The star price of the first open task.
  static int Cost() {
    for (const int id : QuestController::Instance()->GetOpenedQuestList()) {
      if (const auto* row = QuestData::GetData(id); row && !row->NeedItemCount.empty())
        return row->NeedItemCount.front();
    }
    return -1;
  }
  /// Whether the stars' change brings the hint.
  static bool Hints(bool isAdd, int from, int to) {
    EventManager::Fire(UpdateStar{isAdd, from, to});
    RunSeconds(1);
    const bool shown = Get("QuestHint")->IsActiveSelf();
    RunSeconds(10);  // the hint plays out
    return shown;
  }
};

// A gain hints when it has just made a task affordable; a spending when a task is still affordable after it.
TEST_F(QuestTipsTest, TheHintComesWhenStarsJustPayForATaskOrStillDoAfterASpending) {
  const int cost = Cost();
  ASSERT_GT(cost, 0);
  ASSERT_FALSE(Get("QuestHint")->IsActiveSelf());
  EXPECT_TRUE(Hints(true, cost - 1, cost + 1));
  EXPECT_FALSE(Hints(true, cost, cost + 2)) << "it was affordable before";
  EXPECT_TRUE(Hints(false, cost + 2, cost));
  EXPECT_FALSE(Hints(false, cost, cost - 1));
}

// A hint asked for under the loading cover waits for it to go, and half a second more; a second ask meanwhile adds no
// second showing.
TEST_F(QuestTipsTest, TheHintWaitsForTheLoadingCoverAndASecondAskMeanwhileAddsNothing) {
  const int cost = Cost();
  ASSERT_GT(cost, 0);
  const Ref<FakeLoading> cover = Manager_Window::Instance().FakeLoading();
  ASSERT_TRUE(cover);
  cover->GetObject().SetActive(true);
  EventManager::Fire(UpdateStar{true, cost - 1, cost});
  RunSeconds(1);
  EventManager::Fire(UpdateStar{true, cost - 1, cost});
  RunSeconds(1);
  EXPECT_FALSE(Get("QuestHint")->IsActiveSelf());
  cover->GetObject().SetActive(false);
  RunSeconds(0.3f);
  EXPECT_FALSE(Get("QuestHint")->IsActiveSelf());
  RunSeconds(0.5f);
  EXPECT_TRUE(Get("QuestHint")->IsActiveSelf());
  RunSeconds(10);
  ASSERT_FALSE(Get("QuestHint")->IsActiveSelf());
  RunSeconds(3);
  EXPECT_FALSE(Get("QuestHint")->IsActiveSelf()) << "shown once";
}

// A lesson that runs when the hint is due drops it: it does not come once the lesson ends.
TEST_F(QuestTipsTest, ALessonDropsTheHintRatherThanPuttingItOff) {
  const int cost = Cost();
  ASSERT_TRUE(Controller_Tutorial::Instance()->TryBeginTutorial("FirstLose"));
  EventManager::Fire(UpdateStar{true, cost - 1, cost});
  RunSeconds(2);
  EXPECT_FALSE(Get("QuestHint")->IsActiveSelf());
  Controller_Tutorial::Instance()->FinishTutorial("FirstLose");
  RunSeconds(2);
  EXPECT_FALSE(Get("QuestHint")->IsActiveSelf());
}

// The hint opens the quests, closing the region popup in their way; not while a lesson runs.
TEST_F(QuestTipsTest, TheHintOpensTheQuestsAndClosesTheRegionPopup) {
  const Ref<WidgetQuestTips> hint = LobbyUIController::Instance()->WidgetQuestTips;
  ASSERT_TRUE(Controller_Tutorial::Instance()->TryBeginTutorial("FirstLose"));
  hint->ShowQuestPopup();
  RunSeconds(1);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::Quest));
  Controller_Tutorial::Instance()->FinishTutorial("FirstLose");
  RunSeconds(1);
  UIViewController::ShowView(ViewDB::Regional, std::string("NewYork"));
  RunSeconds(1);
  ASSERT_TRUE(UIViewController::CheckView(ViewDB::Regional));
  hint->ShowQuestPopup();
  RunSeconds(1);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::Quest));
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::Regional));
}

}  // namespace
