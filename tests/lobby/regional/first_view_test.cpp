#include <gtest/gtest.h>

#include "base/message_broker.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/ui/window_events/helper_window.h"
#include "framework/config/configs_loader.h"
#include "lobby/flow/first_view_controller.h"
#include "lobby/scene/scene_game.h"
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

}  // namespace
