/*
 * Runs the lobby's animation helpers on small scenes spawned from markup and checks what they
 * leave on the objects. Fades, scales, counts and waits only start when called, so a test starts
 * one, looks at the state it sets at once, then moves the clock with RunSeconds and looks again.
 * Helpers given nothing to work on are judged by the messages that TakeErrors returns, and by
 * their tasks ending rather than hanging. The last tests need little or no clock and cover
 * canvases, clips, pivots, visibility and text colours.
 */
#include "utils/lobby/app_animation_utils.h"

#include <gmock/gmock.h>

#include "base/format.h"
#include "engine/animation/animator.h"
#include "engine/input/box_collider_3d.h"
#include "engine/input/collider.h"
#include "engine/input/hit_test.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "support/engine_test.h"

using namespace AppCommonUtils;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

using AppAnimationUtilsTest = EngineTest;

TEST_F(AppAnimationUtilsTest, FadesDifferInTheirStartAndInSwitchingTheObject) {
  using Start = Task<> (*)(const Ref<Image>&, bool, float);
  // The image is spawned hidden at alpha 0.4, so a first alpha of 0 means the fade reset it, and
  // 0.4 means the fade went on from where it was.
  const struct {
    Start start;
    float firstAlpha;
    bool switches;
  } cases[] = {{Fade, 0, true}, {Fade2, 0.4f, false}, {FadeForce, 0, true}, {JustFade, 0, false}};
  for (const auto& [start, firstAlpha, switches] : cases) {
    const Ref<Image> image = Spawn("<Object active='false'><Image Color='1 1 1 .4'/></Object>")->GetComponent<Image>();
    const Task<> fadingIn = start(image, true, 0.5f);
    EXPECT_EQ(image->Alpha(), firstAlpha);
    EXPECT_EQ(image->IsActiveSelf(), switches);
    RunSeconds(0.5);
    EXPECT_TRUE(fadingIn.IsCompleted());
    EXPECT_EQ(image->Alpha(), 1);

    // Fades that do not switch the object have left it hidden. Without this line the check after
    // the fade out would find those images inactive whatever the fade did.
    image->SetActive(true);
    start(image, false, 0.5f).Forget();
    RunSeconds(0.5);
    EXPECT_EQ(image->IsActiveSelf(), !switches);
  }
}

TEST_F(AppAnimationUtilsTest, AForcedFadeOutStartsFromFullWhereverItStood) {
  // The alpha of 0.2 is the mark to beat: a fall that began there could only be lower halfway
  // through, while one that began at 1 is still above it.
  const Ref<Image> image = Spawn("<Object><Image Color='1 1 1 .2'/></Object>")->GetComponent<Image>();
  FadeForce(image, false, 0.5f).Forget();
  EXPECT_EQ(image->Alpha(), 1);
  RunSeconds(0.25f);
  EXPECT_GT(image->Alpha(), 0.2f) << "it falls from full, not from where it stood";
  const Ref<Text> text = Spawn("<Object><Text Color='1 1 1 .4'/></Object>")->GetComponent<Text>();
  Fade(text, true, 0.5f).Forget();
  EXPECT_FLOAT_EQ(text->Alpha(), 0.4f) << "a shown text fades in from where it is";
}

TEST_F(AppAnimationUtilsTest, AFadeToAMaximumStartsFromNothingOnlyWhenHidden) {
  // The fade aims at 0.6. A hidden image at 0.5 is below that and restarts from 0, but a hidden
  // one at 0.8 is already above it and comes down from 0.8. Shown images keep their alpha in both
  // cases.
  const struct {
    bool active;
    float alpha, firstAlpha;
  } cases[] = {{false, 0.5f, 0}, {false, 0.8f, 0.8f}, {true, 0.8f, 0.8f}, {true, 0.5f, 0.5f}};
  for (const auto& [active, alpha, firstAlpha] : cases) {
    const Ref<Image> image =
        Spawn(Format("<Object active='{0}'><Image Color='1 1 1 {1}'/></Object>", active ? "true" : "false", alpha))
            ->GetComponent<Image>();
    Fade(image, 0.6f, true, 0.5f).Forget();
    EXPECT_EQ(image->Alpha(), firstAlpha);
    EXPECT_TRUE(image->IsActiveSelf());
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(image->Alpha(), 0.6f);
  }
}

TEST_F(AppAnimationUtilsTest, AScaleGivesItsTweenOnceItHasEnded) {
  // With no transform there is nothing to scale, and the task is complete on return, so a caller
  // awaiting it is not held up.
  EXPECT_TRUE(DOScaleAsync({}, 2, 1).IsCompleted());
  const Ref<Transform> box = &Spawn("<Object/>")->GetTransform();
  const Task<Tween> scaling = DOScaleAsync(box, 2, 1);
  RunSeconds(0.5);
  EXPECT_TRUE(scaling.IsRunning());
  // The first scale is halfway through its second here. Starting another on the same transform
  // must release whoever awaits the first, and the final size of 3 shows that only the newer one
  // goes on.
  const Task<Tween> replaced = DOScaleAsync(box, 3, 1);
  EXPECT_TRUE(scaling.IsCompleted()) << "a newer scale ends the older one at once";
  RunSeconds(1);
  EXPECT_TRUE(replaced.IsCompleted());
  EXPECT_EQ(box->LocalScale(), Vector3(3, 3, 3));
}

TEST_F(AppAnimationUtilsTest, AnInterruptedFadeOutFinishesBeforeTheFadeInBegins) {
  const Ref<Text> text = Spawn("<Object><Text/></Object>")->GetComponent<Text>();
  Fade(text, false, 1).Forget();
  RunSeconds(0.5);
  // The fade out is only half done. It is brought to its end first, which leaves alpha 0, and the
  // fade in then starts from there with the object on; going on from the middle would show an
  // alpha between 0 and 1.
  Fade(text, true, 1).Forget();
  EXPECT_EQ(text->Alpha(), 0);
  EXPECT_TRUE(text->IsActiveSelf());

  // Destroying the text in mid-fade must still let the task resolve, or its awaiter would wait for
  // good. The error list holds exactly one message for the two fades that meet the destroyed text.
  const Task<> cutShort = Fade(text, false, 1);
  text->DestroyObject();
  RunFrames(2);
  EXPECT_EQ(cutShort.Status(), AsyncStatus::Resolved);
  EXPECT_TRUE(Fade(text, true, 1).IsCompleted());
  EXPECT_THAT(TakeErrors(), ElementsAre("Text is null! "));
}

TEST_F(AppAnimationUtilsTest, CountsInSteps) {
  // Each list starts with the initial value because subscribing reports it at once, so 7 to 7
  // gives a single entry and no repeat. A step that would pass the target is cut to it: from 3,
  // another step of 3 gives 5. Counting down from 100 to 0 in one second goes by 10, while 100 to
  // 95 arrives in one jump.
  const struct {
    int from, to;
    float seconds;
    std::vector<int> seen;
  } cases[] = {{0, 5, 1, {0, 1, 2, 3, 4, 5}},
               {0, 5, 3, {0, 3, 5}},
               {0, 12, 1, {0, 2, 4, 6, 8, 10, 12}},  // A step of 1.2 rounds up.
               {100, 95, 1, {100, 95}},
               {7, 7, 1, {7}},
               {100, 0, 1, {100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0}}};
  for (const auto& [from, to, seconds, expected] : cases) {
    std::vector<int> seen;
    ReactiveProperty<int> count(from);
    // Declared after the vector and the property, so it is destroyed before the things its
    // callback writes to and watches.
    const Disposable watching = count.Subscribe([&](int value) { seen.push_back(value); });
    Anim(count, to, seconds, {});
    RunSeconds(1.5);
    EXPECT_EQ(seen, expected);
  }
  ReactiveProperty<int> down(100);
  Anim(down, 95, 1, {});
  // The single tick falls between 0.05 and 0.15 seconds: the value is untouched at the first check
  // and has arrived at the second.
  RunSeconds(0.05);
  EXPECT_EQ(down.Value(), 100) << "a step of nothing still waits out its one tick";
  RunSeconds(0.1);
  EXPECT_EQ(down.Value(), 95);
}

TEST_F(AppAnimationUtilsTest, CountingAndWaitingStopWhenCancelled) {
  CancellationSource source;
  ReactiveProperty<int> count;
  ReactiveProperty<bool> flag;
  Anim(count, 5, 1, source.Token());
  // The property is destroyed at the end of this statement while its count to 5 is still pending,
  // so the frames that follow run with the target gone.
  Anim(*std::make_unique<ReactiveProperty<int>>(), 5, 1, {});
  // The flag is already false, so the wait is over before any frame runs.
  EXPECT_TRUE(WaitUntil(flag, false, source.Token()).IsCompleted());
  const Task<> cancelled = WaitUntil(flag, true, source.Token());
  const Task<> patient = WaitUntil(flag, true, {});
  RunSeconds(0.5);
  // Cancelling comes before the flag changes. The cancelled wait then neither completes nor fails
  // but stays running, so code awaiting it does not resume, while the wait with an empty token
  // completes. The count stays at the 2 it had reached.
  source.Cancel();
  flag = true;
  RunSeconds(1);
  EXPECT_EQ(count.Value(), 2);
  EXPECT_TRUE(cancelled.IsRunning());
  EXPECT_TRUE(patient.IsCompleted());
}

TEST_F(AppAnimationUtilsTest, WaitingOnNothingOrAskingANothingAnimatorSaysSoAndGoesOn) {
  EXPECT_TRUE(WaitUntil(std::nullopt, true, {}).IsCompleted());
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("ReactiveProperty is null")));
  EXPECT_FALSE(IsFullyPlayed({}, "open"));
  EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(AppAnimationUtilsTest, AnimatorsReachTheirEndEvenWhileTimeStands) {
  AddFile("open.clips.xml", "<Clips><Clip name='open' length='1'><Track angle='0; 90'/></Clip></Clips>");
  const auto make = [&] {
    return Spawn("<Object><Animator Clips='open' enabled='false'/></Object>")->GetComponent<Animator>();
  };
  // Game time stands still from here on, so the clips can only advance on unscaled time.
  FrameTime::SetTimeScale(0);
  const Ref<Animator> once = make();
  const Ref<Animator> untouched = make();
  std::vector<std::string> calls;
  PlayAnimator(once, [&] { calls.push_back("shown"); }, [&] { calls.push_back("hiding"); }).Forget();
  // Two separate ends: the task completes after its 0.3 seconds, but the callback waits for the
  // clip, which lasts 1. Hence only "shown" at 0.5 seconds, and the rest by 1.1.
  const Task<> delay = PlayWithoutEnable(untouched, 0.3f, [&] { calls.push_back("complete"); });
  RunSeconds(0.5);
  EXPECT_TRUE(delay.IsCompleted());
  EXPECT_THAT(calls, ElementsAre("shown"));
  RunSeconds(0.6);
  EXPECT_THAT(calls, ElementsAre("shown", "hiding", "complete"));
  // The animator ends up disabled, yet the object keeps the clip's last pose of 90 degrees.
  EXPECT_FALSE(once->IsEnabled());
  EXPECT_EQ(once->GetTransform().LocalAngle(), 90);
  EXPECT_TRUE(IsFullyPlayed(untouched, "open"));
}

TEST_F(AppAnimationUtilsTest, AnAddedCanvasSortsAndCatchesThePointerAsAsked) {
  Spawn(
      "<Object><Canvas/><Object name='Low' stretch='both'><Image/></Object><Object name='High' "
      "stretch='both'><Image/></Object></Object>");
  RunFrames();
  const auto front = [] { return HitTest::Front({100, 100})->Target->Name(); };
  AddCanvas(*Get("Low"), true, 5, "Default", true);
  EXPECT_EQ(front(), "Low");
  // The last argument decides whether the canvas catches the pointer. Low still has order 5, but
  // the hit now goes to High.
  AddCanvas(*Get("Low"), true, 5, "Default", false);
  EXPECT_EQ(front(), "High");
  RemoveCanvas(*Get("Low"));
  // High has to be hidden for Low to be hit, now that Low has no canvas to lift it.
  Get("High")->SetActive(false);
  EXPECT_EQ(front(), "Low");
  // Only a layer of its own is a fault on a hidden object; it is set all the same.
  AddCanvas(*Get("High"), true, 1, "Default", true);
  EXPECT_TRUE(TakeErrors().empty());
  EXPECT_EQ(AddCanvas(*Get("High"), true, 1, "Front", true)->GetSortingLayer(), SortingLayer::Front);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("改变 High Canvas Layer 失败")));
}

TEST_F(AppAnimationUtilsTest, ClipsAreFoundByNameAndAnImageTakesItsSpritesPivot) {
  AddFile("two.clips.xml", "<Clips><Clip name='open' length='1'/><Clip name='shut' length='2'/></Clips>");
  const Ref<Animator> animator = Spawn("<Object><Animator Clips='two'/></Object>")->GetComponent<Animator>();
  // The assertion stops the test before the next line dereferences a clip that was not found.
  ASSERT_TRUE(GetClip(*animator, ""));
  EXPECT_EQ(GetClip(*animator, "")->Name, "open");
  ASSERT_TRUE(GetClip(*animator, "shut"));
  EXPECT_EQ(GetClip(*animator, "shut")->Length, 2);
  // Names match by case, and a miss gives an empty result.
  EXPECT_FALSE(GetClip(*animator, "Shut"));

  const Ref<Image> image = Spawn("<Object sprite='icons/gift' at='30 40'/>")->GetComponent<Image>();
  Transform& transform = image->GetTransform();
  // If the sprite's own pivot were zero, the reset to zero below would hide a SetPivot that did
  // nothing.
  ASSERT_NE(image->GetSprite().Pivot(), Vector2(0, 0));
  transform.SetPivot({0, 0});
  SetPivot(image, false);
  EXPECT_EQ(transform.Pivot(), image->GetSprite().Pivot());
  EXPECT_EQ(transform.AnchoredPosition(), Vector2(30, 40)) << "left where it was";
  SetPivot(image, true);
  EXPECT_EQ(transform.Pivot(), image->GetSprite().Pivot());
  EXPECT_EQ(transform.AnchorMin(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(transform.AnchorMax(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(transform.AnchoredPosition(), Vector2(0, 0)) << "in the middle of its parent";
}

TEST_F(AppAnimationUtilsTest, TheCameraSeesWhatIsInsideOrAcrossItsEdgeAndNothingBeyond) {
  const Ref<Camera> camera = Spawn("<Object><Camera OrthographicSize='5'/></Object>")->GetComponent<Camera>();
  // An orthographic size of 5 is half the view's height, so the top edge is at y 5. A unit square
  // centred at 5.4 starts at 4.9 and counts as seen; one at 6 starts at 5.5 and does not.
  EXPECT_TRUE(CheckVisible(*camera, Rect::FromCenter({0, 0}, {1, 1})));
  EXPECT_TRUE(CheckVisible(*camera, Rect::FromCenter({0, 5.4f}, {1, 1}))) << "across the top edge";
  EXPECT_FALSE(CheckVisible(*camera, Rect::FromCenter({0, 6}, {1, 1})));
  EXPECT_FALSE(CheckVisible(*camera, Rect::FromCenter({100, 0}, {1, 1})));
  const auto flat = [this](const char* at) {
    return Spawn(Format("<Object at='{0}'><BoxCollider2D Size='1 1'/></Object>", at))->GetComponent<Collider2D>();
  };
  const auto box = [this](const char* at) {
    return Spawn(Format("<Object at='{0}'><BoxCollider3D/></Object>", at))->GetComponent<BoxCollider3D>();
  };
  EXPECT_TRUE(CheckVisible(*camera, *flat("0 0")));
  EXPECT_FALSE(CheckVisible(*camera, *flat("0 -9")));
  EXPECT_TRUE(CheckVisible(*camera, *box("0 0")));
  EXPECT_FALSE(CheckVisible(*camera, *box("30 0")));
  // An empty reference counts as not visible.
  EXPECT_FALSE(CheckVisible(*camera, Ref<SpriteRenderer>()));
}

TEST_F(AppAnimationUtilsTest, ATextsEdgeColoursChangeWithoutGivingItAnEdge) {
  const Ref<Text> text = Spawn("<Object><Text/></Object>")->GetComponent<Text>();
  // The alpha of 128 must reach the shadow colour unchanged, as the whole colour is compared.
  const Color brown = Color::FromBytes(90, 50, 20, 255), dusk = Color::FromBytes(0, 0, 40, 128);
  SetSubColor(*text, brown, dusk);
  EXPECT_EQ(text->Style().OutlineColor, brown);
  EXPECT_EQ(text->Style().ShadowColor, dusk);
  EXPECT_EQ(text->Style().Outline, 0) << "a text without an outline keeps none";
}

}  // namespace
