/*
 * Drives a two-basket deep fryer, the clips of a phased frying animation and a highlight over
 * fried food, each in a kitchen spawned from inline XML. The fryer tests run in rounds: Spawn
 * builds the kitchen and stores the fryer, Fry fills the baskets and lets the batch cook, and
 * TakeOut empties them and fires the event on which the fryer counts the batch. At the third
 * counted batch the fryer turns dirty and refuses food until Clear has run its cleaning. The tests
 * judge state by which scene objects are active and by what the baskets hold, so time has to be
 * run forward between steps.
 */
#include <gtest/gtest.h>

#include "base/format.h"

#include "cooking/kitchen/effects/deep_fryer_state.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/animation/vector_clip.h"
#include "engine/scene/scene_object.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"
#include "support/kitchen_stations_test.h"

namespace {

/// A fryer of two baskets that gets dirty after three fryings; a cleaning clip, then an oil clip, make it clean.
class DeepFryerTest : public KitchenStationsTest {
 protected:
  // Passes extra definitions down to the base, which lets a derived fixture add its own, as the
  // lesson tests do with a tutorial. No fryer exists after construction: a test has to call Spawn
  // before it touches _fryer.
  explicit DeepFryerTest(const std::string& defs = {}) : KitchenStationsTest(Region(2, Menu), defs) {}
  // Without the oil clip only the OilAnim attribute is left out; the Pour object stays in the
  // scene. Cleaning then lasts one half-second clip instead of two.
  void Spawn(bool withOilClip = true) {
    AddFile("fryer_test.clips.xml", R"(<Clips><Clip name="Run" length=".5"><Track move="0 0; 0 10"/></Clip></Clips>)");
    SpawnKitchen(std::string(R"(<Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
        <Controller_Deep_Fryer_State CountPerCycle='3' Placers='@Feed' NormalState='@Clean' DirtyState='@Dirty'
          Oil='@Oil' GrillTapArea='@Wipe' FoodTypes='Dough' FoodTapAreas='@Bubbles' CleaAnim='@Scrub')") +
                 (withOilClip ? " OilAnim='@Pour'" : "") + R"(/>
        <Object name='Baskets'><Group_Food_Place Places='@B1 @B2'/>
          <Object name='B1'><FoodPlace/><PlaceFry/></Object><Object name='B2'><FoodPlace/><PlaceFry/></Object></Object>
        <Object name='Feed'><FoodPlacer FoodType='Dough' Type='AllByStep' PlacesGroups='@Baskets'/></Object>
        <Object name='Clean'/><Object name='Dirty'/><Object name='Oil' active='false'/>
        <Object name='Wipe'/><Object name='Bubbles'/>
        <Object name='Scrub'><VectorClip Clips='fryer_test' AutoPlay='false' LoopMode='Once'/></Object>
        <Object name='Pour'><VectorClip Clips='fryer_test' AutoPlay='false' LoopMode='Once'/></Object>
      </Object>)");
    _fryer = Get<Controller_Deep_Fryer_State>("Fryer");
  }

  // Each basket adds its food type or "-" and then a space, so expected strings need the trailing
  // space: "- - " for two empty baskets, "Dough Dough " for a fresh batch.
  std::string Holds() {
    std::string held;
    for (const char* basket : {"B1", "B2"}) {
      const Ref<Food>& food = Get<FoodPlace>(basket)->Food();
      held += food ? food->Type : "-";
      held += ' ';
    }
    return held;
  }
  /// What the player sees: clean or dirty, the wipe area, the bubbles of a frying food, the oil.
  std::string Looks() {
    std::string looks;
    // The list fixes the order of the names in the result, whatever order the parts were switched
    // on in: a clean, frying fryer reads "Clean Bubbles". With every part hidden the result is an
    // empty string.
    for (const char* part : {"Clean", "Dirty", "Wipe", "Bubbles", "Oil"}) {
      if (Get<SceneObject>(part)->IsActiveSelf()) looks += std::string(looks.empty() ? "" : " ") + part;
    }
    return looks;
  }
  /// As a tap that serves the baskets' food does.
  void TakeOut() {
    // Both baskets are emptied before the event goes out, because a batch is counted only if no
    // basket holds food when the event arrives.
    for (const char* basket : {"B1", "B2"}) Get<FoodPlace>(basket)->FreePlace();
    EventManager::Fire(Kitchen_FoodReplace{});
  }
  // Leaves the finished donuts in the baskets. The frying adds to the count only once TakeOut
  // follows.
  void Fry() {
    _fryer->TryPlaceFoodOf("Dough");
    RunSeconds(2.1);
  }
  /// Whether the crate answered the last tap as a missed one; takes 0.7 s.
  static bool FeedPulses() {
    // The scale is read 0.1 s after the tap, while a pulse would still be swelling the crate. The
    // further 0.6 s lets it settle, so that the next call does not mistake an old pulse for a new
    // one.
    RunSeconds(0.1);
    const bool pulsed = Get<Transform>("Feed")->LocalScale().x > 1.01f;
    RunSeconds(0.6);
    return pulsed;
  }

  Ref<Controller_Deep_Fryer_State> _fryer;
};

// A tap that hands the fryer a placer it does not own places nothing; its own one does.
TEST_F(DeepFryerTest, TheFryerPlacesOnlyThroughAPlacerOfItsOwn) {
  Spawn();
  // Qualified, since the fixture's own Spawn hides the base's. The crate has a free box of its
  // own, so a fryer that obeyed the foreign placer would show it by filling that box.
  const Ref<SceneObject> crate = KitchenStationsTest::Spawn(
      "<Object name='Crate'><FoodPlacer FoodType='Dough' Places='@Box'/><Object "
      "name='Box'><FoodPlace/></Object></Object>");
  _fryer->TryPlaceFood(crate->GetComponent<FoodPlacer>());
  EXPECT_TRUE(Get<FoodPlace>("Crate/Box")->IsFree());
  EXPECT_EQ(Holds(), "- - ");
  _fryer->TryPlaceFood(Get<FoodPlacer>("Feed"));
  EXPECT_EQ(Holds(), "Dough Dough ");
}

TEST_F(DeepFryerTest, TheOilGetsDirtyAfterItsFryingsAndTakesNoFoodUntilCleaned) {
  Spawn();
  EXPECT_EQ(Looks(), "Clean");
  EXPECT_FALSE(Get<SceneObject>("Scrub")->IsActiveSelf() || Get<SceneObject>("Pour")->IsActiveSelf())
      << "a clean fryer shows neither clip";
  _fryer->TryPlaceFoodOf("Dough");
  EXPECT_EQ(Holds(), "Dough Dough ");
  EXPECT_EQ(Looks(), "Clean Bubbles");
  // An accepted tap leaves the crate still. The check also spends 0.7 s of the batch's frying
  // time.
  EXPECT_FALSE(FeedPulses());
  _fryer->TryPlaceFoodOf("Dough");
  EXPECT_TRUE(FeedPulses()) << "a busy fryer answers the tap on its crate";
  // Completes the 2.1 s that Fry also allows: 0.7 s in each of the two pulse checks and 0.7 s
  // here.
  RunSeconds(0.7);
  EXPECT_EQ(Holds(), "Donut Donut ") << "a busy fryer took no second batch";
  Get<FoodPlace>("B1")->FreePlace();
  EventManager::Fire(Kitchen_FoodReplace{});
  EXPECT_EQ(_fryer->CurrentCount(), 0) << "a basket still holds food";
  TakeOut();
  // The count goes by batches, not by foods: two donuts taken out make one.
  EXPECT_EQ(_fryer->CurrentCount(), 1);
  // Two more rounds take the count from 1 to 3, the CountPerCycle of this fryer.
  for (int i = 0; i < 2; ++i) Fry(), TakeOut();
  EXPECT_TRUE(_fryer->IsDirty());
  EXPECT_EQ(Looks(), "Dirty Wipe");
  _fryer->TryPlaceFoodOf("Dough");
  EXPECT_EQ(Holds(), "- - ");
  EXPECT_TRUE(FeedPulses()) << "and so does a dirty one";
  EXPECT_TRUE(_fryer->ReadyPlacers().empty());

  // Cleaning: the wipe area goes at once, a second tap does not restart the clip, the oil comes with its own clip.
  _fryer->Clear();
  // Dirty has gone along with the wipe area, but Clean is not back yet, so none of the watched
  // parts shows while the clips run.
  EXPECT_EQ(Looks(), "");
  RunSeconds(0.3);
  _fryer->Clear();
  // Now 0.6 s since the first Clear, past the half-second cleaning clip. Had the second Clear
  // restarted that clip at 0.3 s, it would run until 0.8 s and the oil clip could not be playing
  // yet.
  RunSeconds(0.3);
  EXPECT_TRUE(Get<VectorClip>("Pour")->IsPlaying()) << "the cleaning clip ran once and ended";
  EXPECT_FALSE(Get<SceneObject>("Oil")->IsActiveSelf());
  // Brings the total to 1.2 s, beyond the two clips of 0.5 s each.
  RunSeconds(0.6);
  EXPECT_EQ(Looks(), "Clean Oil");
  EXPECT_EQ(_fryer->CurrentCount(), 0);
  _fryer->TryPlaceFoodOf("Dough");
  EXPECT_EQ(Holds(), "Dough Dough ");
}

/// The fryer's lesson belongs to one region; this kitchen is in the first region of Paris.
class DeepFryerLessonTest : public DeepFryerTest, public testing::WithParamInterface<const char*> {
 protected:
  // GetParam can be used here because gtest sets the parameter before it constructs the fixture.
  // The region has to be in the definitions from the start, as they go to the base constructor.
  DeepFryerLessonTest()
      : DeepFryerTest(
            Format("<tutorials><tutorial name='SeoulDeepFryer' region='{0}'><step event='fryer_clean_complete'/>"
                   "</tutorial></tutorials>",
                   GetParam())) {}
};

TEST_P(DeepFryerLessonTest, ADirtyFryerAsksForItsLessonInTheLessonsRegionOnly) {
  Spawn(false);
  // Two of the three fryings: one short of dirty, so the lesson must not have been asked for yet.
  for (int i = 0; i < 2; ++i) {
    Fry();
    TakeOut();
  }
  EXPECT_NE(Controller_Tutorial::Instance()->CurTutorialName(), "SeoulDeepFryer") << "still clean";
  Fry();
  TakeOut();
  ASSERT_TRUE(_fryer->IsDirty());
  // One assertion serves both parameters: the lesson must be current for "(Paris,0)" and must not
  // be for "(Paris,1)", although the fryer is dirty in both runs.
  const bool here = std::string_view(GetParam()) == "(Paris,0)";
  EXPECT_EQ(Controller_Tutorial::Instance()->CurTutorialName() == "SeoulDeepFryer", here) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Regions, DeepFryerLessonTest, testing::Values("(Paris,0)", "(Paris,1)"));

TEST_F(DeepFryerTest, ABurntFoodDirtiesTheFryerAtOnceAndIsNotCounted) {
  Spawn(false);
  Fry();
  // The baskets still hold the donuts from Fry, so an overcook event that names Sugar concerns
  // neither of them.
  EventManager::Fire(Kitchen_Overcook{"Sugar"});
  EXPECT_FALSE(_fryer->IsDirty()) << "a food burnt elsewhere";
  // The burnt food lies in a basket before the event names its type; that is what sets this event
  // apart from the one before.
  Get<FoodPlace>("B1")->PlaceFood("Burnt");
  EventManager::Fire(Kitchen_Overcook{"Burnt"});
  EXPECT_TRUE(_fryer->IsDirty());
  EXPECT_EQ(Looks(), "Dirty Bubbles") << "the view only; the wipe area waits for the food to go";
  EXPECT_TRUE(_fryer->IsBusy());
  // The second chance takes the burnt food away: the fryer is free, and the count stays.
  TakeOut();
  EventManager::Fire(Kitchen_SecondChanceOvercook{});
  EXPECT_FALSE(_fryer->IsBusy());
  // Only one batch was fried, yet the count reads the full 3. Emptying the baskets after the
  // burning does not raise it to 4.
  EXPECT_EQ(_fryer->CurrentCount(), 3);
  EXPECT_EQ(Looks(), "Dirty Wipe");

  _fryer->Clear();
  // Enough for the single cleaning clip of 0.5 s; with an oil clip as well, the cleaning would
  // need a full second.
  RunSeconds(0.6);
  EXPECT_EQ(Looks(), "Clean Oil") << "without an oil clip the oil shows when the cleaning ends";
  EXPECT_FALSE(_fryer->IsDirty());
}

}  // namespace

#include "cooking/kitchen/effects/animation_phased_fry.h"
#include "cooking/kitchen/machines/food_fry.h"
#include "engine/animation/animator.h"

namespace {

class PhasedFryTest : public KitchenStationsTest {};

TEST_F(PhasedFryTest, AFryingFoodPlaysItsLevelsClipsAndClosesThemAsItComesDone) {
  // The two controllers differ in the length of Lift, 0.4 s here and 0.3 s in the other, so the
  // reported end phase tells which level's item was picked.
  AddFile("fry_slow.clips.xml",
          R"(<Clips start="Fry"><Clip name="Fry" length=".5" loop="true"><Track move="0 0; 0 4"/></Clip>
      <Clip name="Lift" length=".4"><Track move="0 0; 0 30"/></Clip>
      <Transition from="Fry" to="Lift" when="CycleComplete"/></Clips>)");
  AddFile("fry_fast.clips.xml",
          R"(<Clips start="Fry"><Clip name="Fry" length=".2" loop="true"><Track move="0 0; 0 4"/></Clip>
      <Clip name="Lift" length=".3"><Track move="0 0; 0 30"/></Clip>
      <Transition from="Fry" to="Lift" when="CycleComplete"/></Clips>)");
  // Plain has a level item with a 0.4 s Lift too, but no Food beside it, and must therefore report
  // an end phase of 0.
  SpawnKitchen(R"(<Object name='Batch'><Food Type='Dough'/><FoodFry/><Animator/>
      <Animation_Phased_Fry ExistEndPhase='true'><LevelAnimators>
        <Item PhaseAnimatorController='fry_slow' EndPhase='Lift'/><Item PhaseAnimatorController='fry_fast' EndPhase='Lift'/>
      </LevelAnimators></Animation_Phased_Fry></Object>
    <Object name='Plain'><Animation_Phased_Fry ExistEndPhase='true'><LevelAnimators>
        <Item PhaseAnimatorController='fry_slow' EndPhase='Lift'/></LevelAnimators></Animation_Phased_Fry><Animator/></Object>)");
  const Ref<Animation_Phased_Fry> phased = Get<Animation_Phased_Fry>("Batch");
  EXPECT_FLOAT_EQ(phased->EndPhaseLenght(), 0.4f) << "the first upgrade level's clips";
  EXPECT_EQ(Get<Animation_Phased_Fry>("Plain")->EndPhaseLenght(), 0) << "no food, no level";

  // Each frying step of a 2 s batch; the closing phase is asked for in its last 0.4 s, not before.
  const Ref<Animator> animator = Get<Animator>("Batch");
  FoodFry& fry = *Get<FoodFry>("Batch");
  // The closing phase is due at 2 - 0.4 = 1.6 s. The loop counts suit steps of 1/60 s: 95 of them
  // make about 1.58 s, just short of it, and ten more make 1.75 s, past it but before the batch is
  // done.
  for (int frame = 0; frame < 95; ++frame) fry.FryProcessUpdate(TimeDelta::FromSec(2));
  EXPECT_FALSE(animator->GetBool(Animation_Phased_Fry::Parameter)) << fry.FryTime();
  for (int frame = 0; frame < 10; ++frame) fry.FryProcessUpdate(TimeDelta::FromSec(2));
  EXPECT_TRUE(animator->GetBool(Animation_Phased_Fry::Parameter)) << fry.FryTime();
}

}  // namespace

#include "cooking/kitchen/effects/highlight_food.h"

namespace {

class FryHighlightTest : public KitchenStationsTest {};

TEST_F(FryHighlightTest, GlowsAMomentAfterAFriedFoodLandsAndGoesWithTheLastOne) {
  // Other is listed in neither Places nor FryPlaces, so a donut there must not light the ring.
  SpawnKitchen(
      R"(<Object name='Glow'><Fry_Food_Highlight_Until Places='@S1 @S2' HighlightEnableFoods='Donut' Highlight='@Shine' HighlightDelay='0.5'
        FryPlaces='@S1 @S2' FryFoods='Donut'/><Object name='Shine'/></Object>
      <Object name='S1'><FoodPlace/></Object><Object name='S2'><FoodPlace/></Object><Object name='Other'><FoodPlace/></Object>)");
  const Ref<SceneObject> ring = Get<SceneObject>("Shine");
  EXPECT_FALSE(ring->IsActiveSelf());
  Get<FoodPlace>("Other")->PlaceFood("Donut");
  Get<FoodPlace>("S1")->PlaceFood("Dough");
  // Twice the highlight's delay, so a ring that is still dark was never triggered and is not
  // merely late.
  RunSeconds(1);
  EXPECT_FALSE(ring->IsActiveSelf()) << "a raw food, and a donut elsewhere";
  Get<FoodPlace>("S1")->PlaceFood("Donut");
  Get<FoodPlace>("S2")->PlaceFood("Donut");
  // Two waits of 0.3 s bracket the 0.5 s delay: dark at 0.3 s, lit at 0.6 s.
  RunSeconds(0.3);
  EXPECT_FALSE(ring->IsActiveSelf()) << "not before its delay";
  RunSeconds(0.3);
  EXPECT_TRUE(ring->IsActiveSelf());
  // No time is run between freeing the places and the checks: the delay holds for lighting the
  // ring, not for putting it out.
  Get<FoodPlace>("S1")->FreePlace();
  EXPECT_TRUE(ring->IsActiveSelf()) << "one donut is left";
  Get<FoodPlace>("S2")->FreePlace();
  EXPECT_FALSE(ring->IsActiveSelf()) << "gone at once with the last";
}

}  // namespace
