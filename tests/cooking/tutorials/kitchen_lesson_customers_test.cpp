#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/format.h"
#include "cooking/kitchen/customers/bubble_visitor.h"
#include "cooking/kitchen/customers/place_visitor.h"
#include "cooking/kitchen/customers/visitor.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/rules/controller_visitor_library.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/tutorials/processor_kitchen_tutorial.h"
#include "cooking/tutorials/tutorial_kit.h"
#include "cooking/tutorials/tutorial_ui_target.h"
#include "support/campaign_test.h"

namespace {

/// A kitchen of three seats whose customers order `Sushi00` (or the dishes given, in turn), one every ten seconds, a
/// lesson whose first step calls one customer at once and then two more, the pie lesson's two first steps, and three
/// lessons that set their customers' patience.
class KitchenLessonCustomersTest : public CampaignTest {
 protected:
  explicit KitchenLessonCustomersTest(std::vector<std::string> dishes = {"Sushi00"}, const std::string& lessons = {}) {
    std::string foods, pooled;
    for (const std::string& dish : dishes) {
      foods += Format("<food name='{0}' in_order='true'><level gold='5'/></food>", dish);
      pooled += Format("<Object name='{0}'><Food Type='{0}' Status='Ready'/></Object>", dish);
    }
    AddCity("Paris", R"(<region cfg_ver='1'><visitor_names>)" + Names() + R"(</visitor_names><levels><level>
        <sublevel spawn='10' wait='60'><target type='visitors' count='6'/><orders>)" +
                         Orders(dishes) + R"(</orders></sublevel></level></levels>
        <kits><kit name='Sushi'/></kits><foods>)" +
                         foods + "</foods></region>");
    StartCampaign(R"xml(<tutorials><tutorial name="Crowd" region="(Paris,0)">
        <step event="skip" next_visitor="true" count_spawn_visitors="2" localeKey="Cook/Tutorials/NewCombo/0"/>
        <step event="skip" localeKey="Cook/Tutorials/NewCombo/0"/></tutorial>
        <tutorial name="KitchenPie" region="(Paris,0)"><step event="skip" localeKey="Cook/Tutorials/NewCombo/0"/>
        <step event="skip" localeKey="Cook/Tutorials/NewCombo/0"/></tutorial>
        <tutorial name="CakesNotification" region="(Paris,0)"><step event="skip" localeKey="Cook/Tutorials/NewCombo/0"/>
        </tutorial><tutorial name="Cakes" region="(Paris,0)"><step event="skip" localeKey="Cook/Tutorials/NewCombo/0"/>
        </tutorial><tutorial name="LevelWithCombo" region="(Paris,0)"><step event="skip" localeKey="Cook/Tutorials/NewCombo/0"/>
        </tutorial><tutorial name="BoosterSugarBattle" region="(Paris,0)" visitor_wait_timer_percent="30">
        <step event="skip" localeKey="Cook/Tutorials/NewCombo/0"/></tutorial>)xml" +
                  lessons + "</tutorials>");
    Level().SetDebugCurSubLevelId({Paris(0, 0), 0});
    OrderedSet<std::string> bundles;
    Controller_Visitor_Library::Instance()->GetBundlesForActiveRegion(bundles);
    std::string seats;
    for (int i = 1; i <= 3; ++i) {
      seats += Format(
          "<Object name='Seat{0}' use='cooking/customers/seat' index='{0}' bubble='@Bubble{0}:Bubble_Visitor' "
          "tip='@Tip{0}'/>"
          "<Object name='Bubble{0}' use='cooking/customers/bubble'/><Object name='Tip{0}' "
          "use='cooking/customers/tip'/>",
          i);
    }
    OpenScene(R"(<Scene>
      <Object name='Level'><Handler_Audio/><Starter_Kitchen VisitorsHolder='@Pool/Visitors' UICanvas='@Canvas'/></Object>
      <Object name='Pool'><Pool/><Object name='Visitors'/></Object>
      <Object name='Canvas'><Canvas/>
        <Object name='KitchenPool'><PoolPart/><CanvasGroup/><Object name='Foods'>)" +
              pooled + "</Object></Object>" + seats + "</Object></Scene>");
    RunFrames(2);
  }

  static std::string Names() {
    std::string names;
    for (int i = 0; i < 10; ++i) names += "<visitor name='normal_1'/>";
    return names;
  }
  static std::string Orders(const std::vector<std::string>& dishes) {
    std::string orders;
    for (size_t i = 0; i < std::max<size_t>(6, dishes.size()); ++i)
      orders += Format("<order><food name='{0}'/></order>", dishes[i % dishes.size()]);
    return orders;
  }

  static int Customers() {
    int count = 0;
    for (int i = 1; i <= 3; ++i) count += Get<Place_Visitor>(Format("Seat{0}", i))->CurrentVisitor ? 1 : 0;
    return count;
  }
  static Controller_Tutorial& Tutorials() { return *Controller_Tutorial::Instance(); }
};

TEST_F(KitchenLessonCustomersTest, AStepCallsItsCustomersAtOnceAsFarAsSeatsAreFree) {
  // The level's first customer comes at once; the next would come ten seconds later.
  for (int i = 0; i < 60 && Customers() < 1; ++i) RunFrames(1);
  ASSERT_EQ(Customers(), 1);
  Processor_Kitchen_Tutorial& processor = *Processor_Kitchen_Tutorial::Instance();
  EXPECT_FALSE(processor.IsTutorialVisitorsSpawned);
  ASSERT_TRUE(Tutorials().TryBeginTutorial("Crowd"));
  // One seat was taken: of the three called, two find a seat.
  EXPECT_EQ(Customers(), 3);
  EXPECT_TRUE(processor.IsTutorialVisitorsSpawned) << "set though a customer found no seat";
  const float left = Starter_Kitchen::Instance()->GetVisitorTimer();
  RunFrames(1);
  EXPECT_LT(Starter_Kitchen::Instance()->GetVisitorTimer(), left) << "the countdown goes on, no longer held";
}

// The cupcakes' lessons want an impatient customer to give a cupcake to; a region's first lesson keeps its customers'
// patience whole; the sugar battle leaves its customers the share of patience its record names.
TEST_F(KitchenLessonCustomersTest, ALessonsCustomersComeStraightToTheCounterWithThePatienceItLeavesThem) {
  // The level's own first customer walks in with full patience.
  for (int i = 0; i < 60 && Customers() < 1; ++i) RunFrames(1);
  ASSERT_EQ(Customers(), 1);
  Ref<Visitor> own;
  for (int i = 1; i <= 3 && !own; ++i) own = Get<Place_Visitor>(Format("Seat{0}", i))->CurrentVisitor;
  ASSERT_TRUE(own);
  EXPECT_TRUE(own->IsMoved());
  EXPECT_NEAR(own->WaitTimer(), 0, 0.5f);

  const struct {
    const char* Lesson;
    float Used;
  } cases[] = {{"CakesNotification", 0.2f}, {"Cakes", 0.5f}, {"KitchenPie", 0}, {"BoosterSugarBattle", 0.7f}};
  for (const auto& c : cases) {
    if (Tutorials().IsTutorialActive()) Tutorials().FinishTutorial(Tutorials().CurTutorialName());
    ASSERT_TRUE(Tutorials().TryBeginTutorial(c.Lesson));
    std::vector<Ref<Visitor>> before;
    for (int i = 1; i <= 3; ++i) before.push_back(Get<Place_Visitor>(Format("Seat{0}", i))->CurrentVisitor);
    const int seated = Customers();
    Starter_Kitchen::Instance()->ForceVisitorTimer(0);
    for (int i = 0; i < 60 && Customers() == seated; ++i) RunFrames(1);
    Ref<Visitor> visitor;
    Ref<Place_Visitor> taken;
    for (int i = 1; i <= 3 && !visitor; ++i) {
      const Ref<Place_Visitor> seat = Get<Place_Visitor>(Format("Seat{0}", i));
      if (seat->CurrentVisitor && seat->CurrentVisitor != before[i - 1]) visitor = seat->CurrentVisitor, taken = seat;
    }
    ASSERT_TRUE(visitor) << c.Lesson;
    EXPECT_NEAR(visitor->WaitTimer() / visitor->MaxWaitTimer(), c.Used, 0.02f) << c.Lesson;
    EXPECT_FALSE(visitor->IsMoved()) << c.Lesson << " at the counter at once";
    // Three seats hold fewer customers than the cases call.
    taken->FreeVisitor();
  }
}

TEST_F(KitchenLessonCustomersTest, ThePieLessonsSecondStepCallsTheNextCustomerAtOnce) {
  for (int i = 0; i < 60 && Customers() < 1; ++i) RunFrames(1);
  ASSERT_EQ(Customers(), 1);
  ASSERT_TRUE(Tutorials().TryBeginTutorial("KitchenPie"));
  EXPECT_EQ(Customers(), 1) << "the first step only shows the ready pie";
  ASSERT_TRUE(Tutorials().EmitEvent("skip"));
  EXPECT_EQ(Customers(), 2) << "the next customer comes now, not ten seconds later";
  EXPECT_GT(Starter_Kitchen::Instance()->GetVisitorTimer(), 9) << "and the one after keeps the level's pace";
}

// The first lesson's greeting shows the dough without letting it be tapped; its next step lets the tap through.
TEST_F(KitchenLessonCustomersTest, TheFirstLessonsGreetingHoldsTheDoughAndItsNextStepLetsItBeTapped) {
  std::unique_ptr<ITutorialKit> kit = TutorialKitCreator::Create("KitchenDonuts");
  ASSERT_TRUE(kit);
  // Without the dough's target both steps fail, so that the display sets neither up.
  for (const int step : {0, 1}) {
    const Task<> missing = kit->HandleStepChange({}, step);
    EXPECT_EQ(missing.Status(), AsyncStatus::Rejected) << step;
  }
  const auto told = testing::HasSubstr("the first kitchen's dough carries no tutorial target");
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(told, told));
  Spawn(R"(<Object name="Dough" size="100 100"><TutorialUITarget Target="kitchenDonuts_1"/></Object>)");
  const Ref<TutorialUITarget> dough = TutorialUITarget::Find(TutorialTargetType::kitchenDonuts_1);
  ASSERT_TRUE(dough);
  EXPECT_TRUE(kit->HandleStepChange({}, 0).IsCompleted());
  EXPECT_FALSE(dough->IsRaycastLocationValid);
  EXPECT_TRUE(kit->HandleStepChange({}, 1).IsCompleted());
  EXPECT_TRUE(dough->IsRaycastLocationValid);
}

TEST_F(KitchenLessonCustomersTest, ARegionsFirstLessonKeysTheCustomerWhoOrdersItsDishOnItsStepOnly) {
  std::unique_ptr<ITutorialKit> kit = TutorialKitCreator::Create("KitchenSushi");
  ASSERT_TRUE(kit);
  for (int step : {0, 4, 6}) {
    Task<> other = kit->HandleStepChange({}, step);
    EXPECT_TRUE(other.IsCompleted()) << step;
  }
  Task<> pointed = kit->HandleStepChange({}, 5);
  EXPECT_FALSE(pointed.IsCompleted()) << "no customer shows the dish yet";
  for (int i = 0; i < 600 && !pointed.IsCompleted(); ++i) RunFrames(1);
  ASSERT_TRUE(pointed.IsCompleted());
  const Ref<TutorialUITarget> target = TutorialUITarget::Find(TutorialTargetType::kitchen_strawberryOrder);
  ASSERT_TRUE(target);
  Ref<Visitor> visitor;
  for (int i = 1; i <= 3 && !visitor; ++i) visitor = Get<Place_Visitor>(Format("Seat{0}", i))->CurrentVisitor;
  ASSERT_TRUE(visitor);
  EXPECT_FALSE(visitor->IsMoved()) << "keyed once the customer stands at the counter";

  // The first lessons of the other regions' kitchens are keyed in the same way, on their own steps.
  for (const char* name :
       {"KitchenPizza", "KitchenGyros", "KitchenGalaktobureko", "KitchenGemista", "KitchenSandwiches", "KitchenMeat",
        "KitchenSturgeon", "KitchenWokRice", "KitchenDuck", "Bangkok1_1", "Bangkok2_1", "Bangkok3_1", "Rome3_2"}) {
    std::unique_ptr<ITutorialKit> other = TutorialKitCreator::Create(name);
    ASSERT_TRUE(other) << name;
    EXPECT_TRUE(other->HandleStepChange({}, 0).IsCompleted()) << name;
  }
  std::unique_ptr<ITutorialKit> bangkok = TutorialKitCreator::Create("Bangkok1_1");
  EXPECT_FALSE(bangkok->HandleStepChange({}, 5).IsCompleted()) << "waits for a customer of the barbecue";
}

/// Customers who order two dishes in turn.
class TwoDishLessonTest : public KitchenLessonCustomersTest {
 protected:
  TwoDishLessonTest() : KitchenLessonCustomersTest({"Sushi00", "Sushi01"}) {}
};

// The later combo levels' lesson lays the foods out and has the customers already waiting ask for all of them.
TEST_F(TwoDishLessonTest, TheLaterComboLessonHasTheWaitingCustomersOrderEverythingLaidOut) {
  for (const char* food : {"Sushi00", "Sushi01"}) {
    Spawn(Format(R"(<Object><Machine_Food KitType='Sushi'/><Object name='Placer'><FoodPlacer FoodType='{0}'
        AutoPlace='true' Places='@Plate'/><Object name='Plate'><FoodPlace/></Object></Object></Object>)",
                 food),
          &Get("Canvas")->GetTransform());
  }
  for (int i = 0; i < 60 && Customers() < 1; ++i) RunFrames(1);
  Ref<Visitor> waiting;
  for (int i = 1; i <= 3 && !waiting; ++i) waiting = Get<Place_Visitor>(Format("Seat{0}", i))->CurrentVisitor;
  ASSERT_TRUE(waiting);
  const auto ordered = [&waiting] {
    std::vector<std::string> names;
    for (const Ref<Place_Visitor_Bubble>& order : waiting->Bubble->OrderPlaces)
      if (order && !order->OrderName().empty()) names.push_back(order->OrderName());
    return names;
  };
  ASSERT_EQ(ordered(), std::vector<std::string>{"Sushi00"});
  ASSERT_TRUE(Processor_Kitchen_Tutorial::Instance()->TryInitComboTutorial("LevelWithCombo", -1));
  ASSERT_TRUE(Tutorials().TryBeginTutorial("LevelWithCombo"));
  EXPECT_FLOAT_EQ(Starter_Kitchen::Instance()->GetVisitorTimer(), 0) << "the next one comes at once";
  EXPECT_EQ(ordered(), (std::vector<std::string>{"Sushi00", "Sushi01"}));
}

/// Customers who order pizza, for the Rome kitchen's first lesson.
class PizzaLessonTest : public KitchenLessonCustomersTest {
 protected:
  PizzaLessonTest() : KitchenLessonCustomersTest({"Pizza01"}) {}
};

// The pizza lesson keys the first customer who shows the dish at all, one still walking in included, with a target of
// its own over the seat; the other first lessons wait for a customer standing at the counter.
TEST_F(PizzaLessonTest, ThePizzaLessonKeysTheFirstCustomerShowingTheDishEvenOnTheirWayIn) {
  Ref<Place_Visitor> seat;
  for (int i = 0; i < 60 && !seat; ++i) {
    RunFrames(1);
    for (int s = 1; s <= 3 && !seat; ++s)
      if (Get<Place_Visitor>(Format("Seat{0}", s))->CurrentVisitor) seat = Get<Place_Visitor>(Format("Seat{0}", s));
  }
  ASSERT_TRUE(seat);
  const Ref<Visitor> walking = seat->CurrentVisitor;
  ASSERT_TRUE(walking->IsMoved());
  ASSERT_TRUE(walking->Bubble);
  ASSERT_TRUE(std::ranges::any_of(walking->Bubble->OrderPlaces, [](const Ref<Place_Visitor_Bubble>& order) {
    return order && order->OrderName() == "Pizza01";
  })) << "the order is shown from the seating on";

  std::unique_ptr<ITutorialKit> kit = TutorialKitCreator::Create("KitchenPizza");
  ASSERT_TRUE(kit);
  EXPECT_TRUE(kit->HandleStepChange({}, 5).IsCompleted()) << "not one of its steps";
  EXPECT_TRUE(kit->HandleStepChange({}, 4).IsCompleted()) << "keyed at once, not once the customer stops";
  const Ref<TutorialUITarget> target = TutorialUITarget::Find(TutorialTargetType::kitchen_rome_balloonOrder);
  ASSERT_TRUE(target);
  const Transform& marker = target->GetObject().GetTransform();
  EXPECT_EQ(marker.Parent(), Ref<Transform>(&seat->GetTransform())) << "a child of the customer's seat";
  EXPECT_NE(&target->GetObject(), &seat->GetObject()) << "not the seat's own target";
  EXPECT_EQ(target->GetObject().Name(), "Tutorial");
  ASSERT_GT(seat->GetTransform().Size().x, 0);
  EXPECT_NEAR(marker.Size().x, seat->GetTransform().Size().x * 1.3f, 0.01f);
  EXPECT_NEAR(marker.Size().y, seat->GetTransform().Size().y * 1.3f, 0.01f);
}

/// Customers who order, in turn, the dishes that the first lessons of the eastern regions and the third Rome kitchen
/// point at, in the order of the rows below.
class RegionOrderLessonTest : public KitchenLessonCustomersTest {
 protected:
  RegionOrderLessonTest()
      : KitchenLessonCustomersTest({"BarbecueC00", "ShakeReady", "Fish00", "Noodles00", "CoconutMilkReady",
                                    "RiceSoybean00", "Crabs00", "CoctailReady", "Risotto00", "Bruschetta00",
                                    "EspressoReady"}) {}
};

// Each listed step keys a new target over the order of the first standing customer who shows the step's dish; every
// other step of the lesson ends at once and keys nothing.
TEST_F(RegionOrderLessonTest, ARegionsFirstLessonKeysEachListedStepsDishOnThatStepOnly) {
  using K = TutorialTargetType;
  const struct {
    const char* Lesson;
    int Step;
    const char* Dish;
    TutorialTargetType Key;
  } rows[] = {{"Bangkok1_1", 5, "BarbecueC00", K::kitchen_soapOrder},
              {"Bangkok1_1", 6, "ShakeReady", K::kitchen_scentOrder},
              {"Bangkok2_1", 4, "Fish00", K::kitchen_argilOrder},
              {"Bangkok2_1", 8, "Noodles00", K::kitchen_vaseArgilOrder},
              {"Bangkok2_1", 9, "CoconutMilkReady", K::kitchen_fullArgilOrder},
              {"Bangkok3_1", 4, "RiceSoybean00", K::kitchen_pandaOrder},
              {"Bangkok3_1", 8, "Crabs00", K::kitchen_penguinOrder},
              {"Bangkok3_1", 9, "CoctailReady", K::kitchen_mushroomOrder},
              {"Rome3_2", 4, "Risotto00", K::kitchen_rome_candleOrder},
              {"Rome3_2", 8, "Bruschetta00", K::kitchen_rome_boxOrder},
              {"Rome3_2", 9, "EspressoReady", K::kitchen_duckOrder}};
  for (const char* lesson : {"Bangkok1_1", "Bangkok2_1", "Bangkok3_1", "Rome3_2"}) {
    const std::unique_ptr<ITutorialKit> kit = TutorialKitCreator::Create(lesson);
    ASSERT_TRUE(kit) << lesson;
    for (int step = 0; step < 12; ++step) {
      if (std::ranges::any_of(rows,
                              [&](const auto& row) { return row.Lesson == std::string(lesson) && row.Step == step; }))
        continue;
      EXPECT_TRUE(kit->HandleStepChange({}, step).IsCompleted()) << lesson << " step " << step;
    }
  }
  for (const auto& row : rows) {
    SCOPED_TRACE(Format("{0} step {1}", row.Lesson, row.Step));
    EXPECT_FALSE(TutorialUITarget::Find(row.Key)) << "no other step keyed it";
    const std::unique_ptr<ITutorialKit> kit = TutorialKitCreator::Create(row.Lesson);
    Task<> step = kit->HandleStepChange({}, row.Step);
    for (int i = 0; i < 60 * 60 && !step.IsCompleted(); ++i) {
      Starter_Kitchen::Instance()->ForceVisitorTimer(std::min(Starter_Kitchen::Instance()->GetVisitorTimer(), 1.f));
      RunFrames(1);
    }
    ASSERT_TRUE(step.IsCompleted());
    const Ref<TutorialUITarget> target = TutorialUITarget::Find(row.Key);
    ASSERT_TRUE(target);
    const Ref<Place_Visitor_Bubble> order =
        target->GetObject().GetTransform().Parent()->GetObject().GetComponent<Place_Visitor_Bubble>();
    ASSERT_TRUE(order);
    EXPECT_EQ(order->OrderName(), row.Dish);
    // The customer goes, and the next dishes' customers come to the seats.
    for (int i = 1; i <= 3; ++i) {
      const Ref<Place_Visitor> seat = Get<Place_Visitor>(Format("Seat{0}", i));
      const Ref<Visitor>& visitor = seat->CurrentVisitor;
      if (visitor && visitor->Bubble &&
          std::ranges::find(visitor->Bubble->OrderPlaces, order) != visitor->Bubble->OrderPlaces.end()) {
        EXPECT_FALSE(visitor->IsMoved()) << "keyed once the customer stands at the counter";
        seat->FreeVisitor();
      }
    }
  }
}

/// Customers who order two dishes in turn, and a combo lesson whose steps wait for them.
class ComboCustomersLessonTest : public KitchenLessonCustomersTest {
 protected:
  ComboCustomersLessonTest()
      : KitchenLessonCustomersTest({"Sushi00", "Sushi01"}, R"xml(<tutorial name="NewCombo" region="(Paris,0)">
          <step event="skip" localeKey="Cook/Tutorials/NewCombo/0"/>
          <step event="skip" localeKey="Cook/Tutorials/NewCombo/1"/>
          <step event="done_order" param="Sushi01" localeKey="Cook/Tutorials/NewCombo/2"/>
          <step event="done_order" param="Sushi00" localeKey="Cook/Tutorials/NewCombo/3"/>
          <step event="done_order" param="Sushi01" localeKey="Cook/Tutorials/NewCombo/4"/>
          <step event="skip" localeKey="Cook/Tutorials/NewCombo/5"/></tutorial>)xml") {}

  /// The seat whose customer shows the order first, in the kitchen's seat order.
  static Ref<Place_Visitor> FirstShowing(std::string_view dish) {
    for (const Ref<Place_Visitor>& place : Starter_Kitchen::Instance()->Place_Visitors()) {
      const Ref<Visitor>& visitor = place->CurrentVisitor;
      if (!visitor || !visitor->Bubble) continue;
      for (const Ref<Place_Visitor_Bubble>& order : visitor->Bubble->OrderPlaces)
        if (order && order->OrderName() == dish) return place;
    }
    return {};
  }
};

// The combo lesson's three order steps each put a target of its own on the seat of the first customer who shows the
// dish that the step waits for, and one on a ready plate of it; its other steps key nothing.
TEST_F(ComboCustomersLessonTest, TheComboLessonKeysTheFirstCustomerOfEachStepsDishAndAPlateOfIt) {
  Spawn("<Object name='Ready'><FoodPlace/></Object>", &Get("Canvas")->GetTransform());
  Get<FoodPlace>("Ready")->PlaceFood("Sushi01");
  const std::unique_ptr<ITutorialKit> kit = TutorialKitCreator::Create("NewCombo");
  ASSERT_TRUE(kit);
  for (int step : {0, 1, 5}) EXPECT_TRUE(kit->HandleStepChange({}, step).IsCompleted()) << step;
  using K = TutorialTargetType;
  for (const K key : {K::newcombo_1, K::newcombo_2, K::newcombo_3, K::kitchen_numberBig}) {
    EXPECT_FALSE(TutorialUITarget::Find(key)) << EnumName(key);
  }
  const struct {
    int Step;
    const char* Dish;
    TutorialTargetType Key;
  } rows[] = {{2, "Sushi01", K::newcombo_1}, {3, "Sushi00", K::newcombo_2}, {4, "Sushi01", K::newcombo_3}};
  std::vector<Ref<Place_Visitor>> keyed;
  for (const auto& row : rows) {
    Task<> step = kit->HandleStepChange({}, row.Step);
    for (int i = 0; i < 60 * 60 && !step.IsCompleted(); ++i) RunFrames(1);
    ASSERT_TRUE(step.IsCompleted()) << row.Step;
    const Ref<TutorialUITarget> target = TutorialUITarget::Find(row.Key);
    ASSERT_TRUE(target) << row.Step;
    const Ref<Place_Visitor> first = FirstShowing(row.Dish);
    ASSERT_TRUE(first) << row.Step;
    EXPECT_EQ(&target->GetObject(), &first->GetObject()) << row.Step << ": a target of its own on the seat";
    EXPECT_NE(target, first->GetComponent<TutorialUITarget>()) << row.Step << ": not the seat's own";
    keyed.push_back(first);
  }
  EXPECT_EQ(keyed[0], keyed[2]) << "the same first customer of the dish, on both of its steps";
  const Ref<TutorialUITarget> plate = TutorialUITarget::Find(K::kitchen_numberBig);
  ASSERT_TRUE(plate);
  EXPECT_EQ(&plate->GetObject(), Get("Ready").Get()) << "the ready plate of the first step's dish";
}

/// Customers who order the first kitchen's donut.
class DonutLessonTest : public KitchenLessonCustomersTest {
 protected:
  DonutLessonTest() : KitchenLessonCustomersTest({"Donut01"}) {}
};

// Of two customers at the counter who both want a donut, the first lesson points at the first in the kitchen's seat
// order; its other steps leave the customers alone.
TEST_F(DonutLessonTest, TheFirstLessonPointsAtTheFirstSeatedCustomerOfTheDonut) {
  const auto seated = [] {
    std::vector<Ref<Place_Visitor>> places;
    for (const Ref<Place_Visitor>& place : Starter_Kitchen::Instance()->Place_Visitors()) {
      if (place->CurrentVisitor && !place->CurrentVisitor->IsMoved()) places.push_back(place);
    }
    return places;
  };
  for (int i = 0; i < 60 * 40 && seated().size() < 2; ++i) RunFrames(1);
  const std::vector<Ref<Place_Visitor>> places = seated();
  ASSERT_GE(places.size(), 2u);

  std::unique_ptr<ITutorialKit> kit = TutorialKitCreator::Create("KitchenDonuts");
  ASSERT_TRUE(kit);
  for (int step : {2, 3, 5}) EXPECT_TRUE(kit->HandleStepChange({}, step).IsCompleted()) << step;
  EXPECT_FALSE(TutorialUITarget::Find(TutorialTargetType::KitchenDonuts_6));
  Task<> pointed = kit->HandleStepChange({}, 4);
  for (int i = 0; i < 10 && !pointed.IsCompleted(); ++i) RunFrames(1);
  ASSERT_TRUE(pointed.IsCompleted());
  const Ref<TutorialUITarget> target = TutorialUITarget::Find(TutorialTargetType::KitchenDonuts_6);
  ASSERT_TRUE(target);
  const Ref<Transform> over = target->GetObject().GetTransform().Parent();
  const auto shows = [&](const Ref<Place_Visitor>& place) {
    return std::ranges::any_of(place->CurrentVisitor->Bubble->OrderPlaces, [&](const Ref<Place_Visitor_Bubble>& order) {
      return order && Ref<Transform>(&order->GetTransform()) == over;
    });
  };
  EXPECT_TRUE(shows(places.front())) << "over the first customer's donut";
  EXPECT_FALSE(shows(places.back()));
}

// The cupcake lesson's first step points at a customer whose patience runs low, not one already angry.
TEST_F(KitchenLessonCustomersTest, TheCupcakeLessonKeysTheFirstCustomerInABadMood) {
  const std::unique_ptr<ITutorialKit> kit = TutorialKitCreator::Create("GiftBattle");
  ASSERT_TRUE(kit);
  for (int i = 0; i < 60 && Customers() < 1; ++i) RunFrames(1);
  Ref<Visitor> angry;
  for (int i = 1; i <= 3 && !angry; ++i) angry = Get<Place_Visitor>(Format("Seat{0}", i))->CurrentVisitor;
  ASSERT_TRUE(angry);
  Task<> step = kit->HandleStepChange({}, 0);
  for (int i = 0; i < 90; ++i) {
    angry->SetWaitTimerInPercent(1);
    ASSERT_EQ(angry->Mood, Visitor::MoodState::Angry);
    RunFrames(1);
  }
  EXPECT_FALSE(TutorialUITarget::Find(TutorialTargetType::gift_battle_1)) << "an angry customer is about to go";
  for (int i = 0; i < 6000 && !step.IsCompleted(); ++i) RunFrames(1);
  ASSERT_TRUE(step.IsCompleted());
  const Ref<TutorialUITarget> target = TutorialUITarget::Find(TutorialTargetType::gift_battle_1);
  ASSERT_TRUE(target);
  Ref<Visitor> keyed;
  for (int i = 1; i <= 3 && !keyed; ++i) {
    const Ref<Place_Visitor> seat = Get<Place_Visitor>(Format("Seat{0}", i));
    if (target->GetObject().GetTransform().IsChildOf(seat->GetTransform())) keyed = seat->CurrentVisitor;
  }
  ASSERT_TRUE(keyed) << "the seat's own target takes the key";
  EXPECT_EQ(keyed->Mood, Visitor::MoodState::Bad);
}

/// Customers who order, in turn, the dishes that the new-order lessons point at.
class NewDishLessonTest : public KitchenLessonCustomersTest {
 protected:
  NewDishLessonTest()
      : KitchenLessonCustomersTest({"Donut03", "Hotdog02", "FryingReady", "PancakesCombine02", "Soup01",
                                    "PancakesCombine00", "Hamburger00"}) {}

  /// Whether a customer at a seat shows the order.
  static bool ShowsOrder(std::string_view dish) {
    for (int i = 1; i <= 3; ++i) {
      const Ref<Visitor>& visitor = Get<Place_Visitor>(Format("Seat{0}", i))->CurrentVisitor;
      if (!visitor || !visitor->Bubble) continue;
      for (const Ref<Place_Visitor_Bubble>& order : visitor->Bubble->OrderPlaces)
        if (order && order->OrderName() == dish) return true;
    }
    return false;
  }
};

// The new doughnut's lesson puts a target of its own on the seat of the first customer who orders it; the other new
// dishes' lessons, the griddle's, the diner's first and the cupcake lesson's hot dog step rename the target that the
// seat carries.
TEST_F(NewDishLessonTest, ANewDishsLessonKeysItsFirstCustomersSeatWithATargetOfItsOwnOrTheSeatsOwn) {
  std::vector<Ref<TutorialUITarget>> carried;
  for (int i = 1; i <= 3; ++i)
    carried.push_back(Get<Place_Visitor>(Format("Seat{0}", i))->GetComponent<TutorialUITarget>());
  // The cupcake lesson's hot dog step renames the seat of a customer who is there already; with none there it goes on
  // at once, since the kitchen stands still through that step.
  const std::unique_ptr<ITutorialKit> cupcake = TutorialKitCreator::Create("GiftBattle");
  ASSERT_TRUE(Tutorials().TryBeginTutorial("KitchenPie"));
  ASSERT_FALSE(ShowsOrder("Hotdog02"));
  const Task<> skipped = cupcake->HandleStepChange({}, 2);
  RunFrames(2);
  EXPECT_TRUE(skipped.IsCompleted());
  EXPECT_EQ(Tutorials().CurStepIndex(), 1) << "no hot dog customer: the step goes on";
  Tutorials().FinishTutorial("KitchenPie");
  for (int i = 0; i < 9000 && !ShowsOrder("Hotdog02"); ++i) RunFrames(1);
  ASSERT_TRUE(ShowsOrder("Hotdog02"));
  EXPECT_TRUE(cupcake->HandleStepChange({}, 2).IsCompleted());
  const Ref<TutorialUITarget> oyster = TutorialUITarget::Find(TutorialTargetType::kitchen_oyster);
  ASSERT_TRUE(oyster);
  EXPECT_NE(std::ranges::find(carried, oyster), carried.end()) << "the seat's own target";

  const struct {
    const char* Lesson;
    int Step;
    const char* Dish;
    TutorialTargetType Key;
    bool Renamed;
  } cases[] = {{"NewOrder_Donut03", 0, "Donut03", TutorialTargetType::kitchen_neworder03, false},
               {"NewOrder_Hotdog02", 1, "Hotdog02", TutorialTargetType::kitchen_oyster, true},
               {"NewOrder_FryingReady", 0, "FryingReady", TutorialTargetType::kitchen_fruitOrder, true},
               {"NewOrder_PancakesCombine02", 2, "PancakesCombine02", TutorialTargetType::kitchen_applepieOrder, true},
               {"NewOrder_Soup01", 0, "Soup01", TutorialTargetType::kitchen_roastfishOrder, true},
               {"NewMachine_Pancakes", 3, "PancakesCombine00", TutorialTargetType::kitchen_usquebaughOrder, true},
               {"KitchenBurgers", 5, "Hamburger00", TutorialTargetType::kitchen_wineOrder, true}};
  for (const auto& c : cases) {
    const std::unique_ptr<ITutorialKit> kit = TutorialKitCreator::Create(c.Lesson);
    ASSERT_TRUE(kit) << c.Lesson;
    Task<> step = kit->HandleStepChange({}, c.Step);
    for (int i = 0; i < 9000 && !step.IsCompleted(); ++i) RunFrames(1);
    ASSERT_EQ(step.Status(), AsyncStatus::Resolved) << c.Lesson;
    const Ref<TutorialUITarget> target = TutorialUITarget::Find(c.Key);
    ASSERT_TRUE(target) << c.Lesson;
    int seat = 0;
    while (seat < 3 && &target->GetObject() != &Get<Place_Visitor>(Format("Seat{0}", seat + 1))->GetObject()) ++seat;
    ASSERT_LT(seat, 3) << c.Lesson << ": on a seat";
    const Ref<Visitor>& visitor = Get<Place_Visitor>(Format("Seat{0}", seat + 1))->CurrentVisitor;
    ASSERT_TRUE(visitor && visitor->Bubble) << c.Lesson;
    EXPECT_TRUE(std::ranges::any_of(visitor->Bubble->OrderPlaces, [&](const Ref<Place_Visitor_Bubble>& order) {
      return order && order->OrderName() == c.Dish;
    })) << c.Lesson;
    EXPECT_EQ(target == carried[seat], c.Renamed) << c.Lesson;
  }
  // The griddle's lesson points on its fourth step only, the diner's first on its sixth.
  EXPECT_TRUE(TutorialKitCreator::Create("NewMachine_Pancakes")->HandleStepChange({}, 2).IsCompleted());
  EXPECT_TRUE(TutorialKitCreator::Create("KitchenBurgers")->HandleStepChange({}, 4).IsCompleted());

  // A seat that carries no target to rename fails the step, so that the display does not show it over nothing.
  for (int i = 1; i <= 3; ++i) {
    for (const Ref<TutorialUITarget>& target :
         Get<Place_Visitor>(Format("Seat{0}", i))->GetObject().GetComponentsInChildren<TutorialUITarget>())
      target->SetEnabled(false);
  }
  {
    Task<> bare = TutorialKitCreator::Create("NewOrder_Soup01")->HandleStepChange({}, 0);
    for (int i = 0; i < 9000 && !bare.IsCompleted(); ++i) RunFrames(1);
    EXPECT_EQ(bare.Status(), AsyncStatus::Rejected);
  }
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("carries no tutorial target to key")));

  // Without a kitchen to look in, a lesson that scans its customers fails.
  OpenScene("<Scene/>");
  EXPECT_EQ(TutorialKitCreator::Create("NewOrder_Soup01")->HandleStepChange({}, 0).Status(), AsyncStatus::Rejected);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("no kitchen level")));
}

}  // namespace
