#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "events/lobby_events.h"
#include "framework/events/event_manager.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/quests/quest_data.h"
#include "support/lobby_test.h"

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

}  // namespace
