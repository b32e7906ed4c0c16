/*
 * Runs kitchen lessons against small hand-written levels and checks three effects: which foods a
 * lesson's customer orders, how soon the next customer comes, and which pie rack is filled. A
 * fixture writes the config, starts the campaign and opens a scene; a test then begins a lesson
 * and pops orders through the tutorial processor, or fires kitchen and tutorial events and reads
 * the visitor timer. The kitchen's current order index is shared state: popping a lesson order
 * moves it on, so tests set it back when they need a given order. Kitchen, processor and
 * controller are reached through their instances, so the scene has to be open first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/format.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/rules/controller_visitor_library.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/tutorials/kitchen_tutorials.h"
#include "cooking/tutorials/processor_kitchen_tutorial.h"
#include "cooking/tutorials/watcher_tutorial.h"
#include "events/kitchen_visitor_events.h"
#include "events/tutorial_events.h"
#include "framework/config/configs_loader.h"
#include "framework/events/event_manager.h"
#include "support/campaign_test.h"
#include "support/kitchen_stations_test.h"

namespace {

/// A kitchen whose six customers order `Sushi00` and `Sushi01` in turn, from a list of its own rather than a generated
/// one, and lessons that order the kitchen's names in turn, only their own dishes, or their dish within the level's
/// orders.
class KitchenLessonOrdersTest : public CampaignTest {
 protected:
  // Delegates to the general constructor, so derived fixtures can swap the order list and keep the
  // same city, prices and lessons.
  KitchenLessonOrdersTest() : KitchenLessonOrdersTest(AlternatingOrders()) {}
  /// `eventConfig`, when given, is the extra-content events' config.
  explicit KitchenLessonOrdersTest(const std::vector<std::vector<std::string>>& orderList,
                                   const std::string& eventConfig = {}) {
    // Written before StartCampaign below, so the event config is already in place when the
    // campaign starts. With the default empty string no such file is added.
    if (!eventConfig.empty()) AddFile("Configs/Events/ExtraContentEventConfig.xml", eventConfig);
    std::string orders, names;
    for (const std::vector<std::string>& order : orderList) {
      orders += "<order>";
      for (const std::string& food : order) orders += "<food name='" + food + "'/>";
      orders += "</order>";
    }
    for (int i = 0; i < 10; ++i) names += "<visitor name='normal_1'/>";
    // Tests depend on these numbers. The gold values decide which food counts as cheapest, and the
    // machine times, in milliseconds, decide the pacing. With the default list the six orders
    // match the target of six visitors, so index 6 is the first one past the level's orders.
    AddCity("Paris", R"(<region cfg_ver='1'><visitor_names>)" + names + R"(</visitor_names><levels><level>
        <sublevel spawn='10' wait='60'><target type='visitors' count='6'/><orders>)" +
                         orders + R"(</orders></sublevel></level></levels>
        <kits><kit name='Sushi'/></kits>
        <machines><machine name='Roller'><level time='4000'/></machine>
          <machine name='Steamer'><level time='3000'/></machine><machine name='Kettle'><level time='6000'/></machine></machines>
        <foods><food name='Sushi00' in_order='true'><level gold='5'/></food>
          <food name='Sushi01' in_order='true'><level gold='2'/></food>
          <food name='Sushi02'><level gold='1'/></food><food name='Sushi03'><level gold='4'/></food></foods></region>)");
    // The second argument is pasted in as raw attributes, so an empty string gives a lesson with
    // no dish of its own. The single step is a skip, which leaves these lessons with no cooking to
    // wait for.
    const auto lesson = [](const std::string& name, const std::string& dishes) {
      return "<tutorial name='" + name + "' region='(Paris,0)' " + dishes +
             "><step event='skip' localeKey='Cook/Tutorials/NewCombo/0'/></tutorial>";
    };
    StartCampaign("<tutorials>" + lesson("BoosterSugarBattle", "") + lesson("KitchenJuice", "dish='Sushi00'") +
                  lesson("Dishy", "dish='Sushi02'") + lesson("Pricey", "dish='Sushi00'") +
                  lesson("Pair", "dish='Sushi02' second_dish='Sushi03'") + "</tutorials>");
    // The level is chosen before the bundles are requested, because that request works on the
    // active region. The filled set itself is not read here.
    Level().SetDebugCurSubLevelId({Paris(0, 0), 0});
    OrderedSet<std::string> bundles;
    Controller_Visitor_Library::Instance()->GetBundlesForActiveRegion(bundles);
    OpenScene(R"(<Scene>
      <Object name='Level'><Handler_Audio/><Starter_Kitchen VisitorsHolder='@Pool/Visitors' UICanvas='@Canvas'/></Object>
      <Object name='Pool'><Pool/><Object name='Visitors'/></Object>
      <Object name='Canvas'><Canvas/></Object></Scene>)");
    RunFrames(2);
  }

  static std::vector<std::vector<std::string>> AlternatingOrders() {
    std::vector<std::vector<std::string>> orders;
    // i % 2 gives 0, 1, 0, 1, 0, 1, so the orders are Sushi00, Sushi01 and so on, one food each.
    for (int i = 0; i < 6; ++i) orders.push_back({Format("Sushi0{0}", i % 2)});
    return orders;
  }
  static Starter_Kitchen& Kitchen() { return *Starter_Kitchen::Instance(); }
  static Processor_Kitchen_Tutorial& Processor() { return *Processor_Kitchen_Tutorial::Instance(); }
  // Pops an order rather than peeking at it: two calls in a row give two different customers'
  // orders. When no lesson supplies one, the result is an empty list, so a comparison fails
  // cleanly instead of reading an empty optional.
  static std::vector<std::string> Next() {
    return Processor().TryPopTutorialVisitorOrder().value_or(OrderInfo{}).Foods;
  }
};

TEST_F(KitchenLessonOrdersTest, TheSugarBattleCyclesThroughTheKitchensNamesAndEventLessonsOrderOnlyTheirDishes) {
  EXPECT_FALSE(Processor().TryPopTutorialVisitorOrder()) << "no lesson: the level's own orders come";
  ASSERT_TRUE(Controller_Tutorial::Instance()->TryBeginTutorial("BoosterSugarBattle"));
  // Taken as a starting point, so the check below measures how far seven pops move the index and
  // does not assume where it began.
  const int index = Kitchen().CurOrderIndex();
  std::vector<std::string> ordered;
  // The six set orders name the kitchen's dishes; the seventh customer starts the round again.
  for (int i = 0; i < 7; ++i) ordered.push_back(Next().at(0));
  EXPECT_EQ(ordered,
            (std::vector<std::string>{"Sushi00", "Sushi01", "Sushi00", "Sushi01", "Sushi00", "Sushi01", "Sushi00"}));
  EXPECT_EQ(Kitchen().CurOrderIndex(), index + 7) << "each takes a place of the level's orders";
  Controller_Tutorial::Instance()->FinishTutorial("BoosterSugarBattle");

  ASSERT_TRUE(Controller_Tutorial::Instance()->TryBeginTutorial("KitchenJuice"));
  EXPECT_EQ(Next(), (std::vector<std::string>{"Sushi00"}));
}

TEST_F(KitchenLessonOrdersTest, PastTheLevelsOrdersTheDishGoesIntoABonusCustomersOrderOrComesAlone) {
  ASSERT_TRUE(Controller_Tutorial::Instance()->TryBeginTutorial("Dishy"));
  EXPECT_EQ(Next(), (std::vector<std::string>{"Sushi00", "Sushi02"})) << "a short order takes the dish beside it";
  // Six orders occupy indices 0 to 5, so 6 empties the pool without serving the customers in
  // between.
  Kitchen().SetCurOrderIndex(6);
  ASSERT_TRUE(Kitchen().IsEmptyOrdersPool());
  EXPECT_EQ(Next(), (std::vector<std::string>{"Sushi02"})) << "no bonus customer is due";
  Kitchen().ApplySocialBooster();
  // Kept in a variable because a second Next() would pop another customer. The bonus customer's
  // own food is not fixed by this test, so just the size and the last place are checked.
  const std::vector<std::string> bonus = Next();
  ASSERT_EQ(bonus.size(), 2u) << "the bonus customer's order, with the dish";
  EXPECT_EQ(bonus.back(), "Sushi02");
}

TEST_F(KitchenLessonOrdersTest, ALessonsFirstCustomersArePacedByItsMachinesAndAPlanWithoutOneLeavesTheTimer) {
  // The kitchen's lessons are for a kitchen that can show them.
  Spawn("<Object name='Display'><Tutorial/></Object>", &Get("Canvas")->GetTransform());
  Watcher_Tutorial& watcher = *Controller_Tutorial::Instance()->Watcher();
  const SubLevelId here{Paris(0, 0), 0};
  Tutorial_Kitchen paced(watcher, "Dishy", here, true);
  // A machine's share is its count times its time less one second. Roller: 2 x (4 - 1) = 6.
  // Steamer and Kettle have no count given and yield 3 - 1 = 2 and 6 - 1 = 5.
  paced.AddMachine("Roller", 2).AddSecondMachine("Steamer").AddThirdMachine("Kettle");
  ASSERT_TRUE(paced.TryBegin(here));
  EXPECT_FLOAT_EQ(Kitchen().GetVisitorTimer(), 6) << "twice the roller's time less a second";
  // The next customers are paced by the second and third machines as they come in; then the kitchen's own pace.
  for (const float wanted : {2.f, 5.f, 5.f}) {
    // Fired by hand with no frames run in between, so the timer does not tick down and exact
    // values can be compared. The third event finds nothing scheduled, and the 5 from the Kettle
    // simply stays.
    EventManager::Fire(Kitchen_VisitorAppear{});
    EXPECT_FLOAT_EQ(Kitchen().GetVisitorTimer(), wanted);
  }

  // Ends the first lesson before the next one tries to begin; the controller finishes it by name
  // although it was begun through the Tutorial_Kitchen object.
  Controller_Tutorial::Instance()->FinishTutorial("Dishy");
  Tutorial_Kitchen unplanned(watcher, "KitchenJuice", here, true);
  unplanned.AddMachine("", 1);
  // 7 differs from the values the first plan produced (6, 2 and 5), so a leftover time from that
  // plan would show up in the check.
  Kitchen().ForceVisitorTimer(7);
  ASSERT_TRUE(unplanned.TryBegin(here)) << "a lesson still begins; only its timing is lost";
  EXPECT_FLOAT_EQ(Kitchen().GetVisitorTimer(), 7);
  const std::vector<std::string> errors = TakeErrors();  // with the display's for the lessons' missing views
  // Matches on the end of the line, so any prefix the log adds does not matter, and requires
  // exactly one match: the empty name must be reported, and not repeatedly.
  EXPECT_EQ(std::ranges::count_if(errors,
                                  [](const std::string& line) {
                                    return line.ends_with(
                                        "Invalid tutorial setup: unexpected empty machine name ('KitchenJuice')!");
                                  }),
            1);
}

// Scheduled spawn times go to the next customers to come in, oldest first; one who finds none left leaves the kitchen's
// own timer alone, and a kitchen that opens again drops what its last level left unused.
TEST_F(KitchenLessonOrdersTest, ScheduledSpawnTimesGoToTheNextCustomersInOrderUntilTheKitchenOpensAgain) {
  Spawn("<Object name='Display'><Tutorial/></Object>", &Get("Canvas")->GetTransform());
  Watcher_Tutorial& watcher = *Controller_Tutorial::Instance()->Watcher();
  // Returns the timer as it stands right after a customer comes in, which is the moment a
  // scheduled time replaces the current one.
  const auto appear = [] {
    EventManager::Fire(Kitchen_VisitorAppear{});
    return Kitchen().GetVisitorTimer();
  };
  for (const float wanted : {3.f, 1.f, 4.f}) watcher.SheduleVisitorTimer(wanted);
  // Set after the times were queued, so reading 3 next proves that the scheduled time overrides
  // the running timer.
  Kitchen().ForceVisitorTimer(9);
  EXPECT_FLOAT_EQ(appear(), 3);
  EXPECT_FLOAT_EQ(appear(), 1);
  EXPECT_FLOAT_EQ(appear(), 4);
  // The timer still holds 4 from the last customer. Moving it to 9 makes a wrongly repeated 4
  // distinguishable from a timer left alone.
  Kitchen().ForceVisitorTimer(9);
  EXPECT_FLOAT_EQ(appear(), 9) << "none left";

  watcher.SheduleVisitorTimer(2);
  // Opening must discard the pending 2. The timer is forced to 9 afterwards, so a surviving entry
  // would read 2 at the next customer.
  EventManager::Fire(Kitchen_Open{Paris(0, 0)});
  Kitchen().ForceVisitorTimer(9);
  EXPECT_FLOAT_EQ(appear(), 9) << "the last level's time is not this one's";
}

// The birthday cake's lesson calls its first customer at once as it begins; its later steps leave the pace alone.
TEST_F(KitchenLessonOrdersTest, TheBirthdayCakesLessonCallsItsFirstCustomerAtOnce) {
  // The rest of the test touches the processor just through the event, so its existence is
  // asserted first.
  ASSERT_TRUE(Processor_Kitchen_Tutorial::Instance());
  // Step 1 must leave the forced 7 standing, while step 0, the lesson's beginning, must drop it to
  // 0. The timer is forced again on each pass, so neither result depends on the other.
  for (const auto [step, wanted] : {std::pair{1, 7.f}, std::pair{0, 0.f}}) {
    Kitchen().ForceVisitorTimer(7);
    EventManager::Fire(Tutorial_Change{"KitchenBirthdayCake", step});
    EXPECT_FLOAT_EQ(Kitchen().GetVisitorTimer(), wanted) << step;
  }
}

/// Orders of two and three foods, for the lessons' dish to find its place in. Sushi00 costs 5, Sushi01 2, Sushi02 1
/// and Sushi03 4.
class KitchenLessonLongOrdersTest : public KitchenLessonOrdersTest {
 protected:
  // Order n here is the input of case n in the test below, so the two lists must be kept in the
  // same sequence. There are seven orders, which makes index 6 a real order here, unlike in the
  // base fixture.
  KitchenLessonLongOrdersTest()
      : KitchenLessonOrdersTest({{"Sushi00", "Sushi01"},
                                 {"Sushi00", "Sushi01", "Sushi03"},
                                 {"Sushi01", "Sushi02"},
                                 {"Sushi00", "Sushi01"},
                                 {"Sushi00", "Sushi01", "Sushi00"},
                                 {"Sushi02", "Sushi00", "Sushi01"},
                                 {"Sushi03", "Sushi00", "Sushi01"}}) {}
};

// "Dishy" brings Sushi02 alone, "Pair" Sushi02 with Sushi03.
TEST_F(KitchenLessonLongOrdersTest, TheDishJoinsAShortOrderAndTakesTheCheapestPlaceOfALongOne) {
  using Foods = std::vector<std::string>;
  // In the second case 01 (2 gold) is cheaper than 00 (5) and 03 (4), so 02 replaces it in the
  // middle. In the fifth, 00 01 00 first becomes 00 03 00; the first dish then takes a 00 and not
  // the 03 just placed, and of the two equal ones the earlier goes, giving 02 03 00.
  const struct {
    const char* Lesson;
    Foods Expected;
    const char* Why;
  } cases[] = {
      {"Dishy", {"Sushi00", "Sushi01", "Sushi02"}, "two foods: the dish is added"},
      {"Dishy", {"Sushi00", "Sushi02", "Sushi03"}, "three: it takes the cheapest place"},
      {"Dishy", {"Sushi01", "Sushi02"}, "already ordered: unchanged"},
      {"Pair", {"Sushi00", "Sushi03", "Sushi02"}, "two without either: the first added, the second on the cheaper"},
      {"Pair", {"Sushi02", "Sushi03", "Sushi00"}, "three without either: the second on the cheapest, then the first"},
      {"Pair", {"Sushi02", "Sushi00", "Sushi03"}, "the first ordered: the second on the cheapest of the others"},
      {"Pair", {"Sushi03", "Sushi00", "Sushi02"}, "the second ordered: the first on the cheapest of the others"},
  };
  int index = 0;
  for (const auto& c : cases) {
    Controller_Tutorial& tutorials = *Controller_Tutorial::Instance();
    // A lesson is restarted just when the name changes, so rows for the same lesson should stay
    // together: three for Dishy, then four for Pair.
    if (tutorials.CurTutorialName() != c.Lesson) {
      if (tutorials.IsTutorialActive()) tutorials.FinishTutorial(tutorials.CurTutorialName());
      ASSERT_TRUE(tutorials.TryBeginTutorial(c.Lesson)) << c.Lesson;
    }
    // Sets the index explicitly for each row, which ties the row to its order whatever the
    // previous pop did to the index.
    Kitchen().SetCurOrderIndex(index++);
    EXPECT_EQ(Next(), c.Expected) << c.Why;
  }
}

/// The long orders, with the birthday event's map running on its first region.
class BirthdayLessonOrdersTest : public KitchenLessonOrdersTest {
 protected:
  BirthdayLessonOrdersTest()
      : KitchenLessonOrdersTest({{"Sushi03", "Sushi00", "Sushi01"}}, R"xml(<root>
          <common unlock_level="(Paris,0,0)"/>
          <events><event name="Party" mode="LinearProgress" region="(Birthday,0)" start="2027-01-04 10-00"
            duration="48" map_scene="Map_NewYork"><steps><step level_count="1"><reward real="1"/></step></steps>
          </event></events>
          <levels_defs><city name="Birthday"><region><level_info><level><sublevel><target type='dishes' count='3'/>
            <orders><order><food name='Sushi03'/><food name='Sushi00'/><food name='Sushi01'/></order></orders>
          </sublevel></level></level_info></region></city></levels_defs></root>)xml") {
    const Promise<> refresh = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
    // Frames have to run for the download to settle. The limit of 600 keeps a promise that never
    // settles from hanging the test, and the refresh comes after the loop because it works on the
    // downloaded config.
    for (int frame = 0; frame < 600 && refresh.IsPending(); ++frame) RunFrames(1);
    Controller_Extra_Content_Event::Instance()->TryRefreshConfig();
    Skip(TimeSpan::FromMinutes(1));
  }
};

// On the first region of the birthday event's maps the dish always takes the cheapest place, even in an order that
// holds it already; elsewhere such an order is left as it is. Sushi00 costs 5, Sushi01 2 and Sushi03 4.
TEST_F(BirthdayLessonOrdersTest, OnTheEventsFirstRegionTheDishTakesTheCheapestPlaceEvenWhenOrdered) {
  ASSERT_TRUE(Controller_Tutorial::Instance()->TryBeginTutorial("Pricey"));
  EXPECT_EQ(Next(), (std::vector<std::string>{"Sushi03", "Sushi00", "Sushi01"}));
  // The lesson begun in Paris stays active while the level moves to the event's map, and both
  // places list the same three foods, so a different result comes from the region.
  const SubLevelId party(LevelId(RegionId("Birthday", 0), 0, LevelType::ExtraContent), 0);
  Level().SetDebugCurSubLevelId(party);
  ASSERT_EQ(Level().CurSubLevelId(), party);
  // The first pop used up the single Paris order, so the index goes back to the start.
  Kitchen().SetCurOrderIndex(0);
  // An untouched order would hold Sushi00 once. Replacing the cheapest, Sushi01 at 2 gold, gives
  // Sushi03, Sushi00, Sushi00, hence two.
  EXPECT_EQ(std::ranges::count(Next(), "Sushi00"), 2);
  TakeErrors();
}

/// Two pie machines, one per upgrade level of the type, each with its rack of ready pies.
class KitchenLessonMachinesTest : public KitchenStationsTest {
 protected:
  KitchenLessonMachinesTest()
      : KitchenStationsTest(Region(2, PieMenu()), R"xml(<tutorials><tutorial name="KitchenPie" region="(Paris,0)">
          <step event="skip" localeKey="Cook/Tutorials/NewCombo/0"/></tutorial></tutorials>)xml") {}

  static std::string PieMenu() {
    std::string menu = Menu;
    // Replacing zero characters inserts the text just before the closing tag. The base menu must
    // contain both tags: if find fails, replace throws std::out_of_range.
    menu.replace(menu.find("</machines>"), 0,
                 "<machine name='SteakAlePieMachine'><level portions='2'/><level portions='2'/></machine>");
    menu.replace(menu.find("</foods>"), 0, "<food name='SteakAlePieReady'><level gold='4'/></food>");
    return menu;
  }

  void OpenPies() {
    std::string machines;
    // The level number goes into the object names as well as UpgradeLevel, so A0 and B0 are the
    // places of the level 0 machine's rack and A1 and B1 those of level 1. Places lists A before
    // B, which makes A the rack's first place.
    for (int level : {0, 1}) {
      machines += Format(R"(<Object name='Pies{0}'><Machine_Food Type='SteakAlePieMachine' UpgradeLevel='{0}'/>
          <Object name='Rack{0}'><FoodPlacer FoodType='SteakAlePieReady' Places='@A{0} @B{0}'/>
            <Object name='A{0}'><FoodPlace/></Object><Object name='B{0}'><FoodPlace/></Object></Object></Object>)",
                         level);
    }
    OpenScene(R"(<Scene><Object name='Level'><Handler_Audio/><Starter_Kitchen enabled='false'/></Object>
      <Object name='Pool'><Pool/></Object>
      <Object name='KitchenPool'><PoolPart/><Object name='Foods'>
        <Object name='SteakAlePieReady'><Food Type='SteakAlePieReady' Status='Ready'/></Object></Object></Object>)" +
              machines + "</Scene>");
    RunFrames(2);
  }
  // The name must belong to a FoodPlace in the open scene, since the result of the lookup is
  // dereferenced without a check.
  static bool Holds(std::string_view place) { return static_cast<bool>(Get<FoodPlace>(place)->Food()); }
};

TEST_F(KitchenLessonMachinesTest, ThePieLessonFillsTheFirstPlaceOfTheInstalledMachinesRackOnly) {
  OpenPies();
  ASSERT_TRUE(Processor_Kitchen_Tutorial::Instance());
  ASSERT_TRUE(Controller_Tutorial::Instance()->TryBeginTutorial("KitchenPie"));
  EXPECT_TRUE(Holds("A0"));
  EXPECT_FALSE(Holds("B0")) << "the rack's first place only";
  EXPECT_FALSE(Holds("A1")) << "the machine of an upgrade not installed stands idle";
}

}  // namespace
