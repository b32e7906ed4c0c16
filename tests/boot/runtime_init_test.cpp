/*
 * Runs the boot hooks by hand and checks what they leave behind: calls to the social kit, display
 * settings and stored preferences. The kit is a counting fake, installed before the hooks run
 * because they use whatever kit is in place at that moment. Preferences and settings that a test
 * depends on are likewise set before the stage is run.
 */
#include "boot/runtime_init.h"

#include <gtest/gtest.h>

#include "base/message_broker.h"
#include "engine/render/display.h"
#include "engine/scene/application.h"
#include "platform/key_value_store.h"
#include "platform/sign_in.h"
#include "support/engine_test.h"

namespace {

/// Counts what the game tells the social kit, which is ready only once started.
class CountingSignIn final : public SignInKit {
 public:
  bool IsFacebookReady() const override { return ready; }
  // Calls done before it returns, so whatever the hooks do after the start has happened by the
  // time RunBootHooks comes back.
  void StartFacebook(const std::function<void()>& done) override {
    ++starts;
    ready = true;
    done();
  }
  void SetAdvertiserTracking(bool isEnabled) override { tracking = isEnabled; }
  void ActivateApp() override { ++activations; }

  bool ready = false;
  int starts = 0;
  int activations = 0;
  // Stays empty until the first report, so comparing it with false also fails when nothing was
  // reported at all.
  std::optional<bool> tracking;
};

using RuntimeInitTest = EngineTest;

TEST_F(RuntimeInitTest, TheAppIsActivatedOnceTheKitIsReadyAndAgainAtEveryReturn) {
  auto& kit = static_cast<CountingSignIn&>(SignInKit::Install(std::make_unique<CountingSignIn>()));
  int announced = 0;
  auto listening = MessageBroker::Receive<MsgFaceBookInitialized>().Subscribe([&](auto&&) { ++announced; });
  Application::RunBootHooks(BootStage::AfterFirstScene);
  EXPECT_EQ(kit.starts, 1);
  EXPECT_EQ(kit.tracking, false);
  EXPECT_EQ(kit.activations, 1);
  EXPECT_EQ(announced, 1);

  // Going to the background reports nothing; coming back does.
  RunScript("pause");
  EXPECT_EQ(kit.activations, 1);
  RunScript("resume");
  // The kit is ready since its first start, so the return only activates the app again: starts and
  // announcements stay at 1.
  EXPECT_EQ(kit.starts, 1);
  EXPECT_EQ(kit.activations, 2);
  EXPECT_EQ(announced, 1);
  listening.Dispose();
}

TEST_F(RuntimeInitTest, APlayerWhoAllowedTrackingIsTrackedOnceTheKitStarts) {
  auto& kit = static_cast<CountingSignIn&>(SignInKit::Install(std::make_unique<CountingSignIn>()));
  // With no such preference the test above sees false reported; the stored 1 turns it into true.
  KeyValueStore::Preferences().SetInt("ApplePermission_ATE", 1);
  Application::RunBootHooks(BootStage::AfterFirstScene);
  EXPECT_EQ(kit.tracking, true);
}

TEST_F(RuntimeInitTest, TheScreenNeverSleepsAndSixtyFramesASecondPaceTheGameWithoutWaitingForTheDisplay) {
  SignInKit::Install(std::make_unique<CountingSignIn>());
  // Differs from the 60 expected below, so that check cannot pass on a rate that was already set.
  Application::SetTargetFrameRate(30);
  EXPECT_EQ(Display::VSyncCount(), 1);
  EXPECT_EQ(Display::SleepTimeout(), Display::SystemSetting);
  Application::RunBootHooks(BootStage::AfterFirstScene);
  EXPECT_EQ(Display::VSyncCount(), 0);
  EXPECT_EQ(Display::SleepTimeout(), Display::NeverSleep);
  EXPECT_EQ(Application::TargetFrameRate(), 60);
}

// The title speaks the language chosen in an earlier run until the profile's own is applied.
TEST_F(RuntimeInitTest, TheLanguageChosenInAnEarlierRunOutlastsTheStart) {
  KeyValueStore& preferences = KeyValueStore::Preferences();
  preferences.SetString("Localize", "German");
  preferences.SetInt("ApplePermission_ATE", 1);
  Application::RunBootHooks(BootStage::BeforeFirstScene);
  Application::RunBootHooks(BootStage::AfterFirstScene);
  EXPECT_EQ(preferences.GetString("Localize"), "German");
  EXPECT_EQ(preferences.GetInt("ApplePermission_ATE"), 1);
}

}  // namespace
