#include <gtest/gtest.h>

#include "base/message_broker.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/ui/window_events/helper_window.h"
#include "framework/config/configs_loader.h"
#include "lobby/features/passes/season_pass_local.h"
#include "lobby/flow/first_view_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/ui/views/ui_view_controller.h"
#include "support/lobby_test.h"

namespace {

class FirstViewTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    _passes = 0;
    _subscription = MessageBroker::Receive<GameInitialized>().Subscribe([this](const GameInitialized&) { ++_passes; });
  }
  void TearDown() override {
    _subscription.Dispose();
    LobbyTest::TearDown();
  }

  int _passes = 0;
  Disposable _subscription;
};

TEST_F(FirstViewTest, TheFullPassRunsOnceAProcessAndClearsTheDailyLogin) {
  FirstViewController::IsFirstDailyLogin() = true;
  OpenGameScene(R"({"IsFirstPlay":1})");
  Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
  RunSeconds(3);
  EXPECT_EQ(_passes, 1);
  EXPECT_FALSE(FirstViewController::IsFirstDailyLogin());

  OpenGameScene("");
  RunSeconds(3);
  EXPECT_EQ(_passes, 1) << "a lobby built again, as after a kitchen, runs only its start-up steps";
}

TEST_F(FirstViewTest, WithoutTheNewestConfigsThereIsNoPass) {
  OpenGameScene(R"({"IsFirstPlay":1})");
  RunSeconds(6);
  EXPECT_EQ(_passes, 0);
  Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
  RunSeconds(3);
  EXPECT_EQ(_passes, 0) << "they came too late";
}

TEST_F(FirstViewTest, AnUnfinishedTutorialHoldsThePassBackForTheWholeRun) {
  OpenGameScene(R"({"IsFirstPlay":1,"LastPlayTutorialInfo":{"ShopUpgrade":2}})");
  Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
  RunSeconds(3);
  EXPECT_EQ(_passes, 0);
  EXPECT_FALSE(FirstViewController::IsFirstForcePopup()) << "the pass has had its one chance";
}

// A lesson cut off by quitting is taken up a moment after the map opens; no popup may open by itself meanwhile, or
// it would sit over the lesson as it comes back.
TEST_F(FirstViewTest, NoPopupOpensByItselfBeforeACutOffLessonIsTakenUp) {
  OpenGameScene(R"({"IsFirstPlay":1,"LastPlayTutorialInfo":{"Story":3}})");
  RunFrames(10);
  EXPECT_TRUE(SceneGame::IsTakingUpLessons());
  EXPECT_FALSE(Helper_Window::MayOpenByItself());
  RunSeconds(4);
  EXPECT_FALSE(SceneGame::IsTakingUpLessons());
}

TEST_F(FirstViewTest, OnceWinterIsOverAPlayerWhoMetItsShopIsShownTheSeasonsWaitingSteps) {
  Clock::Set(DateTime(2028, 1, 10, 10, 0, 0));
  OpenGameScene(R"({"IsFirstPlay":1,"Quest":{"Completed":[1010,1020,1030,1040,1050,1060,1070,1080,1090,1100,2250]}})");
  RunSeconds(1.5);
  SeasonPassLocal& season = *User().SeasonPass;
  ASSERT_FALSE(season.Name.empty());
  season.Exp = 30;
  season.UnlockStep = 1;
  const auto first = FirstViewController::Instance();
  EXPECT_FALSE(first->ShowLobbyEventEndPopups()) << "the winter shop was never met";
  User().FirstViewTime.Set("ChristmasShop", DateTime(2027, 12, 1));
  season.GetRewardStep.Add(0);
  season.GetRewardStep.Add(1);
  EXPECT_FALSE(first->ShowLobbyEventEndPopups()) << "nothing waits";
  season.GetRewardStep.Remove(1);
  EXPECT_TRUE(first->ShowLobbyEventEndPopups());
  EXPECT_TRUE(UIViewController::CheckView("SeasonStep"));
}

}  // namespace
