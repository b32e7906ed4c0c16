/*
 * Plays short levels of a small donut kitchen and checks what each booster changes: clocks,
 * prices, cooking, combos, customers and the buttons that offer them. OpenAt builds the world in a
 * fixed order, from region and definitions through the cooking state and the chosen level to the
 * scene, and tests then advance it by frames or seconds. Boosters reach the kitchen by several
 * roads, used from the stock, applied for the level, lent, or taken after a loss, and the tests
 * tell these apart by stock, counts and events. The fixtures for the grind timeline and for the
 * buttons reuse that kitchen. Many waits are chosen to fall between two known moments, so changing
 * a duration in the configuration can move a check to the wrong side.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "base/format.h"
#include "base/strings.h"
#include "cooking/kitchen/combo/combo_board.h"
#include "cooking/kitchen/customers/bubble_visitor.h"
#include "cooking/kitchen/customers/effect_order_fly.h"
#include "cooking/kitchen/customers/effect_visitor_cake.h"
#include "cooking/kitchen/customers/place_visitor.h"
#include "cooking/kitchen/customers/visitor.h"
#include "cooking/kitchen/effects/views_combo_tutorial.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/machines/timer_cooking.h"
#include "cooking/kitchen/mechanics/button_in_game_booster.h"
#include "cooking/kitchen/mechanics/effect_waiter.h"
#include "cooking/kitchen/mechanics/processor_happy_chef_level.h"
#include "cooking/kitchen/mechanics/scene_boosters.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/campaign/controller_grind.h"
#include "cooking/state/config/booster_info.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/rules/controller_cooking.h"
#include "cooking/state/rules/controller_visitor_library.h"
#include "cooking/state/social/controller_social_boost.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/social/user_view.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/animation/vector_clip.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "events/booster_events.h"
#include "events/kitchen_food_events.h"
#include "events/kitchen_visitor_events.h"
#include "events/level_events.h"
#include "events/tutorial_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/xml/xml_document.h"
#include "support/campaign_test.h"

namespace {

using enum BoosterName;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// Level 0 is played to three customers, level 1 against a clock of 60 s, level 2 to one customer who orders two
/// donuts; donuts are fried from dough.
constexpr const char* Levels = R"(<region cfg_ver='1'><visitor_names>
    <visitor name='normal_1'/><visitor name='normal_1'/><visitor name='normal_1'/><visitor name='normal_1'/>
    <visitor name='normal_1'/><visitor name='normal_1'/><visitor name='normal_1'/><visitor name='normal_1'/>
    <visitor name='normal_1'/><visitor name='normal_1'/></visitor_names>
  <levels>
    <level><sublevel spawn='1' wait='20'><target type='visitors' count='3'/>
      <orders><order><food name='Donut'/></order><order><food name='Donut'/></order><order><food name='Donut'/></order>
      </orders></sublevel></level>
    <level><sublevel spawn='1' wait='20' timer='60'><target type='visitors' count='3'/>
      <orders><order><food name='Donut'/></order><order><food name='Donut'/></order><order><food name='Donut'/></order>
      </orders></sublevel></level>
    <level><sublevel spawn='1' wait='20'><target type='visitors' count='1'/>
      <orders><order><food name='Donut'/><food name='Donut'/></order></orders></sublevel></level>
  </levels>
  <kits><kit name='Donut'/></kits>
  <machines><machine name='Fryer' overcook_base='4000'><level time='2000' portions='2'/></machine></machines>
  <foods><food name='Dough'/><food name='Donut' in_order='true'><food name='Dough'/><level gold='5'/></food>
    <food name='Burnt'><food name='Donut'/></food></foods></region>)";

/// One seat, a fryer of one slot and a shelf, with the in-level boosters of the test campaign: eco food doubles
/// prices and the chef cooks in 0.8 of the time.
class BoostersTest : public CampaignTest {
 protected:
  /// `features` are further switches of the definitions.
  void Open(int level, const std::string& stations = "", const std::string& features = "") {
    // Each level of Levels has a single sublevel, so its index is 0.
    OpenAt({Paris(0, level), 0}, stations, features);
  }
  /// `region` is the kitchen's region, `moreDefs` further elements of the definitions; `prepare` runs once the
  /// cooking state is there, before the level is chosen.
  void OpenAt(const SubLevelId& subLevel, const std::string& stations = "", const std::string& features = "",
              const std::string& region = Levels, const std::string& moreDefs = "",
              const std::function<void()>& prepare = {}) {
    // The steps build on each other. The city and the campaign's definitions are set before the
    // file is read back below, the cooking state starts from the patched definitions, and the
    // scene comes last, so that the kitchen opens on the level already chosen.
    AddCity("Paris", region);
    SetCampaignDefs(moreDefs, {}, {}, features);
    const XmlDocument defs = XmlDocument::Parse(ContentFiles::Read("Configs/Configs/DefsConfig.xml"));
    // The additions are spliced into the definitions as text, so both markers, the restore_live
    // element and the closing boosters tag, have to occur there in exactly this spelling for the
    // additions to land.
    const std::string common =
        Strings::Replace(defs.Root().OuterXml(), "<restore_live", "<freeze_time time='5000'/><restore_live");
    // Later tests count with these values: the combo window of 2.5 s grows to 6 s under
    // SuperCombo, Overtime gives 20 s back, AdvComp brings 2 customers, and a friend's visit adds
    // 15 s.
    SetDefs(Strings::Replace(
        common, "</boosters>",
        "<booster name='Freeze'/><booster name='Waiter'/><booster name='SecondChance'/>"
        "<booster name='NotOvercook'/><booster name='SuperCombo' value='6'/>"
        "<booster name='Overtime' value='20'/><booster name='AdvComp' value='2'/><booster name='Friend'/>"
        "</boosters><social_booster enabled='true' bonus_time='15'/>"
        "<combo time='2.5'><level gold='0'/><level gold='3'/></combo>"));
    StartCooking(R"({"Jewel":100})");
    if (prepare) prepare();
    Level().SetDebugCurSubLevelId(subLevel);
    OrderedSet<std::string> bundles;
    Controller_Visitor_Library::Instance()->GetBundlesForActiveRegion(bundles);
    // The subscription is made before the scene opens, so a booster switched on while the kitchen
    // starts is recorded too.
    EventManager::Subscribe<Booster_StateChange>(this, [this](const Booster_StateChange& e) {
      Changes.push_back(Format("{0} {1}", EnumName(e.BoosterName), e.Activated ? "on" : "off"));
    });
    // The pool lends the three stages of the fryer's food: dough, finished donut and burnt donut.
    // The text in `stations` goes inside the canvas, beside the seat and the shelf, and can refer
    // to objects by name just as they do.
    OpenScene(R"(<Scene>
      <Object name='Level'><Handler_Audio/><Starter_Kitchen VisitorsHolder='@Pool/Visitors' UICanvas='@Canvas' EffectParent='@Canvas'/></Object>
      <Object name='Pool'><Pool/><Object name='Visitors'/></Object>
      <Object name='Canvas'><Canvas/>
        <Object name='KitchenPool'><PoolPart/><CanvasGroup/><Object name='Foods'>
          <Object name='Dough'><Food Type='Dough'/><FoodFry/></Object>
          <Object name='Donut'><Food Type='Donut' Status='Ready'/><FoodFry/></Object>
          <Object name='Burnt'><Food Type='Burnt' Status='Overcook'/></Object>
        </Object></Object>
        <Object name='Seat' use='cooking/customers/seat' index='2' bubble='@Bubble:Bubble_Visitor' tip='@Tip'/>
        <Object name='Bubble' use='cooking/customers/bubble'/>
        <Object name='Tip' use='cooking/customers/tip'/>
        <Object name='Combo' use='cooking/combo/combo_board'/>
        <Object name='Shelf'><FoodPlace/><Src_Tap_Selection/></Object>
        <Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
          <Object name='Slot'><FoodPlace/><PlaceFry/></Object></Object>)" +
              stations + "</Object></Scene>");
    RunFrames(2);
  }

  static Starter_Kitchen& Kitchen() { return *Starter_Kitchen::Instance(); }
  static Controller_Boosters& Stock() { return *Controller_Boosters::Instance(); }
  // The seat may be empty, and its customer may still be walking in. Callers who need someone
  // ready to be served use WaitForCustomer.
  static Ref<Visitor> Customer() { return Get<Place_Visitor>("Seat")->CurrentVisitor; }
  static Ref<Visitor> WaitForCustomer() {
    // The search gives up after 600 frames, ten seconds. It then returns whoever sits there,
    // perhaps nobody and perhaps someone not yet waiting, so callers assert on the result.
    for (int i = 0; i < 600 && !(Customer() && Customer()->IsWaited()); ++i) RunFrames(1);
    return Customer();
  }
  /// Seconds until the slot's dough is a donut, or -1.
  static float FryTime(float limit = 10) {
    // The time is read off in whole frames, and the value returned is one frame short of the
    // frames run. Callers therefore compare it with a tolerance.
    const Ref<FoodPlace> slot = Get<FoodPlace>("Slot");
    slot->PlaceFood("Dough");
    for (float t = 0; t < limit; t += FrameSeconds) {
      RunFrames(1);
      // An empty slot does not count as a result. If the food disappears, the loop runs to its
      // limit and the answer is -1.
      if (slot->Food() && slot->Food()->Type != "Dough") return t;
    }
    return -1;
  }

  // One entry for each change of a booster, such as "Freeze on", in the order the events were
  // fired. Comparing the whole list also catches a change that was announced twice.
  std::vector<std::string> Changes;
};

TEST_F(BoostersTest, TheFreezeHoldsTheClockAndTheCustomersAndEndsOnce) {
  // The frost has two sets of frames, one for the clock and one for the count of customers. Level
  // 1 runs against a clock, so only the first may show.
  Open(1, R"(<Object name='Stage'><Apply_Stage_UI_Freeze_Booster TimerFrameObjects='@Clock'
      VisitorsFrameObjects='@Count'/><Object name='Clock'/><Object name='Count'/></Object>)");
  const Ref<Visitor> visitor = WaitForCustomer();
  ASSERT_TRUE(visitor);
  Stock().AddBooster(Freeze, 2);
  // The stock is read after the addition, so the check further down does not depend on how many
  // freezes a new player starts with.
  const int owned = Stock().GetBoosterCount(Freeze);
  const int reported = Controller_Statistics::Instance()->BoostUsage(Freeze);
  ASSERT_TRUE(Kitchen().TryUseBooster(Freeze));
  // One more freeze is still in stock at this point, so the refusal comes from the freeze that is
  // running and not from an empty stock.
  EXPECT_FALSE(Kitchen().TryUseBooster(Freeze)) << "one freeze at a time";
  EXPECT_EQ(Stock().GetBoosterCount(Freeze), owned - 1);
  // Used once, and counted once by the level, its record and the reports.
  EXPECT_EQ(Level().GetBoosterUseCount(Freeze), 1);
  EXPECT_EQ(Kitchen().CurStats()->UsedBoosters, std::vector{Freeze});
  EXPECT_EQ(Controller_Statistics::Instance()->BoostUsage(Freeze), reported + 1);
  const float timer = Kitchen().LevelTimer();
  const int spawned = Kitchen().CurLevelVisitors();
  // Three seconds is shorter than the freeze, and long enough for the clock to move or, with a
  // spawn time of 1, for a customer to come if either were still running.
  RunSeconds(3);
  EXPECT_FLOAT_EQ(Kitchen().LevelTimer(), timer) << "the level's clock stands";
  EXPECT_EQ(Kitchen().CurLevelVisitors(), spawned) << "nobody comes";
  EXPECT_TRUE(Kitchen().IsFreezed());
  EXPECT_TRUE(Get("Stage/Clock")->IsActiveSelf()) << "the frost frames the clock of a timed level";
  EXPECT_FALSE(Get("Stage/Count")->IsActiveSelf());
  // The rest of the freeze is read from the kitchen rather than assumed, with half a second on
  // top, so the level's clock has visibly moved on again by the checks.
  RunSeconds(Kitchen().FreezeTimer() + 0.5f);
  EXPECT_FALSE(Kitchen().IsFreezed());
  EXPECT_FALSE(Get("Stage/Clock")->IsActiveSelf());
  EXPECT_GT(Kitchen().LevelTimer(), timer);
  EXPECT_EQ(Changes, (std::vector<std::string>{"Freeze on", "Freeze off"}));
}

TEST_F(BoostersTest, AFreezeMovesOnTheLessonThatWaitsForIt) {
  // The first step waits for the event that a freeze sends. The second waits for one that nothing
  // here sends, so the lesson stops at index 1 and does not finish, which would leave no step to
  // read.
  OpenAt({Paris(0, 1), 0}, "", "", Levels, R"(<tutorials><tutorial name='Sugar' region='(Paris,0)'>
      <step event='give_sugar'/><step event='never'/></tutorial></tutorials>)");
  ASSERT_TRUE(WaitForCustomer());
  Controller_Tutorial::Instance()->ForceBeginTutorialForDebug("Sugar");
  Stock().AddBooster(Freeze, 1);
  ASSERT_TRUE(Kitchen().TryUseBooster(Freeze));
  EXPECT_EQ(Controller_Tutorial::Instance()->CurStepIndex(), 1);
}

TEST_F(BoostersTest, EachBoosterChosenInPlayChangesItsRule) {
  Open(0);
  ASSERT_TRUE(WaitForCustomer());
  const float plain = FryTime();
  ASSERT_NEAR(plain, 2, 0.1f);
  // The donut is done after about 2 s and is then left in the fryer. The extra 6.5 s outlast its
  // overcook time, which gives the burnt result that NotOvercook has to prevent further down.
  RunSeconds(6.5);
  EXPECT_EQ(Get<FoodPlace>("Slot")->Food()->Type, "Burnt") << "without the booster it burns";
  // The price is taken before any booster is applied, as the base for the doubling.
  const int price = Kitchen().GetFoodPrice(*Controller_Cooking::Instance()->CreateFoodByType("Donut")).Gold;

  // All four are stocked first and applied in a second loop, so each second try is refused because
  // the booster is already in force in this level.
  for (BoosterName booster : {EcoFood, NotOvercook, ChefHelping, SuperCombo}) Stock().AddBooster(booster, 1);
  const int owned = Stock().GetBoosterCount(EcoFood);
  for (BoosterName booster : {EcoFood, NotOvercook, ChefHelping, SuperCombo}) {
    ASSERT_TRUE(Kitchen().CanApplyBooster(booster)) << EnumName(booster);
    ASSERT_TRUE(Kitchen().TryApplyBooster(booster)) << EnumName(booster);
    EXPECT_FALSE(Kitchen().TryApplyBooster(booster)) << EnumName(booster) << " is applied once";
  }
  EXPECT_EQ(Kitchen().GetFoodPrice(*Controller_Cooking::Instance()->CreateFoodByType("Donut")).Gold, price * 2);
  // Plain frying takes about 2 s, so with the chef's help the dough should be a donut after about
  // 1.6 s. The tolerance of 0.05 s leaves room for the frame that FryTime loses.
  EXPECT_NEAR(FryTime(), plain * 0.8f, 0.05f) << "the chef helps";
  // Eight seconds is more than the 6.5 s that burnt the first donut, so a donut that is still
  // whole owes it to the booster.
  RunSeconds(8);
  EXPECT_EQ(Get<FoodPlace>("Slot")->Food()->Type, "Donut") << "nothing burns";
  EventManager::Fire(Kitchen_SellFood{"Donut", {}});
  // Four seconds lies between the plain combo window of 2.5 s and the stretched one of 6 s, so a
  // combo still standing shows that the longer window is in force.
  RunSeconds(4);
  EXPECT_EQ(Get<ComboBoard>("Combo")->CurCombo(), 1) << "the super combo waits longer than 2.5 s";
  // This is the difference between the two roads: TryUseBooster takes a freeze from the stock at
  // once, while TryApplyBooster leaves the stock alone during play.
  EXPECT_EQ(Stock().GetBoosterCount(EcoFood), owned) << "what is applied is paid as the level ends";
}

// A booster given in play flies into the scene; eco food marks what lies out, the chef's help the dials, at once.
TEST_F(BoostersTest, ABoosterGivenInPlayFliesInAndShowsAtOnceOnWhatItChanges) {
  // Appear_Scene_Boosters brings the sign in once its booster is given. The sign is found by its
  // Booster field, and nothing else in the kitchen has to name it.
  Open(0, R"(<Object name='Appear'><Appear_Scene_Boosters/></Object>
    <Object name='EcoSign'><Scene_Booster_On Booster='EcoFood'/><Object name='Badge'><CanvasGroup/></Object></Object>)");
  ASSERT_TRUE(WaitForCustomer());
  const Ref<Timer_Cooking> dial = Spawn(R"(<Object><Timer_Cooking BarImage='@Bar'>
      <RegularState Bar='kitchen/newyork_0/dial_bar'/><RegularBoostedState Bar='kitchen/newyork_0/dial_bar_danger'/>
    </Timer_Cooking><Object name='Bar'><Image/></Object></Object>)")
                                      ->GetComponent<Timer_Cooking>();
  dial->OnFoodChangedState(CookingStage::Cooking);
  RunSeconds(0.5);
  ASSERT_EQ(dial->BarImage->GetSprite(), dial->RegularState.Bar);
  ASSERT_FALSE(Get<Scene_Booster_On>("EcoSign")->Active);
  const Ref<FoodPlace> shelf = Get<FoodPlace>("Shelf");
  shelf->PlaceFood("Donut");
  const Ref<SceneObject> mark = Spawn("<Object/>");
  // The mark is a plain object hung on the donut, so its active flag alone shows whether the food
  // on the shelf was told of the new price.
  shelf->Food()->EcoFood = mark;
  // No frame runs between these calls and the checks below them, so each reaction has to happen
  // inside TryApplyBooster.
  for (BoosterName booster : {EcoFood, ChefHelping}) {
    Stock().AddBooster(booster, 1);
    ASSERT_TRUE(Kitchen().TryApplyBooster(booster));
  }
  EXPECT_TRUE(Get<Scene_Booster_On>("EcoSign")->Active);
  EXPECT_TRUE(Get<Scene_Booster_On>("EcoSign")->IsPlaying());
  EXPECT_EQ(dial->BarImage->GetSprite(), dial->RegularBoostedState.Bar);
  EXPECT_FALSE(mark->IsActiveSelf()) << "the donut on the shelf takes the eco price at once";
}

TEST_F(BoostersTest, AComboStepLightsUpTopsUpStaysDarkWhenShutAndWaitsAsLongAsTheSuperCombo) {
  Open(1);
  // The step is both a small state machine, dark, lighting up or lit, and two pictures that follow
  // it: the fill, which shows the time left, and the flash. The test reads the state and the
  // pictures separately, because they can disagree for a moment.
  const Ref<Indicator_Combo> step = Get<Indicator_Combo>("Combo/Normal/Time");
  const Ref<Image> fill = Get<Image>("Combo/Normal/Time/Fill");
  const Ref<CanvasGroup> flash = Get<CanvasGroup>("Combo/Normal/Time/Flash");
  const auto sell = [] { EventManager::Fire(Kitchen_SellFood{"Donut", {}}); };
  EXPECT_FLOAT_EQ(step->ActiveTime(), 2.5f - Indicator_Combo::InitAnimTime) << "the jolt takes its share";

  // From dark, a sale first starts the jolt. IsActivating is true during it and IsActive only
  // afterwards, which is why 0.3 s pass before the step is asserted to be lit.
  sell();
  EXPECT_TRUE(step->IsActivating());
  EXPECT_FLOAT_EQ(flash->Alpha(), 1) << "it flashes as it lights up";
  RunSeconds(0.3f);
  ASSERT_TRUE(step->IsActive());
  EXPECT_FLOAT_EQ(flash->Alpha(), 0);
  RunSeconds(1);
  EXPECT_LT(fill->FillAmount(), 0.6f);
  // The second sale comes while the step is lit. It renews the time without a new jolt, and the
  // fill needs a moment to climb back.
  sell();
  EXPECT_FALSE(step->IsActivating()) << "a lit step only tops up";
  RunSeconds(0.15f);
  EXPECT_GT(fill->FillAmount(), 0.9f);
  // Together with the 0.15 s before it, this is 2.95 s since the second sale, past the window of
  // 2.5 s with time left for the fading.
  RunSeconds(2.8f);
  EXPECT_FALSE(step->IsActive()) << "the window ran out";
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0);
  EXPECT_NEAR(step->GetTransform().LocalScale().x, 1, 1e-3f) << "its sag ends at its own size";

  // Put out while it lights up, it stays dark once the jolt is over.
  step->Activate();
  step->Shut();
  RunSeconds(0.3f);
  EXPECT_FALSE(step->IsActive());
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0);
  EXPECT_NEAR(step->GetTransform().LocalScale().x, 1, 1e-3f);

  // The long-delay super combo stretches every step's window from the moment it starts.
  Stock().AddBooster(SuperCombo, 1);
  ASSERT_TRUE(Kitchen().TryApplyBooster(SuperCombo));
  // The stretched window follows the same rule as the plain one: the whole length, here 6 s, less
  // the share of the jolt. The steps of both faces of the board take it, the normal one and the
  // super one.
  EXPECT_FLOAT_EQ(step->ActiveTime(), 6 - Indicator_Combo::InitAnimTime);
  EXPECT_FLOAT_EQ(Get<Indicator_Combo>("Combo/Super/Time")->ActiveTime(), 6 - Indicator_Combo::InitAnimTime);
}

TEST_F(BoostersTest, AComboStepSlidesEmptyOrFlashesWhenToldAndOnlyALitOneSlides) {
  Open(1);
  const Ref<Indicator_Combo> step = Get<Indicator_Combo>("Combo/Normal/Time");
  const Ref<Image> fill = Get<Image>("Combo/Normal/Time/Fill");
  const Ref<CanvasGroup> flash = Get<CanvasGroup>("Combo/Normal/Time/Flash");
  // Both calls are made on a step that was never lit, and neither may leave anything behind in the
  // fill.
  step->FastFill();
  step->FastEmpty();
  RunSeconds(0.3f);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0) << "a dark step neither tops up nor slides";

  EventManager::Fire(Kitchen_SellFood{"Donut", {}});
  RunSeconds(0.3f);
  ASSERT_TRUE(step->IsActive());
  step->FastEmpty();
  // FastEmpty takes the remaining time to 0 at once while the picture lags behind: the fill is
  // still above 0.8 after 0.05 s and empty after 0.35 s. Code that asks whether time is left must
  // not read the fill.
  EXPECT_FLOAT_EQ(step->RemainingTime(), 0);
  RunSeconds(0.05f);
  EXPECT_GT(fill->FillAmount(), 0.8f) << "it waits a moment before it slides";
  RunSeconds(0.3f);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0);

  step->ShowEffect();
  EXPECT_FLOAT_EQ(flash->Alpha(), 1);
  RunSeconds(0.4f);
  EXPECT_FLOAT_EQ(flash->Alpha(), 0) << "the flash fades away";

  // An indicator added in code has none of the parts that the board's markup wires up, and it says
  // so in the log within its first frame.
  SceneObject::Create("Loose")->AddComponent<Indicator_Combo>();
  RunFrames(1);
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Indicator_Combo. Wrong description!")));
}

// The endless super combo keeps no count on its counter; its end drops the combo it built.
TEST_F(BoostersTest, TheEndlessSuperComboShowsNoCountAndItsEndDropsTheCombo) {
  Open(0);
  // The kind of super combo has to be set before the booster is applied. It decides between a
  // stretched window and a combo without end.
  Controller_Boosters::Instance()->SuperComboType = SuperComboType::InfiniteCombo;
  Stock().AddBooster(SuperCombo, 1);
  ASSERT_TRUE(Kitchen().TryApplyBooster(SuperCombo));
  const Ref<ComboBoard> board = Get<ComboBoard>("Combo");
  const auto sell = [] { EventManager::Fire(Kitchen_SellFood{"Donut", {}}); };
  sell();
  sell();
  EXPECT_EQ(board->CurCombo(), 2);
  // The board counts two sales, yet the text stays at 0. The combo and the number shown are
  // separate things for this kind.
  EXPECT_EQ(Get<Text>("Combo/Super/Count")->GetText(), "0");
  EXPECT_FLOAT_EQ(Get<Indicator_Combo>("Combo/Normal/Time")->ActiveTime(), 2.5f - Indicator_Combo::InitAnimTime)
      << "only the long-delay kind stretches the window";
  // The end of the booster is only announced here, and the combo has to be gone before any frame
  // runs.
  EventManager::Fire(Booster_StateChange::Deactivate(SuperCombo));
  EXPECT_EQ(board->CurCombo(), 0);
}

TEST_F(BoostersTest, TheSuperComboAndEcoFoodShowOnTheBoardAndOverAFinishedOrder) {
  Open(0);
  // Serving goes through a real customer, because the salad over the bubble belongs to a finished
  // order. A sale event alone would move only the combo board.
  const auto serve = [] {
    const Ref<Visitor> visitor = WaitForCustomer();
    return visitor && visitor->ApplyFood(Controller_Cooking::Instance()->CreateFoodByType("Donut"));
  };
  ASSERT_TRUE(serve());
  EXPECT_FALSE(Get("Bubble/Eco")->IsActiveSelf()) << "no eco food yet";
  // Six seconds outlast the combo window of 2.5 s, so the serving after it counts as the first of
  // a new combo, shown as x1.
  RunSeconds(6);

  for (BoosterName booster : {EcoFood, SuperCombo}) {
    Stock().AddBooster(booster, 1);
    ASSERT_TRUE(Kitchen().TryApplyBooster(booster)) << EnumName(booster);
  }
  EXPECT_TRUE(Get("Combo/Super")->IsActiveSelf());
  EXPECT_FALSE(Get("Combo/Normal")->IsActiveSelf());
  ASSERT_TRUE(serve());
  EXPECT_TRUE(Get("Bubble/Eco")->IsActiveSelf());
  EXPECT_EQ(Get<Text>("Combo/Super/Count")->GetText(), "x1");
  // After popping up, the salad drifts up the bubble's path and has shrunk away at its end.
  RunSeconds(1.9);
  const Transform& eco = Get("Bubble/Eco")->GetTransform();
  EXPECT_NEAR(eco.LocalPosition().x, Get<Bubble_Visitor>("Bubble")->EcoPath.back().x, 8);
  EXPECT_NEAR(eco.LocalPosition().y, Get<Bubble_Visitor>("Bubble")->EcoPath.back().y, 8);
  EXPECT_NEAR(eco.LocalScale().x, 0, 1e-3f);
  RunSeconds(0.1);
  EXPECT_NEAR(Get("Combo")->GetTransform().LocalScale().x, 1, 1e-3f) << "the board has swollen in and settled";
}

TEST_F(BoostersTest, ACakeGivesACustomerTheirPatienceBackForOneFromTheStock) {
  // The kitchen's own pool holds no cake, so this test lends one through a pool part of its own.
  Open(0, R"(<Object name='Cakes'><PoolPart/><Object name='Foods'>
      <Object name='Cake'><Food Type='Cake' Status='Ready' Cake='true'/></Object></Object></Object>)");
  const Ref<Visitor> visitor = WaitForCustomer();
  ASSERT_TRUE(visitor);
  RunSeconds(5);
  // WaitTimer counts the time already waited, so it grows. The customer needs a wait worth
  // forgetting before the cake arrives.
  ASSERT_GT(visitor->WaitTimer(), 4);
  Stock().AddBooster(Cakes, 2);
  const int owned = Stock().GetBoosterCount(Cakes);
  // Each try gets a cake of its own, so the second is refused because one is being eaten and not
  // because the food was used up.
  const auto cake = [] { return Controller_Cooking::Instance()->CreateFoodByType("Cake"); };
  ASSERT_TRUE(visitor->ApplyFood(cake()));
  EXPECT_FALSE(visitor->ApplyFood(cake())) << "one cake at a time";
  EXPECT_EQ(Stock().GetBoosterCount(Cakes), owned - 1);
  // The wait is read after the cake was accepted but before it is eaten. With, say, 5 s waited,
  // the timer has to be under 2.5 s three seconds later, which is possible only if it was set
  // back.
  const float waited = visitor->WaitTimer();
  RunSeconds(3);
  EXPECT_TRUE(visitor->IsWaited()) << "the customer has eaten it and waits on";
  EXPECT_LT(visitor->WaitTimer(), waited - 2.5f) << "with the wait before the cake forgotten";
}

TEST_F(BoostersTest, TheGoldCustomerOfARunningHappyChefWaitsByTheEventsCoefficient) {
  // The event's configuration has to be there before Open, which starts the cooking state with
  // happy_chef switched on.
  AddFile("Configs/Events/HappyChefConfig.xml", R"xml(<root><common unlock_level="(Paris,0,0)"/><events>
      <event cfg_ver="2" name="Chef" start="2027-01-04 00-00" duration="24"><gold_visitor wait_timer_coef="1.5"/>
        <steps><step progress="0"/></steps></event></events></root>)xml");
  Open(0, "", "happy_chef='true'");
  const Ref<Visitor> plain = WaitForCustomer();
  ASSERT_TRUE(plain);
  const Ref<Visitor> gold = Spawn("<Object><Visitor HappyChefVisitor='true'/></Object>")->GetComponent<Visitor>();
  // MaxWaitTimer is worked out in Init. The gold customer is spawned loose and never seated, so
  // Init is called by hand.
  gold->Init();
  EXPECT_FLOAT_EQ(gold->MaxWaitTimer(), 1.5f * plain->MaxWaitTimer());
  // Init runs again on the ordinary customer to show that the factor of 1.5 comes from being the
  // happy chef's customer and not from a second Init.
  plain->Init();
  EXPECT_FLOAT_EQ(plain->MaxWaitTimer(), gold->MaxWaitTimer() / 1.5f) << "an ordinary customer is not stretched";
}

// A lesson that begins as the level opens keeps the happy chef out of that level: no bonus, and nothing at stake.
TEST_F(BoostersTest, AHappyChefLevelWithALessonGetsNoBonusAndStakesNothing) {
  AddFile("Configs/Events/HappyChefConfig.xml", R"xml(<root><common unlock_level="(Paris,0,0)"/><events>
      <event cfg_ver="2" name="Chef" start="2027-01-04 00-00" duration="24">
        <steps><step progress="0"><bonus cfg_ver="1" name="EcoFood"/></step></steps></event></events></root>)xml");
  // The round without a lesson goes first, before any handler that starts one has been subscribed.
  for (const bool lesson : {false, true}) {
    SCOPED_TRACE(lesson ? "with a lesson" : "without");
    // The subscription is made in `prepare`, which runs before the scene is opened, so the lesson
    // begins inside the kitchen's own opening event. Made after OpenAt it would come too late to
    // keep the bonus out.
    OpenAt({Paris(0, 0), 0}, "", "happy_chef='true'", Levels, "", [&] {
      if (lesson)
        EventManager::Subscribe<Kitchen_Open>(this, [](const Kitchen_Open&) { EventManager::Fire(TutorialStart{}); });
    });
    EXPECT_EQ(Level().HasCurBooster(EcoFood), !lesson);
    // The bonus and the flag go together: with a lesson the level does not count for the event at
    // all, so neither a win nor a loss in it can move the event.
    EXPECT_EQ(Starter_Kitchen::IsStartedHappyChefCompute(), !lesson);
  }
}

TEST_F(BoostersTest, TheBubbleShowsTheCakesBarWhileItIsEatenAndPutsItAwayAfter) {
  Open(0, R"(<Object name='Cakes'><PoolPart/><Object name='Foods'>
      <Object name='Cake'><Food Type='Cake' Status='Ready' Cake='true'/></Object></Object></Object>)");
  const Ref<Visitor> visitor = WaitForCustomer();
  ASSERT_TRUE(visitor);
  const Ref<SceneObject> bar = Get<SceneObject>("Bubble/CakeEffect/Cake");
  EXPECT_FALSE(bar->IsActiveSelf()) << "hidden until a cake arrives";
  RunSeconds(5);
  Stock().AddBooster(Cakes, 1);
  ASSERT_TRUE(visitor->ApplyFood(Controller_Cooking::Instance()->CreateFoodByType("Cake")));
  // Accepting the cake starts the flight of a copy, and the bar waits for its landing. The
  // customer's own state is therefore ahead of what the bubble shows.
  EXPECT_FALSE(bar->IsActiveSelf()) << "the cake is still on its way";
  // The flying copy starts the bar as it lands.
  for (int i = 0; i < 120 && !bar->IsActiveInHierarchy(); ++i) RunFrames(1);
  EXPECT_TRUE(bar->IsActiveInHierarchy());
  // The slider takes over the customer's mood as it is at that moment, so the bar does not jump
  // when it opens.
  EXPECT_FLOAT_EQ(Get<Slider>("Bubble/CakeEffect/Cake/Bar")->Value(), visitor->NormalizedMood);
  RunSeconds(3);
  EXPECT_FALSE(bar->IsActiveSelf()) << "eaten, and the bar shrunk away";
}

TEST_F(BoostersTest, PauseStopsEveryClock) {
  // Level 1 has a clock, so the clocks of the level, the freeze, the customer, the combo and its
  // step, the next arrival and the fryer can all be caught in one pause.
  Open(1);
  const Ref<Visitor> visitor = WaitForCustomer();
  ASSERT_TRUE(visitor);
  const Ref<FoodPlace> slot = Get<FoodPlace>("Slot");
  slot->PlaceFood("Dough");
  Stock().AddBooster(Freeze, 1);
  EventManager::Fire(Kitchen_SellFood{"Donut", {}});
  // The combo, the fryer and the customer get half a second to move before the freeze begins, so
  // the values read below are not simply their starting values.
  RunSeconds(0.5);
  ASSERT_TRUE(Kitchen().TryUseBooster(Freeze));
  const float level = Kitchen().LevelTimer(), freeze = Kitchen().FreezeTimer(), wait = visitor->WaitTimer();
  const float combo = Get<ComboBoard>("Combo")->ComboTimer(), spawn = Kitchen().GetVisitorTimer();
  const float step = Get<Indicator_Combo>("Combo/Normal/Time")->RemainingTime();

  Controller_Pause::Instance()->PauseBy(this);
  // Ten seconds is far more than the 2 s of frying and the 2.5 s of the combo window, so a clock
  // that ran on during the pause would be plain to see.
  RunSeconds(10);
  EXPECT_FLOAT_EQ(Kitchen().LevelTimer(), level);
  EXPECT_FLOAT_EQ(Kitchen().FreezeTimer(), freeze);
  EXPECT_FLOAT_EQ(visitor->WaitTimer(), wait);
  EXPECT_FLOAT_EQ(Get<ComboBoard>("Combo")->ComboTimer(), combo);
  EXPECT_FLOAT_EQ(Get<Indicator_Combo>("Combo/Normal/Time")->RemainingTime(), step);
  EXPECT_FLOAT_EQ(Kitchen().GetVisitorTimer(), spawn);
  EXPECT_EQ(slot->Food()->Type, "Dough") << "nothing cooks";
  Controller_Pause::Instance()->UnpauseBy(this);
  // Half a second was fried before the pause and 2.5 s follow it, more than the 2 s needed. The
  // freeze is on throughout, so it holds the customers and the level's clock but not the fryer.
  RunSeconds(2.5);
  EXPECT_EQ(slot->Food()->Type, "Donut");
  EXPECT_LT(Kitchen().FreezeTimer(), freeze);
}

TEST_F(BoostersTest, BoostersAfterALossGiveTimeOrCustomers) {
  Open(1);
  // The layer starts out hidden, so seeing it active after the loss means that the kitchen
  // switched it on.
  const Ref<SceneObject> block = Spawn("<Object active='false'/>");
  Kitchen().BlockLayer = block;
  ASSERT_TRUE(WaitForCustomer());
  RunSeconds(3);
  Kitchen().LoseLevel();
  RunSeconds(1);
  ASSERT_TRUE(block->IsActiveSelf()) << "nothing in the kitchen takes a tap while the offer is out";
  // The stock is emptied on purpose: UseBoosterOnLose has to check it and leave the level
  // finished.
  Stock().SubBooster(Overtime, Stock().GetBoosterCount(Overtime));
  Kitchen().UseBoosterOnLose(Overtime);
  EXPECT_TRUE(Kitchen().IsLevelFinished()) << "a booster the player has not got does nothing";
  for (BoosterName booster : {Overtime, AdvComp}) Stock().AddBooster(booster, 1);
  const float before = Kitchen().LevelTimer();
  // AdvComp is in stock as well, yet the list holds Overtime alone. Stock is needed for an offer
  // but does not make one.
  EXPECT_EQ(Kitchen().CollectLoseBoosters(), std::vector{Overtime}) << "no friend's help without a login";
  SignInFriends();
  RunSeconds(1);
  ASSERT_EQ(Kitchen().CollectLoseBoosters(), (std::vector{Overtime, Friend}));
  ASSERT_GE(Stock().GetBoosterCount(Friend), 1) << "the chef helps once a day";
  // The wait for the next customer is put at half a second, so that its return to 0 below can be
  // seen.
  Kitchen().ForceVisitorTimer(0.5f);
  Kitchen().UseBoosterOnLose(Overtime);
  EXPECT_FALSE(Kitchen().IsLevelFinished());
  EXPECT_FALSE(block->IsActiveSelf()) << "play goes on under the player's finger";
  EXPECT_LT(Kitchen().LevelTimer(), before) << "seconds are given back";
  const float seconds = Controller_Boosters::FindBoosterInfo(Overtime)->Value;
  // Overtime gives 20 s back. Had 6 s been played, 6 - 20 would be -14, and the clock is held at
  // 0.
  EXPECT_FLOAT_EQ(Kitchen().LevelTimer(), std::max(0.f, before - seconds))
      << "but the clock never runs below its start";
  EXPECT_EQ(Kitchen().GetVisitorTimer(), 0) << "the next customer comes after a whole wait";
  EXPECT_EQ(Level().GetBoosterUseCount(Overtime), 1) << "the level counts what saved it";

  // Offered once every customer has come: two more come after those, with the last two orders again.
  const int came = Kitchen().CurLevelVisitors();
  const int ordered = Kitchen().CurOrderIndex();
  ASSERT_GE(ordered, 1);
  // With one customer come and an AdvComp of 2, the level now allows 1 + 2 = 3 customers, and the
  // count of those who came goes to max(0, 1 - 2) = 0. The order index steps back in the same way,
  // so orders already given are handed out once more.
  Kitchen().UseBoosterOnLose(AdvComp);
  EXPECT_EQ(Kitchen().MaxLevelVisitors(), came + 2);
  EXPECT_EQ(Kitchen().CurLevelVisitors(), std::max(0, came - 2));
  EXPECT_EQ(Kitchen().CurOrderIndex(), std::max(0, ordered - 2));
  EXPECT_TRUE(Kitchen().CurStats()->UsedBoosters.empty()) << "what saves a lost level is not one of its boosters";

  // The timer is moved off 0 again, since the check after the friend's help would otherwise pass
  // on the value left by Overtime.
  Kitchen().ForceVisitorTimer(0.5f);
  const int helpers = Stock().GetBoosterCount(Friend);
  Kitchen().UseBoosterOnLose(Friend);
  EXPECT_EQ(Kitchen().GetVisitorTimer(), 0) << "the friend comes after a whole wait";
  EXPECT_EQ(Stock().GetBoosterCount(Friend), helpers - 1) << "who helped is spent for the day";
  // The event's name carries the ending for a timed level, so this also depends on the test having
  // opened level 1.
  EXPECT_EQ(Controller_Statistics::Instance()->LastEvent().Name, "Friend_time") << "reported with the level's clock";
}

// A booster that no loss knows is named in the log, and spent like any other; play goes on unchanged.
TEST_F(BoostersTest, ABoosterThatNoLossKnowsIsNamedInTheLog) {
  Open(1);
  ASSERT_TRUE(WaitForCustomer());
  Stock().AddBooster(EcoFood, 1);
  const int owned = Stock().GetBoosterCount(EcoFood);
  const float timer = Kitchen().LevelTimer();
  // Eco food has no meaning after a loss, yet the call still takes one from the stock. A caller
  // has to choose from what CollectLoseBoosters offers if nothing is to be wasted.
  Kitchen().UseBoosterOnLose(EcoFood);
  // ElementsAre wants exactly one error, so a second complaint from elsewhere in the level would
  // fail here too.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Use Booster On Lose: unknown booster = EcoFood")));
  EXPECT_EQ(Stock().GetBoosterCount(EcoFood), owned - 1);
  EXPECT_FLOAT_EQ(Kitchen().LevelTimer(), timer);
}

// A booster taken from the lesson after a lost timed level gives thirty seconds back, and play goes on with it.
TEST_F(BoostersTest, ABoosterTakenFromTheLessonAfterALossGivesThirtySecondsBack) {
  Open(1);
  ASSERT_TRUE(WaitForCustomer());
  // Forty of the level's 60 s pass, enough to take 30 off without reaching the floor at 0. The
  // assertion on `before` guards this: from 41 s the clock should go to 11 s.
  RunSeconds(40);
  ASSERT_FALSE(Kitchen().IsLevelFinished());
  Kitchen().LoseLevel();
  RunFrames(2);
  // The kind of loss decides what the lesson's booster gives: seconds for a timed level, customers
  // for one without a clock, as in the next test.
  ASSERT_TRUE(Kitchen().IsLossOnTimer());
  Stock().AddBooster(EcoFood, 1);
  const float before = Kitchen().LevelTimer();
  ASSERT_GT(before, 30);
  ASSERT_TRUE(Kitchen().UseBoosterInTutorWindow(EcoFood));
  EXPECT_FALSE(Kitchen().IsLevelFinished());
  // Unlike a booster taken from the loss offer, this one also becomes a booster of the level and
  // keeps working in it.
  EXPECT_TRUE(Controller_Level::Instance()->HasCurBooster(EcoFood));
  EXPECT_NEAR(Kitchen().LevelTimer(), before - 30, 0.1f);
}

// Without a clock, the lesson's booster brings three more customers, who order the last three orders again.
TEST_F(BoostersTest, ABoosterTakenFromTheLessonAfterALossWithoutAClockBringsThreeMoreCustomers) {
  Open(0);
  ASSERT_TRUE(WaitForCustomer());
  Kitchen().LoseLevel();
  RunFrames(2);
  ASSERT_FALSE(Kitchen().IsLossOnTimer());
  Stock().AddBooster(EcoFood, 1);
  // Both counts are read after the loss and before the rescue. If one customer has come, the level
  // then allows four, and the count of those who came is held at 0 rather than going to -2.
  const int came = Kitchen().CurLevelVisitors();
  const int ordered = Kitchen().CurOrderIndex();
  ASSERT_TRUE(Kitchen().UseBoosterInTutorWindow(EcoFood));
  EXPECT_FALSE(Kitchen().IsLevelFinished());
  EXPECT_EQ(Kitchen().MaxLevelVisitors(), came + 3);
  EXPECT_EQ(Kitchen().CurLevelVisitors(), std::max(0, came - 3));
  EXPECT_EQ(Kitchen().CurOrderIndex(), std::max(0, ordered - 3));
}

TEST_F(BoostersTest, AFriendStillToComeWhenTimeIsUpBringsTheSecondsOfTheVisitOnce) {
  Open(1);
  ASSERT_TRUE(WaitForCustomer());
  Kitchen().ApplySocialBooster();
  // Until the clock runs out, or is put back.
  for (float last = 0; Kitchen().LevelTimer() >= last && !Kitchen().IsLevelFinished();) {
    last = Kitchen().LevelTimer();
    RunFrames(1);
  }
  EXPECT_FALSE(Kitchen().IsLevelFinished()) << "time is up, but the friend has still to come";
  EXPECT_NEAR(Kitchen().RemainingTime(), 15, 1);
  EXPECT_TRUE(WaitForCustomer() && Customer()->IsBonusVisitor()) << "everyone left, and the friend sits down";

  // The friend's visit brought 15 s, and 16 s use them up. The visit is granted once, so this time
  // nothing puts the clock back.
  RunSeconds(16);
  EXPECT_TRUE(Kitchen().IsLevelFinished()) << "the second time-up ends the level";
}

// The friend who came with the social booster shows in the bubble of the bonus customer; with no friend, the chef.
TEST_F(BoostersTest, TheBonusCustomersBubbleShowsTheFriendWhoCameOrElseTheChef) {
  for (const bool withFriend : {false, true}) {
    SCOPED_TRACE(withFriend ? "a friend" : "the chef");
    Open(1);
    if (withFriend) {
      // The saved state lists one friend, and UseSelectedInfo makes that friend the one who comes.
      // Without this step no friend is chosen and the bubble falls back to the chef.
      const XmlDocument saved =
          XmlDocument::Parse("<root last_update_day='0'><friend_state name='ann' value='false'/></root>");
      Controller_Social_Boost::Instance()->Load(saved.Root());
      Controller_Social_Boost::Instance()->UseSelectedInfo();
      ASSERT_EQ(Controller_Social_Boost::Instance()->UsedFriend()->UserId, "ann");
    }
    ASSERT_TRUE(WaitForCustomer());
    // There is one seat with one bubble, so the bubble taken from an ordinary customer is the same
    // one that the bonus customer uses later. The first check shows that it starts without the
    // bonus part.
    const Ref<Bubble_Visitor> bubble = Customer()->Bubble;
    EXPECT_FALSE(bubble->BonusRoot->IsActiveSelf()) << "an ordinary customer";
    Kitchen().ApplySocialBooster();
    // The search may take two minutes of play. The bonus customer may come only when the level's
    // 60 s are up, so the usual ten seconds of WaitForCustomer would be too short.
    for (int i = 0; i < 60 * 120 && !(Customer() && Customer()->IsBonusVisitor() && Customer()->IsWaited()); ++i)
      RunFrames(1);
    ASSERT_TRUE(Customer() && Customer()->IsBonusVisitor());
    EXPECT_TRUE(bubble->BonusRoot->IsActiveSelf());
    EXPECT_EQ(bubble->ChefView->IsActiveSelf(), !withFriend);
    EXPECT_EQ(bubble->FriendView->GetObject().IsActiveSelf(), withFriend);
    // The view must also lose its user when the chef stands in, so an empty id is expected and not
    // merely a hidden view.
    EXPECT_EQ(bubble->FriendView->UserId(), withFriend ? "ann" : "");
  }
}

/// A grind kitchen whose one step has a target of `target` and whose timeline pays 40 coins after a second; what
/// the level's money gained in the first seconds of play, and how many of the timeline's marks were reached.
class GrindTimelineTest : public BoostersTest {
 protected:
  /// `paused` holds the level's clock, as a gold customer's visit may.
  std::pair<int, int> PlayGrind(const std::string& target, bool paused = false) {
    // The reward falls due after one second of a 60 s level, and the target asks for 30 of its
    // kind, so neither the clock nor the target can end the play while it is being measured.
    const std::string grind = Format(
        "<grind enabled='true' level_time='60'><rewards><reward time='1' gold='40'/></rewards>"
        "<sublevel timer='60' spawn='1' wait='20'><target type='{0}' count='30'/>"
        "<orders><order><food name='Donut'/></order><order><food name='Donut'/></order></orders></sublevel></grind>",
        target);
    const LevelId level(_bistro, 0, LevelType::Grind);
    // The grind element goes in with the definitions and grind_level with the region. Winning the
    // first level and starting the grind happen in `prepare`, since both need the cooking state
    // and must come before the level is chosen.
    OpenAt({level, 0}, "", "", Strings::Replace(Levels, "<kits>", "<grind_level min_level='1'/><kits>"), grind, [this] {
      Win(Paris(0, 0));
      Controller_Grind::Instance()->StartGrindLevel(_bistro);
    });
    EXPECT_TRUE(Level().CurLevelId().IsGrindLevel());
    int marks = 0;
    // The listener counts into a local variable by reference, so it is taken off with its token
    // before the function returns.
    const ListenerToken heard =
        EventManager::Subscribe<Kitchen_TimeReward>(this, [&marks](const Kitchen_TimeReward&) { ++marks; });
    const int before = Kitchen().MoneyCount();
    // The clock is held before the start window is left, so that no second can slip through.
    Kitchen().LevelTimerPause = paused;
    // The grind's start window holds the kitchen until the player sets off.
    RunScript("wait-for Window_Start_Grind 5\nwait 1\ntap Window_Start_Grind/Page/Panel/Body/Go\nwait 1");
    // With the second waited in the script this makes about 2.5 s of play, safely past the
    // reward's mark at 1 s.
    RunSeconds(1.5);
    EventManager::Unsubscribe<Kitchen_TimeReward>(heard);
    // A grind step draws its further orders from the auto-balance, which has no menu for this small kitchen.
    EXPECT_THAT(TakeErrors(), testing::Each(HasSubstr("No food/alias to get!")));
    return {Kitchen().MoneyCount() - before, marks};
  }

  // The corners stand at -340 and 340, which makes the bar 680 wide, and the tests work out the
  // places of the icons from that width. Center is the template from which the reward icons are
  // copied.
  static constexpr const char* TimeRewardsBar =
      "<Object name='TimeRewards' size='700 46'><View_Time_Reward LeftCorner='@Left' RightCorner='@Right' "
      "CenterTemplate='@Center'/><Multiplier_Image Template='@Center:Image'/><Object name='Left' at='-340 0'/>"
      "<Object name='Right' at='340 0'/><Object name='Center' sprite='icons/gift' size='64'><Image/></Object>"
      "</Object>";

  /// Opens a two-minute grind whose timed rewards come at `firstTime` and at the end, under a bar of time rewards;
  /// answers the bar's shown icons, left to right.
  std::vector<Ref<Image>> OpenGrindWithTimeRewards(int firstTime) {
    const std::string grind = Format(
        "<grind enabled='true' level_time='120'><rewards><reward time='{0}' gold='40'/><reward time='120' gold='60'/>"
        "</rewards><sublevel timer='120' spawn='1' wait='20'><target type='dishes' count='30'/>"
        "<orders><order><food name='Donut'/></order></orders></sublevel></grind>",
        firstTime);
    const LevelId level(_bistro, 0, LevelType::Grind);
    OpenAt({level, 0}, TimeRewardsBar, "", Strings::Replace(Levels, "<kits>", "<grind_level min_level='1'/><kits>"),
           grind, [this] {
             Win(Paris(0, 0));
             Controller_Grind::Instance()->StartGrindLevel(_bistro);
           });
    EXPECT_TRUE(Level().CurLevelId().IsGrindLevel());
    std::vector<Ref<Image>> icons;
    // Only active children with an Image are collected. That leaves out the two corners, which
    // have no image, and the template, which is hidden.
    for (const Ref<Transform>& child : Get<Transform>("TimeRewards")->Children()) {
      const Ref<Image> icon = child->GetObject().GetComponent<Image>();
      if (icon && child->GetObject().IsActiveSelf()) icons.push_back(icon);
    }
    // Sorting by x puts the icons in the order in which the clock reaches them, whatever order the
    // view made them in, so front() is the earliest reward.
    std::ranges::sort(icons, {}, [](const Ref<Image>& icon) { return icon->GetTransform().LocalPosition().x; });
    return icons;
  }
};

// The timed rewards stand along the bar where the clock pays them: a quarter of the way in is a quarter of the bar's
// width left of its middle, and the end is its right end.
TEST_F(GrindTimelineTest, TheTimedRewardsStandAlongTheBarWhereTheClockPaysThem) {
  std::vector<float> places;
  // A reward at 30 s of 120 s stands a quarter of the way along: -340 + 0.25 x 680 = -170. The one
  // at 120 s stands at 340.
  for (const Ref<Image>& icon : OpenGrindWithTimeRewards(30)) places.push_back(icon->GetTransform().LocalPosition().x);
  EXPECT_EQ(places, (std::vector<float>{-0.25f * 680, 0.5f * 680})) << "the template itself stays hidden";
  TakeErrors();
}

// As the clock pays a timed reward, its icon swells, shakes and shrinks away, and stays gone; the others stay.
TEST_F(GrindTimelineTest, APaidRewardsIconPopsAndVanishes) {
  // The first reward comes after 2 s and the second only at 120 s, so just one of the two icons
  // can be paid during the test.
  const std::vector<Ref<Image>> icons = OpenGrindWithTimeRewards(2);
  ASSERT_EQ(icons.size(), 2u);
  const Ref<Image> first = icons.front(), last = icons.back();
  bool paid = false;
  const ListenerToken heard = EventManager::Subscribe<Kitchen_TimeReward>(this, [&paid](const auto&) { paid = true; });
  RunScript("wait-for Window_Start_Grind 5\nwait 1\ntap Window_Start_Grind/Page/Panel/Body/Go");
  // The loop stops in the frame in which the reward is paid, so the 0.2 s and 0.5 s that follow
  // are measured from the payment itself.
  for (int i = 0; i < 600 && !paid; ++i) RunFrames(1);
  EventManager::Unsubscribe<Kitchen_TimeReward>(heard);
  ASSERT_TRUE(paid);
  EXPECT_TRUE(first->IsEnabled());
  RunSeconds(0.2);
  EXPECT_GT(first->GetTransform().LocalScale().x, 1.2f) << "it swells";
  RunSeconds(0.5);
  // The icon is put away by switching off its image, so the test asks IsEnabled and not whether
  // the object is active.
  EXPECT_FALSE(first->IsEnabled()) << "and goes";
  EXPECT_TRUE(last->IsEnabled()) << "the reward still ahead stays";
  TakeErrors();
}

// A level that is no grind pays nothing by the clock, so its bar is put away.
TEST_F(GrindTimelineTest, ALevelThatIsNoGrindHidesTheBar) {
  // The same bar is placed in an ordinary level. Nothing but the kind of level differs, so the bar
  // has to look at that by itself.
  OpenAt({Paris(0, 0), 0}, TimeRewardsBar);
  ASSERT_FALSE(Level().CurLevelId().IsGrindLevel());
  EXPECT_FALSE(Get("TimeRewards")->IsActiveSelf());
  TakeErrors();
}

TEST_F(GrindTimelineTest, TheTimelinesCoinsGoIntoTheLevelsMoney) {
  // The pair holds the coins gained and the marks reached: 40 coins for the one reward, told once.
  EXPECT_EQ(PlayGrind("dishes"), std::pair(40, 1));
  EXPECT_FALSE(Kitchen().IsComboMode());
}

TEST_F(GrindTimelineTest, AHeldLevelClockHoldsTheTimelineToo) {
  // With the clock held, neither the coins nor the mark may come, and GrindTimer does not leave 0.
  // The timeline therefore has no clock of its own that could run past the level's.
  EXPECT_EQ(PlayGrind("dishes", true), std::pair(0, 0));
  EXPECT_FLOAT_EQ(Kitchen().GrindTimer, 0);
}

// Rewards that fall due in one frame are told in the order of their list, and each once however long play goes on.
TEST_F(GrindTimelineTest, RewardsDueInOneFrameAreToldInTheirListsOrderAndEachOnce) {
  // Both rewards are due at 1 s and differ only in their gold, 40 and 7, which serves to tell them
  // apart in the recorded list.
  const std::string grind =
      "<grind enabled='true' level_time='60'><rewards><reward time='1' gold='40'/><reward time='1' gold='7'/>"
      "</rewards><sublevel timer='60' spawn='1' wait='20'><target type='dishes' count='30'/>"
      "<orders><order><food name='Donut'/></order><order><food name='Donut'/></order></orders></sublevel></grind>";
  OpenAt({LevelId(_bistro, 0, LevelType::Grind), 0}, "", "",
         Strings::Replace(Levels, "<kits>", "<grind_level min_level='1'/><kits>"), grind, [this] {
           Win(Paris(0, 0));
           Controller_Grind::Instance()->StartGrindLevel(_bistro);
         });
  std::vector<int> told;
  const ListenerToken heard = EventManager::Subscribe<Kitchen_TimeReward>(
      this, [&told](const Kitchen_TimeReward& e) { told.push_back(e.Reward->Price.Gold); });
  RunScript("wait-for Window_Start_Grind 5\nwait 1\ntap Window_Start_Grind/Page/Panel/Body/Go\nwait 1");
  // Three more seconds go by after both were paid, so a reward that was told again in later frames
  // would lengthen the list.
  RunSeconds(3);
  EventManager::Unsubscribe<Kitchen_TimeReward>(heard);
  EXPECT_EQ(told, (std::vector<int>{40, 7}));
  TakeErrors();
}

// While the level plays for combos only combos pay, the timeline's coins included; its mark is still reached.
TEST_F(GrindTimelineTest, InComboModeTheTimelinePaysNothing) {
  // The mark counts as reached although the coins are 0, so listeners of the event must not take
  // it as proof that money was added.
  EXPECT_EQ(PlayGrind("combo"), std::pair(0, 1));
  EXPECT_TRUE(Kitchen().IsComboMode());
}

// A level played for likes or dishes pays each of them a fixed amount, and everything else, tips too, nothing; eco
// food applied in play pays the next one double, and the difference is the boosters' money.
TEST_F(BoostersTest, ALikesOrDishesLevelPaysItsFixedAmountWhichEcoFoodRaisesAtOnce) {
  // The region gets fixed prices of 7 for a like and 9 for a dish, and two further levels. Levels
  // already holds 0 to 2, so the likes level becomes 3 and the dishes level 4.
  const std::string region = Strings::Replace(
      Strings::Replace(Levels, "<region cfg_ver='1'>", "<region cfg_ver='1' like_cost='7' dish_cost='9'>"), "</levels>",
      "<level><sublevel spawn='1' wait='20'><target type='likes' count='30'/><orders><order><food name='Donut'/>"
      "</order></orders></sublevel></level><level><sublevel spawn='1' wait='20'><target type='dishes' count='30'/>"
      "<orders><order><food name='Donut'/></order></orders></sublevel></level></levels>");
  // Each row names the level, what a like pays there and what a sale pays there. One of the two is
  // 0 in each, since only the level's own target is paid.
  const struct {
    int level, like, sale;
  } cases[] = {{3, 7, 0}, {4, 0, 9}};
  for (const auto& c : cases) {
    OpenAt({Paris(0, c.level), 0}, "", "", region);
    ASSERT_TRUE(Kitchen().IsFixedCostModeActive()) << c.level;
    const Ref<Food> donut = Controller_Cooking::Instance()->CreateFoodByType("Donut");
    // The donut's own price of 5 gold appears in neither case, because the fixed amount takes its
    // place.
    EXPECT_EQ(Kitchen().SellFood(*donut, {}, {}).Gold, c.sale) << c.level;
    Kitchen().ApplyLike({});
    EXPECT_EQ(Kitchen().MoneyCount(), c.like + c.sale) << c.level;
    EXPECT_TRUE(Kitchen().GetTipPrice(1, PriceInfo::FromGold("Paris", 100)).IsZero()) << c.level;

    Stock().AddBooster(EcoFood, 1);
    ASSERT_TRUE(Kitchen().TryApplyBooster(EcoFood));
    EXPECT_EQ(Kitchen().SellFood(*donut, {}, {}).Gold, 2 * c.sale) << c.level;
    Kitchen().ApplyLike({});
    // Two quick sales also make a combo, which pays on its own.
    EXPECT_EQ(Kitchen().MoneyCount() - Kitchen().ComboMoneyCount(), 3 * (c.like + c.sale)) << c.level;
    EXPECT_EQ(Kitchen().CurrentState().BoostMoneyCount, c.like + c.sale) << c.level;
  }
}

// On a level played for likes where nobody may leave, the waiter serves a calm customer before a cross one who has
// waited longer, unless one of them is about to give up: then the one who has waited longer comes first.
TEST_F(BoostersTest, TheWaiterServesTheCalmCustomerFirstUnlessOneIsAboutToLeave) {
  const std::string region = Strings::Replace(
      Levels, "</levels>",
      "<level><sublevel spawn='1' wait='20'><target type='likes' count='30'/><limit type='not_away_visitors'/>"
      "<orders><order><food name='Donut'/></order><order><food name='Donut'/></order><order><food name='Donut'/>"
      "</order></orders></sublevel></level></levels>");
  // A second seat with its own bubble and tip lets two customers wait at the same time, so the
  // waiter has a choice to make.
  const std::string secondSeat =
      "<Object name='Seat2' use='cooking/customers/seat' index='1' bubble='@Bubble2:Bubble_Visitor' tip='@Tip2'/>"
      "<Object name='Bubble2' use='cooking/customers/bubble'/><Object name='Tip2' use='cooking/customers/tip'/>";
  // The patience left to the one who has waited longer, in percent, and whether that one is served first.
  const struct {
    float left;
    bool first;
  } cases[] = {{30, false}, {7, true}};
  for (const auto& c : cases) {
    OpenAt({Paris(0, 3), 0}, secondSeat, "", region);
    const auto seated = [](const char* seat) {
      const Ref<Visitor>& visitor = Get<Place_Visitor>(seat)->CurrentVisitor;
      return visitor && visitor->IsWaited();
    };
    for (int i = 0; i < 600 && !(seated("Seat") && seated("Seat2")); ++i) RunFrames(1);
    const Ref<Visitor> longer = Get<Place_Visitor>("Seat")->CurrentVisitor;
    const Ref<Visitor> calm = Get<Place_Visitor>("Seat2")->CurrentVisitor;
    ASSERT_TRUE(longer && calm);
    // The patience is set directly, so that both moods are certain when the waiter looks. The
    // assertions below make sure that one customer is cross and the other calm in both cases.
    longer->SetWaitTimerInPercent(c.left);
    calm->SetWaitTimerInPercent(90);
    ASSERT_NE(longer->Mood, Visitor::MoodState::Normal) << c.left;
    ASSERT_EQ(calm->Mood, Visitor::MoodState::Normal) << c.left;
    Get<FoodPlace>("Shelf")->PlaceFood("Donut");
    // The second argument lends the booster, so none has to be in stock.
    Kitchen().TryApplyBooster(Waiter, true);
    // One serving, once it has landed.
    RunSeconds(1.8f);
    // There is one donut and therefore one serving, and it can have gone to only one of the two.
    // The checks below read that choice from both sides.
    ASSERT_EQ(Kitchen().SellDishCount(), 1) << c.left;
    EXPECT_EQ(longer->IsAllOrdersComplete(), c.first) << c.left;
    EXPECT_EQ(calm->IsAllOrdersComplete(), !c.first) << c.left;
  }
}

// On a level played for likes where customers may leave, a calm customer comes first even when a cross one who has
// waited longer is about to go.
TEST_F(BoostersTest, OnALikesLevelWithoutTheAwayLimitTheWaiterServesTheCalmCustomerFirst) {
  const std::string region = Strings::Replace(
      Levels, "</levels>",
      "<level><sublevel spawn='1' wait='20'><target type='likes' count='30'/>"
      "<orders><order><food name='Donut'/></order><order><food name='Donut'/></order><order><food name='Donut'/>"
      "</order></orders></sublevel></level></levels>");
  OpenAt({Paris(0, 3), 0},
         "<Object name='Seat2' use='cooking/customers/seat' index='1' bubble='@Bubble2:Bubble_Visitor' tip='@Tip2'/>"
         "<Object name='Bubble2' use='cooking/customers/bubble'/><Object name='Tip2' use='cooking/customers/tip'/>",
         "", region);
  // The seats are asked directly because WaitForCustomer knows only the first one.
  const auto seated = [](const char* seat) {
    const Ref<Visitor>& visitor = Get<Place_Visitor>(seat)->CurrentVisitor;
    return visitor && visitor->IsWaited();
  };
  for (int i = 0; i < 600 && !(seated("Seat") && seated("Seat2")); ++i) RunFrames(1);
  const Ref<Visitor> longer = Get<Place_Visitor>("Seat")->CurrentVisitor;
  const Ref<Visitor> calm = Get<Place_Visitor>("Seat2")->CurrentVisitor;
  ASSERT_TRUE(longer && calm);
  // This is the same 7 percent that puts the cross customer first in the test before. The level
  // lacks only the limit on customers leaving, so the different outcome comes from that limit.
  longer->SetWaitTimerInPercent(7);
  calm->SetWaitTimerInPercent(90);
  ASSERT_NE(longer->Mood, Visitor::MoodState::Normal);
  Get<FoodPlace>("Shelf")->PlaceFood("Donut");
  Kitchen().TryApplyBooster(Waiter, true);
  // The wait covers the waiter's first look, at half a second, and the landing of what he serves.
  RunSeconds(1.8f);
  ASSERT_EQ(Kitchen().SellDishCount(), 1);
  EXPECT_TRUE(calm->IsAllOrdersComplete()) << "the cross one has gone by now, unserved";
}

TEST_F(BoostersTest, TheWaiterCarriesWhatHeServes) {
  Open(0);
  ASSERT_TRUE(WaitForCustomer());
  Get<FoodPlace>("Shelf")->PlaceFood("Donut");
  Kitchen().TryApplyBooster(Waiter, true);
  Ref<Effect_Waiter> figure;
  // The figure appears only when the waiter has found something to serve, so it is looked for
  // after each frame, for two seconds at most.
  for (int i = 0; i < 120 && !figure; ++i) {
    RunFrames(1);
    figure = FindComponent<Effect_Waiter>();
  }
  ASSERT_TRUE(figure) << "he comes with the serving";
  EXPECT_TRUE(figure->IsPlaying());
  // The sale is already counted while the figure is still on the move. What is shown lags behind
  // what the kitchen has booked, and nothing may wait for the landing to count a dish.
  EXPECT_EQ(Kitchen().SellDishCount(), 1);
  RunSeconds(1);
  EXPECT_FALSE(figure->IsPlaying());
  EXPECT_FALSE(figure->GetObject().IsActiveSelf()) << "and is gone once it is handed over";
}

// The waiter pops up under what he lifts, rises with it, gives it a little bounce and shrinks away.
TEST_F(BoostersTest, TheWaitersFigurePopsUpRisesAndShrinksAway) {
  Open(0);
  // The figure is played alone here, without a kitchen serving behind it, so its timing can be
  // followed step by step.
  const Ref<Effect_Waiter> figure = Spawn("<Object use='cooking/customers/waiter'/>")->GetComponent<Effect_Waiter>();
  figure->Register();
  Transform& body = figure->GetTransform();
  // The figure starts at (10, 20), rises by 50 in 0.4 s and so ends at y = 70. The looks below
  // fall at 0.3, 0.45, 0.65 and 0.85 s: grown, risen, shrinking and gone.
  figure->StartPlay({10, 20, 0}, {0, 50}, 0.4f);
  EXPECT_FLOAT_EQ(body.LocalScale().x, 0);
  EXPECT_EQ(body.AnchoredPosition(), Vector2(10, 20));
  RunSeconds(0.3f);
  EXPECT_NEAR(body.LocalScale().x, 1, 0.05f) << "grown in 0.3 s";
  RunSeconds(0.15f);
  EXPECT_NEAR(body.AnchoredPosition().y, 70, 0.5f) << "risen in 0.4 s";
  EXPECT_NEAR(body.LocalScale().x, 1, 0.11f) << "a bounce of a tenth";
  RunSeconds(0.2f);
  EXPECT_TRUE(figure->IsPlaying());
  EXPECT_LT(body.LocalScale().x, 0.9f) << "shrinking after a pause of 0.1 s";
  RunSeconds(0.2f);
  EXPECT_FALSE(figure->IsPlaying()) << "gone 0.8 s after it began";
  EXPECT_FALSE(figure->GetObject().IsActiveSelf()) << "back in the pool";
}

// Kitchen events that come faster than the waiter's delay do not put his serving off: a running countdown is left
// alone.
TEST_F(BoostersTest, KitchenEventsDoNotPutTheWaitersServingOff) {
  Open(0);
  ASSERT_TRUE(WaitForCustomer());
  Get<FoodPlace>("Shelf")->PlaceFood("Donut");
  Kitchen().TryApplyBooster(Waiter, true);
  // Four events 0.2 s apart fill 0.8 s. Had each of them restarted the half-second countdown, the
  // last restart at 0.6 s would have put the serving off to 1.1 s, after the check.
  for (int i = 0; i < 4; ++i) {
    EventManager::Fire(Kitchen_PlaceFood{});
    RunSeconds(0.2f);
  }
  EXPECT_EQ(Kitchen().SellDishCount(), 1) << "served half a second after the start";
}

// A look that found nothing leaves the waiter idle until the kitchen changes: a food placed, combined or applied, a
// dish placed, a customer's patience reset, a customer who starts waiting or gets cross, a food done or burnt. Then
// he looks one delay later; other changes leave him to his fallback look.
TEST_F(BoostersTest, TheKitchenChangesThatSendTheWaiterToLookAgain) {
  // The events carry almost no data, so only their kind and, for foods and customers, the new
  // state decide whether the waiter looks again. The rows that expect no look keep the others
  // honest: a waiter who reacted to everything would fail them.
  const struct {
    const char* Name;
    std::function<void()> Fire;
    bool Looks;
  } cases[] = {
      {"a food placed", [] { EventManager::Fire(Kitchen_PlaceFood{}); }, true},
      {"a food applied to a dish", [] { EventManager::Fire(Kitchen_ApplyToDish{}); }, true},
      {"a food combined", [] { EventManager::Fire(Kitchen_ApplyToCombine{}); }, true},
      {"a dish placed", [] { EventManager::Fire(Kitchen_ApplyToPlace{}); }, true},
      {"patience reset", [] { EventManager::Fire(Kitchen_VisitorResetWaitTimer{}); }, true},
      {"a food done", [] { EventManager::Fire(Kitchen_FoodStateChanged{CookingStage::Off}); }, true},
      {"a food burnt", [] { EventManager::Fire(Kitchen_FoodStateChanged{CookingStage::Overcooked}); }, true},
      {"a food cooking", [] { EventManager::Fire(Kitchen_FoodStateChanged{CookingStage::Cooking}); }, false},
      {"a customer waiting", [] { EventManager::Fire(Kitchen_VisitorStateChanged{{}, VisitorStateTypes::Wait}); },
       true},
      {"a customer cross", [] { EventManager::Fire(Kitchen_VisitorStateChanged{{}, VisitorStateTypes::Angry}); }, true},
      {"a customer pleased", [] { EventManager::Fire(Kitchen_VisitorStateChanged{{}, VisitorStateTypes::Pleased}); },
       false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.Name);
    Open(0);
    ASSERT_TRUE(WaitForCustomer());
    Kitchen().TryApplyBooster(Waiter, true);
    RunSeconds(0.6f);  // his first look, at 0.5 s, found nothing
    // Putting the donut down from the test does not by itself send the waiter, as the rows that
    // expect no serving show. Only the event fired next can do that.
    Get<FoodPlace>("Shelf")->PlaceFood("Donut");
    test.Fire();
    // The event comes at 0.6 s, so a look one delay later falls at 1.1 s. The check at 1.15 s sits
    // between that and the fallback at 1.5 s.
    RunSeconds(0.55f);
    EXPECT_EQ(Kitchen().SellDishCount(), test.Looks ? 1 : 0) << "the fallback's look comes only at 1.5 s";
  }
}

// After a serving the waiter comes back one delay later, not only at his fallback look.
TEST_F(BoostersTest, TheWaiterServesAgainOneDelayAfterAServing) {
  // Level 2 has one customer who orders two donuts. A second shelf holds the other donut, so
  // nothing but the waiter's own delay stands between the two servings.
  Open(2, "<Object name='Shelf2'><FoodPlace/><Src_Tap_Selection/></Object>");
  ASSERT_TRUE(WaitForCustomer());
  Get<FoodPlace>("Shelf")->PlaceFood("Donut");
  Get<FoodPlace>("Shelf2")->PlaceFood("Donut");
  Kitchen().TryApplyBooster(Waiter, true);
  // The first serving falls at 0.5 s and the second at 1 s. The looks at 0.7 s and 1.15 s each
  // come shortly after one of them.
  RunSeconds(0.7f);
  ASSERT_EQ(Kitchen().SellDishCount(), 1);
  RunSeconds(0.45f);
  EXPECT_EQ(Kitchen().SellDishCount(), 2) << "the second at 1 s, before the fallback's look at 1.5 s";
}

TEST_F(BoostersTest, TwoEqualOrdersAreTickedOffInTurnAndEachServingFliesToTheSlotTickingIt) {
  Open(2);
  const Ref<Visitor> customer = WaitForCustomer();
  ASSERT_TRUE(customer);
  Bubble_Visitor& bubble = *customer->Bubble;
  ASSERT_EQ(bubble.OrderCount(), 2);
  // A refused food must leave the orders as they were, so the count is checked again after it.
  EXPECT_FALSE(customer->ApplyFood(Controller_Cooking::Instance()->CreateFoodByType("Dough"))) << "not ordered";
  EXPECT_EQ(bubble.OrderCount(), 2);
  // The slot's position is noted before the serving, as the place where the flying copy should
  // end.
  const Vector3 slot = bubble.OrderPlaces[0]->GetTransform().Position();
  ASSERT_TRUE(customer->ApplyFood(Controller_Cooking::Instance()->CreateFoodByType("Donut")));
  EXPECT_EQ(bubble.GetPlaceForDoneOrder("Donut"), bubble.OrderPlaces[0]) << "the earlier of the two first";
  // A served order leaves OrderCount at once but stays in InProgressOrderCount until its tick is
  // over. Code that wants to know whether the bubble may close needs the second.
  EXPECT_EQ(bubble.OrderCount(), 1);
  EXPECT_TRUE(bubble.HasOrder("Donut"));

  // A copy of the donut flies to the slot that ticks it off, and is put away there.
  const auto copy = [] {
    for (const Ref<Transform>& child : Get<Transform>("OrderFly")->Children()) {
      if (child->IsActiveInHierarchy() && child->GetObject().GetComponent<Food>()) return child;
    }
    return Ref<Transform>();
  };
  ASSERT_TRUE(copy());
  Vector3 last = copy()->Position();
  int frames = 0;
  // The position is read before each frame runs, so `last` keeps the last place where the copy was
  // seen. That can be a little short of the slot, hence the tolerance of 8 units below.
  for (; frames < 60 && copy(); ++frames) last = copy()->Position(), RunFrames(1);
  EXPECT_FALSE(copy());
  EXPECT_NEAR(last.x, slot.x, 8);
  EXPECT_NEAR(last.y, slot.y, 8);

  // The tick takes 1.2 s from the serving; the slot is empty afterwards, the bubble still up for the other order.
  RunSeconds(1.1f - static_cast<float>(frames) / 60);
  EXPECT_EQ(bubble.InProgressOrderCount(), 1);
  RunSeconds(0.2f);
  EXPECT_EQ(bubble.InProgressOrderCount(), 0);
  EXPECT_FALSE(bubble.OrderPlaces[0]->GetObject().IsActiveSelf());
  EXPECT_TRUE(bubble.GetObject().IsActiveSelf());
}

// A served copy flies to the cake's place on the bubble for a cake, to the bubble itself when no slot of its order
// is ticking, and to the middle when the customer has no bubble any more; a name that makes nothing sends nothing.
TEST_F(BoostersTest, AServingsCopyFliesToTheCakeTheBubbleOrTheMiddle) {
  Open(0, R"(<Object name='Cakes'><PoolPart/><Object name='Foods'>
      <Object name='Cake'><Food Type='Cake' Status='Ready' Cake='true'/></Object></Object></Object>)");
  const Ref<Visitor> visitor = WaitForCustomer();
  ASSERT_TRUE(visitor);
  const Ref<Bubble_Visitor> bubble = visitor->Bubble;
  // The landing place of a cake is the handle of the cake's bar, so both the effect and its handle
  // have to be there before the cases read its position.
  ASSERT_TRUE(bubble->CakeEffect && bubble->CakeEffect->Handle);
  Effect_Order_Fly& fly = *Effect_Order_Fly::Order();
  const auto copy = [] {
    for (const Ref<Transform>& child : Get<Transform>("OrderFly")->Children()) {
      if (child->IsActiveInHierarchy() && child->GetObject().GetComponent<Food>()) return child;
    }
    return Ref<Transform>();
  };
  // The copy starts well below the middle and off to the left, away from all the expected ends, so
  // a copy that never moved could not pass. The last position seen in flight is the answer.
  const auto landing = [&](const std::string& food) {
    fly.SendFood(food, {-300, -600}, {1, 1}, *visitor);
    Vector3 last;
    for (int frame = 0; frame < 120 && copy(); ++frame) last = copy()->Position(), RunFrames(1);
    return last;
  };
  struct Case {
    const char* Food;
    bool HasBubble;
    Vector3 End;
  };
  // The expected ends are read while the bubble is still attached. Without an order being ticked
  // off, a donut makes for the bubble itself, and without a bubble for the zero point.
  for (const Case& test : {Case{"Cake", true, bubble->CakeEffect->Handle->Position()},
                           Case{"Donut", true, bubble->GetTransform().Position()}, Case{"Donut", false, {}}}) {
    visitor->Bubble = test.HasBubble ? bubble : nullptr;
    const Vector3 end = landing(test.Food);
    EXPECT_NEAR(end.x, test.End.x, 8) << test.Food << (test.HasBubble ? "" : " without a bubble");
    EXPECT_NEAR(end.y, test.End.y, 8) << test.Food << (test.HasBubble ? "" : " without a bubble");
  }
  // The bubble was taken from the customer for the last case and is given back before the level
  // goes on.
  visitor->Bubble = bubble;
  fly.SendFood("Nothing", {0, 0}, {1, 1}, *visitor);
  EXPECT_FALSE(copy());
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("'Nothing'")));
}

TEST_F(BoostersTest, WhatTheWaiterLiftsForACustomerWithoutABubbleAnyMoreLandsWithoutAFlight) {
  Open(0);
  ASSERT_TRUE(WaitForCustomer());
  const Ref<Visitor> customer = Customer();
  Kitchen().TryApplyBooster(Waiter, true);
  Get<FoodPlace>("Shelf")->PlaceFood("Donut");
  const auto flying = [] {
    const Ref<Transform> fly = Get<Transform>("OrderFly");
    int count = 0;
    for (const Ref<Transform>& child : fly->Children())
      count += child->IsActiveInHierarchy() && child->GetObject().GetComponent<Food>();
    return count;
  };
  // The figure appears with the serving, so from this frame on the copy is being lifted and has
  // not yet set off for the customer.
  for (int i = 0; i < 120 && !FindComponent<Effect_Waiter>(); ++i) RunFrames(1);
  ASSERT_EQ(flying(), 1);
  // The bubble is taken away in the middle of the lift. The second leg of the flight has no goal
  // any more, so the copy has to end with the lift instead of following an empty reference.
  customer->Bubble = nullptr;
  RunSeconds(Effect_Order_Fly::WaiterMoveUpTime + 0.05f);
  EXPECT_EQ(flying(), 0) << "the copy is put away once lifted";
}

TEST_F(BoostersTest, TheComboLessonLiftsTheBarAndAnyLessonsEndPutsItBack) {
  Open(0, "<Object name='LessonView'><Views_Combo_Tutorial/></Object><Object name='Focus'/>");
  const Ref<Transform> bar = &Get("Combo/Normal/Bar/Fill")->GetTransform();
  const Ref<Transform> home = bar->Parent();
  // The place among the siblings is noted as well as the parent, because siblings are drawn in
  // order and a bar put back at the end could cover its neighbours.
  const int index = bar->SiblingIndex();
  const Ref<Views_Combo_Tutorial> view = Get<Views_Combo_Tutorial>("LessonView");
  view->ChangeParentForIndicator_Combos(&Get("Focus")->GetTransform());
  EXPECT_EQ(bar->Parent(), &Get("Focus")->GetTransform());
  // The lesson that ends here has another name than the one that lifts the bar. The bar goes home
  // on the end of any lesson, so it cannot be left behind in a focus that is about to go.
  EventManager::Fire(Tutorial_Finish{"Anything", false});
  EXPECT_EQ(bar->Parent(), home);
  EXPECT_EQ(bar->SiblingIndex(), index);
  // No lesson is running now, so a step event alone must not lift the bar.
  EventManager::Fire(Tutorial_StepChange{&Get("Focus")->GetTransform()});
  EXPECT_EQ(bar->Parent(), home) << "steps of no combo lesson are not its business";
}

TEST_F(BoostersTest, TheComboLessonsStepShowsItsOwnMarkAndLiftsTheBarToItsFocus) {
  // Each item ties a step's index to the mark shown in that step. There are marks for steps 0 and
  // 1 and none for step 2, which the end of the test uses.
  OpenAt({Paris(0, 0), 0}, R"(<Object name='LessonView'><Views_Combo_Tutorial><Views><Item StepIndex='0' Icon='@Now'/>
      <Item StepIndex='1' Icon='@Later'/></Views></Views_Combo_Tutorial>
      <Object name='Now'/><Object name='Later'/></Object><Object name='Focus'/>)",
         "", Levels, R"xml(<tutorials><tutorial name="NewCombo" region="(Paris,0)"><step event="skip"/>
      <step event="skip"/><step event="skip"/></tutorial></tutorials>)xml");
  EXPECT_FALSE(Get("Now")->IsActiveSelf()) << "hidden until its step";
  const Ref<Transform> bar = &Get("Combo/Normal/Bar/Fill")->GetTransform();
  Controller_Tutorial& tutorial = *Controller_Tutorial::Instance();
  tutorial.ForceBeginTutorialForDebug("NewCombo");
  ASSERT_EQ(tutorial.CurTutorialName(), "NewCombo");
  ASSERT_EQ(tutorial.CurStepIndex(), 0);
  // The step event is fired by hand to hand over the focus. Which mark to show is then decided by
  // the tutorial's current name and index, so both are asserted first.
  EventManager::Fire(Tutorial_StepChange{&Get("Focus")->GetTransform()});
  EXPECT_TRUE(Get("Now")->IsActiveSelf());
  EXPECT_FALSE(Get("Later")->IsActiveSelf());
  EXPECT_EQ(bar->Parent(), &Get("Focus")->GetTransform());

  // A step without a mark of its own hides them all and puts the bar back.
  const Ref<Transform> home = &Get("Combo/Normal/Bar")->GetTransform();
  // Two skips lead from step 0 to step 2. Home is read from the board itself, since the bar's
  // parent is the focus at this point.
  tutorial.EmitEvent("skip");
  tutorial.EmitEvent("skip");
  ASSERT_EQ(tutorial.CurStepIndex(), 2);
  EventManager::Fire(Tutorial_StepChange{&Get("Focus")->GetTransform()});
  EXPECT_FALSE(Get("Now")->IsActiveSelf() || Get("Later")->IsActiveSelf());
  EXPECT_EQ(bar->Parent(), home);
}

TEST_F(BoostersTest, WithOneSeatTheGoldCustomerHasNowhereToSitAndTheClockGoesOn) {
  Open(1);
  HappyChefConfig::GoldVisitorInfo info;
  // The pause of the level's clock is switched on so that the test can see whether it is given
  // back when the visit fails.
  info.PauseLevelTimer = true;
  Process_Happy_Chef_Visitor gold(info);
  gold.Init();
  // Nor is there a gold customer in this kitchen's pool, which the pool says.
  EXPECT_THAT(TakeErrors(), ElementsAre("HappyChefEvent: Process_Happy_Chef_Visitor. Not found GoldPlace_Visitor!",
                                        HasSubstr("Pool: No free item for type Visitor")));
  EXPECT_TRUE(Kitchen().LevelTimerPause) << "asked for before the seats are known to be missing";
  // The clock is released in Update and not in Init. Whoever runs this process has to go on
  // updating it even after Init has failed, or the level's clock would stand still.
  gold.Update();
  EXPECT_FALSE(Kitchen().LevelTimerPause) << "and given back when nobody comes";
  gold.DeInit();
}

// ---- the button ----

class BoosterButtonTest : public BoostersTest {
 protected:
  /// `more` are further fields of the button.
  Ref<Button_In_Game_Booster> Button(std::string_view booster, std::string_view more = {}) {
    // The booster's name goes into the object's name, so a test can hold several buttons and reach
    // their parts by paths such as "B_Freeze/Used". The recommendation, endless face, lock and
    // icon are spawned for each button but wired up only through `more`.
    return Spawn(Format(R"(<Object name='B_{0}'><Button_In_Game_Booster Booster='{0}' UseButton='@Use:Button'
        CountText='@Count:Text' CountRoot='@Count' UsedMark='@Used' ActiveItem='@Active' AddItem='@Add' {1}/>
      <Object name='Use'><Button/></Object><Object name='Count'><Text/></Object><Object name='Used'/>
      <Object name='Active'/><Object name='Add'/><Object name='Recom'/><Object name='Endless'/>
      <Object name='Lock' active='false'/><Object name='Icon'>
      <VectorClip Clips='cooking/windows/booster_wiggle' LoopMode='Once' AutoPlay='false'/><Animator_Swf_Sleep/>
      </Object></Object>)",
                        booster, more))
        ->GetComponent<Button_In_Game_Booster>();
  }
};

TEST_F(BoosterButtonTest, TheButtonUsesOrAppliesAndRefusesWhatItCannot) {
  Open(0);
  ASSERT_TRUE(WaitForCustomer());
  const Ref<Button_In_Game_Booster> freeze = Button("Freeze"), eco = Button("EcoFood"), more = Button("AdvComp");
  // The stock is emptied before Init, so the buttons begin without anything to use and the first
  // addition counts as an arrival.
  for (BoosterName booster : {Freeze, EcoFood, AdvComp}) Stock().SubBooster(booster, Stock().GetBoosterCount(booster));
  for (const auto& button : {freeze, eco, more}) button->Init();
  EXPECT_FALSE(freeze->CanUse()) << "none owned";
  freeze->OnClick();
  EXPECT_FALSE(Kitchen().IsFreezed());

  // The button listens to the stock. The freeze is used without a click, because the tap before it
  // had found none.
  Stock().AddBooster(Freeze, 1);
  EXPECT_TRUE(Kitchen().IsFreezed()) << "a booster that arrives is used at once";
  Stock().AddBooster(EcoFood, 2);
  EXPECT_TRUE(Level().HasCurBooster(EcoFood));
  // UpdateState brings the button's pictures in line with the level before the used mark is read.
  eco->UpdateState();
  EXPECT_TRUE(eco->IsUsed());
  EXPECT_TRUE(Get("B_EcoFood/Used")->IsActiveSelf());
  RunSeconds(1);  // the shake of the emptied stock is over
  // The click falls on a booster that is already in use. The list of changes below still has two
  // entries, so nothing was applied a second time.
  eco->OnClick();
  EXPECT_EQ(Changes, (std::vector<std::string>{"Freeze on", "EcoFood on"})) << "a used booster is not applied again";
  RunSeconds(0.2);
  EXPECT_NEAR(eco->GetTransform().LocalScale().x, 1, 1e-3f) << "nor does its button shake, being in use";
  Stock().AddBooster(AdvComp, 1);
  EXPECT_FALSE(more->CanUse()) << "boosters of a loss are not for play";
  // Both eco foods are still counted although one is in force, since an applied booster is paid
  // for only when the level ends.
  EXPECT_EQ(Get<Text>("B_EcoFood/Count")->GetText(), "2");
}

// None owned and for sale: the button wears its purchase badge in place of the count, and a tap offers the purchase
// instead of shaking.
TEST_F(BoosterButtonTest, ABoosterNoneOwnedThatMayBeBoughtOffersItsPurchase) {
  Open(0);
  ASSERT_TRUE(WaitForCustomer());
  Stock().SubBooster(Freeze, Stock().GetBoosterCount(Freeze));
  // Without CanBuy the same empty button would just refuse the tap, as in the test before.
  const Ref<Button_In_Game_Booster> freeze = Button("Freeze", "CanBuy='true'");
  freeze->Init();
  EXPECT_TRUE(Get("B_Freeze/Add")->IsActiveSelf());
  EXPECT_FALSE(Get("B_Freeze/Count")->IsActiveSelf());
  freeze->OnClick();
  // The purchase opens as a window, and a few frames pass before it is asked for as the one on
  // top.
  RunFrames(3);
  const auto& top = Manager_Window::Instance().CurrentWindow();
  ASSERT_TRUE(top);
  EXPECT_EQ(top->Type, WindowType::Window_Buy_Booster);
  EXPECT_FALSE(Kitchen().IsFreezed());
}

// A level played for dishes recommends the chef's help until the player takes any booster of their own; what the
// happy chef lends does not count.
TEST_F(BoosterButtonTest, TheRecommendationLastsUntilABoosterOfThePlayersOwnIsTaken) {
  const std::string region = Strings::Replace(Levels, "</levels>",
                                              "<level><sublevel spawn='1' wait='20'><target type='dishes' count='30'/>"
                                              "<orders><order><food name='Donut'/></order></orders></sublevel></level>"
                                              "</levels>");
  // Levels holds the indexes 0 to 2, so the added level with its dishes target is 3.
  OpenAt({Paris(0, 3), 0}, "", "", region);
  ASSERT_TRUE(WaitForCustomer());
  Stock().AddBooster(ChefHelping, 1);
  const Ref<Button_In_Game_Booster> help =
      Button("ChefHelping", "RecomTooltip='@Recom' AnimClip='@Icon:Animator_Swf_Sleep'");
  // The lambda refreshes the button before it reads the tooltip, since the recommendation depends
  // on what the level has taken so far.
  const auto recommended = [&] {
    help->UpdateState();
    return Get("B_ChefHelping/Recom")->IsActiveSelf();
  };
  help->Init();
  EXPECT_TRUE(recommended());
  // Only the recommended booster's icon keeps wiggling; another rests on its last picture.
  Stock().AddBooster(NotOvercook, 1);
  const Ref<Button_In_Game_Booster> burn = Button("NotOvercook", "AnimClip='@Icon:Animator_Swf_Sleep'");
  burn->Init();
  const Ref<VectorClip> still = Get<VectorClip>("B_NotOvercook/Icon");
  EXPECT_FALSE(still->IsPlaying());
  // The resting icon stands on its last frame, so a clip that had merely not started yet, still on
  // its first frame, would fail.
  EXPECT_EQ(still->CurrentFrame(), still->FrameCount() - 1);
  const Ref<VectorClip> moving = Get<VectorClip>("B_ChefHelping/Icon");
  int starts = 0;  // beyond the play every clip makes as it is shown
  // A start is a change from standing to playing between two frames. `was` begins with the present
  // state, so a play already under way is not counted. The loop ends at the second start or after
  // eight seconds.
  for (int frame = 0, was = moving->IsPlaying(); frame < 8 * 60 && starts < 2; ++frame) {
    RunFrames(1);
    starts += !was && moving->IsPlaying();
    was = moving->IsPlaying();
  }
  EXPECT_EQ(starts, 2) << "on its own, again and again";
  EXPECT_FALSE(still->IsPlaying()) << "nor is it woken by its turn";
  // The second argument tells lent from owned: true leaves the recommendation standing, while
  // false counts as the player's own choice and ends it.
  ASSERT_TRUE(Kitchen().TryApplyBooster(EcoFood, true));
  EXPECT_TRUE(recommended()) << "lent for a while";
  ASSERT_TRUE(Kitchen().TryApplyBooster(NotOvercook, false));
  EXPECT_FALSE(recommended());
}

TEST_F(BoosterButtonTest, ASelectionInThePauseWindowIsUsedAsItCloses) {
  Open(0);
  ASSERT_TRUE(WaitForCustomer());
  Stock().AddBooster(NotOvercook, 1);
  Kitchen().OpenWindow_Pause(true);
  RunSeconds(1);
  // The tap only marks the booster in the window. Nothing reaches the level until the window
  // closes, which the check on HasCurBooster confirms in between.
  RunScript("tap Window_Pause/Page/Panel/Body/Boosters/NotOvercook/Unlock/Plate");
  EXPECT_TRUE(Get("Window_Pause/Page/Panel/Body/Boosters/NotOvercook/Unlock/Selected")->IsActiveSelf());
  // Another window over the pause window hides the mark; the pause window on top again shows it.
  const Ref<Controller_Window> pause = Manager_Window::Instance().CurrentWindow();
  // The change of the top window is announced by hand, without opening another window, because the
  // mark reacts to the event and not to the stack of windows.
  EventManager::Fire(Window_TopWindowChange{nullptr});
  EXPECT_FALSE(Get("Window_Pause/Page/Panel/Body/Boosters/NotOvercook/Unlock/Selected")->IsActiveSelf());
  EventManager::Fire(Window_TopWindowChange{pause});
  EXPECT_TRUE(Get("Window_Pause/Page/Panel/Body/Boosters/NotOvercook/Unlock/Selected")->IsActiveSelf());
  EXPECT_FALSE(Level().HasCurBooster(NotOvercook)) << "only selected";
  RunScript("tap Resume\nwait 1");
  EXPECT_TRUE(Level().HasCurBooster(NotOvercook));
  EXPECT_EQ(Changes, std::vector<std::string>{"NotOvercook on"});
  // Opening the window again shows that the selection was used up: the mark has moved from
  // selected to used, so a second closing has nothing left to apply.
  Kitchen().OpenWindow_Pause(true);
  RunSeconds(1);
  EXPECT_FALSE(Get("Window_Pause/Page/Panel/Body/Boosters/NotOvercook/Unlock/Selected")->IsActiveSelf());
  EXPECT_TRUE(Get("Window_Pause/Page/Panel/Body/Boosters/NotOvercook/Unlock/Used")->IsActiveSelf());
}

// An endless booster wears its own face alone; a freeze under way refuses another until it ends.
TEST_F(BoosterButtonTest, AnEndlessBoosterShowsOnlyItsEndlessFaceAndARunningFreezeRefusesAnother) {
  Open(0);
  ASSERT_TRUE(WaitForCustomer());
  Stock().ApplyEndless(EcoFood, 30);
  // Either way of arriving here will do, applied now or already in the level since it was made
  // endless. The test needs only that the booster is in force.
  ASSERT_TRUE(Kitchen().TryApplyBooster(EcoFood, false) || Level().HasCurBooster(EcoFood));
  const Ref<Button_In_Game_Booster> eco = Button("EcoFood", "EndlessItem='@Endless'");
  eco->Init();
  EXPECT_TRUE(eco->IsUsed());
  // Used and active would both be true of this booster, but the endless face shuts them out, so
  // the three are checked together.
  EXPECT_TRUE(Get("B_EcoFood/Endless")->IsActiveSelf());
  EXPECT_FALSE(Get("B_EcoFood/Used")->IsActiveSelf());
  EXPECT_FALSE(Get("B_EcoFood/Active")->IsActiveSelf());

  const Ref<Button_In_Game_Booster> freeze = Button("Freeze");
  freeze->Init();
  // Two are added because the button uses one as soon as it arrives. The other stays in stock, so
  // CanUse can be false only because a freeze is running.
  Stock().AddBooster(Freeze, 2);
  ASSERT_TRUE(Kitchen().IsFreezed());
  freeze->UpdateState();
  EXPECT_FALSE(freeze->CanUse()) << "one freeze at a time";
  EXPECT_FALSE(Get("B_Freeze/Active")->IsActiveSelf());
}

// A buy-only button lights up but never uses its booster; a freeze's end brings the freeze button's light back by
// itself; a booster in use takes more stock without a shake; a booster turned endless shows it at once.
TEST_F(BoosterButtonTest, ABuyOnlyButtonUsesNothingAndAFreezesEndLightsItsButtonAgain) {
  Open(0);
  ASSERT_TRUE(WaitForCustomer());
  Stock().AddBooster(Freeze, 2);
  Stock().AddBooster(EcoFood, 1);
  const Ref<Button_In_Game_Booster> shop = Button("EcoFood", "OnlyBuy='true'");
  shop->Init();
  // One eco food is in stock at this moment, so the click is turned down because of OnlyBuy and
  // not for lack of a booster.
  shop->OnClick();
  EXPECT_FALSE(Level().HasCurBooster(EcoFood));
  Stock().SubBooster(EcoFood, Stock().GetBoosterCount(EcoFood));
  EXPECT_TRUE(Get("B_EcoFood/Active")->IsActiveSelf()) << "lit though none is owned";

  const Ref<Button_In_Game_Booster> freeze = Button("Freeze");
  freeze->Init();
  ASSERT_TRUE(freeze->ApplyOrUse(false));
  freeze->UpdateState();
  EXPECT_FALSE(Get("B_Freeze/Active")->IsActiveSelf());
  // A minute is the limit in case the freeze never ends. UpdateState is not called after the loop,
  // so the light has to come back through the button's own listening.
  for (int frame = 0; frame < 60 * 60 && Kitchen().IsFreezed(); ++frame) RunFrames(1);
  EXPECT_TRUE(Get("B_Freeze/Active")->IsActiveSelf()) << "lit again as the freeze ends";

  Stock().AddBooster(ChefHelping, 1);
  const Ref<Button_In_Game_Booster> help = Button("ChefHelping");
  help->Init();
  ASSERT_TRUE(Kitchen().TryApplyBooster(ChefHelping, false));
  RunSeconds(1);
  // The booster is already in force, so it cannot be applied to this arrival. A tenth of a second
  // later the scale would still be moving if the button had shaken.
  Stock().AddBooster(ChefHelping, 1);
  RunSeconds(0.1);
  EXPECT_NEAR(help->GetTransform().LocalScale().x, 1, 1e-3f) << "in use: more stock is no failed try";

  const Ref<Button_In_Game_Booster> combo = Button("SuperCombo", "EndlessItem='@Endless'");
  combo->Init();
  EXPECT_FALSE(Get("B_SuperCombo/Endless")->IsActiveSelf());
  // Neither Init nor UpdateState follows, so the change of face has to come from the stock's own
  // message.
  Stock().ApplyEndless(SuperCombo, 30);
  EXPECT_TRUE(Get("B_SuperCombo/Endless")->IsActiveSelf()) << "endless from the moment it is told";
}

// The lesson that unlocks a booster: its first step puts the lock on, its second waits a moment, punches the button
// open and moves the lesson on. Another lesson's steps leave the lock alone.
TEST_F(BoosterButtonTest, TheUnlockingLessonLocksTheButtonThenPunchesItOpenAndMovesOn) {
  // Both lessons share their first event, so they can stand at the same step index. Only the name
  // then tells the button whether the step is its own.
  OpenAt({Paris(0, 0), 0}, "", "", Levels, R"xml(<tutorials>
      <tutorial name="Dazzler" region="(Paris,0)"><step event="look"/><step event="skip"/><step event="skip"/></tutorial>
      <tutorial name="NewCombo" region="(Paris,0)"><step event="look"/><step event="skip"/></tutorial></tutorials>)xml");
  const Ref<Button_In_Game_Booster> freeze = Button("Freeze", "LockedIcon='@Lock'");
  const Ref<SceneObject> lock = Get("B_Freeze/Lock");
  freeze->Init();
  Controller_Tutorial& tutorial = *Controller_Tutorial::Instance();
  tutorial.ForceBeginTutorialForDebug("NewCombo");
  ASSERT_EQ(tutorial.CurTutorialName(), "NewCombo");
  tutorial.EmitEvent("look");
  // A second is longer than the wait and the punch together, so a button that took this lesson for
  // its own would have moved it on by now.
  RunSeconds(1);
  EXPECT_FALSE(lock->IsActiveSelf());
  EXPECT_EQ(tutorial.CurStepIndex(), 1) << "nor does it move another lesson on";
  // The first lesson is played to its end, so that the next one starts with none active.
  tutorial.EmitEvent("skip");
  ASSERT_FALSE(tutorial.IsTutorialActive());

  tutorial.ForceBeginTutorialForDebug("Dazzler");
  EXPECT_TRUE(lock->IsActiveSelf());
  tutorial.EmitEvent("look");
  ASSERT_EQ(tutorial.CurStepIndex(), 1);
  // The looks fall at 0.2 s, before the wait of 0.25 s is over, at 0.4 s, in the middle of the
  // punch, and at 0.9 s, after it.
  RunSeconds(0.2);
  EXPECT_NEAR(freeze->GetTransform().LocalScale().x, 1, 1e-3f) << "a quarter second's wait first";
  RunSeconds(0.2);
  EXPECT_LT(freeze->GetTransform().LocalScale().x, 0.99f) << "punched inwards";
  EXPECT_TRUE(lock->IsActiveSelf()) << "until the punch is over";
  EXPECT_EQ(tutorial.CurStepIndex(), 1);
  RunSeconds(0.5);
  EXPECT_FALSE(lock->IsActiveSelf());
  // The lesson moves on only when the punch is over and the lock is gone. The third step keeps it
  // running, so the index can still be read.
  EXPECT_EQ(tutorial.CurStepIndex(), 2) << "the lesson moved on";
  EXPECT_NEAR(freeze->GetTransform().LocalScale().x, 1, 1e-3f);
}

// The text is minutes and seconds, with the seconds padded to two digits and the minutes not, so
// three minutes read 3:00. An hour becomes 60 minutes: 1 h 5 min 7 s is 65:07. Whole days drop
// out, so 25 h and 9 s count as one hour and read 60:09.
TEST(BoosterButton, AnEndlessTimeFoldsHoursIntoMinutes) {
  struct Case {
    TimeSpan Left;
    const char* Shown;
  };
  for (const Case& test :
       {Case{TimeSpan::FromHours(1) + TimeSpan::FromMinutes(5) + TimeSpan::FromSeconds(7), "65:07"},
        Case{TimeSpan::FromHours(25) + TimeSpan::FromSeconds(9), "60:09"}, Case{TimeSpan::FromMinutes(3), "3:00"}}) {
    EXPECT_EQ(Button_In_Game_Booster::EndlessTimeText(TimeDelta::FromSpan(test.Left)), test.Shown);
  }
}

}  // namespace
