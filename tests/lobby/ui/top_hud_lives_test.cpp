/*
 * Opens the game scene with the cooking state beside it and checks the lives and cakes counters of
 * the top HUD against the controllers behind them. A test changes a controller, by dropping a
 * life, adding unlimited time or adding boosters, and then reads texts and active flags by their
 * paths under Counters. The lives part of the HUD follows with a lag, so frames are run before it
 * is read, while the cakes counter is read straight after the change. The state has to exist
 * before a controller is used, so each test begins by creating it if the scene has not.
 */
#include "backend/environment.h"
#include "base/observable.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_lives.h"
#include "engine/render/text.h"
#include "lobby/features/vip/subscribe_vip_controller.h"
#include "lobby/ui/hud/top_hud_controller.h"
#include "support/cooking_test.h"
#include "utils/lobby/term_format.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

using TopHudLivesTest = CookingTest;

TEST_F(TopHudLivesTest, ItFollowsALostLifeAndCountsUpToUnlimitedLives) {
  OpenGameScene();
  // The code below calls through Controller_Lives::Instance(), so there must be one. If the scene
  // brought none, the state is created here and updated from the frame stream, because it has
  // nothing else in this test to drive it.
  if (!Controller_Lives::Instance()) {
    GameState::TryCreateWithDocumentPath({});
    Streams::EveryFrame().Subscribe(&*Get("Context"), [] { State().Update(); });
  }
  RunFrames(5);
  const Ref<Transform> lives = Get<Transform>("Counters/Lives");
  const auto textOf = [&](std::string_view path) { return lives->Find(path)->GetComponent<Text>()->GetText(); };
  EXPECT_EQ(textOf("Count"), std::to_string(Controller_Lives::MaxLives()));
  EXPECT_FALSE(lives->Find("Timer")->IsActiveSelf());

  Controller_Lives::Instance()->DropLive();
  RunFrames(70);
  EXPECT_EQ(textOf("Count"), std::to_string(Controller_Lives::MaxLives() - 1));
  EXPECT_TRUE(lives->Find("Timer")->IsActiveSelf());

  // The time is added first and then applied as a reward. 120 counts minutes: the reading further
  // down settles just under two hours.
  Controller_Immortality::Instance()->TryAddImmortality(120);
  Controller_Immortality::Instance()->ApplyReward_Immortality();
  RunFrames(60);
  EXPECT_FALSE(lives->Find("Timer")->IsActiveSelf());
  // Five characters are minutes and seconds. The shown time climbs towards its real value, so
  // after 60 frames it is still below an hour, and after 400 more it has arrived at two hours less
  // the few seconds gone by, 01:59:5x.
  EXPECT_EQ(textOf("Unlimited/UnlimitedTime").size(), 5u) << "still under an hour";
  RunFrames(400);
  EXPECT_TRUE(textOf("Unlimited/UnlimitedTime").starts_with("01:59:5"));
  EXPECT_TRUE(lives->Find("Unlimited")->IsActiveSelf());
  EXPECT_FALSE(lives->Find("Icon/Limited")->IsActiveSelf());

  // Its end gives the count and the limited look back.
  Skip(TimeSpan::FromHours(3));
  // Three hours are more than the two that were granted, so the unlimited time has run out
  // whatever the frames above used up.
  RunFrames(70);
  EXPECT_FALSE(lives->Find("Unlimited")->IsActiveSelf());
  EXPECT_TRUE(lives->Find("Icon/Limited")->IsActiveSelf());
  EXPECT_TRUE(lives->Find("Count")->IsActiveSelf());
}

// Until the server's time has answered either way, the wait for the next life reads nothing; full, it says so.
TEST_F(TopHudLivesTest, TheWaitForTheNextLifeReadsNothingUntilTheTimeHasAnsweredAndFullOnceFull) {
  const std::string timeUrl = Defines::Environment().TimeUrl;
  ASSERT_FALSE(timeUrl.empty());
  // The answer must be held back before the scene opens, or the time could be known before the
  // test looks at the wait.
  _http.Hold(timeUrl);
  OpenGameScene();
  if (!Controller_Lives::Instance()) {
    GameState::TryCreateWithDocumentPath({});
    Streams::EveryFrame().Subscribe(&*Get("Context"), [] { State().Update(); });
  }
  RunFrames(5);
  const Controller_Time& time = *Controller_Time::Instance();
  ASSERT_FALSE(time.IsAvailable() || time.IsUnavailable());
  Controller_Lives::Instance()->DropLive();
  RunFrames(70);
  const Ref<Text> wait = Get<Text>("Counters/Lives/Timer/NextLife");
  // A life is already missing here, so the empty text comes from the unanswered time and not from
  // full lives.
  EXPECT_EQ(wait->GetText(), "");
  _http.Release();
  RunFrames(70);
  ASSERT_TRUE(time.IsAvailable());
  // Five characters again, minutes and seconds: the wait is under an hour.
  EXPECT_EQ(wait->GetText().size(), 5u) << wait->GetText();
  EXPECT_TRUE(Get<Transform>("Counters/Lives/Timer")->IsActiveSelf());

  // Full again: the wait says so, and its pill goes.
  Controller_Lives::Instance()->RestoreDroppedLive();
  RunFrames(70);
  // The text is still written although the pill around it is switched off in the same state.
  EXPECT_EQ(wait->GetText(), AppUtils::TermFormat("Hud_LivesFull"));
  EXPECT_FALSE(Get<Transform>("Counters/Lives/Timer")->IsActiveSelf());
}

TEST_F(TopHudLivesTest, ATapOnTheLivesOffersMoreOnlyWhenNoneAreLeft) {
  OpenGameScene();
  if (!Controller_Lives::Instance()) {
    GameState::TryCreateWithDocumentPath({});
    Streams::EveryFrame().Subscribe(&*Get("Context"), [] { State().Update(); });
  }
  TopHudController::Instance()->Push("Test", TopUIType::Lives);
  RunFrames(5);
  RunScript("tap Counters/Lives\nwait 1");
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::LivesLack)) << "lives are left";

  while (Controller_Lives::Instance()->Lives() > 0) Controller_Lives::Instance()->DropLive();
  // No lives are left now. That brings out the Add sign, and the same tap that did nothing before
  // opens the view.
  RunFrames(5);
  EXPECT_TRUE(Get<Transform>("Counters/Lives/Add")->IsActiveSelf());
  RunScript("tap Counters/Lives\nwait 1");
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::LivesLack));
}

// The cakes counter shows its stock up to 99 and "99+" from 100, and reads like the other counters only while the VIP
// subscription runs.
TEST_F(TopHudLivesTest, TheCakesCounterCapsItsCountAndWearsTheVipColoursOnlyWhileSubscribed) {
  OpenGameScene();
  if (!Controller_Lives::Instance()) {
    GameState::TryCreateWithDocumentPath({});
    Streams::EveryFrame().Subscribe(&*Get("Context"), [] { State().Update(); });
  }
  // The counter starts with the first mask that shows it.
  Get("Counters/Gits")->SetActive(true);
  RunFrames(2);
  const Ref<Text> count = Get<Text>("Counters/Gits/Value");
  Controller_Boosters& boosters = *Controller_Boosters::Instance();
  // The amounts add up on one stock: the first step leaves 0, then it goes to 99, 100, 500 and
  // back to 99. The text follows within the call, as no frame is run, and loses its plus again on
  // the way down.
  for (const auto& [add, shown] : {std::pair(-5, "0"), {99, "99"}, {1, "99+"}, {400, "99+"}, {-401, "99"}}) {
    boosters.AddBooster(BoosterName::Cakes, add);
    EXPECT_EQ(count->GetText(), shown) << add;
  }

  const Color plain{0x7d / 255.f, 0x40 / 255.f, 0x14 / 255.f, 1};
  // The counter's fade owns the alpha.
  const auto colour = [&] { return count->GetColor().WithAlpha(1); };
  EXPECT_EQ(colour(), plain);
  EXPECT_EQ(count->Style().Shadow, Vector2());
  SubscribeVIPController& vip = *SubscribeVIPController::Instance();
  // The end date decides: a week ahead gives the subscriber's look, a day in the past takes it
  // away. Both changes show at once, without a frame in between.
  vip.SetSubscription(Clock::UtcNow().AddDays(7));
  EXPECT_EQ(colour(), (Color{1, 1, 1, 1}));
  EXPECT_NE(count->Style().Shadow, Vector2());
  EXPECT_GT(count->Style().Outline, 0);
  vip.SetSubscription(Clock::UtcNow().AddDays(-1));
  EXPECT_EQ(colour(), plain);
  EXPECT_EQ(count->Style().Outline, 0);
}

}  // namespace
