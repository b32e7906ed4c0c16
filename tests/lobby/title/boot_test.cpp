// The title's boot: its bar, and its last step, which runs on in the lobby.

#include <gmock/gmock.h>
#include <unistd.h>

#include "analytics/app_event_data_local.h"
#include "analytics/hub.h"
#include "base/frame_time.h"
#include "cooking/state/core/context_cooking.h"
#include "engine/render/text.h"
#include "framework/config/configs_loader.h"
#include "framework/context/service_settings.h"
#include "platform/http.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"

namespace {

using testing::HasSubstr;
using testing::Not;

class BootTest : public LobbyTest {
 protected:
  // The program starts the reports after its first scene, and they hold their events until the kit has answered.
  void SetUp() override {
    LobbyTest::SetUp();
    AnalyticsController::RuntimeInit();
    _analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  }
  /// A player at level six, whose milestone mark shows the third report.
  void BootWithLateConfigs() {
    UserProfileSaveController::Save(R"({"IsFirstPlay":1,"Level":6})", false);
    _http.Hold("CookBundles/Configs/");
    Scenes::LoadNow("StartScene");
    RunScript("wait-for GameScene 10");
  }
  /// The packs are read on worker threads; game time stands still meanwhile, so that only the test moves the clock.
  void DeliverConfigs() {
    _http.Release();
    FrameTime::SetTimeScale(0);
    for (int frame = 0; frame < 5000 && !Context_Cooking::Instance().ConfigsLoader->IsNewestConfigsDownload();
         ++frame) {
      usleep(1000);
      RunFrames();
    }
    FrameTime::SetTimeScale(1);
    ASSERT_TRUE(Context_Cooking::Instance().ConfigsLoader->IsNewestConfigsDownload());
    RunFrames(2);
  }
  std::string Reported() { return _analytics.Take(); }
  static bool IsMarked() { return User().AppEventData->AppEventSumValues.Contains("login_is_level6"); }

  FakeAnalytics& _analytics = FakeAnalytics::Install();
  const std::string _milestone = "INITIAL_LAUNCH_FUNNEL STEP=01.Loading_Resources_Finished";
};

TEST_F(BootTest, TheLoadingMilestoneWaitsInTheLobbyForTheNewestConfigs) {
  BootWithLateConfigs();
  RunSeconds(3);
  EXPECT_THAT(Reported(), Not(HasSubstr(_milestone)));
  EXPECT_FALSE(IsMarked());

  DeliverConfigs();
  const std::string reported = Reported();
  EXPECT_THAT(reported, HasSubstr(_milestone));
  EXPECT_THAT(reported, HasSubstr("STATE_INFO"));
  EXPECT_TRUE(IsMarked());
}

TEST_F(BootTest, ConfigsLaterThanFiveSecondsReportNothing) {
  BootWithLateConfigs();
  RunSeconds(5.5);
  DeliverConfigs();
  RunSeconds(1);
  EXPECT_THAT(Reported(), Not(HasSubstr(_milestone)));
  EXPECT_FALSE(IsMarked());
  EXPECT_EQ(Scenes::Active().Name(), "GameScene") << "the lobby is not affected";
}

// With no network no pack can arrive, so there is nothing to wait for.
TEST_F(BootTest, WithoutANetworkTheMilestoneIsReportedAtOnce) {
  HttpClient::Install(HttpClient::CreateOffline());
  UserProfileSaveController::Save(R"({"IsFirstPlay":1,"Level":6})", false);
  Scenes::LoadNow("StartScene");
  RunScript("wait-for GameScene 10\nwait 1");
  EXPECT_THAT(Reported(), HasSubstr(_milestone));
  EXPECT_TRUE(IsMarked());
  TakeErrors();
}

// The boot's ban check tells the reports why it stops, on the smaller common set, before its notice shows.
TEST_F(BootTest, ABannedAccountIsReportedAsBannedByTheServer) {
  ServiceSettings::Current().Override(R"({"local_banned": true})");
  UserProfileSaveController::Save(R"({"IsFirstPlay":1,"Level":6})", false);
  Scenes::LoadNow("StartScene");
  RunScript("wait-for BannedPopup/Panel 20\nwait 1");
  EXPECT_THAT(_analytics.Take({"device_id", "APP_VERSION"}),
              HasSubstr("account_ban IS_DEBUG=False ban_type=Banned_By_Server"));
  EXPECT_EQ(Scenes::Active().Name(), "StartScene");
  TakeErrors();
}

struct BarCase {
  const char* step;
  const char* held;
  const char* shown;
};

class BootBarTest : public LobbyTest, public testing::WithParamInterface<BarCase> {};

// Each step's value shows once the bar has glided there, while the step after it is held up.
TEST_P(BootBarTest, TheBarStopsAtTheValueOfTheStepThatWaits) {
  UserProfileSaveController::Save(R"({"IsFirstPlay":1})", false);
  _http.Hold(GetParam().held);
  Scenes::LoadNow("StartScene");
  RunSeconds(12);
  EXPECT_EQ(Get<Text>("Loading/Label")->GetText(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Steps, BootBarTest,
                         testing::Values(BarCase{"Login", "authenticate/device", "30.0 %"},
                                         BarCase{"VersionCheck", "command/version", "30.0 %"},
                                         BarCase{"CloudSave", "rpc/save_download", "70.0 %"},
                                         BarCase{"StartAssets", "catalog.xml", "90.0 %"}),
                         [](const testing::TestParamInfo<BarCase>& info) { return std::string(info.param.step); });

}  // namespace
