/*
 * Checks the cooking views by running them in a live scene: each test spawns objects from inline
 * markup, moves time on by frames, seconds or scripted taps, and reads back transforms, colours,
 * texts and active flags. Time passes only where a test asks for it, so a check right after a call
 * shows what that call did at once. Waits are mostly summed from the spawn and placed just before
 * or just after an expected moment, so changing one shifts the checks that follow it. Where a
 * component draws random values, the test fixes the range, compares with a recorded value or
 * checks bounds over many draws.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "base/format.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/ui/animation/clip_timing.h"
#include "cooking/ui/animation/helper_tween.h"
#include "cooking/ui/animation/slideshows.h"
#include "cooking/ui/animation/small_animations.h"
#include "cooking/ui/common/level_caps.h"
#include "cooking/ui/common/locale_text.h"
#include "cooking/ui/common/multiplier_image.h"
#include "cooking/ui/common/singleton_immortal.h"
#include "cooking/ui/common/tooltip.h"
#include "cooking/ui/common/window_utilities.h"
#include "cooking/ui/rewards/randomizer_item.h"
#include "cooking/ui/sound/manager_sound.h"
#include "cooking/ui/sprites/setup_sprite.h"
#include "cooking/ui/sprites/sprite_views.h"
#include "cooking/ui/windows/canvas_window.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "engine/ui/button.h"
#include "events/app_events.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/events/event_manager.h"
#include "ids/level_id.h"
#include "ids/region_id.h"
#include "support/ui_test.h"

namespace {

using CookingViewsTest = UiTest;

/// Counts the times it was told that a scene has started.
class Keeper final : public Singleton_Immortal<Keeper> {
 public:
  // Public so that the test can read it; the persistence test expects 1 after the first frames and
  // 2 once another canvas has opened.
  int Starts = 0;

 private:
  void AfterLevelStarted() override { ++Starts; }
};

TEST_F(CookingViewsTest, AFlightFollowsWhatTheSequenceHoldsAndAResetSkipsCallbacks) {
  const auto item = Spawn("<Object/>"), end = Spawn(R"(<Object at="100 0" scale="2"/>)");
  bool isCalled = false;
  // The interval stands for whatever a caller queued earlier; the flight has to come after it, not
  // alongside it.
  const TweenSequence sequence = Helper_Tween::CreateSequence(item).AppendInterval(2);
  Helper_Tween::SendItemTo(sequence, item, end, Spawn(R"(<Object at="50 50"/>)"));
  // 2 s of interval plus a flight of 0.5 s, which is the length of a flight without a speed scale.
  EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);
  // Resetting with true jumps to the end values, so the item lands at x 100 with scale 2 without
  // any time passing. The callback stays silent because the third argument, which would let it
  // run, is left out.
  Helper_Tween::ResetSequence(sequence.AppendCallback([&] { isCalled = true; }), true);
  EXPECT_NEAR(item->GetTransform().Position().x, 100, 0.01);
  EXPECT_FLOAT_EQ(item->GetTransform().LocalScale().x, 2);
  EXPECT_FALSE(isCalled);
}

// Timeline: the interval holds until 2 s, then the flight takes 0.5 s times the scale of 2, so it
// ends at 3 s. The checks fall at 1.9, 2.5 and 3.1 s.
TEST_F(CookingViewsTest, AFlightAndItsScalingWaitForWhatTheSequenceHeldBefore) {
  const auto item = Spawn("<Object/>"), end = Spawn(R"(<Object at="100 0" scale="2"/>)");
  const TweenSequence sequence = Helper_Tween::CreateSequence(item).AppendInterval(2);
  // There is no point to pass through here, and the last argument stretches the flight: a larger
  // value makes it longer, not quicker.
  Helper_Tween::SendItemTo(sequence, item, end, nullptr, 2);
  RunSeconds(1.9);
  EXPECT_FLOAT_EQ(item->GetTransform().LocalScale().x, 1);
  EXPECT_FLOAT_EQ(item->GetTransform().Position().x, 0);
  // At 2.5 s an unscaled flight would already have arrived at 100, so a place strictly between 0
  // and 100 proves that the scale was applied.
  RunSeconds(0.6);
  EXPECT_GT(item->GetTransform().Position().x, 0);
  EXPECT_LT(item->GetTransform().Position().x, 100) << "the speed scale doubles the flight";
  RunSeconds(0.6);
  EXPECT_NEAR(item->GetTransform().Position().x, 100, 0.01);
  EXPECT_FLOAT_EQ(item->GetTransform().LocalScale().x, 2);
}

// The loading scene stops whatever still moves, so that nothing animates objects of the scene being left.
TEST_F(CookingViewsTest, TheLoadingSceneStopsEveryTweenStillPlaying) {
  const auto item = Spawn("<Object/>"), end = Spawn(R"(<Object at="100 0"/>)");
  Helper_Tween::SendItemTo(Helper_Tween::CreateSequence(item), item, end, nullptr, 2);
  RunSeconds(0.2);
  // Without a tween in flight the zero expected below would prove nothing. The flight lasts 1 s
  // here, so 0.2 s is well inside it.
  ASSERT_GT(Tween::PlayingCount(), 0);
  Helper_Tween::CheckSequences();
  EXPECT_EQ(Tween::PlayingCount(), 0);
  const float stopped = item->GetTransform().Position().x;
  RunSeconds(1);
  // An exact comparison is right: once the tween is stopped nothing writes the position, so a full
  // second must not move it at all.
  EXPECT_EQ(item->GetTransform().Position().x, stopped);
}

// Without a canvas group the whole effect is over between 1.3 and 1.45 s, and the object that was
// spawned inactive is inactive again afterwards.
TEST_F(CookingViewsTest, ARewardPopWithNothingToFadeOnlyScalesAndIsPutAway) {
  const auto effect = Spawn(R"(<Object active="false"/>)");
  Helper_Tween::DoRewardEffect(*effect);
  RunSeconds(1.3);
  EXPECT_TRUE(effect->IsActiveSelf());
  // Still swollen beyond its normal size, so the object is put away straight from its last swell.
  EXPECT_GT(effect->GetTransform().LocalScale().x, 1);
  RunSeconds(0.15);
  EXPECT_FALSE(effect->IsActiveSelf());
}

// With its canvas group a reward pop also fades in over its second and out at its end.
TEST_F(CookingViewsTest, ARewardPopWithACanvasGroupFadesInAndOut) {
  const auto effect = Spawn(R"(<Object active="false"><CanvasGroup/></Object>)");
  const Ref<CanvasGroup> group = effect->GetComponent<CanvasGroup>();
  Helper_Tween::DoRewardEffect(*effect);
  // Read before any frame has run: the group is made transparent by the call itself, so the effect
  // can't flash up at full strength first.
  EXPECT_FLOAT_EQ(group->Alpha(), 0);
  RunSeconds(0.7);
  // At 0.7 s the fade in is partly done; the wide bounds leave room for the curve it follows.
  EXPECT_GT(group->Alpha(), 0.3f);
  EXPECT_LT(group->Alpha(), 0.85f);
  RunSeconds(0.55);
  EXPECT_FLOAT_EQ(group->Alpha(), 1);
  // This is 1.55 s in. A pop without a group would be gone by 1.45 s, so the fade out is added
  // after the swells and makes the effect longer.
  RunSeconds(0.3);
  EXPECT_TRUE(effect->IsActiveSelf()) << "the fade out follows the last swell";
  EXPECT_LT(group->Alpha(), 1);
  RunSeconds(0.2);
  EXPECT_FALSE(effect->IsActiveSelf());
}

// A click bounces up by a tenth, down by a tenth and back, a fifth of a second each.
TEST_F(CookingViewsTest, AClickBouncesUpDownAndBack) {
  const auto button = Spawn(R"(<Object scale="2"/>)");
  Helper_Tween::PlayClickAnimation(button, 2);
  // Reads the scale afresh at each call, so one lambda serves all three moments.
  const auto scale = [&] { return button->GetTransform().LocalScale().x; };
  RunSeconds(0.2);
  // The tenth is taken of the button's scale of 2, so the peak is 2 × 1.1 = 2.2 and the dip 2 ×
  // 0.9 = 1.8.
  EXPECT_NEAR(scale(), 2.2f, 0.02f);
  RunSeconds(0.2);
  EXPECT_NEAR(scale(), 1.8f, 0.02f);
  // A little more than a fifth of a second, so that 0.65 s have passed, the 0.6 s bounce is over
  // and the last check can ask for the exact scale.
  RunSeconds(0.25);
  EXPECT_FLOAT_EQ(scale(), 2);
}

// A flight put into a sequence starts at its time and keeps the item's size; a reset may run the callbacks.
TEST_F(CookingViewsTest, AnInsertedFlightStartsAtItsTimeAndAResetMayRunTheCallbacks) {
  const auto item = Spawn("<Object/>"), end = Spawn(R"(<Object at="100 0" scale="2"/>)");
  const TweenSequence sequence = Helper_Tween::CreateSequence(item);
  // The last argument is the moment at which the flight is put in. It starts at 1 s and takes 0.5
  // s, so the checks at 0.9 and 1.6 s stand on either side of it.
  Helper_Tween::SendItemToInsert(sequence, item, end, nullptr, 1);
  RunSeconds(0.9);
  EXPECT_FLOAT_EQ(item->GetTransform().Position().x, 0);
  RunSeconds(0.7);
  EXPECT_NEAR(item->GetTransform().Position().x, 100, 0.01);
  // The end object has scale 2, yet the item stays at 1: an inserted flight moves the item but
  // leaves out the scaling that SendItemTo adds.
  EXPECT_FLOAT_EQ(item->GetTransform().LocalScale().x, 1);

  bool isCalled = false;
  // The third argument lets the callbacks run during the jump to the end. The 3 s interval before
  // the callback is skipped, so it has run by the time the call returns.
  Helper_Tween::ResetSequence(
      Helper_Tween::CreateSequence(item).AppendInterval(3).AppendCallback([&] { isCalled = true; }), true, true);
  EXPECT_TRUE(isCalled);
}

TEST_F(CookingViewsTest, ATapOpensOneTooltipAtATime) {
  // Each tip is a child of the button it belongs to and finds it as its parent. The repeat numbers
  // the items, so they share one text key but differ in the number they fill in.
  Spawn(R"(<Object><Canvas/><Object name="Item$n" repeat="2" sprite="ui/slot" size="100" at="0 ${n}50"><Button/>
             <Object name="Tip"><Tooltip Element="@.." Label_text="@." TextId="MapUI.QuestionWndow.LevelText" TextFormat="$n" LabelFormat="b"/><Text/></Object>
           </Object></Object>)");
  RunScript("tap Item1\ntap Item2");
  // The second tap landed on the other item, and opening that tip closed this one.
  EXPECT_FALSE(Get("Item1/Tip")->IsActiveSelf());
  // The key's text supplies "Level", TextFormat the 2 of the second item and LabelFormat the b
  // behind it.
  EXPECT_EQ(Get<Text>("Item2/Tip")->GetText(), "Level 2b");
  // Tapping the element of the open tip again closes it, so a tap works as a switch.
  RunScript("tap Item2");
  EXPECT_FALSE(Get("Item2/Tip")->IsActiveSelf());
}

// A tooltip of a panel that is put away ignores what is said to its element; one that goes with any press closes in
// the frame of a press anywhere.
TEST_F(CookingViewsTest, ATooltipAnswersOnlyInSightAndMayGoWithAnyPress) {
  Spawn(R"(<Object><Canvas/><Object name="Item" sprite="ui/slot" size="100"><Button/>
             <Object name="Panel"><Object name="Tip"><Tooltip Element="@../.." Label_text="@." TextId="MapUI.QuestionWndow.LevelText"/><Text/></Object></Object>
           </Object></Object>)");
  const Ref<Tooltip> tip = Get<Tooltip>("Item/Panel/Tip");
  // Only the panel is switched off, so the tip itself is merely out of sight. OnClick is called
  // directly because this check is about the tip's own refusal, not about whether a tap can reach
  // the button.
  Get("Item/Panel")->SetActive(false);
  tip->OnClick();
  EXPECT_FALSE(tip->Shown());
  Get("Item/Panel")->SetActive(true);
  tip->HideIfAnyClick = true;
  // A direct call is no press, so it opens the tip without setting off the closing that the flag
  // has just allowed.
  tip->OnClick();
  ASSERT_TRUE(tip->Shown());
  RunScript("tap 500,900");
  // Both are checked: the tip no longer counts as shown, and its object is already inactive when
  // the tap is done, with no extra wait for a closing animation.
  EXPECT_FALSE(tip->Shown());
  EXPECT_FALSE(tip->IsActiveSelf());
}

TEST_F(CookingViewsTest, AHintIgnoresTouchesUntilItHasOpened) {
  // The scale of 2 is there to show that opening ends at the authored scale and not at 1.
  const auto hint = Spawn(R"(<Object active="false" scale="2"><HintView/></Object>)")->GetComponent<HintView>();
  hint->Show();
  // The tap comes while the hint is still opening and must not close it; the second of waiting
  // then lets the opening finish, so the same tap further down is accepted.
  RunScript("tap 5,5\nwait 1");
  EXPECT_TRUE(hint->IsActiveSelf());
  EXPECT_FLOAT_EQ(hint->GetTransform().LocalScale().x, 2);
  RunScript("tap 5,5\nwait 1");
  EXPECT_FALSE(hint->IsActiveSelf());
}

// An open hint goes with the next press, or, when it waits for the release, only once the finger lifts.
TEST_F(CookingViewsTest, AnOpenHintGoesWithThePressOrWithTheReleaseWhenItWaitsForIt) {
  // Each round spawns a hint of its own, so the way the first one closed can't affect the second.
  for (const bool onRelease : {false, true}) {
    SCOPED_TRACE(onRelease);
    const auto hint = Spawn(Format(R"(<Object active="false"><HintView HideOnPointerUp="{0}"/></Object>)",
                                   onRelease ? "true" : "false"))
                          ->GetComponent<HintView>();
    hint->Show();
    // Long enough for the opening to end; before that the hint would ignore the press and both
    // rounds would look alike.
    RunSeconds(1);
    ASSERT_TRUE(hint->IsActiveSelf());
    Press({5, 5});
    RunSeconds(1);
    // The expected value is the flag itself: after a second of holding, the hint that goes with
    // the press is gone and the one that waits for the release still stands.
    EXPECT_EQ(hint->IsActiveSelf(), onRelease) << "held";
    // Lifted in both rounds, so that no finger is still down when the next round presses.
    Release();
    RunSeconds(1);
    EXPECT_FALSE(hint->IsActiveSelf()) << "released";
  }
}

// An open bubble asked for another place closes at once and is filled there; asked for its own place, it keeps what
// it shows.
TEST_F(CookingViewsTest, AnOpenHintMovesOnlyClosed) {
  const auto hint = Spawn(R"(<Object active="false"><HintView NoAutoHide="true"/></Object>)")->GetComponent<HintView>();
  // Counts how often the bubble asks for its content, which tells a refill from a call that was
  // ignored.
  int fills = 0;
  const auto fill = [&] { ++fills; };
  hint->Setup(fill, Vector3{10, 0, 0});
  hint->Show();
  RunSeconds(1);
  ASSERT_TRUE(hint->IsActiveSelf());
  // Same place as before and still open: the fill must not be called again, so the count stays at
  // 1.
  hint->Setup(fill, Vector3{10, 0, 0});
  EXPECT_EQ(fills, 1) << "it is open there already";
  EXPECT_TRUE(hint->IsActiveSelf());
  // A different place while open: before the call returns the bubble is closed, moved to x 50 and
  // filled, which makes the count 2. Closing first keeps the new content from appearing in the old
  // place.
  hint->Setup(fill, Vector3{50, 0, 0});
  EXPECT_EQ(fills, 2);
  EXPECT_FALSE(hint->IsActiveSelf());
  EXPECT_EQ(hint->GetTransform().Position().x, 50);
  // Setup only prepares the bubble; a second later it is still closed, because opening takes a
  // call to Show.
  RunSeconds(1);
  EXPECT_FALSE(hint->IsActiveSelf()) << "until it is shown";
}

TEST_F(CookingViewsTest, LabelsOfAGroupShareTheirWidthAndSize) {
  // Three groups, one rule each: in "g" the long label sets the font size for both, in "w" the
  // long label sets the width up to the cap of 150, and in "b" only one of the two labels carries
  // a bound.
  Spawn(R"(<Object><Canvas/>
    <Object name="Short" text="Hi" size="200 60"><Text Wrap="false"/><Text_Label_Scale_Group ScaleGroup="g"/></Object>
    <Object name="Long" text="A much longer label" size="200 60"><Text Wrap="false"/><Text_Label_Scale_Group ScaleGroup="g"/></Object>
    <Object name="Narrow" text="Hi"><Text_Label_Change_Width ChangeWidthGroup="w" MaxWidthGroup="150"/></Object>
    <Object name="Wide" text="A much longer label"><Text_Label_Change_Width ChangeWidthGroup="w" MaxWidthGroup="150"/></Object>
    <Object name="Capped" text="Hi" size="200 60"><Text Wrap="false"/><Text_Label_Scale_Group ScaleGroup="b" MaxGroupScale="20"/></Object>
    <Object name="Free" text="Hi" size="200 60"><Text Wrap="false"/><Text_Label_Scale_Group ScaleGroup="b"/></Object>
  </Object>)");
  // Group members have to be measured before a shared value can be applied, so the sizes are read
  // only after two frames.
  RunFrames(2);
  EXPECT_NEAR(Get<Text>("Short")->FittedFontSize(), Get<Text>("Long")->FittedFontSize(), 1);
  // "Hi" would fit its 200 by 60 box at a larger size; staying under 30 shows that it was pulled
  // down by its partner, not by its own box.
  EXPECT_LT(Get<Text>("Short")->FittedFontSize(), 30);
  // The short text needs far less than 150. It gets that width because the longer label widens the
  // group and MaxWidthGroup then stops it.
  EXPECT_EQ(Get("Narrow")->GetTransform().Size().x, 150);
  for (const char* name : {"Capped", "Free"})
    EXPECT_EQ(Get<Text>(name)->FittedFontSize(), 20) << name << ": one bound holds the group";
}

TEST_F(CookingViewsTest, AnInlinePictureOutlastsAChangeOfLanguage) {
  const auto text =
      Spawn(
          R"(<Object><Text/><LocaleText Id="MapUI.QuestionWndow.LevelText"/><Sprite_Locale_Text Index="2"/></Object>)")
          ->GetComponent<Text>();
  // Hidden from the start, so that the text is never seen without its picture.
  EXPECT_FALSE(text->IsEnabled());
  RunFrames(1);
  // No frame runs between the event and the checks, so the label has to be translated again and
  // given its picture tag while the event is being handled.
  EventManager::Fire(Settings_LanguageChange{});
  EXPECT_TRUE(text->IsEnabled());
  // The tag takes the place in the translated text where a number would otherwise stand.
  EXPECT_EQ(text->GetText(), "Level <sprite=2>");
}

// Without a key a label keeps its authored text, and an inline picture waiting for it keeps it hidden. A picture named
// by its asset gets the asset's tag, and one that names no sprite says so.
TEST_F(CookingViewsTest, AnInlinePictureWaitsForItsTextAndNamesItsAsset) {
  // The LocaleText has no Id, so no translated text ever arrives for the picture to join.
  const auto unkeyed =
      Spawn(R"(<Object text="Authored"><LocaleText/><Sprite_Locale_Text Index="1"/></Object>)")->GetComponent<Text>();
  RunFrames(2);
  EXPECT_FALSE(unkeyed->IsEnabled());
  EXPECT_EQ(unkeyed->GetText(), "Authored");
  // Stays false without a key; the picture goes on waiting, which is why the label is still
  // disabled after two frames.
  EXPECT_FALSE(unkeyed->GetComponent<LocaleText>()->IsUpdated());

  const auto named = Spawn(R"(<Object><Text/><LocaleText Id="MapUI.QuestionWndow.LevelText"/>
      <Sprite_Locale_Text UseAssets="true" AssetName="Icons" SpriteName="star"/></Object>)")
                         ->GetComponent<Text>();
  RunFrames(2);
  EXPECT_TRUE(named->IsEnabled());
  EXPECT_EQ(named->GetText(), R"(Level <sprite="Icons" name="star">)");
  // Taking the errors also empties the list, so the one expected below can come only from the next
  // object.
  EXPECT_TRUE(TakeErrors().empty());
  // It names an asset but no SpriteName, so no tag can be built from it.
  Spawn(R"(<Object><Text/><Sprite_Locale_Text UseAssets="true" AssetName="Icons"/></Object>)");
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Sprite_Locale_Text. Wrong description!")));
}

// A label under a hidden parent takes no part in its width group.
TEST_F(CookingViewsTest, AHiddenLabelLeavesItsWidthGroupAlone) {
  // The hidden label is active itself and only its parent is off, so the group has to look at the
  // whole chain of parents. The bound of 1000 is generous enough to leave the widths alone.
  Spawn(R"(<Object><Canvas/>
    <Object name="Shown" text="Hi"><Text_Label_Change_Width ChangeWidthGroup="v" MaxWidthGroup="1000"/></Object>
    <Object name="Folded" active="false">
      <Object name="Hidden" text="A much longer label"><Text_Label_Change_Width ChangeWidthGroup="v" MaxWidthGroup="1000"/></Object>
    </Object>
  </Object>)");
  RunFrames(2);
  EXPECT_FLOAT_EQ(Get("Shown")->GetTransform().Size().x, Get<Text>("Shown")->PreferredWidth());
  // Guards the check above: had the hidden label counted, its greater width would have shown up in
  // the visible one.
  EXPECT_LT(Get<Text>("Shown")->PreferredWidth(), Get<Text>("Hidden")->PreferredWidth());
}

TEST_F(CookingViewsTest, AnimationsEndCleanly) {
  // Both objects run on one clock. The jump repeats every second, so 4.4 s falls within a jump,
  // while the blinker waits 2 s, is still there at 4.4 s and has put itself away by 5.2 s.
  const auto jumper = Spawn(
      R"(<Object at="0 7"><Animation_Simple Type="Jump_0" Duration="1" Loop="true" PlayOnEnable="true"/></Object>)");
  const auto blinker =
      Spawn(R"(<Object><CanvasGroup/><Disable_Canvas_Group_Alpha_Anim_And Delay="2" Hold="1"/></Object>)");
  RunSeconds(4.4);
  EXPECT_GT(jumper->GetTransform().LocalPosition().y, 20);
  EXPECT_TRUE(blinker->IsActiveSelf());
  // Switched off in mid-jump, the object has to return to its authored height of 7; otherwise each
  // showing would start from wherever the last one was cut off.
  jumper->SetActive(false);
  RunSeconds(0.8);
  EXPECT_EQ(jumper->GetTransform().LocalPosition().y, 7);
  EXPECT_FALSE(blinker->IsActiveSelf());

  const auto widget = Spawn("<Object><Activate_Animated/></Object>")->GetComponent<Activate_Animated>();
  // The first argument is the wanted state, the second forces it. Unforced, the widget pops out
  // and is still locked five frames later.
  widget->SetState(false, false);
  RunFrames(5);
  EXPECT_TRUE(widget->IsLocked());
  // Forcing the opposite state while the pop out runs must cancel it. The second of waiting gives
  // a leftover tween time to shrink or hide the widget, which the next check would notice.
  widget->SetState(true, true);
  RunSeconds(1);
  EXPECT_TRUE(widget->IsActiveSelf() && !widget->IsLocked() && widget->GetTransform().LocalScale().x == 1);
  // Asked for the state it is in, it only unlocks and cuts off what ran.
  widget->Lock();
  widget->SetState(true, false);
  EXPECT_FALSE(widget->IsLocked());
  // A few frames more, to show that the call left nothing running that could still change the
  // scale or the lock.
  RunFrames(5);
  EXPECT_TRUE(widget->IsActiveSelf() && !widget->IsLocked() && widget->GetTransform().LocalScale().x == 1);
}

// Each shape at its telling moments; a negative pause between loops is none, and a start delay shifts the sway's
// turns but not its fades.
TEST_F(CookingViewsTest, EachSimpleAnimationTakesItsShape) {
  // Spawns an image with the given attributes and starts its animation by hand, so everything made
  // in a row here shares one starting moment.
  const auto play = [&](std::string_view attributes) {
    const auto object = Spawn(Format(R"(<Object sprite="ui/slot"><Animation_Simple {0}/></Object>)", attributes));
    object->GetComponent<Animation_Simple>()->Play();
    return object;
  };
  const auto alpha = [](const Ref<SceneObject>& object) { return object->GetComponent<Image>()->Alpha(); };
  const auto blink = play(R"(Type="Alfa_Blinking" Duration="1")");
  const auto red = play(R"(Type="Red_Blinking" Duration="1")");
  const auto looped = play(R"(Type="Alfa_Blinking" Duration="1" Loop="true" BetweenAnimDelay="-1")");
  const auto sway = play(R"(Type="Alfa_Rotat_0" StartDelay="2")");
  // Checked before any frame: Play puts the first value in place itself, alpha 0.2 for the blink
  // and a fully transparent red for the other.
  EXPECT_FLOAT_EQ(alpha(blink), 0.2f);
  EXPECT_EQ(red->GetComponent<Image>()->GetColor(), Color(1, 0, 0, 0));
  // Half of the 1 s duration, where a blink is at its brightest: alpha 1 for the plain one and 0.7
  // for the red one.
  RunSeconds(0.5);
  EXPECT_NEAR(alpha(blink), 1, 0.02);
  EXPECT_NEAR(alpha(red), 0.7, 0.02);
  // At 1.5 s the single blink has ended and rests at 0.2. The looped one is half a second into its
  // second round and at its peak again, which it could not be after any real pause.
  RunSeconds(1);
  EXPECT_NEAR(alpha(blink), 0.2, 0.02) << "once";
  EXPECT_NEAR(alpha(looped), 1, 0.02) << "the next loop at once";
  EXPECT_LT(alpha(sway), 0.6) << "the first fade is well under way";
  EXPECT_FLOAT_EQ(sway->GetTransform().LocalAngle(), 0) << "while the turns wait out the delay";
  // At 3.5 s the turns have run for 1.5 s, as they began only after the delay of 2 s.
  RunSeconds(2);
  EXPECT_NEAR(sway->GetTransform().LocalAngle(), -2.5, 0.05);

  // The Unknown type is accepted and does nothing: Play starts no tween on it.
  const Ref<Animation_Simple> still = play(R"(Type="Unknown" Duration="1")")->GetComponent<Animation_Simple>();
  EXPECT_FALSE(Tween::IsPlayingOn(still));
  // A number that matches none of the known shapes is a different case from Unknown and makes Play
  // throw.
  still->Type = static_cast<Animation_SimpleType>(7);
  EXPECT_THROW(still->Play(), ArgumentOutOfRangeException);
}

// Stars breathe eight times as fast as they tilt, by 4 % at most; a glow breathes between its bounds.
TEST_F(CookingViewsTest, StarsBreatheAndTiltAndAGlowBreathesBetweenItsBounds) {
  // The star starts at a scale and angle this test does not assume; it reads them once and
  // compares with the same star a known part of a period later.
  const auto stars = Spawn(R"(<Object><Animation_Stars StarImages="@Star:Image"/>
    <Object name="Star" sprite="ui/slot"/></Object>)");
  const Transform& star = stars->GetTransform().Find("Star")->GetObject().GetTransform();
  RunFrames(2);
  const float scale = star.LocalScale().x, angle = star.LocalAngle();
  EXPECT_LE(std::abs(scale - 1), 0.04f);
  EXPECT_LE(std::abs(angle), 4.6f);
  // The tilt takes 2π seconds and the breath an eighth of that, π/4, so after this wait the scale
  // is back where it was read.
  RunSeconds(std::numbers::pi_v<float> / 4);  // a whole breath
  EXPECT_NEAR(star.LocalScale().x, scale, 0.002);
  // Together with the wait before, this makes π seconds, half of a tilt, so the angle has the same
  // size and the opposite sign.
  RunSeconds(std::numbers::pi_v<float> * 3 / 4);  // half a tilt
  EXPECT_NEAR(star.LocalAngle(), -angle, 0.1);

  // With no random delay the glow starts at its lower bound at once, peaks at half its duration
  // and is back at the lower bound after 1 s.
  const auto glow = Spawn(R"(<Object sprite="ui/slot"><Animation_Alfa Duration="1" MinAlfa=".2" MaxAlfa=".9"
    RandomDelayTime="0"/></Object>)");
  const Ref<Image> image = glow->GetComponent<Image>();
  EXPECT_FLOAT_EQ(image->Alpha(), 0.2f);
  RunSeconds(0.5);
  EXPECT_NEAR(image->Alpha(), 0.9, 0.02);
  RunSeconds(0.5);
  EXPECT_NEAR(image->Alpha(), 0.2, 0.02);
}

// A tapped button swells from the scale it was made with, or steps aside by its own width and back; switched off,
// it no longer listens.
TEST_F(CookingViewsTest, ATappedButtonReactsByItsKind) {
  Spawn(R"(<Object><Canvas/>
    <Object name="Swell" sprite="ui/slot" size="100" at="-300 0" scale="2"><Button/><Animation_Tap_Button Type="Scale"/></Object>
    <Object name="Step" sprite="ui/slot" size="100" at="300 0" scale="2"><Button/><Animation_Tap_Button Type="RightPingPong"/></Object>
  </Object>)");
  const Transform &swell = Get("Swell")->GetTransform(), &step = Get("Step")->GetTransform();
  RunScript("tap Swell\ntap Step");
  // The peaks fall on no particular frame, so the extremes of each frame are collected. The
  // starting values lie at or below any swell and at the resting place, so neither can hide a real
  // movement.
  float widest = 0, leftmost = 300;
  // Sixty frames cover both the way out and the way back, since the resting values are checked
  // right after the loop.
  for (int frame = 0; frame < 60; ++frame) {
    widest = std::max(widest, swell.LocalScale().x);
    leftmost = std::min(leftmost, step.LocalPosition().x);
    RunFrames();
  }
  // The authored scale of 2 grows by a fifth to 2.4, and the step goes from x 300 down to 260,
  // which is 40 units to the left.
  EXPECT_NEAR(widest, 2.4, 0.01);
  EXPECT_NEAR(leftmost, 260, 0.01);
  EXPECT_FLOAT_EQ(swell.LocalScale().x, 2);
  EXPECT_FLOAT_EQ(step.LocalPosition().x, 300);
  // Only the reaction is switched off; the button itself still takes the tap.
  Get<Animation_Tap_Button>("Step")->SetEnabled(false);
  RunScript("tap Step\nwait 0.2");
  EXPECT_FLOAT_EQ(step.LocalPosition().x, 300);
}

// A widget takes no taps for exactly as long as it pops in or out; a release anywhere in between is no miss.
TEST_F(CookingViewsTest, AWidgetIsLockedWhileItPops) {
  Spawn(R"(<Object><Canvas/><Object name="Widget" sprite="ui/slot" size="100" active="false">
    <Button/><Activate_Animated Button="@.:Button"/></Object></Object>)");
  const Ref<Activate_Animated> widget = Get<Activate_Animated>("Widget");
  int misses = 0;
  // The handler counts releases that land outside the widget while it is open and free.
  widget->Init([&] { ++misses; });
  widget->SetState(true, false);
  EXPECT_TRUE(widget->IsActiveSelf());
  // This tap falls outside the widget but during the pop in, so it must not count; the same tap
  // after the pop, further down, does.
  RunScript("tap 100,100");
  RunSeconds(0.4);
  // The pop in lasts between 0.4 and 0.5 s, and the lock, the button and the final scale are all
  // tied to its end.
  EXPECT_TRUE(widget->IsLocked());
  EXPECT_FALSE(Get<Button>("Widget")->IsInteractable());
  RunSeconds(0.1);
  EXPECT_FALSE(widget->IsLocked());
  EXPECT_FLOAT_EQ(widget->GetTransform().LocalScale().x, 1);
  EXPECT_EQ(misses, 0);
  RunScript("tap 100,100");
  EXPECT_EQ(misses, 1);

  widget->SetState(false, false);
  // The way out is shorter: still visible and locked at 0.2 s, gone and free by 0.3 s. The object
  // stays active until the pop is over, or the shrinking would never be seen.
  RunSeconds(0.2);
  EXPECT_TRUE(widget->IsLocked() && widget->IsActiveSelf());
  RunSeconds(0.1);
  EXPECT_FALSE(widget->IsLocked() || widget->IsActiveSelf());

  // Asked again to show while it pops in, it ends the pop at once and is free; forced, it comes without a pop.
  widget->SetState(true, false);
  // Early enough to be inside the pop in, which the assertion confirms before the second request
  // is made.
  RunSeconds(0.05);
  ASSERT_TRUE(widget->IsLocked() && widget->IsActiveSelf());
  widget->SetState(true, false);
  EXPECT_FALSE(widget->IsLocked());
  EXPECT_FLOAT_EQ(widget->GetTransform().LocalScale().x, 1) << "the pop was cut off at its end";
  // Forced changes are complete when the call returns, which is why no time passes before these
  // checks.
  widget->SetState(false, true);
  EXPECT_FALSE(widget->IsActiveSelf());
  widget->SetState(true, true);
  EXPECT_TRUE(widget->IsActiveSelf() && !widget->IsLocked());
}

TEST_F(CookingViewsTest, AClipFadesATextThroughItsAlfa) {
  // The small reward window's tap hint, with the clip it ships with.
  const auto hint = Spawn(R"(<Object text="Tap"><Animation_Text_Alfa Alfa="1"/>
      <ClipPlayer Clips="cooking/windows/common/hint_fade" Clip="breathe" AutoPlay="true"/></Object>)");
  const Ref<Text> text = hint->GetComponent<Text>();
  // Gives the clip a frame to start; its first value is still close to full alpha.
  RunFrames(1);
  EXPECT_NEAR(text->Alpha(), 1, 0.02f);
  // One breath takes about 1.6 s, so steps of 0.8 s land in turn on its faint and its strong end.
  // The third step shows that the clip repeats and does not stop after one breath.
  RunSeconds(0.8f);
  EXPECT_LT(text->Alpha(), 0.5f) << "halfway through a breath";
  RunSeconds(0.8f);
  EXPECT_GT(text->Alpha(), 0.9f) << "and back, again and again";
  RunSeconds(0.8f);
  EXPECT_LT(text->Alpha(), 0.5f);
}

TEST_F(CookingViewsTest, ClipsSleepBetweenPlaysAndSequencesRunUntilOneLoops) {
  const auto sleeper = Spawn(
      R"(<Object><VectorClip Clips="fx/figure" Sequence="Happy" AutoPlay="false"/><Animator_Swf_Sleep/></Object>)");
  // Counted from here on; the first play begins only once frames run, so it is included.
  int plays = 0;
  sleeper->GetComponent<VectorClip>()->Started.Add([&](VectorClip&) { ++plays; });
  const auto show = Spawn(R"(<Object><VectorClip Clips="fx/figure"/><Window_Swf_Controller_For><InfoSequences>
    <Item NameSequence="Happy"/><Item NameSequence="Walk" LoopMode="Loop"/></InfoSequences></Window_Swf_Controller_For></Object>)");
  RunSeconds(2.5);
  EXPECT_EQ(plays, 2);
  // Switched over while it is in use: from now on it plays only when asked, so 6 s more add
  // nothing to the 2 plays.
  sleeper->GetComponent<Animator_Swf_Sleep>()->OnDemand = true;
  RunSeconds(6);
  EXPECT_EQ(plays, 2);
  // Happy has no loop mode and gives way to the next item; Walk loops, so the list stays there.
  EXPECT_EQ(show->GetComponent<VectorClip>()->Sequence(), "Walk");
}

// A decoration that replays on each showing starts its list again from the first sequence; one that does not goes
// on where it was.
TEST_F(CookingViewsTest, ADecorationThatReplaysStartsItsSequencesAgainWhenShown) {
  for (const bool replays : {true, false}) {
    const auto show = Spawn(Format(R"(<Object><VectorClip Clips="fx/figure"/><Window_Swf_Controller_For
      ReplayOnEnabled="{0}"><InfoSequences><Item NameSequence="Happy"/><Item NameSequence="Walk" LoopMode="Loop"/>
      </InfoSequences></Window_Swf_Controller_For></Object>)",
                                   replays ? "true" : "false"));
    // Enough for Happy to finish and Walk to take over, so both rounds are switched off in the
    // same state.
    RunSeconds(2.5);
    ASSERT_EQ(show->GetComponent<VectorClip>()->Sequence(), "Walk");
    show->SetActive(false);
    // A frame between the two switches lets the decoration live through being hidden, as it would
    // in a real window.
    RunFrames();
    show->SetActive(true);
    RunFrames();
    EXPECT_EQ(show->GetComponent<VectorClip>()->Sequence(), replays ? "Happy" : "Walk") << replays;
  }
}

// On demand it plays once when enabled and then only when asked; a looping one that is stopped rests on its last
// frame until its next turn.
TEST_F(CookingViewsTest, AnAnimatorOnDemandWaitsToBeAskedAndAStoppedOneRestsTillItsTurn) {
  // Equal bounds fix the sleep at 1 s. That makes the cycle predictable, the length of the
  // animation plus 1 s.
  const auto figure = [&](std::string_view onDemand) {
    return Spawn(Format(R"(<Object><VectorClip Clips="fx/figure" Sequence="Happy" AutoPlay="false"/>
      <Animator_Swf_Sleep MinSleep="1" MaxSleep="1" OnDemand="{0}"/></Object>)",
                        onDemand));
  };
  const Ref<SceneObject> asked = figure("true"), looping = figure("false");
  VectorClip& clip = *looping->GetComponent<VectorClip>();
  int plays = 0;
  asked->GetComponent<VectorClip>()->Started.Add([&](VectorClip&) { ++plays; });
  const float cycle = looping->GetComponent<Animator_Swf_Sleep>()->GetAnimDuration() + 1;
  RunSeconds(0.1);
  // Stopped 0.1 s into its play, it jumps to the last frame and does not freeze on the one it had
  // reached.
  looping->GetComponent<Animator_Swf_Sleep>()->Stop();
  EXPECT_FALSE(clip.IsPlaying());
  EXPECT_EQ(clip.CurrentFrame(), clip.FrameCount() - 1);
  // This brings the clock to 0.1 s before the end of the cycle, and the next wait to 0.1 s after
  // it. Stopping therefore does not move the next turn: it comes when it would have come anyway.
  RunSeconds(cycle - 0.2);
  EXPECT_EQ(clip.CurrentFrame(), clip.FrameCount() - 1);
  RunSeconds(0.2);
  EXPECT_TRUE(clip.IsPlaying()) << "its next turn";

  // A whole cycle has passed and the figure on demand has still played only once, when it was
  // enabled.
  EXPECT_EQ(plays, 1);
  asked->GetComponent<Animator_Swf_Sleep>()->PlayOnDemand();
  // Three cycles give a looping figure time for several plays; the one on demand adds just the
  // play it was asked for.
  RunSeconds(3 * cycle);
  EXPECT_EQ(plays, 2);
}

// A figure turns up anywhere in the camera's view, facing its middle; one kept on its line keeps its height.
TEST_F(CookingViewsTest, ATeleportingFigureTurnsUpInViewFacingTheMiddle) {
  Spawn(R"(<Object at="100 200"><Camera Main="true" OrthographicSize="50"/></Object>)");
  const auto figure = [&](std::string_view disableY) {
    // The outer object is the anchor that gets moved. It has scale 3 and the figure inside has
    // scale 2, so the checks can tell which of the two each axis ends up with.
    return Spawn(Format(
        R"(<Object at="0 -300" scale="3"><Object scale="2"><VectorClip Clips="fx/figure" Sequence="Happy" AutoPlay="false"/>
      <Animator_Swf_Random_Teleport_And_Sleep MinSleep="0" MaxSleep="0" DisableY="{0}" Anchor="@.."/></Object></Object>)",
        disableY));
  };
  const Ref<SceneObject> free = figure("false"), onLine = figure("true");
  // An orthographic size is half the height of the view, so multiplying by the aspect gives half
  // its width: the view reaches 50 up and down from y 200 and this far to either side of x 100.
  const float halfWidth = 50 * Camera::Main()->Aspect();
  int plays = 0;
  bool seenLeft = false, seenRight = false;
  // Checked at the start of each play, since the figure has to be placed and turned by the time it
  // is seen moving.
  free->GetTransform().GetChild(0)->GetObject().GetComponent<VectorClip>()->Started.Add([&](VectorClip&) {
    const Transform& anchor = free->GetTransform();
    ++plays;
    EXPECT_LE(std::abs(anchor.Position().x - 100), halfWidth + 0.01f);
    EXPECT_LE(std::abs(anchor.Position().y - 200), 50.01f);
    // Right of the camera's middle the x scale is negative, otherwise positive, so the figure
    // faces inwards. Its size is the 2 of the inner object, while y keeps the anchor's own 3.
    EXPECT_EQ(anchor.LocalScale().x, anchor.Position().x > 100 ? -2 : 2);
    EXPECT_EQ(anchor.LocalScale().y, 3);
    (anchor.Position().x > 100 ? seenRight : seenLeft) = true;
  });
  // The places are random, so the run is long enough for many plays and for both sides to turn up.
  RunSeconds(20);
  EXPECT_GT(plays, 5);
  EXPECT_TRUE(seenLeft && seenRight);
  // The line at y -300 lies far outside the view, which spans 150 to 250, so any vertical
  // placement would be noticed.
  EXPECT_EQ(onLine->GetTransform().Position().y, -300);
  EXPECT_LE(std::abs(onLine->GetTransform().Position().x - 100), halfWidth + 0.01f);
}

// Switched off before its start, the start still comes; switched on again meanwhile, the later start takes over.
TEST_F(CookingViewsTest, ARandomSlideshowKeepsAStartOnItsWay) {
  // The repeat delay of 100 s keeps a second pass out of the test, so every change seen belongs to
  // a start and its 10 s step.
  const auto show = Spawn(R"(<Object sprite="icons/coin"><Animation_Randomize_Slideshow StepTime="10"
    Steps="icons/dish icons/cake" StartDelayRange="1" MinRepeatDelay="100" MaxRepeatDelay="100"/></Object>)");
  const auto shown = [&] { return show->GetComponent<Image>()->GetSprite().Name(); };
  show->GetComponent<Animation_Randomize_Slideshow>()->SetEnabled(false);
  // The start delay is at most 1 s, so after 1.1 s the first step must be showing although the
  // component is off.
  RunSeconds(1.1);
  EXPECT_EQ(shown(), "icons/dish");
  show->GetComponent<Animation_Randomize_Slideshow>()->SetEnabled(true);
  // Now at 11.05 s. The first start came by 1 s and would have moved on by 11 s; the picture is
  // still the first one, so the later start has replaced it.
  RunSeconds(9.95);
  EXPECT_EQ(shown(), "icons/dish") << "the pass began again";
  // Now at 12.2 s. The second start came by 2.1 s at the latest, so its step is over by 12.1 s.
  RunSeconds(1.15);
  EXPECT_EQ(shown(), "icons/cake");
}

// Ambient figures take turns: of two, never the same twice in a row, all resting through the sleep between; a single
// one plays again after each interval.
TEST_F(CookingViewsTest, AmbientFiguresTakeTurnsAndASingleOnePlaysAgain) {
  const auto figure = [](std::string_view name) {
    return Format(
        R"(<Object name="{0}"><VectorClip Clips="fx/figure" Sequence="Happy" AutoPlay="false"/><Animator_Swf_Sleep/></Object>)",
        name);
  };
  const auto player = [&](std::string_view anims) {
    return Spawn(
        Format(R"(<Object><Player_Random_Item Anims="{0}" OnePlace="false" Interval="1" Sleep="0.5"/>)", anims) +
        figure("A") + figure("B") + "</Object>");
  };
  // Joins the names of the active figures, so one string tells who is on stage: "A", "B", "AB" or
  // nothing.
  const auto shown = [](const Ref<SceneObject>& root) {
    std::string names;
    for (const char* name : {"A", "B"}) {
      if (root->GetTransform().Find(name)->GetObject().IsActiveSelf()) names += name;
    }
    return names;
  };
  const Ref<SceneObject> pair = player("@A:Animator_Swf_Sleep @B:Animator_Swf_Sleep");
  // Only A belongs to this player. B is an ordinary object beside it that the player must leave
  // alone.
  const Ref<SceneObject> single = player("@A:Animator_Swf_Sleep");
  // One turn is 1 s of play and 0.5 s of sleep. Starting at 0.5 s and moving on by 0.75 s puts the
  // samples in turn in the middle of a play and in the middle of a sleep, well away from the
  // switches.
  RunSeconds(0.5);
  std::string previous;
  for (int turn = 0; turn < 5; ++turn) {
    const std::string now = shown(pair);
    ASSERT_EQ(now.size(), 1u) << now;
    // Nothing precedes the first turn, so either figure may open; from then on each turn has to
    // differ from the one before.
    EXPECT_NE(now, previous) << turn;
    previous = now;
    EXPECT_EQ(shown(single), "AB") << "the other is no figure of its " << turn;
    RunSeconds(0.75);
    EXPECT_EQ(shown(pair), "") << "asleep " << turn;
    // A is asleep while B still stands, as it was never this player's to hide.
    EXPECT_EQ(shown(single), "B") << "asleep " << turn;
    RunSeconds(0.75);
  }
}

// A scatter with a radius stays within that circle in the plane of the scatterer; without one, within its box.
TEST_F(CookingViewsTest, AScatterStaysWithinItsCircleOrItsBox) {
  // The box of 400 is far larger than the circle, so a draw that used it would soon leave the
  // radius of 10.
  const auto circle = Spawn(R"(<Object><Randomizer_Item Radius="10" Width="400" Height="400"/></Object>)")
                          ->GetComponent<Randomizer_Item>();
  const auto box =
      Spawn(R"(<Object><Randomizer_Item Width="20" Height="4"/></Object>)")->GetComponent<Randomizer_Item>();
  for (int i = 0; i < 200; ++i) {
    const Vector3 inCircle = circle->GetPosition(), inBox = box->GetPosition();
    // Compares squares: 10 × 10 = 100, with a little room for float rounding.
    EXPECT_LE(inCircle.x * inCircle.x + inCircle.y * inCircle.y, 100.001f);
    EXPECT_EQ(inCircle.z, 0);
    // Width and height are full extents around the middle, so 20 by 4 allows 10 and 2 to each
    // side.
    EXPECT_LE(std::abs(inBox.x), 10);
    EXPECT_LE(std::abs(inBox.y), 2);
  }
}

TEST_F(CookingViewsTest, ARowOfIconsIsCentredAndKeepsItsTemplate) {
  const auto row =
      Spawn(
          R"(<Object><Multiplier_Image Offset="40"/><Object name="Template" sprite="icons/coin" active="false"/></Object>)")
          ->GetComponent<Multiplier_Image>();
  row->Setup({}, 5);
  const Ref<Image> earlier = row->GetItems().front();
  // A second call does not destroy the five icons of the first; it only switches them off, so a
  // reference someone still holds stays valid.
  row->Setup({}, 2);
  RunFrames(1);
  ASSERT_TRUE(earlier) << "its owner may show it again";
  EXPECT_FALSE(earlier->IsActiveSelf());

  // Switching off the row is what finally destroys the icons that were put away.
  row->SetActive(false);
  RunFrames(1);
  EXPECT_FALSE(earlier);
  // It can still be filled while it is off and after its old icons are gone, because the template
  // they are copied from has been kept.
  row->Setup({}, 3);
  std::vector<float> places;
  for (const Ref<Image>& icon : row->GetItems()) places.push_back(icon->GetTransform().LocalPosition().x);
  // Three icons 40 apart are centred on the row: the middle one sits at 0 and its neighbours at
  // -40 and 40.
  EXPECT_EQ(places, (std::vector<float>{-40, 0, 40}));
}

TEST_F(CookingViewsTest, ThinningKeepsAtLeastOneOfWhatThereWas) {
  const auto effect = Spawn(
      R"(<Object active="false"><Holder_Particles Particles="@."/><ParticleSystem MaxParticles="30" Rate="7" Bursts="0:20-40"/></Object>)");
  // Called by hand on an inactive object, so the numbers below show what this one method does.
  effect->GetComponent<Holder_Particles>()->UpdateSettings();
  ParticleSystem& system = *effect->GetComponent<ParticleSystem>();
  // The results agree with a cut to a twentieth: 40 becomes 2, 20 becomes 1 and 30, at 1.5,
  // becomes 2. A rate of 7 would fall below one and is held at 1, while a rate over distance of 0
  // stays 0, so nothing starts emitting that did not before.
  EXPECT_EQ(std::tuple(system.MaxParticles(), system.Rate(), system.RateOverDistance(), system.Bursts()[0].MinCount,
                       system.Bursts()[0].MaxCount),
            std::tuple(2, 1.f, 0.f, 1, 2));
}

TEST_F(CookingViewsTest, OnlyALowEndDeviceThinsItsParticles) {
  // An unknown tier is settled by the device when first asked, so the question always meets one of these.
  for (const BundlesType type : {BundlesType::LD, BundlesType::SD, BundlesType::HD}) {
    // Set before the spawn, because the holder settles its particles by the current tier as it
    // appears. The loader belongs to the shared context, so the tier carries over until it is set
    // again.
    Context_Cooking::Instance().BundleLoader().SetBundlesType(type);
    const auto effect = Spawn(R"(<Object><Holder_Particles Particles="@Busy:ParticleSystem @Still:ParticleSystem"/>
      <Object name="Busy"><ParticleSystem MaxParticles="30" Rate="7" Bursts="0:1-3"/></Object>
      <Object name="Still"><ParticleSystem MaxParticles="30" Rate="0" RateOverDistance="4"/></Object></Object>)");
    ParticleSystem &busy = *effect->GetTransform().Find("Busy")->GetObject().GetComponent<ParticleSystem>(),
                   &still = *effect->GetTransform().Find("Still")->GetObject().GetComponent<ParticleSystem>();
    // Gathers both systems in one tuple, so a single comparison shows every number that differs.
    const auto seen = [&] {
      return std::tuple(busy.MaxParticles(), busy.Rate(), busy.Bursts()[0].MinCount, busy.Bursts()[0].MaxCount,
                        still.Rate(), still.RateOverDistance());
    };
    // The low tier turns the burst of 1 to 3 into 1 to 1 and the rate over distance of 4 into 1,
    // while the zero rate stays zero. The other two tiers keep the authored numbers.
    EXPECT_EQ(seen(),
              type == BundlesType::LD ? std::tuple(2, 1.f, 1, 1, 0.f, 1.f) : std::tuple(30, 7.f, 1, 3, 0.f, 4.f))
        << ToText(type);
  }
}

TEST_F(CookingViewsTest, ASortingLayerReachesEveryRendererBelow) {
  const auto root = Spawn(R"(<Object sprite="ui/slot"><Layer_Set_Sorting SortingLayerName="Cook_UI" SortingOrder="7"/>
    <Object sprite="ui/slot"><Object text="Hi" active="false"/></Object></Object>)");
  // Includes inactive objects, since the hidden text has to carry the layer already when it is
  // shown later. The three are the root's image, its child's image and that text.
  const auto drawables = root->GetComponentsInChildren<Drawable>(Inactive::Include);
  ASSERT_EQ(drawables.size(), 3u);
  for (const Ref<Drawable>& drawable : drawables)
    EXPECT_EQ(std::pair(drawable->GetSortingLayer(), drawable->SortingOrder()), std::pair(SortingLayer::Cook_UI, 7));
}

// A cropped clip keeps to its frames; a delayed loop waits out its start, then rests between plays.
TEST_F(CookingViewsTest, ACroppedClipKeepsToItsFramesAndADelayedLoopRestsBetweenPlays) {
  const auto cropped = Spawn(R"(<Object><VectorClip Clips="fx/figure" Sequence="Happy" AutoPlay="false"/>
    <Animation_Crop_Swf SwfClipController="@.:VectorClip" MinFrame="6" MaxFrame="12"/></Object>)");
  VectorClip& clip = *cropped->GetComponent<VectorClip>();
  clip.Play();
  RunFrames(1);
  // A lower bound is enough here, as the clip may have moved on within the first frame; what
  // matters is that frames 0 to 5 are never shown.
  EXPECT_GE(clip.CurrentFrame(), 6) << "it begins at its first frame";
  RunSeconds(1);
  EXPECT_EQ(clip.CurrentFrame(), 12);
  EXPECT_FALSE(clip.IsPlaying()) << "and stops at its last";

  const auto looped = Spawn(R"(<Object><VectorClip Clips="fx/figure" Sequence="Happy" AutoPlay="false"/>
    <Animation_Delayed_Loop Animation="@.:VectorClip" StartDelay="1" DelayBetweenIterations="2"/></Object>)");
  // Checks at 0.9 and 1.1 s enclose the start delay of 1 s.
  int plays = 0;
  looped->GetComponent<VectorClip>()->Started.Add([&](VectorClip&) { ++plays; });
  RunSeconds(0.9);
  EXPECT_EQ(plays, 0);
  RunSeconds(0.2);
  EXPECT_EQ(plays, 1);
  // Now at 3.5 s. If the rest of 2 s were counted from the start of the play, the second one would
  // have come at 3 s; it is counted from the end, so it comes between here and 4.1 s.
  RunSeconds(2.4);
  EXPECT_EQ(plays, 1) << "resting after the play";
  RunSeconds(0.6);
  EXPECT_EQ(plays, 2);
}

TEST_F(CookingViewsTest, ASlideshowStepsThroughItsPicturesAndStartsAgain) {
  // The image is authored with the second picture of the list, so seeing the first at 0.2 s proves
  // that the slideshow has set it. The later checks, at 0.7 and 1.2 s, fall inside the second step
  // and the repeated first.
  const auto dish =
      Spawn(R"(<Object sprite="icons/cake"><Slideshow_Image StepTime="0.5" Steps="icons/dish icons/cake"/></Object>)");
  const auto shown = [&] { return dish->GetComponent<Image>()->GetSprite().Name(); };
  RunScript("wait 0.2");
  EXPECT_EQ(shown(), "icons/dish");
  RunScript("wait 0.5");
  EXPECT_EQ(shown(), "icons/cake");
  RunScript("wait 0.5");
  EXPECT_EQ(shown(), "icons/dish");
}

// One object of the steps shows at a time, in turn; the start delay and each step's variation are drawn once, so every
// round, its delay included, keeps the timings of the first.
TEST_F(CookingViewsTest, AnObjectSlideshowShowsOneAtATimeAndRepeatsItsTimings) {
  const auto show = Spawn(R"(<Object><Slideshow_Object MaxStartDelay="0.4" StepTime="0.3" TimeVariation="0.3"
      Steps="@A @B @C"/><Object name="A"/><Object name="B"/><Object name="C"/></Object>)");
  std::string last;
  // Each entry holds the names on show and the frame in which they first appeared, so differences
  // between entries are durations in frames.
  std::vector<std::pair<std::string, int>> changes;
  for (int frame = 0; frame < 220; ++frame) {
    std::string shown;
    for (const char* name : {"A", "B", "C"}) {
      if (show->GetTransform().Find(name)->GetObject().IsActiveSelf()) shown += name;
    }
    // The assignment inside the call also remembers the new state. As nothing was remembered
    // before, frame 0 records the opening state.
    if (shown != last) changes.emplace_back(last = shown, frame);
    RunFrames(1);
  }
  ASSERT_GE(changes.size(), 8u);
  EXPECT_EQ(changes[0].first, "ABC") << "all stand until the start delay is over";
  // Entry 1 is A, 2 is B, 3 is C and 4 is A again, hence the shift by one before taking the
  // remainder.
  for (size_t i = 1; i < 8; ++i) EXPECT_EQ(changes[i].first, std::string(1, "ABC"[(i - 1) % 3])) << i;
  // The last one stays through the next round's delay, which loops with the rest.
  for (size_t i = 5; i < 8; ++i) {
    // Compares a step with the same step one round earlier: for i = 5 that is A's second showing,
    // entries 4 to 5, against its first, entries 1 to 2. One frame of difference is allowed, since
    // times are seen only at whole frames.
    EXPECT_NEAR(changes[i].second - changes[i - 1].second, changes[i - 3].second - changes[i - 4].second, 1) << i;
  }
}

TEST_F(CookingViewsTest, ATappedCapHopsOnceAndWobblesAgainAfterwards) {
  const auto root = Spawn(R"(<Object><Canvas/><CapEffect Cap="@Cap" Button="@Cap:Button"/>
                                <Object name="Cap" sprite="ui/slot" size="100"><Button/></Object></Object>)");
  const Transform& cap = Get("Cap")->GetTransform();
  RunScript("tap Cap\nwait 0.2");
  const float risen = cap.LocalPosition().y;
  EXPECT_GT(risen, 20);
  // The idle wobble is held straight during the hop.
  EXPECT_FLOAT_EQ(cap.LocalAngle(), 0);
  // A tap in mid-air does not start the hop again.
  RunScript("tap Cap\nwait 0.1");
  // Lower than at the earlier reading, so the cap is already coming down; a hop started afresh by
  // the second tap would be on its way up.
  EXPECT_LT(cap.LocalPosition().y, risen);
  RunScript("wait 1.2");
  EXPECT_NEAR(cap.LocalPosition().y, 0, 0.01);
  // Back on the ground it is tilted again, so the wobble was paused and not ended for good.
  EXPECT_NE(cap.LocalAngle(), 0);
}

// The activator keeps the canvas disabled as it is spawned and enables it within the first frame,
// so nothing is drawn before that.
TEST_F(CookingViewsTest, ACanvasWaitsForItsFirstFrame) {
  const Ref<Canvas> canvas = Spawn("<Object><Canvas/><Activator_Canvas/></Object>")->GetComponent<Canvas>();
  EXPECT_FALSE(canvas->IsEnabled());
  RunFrames();
  EXPECT_TRUE(canvas->IsEnabled());
}

TEST_F(CookingViewsTest, ALevelHeaderNamesItsNumberAndAChallengeOnlyWhatItIs) {
  const Ref<SceneObject> object = Spawn(R"(<Object><Text/><Selector_Window_Header LevelNumberText="@."/></Object>)");
  const LevelId level("NewYork", 0, 4);
  object->GetComponent<Selector_Window_Header>()->SetupHeader(level);
  // The number is taken from the level's own LevelNumber, so the test holds whichever way the
  // indices are counted.
  EXPECT_EQ(object->GetComponent<Text>()->GetText(), Format("Level {0}", level.LevelNumber()));
  // Same place, different type: the type alone decides that the header shows a word without a
  // number.
  object->GetComponent<Selector_Window_Header>()->SetupHeader(LevelId("NewYork", 0, 4, LevelType::Grind));
  EXPECT_EQ(object->GetComponent<Text>()->GetText(), "Challenge");
}

TEST_F(CookingViewsTest, EachGlobalTemplateIsMadeOnceWhateverCarriesItsCreator) {
  constexpr const char* Creator =
      R"(<Object><Creator_Gloabal_Prefab PrefabPath="UI/Common/BlackScreen" Name="Made"/></Object>)";
  // Both ask for the same prefab under the same name, before any frame has run, so the second has
  // to find that the work is already being done.
  const Ref<SceneObject> first = Spawn(Creator), second = Spawn(Creator);
  RunFrames();
  EXPECT_FALSE(first || second) << "each creator goes once it has done its work";
  int made = 0;
  // Inactive windows are searched too, as the template may be waiting switched off, and only those
  // with the given name count, so another dim background can't spoil the number.
  for (const Ref<Background_Window>& dim : FindComponents<Background_Window>(Inactive::Include))
    made += dim->GetObject().Name() == "Made";
  EXPECT_EQ(made, 1);
}

TEST_F(CookingViewsTest, APersistentOneOutlastsScenesAndALaterCopyGoes) {
  const Ref<Keeper> first = SceneObject::Create("First")->AddComponent<Keeper>();
  const Ref<SceneObject> copy = SceneObject::Create("Copy");
  // The second keeper finds that the place is taken and removes its whole object, not just itself;
  // the instance stays the first one.
  copy->AddComponent<Keeper>();
  RunFrames();
  EXPECT_FALSE(copy);
  EXPECT_EQ(Keeper::Instance(), first);
  EXPECT_EQ(first->Starts, 1);

  // Opening another canvas replaces the scene; the keeper has to live through it and hear of the
  // new start.
  OpenCanvas("");
  RunFrames(2);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Starts, 2) << "a frame after the load";

  // A global template is made once a run, however many scenes ask for it.
  const char* creator = R"(<Object><Creator_Gloabal_Prefab PrefabPath="cooking/sound/manager" Name="Sound"/></Object>)";
  Spawn(creator), Spawn(creator);
  RunFrames();
  EXPECT_EQ(FindComponents<Manager_Sound>().size(), 1u);
  // Both creators are gone as well, including the one that found the manager already made.
  EXPECT_FALSE(FindComponent<Creator_Gloabal_Prefab>());
}

TEST_F(CookingViewsTest, ACitysRegionPictureIsItsLastEntryAndRegionsAloneGiveNoCityPicture) {
  const Sprite coin = Sprite::Get("icons/coin"), gem = Sprite::Get("icons/gem"), key = Sprite::Get("icons/key");
  Setup_Sprite setup;
  // Region 1 is listed twice on purpose: the later entry, the gem, is the one that counts. The
  // order of the list therefore matters.
  setup.Sprites = {{.Type = Sprite_DependType::Grind_Level, .Sprite_Regions = {{1, coin}, {2, key}, {1, gem}}},
                   {.Type = Sprite_DependType::MoneyIcon_Mini, .Sprite = key}};
  EXPECT_EQ(setup.GetSpriteForRegionInternal(Sprite_DependType::Grind_Level, 1), gem);
  EXPECT_EQ(setup.GetSpriteForRegionInternal(Sprite_DependType::Grind_Level, 2), key);
  // A region that is not listed gives an empty sprite, not that of a neighbour.
  EXPECT_FALSE(setup.GetSpriteForRegionInternal(Sprite_DependType::Grind_Level, 0));
  // This kind has a plain picture but no regions. The two lookups never stand in for each other,
  // in either direction.
  EXPECT_FALSE(setup.GetSpriteForRegionInternal(Sprite_DependType::MoneyIcon_Mini, 1));
  EXPECT_FALSE(setup.GetSpriteInternal(Sprite_DependType::Grind_Level)) << "it has regions only";
  EXPECT_EQ(setup.GetSpriteInternal(Sprite_DependType::MoneyIcon_Mini), key);
}

TEST_F(CookingViewsTest, CityAndSharedPicturesLeaveWhatTheyCannotFill) {
  // An image and a sprite renderer sit on one object, because they treat a missing sprite
  // differently.
  const auto money = Spawn(R"(<Object size="10"><Image Sprite="icons/coin"/><SpriteRenderer Sprite="icons/coin"/>
                                <Image_Depend Type="MoneyIcon_White" SetNativeSize="true"/></Object>)")
                         ->GetComponent<Image_Depend>();
  // No sprite resolves: the renderer must not keep another city's money, while the image keeps its own picture.
  money->SetupSprite({});
  EXPECT_FALSE(money->GetComponent<SpriteRenderer>()->GetSprite());
  EXPECT_EQ(money->GetComponent<Image>()->GetSprite(), Sprite::Get("icons/coin"));
  money->SetupSprite(Sprite::Get("icons/gem"));
  EXPECT_EQ(money->GetComponent<Image>()->GetSprite(), Sprite::Get("icons/gem"));
  // With SetNativeSize a picture that is found also replaces the authored size of 10 by its own.
  EXPECT_NE(money->GetTransform().Size().x, 10);
  // Outside the map, the kitchen and the upgrade screen there is no setup to ask a region of.
  money->SetupForRegion(RegionId("NewYork", 0));
  // This one has no image, so it has nothing to fill and must stay quiet.
  Spawn(R"(<Object><Sprite_Shared Type="CheckOn"/></Object>)");
  RunFrames(1);
  // A shared picture with no image to go on is no fault.
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].starts_with("UI: Can't setup Sprite_Depend!")) << errors[0];

  Setup_Shared_Sprite shared;
  // The same kind appears twice with different pictures and image types. Here the first entry wins
  // for both, unlike the regions of a city, where the last one does.
  shared.Items = {{Sprite_SharedType::CheckOn, Sprite::Get("icons/check"), ImageType::Sliced},
                  {Sprite_SharedType::CheckOn, Sprite::Get("icons/gem"), ImageType::Tiled}};
  EXPECT_EQ(shared.GetByType(Sprite_SharedType::CheckOn), Sprite::Get("icons/check"));
  EXPECT_EQ(shared.GetImageType(Sprite_SharedType::CheckOn), ImageType::Sliced);
  // A kind that is not listed is drawn as a simple image.
  EXPECT_EQ(shared.GetImageType(Sprite_SharedType::CheckOff), ImageType::Simple);
  Setup_Spoons_Sprite spoons;
  spoons.Items = {{"SpoonPack_Small", Sprite::Get("icons/gem")}};
  EXPECT_TRUE(spoons.GetSpriteByName("SpoonPack_Small"));
  // Names are compared with their case, so the spelling has to match exactly.
  EXPECT_FALSE(spoons.GetSpriteByName("spoonpack_small"));

  // A kind that no shared picture fills leaves the image its own, and says which kind it was.
  const auto kept = Spawn(R"(<Object><Image Sprite="icons/coin"/><Sprite_Shared Type="CheckOn"/></Object>)");
  RunFrames(1);
  EXPECT_EQ(kept->GetComponent<Image>()->GetSprite(), Sprite::Get("icons/coin"));
  // The earlier errors have been taken already, so this list holds only what the last object
  // reported.
  const std::vector<std::string> missing = TakeErrors();
  ASSERT_EQ(missing.size(), 1);
  EXPECT_NE(missing[0].find("Can't find sprite for CheckOn"), std::string::npos) << missing[0];
}

}  // namespace
