/*
 * Runs the first combo lesson in a small kitchen and checks the parts that must agree on its
 * steps: the processor that lays out and orders dishes, the view that moves the sparkles and the
 * combo bar, and the kit that reports the end. The processor takes the dishes of the done_order
 * steps, lays them out and hands them to customers one by one, then turns to the step now waiting
 * when they run out. The view reacts to step and finish messages, which its test fires by hand.
 */
#include <gtest/gtest.h>

#include "analytics/hub.h"
#include "cooking/kitchen/effects/views_combo_tutorial.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/tutorials/processor_kitchen_tutorial.h"
#include "cooking/tutorials/tutorial_kit.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/tutorial_events.h"
#include "framework/events/event_manager.h"
#include "support/fake_analytics.h"
#include "support/kitchen_stations_test.h"

namespace {

/// The first combo lesson over a level whose own orders are glazed donuts only, while its steps wait for two plain
/// donuts and then a glazed one.
class ComboLessonTest : public KitchenStationsTest {
 protected:
  ComboLessonTest() : KitchenStationsTest(GlazedRegion(), Lesson) {}

  // Static because it builds an argument for the base constructor, before any part of the fixture
  // exists. The orders go in front of the first closing sublevel tag, which the inserted text puts
  // back at its end; without such a tag in the region, replace throws out_of_range.
  static std::string GlazedRegion() {
    std::string region = Region(2, Menu);
    const std::string orders =
        "<orders><order><food name='Glazed'/></order><order><food name='Glazed'/></order>"
        "<order><food name='Glazed'/></order></orders></sublevel>";
    return region.replace(region.find("</sublevel>"), std::string("</sublevel>").size(), orders);
  }

  // Plates are numbered from 1, so a count of 2 gives Plate1 and Plate2, the names by which the
  // tests look them up.
  void SpawnPlates(int count) {
    std::string plates;
    for (int i = 1; i <= count; ++i) {
      plates += "<Object name='Plate" + std::to_string(i) + "'><FoodPlace DishFilter='Ring'/></Object>";
    }
    SpawnKitchen(plates);
  }

  // An empty plate gives an empty string, so that a test can tell it from one that holds a dish.
  static std::string Holds(const std::string& path) {
    const Ref<FoodPlace> place = Get<FoodPlace>(path);
    return place->Dish() ? place->Dish()->Alias() : "";
  }

  // Asks for an order as a new customer would, so each call uses one up. The question mark stands
  // for an order that does not have exactly one food; it matches no dish and fails the comparison.
  static std::string NextOrder() {
    const OrderInfo order = Processor_Kitchen_Tutorial::Instance()->GetComboTutorialOrder("NewCombo");
    return order.Foods.size() == 1 ? order.Foods.front() : "?";
  }

  static Controller_Tutorial& Tutorials() { return *Controller_Tutorial::Instance(); }

  // The tests count on these indexes: 0 is a skip, 1 and 2 wait for Plain, 3 for Glazed, and 4 is
  // a skip again. OtherLesson has three steps so that it can be begun at index 2, where NewCombo
  // has a sparkle.
  static constexpr const char* Lesson = R"xml(<tutorials><tutorial name="NewCombo" region="(Paris,0)">
      <step event="skip" localeKey="Cook/Tutorials/NewCombo/0"/>
      <step event="done_order" param="Plain" localeKey="Cook/Tutorials/NewCombo/2"/>
      <step event="done_order" param="Plain" localeKey="Cook/Tutorials/NewCombo/3"/>
      <step event="done_order" param="Glazed" localeKey="Cook/Tutorials/NewCombo/4"/>
      <step event="skip" localeKey="Cook/Tutorials/NewCombo/5"/>
    </tutorial>
    <tutorial name="OtherLesson" region="(Paris,0)">
      <step event="skip" localeKey="Cook/Tutorials/NewCombo/0"/><step event="skip" localeKey="Cook/Tutorials/NewCombo/0"/>
      <step event="skip" localeKey="Cook/Tutorials/NewCombo/0"/>
    </tutorial></tutorials>)xml";
};

TEST_F(ComboLessonTest, TheLessonLaysOutAndOrdersWhatItsStepsWaitFor) {
  SpawnPlates(4);
  EXPECT_EQ(Processor_Kitchen_Tutorial::AwaitedOrders("NewCombo"),
            (std::vector<std::string>{"Plain", "Plain", "Glazed"}));
  ASSERT_TRUE(Processor_Kitchen_Tutorial::Instance()->TryInitComboTutorial("NewCombo", -1));
  std::vector<std::string> laid;
  for (const char* plate : {"Plate1", "Plate2", "Plate3", "Plate4"}) laid.push_back(Holds(plate));
  // Only the mix is checked, not which plate got which dish: three plates take the awaited dishes
  // and the fourth a Glazed from the level's own orders.
  std::ranges::sort(laid);
  EXPECT_EQ(laid, (std::vector<std::string>{"Glazed", "Glazed", "Plain", "Plain"})) << "the level's fill the rest";
  EXPECT_EQ(NextOrder(), "Plain");
  EXPECT_EQ(NextOrder(), "Plain");
  EXPECT_EQ(NextOrder(), "Glazed");
  EXPECT_EQ(NextOrder(), "Glazed") << "the last again, as no step waits";
}

TEST_F(ComboLessonTest, AKitchenWithoutAPlaceForEveryAwaitedOrderLaysOutNothing) {
  // Three awaited dishes need three places. With two the whole layout is refused, rather than
  // laying out the part that would fit.
  SpawnPlates(2);
  EXPECT_FALSE(Processor_Kitchen_Tutorial::Instance()->TryInitComboTutorial("NewCombo", -1));
  EXPECT_EQ(Holds("Plate1"), "");
  EXPECT_EQ(Holds("Plate2"), "");
}

TEST_F(ComboLessonTest, ACustomerPastTheLaidOutFoodsOrdersWhatTheStepStillWaitsFor) {
  SpawnPlates(3);
  ASSERT_TRUE(Processor_Kitchen_Tutorial::Instance()->TryInitComboTutorial("NewCombo", -1));
  ASSERT_TRUE(Tutorials().TryBeginTutorial("NewCombo"));
  Tutorials().EmitEvent("skip");
  // Uses up the laid-out Plain, Plain and Glazed without serving any, so the lesson stays on step
  // 1.
  for (int i = 0; i < 3; ++i) NextOrder();
  // The first two plain donuts' customers walked off: the step still waits for a plain one.
  EXPECT_EQ(Tutorials().CurStepIndex(), 1);
  EXPECT_EQ(NextOrder(), "Plain");
  Tutorials().EmitEvent("done_order", "Plain");
  Tutorials().EmitEvent("done_order", "Plain");
  // Two servings have led from step 1 to step 3, which waits for Glazed, so the order follows the
  // step.
  EXPECT_EQ(NextOrder(), "Glazed");
  Tutorials().EmitEvent("done_order", "Glazed");
  EXPECT_EQ(Tutorials().CurStepIndex(), 4);
  EXPECT_EQ(NextOrder(), "Glazed") << "past the order steps, the last laid out as before";
}

// The end of the first combo lesson is reported as a guide completed.
// Each step of the lesson that has a sparkle shows it pulsing at the step's focus and lifts the combo bar there; a
// step without one, or the end of any lesson, puts the bar back in its place; other lessons' steps change nothing.
TEST_F(ComboLessonTest, TheLessonsStepsShowTheirSparkleAndLiftTheComboBarIntoFocus) {
  SpawnKitchen("<Object name='Combo' use='cooking/combo/combo_board'/><Object name='Focus'/>");
  const Ref<Transform> focus = &Get("Focus")->GetTransform();
  Transform& bar = Get("Combo/Normal/Bar/Fill")->GetTransform();
  // The bar's place is its parent together with its index among the siblings; both are noted
  // before a step moves it.
  const Ref<Transform> home = bar.Parent();
  const int index = bar.SiblingIndex();
  const auto shown = [](const char* serve) { return Get(serve)->IsActiveSelf(); };
  // Only tells the view that a step is shown at the focus; the lesson itself moves by EmitEvent.
  // Each change below therefore needs both, the event first and then this message.
  const auto step = [&focus] { EventManager::Fire(Tutorial_StepChange{focus}); };

  ASSERT_TRUE(Tutorials().TryBeginTutorial("OtherLesson", 2));
  step();
  EXPECT_FALSE(shown("Serve1")) << "another lesson's step of the same number";
  EXPECT_EQ(bar.Parent(), home);
  Tutorials().FinishTutorial("OtherLesson");
  ASSERT_TRUE(Tutorials().TryBeginTutorial("NewCombo", 1));
  step();
  EXPECT_FALSE(shown("Serve1") || shown("Serve2") || shown("Serve3")) << "the first step has none";
  EXPECT_EQ(bar.Parent(), home);

  // Leads from step 1 to step 2, which has the first sparkle; step 3 has the second.
  EXPECT_TRUE(Tutorials().EmitEvent("done_order", "Plain"));
  step();
  EXPECT_TRUE(shown("Serve1"));
  EXPECT_FALSE(shown("Serve2") || shown("Serve3"));
  EXPECT_EQ(bar.Parent(), focus);
  Transform& sparkle = Get("Serve1")->GetTransform();
  EXPECT_EQ(sparkle.Parent(), focus) << "the sparkle goes to the focus too";
  // The pulse runs on time, so some must pass before the scale shows it.
  RunSeconds(0.15);
  EXPECT_LT(sparkle.LocalScale().x, 1) << "pulsing";

  EXPECT_TRUE(Tutorials().EmitEvent("done_order", "Plain"));
  step();
  EXPECT_FALSE(shown("Serve1"));
  EXPECT_TRUE(shown("Serve2"));
  EXPECT_EQ(bar.Parent(), focus);
  // Only the message is fired, so NewCombo stays current at step 3 and the next step message can
  // lift the bar again.
  EventManager::Fire(Tutorial_Finish{"SomeOtherLesson"});
  EXPECT_EQ(bar.Parent(), home) << "the end of any lesson puts it back";
  EXPECT_EQ(bar.SiblingIndex(), index);

  // A step whose sparkle is gone from the list hides them all and puts the bar back.
  step();
  // The bar must be away from its place here, or its return below would prove nothing.
  ASSERT_EQ(bar.Parent(), focus);
  // Step 4 would take the entry removed here. Serve1 and Serve2 are still listed, and neither may
  // stand in for it.
  Get<Views_Combo_Tutorial>("Combo")->Views.pop_back();
  EXPECT_TRUE(Tutorials().EmitEvent("done_order", "Glazed"));
  step();
  EXPECT_FALSE(shown("Serve1") || shown("Serve2") || shown("Serve3"));
  EXPECT_EQ(bar.Parent(), home);
  EXPECT_EQ(bar.SiblingIndex(), index);
}

TEST_F(ComboLessonTest, TheLessonsEndIsReportedAsTheGuidesEnd) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  // The kit is made from the lesson's name and finished directly, so no lesson has to run for the
  // report.
  const std::unique_ptr<ITutorialKit> kit = TutorialKitCreator::Create("NewCombo");
  ASSERT_TRUE(kit);
  // Empties the record, so that the comparison below sees only what Finish reports.
  analytics.Take();
  kit->Finish();
  EXPECT_EQ(analytics.Take(), "complete_guide");
}

}  // namespace
