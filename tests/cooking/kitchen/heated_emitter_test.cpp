/*
 * Takes a Placer_Heated through cold, heating and ready in a spawned kitchen, and checks what it
 * gives, what its dial shows, which scene events it raises and how boosters and lessons alter the
 * cycle. Spawn builds the urn and stores it in _urn, so a test must call it before it touches the
 * urn. Tap then starts a cycle, and simulated time carries it on. Boosters and lessons reach the
 * urn through shared controllers and events, so the moment at which a test sets them is part of
 * what it checks.
 */
#include <gtest/gtest.h>

#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/placers/placer_heated.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/render/image.h"
#include "events/booster_events.h"
#include "framework/events/event_manager.h"
#include "support/kitchen_stations_test.h"

namespace {

using State = Placer_Heated::PlacerState;

/// A glaze urn on the fryer's record: it heats for the fryer's 2 s and serves for 10 s.
class HeatedEmitterTest : public KitchenStationsTest {
 protected:
  explicit HeatedEmitterTest(const std::string& defs = {}) : KitchenStationsTest(Region(2, Menu), defs) {}
  // extra is spliced into the open Placer_Heated tag, so it must hold attributes; children goes in
  // just before Urn closes, so it must hold whole objects.
  void Spawn(const std::string& extra = "", const std::string& children = "") {
    SpawnKitchen(R"(<Object name='Urn'><Machine_Food Type='Fryer' UpgradeLevel='0'/>
        <Placer_Heated FoodType='Glaze' Machine='@Urn' Timer='@Dial' ServeTime='10' IdleObject='@Idle'
          HeatingObject='@Steam' HeatReadyAnim='@Glow' )" +
                 extra + R"(/>
        <Object name='Dial'><Timer_Heating BarImage='@HeatBar'/><Object name='HeatBar'><Image Type='Filled'/></Object></Object>
        <Object name='Idle'/><Object name='Steam' active='false'/><Object name='Glow' active='false'/>)" +
                 children + "</Object>");
    _urn = Get<Placer_Heated>("Urn");
  }

  // Hands the food straight back to the pool, so a test can ask again and again without leaving
  // food about; a null food means the urn refused.
  bool Gives() {
    const Ref<Food> food = _urn->TryEmitFood();
    if (food) Pool::Save(food);
    return static_cast<bool>(food);
  }
  float Progress() { return Get<Image>("HeatBar")->FillAmount(); }

  Ref<Placer_Heated> _urn;
};

TEST_F(HeatedEmitterTest, ATapHeatsTheUrnWhichServesForItsTimeAndGoesCold) {
  Spawn();
  EXPECT_FLOAT_EQ(_urn->HeatTime(), 2);
  RunSeconds(5);
  EXPECT_EQ(_urn->State(), State::Cold) << "cold until tapped";
  EXPECT_FALSE(Gives());

  _urn->Tap();
  EXPECT_EQ(_urn->State(), State::Heating);
  EXPECT_TRUE(Get("Steam")->IsActiveSelf() && !Get("Idle")->IsActiveSelf());
  RunSeconds(1);
  // One of two seconds is 0.5; the tolerance of 0.05 allows for 0.1 s of heating, or for 0.5 s of
  // serving further down.
  EXPECT_NEAR(Progress(), 0.5f, 0.05f);
  _urn->Tap();
  EXPECT_FALSE(Gives()) << "a tap while heating changes nothing";
  // Makes 2.1 s since the first tap. Had the second tap restarted the heating, only 1.1 of its 2 s
  // would be done and the urn would not be ready.
  RunSeconds(1.1);
  EXPECT_EQ(_urn->State(), State::Ready);
  EXPECT_TRUE(Gives());
  EXPECT_TRUE(!Get("Steam")->IsActiveSelf() && Get("Idle")->IsActiveSelf());

  // The urn has now been ready for about 5.1 of its 10 s, so the fill is near 0.49; the food given
  // above did not end the serving.
  RunSeconds(5);
  EXPECT_NEAR(Progress(), 0.5f, 0.05f) << "the serve time runs down";
  EventManager::Fire(Booster_StateChange::Activate(BoosterName::Freeze));
  RunSeconds(20);
  EXPECT_EQ(_urn->State(), State::Ready) << "the freeze holds the serve time";
  EventManager::Fire(Booster_StateChange::Deactivate(BoosterName::Freeze));
  // About 4.9 s were left when the freeze began, so 5.1 s suffice only if the countdown goes on
  // from where it stopped.
  RunSeconds(5.1);
  EXPECT_EQ(_urn->State(), State::Cold);
  EXPECT_FALSE(Gives());

  _urn->Tap();
  EventManager::Fire(Booster_StateChange::Activate(BoosterName::Freeze));
  RunSeconds(2.1);
  EXPECT_EQ(_urn->State(), State::Ready) << "the freeze holds no heating";
  EventManager::Fire(Booster_StateChange::Deactivate(BoosterName::Freeze));
}

TEST_F(HeatedEmitterTest, TheChefsHelpKeepsItReadyAndNotOvercookOnlyWhenAsked) {
  ASSERT_TRUE(Level().TryAddCurBooster(BoosterName::NotOvercook));
  Spawn();
  _urn->Tap();
  // 2 s of heating and 10 s of serving, with 0.1 s to spare for each.
  RunSeconds(2.1 + 10.1);
  EXPECT_EQ(_urn->State(), State::Cold) << "this urn does not check the not-overcook booster";

  ASSERT_TRUE(Level().TryAddCurBooster(BoosterName::ChefHelping));
  // No tap is needed: one frame with the booster in the level takes the cold urn to ready.
  RunFrames(1);
  EXPECT_EQ(_urn->State(), State::Ready);
  EXPECT_FLOAT_EQ(Progress(), 1);
  RunSeconds(30);
  EXPECT_TRUE(Gives()) << "ready for good";
}

TEST_F(HeatedEmitterTest, NotOvercookPinsAnUrnThatChecksIt) {
  Spawn("CheckNotOvercook='true'");
  _urn->Tap();
  // The booster comes in after the tap, while the urn is still heating, and must count by the time
  // it is ready.
  ASSERT_TRUE(Level().TryAddCurBooster(BoosterName::NotOvercook));
  RunSeconds(2.1);
  EXPECT_EQ(_urn->State(), State::Ready);
  RunSeconds(30);
  EXPECT_EQ(_urn->State(), State::Ready);
  // A full bar after three serve times shows that the countdown stands still, not merely that its
  // end is ignored.
  EXPECT_FLOAT_EQ(Progress(), 1);
}

TEST_F(HeatedEmitterTest, AnUrnPinnedByALentNotOvercookStaysPinnedOnceItEnds) {
  Spawn("CheckNotOvercook='true'");
  _urn->Tap();
  Level().AddTransientBooster(BoosterName::NotOvercook);
  RunSeconds(2.1);
  ASSERT_EQ(_urn->State(), State::Ready);
  // The booster goes while the urn is already ready. The pin must not depend on the booster still
  // being there, or the 30 s below would outlast the 10 s of serving.
  Level().RemoveTransientBooster(BoosterName::NotOvercook);
  RunSeconds(30);
  EXPECT_EQ(_urn->State(), State::Ready);
  EXPECT_FLOAT_EQ(Progress(), 1);
}

// Each state raises its own scene event; the ready glow shows while heating; an urn that may not give stays shut
// while ready.
TEST_F(HeatedEmitterTest, EachStateRaisesItsEventAndAnUrnThatMayNotGiveStaysShut) {
  // The raw string needs its x delimiter because the actions contain a closing bracket followed by
  // a quote, which would end a plain one.
  Spawn(R"x(CanEmmit='false' OnColdState="@Cold.SetActive(true)" OnHeatingState="@Hot.SetActive(true)"
           OnReadyState="@Done.SetActive(true)")x",
        "<Object name='Cold' active='false'/><Object name='Hot' active='false'/><Object name='Done' active='false'/>");
  RunFrames(1);
  EXPECT_TRUE(Get("Cold")->IsActiveSelf()) << "it starts cold";
  EXPECT_FALSE(Get("Hot")->IsActiveSelf() || Get("Done")->IsActiveSelf());
  _urn->Tap();
  // Checked without running a frame: the heating event and the glow come within Tap itself.
  EXPECT_TRUE(Get("Hot")->IsActiveSelf());
  EXPECT_TRUE(Get("Glow")->IsActiveSelf());
  RunSeconds(2.1);
  EXPECT_TRUE(Get("Done")->IsActiveSelf());
  EXPECT_EQ(_urn->State(), State::Ready);
  EXPECT_FALSE(Gives()) << "ready, but not to give";
  // Cold has been on since the start and nothing here turns it off. Without this reset the check
  // below would pass even if going cold a second time raised no event.
  Get("Cold")->SetActive(false);
  RunSeconds(10.1);
  EXPECT_TRUE(Get("Cold")->IsActiveSelf());
  EXPECT_FALSE(Get("Glow")->IsActiveSelf());
}

/// A lesson that waits for the urn's lid, its food and a combine of it.
class HeatedEmitterStepsTest : public HeatedEmitterTest {
 protected:
  // The steps are met in order, so CurStepIndex is 1 once the lid is told and 2 once the glaze is.
  HeatedEmitterStepsTest()
      : HeatedEmitterTest(R"(<tutorials><tutorial name='Urn' region='(Paris,0)'><step event='cuscus_cap_on'/>
          <step event='fry_food' param='Glaze'/><step event='combine_food' param='Glaze'/></tutorial></tutorials>)") {}
  static Controller_Tutorial& Lessons() { return *Controller_Tutorial::Instance(); }
};

TEST_F(HeatedEmitterStepsTest, HeatingAndReadyAreToldToTheLesson) {
  Spawn();
  ASSERT_TRUE(Lessons().TryBeginTutorial("Urn"));
  _urn->Tap();
  EXPECT_EQ(Lessons().CurStepIndex(), 1) << "the lid goes on";
  RunSeconds(2.1);
  EXPECT_EQ(Lessons().CurStepIndex(), 2) << "the glaze is ready";
  _urn->Tap();
  EXPECT_EQ(Lessons().CurStepIndex(), 2) << "without the chef's help a tap on a ready urn tells nothing";
}

// With the chef's help the urn is ready at once, so a tap tells the lesson every step it would have waited for.
TEST_F(HeatedEmitterStepsTest, WithTheChefsHelpATapTellsTheLessonEveryStepAtOnce) {
  ASSERT_TRUE(Level().TryAddCurBooster(BoosterName::ChefHelping));
  Spawn();
  RunFrames(1);
  ASSERT_EQ(_urn->State(), State::Ready);
  ASSERT_TRUE(Lessons().TryBeginTutorial("Urn"));
  _urn->Tap();
  EXPECT_FALSE(Lessons().IsTutorialActive()) << "all three steps done";
}

/// The winter fondue lesson, which must see the urn heat once whatever the chef's help.
class HeatedEmitterLessonTest : public HeatedEmitterTest {
 protected:
  // Its only step waits for an event that the test emits itself, so the lesson stays open through
  // the whole cycle.
  HeatedEmitterLessonTest()
      : HeatedEmitterTest(R"(<tutorials><tutorial name='KitchenFondueWinterEvent' region='(Paris,0)'>
          <step event='lesson_done'/></tutorial></tutorials>)") {}
};

TEST_F(HeatedEmitterLessonTest, TheFondueLessonTakesTheUrnThroughOneWholeCycleDespiteTheChefsHelp) {
  ASSERT_TRUE(Level().TryAddCurBooster(BoosterName::ChefHelping));
  Spawn();
  RunFrames(1);
  ASSERT_EQ(_urn->State(), State::Ready);
  Controller_Tutorial& tutorial = *Controller_Tutorial::Instance();
  ASSERT_TRUE(tutorial.TryBeginTutorial("KitchenFondueWinterEvent"));
  RunFrames(1);
  EXPECT_EQ(_urn->State(), State::Cold) << "reset once for the lesson";
  EXPECT_FLOAT_EQ(Progress(), 0);
  // With the booster alone a single frame made the urn ready, so a whole second of cold shows that
  // the lesson holds the booster off.
  RunSeconds(1);
  EXPECT_EQ(_urn->State(), State::Cold) << "and it waits for the tap like any urn";
  _urn->Tap();
  RunSeconds(2.1);
  EXPECT_EQ(_urn->State(), State::Ready);
  RunSeconds(10.1);
  EXPECT_EQ(_urn->State(), State::Cold) << "the serve time runs out during the lesson";

  tutorial.EmitEvent("lesson_done");
  ASSERT_FALSE(tutorial.IsTutorialActive());
  RunFrames(1);
  EXPECT_EQ(_urn->State(), State::Ready) << "after the lesson the booster pins it again";
  // Longer than the 10 s serve time, so food at the end means the urn is pinned again and not just
  // in a new cycle.
  RunSeconds(15);
  EXPECT_TRUE(Gives());
}

}  // namespace
