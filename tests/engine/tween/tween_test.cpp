/*
 * Checks eases, curves and tweens by advancing simulated time and comparing values and a log of
 * callbacks. The fixture holds one box, at x = 0 to begin with. Tests start tweens on it, let
 * RunSeconds or RunFrames pass, then read X() and _notes. MoveTo is linear, so an expected
 * position is a plain fraction of the way. Await adds a note when a tween ends, which puts the
 * resuming of a coroutine in the same log as the callbacks.
 */
#include "engine/tween/tween.h"

#include <gmock/gmock.h>

#include "base/exception.h"
#include "base/frame_time.h"
#include "engine/render/image.h"
#include "support/engine_test.h"

using testing::ElementsAre;

namespace {

class TweenTest : public EngineTest {
 protected:
  Tween MoveTo(float x, float seconds) { return Tween::LocalMoveX(_box, x, seconds).SetEase(Ease::Linear); }
  float X() const { return _box->GetTransform().LocalPosition().x; }
  Action<> Note(std::string text) {
    return [this, text] { _notes.push_back(text); };
  }

  Ref<SceneObject> _box = SceneObject::Create("Box");
  std::vector<std::string> _notes;
};

// The tween is taken by value, so the suspended coroutine holds its own handle once the caller's
// temporary is gone. A kill resumes it just as a completion does.
Task<> Await(Tween tween, Action<> then) {
  co_await tween;
  then();
}

TEST(EaseTest, EveryEaseIsContinuousFromStartToEnd) {
  for (Ease ease : EnumValues<Ease>()) {
    SCOPED_TRACE(EnumName(ease));
    EXPECT_EQ(Eased(ease, 0), 0);
    EXPECT_EQ(Eased(ease, 1), ease == Ease::Flash ? 0 : 1);
    // Neighbouring samples lie 0.001 apart and may differ by 0.05, so even a steep ease passes
    // while a jump fails.
    for (int i = 0; i < 1000; ++i) ASSERT_NEAR(Eased(ease, i / 1000.f), Eased(ease, (i + 1) / 1000.f), 0.05);
  }
  EXPECT_FLOAT_EQ(Eased(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(Eased(Ease::InOutCubic, 0.25f), 0.0625f);
  // Close to the peak of the overshoot: with u = 0.58 - 1 = -0.42, 1 + 2.70158 * u^3 + 1.70158 *
  // u^2 is about 1 - 0.2 + 0.3.
  EXPECT_NEAR(Eased(Ease::OutBack, 0.58f), 1.1, 0.001);
}

TEST(CurveTest, PassesThroughItsKeys) {
  // The keys are given out of order and must be sorted by time first: 2.5 lies a quarter of the
  // way from (2, 8) to (4, 10), hence 8.5.
  EXPECT_FLOAT_EQ(Curve::Linear({{4, 10}, {0, 0}, {2, 8}}).Evaluate(2.5f), 8.5f);
  Curve curve;
  FieldContext context;
  ReadField(curve, "0:0 .5:2 1:1", context);
  EXPECT_EQ(curve.Evaluate(0.5f), 2);
  // The curve must turn at its middle key and not swing above it; beyond the last key it holds
  // that key's value.
  EXPECT_LT(curve.Evaluate(0.55f), 2);
  EXPECT_EQ(curve.Evaluate(9), 1);
  EXPECT_THROW(ReadField(curve, "OutBak", context), FormatException);
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayThenCompletesAndDies) {
  const Tween tween =
      MoveTo(30, 1).SetDelay(0.5f).OnStart(Note("start")).OnComplete(Note("complete")).OnKill(Note("kill"));
  Await(tween, Note("resumed")).Forget();
  RunSeconds(0.25);
  // Still inside the delay of 0.5 s, so the tween has not read its start yet. It then runs from 10
  // to 30 and is at 20 half a second later. The y of 7 survives because only x is written.
  _box->GetTransform().SetLocalPosition({10, 7});
  RunSeconds(0.75);
  EXPECT_NEAR(X(), 20, 0.01);
  RunSeconds(0.5);
  EXPECT_EQ(_box->GetTransform().LocalPosition(), Vector3(30, 7));
  EXPECT_THAT(_notes, ElementsAre("start", "complete", "kill", "resumed"));
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, KillingResumesAwaitersInsideTheCall) {
  Await(MoveTo(10, 1).OnComplete(Note("complete")), Note("resumed")).Forget();
  RunSeconds(0.5);
  Tween::KillOn(_box->GetTransform());
  // No frame runs between the kill and this check, so the awaiter was resumed within KillOn
  // itself. "complete" stays out of the log.
  EXPECT_THAT(_notes, ElementsAre("resumed"));
  RunSeconds(1);
  EXPECT_NEAR(X(), 5, 0.01);
}

TEST_F(TweenTest, DiesWithItsTargetOrOwner) {
  const Ref<SceneObject> owner = SceneObject::Create("Owner");
  // Once its owner is destroyed, neither the pending callback nor OnKill may run, unlike an
  // awaiter, which is still resumed.
  TweenSequence(owner).AppendInterval(0.5f).AppendCallback(Note("orphan")).OnKill(Note("orphan"));
  Await(MoveTo(10, 1).OnComplete(Note("complete")), Note("resumed")).Forget();
  RunFrames(2);
  owner->Destroy();
  _box->Destroy();
  RunSeconds(2);
  EXPECT_THAT(_notes, ElementsAre("resumed"));
  EXPECT_EQ(Tween::PlayingCount(), 0);
  // A tween made on a destroyed target is born dead, yet its setters can still be chained.
  EXPECT_FALSE(MoveTo(1, 1).From().SetLoops(2).IsActive());
}

TEST_F(TweenTest, SequenceKeepsItsOrderEvenInOneLongFrame) {
  const TweenSequence sequence =
      TweenSequence(_box)
          .AppendCallback(Note("first"))
          .Append(MoveTo(10, 0.1f).OnComplete(Note("moved")))
          .Join(Tween::Scale(_box, 2, 0.2f))
          .AppendInterval(0.05f)
          .Append(TweenSequence(_box).Append(MoveTo(5, 0).Relative()).AppendCallback(Note("inner")))
          .InsertCallback(0.15f, Note("inserted"))
          .OnComplete(Note("complete"))
          .SetSpeed(100);
  // The join starts with the move at 0 and outlasts it, ending at 0.2; the interval brings 0.25,
  // and the inner sequence takes no time. Speed does not change Duration().
  EXPECT_FLOAT_EQ(sequence.Duration(), 0.25f);
  // At a speed of 100 the whole 0.25 s is over in 0.0025 s, so one frame must fire everything in
  // order of time: 0, 0.1, 0.15, 0.25.
  RunFrames();
  EXPECT_THAT(_notes, ElementsAre("first", "moved", "inserted", "inner", "complete"));
  EXPECT_EQ(X(), 15);
  EXPECT_EQ(_box->GetTransform().LocalScale(), Vector3::All(2));
}

TEST_F(TweenTest, CompletingRunsCallbacksOnlyWhenAsked) {
  for (const bool withCallbacks : {false, true}) {
    const float end = withCallbacks ? 20 : 10;
    TweenSequence(_box)
        .Append(MoveTo(end, 1))
        .AppendCallback(Note("inner"))
        .OnComplete(Note("complete"))
        .Complete(withCallbacks);
    EXPECT_EQ(X(), end);
    // The first pass adds no notes, so the two found in the second pass are its own.
    EXPECT_EQ(_notes.size(), withCallbacks ? 2u : 0u);
  }
  const Tween endless = MoveTo(0, 1).SetLoops(-1);
  // An endless tween has no end to jump to, so the call leaves it running.
  endless.Complete();
  EXPECT_TRUE(endless.IsPlaying());
}

TEST_F(TweenTest, LoopsRestartOrRunBack) {
  const TweenSequence sequence =
      TweenSequence(_box).AppendCallback(Note("lap")).Append(MoveTo(10, 0.5f)).Append(MoveTo(30, 0.5f)).SetLoops(-1);
  RunSeconds(2.25);
  // Two laps of 1 s are over and the third is 0.25 s in, halfway to 10. Each lap begins again from
  // x = 0 and fires its callback anew.
  EXPECT_NEAR(X(), 5, 0.01);
  EXPECT_EQ(_notes.size(), 3u);
  sequence.Rewind();
  EXPECT_EQ(X(), 0);

  TweenSequence(_box).Append(MoveTo(10, 0.5f)).Append(MoveTo(30, 0.5f)).SetLoops(2, TweenLoop::Yoyo);
  RunSeconds(1.25);
  // The second lap runs backwards: 0.25 s into it the box is halfway from 30 down to 10.
  EXPECT_NEAR(X(), 20, 0.01);
  RunSeconds(1);
  EXPECT_EQ(X(), 0);
}

TEST_F(TweenTest, CallbacksMayKillRestartAndThrow) {
  TweenSequence sequence(_box);
  sequence.AppendCallback([] { throw Exception("oops"); })
      .AppendCallback([&] {
        sequence.Kill();
        sequence = {};
      })
      .AppendCallback(Note("after the kill"));
  Tween again;
  again = MoveTo(10, 0.5f).OnComplete(_box, [&] {
    _notes.push_back("lap");
    // Only the first completion restarts the tween; without the test of the size it would go round
    // for ever.
    if (_notes.size() == 1) again.Restart();
  });
  RunSeconds(2);
  EXPECT_THAT(_notes, ElementsAre("lap", "lap"));
  EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(TweenTest, OnlyUnscaledTweensRunWhileTimeStands) {
  FrameTime::SetTimeScale(0);
  int counted = 0;
  MoveTo(10, 0.1f);
  // Near two thousand million a float can only step by 128, so reaching this odd number shows that
  // the count does not pass through float.
  Tween::Count(_box, 0, 2000000001, 0.1f, [&](int value) { counted = value; }).SetUnscaled();
  RunSeconds(1);
  EXPECT_EQ(X(), 0);
  EXPECT_EQ(counted, 2000000001);
}

TEST_F(TweenTest, FromJumpsAtOnceAndAdditiveTweensAddUp) {
  const Ref<Image> image = _box->AddComponent<Image>();
  // From() makes 0.25 the start, applied before any frame, and the alpha held until then the end.
  Tween::Fade(image, 0.25f, 1).From();
  EXPECT_EQ(image->Alpha(), 0.25f);
  // Additive tweens contribute their own change instead of writing x outright, so 10 and 5 make 15
  // although they end at different times.
  MoveTo(10, 1).Additive();
  MoveTo(5, 0.5f).Additive();
  RunSeconds(1);
  EXPECT_EQ(image->Alpha(), 1);
  EXPECT_NEAR(X(), 15, 0.001);
}

TEST_F(TweenTest, PunchesAndShakesReturnAndPathsPassTheirPoints) {
  Transform& box = _box->GetTransform();
  Tween::PunchScale(box, {1, 1, 0}, 1, {.Vibrato = 4, .Elasticity = 0});
  Tween::ShakeRotation(box, 20, 1);
  Tween::LocalPath(box, {{0, 0}, {50, 50}, {100, 0}}, 1).SetEase(Ease::Linear);
  RunSeconds(0.1);
  EXPECT_NEAR(box.LocalScale().x, 2, 0.01);
  EXPECT_NE(box.LocalAngle(), 0);
  RunSeconds(0.4);
  // The two legs are equally long, so at constant speed half the time is the middle point.
  EXPECT_LT(Distance(box.LocalPosition(), {50, 50}), 0.1);
  RunSeconds(0.5);
  EXPECT_EQ(box.LocalScale(), Vector3::All(1));
  EXPECT_EQ(box.LocalAngle(), 0);
  EXPECT_EQ(box.LocalPosition(), Vector3(100, 0));
}

}  // namespace
