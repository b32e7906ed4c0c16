/*
 * Pins down the order and timing of a switch between the lobby's map and the merge board.
 * ScreenSwitchTest records the broker's messages in _told, and the tests start a switch, run an
 * exact time and compare. Work due before the curtain, such as resetting the counters or ending a
 * dialogue, is done inside the Transition call. A second later the messages go out and the scene
 * objects swap; ScreenController's state and the caller's callback come a frame after that. Checks
 * placed between these steps therefore depend on the exact frame count.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "analytics/app_event_data_local.h"
#include "analytics/hub.h"
#include "base/exception.h"
#include "base/message_broker.h"
#include "engine/scene/scene_object.h"
#include "events/board_events.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/flow/screen_transition.h"
#include "lobby/scene/scene_game.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "lobby/ui/hud/top_hud_controller.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"

namespace {

/// The lobby's map and its main board, and what the switch between them tells.
class ScreenSwitchTest : public LobbyTest {
 protected:
  ScreenSwitchTest() {
    OpenGameScene(R"({"IsFirstPlay": 1})");
    RunSeconds(1);
    // The subscriptions start only after the scene has opened and run for a second, so the
    // messages of that opening aren't in _told.
    _listening.Add(MessageBroker::Receive<EnterScreen>().Subscribe([this](const EnterScreen& e) {
      _told.push_back(e.Screen == ScreenState::Lobby ? "enter lobby" : "enter board");
    }));
    _listening.Add(
        MessageBroker::Receive<ClearLobby>().Subscribe([this](const ClearLobby&) { _told.push_back("clear lobby"); }));
    _listening.Add(MessageBroker::Receive<ClearMissionGame>().Subscribe(
        [this](const ClearMissionGame&) { _told.push_back("clear board"); }));
  }
  // Fetched anew on each call, so the helpers still reach the current controller after a test
  // opens another scene.
  static ScreenController& Screens() { return *ScreenController::Instance(); }
  static ScreenState Now() { return Screens().ScreenState().Value(); }
  /// The board's way in, as the HUD's board button takes it.
  void ToBoard() {
    Screens().Transition(ScreenState::MissionGame, {this, [this] {
                                                      _called = true;
                                                      MergeBoardController::Instance()->Init(MergeBoardIdent::Main);
                                                    }});
  }

  std::vector<std::string> _told;
  bool _called = false;
  // Members are destroyed in reverse order, so the subscriptions, declared last, go before the
  // list and flag that the callbacks write to.
  CompositeDisposable _listening;
};

TEST_F(ScreenSwitchTest, ASwitchToTheScreenShownOnlyCallsBack) {
  Screens().Transition(ScreenState::Lobby, {this, [this] { _called = true; }});
  EXPECT_TRUE(_called) << "at once";
  // A real switch would swap the screens after one second, so two seconds of silence show that
  // none was started, not that it is late.
  RunSeconds(2);
  EXPECT_TRUE(_told.empty());
  EXPECT_EQ(Now(), ScreenState::Lobby);
}

// The curtain swaps the screens a second in; the state follows a frame after the swap, with the caller's callback.
TEST_F(ScreenSwitchTest, TheBoardComesASecondInAndTheStateAFrameAfter) {
  ToBoard();
  RunSeconds(0.9f);
  EXPECT_TRUE(_told.empty());
  EXPECT_TRUE(SceneGame::Instance()->IsActiveSelf());
  // This completes the second. The checks below catch the single frame in which the objects have
  // swapped but ScreenController still gives the old state.
  RunSeconds(0.1f);
  ASSERT_EQ(_told, (std::vector<std::string>{"clear lobby", "enter board"}));
  EXPECT_EQ(pingmu_guodu::ScreenState(), ScreenState::MissionGame) << "the curtain's own copy changes first";
  EXPECT_EQ(Now(), ScreenState::Lobby);
  EXPECT_FALSE(_called);
  EXPECT_FALSE(SceneGame::Instance()->IsActiveSelf());
  RunFrames(1);
  EXPECT_TRUE(_called);
  EXPECT_EQ(Now(), ScreenState::MissionGame);
}

TEST_F(ScreenSwitchTest, TheWayBackSetsTheLobbysCountersFirstAndIsAwaitable) {
  ToBoard();
  RunSeconds(2);
  ASSERT_EQ(Now(), ScreenState::MissionGame);
  // Taken while the board is up, so the task stays pending until the state itself turns to Lobby.
  // The messages alone don't complete it, as the checks after the swap show.
  const Task<> back = Screens().WaitUntilScreen(ScreenState::Lobby);
  // A leftover entry on the counters' stack: the way back must remove it as well as put "Lobby"
  // there.
  TopHudController::Instance()->Push("FlowerGarden", TopUIType::Empty);
  _told.clear();
  Screens().Transition(ScreenState::Lobby);
  EXPECT_TRUE(TopHudController::Instance()->ContainsKey("Lobby")) << "before the curtain";
  EXPECT_FALSE(TopHudController::Instance()->ContainsKey("FlowerGarden"));
  RunFrames(2);
  EXPECT_TRUE(HasFlag(TopHudController::Instance()->CurrentUIType(), TopUIType::Jewel)) << "the map's counters";
  RunFrames(58);  // a second in all
  EXPECT_EQ(_told, (std::vector<std::string>{"clear board", "enter lobby"}));
  EXPECT_TRUE(SceneGame::Instance()->IsActiveSelf());
  EXPECT_FALSE(back.IsCompleted());
  RunFrames(2);
  EXPECT_TRUE(back.IsCompleted());
  EXPECT_TRUE(Screens().WaitUntilScreen(ScreenState::Lobby).IsCompleted()) << "on the lobby at once";
}

// The curtain comes down at once, the screens change places behind it a second in, and it goes up with its clip.
TEST_F(ScreenSwitchTest, TheCurtainCoversTheSwapAndGoesUpWithItsClip) {
  const Ref<SceneObject> curtain = Get<SceneObject>("Transition/Curtain");
  const Ref<SceneObject> bar(&LobbyUIController::Instance()->GetObject());
  const Ref<SceneObject> workshop = Get<SceneObject>("Workshop");
  ASSERT_FALSE(curtain->IsActiveSelf());
  ASSERT_TRUE(bar->IsActiveSelf());
  ASSERT_FALSE(workshop->IsActiveSelf());
  ToBoard();
  RunFrames(1);
  EXPECT_TRUE(curtain->IsActiveSelf());
  // With the frame above this is just past the swap at one second, while the clip still runs. The
  // further 0.6 seconds bring it to about 1.67, when the curtain is gone.
  RunSeconds(1.05f);
  EXPECT_TRUE(curtain->IsActiveSelf()) << "its clip runs on past the swap";
  EXPECT_FALSE(bar->IsActiveSelf()) << "the map's own buttons go";
  EXPECT_TRUE(workshop->IsActiveSelf()) << "and the board's come";
  RunSeconds(0.6f);
  EXPECT_FALSE(curtain->IsActiveSelf());

  Screens().Transition(ScreenState::Lobby);
  RunSeconds(2);
  EXPECT_TRUE(bar->IsActiveSelf());
  EXPECT_FALSE(workshop->IsActiveSelf());
  EXPECT_FALSE(curtain->IsActiveSelf());
}

TEST_F(ScreenSwitchTest, AScreenThatIsNeitherIsRefused) {
  // The curtain is called directly with a value that is neither screen. The throw has to come
  // before anything starts, so two seconds later there is still no message, no curtain and no
  // change of state.
  EXPECT_THROW(pingmu_guodu::Instance()->TransitionBehaviour(static_cast<ScreenState>(2), {}),
               ArgumentOutOfRangeException);
  RunSeconds(2);
  EXPECT_TRUE(_told.empty());
  EXPECT_FALSE(Get<SceneObject>("Transition/Curtain")->IsActiveSelf());
  EXPECT_EQ(Now(), ScreenState::Lobby);
}

// A lobby opens on its map, whatever the lobby before it showed: its curtain tells the board to go as it comes.
TEST_F(ScreenSwitchTest, ALobbyOpensOnItsMapWhateverTheOneBeforeShowed) {
  ToBoard();
  RunSeconds(2);
  ASSERT_EQ(Now(), ScreenState::MissionGame);
  _told.clear();
  OpenGameScene("");
  EXPECT_EQ(Now(), ScreenState::Lobby);
  EXPECT_EQ(pingmu_guodu::ScreenState(), ScreenState::Lobby);
  // Both messages are there before any time is run, so they are sent while the scene opens and not
  // by a switch a second later.
  EXPECT_EQ(_told, (std::vector<std::string>{"clear board", "enter lobby"}));
  RunSeconds(1);
  EXPECT_TRUE(SceneGame::Instance()->IsActiveSelf());
  EXPECT_FALSE(Get<SceneObject>("Workshop")->IsActiveSelf());
}

// The messages depend on the target alone: "clear board" is sent although the board wasn't
// showing. The callback still comes, even though the state's value never changes.
TEST_F(ScreenSwitchTest, AForcedSwitchToTheScreenShownSwapsAgainAndKeepsTheState) {
  Screens().TransitionForce(ScreenState::Lobby, {this, [this] { _called = true; }});
  RunSeconds(1.2f);
  EXPECT_EQ(_told, (std::vector<std::string>{"clear board", "enter lobby"}));
  EXPECT_TRUE(_called);
  EXPECT_EQ(Now(), ScreenState::Lobby);
}

TEST_F(ScreenSwitchTest, ADialogueUnderWayEndsOnTheWayToTheBoardOnly) {
  DialogueController::Instance()->StartDiaglogue(300, true).Forget();
  RunSeconds(1);
  ASSERT_TRUE(DialogueController::IsProgress());
  ToBoard();
  EXPECT_FALSE(DialogueController::IsProgress()) << "before the curtain";
  RunSeconds(2);
  Screens().Transition(ScreenState::Lobby);
  RunSeconds(2);
  DialogueController::Instance()->StartDiaglogue(300, true).Forget();
  RunSeconds(1);
  // The forced form is needed here. A plain Transition to the lobby already shown would only call
  // back, and the dialogue's survival would prove nothing.
  Screens().TransitionForce(ScreenState::Lobby);
  EXPECT_TRUE(DialogueController::IsProgress());
}

// The time on a board is told as the board's when the player leaves it; the lobby's before it as the lobby's.
TEST_F(ScreenSwitchTest, ThePlayTimeOfEachScreenIsCountedInWholeSecondsAndReported) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  // Take empties the record, so what was logged during start-up is dropped here and the next Take
  // holds only what the switch to the board reports.
  analytics.Take();
  const int before = User().AppEventData->PlayTimeSec;
  ToBoard();
  RunSeconds(2);
  const std::string entering = analytics.Take();
  EXPECT_THAT(entering, testing::HasSubstr("SESSION_TIME"));
  EXPECT_THAT(entering, testing::HasSubstr("WHERE=Lobby"));
  const int onLobby = User().AppEventData->PlayTimeSec - before;
  // Of the two seconds already run, the first passed before the board appeared, and the way back
  // takes one more before its swap: 1 + 58.7 + 1 = 60.7, reported as 60.
  RunSeconds(58.7f);  // the board has been open 60.7 s when the curtain swaps it away
  Screens().Transition(ScreenState::Lobby);
  RunSeconds(2);
  const std::string leaving = analytics.Take();
  EXPECT_THAT(leaving, testing::HasSubstr("WHERE=MissionGame_Main"));
  EXPECT_THAT(leaving, testing::HasSubstr("HOW_MANY_TIMES=60"));
  EXPECT_EQ(User().AppEventData->PlayTimeSec - before - onLobby, 60);

  // The total stops at six million seconds.
  User().AppEventData->PlayTimeSec = 5'999'990;
  // The total starts 10 seconds short of the limit and the board stays open for about 20, so an
  // unlimited sum would pass 6,000,000.
  ToBoard();
  RunSeconds(20);
  Screens().Transition(ScreenState::Lobby);
  RunSeconds(2);
  EXPECT_EQ(User().AppEventData->PlayTimeSec, 6'000'000);
}

}  // namespace
