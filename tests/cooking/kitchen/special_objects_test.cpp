/*
 * Builds small kitchens from inline XML and drives their special stations through direct calls,
 * simulated time and fired events, then compares short text snapshots of places and active objects
 * with the expected ones. Each fixture spawns its objects first and looks them up by name, so
 * references are fetched again after every spawn. Time matters: frying, gauge tweens and clips
 * advance only while frames or seconds are run, and the waits are chosen slightly longer than the
 * durations they cover. Lesson fixtures hand their tutorial definitions to the base constructor,
 * before any kitchen is spawned.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cooking/kitchen/effects/action_animated.h"
#include "cooking/kitchen/effects/pollution_jug.h"
#include "cooking/kitchen/effects/smoked_fish.h"
#include "cooking/kitchen/effects/start_food_place_animated_action.h"
#include "cooking/kitchen/effects/variants_food.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/indicator_fill.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/animation/vector_clip.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"
#include "support/kitchen_stations_test.h"

namespace {

// Food is asked for first because a place can be taken without holding single food: no food and
// not free reads as "dish", and only a free place reads as "-".
std::string Holds(const Ref<FoodPlace>& place) {
  if (place->Food()) return place->Food()->Type;
  return place->IsFree() ? "-" : "dish";
}

/// A juicer of two fryer slots whose jug is dirty after three portions; dough fries into donuts in 2 s.
class PollutionJugTest : public KitchenStationsTest {
 protected:
  // The definitions pass straight to the base fixture, which lets the lesson fixture below reuse
  // this kitchen with a tutorial added.
  explicit PollutionJugTest(const std::string& defs = {}) : KitchenStationsTest(Region(2, Menu), defs) {}
  // The extra fields are pasted into the jug's tag as raw XML, so callers write them as
  // Name='value'. Unless a lesson is wanted, IgnoreTutorial is added to the tag too.
  void Spawn(const std::string& jugFields = "", bool lesson = false) {
    SpawnKitchen(R"(<Object name='Juicer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
        <Object name='S1'><FoodPlace/><PlaceFry CokingListeners='@Jug'/></Object>
        <Object name='S2'><FoodPlace/><PlaceFry CokingListeners='@Jug'/></Object>
        <Object name='Feed'><FoodPlacer FoodType='Dough' Places='@S1 @S2'/></Object>
        <Object name='Jug'><Pollution_Jug Placer='@Feed' CountPerCycle='3' Indicator='@Gauge' NormalState='@Clean'
            DirtyState='@Dirty' TapAreaNormal='@Press' TapAreaDirty='@Wash' FoodPlace='@S1 @S2'
            OnStartClear='@Cleaned.SetActive(true)' )" +
                 std::string(lesson ? "" : "IgnoreTutorial='true' ") + jugFields + R"(/></Object>
        <Object name='Gauge'><CanvasGroup/><Indicator_Fill Group='@Gauge:CanvasGroup' BarImage='@Bar' BackImage='@Back'/>
          <Object name='Back'><Image/></Object><Object name='Bar'><Image Type='Filled'/></Object></Object>
        <Object name='Clean'/><Object name='Dirty'/><Object name='Press'><Button/></Object>
        <Object name='Wash'><Button/></Object><Object name='Cleaned' active='false'/>
      </Object>)");
    // Every spawn assigns the reference again; a test that spawns twice therefore checks its
    // newest jug.
    _jug = Get<Pollution_Jug>("Jug");
  }
  // Names are joined in the fixed order Clean, Dirty, Press, Wash, so a comparison fails both when
  // an expected part is hidden and when an extra one is shown. Only an object's own active flag
  // counts, not that of its parents.
  std::string Looks() {
    std::string looks;
    for (const char* part : {"Clean", "Dirty", "Press", "Wash"}) {
      if (Get<SceneObject>(part)->IsActiveSelf()) looks += std::string(looks.empty() ? "" : " ") + part;
    }
    return looks;
  }
  // Frees only the slots whose dough has become a donut; a portion still frying stays where it is,
  // which the lesson test relies on.
  void Serve() {
    for (const char* slot : {"S1", "S2"}) {
      if (Get<FoodPlace>(slot)->Food() && Get<FoodPlace>(slot)->Food()->Type == "Donut")
        Get<FoodPlace>(slot)->FreePlace();
    }
  }

  Ref<Pollution_Jug> _jug;
};

TEST_F(PollutionJugTest, GetsDirtyOnceItsLastPortionIsDoneAndMakesNoneUntilCleaned) {
  Spawn();
  EXPECT_EQ(Looks(), "Clean Press");
  EXPECT_TRUE(_jug->PlacingTap());
  // One call makes one portion: S1 is filled, then S2, and the count goes to 2. The next call
  // finds both slots taken and must leave the count alone, or the jug would get dirty early.
  _jug->TryPlace();
  _jug->TryPlace();
  EXPECT_EQ(Holds(Get<FoodPlace>("S1")) + Holds(Get<FoodPlace>("S2")), "DoughDough");
  _jug->TryPlace();
  EXPECT_EQ(_jug->CurrentCount(), 2) << "no free place: nothing made, nothing counted";
  // Slightly more than the 2 s of frying, so both portions are donuts and Serve empties both
  // slots. The next portion brings the count from 2 to 3, which equals CountPerCycle: IsDirty
  // turns true at once, while the look waits for that portion to finish.
  RunSeconds(2.1);
  Serve();
  _jug->TryPlace();
  EXPECT_EQ(_jug->CurrentCount(), 3);
  EXPECT_TRUE(_jug->IsDirty());
  EXPECT_EQ(Looks(), "Clean Press") << "the portion in progress keeps the clean look";
  EXPECT_FALSE(_jug->PlacingTap());
  EXPECT_FALSE(_jug->CleaningTap()) << "the wash area is not shown yet";
  RunSeconds(2.1);
  EXPECT_EQ(Looks(), "Dirty Wash");
  // The last donut is taken away first, so an empty S1 afterwards shows that the jug refused, not
  // that it lacked room.
  Serve();
  _jug->TryPlace();
  EXPECT_TRUE(Get<FoodPlace>("S1")->IsFree()) << "a dirty jug makes nothing";

  ASSERT_TRUE(_jug->CleaningTap());
  // Cleaning has two halves. The start runs OnStartClear, which activates Cleaned, and closes the
  // wash tap against a second start; the end resets the count to 0 and restores the clean look.
  // The test calls the end itself.
  _jug->ClearStart();
  EXPECT_TRUE(Get<SceneObject>("Cleaned")->IsActiveSelf());
  EXPECT_FALSE(_jug->CleaningTap()) << "cleaning already";
  _jug->ClearEnd();
  EXPECT_EQ(Looks(), "Clean Press");
  EXPECT_EQ(_jug->CurrentCount(), 0);
  _jug->TryPlace();
  EXPECT_EQ(Holds(Get<FoodPlace>("S1")), "Dough");
}

using IndicatorFillTest = KitchenStationsTest;

TEST_F(IndicatorFillTest, AnEmptyGaugeShrinksAwayUnlessToldNotToComesBackWithTheNextAmountAndThrobsWhenFull) {
  SpawnKitchen(
      R"(<Object name='Gauge'><CanvasGroup/><Indicator_Fill Group='@Gauge:CanvasGroup' BarImage='@GaugeBar' BackImage='@GaugeBack'/>
      <Object name='GaugeBack'><Image/></Object><Object name='GaugeBar'><Image Type='Filled'/></Object></Object>
    <Object name='Kept'><CanvasGroup/><Indicator_Fill Group='@Kept:CanvasGroup' BarImage='@KeptBar' BackImage='@KeptBack'
        NotHideEmpty='true' MirrorIndicator='true'/>
      <Object name='KeptBack'><Image/></Object><Object name='KeptBar'><Image Type='Filled'/></Object></Object>)");
  // The two gauges differ in NotHideEmpty and MirrorIndicator, both set on Kept alone, so one run
  // compares the plain behaviour with the changed one.
  const Ref<Indicator_Fill> gauge = Get<Indicator_Fill>("Gauge"), kept = Get<Indicator_Fill>("Kept");
  const auto scale = [](const char* name) { return Get<Transform>(name)->LocalScale().x; };
  gauge->UpdateIndicator(0.5f);
  kept->UpdateIndicator(0.5f);
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(Get<Image>("GaugeBar")->FillAmount(), 0.5f);
  EXPECT_NEAR(scale("Gauge"), 1, 1e-4f);

  // For the mirrored gauge an amount of 0 is drawn as 1 - 0 = 1, a full bar; the earlier 0.5 would
  // look the same mirrored or not, so only this amount tells the two apart.
  gauge->UpdateIndicator(0);
  kept->UpdateIndicator(0);
  RunSeconds(0.5);
  EXPECT_NEAR(scale("Gauge"), 0, 1e-4f) << "empty, it shrinks away";
  EXPECT_NEAR(scale("Kept"), 1, 1e-4f) << "unless told not to";
  EXPECT_FLOAT_EQ(Get<Image>("KeptBar")->FillAmount(), 1) << "a mirrored gauge shows what is left";

  gauge->UpdateIndicator(0.25f);
  // Called while the gauge is still growing back from scale 0. Were the stop to end that tween as
  // well, the gauge would stay small and never reach the 1 expected below.
  gauge->TryStopPunch();
  RunSeconds(0.5);
  EXPECT_NEAR(scale("Gauge"), 1, 1e-4f) << "the next amount brings it back, and only a full gauge's throb is stopped";

  gauge->UpdateIndicator(1);
  // The extremes are gathered over 120 frames because a single reading could fall on a moment when
  // the throb passes through scale 1.
  float low = 1, high = 1;
  for (int i = 0; i < 120; ++i) {
    RunFrames(1);
    low = std::min(low, scale("Gauge")), high = std::max(high, scale("Gauge"));
  }
  EXPECT_GT(high - low, 0.05f) << "full, it throbs on";
  gauge->TryStopPunch();
  RunSeconds(0.3);
  // After 0.3 s to settle, two readings 0.3 s apart must agree; a throb still running would move
  // the scale between them.
  const float still = scale("Gauge");
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(scale("Gauge"), still);

  // This time nothing calls TryStopPunch: the drop from full to half has to end the throb by
  // itself and bring the scale back to exactly its resting size.
  gauge->UpdateIndicator(1);
  RunSeconds(0.3);
  gauge->UpdateIndicator(0.5f);
  RunSeconds(0.5);
  EXPECT_NEAR(scale("Gauge"), 1, 1e-4f) << "no longer full, it throbs no more";
}

TEST_F(IndicatorFillTest, AGaugeMissingItsGroupOrImagesSaysSoAsItStarts) {
  SpawnKitchen(R"(<Object name='Whole'><CanvasGroup/><Indicator_Fill Group='@Whole:CanvasGroup' BarImage='@Bar'
        BackImage='@Back'/><Object name='Back'><Image/></Object><Object name='Bar'><Image Type='Filled'/></Object></Object>
    <Object name='Bare'><CanvasGroup/><Indicator_Fill Group='@Bare:CanvasGroup' BarImage='@Line'/>
      <Object name='Line'><Image Type='Filled'/></Object></Object>)");
  // The check happens as the gauges start, so a frame must run before the errors are taken.
  // Exactly one is expected: Bare names no BackImage, while Whole has its group and both images
  // and must stay silent.
  RunFrames(1);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Indicator_Fill. Wrong description!")));
}

TEST_F(PollutionJugTest, StartsDirtyOrPlacesByItself) {
  Spawn("DirtyOnStart='true'");
  EXPECT_EQ(Looks(), "Dirty Wash");
  // Both slots are empty here, so only the dirt can be what stops the portion.
  _jug->TryPlace();
  EXPECT_TRUE(Get<FoodPlace>("S1")->IsFree());

  // With AutoPlace one frame fills both slots without a TryPlace. The count stops at 2, below the
  // 3 of a cycle, because there is no third slot to fill.
  Spawn("AutoPlace='true'");
  RunFrames(1);
  EXPECT_EQ(Holds(Get<FoodPlace>("S1")) + Holds(Get<FoodPlace>("S2")), "DoughDough");
  EXPECT_EQ(_jug->CurrentCount(), 2);
}

// Adds a two-step lesson to the jug's kitchen; its first step pauses the kitchen, which is why the
// moment it begins matters.
class PollutionJugLessonTest : public PollutionJugTest {
 protected:
  PollutionJugLessonTest()
      : PollutionJugTest(R"(<tutorials><tutorial name='KitchenJuiceMix' region='(Paris,0)'>
          <step event='limited_combain_refill' pause='true'/><step event='skip'/></tutorial></tutorials>)") {}
};

// The lesson pauses the kitchen: begun while the last portion cooked, it would hold that portion and the wash forever.
TEST_F(PollutionJugLessonTest, BeginsOnlyOnceTheJugShowsDirty) {
  Spawn("", true);
  const Controller_Tutorial& tutorial = *Controller_Tutorial::Instance();
  // The portions are staggered to separate their endings. The first starts at 0 s and is done at 2
  // s, the second runs from 1 s to 3 s. At 2.1 s the first is served and the third takes its slot,
  // to be done at 4.1 s.
  _jug->TryPlace();
  RunSeconds(1);
  _jug->TryPlace();
  RunSeconds(1.1);
  Serve();
  _jug->TryPlace();
  ASSERT_TRUE(_jug->IsDirty());
  // Now at 3.1 s: the second portion's end must not be mistaken for the last one's, although the
  // jug already counts as dirty.
  RunSeconds(1);
  EXPECT_FALSE(tutorial.IsTutorialActive()) << "the second portion is done, the third still cooks";
  // Now at 4.2 s, just past the end of the third portion, the dirty look and the lesson are both
  // there.
  RunSeconds(1.1);
  EXPECT_EQ(Looks(), "Dirty Wash");
  EXPECT_EQ(tutorial.CurTutorialName(), "KitchenJuiceMix");
  // Starting to clean is what completes the lesson's first step, taking the index from 0 to 1.
  _jug->ClearStart();
  EXPECT_EQ(tutorial.CurStepIndex(), 1);
}

/// A smoker of two places, loaded with glaze; sugar on glaze stands in for the smoking. Its targets take donuts,
/// and the ash tray takes what burns.
class SmokerTest : public KitchenStationsTest {
 protected:
  // The argument becomes the FoodType of the smoker's single setting. The Load crate hands out
  // glaze whatever is passed, so with "Sugar" a main tap has something to combine with, while the
  // "Donut" test puts its food on the places by hand.
  void Spawn(const std::string& startsWith) {
    SpawnKitchen(R"(<Object name='Smoker'>
        <Controller_Smoked_Fish CookingPlaces='@P1 @P2'>
          <Settings><Item FoodType=')" +
                 startsWith + R"(' Placer='@Load' TargetPlaces='@T1 @T2'/></Settings>
        </Controller_Smoked_Fish>
        <Object name='P1'><FoodPlace/><Combine_Place/><Src_Tap_Selection/></Object>
        <Object name='P2'><FoodPlace/><Combine_Place/><Src_Tap_Selection/></Object>
        <Object name='Load'><FoodPlacer FoodType='Glaze' Places='@P1 @P2'/></Object>
        <Object name='T1'><FoodPlace/><Place_Food_Dst FoodType='Donut' TgPlace='@.'/><Dst_Tap_Selection/></Object>
        <Object name='T2'><FoodPlace/><Place_Food_Dst FoodType='Donut' TgPlace='@.'/><Dst_Tap_Selection/></Object>
        <Object name='Ash'><FoodPlace/><Place_Food_Dst FoodType='Burnt' TgPlace='@.'/><Dst_Tap_Selection/></Object>
      </Object>)");
    _smoker = Get<Controller_Smoked_Fish>("Smoker");
  }
  // Lists the two cooking places, then the two targets, each followed by a space. The ash tray is
  // left out and is checked separately.
  std::string All() {
    std::string all;
    for (const char* place : {"P1", "P2", "T1", "T2"}) all += Holds(Get<FoodPlace>(place)) + " ";
    return all;
  }

  Ref<Controller_Smoked_Fish> _smoker;
};

TEST_F(SmokerTest, SmokesAllPlacesByOneTapAndTakesNoLoadUntilEmptied) {
  Spawn("Sugar");
  _smoker->TryPlaceFood(0);
  // The settings list holds one item, so 5 is brought down to 0 and the same crate loads P2.
  _smoker->TryPlaceFood(5);  // clamped into the list
  EXPECT_EQ(All(), "Glaze Glaze - - ");
  EXPECT_TRUE(_smoker->CanPlaceBaseFood()) << "glaze is not raw, so loading did not start it";
  // One tap works on both places: each glaze becomes icing, and loading closes.
  _smoker->ProcessMainTapArea();
  EXPECT_EQ(All(), "Icing Icing - - ");
  EXPECT_FALSE(_smoker->CanPlaceBaseFood());
  // Freeing only P1 gives the crate a place it could fill, so the refusal that follows comes from
  // the closed loading and not from lack of room.
  Get<FoodPlace>("P1")->FreePlace();
  _smoker->TryPlaceFood(0);
  EXPECT_EQ(All(), "- Icing - - ") << "loading is closed until the smoker is empty";
  RunSeconds(0.1);
  EXPECT_GT(Get<Transform>("Load")->LocalScale().x, 1.01f) << "and the crate's tap is answered as a missed one";
  // With the last place empty, a main tap is made before loading is expected to be open again.
  Get<FoodPlace>("P2")->FreePlace();
  _smoker->ProcessMainTapArea();
  EXPECT_TRUE(_smoker->CanPlaceBaseFood());
}

TEST_F(SmokerTest, TheMainTapClearsBurntFishAndSendsTheRestToFreeTargets) {
  Spawn("Donut");
  // One tap has to deal with a mixed load. The burnt food on P1 goes to the ash tray, and the
  // donut on P2 passes over T1, which is taken, and lands on T2.
  Get<FoodPlace>("P1")->PlaceFood("Burnt");
  Get<FoodPlace>("P2")->PlaceFood("Donut");
  Get<FoodPlace>("T1")->PlaceFood("Donut");
  _smoker->ProcessMainTapArea();
  EXPECT_EQ(All(), "- - Donut Donut ");
  EXPECT_EQ(Holds(Get<FoodPlace>("Ash")), "Burnt");

  // A second chance clears burnt fish without a tap.
  Get<FoodPlace>("Ash")->FreePlace();
  // The food is burnt again and only the event is fired, with no main tap, so the freed place is
  // the event's doing.
  Get<FoodPlace>("P1")->PlaceFood("Burnt");
  EventManager::Fire(Kitchen_SecondChanceOvercook{});
  EXPECT_TRUE(Get<FoodPlace>("P1")->IsFree());
}

// The load that leaves raw food on every place taps the smoker by itself; here no smoking starts, so the tap sends the
// raw food on to the free targets.
TEST_F(SmokerTest, TheLoadThatFillsTheLastPlaceTapsTheSmokerAtOnce) {
  // A kitchen of its own is needed because the shared one loads glaze. Here the setting, the crate
  // and both targets all name dough, so whatever is loaded can also be sent on.
  SpawnKitchen(R"(<Object name='Smoker'>
      <Controller_Smoked_Fish CookingPlaces='@P1 @P2'>
        <Settings><Item FoodType='Dough' Placer='@Load' TargetPlaces='@T1 @T2'/></Settings>
      </Controller_Smoked_Fish>
      <Object name='P1'><FoodPlace/><Combine_Place/><Src_Tap_Selection/></Object>
      <Object name='P2'><FoodPlace/><Combine_Place/><Src_Tap_Selection/></Object>
      <Object name='Load'><FoodPlacer FoodType='Dough' Places='@P1 @P2'/></Object>
      <Object name='T1'><FoodPlace/><Place_Food_Dst FoodType='Dough' TgPlace='@.'/><Dst_Tap_Selection/></Object>
      <Object name='T2'><FoodPlace/><Place_Food_Dst FoodType='Dough' TgPlace='@.'/><Dst_Tap_Selection/></Object>
    </Object>)");
  _smoker = Get<Controller_Smoked_Fish>("Smoker");
  _smoker->TryPlaceFood(0);
  EXPECT_EQ(All(), "Dough - - - ") << "a place is still empty";
  // This call fills P2, the last empty place, and the smoker's tap follows within the same call:
  // both doughs are already on the targets when it returns, with no frame run.
  _smoker->TryPlaceFood(0);
  EXPECT_EQ(All(), "- - Dough Dough ");
}

/// A shown food that three sources can give; the first cannot send its food anywhere.
class SpecialPlacesTest : public KitchenStationsTest {};

TEST_F(SpecialPlacesTest, SendsTheFirstVariantThatCanGoAndFreesTheMainPlaceOnce) {
  SpawnKitchen(R"(<Object name='Shown'><FoodPlace/><Variants_Food VariantFood='@V1 @V2 @V3'/></Object>
      <Object name='V1'><FoodPlace/><Src_Tap_Selection/></Object>
      <Object name='V2'><FoodPlace/><Src_Tap_Selection/></Object>
      <Object name='V3'><FoodPlace/><Src_Tap_Selection/></Object>
      <Object name='Dst'><FoodPlace/><Place_Food_Dst FoodType='Donut' TgPlace='@.'/><Dst_Tap_Selection/></Object>)");
  const Ref<Variants_Food> variants = Get<Variants_Food>("Shown");
  EXPECT_FALSE(variants->TryToApply()) << "nothing shown";
  Get<FoodPlace>("Shown")->PlaceFood("Donut");
  // The only destination takes donuts, so V1's glaze has nowhere to go. V2 and V3 could both go,
  // which shows that the search ends at the first success.
  Get<FoodPlace>("V1")->PlaceFood("Glaze");
  Get<FoodPlace>("V2")->PlaceFood("Donut");
  Get<FoodPlace>("V3")->PlaceFood("Donut");
  EXPECT_TRUE(variants->TryToApply());
  // Read in order: Shown is empty, V1 keeps its glaze, V2 is empty, V3 keeps its donut and Dst has
  // received one.
  EXPECT_EQ(Holds(Get<FoodPlace>("Shown")) + Holds(Get<FoodPlace>("V1")) + Holds(Get<FoodPlace>("V2")) +
                Holds(Get<FoodPlace>("V3")) + Holds(Get<FoodPlace>("Dst")),
            "-Glaze-DonutDonut");

  // Variants that hold nothing send nothing: the one behind them goes, as the platter over a rack of two shows.
  Get<FoodPlace>("V1")->FreePlace();
  // The destination must be emptied as well, since it is the only one for donuts. V2 is still
  // empty from the first round, so the search has to pass both V1 and V2 to reach V3.
  Get<FoodPlace>("Dst")->FreePlace();
  Get<FoodPlace>("Shown")->PlaceFood("Donut");
  EXPECT_TRUE(variants->TryToApply());
  EXPECT_EQ(Holds(Get<FoodPlace>("Shown")) + Holds(Get<FoodPlace>("V3")) + Holds(Get<FoodPlace>("Dst")), "--Donut");
}

/// Bowls have no place of their own to watch: one tap hands out one food, from the first bowl whose food can go.
TEST_F(SpecialPlacesTest, VariantsFromBowlsSendOneFoodATap) {
  SpawnKitchen(R"(<Object name='Shown'><FoodPlace/><Variants_Food VariantFood='@Glaze @Donut'/></Object>
      <Object name='Glaze'><Emitter_Food FoodType='Glaze'/><Src_Tap_Selection/></Object>
      <Object name='Donut'><Emitter_Food FoodType='Donut'/><Src_Tap_Selection/></Object>
      <Object name='ForDonut'><FoodPlace/><Place_Food_Dst FoodType='Donut' TgPlace='@.'/><Dst_Tap_Selection/></Object>
      <Object name='ForGlaze'><FoodPlace/><Place_Food_Dst FoodType='Glaze' TgPlace='@.'/><Dst_Tap_Selection/></Object>)");
  const Ref<Variants_Food> variants = Get<Variants_Food>("Shown");
  // The donut's destination comes first in the text and the glaze's second, the reverse of the
  // order in which the bowls are tried.
  const auto state = [&] { return Holds(Get<FoodPlace>("ForDonut")) + Holds(Get<FoodPlace>("ForGlaze")); };
  // The shown food is a donut, yet the glaze is sent: the order of the list and a free destination
  // decide, not the type of the shown food.
  Get<FoodPlace>("Shown")->PlaceFood("Donut");
  EXPECT_TRUE(variants->TryToApply());
  EXPECT_EQ(state(), "-Glaze") << "the glaze goes, the donut bowl is not tapped";
  EXPECT_EQ(Holds(Get<FoodPlace>("Shown")), "-");
  Get<FoodPlace>("Shown")->PlaceFood("Donut");
  EXPECT_TRUE(variants->TryToApply());
  EXPECT_EQ(state(), "DonutGlaze") << "with the glaze's place taken, the donut goes";
  // Both destinations are taken by now, so every bowl fails. The shown place may be freed only
  // after a successful send; freeing it here would lose food that went nowhere.
  Get<FoodPlace>("Shown")->PlaceFood("Donut");
  EXPECT_FALSE(variants->TryToApply());
  EXPECT_EQ(Holds(Get<FoodPlace>("Shown")), "Donut") << "nothing could go, so the shown food stays";
}

/// Two free places whose start clips run half a second; a third holds a donut.
TEST_F(SpecialPlacesTest, AJugWithoutItsGaugeAndAnAnimatedStartWithoutAnAimAreWrongDescriptions) {
  // The jug has its placer but no gauge.
  SpawnKitchen(R"(<Object name='Jug'><Pollution_Jug Placer='@Feed'/></Object><Object name='Feed'><FoodPlacer/></Object>
      <Object name='Start'><Start_Food_Place_Animated_Action/></Object>)");
  // The checks are called directly, the jug's first, and each failure logs one message, which is
  // why errors[0] is the jug's and errors[1] the animated start's.
  EXPECT_FALSE(Get<Pollution_Jug>("Jug")->CheckDescription());
  const Ref<Start_Food_Place_Animated_Action> start = Get<Start_Food_Place_Animated_Action>("Start");
  EXPECT_FALSE(start->CheckDescription());
  const std::vector<std::string> errors = TakeErrors();
  // An assertion rather than an expectation: with fewer than two errors the indexing below would
  // read past the end of the vector.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Pollution_Jug. Wrong description!"), std::string::npos);
  EXPECT_NE(errors[1].find("Start_Food_Place_Animated_Action: Wrong description!"), std::string::npos);
  // Either aim alone is enough, so each is tried without the other: first a free place with no
  // food named, then a named food with FreePlace off again.
  start->FreePlace = true;
  EXPECT_TRUE(start->CheckDescription()) << "a free place is aim enough";
  start->FreePlace = false;
  start->FoodType = "Donut";
  EXPECT_TRUE(start->CheckDescription());
}

TEST_F(SpecialPlacesTest, TheAnimatedStartGoesToTheFirstSuitablePlaceThatIsNotPlayingYet) {
  // The file is added before the kitchen whose VectorClips refer to it as start_test, the name
  // without its ending. The clip runs for half a second and plays once.
  AddFile("start_test.clips.xml", R"(<Clips><Clip name="Run" length=".5"><Track move="0 0; 0 10"/></Clip></Clips>)");
  SpawnKitchen(
      R"(<Object name='Start'><Start_Food_Place_Animated_Action FreePlace='true' Places='@P1 @P2 @P3'/></Object>
      <Object name='P1'><FoodPlace/><Action_Animated TargetController='@Clip1' OffReplacer='@Still1' OnAnimFinish='@Done.SetActive(true)'/>
        <Object name='Clip1'><VectorClip Clips='start_test' AutoPlay='false' LoopMode='Once'/></Object><Object name='Still1'/></Object>
      <Object name='P2'><FoodPlace/><Action_Animated TargetController='@Clip2'/>
        <Object name='Clip2'><VectorClip Clips='start_test' AutoPlay='false' LoopMode='Once'/></Object></Object>
      <Object name='P3'><FoodPlace/><Action_Animated/></Object>
      <Object name='Done' active='false'/>)");
  // With FreePlace set, food makes P3 unsuitable, leaving P1 and P2 as the candidates.
  Get<FoodPlace>("P3")->PlaceFood("Donut");
  const Ref<Start_Food_Place_Animated_Action> start = Get<Start_Food_Place_Animated_Action>("Start");
  start->StartAnimation();
  EXPECT_TRUE(Get<Action_Animated>("P1")->AnimationPlaying());
  EXPECT_FALSE(Get<SceneObject>("Still1")->IsActiveSelf());
  // P1 is still free but already playing, so the second start moves on to P2. The third finds P1
  // and P2 playing and P3 holding food, and starts nothing.
  start->StartAnimation();
  EXPECT_TRUE(Get<Action_Animated>("P2")->AnimationPlaying());
  start->StartAnimation();
  EXPECT_FALSE(Get<Action_Animated>("P3")->AnimationPlaying()) << "it holds food";
  // Longer than the clip's 0.5 s, so P1 has finished: OnAnimFinish has activated Done, and the
  // still picture hidden during the clip is shown again.
  RunSeconds(0.7);
  EXPECT_FALSE(Get<Action_Animated>("P1")->AnimationPlaying());
  EXPECT_TRUE(Get<SceneObject>("Done")->IsActiveSelf());
  EXPECT_TRUE(Get<SceneObject>("Still1")->IsActiveSelf());

  // The aim is switched from a free place to one holding a donut, which only P3 matches. P3 names
  // no clip, yet its action counts as playing right after the start.
  start->FreePlace = false;
  start->FoodType = "Donut";
  start->StartAnimation();
  EXPECT_TRUE(Get<Action_Animated>("P3")->AnimationPlaying()) << "the place with the named food";
}

/// A lesson of its own, to be running while a station is used.
class AnimatedActionLessonTest : public KitchenStationsTest {
 protected:
  // The lesson's only step waits for an event that the test does not fire, so the lesson stays
  // active once begun.
  AnimatedActionLessonTest()
      : KitchenStationsTest(Region(2, Menu), R"(<tutorials><tutorial name='Watch' region='(Paris,0)'>
          <step event='never'/></tutorial></tutorials>)") {}
};

// During a lesson a station that skips its clip still starts and finishes its action, a frame apart, and keeps its
// still picture.
TEST_F(AnimatedActionLessonTest, ASkippedClipStillStartsAndFinishesItsAction) {
  AddFile("start_test.clips.xml", R"(<Clips><Clip name="Run" length=".5"><Track move="0 0; 0 10"/></Clip></Clips>)");
  SpawnKitchen(R"(<Object name='P1'><FoodPlace/><Action_Animated TargetController='@Clip1' OffReplacer='@Still1'
        SkipOnTutorial='true' OnAnimStart='@Started.SetActive(true)' OnAnimFinish='@Done.SetActive(true)'/>
        <Object name='Clip1'><VectorClip Clips='start_test' AutoPlay='false' LoopMode='Once'/></Object>
        <Object name='Still1'/></Object>
      <Object name='Started' active='false'/><Object name='Done' active='false'/>)");
  // The lesson has to be running before DoAction, since SkipOnTutorial has an effect only during
  // one; an assertion stops the test if it did not begin.
  ASSERT_TRUE(Controller_Tutorial::Instance()->TryBeginTutorial("Watch"));
  Get<Action_Animated>("P1")->DoAction();
  EXPECT_TRUE(Get<SceneObject>("Started")->IsActiveSelf());
  EXPECT_FALSE(Get<VectorClip>("Clip1")->IsPlaying());
  EXPECT_TRUE(Get<SceneObject>("Still1")->IsActiveSelf());
  // The start action has run within DoAction itself, but the finish needs one more frame, after
  // which the station no longer counts as playing.
  RunFrames(1);
  EXPECT_TRUE(Get<SceneObject>("Done")->IsActiveSelf());
  EXPECT_FALSE(Get<Action_Animated>("P1")->AnimationPlaying());
}

}  // namespace
