#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>

#include "base/format.h"
#include "base/frame_time.h"
#include "base/json.h"
#include "base/strings.h"
#include "cooking/kitchen/combo/combo_board.h"
#include "cooking/kitchen/customers/bubble_dazzler.h"
#include "cooking/kitchen/customers/bubble_visitor.h"
#include "cooking/kitchen/customers/effect_visitor_cake.h"
#include "cooking/kitchen/customers/place_visitor.h"
#include "cooking/kitchen/customers/tip_holder.h"
#include "cooking/kitchen/customers/visitor.h"
#include "cooking/kitchen/customers/visitor_fsm.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/game_rules.h"
#include "cooking/kitchen/machines/machine_food.h"
#include "cooking/kitchen/processor_perfect_serve_limit.h"
#include "cooking/kitchen/processor_waiter_boost.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/taps/dst_tap_selection.h"
#include "cooking/kitchen/taps/grouped_taps.h"
#include "cooking/kitchen/taps/src_tap_selection.h"
#include "cooking/kitchen/ui/kitchen_ui_effects.h"
#include "cooking/kitchen/ui/leave_windows.h"
#include "cooking/kitchen/ui/lose_window.h"
#include "cooking/kitchen/ui/small_kitchen_windows.h"
#include "cooking/kitchen/ui/window_lose_use_booster.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_replay.h"
#include "cooking/state/config/city_config.h"
#include "cooking/state/config/defs_common_info.h"
#include "cooking/state/config/visitor_info.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/messaging/statistics_groups.h"
#include "cooking/state/model/level_stats.h"
#include "cooking/state/rules/controller_cooking.h"
#include "cooking/state/rules/controller_visitor_library.h"
#include "cooking/state/social/controller_social_boost.h"
#include "cooking/state/social/controller_tournament.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/windows/manager_window.h"
#include "cooking/utils/pool.h"
#include "engine/animation/skeleton.h"
#include "engine/animation/vector_clip.h"
#include "engine/audio/audio.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/render/text.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/slider.h"
#include "events/booster_events.h"
#include "events/kitchen_food_events.h"
#include "events/kitchen_visitor_events.h"
#include "events/level_events.h"
#include "events/tutorial_events.h"
#include "framework/events/event_manager.h"
#include "framework/xml/xml_document.h"
#include "ids/notice_message_types.h"
#include "support/campaign_test.h"
#include "utils/cooking/sound.h"

namespace {

/// One sub-level for each kind of limit, and one without; each serves donuts to three customers. `wait` is the
/// customers' patience.
std::string Levels(const std::string& wait) {
  const char* limits[] = {
      "", "not_overcook", "dont_use_trash", "dont_use_boosters", "not_away_visitors", "perfect_serving"};
  std::string xml = "<region cfg_ver='1'><visitor_names>";
  for (int i = 0; i < 10; ++i) xml += "<visitor name='normal_1'/>";
  xml += "</visitor_names><levels>";
  for (const char* limit : limits) {
    const std::string limitXml = *limit ? Format("<limit type='{0}'/>", limit) : "";
    xml += Format(R"(<level><sublevel spawn='1' wait='{0}'><target type='visitors' count='3'/>{1}
      <orders><order><food name='Donut'/></order><order><food name='Donut'/></order><order><food name='Donut'/></order>
      </orders></sublevel></level>)",
                  wait, limitXml);
  }
  // Last, one customer who orders two of the same.
  xml += Format(R"(<level><sublevel spawn='1' wait='{0}'><target type='visitors' count='1'/>
    <orders><order><food name='Donut'/><food name='Donut'/></order></orders></sublevel></level>)",
                wait);
  // Last, a level against a clock of 40 s, where the trash may not be used.
  xml += Format(R"(<level><sublevel spawn='1' wait='{0}' timer='40'><target type='visitors' count='3'/>
    <limit type='dont_use_trash'/><orders><order><food name='Donut'/></order><order><food name='Donut'/></order>
    <order><food name='Donut'/></order></orders></sublevel></level>)",
                wait);
  // Last, one plain box and one filled: the same dish, of one food or of two.
  xml += Format(R"(<level><sublevel spawn='1' wait='{0}'><target type='visitors' count='2'/>
    <orders><order><food name='Plain'/></order><order><food name='Filled'/></order></orders></sublevel></level>)",
                wait);
  // Last, a likes target: one customer of two donuts.
  xml += Format(R"(<level><sublevel spawn='1' wait='{0}'><target type='likes' count='1'/>
    <orders><order><food name='Donut'/><food name='Donut'/></order></orders></sublevel></level>)",
                wait);
  // Last, a customer who waits for ever.
  xml += Format(R"(<level><sublevel spawn='1' wait='{0}' forever_wait='true'><target type='visitors' count='1'/>
    <orders><order><food name='Donut'/></order></orders></sublevel></level>)",
                wait);
  // Last, a combo target, with orders of one, three and two donuts.
  xml += Format(R"(<level><sublevel spawn='1' wait='{0}'><target type='combo' count='9'/><orders>
    <order><food name='Donut'/></order><order><food name='Donut'/><food name='Donut'/><food name='Donut'/></order>
    <order><food name='Donut'/><food name='Donut'/></order></orders></sublevel></level>)",
                wait);
  // Last, a target that the first of two customers meets, under a limit.
  xml += Format(R"(<level><sublevel spawn='1' wait='{0}'><target type='visitors' count='1'/><limit type='not_overcook'/>
    <orders><order><food name='Donut'/></order><order><food name='Donut'/></order></orders></sublevel></level>)",
                wait);
  // Last, a likes target against a clock of 40 s.
  xml += Format(R"(<level><sublevel spawn='1' wait='{0}' timer='40'><target type='likes' count='1'/>
    <orders><order><food name='Donut'/></order><order><food name='Donut'/></order></orders></sublevel></level>)",
                wait);
  return xml + R"(</levels>
    <kits><kit name='Donut'/><kit name='Sugar' min_level='4'/></kits>
    <upgrades><upgrade name='Fryer' kit='Donut'><level gold='1' recom_level='1'/><level gold='1' recom_level='3'/>
      </upgrade><upgrade name='Sifter' kit='Sugar'><level gold='1' recom_level='4'/></upgrade></upgrades>
    <machines><machine name='Fryer' overcook_base='4000'><level time='2000' portions='2'/></machine></machines>
    <foods><food name='Dough'/><food name='Donut' in_order='true'><food name='Dough'/><level gold='5'/></food>
      <food name='Burnt'><food name='Donut'/></food><food name='Glaze' perfect_serving='true'/></foods>
    <dishes><dish name='Box'><layer food='Donut'><layer food='Dough'/></layer></dish>
      <dish name='Bin' perfect_serving='false'><layer food='Burnt'/></dish></dishes>
    <aliases><alias name='Plain'><food name='Donut'/></alias>
      <alias name='Filled'><food name='Donut'/><food name='Dough'/></alias></aliases></region>)";
}

/// A kitchen of one seat, with the real customers, bubble and tip, and the level loop running.
class KitchenLoopTest : public CampaignTest {
 protected:
  /// `extra` joins the stations; `moreDefs` joins the game's definitions.
  void Open(int level, const std::string& wait = "20", const std::string& extra = {},
            const std::string& moreDefs = {}) {
    AddCity("Paris", Levels(wait));
    if (!CityAttributes.empty()) {
      AddFile("Configs/Balance/CityConfig_Paris.xml",
              Format("<root><city name='Paris' {0}>{1}</city></root>", CityAttributes, Levels(wait)));
    }
    SetCampaignDefs({});
    // The test campaign's boosters, and the freeze.
    const XmlDocument defs = XmlDocument::Parse(ContentFiles::Read("Configs/Configs/DefsConfig.xml"));
    if (RestoreWaitCoef > 0) defs.Root().SelectFirstNode("common").AddAttrValue("restore_wait_coef", RestoreWaitCoef);
    if (LoseMoneyCoeff > 0) defs.Root().SelectFirstNode("common").AddAttrValue("lose_money_coeff", LoseMoneyCoeff);
    SetDefs(Strings::Replace(
        defs.Root().OuterXml(), "</boosters>",
        "<booster name='Freeze'/><booster name='Waiter'/><booster "
        "name='SecondChance'/><booster name='NotOvercook' npc_count='3'/></boosters><combo time='2.5'><level "
        "gold='0'/><level gold='3'/>"
        "<level gold='6'/></combo>" +
            moreDefs));
    StartCooking(R"({"Jewel":100})");
    Level().SetDebugCurSubLevelId({Paris(0, level), 0});
    if (BeforeKitchen) BeforeKitchen();
    // The loading scene would fetch the region's customers.
    OrderedSet<std::string> bundles;
    Controller_Visitor_Library::Instance()->GetBundlesForActiveRegion(bundles);
    EventManager::Subscribe<Kitchen_LoseLevel>(this, [this](const Kitchen_LoseLevel& e) {
      EXPECT_FALSE(Starter_Kitchen::Instance()->IsLevelFinished()) << "a loss is told while the kitchen still runs";
      Lost.push_back(e.Reason);
    });
    OpenScene(R"(<Scene>
      <Object name='Level'><Handler_Audio/><Starter_Kitchen VisitorsHolder='@Pool/Visitors' UICanvas='@Canvas'/></Object>
      <Object name='Pool'><Pool/><Object name='Visitors'/></Object>
      <Object name='Canvas'><Canvas/>
        <Object name='KitchenPool'><PoolPart/><CanvasGroup/><Object name='Foods'>
          <Object name='Dough'><Food Type='Dough'/></Object><Object name='Donut'><Food Type='Donut' Status='Ready'/></Object>
          <Object name='Burnt'><Food Type='Burnt' Status='Overcook'/></Object>
          <Object name='Glaze'><Food Type='Glaze' Status='Ready'/></Object>
        </Object><Object name='Dishes'><Object name='Box'><Dish/><Src_Tap_Selection/></Object>
          <Object name='Bin'><Dish/><Src_Tap_Selection/></Object></Object></Object>
        <Object name='Seat' use='cooking/customers/seat' index='2' bubble='@Bubble:Bubble_Visitor' tip='@Tip'/>
        <Object name='Bubble' use='cooking/customers/bubble'/>
        <Object name='Tip' use='cooking/customers/tip'/>
        <Object name='Combo' use='cooking/combo/combo_board'/>
        <Object name='Shelf'><FoodPlace/><Src_Tap_Selection/></Object>)" +
              extra + "</Object></Scene>");
    RunFrames(2);
  }

  static Starter_Kitchen& Kitchen() { return *Starter_Kitchen::Instance(); }
  static Ref<Visitor> Customer() { return Get<Place_Visitor>("Seat")->CurrentVisitor; }
  /// Until a customer waits at the seat.
  static Ref<Visitor> WaitForCustomer() {
    for (int i = 0; i < 600 && !(Customer() && Customer()->IsWaited()); ++i) RunFrames(1);
    return Customer();
  }
  static bool Serve() {
    const Ref<Visitor> visitor = WaitForCustomer();
    return visitor && visitor->ApplyFood(Controller_Cooking::Instance()->CreateFoodByType("Donut"));
  }

  std::vector<LoseType> Lost;
  /// The percent of patience a served order gives back; the test campaign gives none.
  int RestoreWaitCoef = 0;
  /// Runs once the cooking state has started, before the kitchen opens.
  std::function<void()> BeforeKitchen;
  /// Further attributes of the city's config.
  std::string CityAttributes;
  /// The share of its pay that a lost level keeps; the test campaign keeps none.
  float LoseMoneyCoeff = 0;
};

TEST_F(KitchenLoopTest, ServingEveryCustomerWinsAndPays) {
  Open(0);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Serve()) << "customer " << i;
    EXPECT_FALSE(Customer()->ApplyFood(Controller_Cooking::Instance()->CreateFoodByType("Donut")))
        << "one donut is all it ordered";
    // Its tip lies down, and these definitions collect it at once.
    RunSeconds(6);
  }
  EXPECT_TRUE(Kitchen().IsLevelFinished());
  EXPECT_TRUE(Lost.empty());
  EXPECT_EQ(Kitchen().DoneVisitorCount(), 3);
  EXPECT_EQ(Kitchen().SellDishCount(), 3);
  EXPECT_GT(Kitchen().TipCount(), 0);
  EXPECT_EQ(Kitchen().MoneyCount(), 15 + Kitchen().TipCount());
  EXPECT_EQ(Kitchen().RewardMoney, Kitchen().MoneyCount());
  // The finish report carries what the level paid, by kind: the earned coins collected and rewarded.
  JsonValue report = JsonValue::object();
  Controller_Statistics::Instance()->AddSubLevelFinishData(report);
  const LevelStats& stats = *Kitchen().CurStats();
  ASSERT_GT(stats.RewardMoney, 0);
  EXPECT_EQ(report["collect"]["soft"]["money"], std::to_string(stats.RewardMoney));
  EXPECT_EQ(report["collect"]["soft"]["tipsmoney"], std::to_string(stats.RewardTipsMoney));
  EXPECT_EQ(report["reward"]["soft"]["money"], std::to_string(stats.RewardMoney));
  EXPECT_EQ(report["reward"].contains("premium"), stats.RewardReal > 0);

  // Customers served during the win's own sequence still hand over their food, but the level is closed.
  int sales = 0;
  EventManager::Subscribe<Kitchen_SellFood>(this, [&sales] { ++sales; });
  EventManager::Subscribe<Kitchen_SellDish>(this, [&sales] { ++sales; });
  const int money = Kitchen().MoneyCount();
  const Ref<Food> late = Controller_Cooking::Instance()->CreateFoodByType("Donut");
  EXPECT_EQ(Kitchen().SellFood(*late, {}, {}).Gold, 5) << "the price is still told";
  const Ref<Dish> box = Controller_Cooking::Instance()->TryCreateDishByName("Box");
  ASSERT_TRUE(box);
  Kitchen().SellDish(*box, {}, {});
  EXPECT_EQ(sales, 0);
  EXPECT_EQ(Kitchen().MoneyCount(), money);
  EXPECT_EQ(Kitchen().SellDishCount(), 3);
}

// A level played again after all its tiers were won, and not offered for replay, shows half its money as the
// boosters' share.
TEST_F(KitchenLoopTest, ALevelNotReadyForReplayShowsHalfItsMoneyAsTheBoostersShare) {
  BeforeKitchen = [] { Win(Paris(0, 0)); };
  Open(0);
  ASSERT_TRUE(Controller_Replay::Instance()->IsUnreadyLevel(Paris(0, 0)));
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Serve()) << "customer " << i;
    RunSeconds(6);
  }
  ASSERT_TRUE(Kitchen().IsLevelFinished());
  ASSERT_TRUE(Lost.empty());
  EXPECT_EQ(Kitchen().RewardMoney, Kitchen().MoneyCount());
  EXPECT_EQ(Kitchen().RewardBoostMoney, Kitchen().MoneyCount() / 2);
}

// The reward comes with the last serving, but the customer stays until the bubble has ticked the order off.
// A lone order takes the bubble's whole row, so that its picture is drawn large enough to tell its toppings; it once
// sat in a third of the row and was shrunk to fit.
TEST_F(KitchenLoopTest, ALoneOrderFillsTheBubblesRowAndKeepsItsPictureNearlyWhole) {
  Open(0);
  const Ref<Visitor> customer = WaitForCustomer();
  ASSERT_TRUE(customer);
  RunFrames(2);
  int shown = 0;
  for (const Ref<Place_Visitor_Bubble>& slot : customer->Bubble->OrderPlaces) {
    if (!slot->GetObject().IsActiveSelf()) continue;
    ++shown;
    EXPECT_GE(slot->GetTransform().Size().x, 200.f);
  }
  EXPECT_EQ(shown, 1);
  const std::vector<Ref<Food>> pictures = customer->Bubble->GetComponentsInChildren<Food>();
  ASSERT_EQ(pictures.size(), 1u);
  Transform& picture = pictures.front()->GetTransform();
  picture.SetSize({150, 150});
  RunFrames(1);
  EXPECT_GE(150 * picture.LocalScale().x, 90.f) << "a large donut is fitted to the row's height alone";
  picture.SetSize({40, 40});
  picture.SetLocalScale(Vector3::All(1));
  RunFrames(1);
  EXPECT_FLOAT_EQ(picture.LocalScale().x, 1) << "a small one keeps its size";
}

TEST_F(KitchenLoopTest, AServedCustomerIsPaidAtOnceAndLeavesOnlyOnceItsOrdersTickHasPlayed) {
  Open(0);
  const Ref<Visitor> visitor = WaitForCustomer();
  ASSERT_TRUE(visitor);
  // Without a body clip its reaction ends at once, so only the tick holds it.
  visitor->AnimationClip = nullptr;
  ASSERT_TRUE(Serve());
  RunFrames(1);
  EXPECT_EQ(Kitchen().DoneVisitorCount(), 1) << "paid on the seat's next step, while it still reacts";
  int frames = 0;
  while (Customer() == visitor && frames < 600) RunFrames(1), ++frames;
  EXPECT_GE(frames, 60 * 1.2 - 2) << "the tick takes 1.2 s";
  EXPECT_EQ(Kitchen().DoneVisitorCount(), 1) << "and paid once";
}

TEST_F(KitchenLoopTest, ACustomersLifeIsToldInTheOrderItHappens) {
  Open(0);
  std::vector<std::string> told;
  EventManager::Subscribe<Kitchen_VisitorResetWaitTimer>(this, [&](const auto&) { told.emplace_back("reset"); });
  EventManager::Subscribe<Visitor_OrderCountChange>(this, [&](const auto&) { told.emplace_back("count"); });
  EventManager::Subscribe<Kitchen_NewFoodToOrder>(this, [&](const Kitchen_NewFoodToOrder& e) {
    // The order is in the bubble by the time it is told.
    told.push_back("order " + e.FoodType + (e.Visitor->Bubble->HasOrder(e.FoodType) ? "" : " (not in the bubble)"));
  });
  EventManager::Subscribe<Kitchen_VisitorAppear>(this, [&](const auto&) { told.emplace_back("appear"); });
  EventManager::Subscribe<Kitchen_VisitorStateChanged>(
      this, [&](const Kitchen_VisitorStateChanged& e) { told.emplace_back(EnumName(e.StateType)); });
  Vector3 soldAt;
  EventManager::Subscribe<Kitchen_SellFood>(this, [&](const Kitchen_SellFood& e) {
    told.push_back("sold " + e.Type);
    soldAt = e.Pos;
  });
  const auto since = [&told](const std::string& from) {
    const auto at = std::ranges::find(told, from);
    return std::vector<std::string>(at, told.end());
  };
  const Ref<Visitor> first = WaitForCustomer();
  ASSERT_TRUE(first);
  told.clear();
  const Vector3 slot = first->Bubble->GetOrderPlacePosition("Donut");
  const Ref<Food> donut = Controller_Cooking::Instance()->CreateFoodByType("Donut");
  donut->GetTransform().SetPosition({slot.x + 300, slot.y - 200, slot.z});
  ASSERT_TRUE(first->ApplyFood(donut));
  EXPECT_EQ(told, (std::vector<std::string>{"sold Donut", "Surprised"})) << "paid, then glad of its last order";
  EXPECT_EQ(soldAt, slot) << "told at the order's slot in the bubble, not where the food was";
  told.clear();
  for (int i = 0; i < 1200 && !(Customer() && Customer() != first && Customer()->IsWaited()); ++i) RunFrames(1);
  ASSERT_NE(Customer(), first);
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.front(), "count") << "the served order leaves the bubble once its mark has played";
  // The seat is free as the first walks out, so the next is seated meanwhile.
  EXPECT_EQ(since("Out"),
            (std::vector<std::string>{"Out", "reset", "count", "order Donut", "count", "In", "Off", "appear", "Wait"}))
      << "the next is seated with a clear bubble, given its order and walks in; the first is gone; the next arrives";
}

// An order that names neither a dish nor a food is told as wrong and left out; the rest of the order stands.
TEST_F(KitchenLoopTest, AnOrderOfNoKnownDishOrFoodIsToldAsWrongAndLeftOut) {
  Open(0);
  const Ref<Visitor> visitor = WaitForCustomer();
  ASSERT_TRUE(visitor);
  std::vector<std::string> told;
  const ListenerToken ordered = EventManager::Subscribe<Kitchen_NewFoodToOrder>(
      this, [&told](const Kitchen_NewFoodToOrder& e) { told.push_back(e.FoodType); });
  visitor->Bubble->FillOrder(OrderInfo{{"Pebble", "Donut"}});
  EventManager::Unsubscribe<Kitchen_NewFoodToOrder>(ordered);
  EXPECT_EQ(told, std::vector<std::string>{"Donut"});
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Bubble_Visitor.FillOrder. Order(Pebble) is wrong")));
  EXPECT_FALSE(visitor->Bubble->HasOrder("Pebble"));
  EXPECT_TRUE(visitor->Bubble->HasOrder("Donut"));
}

TEST_F(KitchenLoopTest, ACakeStillRunningWhenTheCustomerIsTakenAgainEndsFirstAndLeavesNoImpatience) {
  // A cake that gives back only half the patience, so that its end leaves some impatience behind.
  Open(0, "20", R"(<Object name='Cakes'><PoolPart/><Object name='Foods'>
      <Object name='Cake'><Food Type='Cake' Status='Ready' Cake='true'/></Object></Object></Object>)",
       "<factory recovery_power='0.5'/>");
  const Ref<Visitor> visitor = WaitForCustomer();
  ASSERT_TRUE(visitor);
  RunSeconds(5);
  Controller_Boosters::Instance()->AddBooster(BoosterName::Cakes, 1);
  ASSERT_TRUE(visitor->ApplyFood(Controller_Cooking::Instance()->CreateFoodByType("Cake")));
  ASSERT_TRUE(visitor->CakeInUse());
  int resets = 0;
  EventManager::Subscribe<Kitchen_VisitorResetWaitTimer>(this, [&](const Kitchen_VisitorResetWaitTimer& e) {
    EXPECT_EQ(e.Visitor, visitor);
    ++resets;
  });
  visitor->Init();  // As the pool does for the next customer.
  EXPECT_EQ(resets, 2) << "the cake's end, then the fresh start";
  EXPECT_FALSE(visitor->CakeInUse());
  EXPECT_EQ(visitor->WaitTimer(), 0) << "the new customer starts with full patience";
}

TEST_F(KitchenLoopTest, ACakesBarShowsTheMoodItGivesBackWhileItIsEatenAndThenGoes) {
  Open(0, "20", R"(<Object name='Cakes'><PoolPart/><Object name='Foods'>
      <Object name='Cake'><Food Type='Cake' Status='Ready' Cake='true'/></Object></Object></Object>)");
  const Ref<Visitor> visitor = WaitForCustomer();
  ASSERT_TRUE(visitor);
  RunSeconds(5);
  Controller_Boosters::Instance()->AddBooster(BoosterName::Cakes, 1);
  ASSERT_TRUE(visitor->ApplyFood(Controller_Cooking::Instance()->CreateFoodByType("Cake")));
  const Ref<Transform> cake = visitor->Bubble->GetTransform().Find("CakeEffect/Cake");
  ASSERT_TRUE(cake);
  ASSERT_TRUE(visitor->CakeInUse());
  EXPECT_FALSE(cake->GetObject().IsActiveSelf());
  visitor->Bubble->ShowCakeEffect();  // as the served cake's flight lands
  RunSeconds(0.5);
  EXPECT_TRUE(cake->GetObject().IsActiveSelf());
  RunFrames(1);
  EXPECT_NEAR(cake->Find("Bar")->GetComponent<Slider>()->Value(), visitor->NormalizedMood, 1e-4f);
  for (int frame = 0; frame < 60 * 60 && visitor->CakeInUse(); ++frame) RunFrames(1);
  ASSERT_FALSE(visitor->CakeInUse());
  RunSeconds(0.6);
  EXPECT_FALSE(cake->GetObject().IsActiveSelf()) << "it shrinks away once eaten";
}

// While a cake is eaten the customer tips in full and does not turn angry, however short of patience; an order
// served meanwhile ends the cake at once, at the patience it was to leave, before the sale.
TEST_F(KitchenLoopTest, ACakeBeingEatenHoldsOffAngerAndEndsAtOnceWithAServing) {
  // A cake that gives back a tenth, so that the customer stays cross while eating; two donuts to order.
  Open(6, "20", R"(<Object name='Cakes'><PoolPart/><Object name='Foods'>
      <Object name='Cake'><Food Type='Cake' Status='Ready' Cake='true'/></Object></Object></Object>)",
       "<factory recovery_power='0.1'/>");
  const Ref<Visitor> visitor = WaitForCustomer();
  ASSERT_TRUE(visitor);
  visitor->SetWaitTimerInPercent(40);
  ASSERT_EQ(visitor->Mood, Visitor::MoodState::Bad);
  Controller_Boosters::Instance()->AddBooster(BoosterName::Cakes, 1);
  int toldAtTheCake = 0;
  const ListenerToken sold = EventManager::Subscribe<Kitchen_SellFood>(this, [&](const auto&) { ++toldAtTheCake; });
  const ListenerToken counted =
      EventManager::Subscribe<Visitor_OrderCountChange>(this, [&](const auto&) { ++toldAtTheCake; });
  ASSERT_TRUE(visitor->ApplyFood(Controller_Cooking::Instance()->CreateFoodByType("Cake")));
  EventManager::Unsubscribe<Kitchen_SellFood>(sold);
  EventManager::Unsubscribe<Visitor_OrderCountChange>(counted);
  EXPECT_EQ(toldAtTheCake, 0) << "a cake is no sale, and leaves the order as it was";
  EXPECT_FLOAT_EQ(visitor->TipCoef(), 1);
  visitor->FSM().ChangeState(VisitorStateTypes::Wait);
  RunFrames(2);
  ASSERT_TRUE(visitor->CakeInUse());
  EXPECT_EQ(visitor->Mood, Visitor::MoodState::Bad);
  EXPECT_EQ(visitor->CurrentState(), VisitorStateTypes::Wait) << "not angry while eating";

  bool eatingAtTheSale = true;
  EventManager::Subscribe<Kitchen_SellFood>(this, [&](const auto&) { eatingAtTheSale = visitor->CakeInUse(); });
  ASSERT_TRUE(visitor->ApplyFood(Controller_Cooking::Instance()->CreateFoodByType("Donut")));
  EXPECT_FALSE(eatingAtTheSale);
  EXPECT_NEAR(visitor->WaitTimer(), 10.8f, 1e-4f) << "the cake's end, a tenth off the twelve seconds waited";
}

// A customer still walking in, one reacting, and one gone back to the pool take nothing and heed no serving.
TEST_F(KitchenLoopTest, ACustomerOnTheWayOrOutOfPlayTakesNothing) {
  Open(0);
  for (int i = 0; i < 600 && !(Customer() && Customer()->IsMoved()); ++i) RunFrames(1);
  const Ref<Visitor> first = Customer();
  ASSERT_TRUE(first && first->CurrentState() == VisitorStateTypes::In);
  EXPECT_FALSE(first->ApplyFood(Controller_Cooking::Instance()->CreateFoodByType("Donut")));
  first->FSM().EmitEvent(VisitorFSM::EventTypes::TakeOrder);
  EXPECT_EQ(first->CurrentState(), VisitorStateTypes::In);
  EXPECT_EQ(first->OrderCount(), 1);

  ASSERT_TRUE(Serve());
  ASSERT_EQ(first->CurrentState(), VisitorStateTypes::Surprised);
  first->FSM().EmitEvent(VisitorFSM::EventTypes::TakeOrder);
  EXPECT_EQ(first->CurrentState(), VisitorStateTypes::Surprised);

  for (int i = 0; i < 1200 && !(Customer() && Customer() != first && Customer()->IsWaited()); ++i) RunFrames(1);
  const Ref<Visitor> next = Customer();
  ASSERT_TRUE(next && next != first);
  ASSERT_FALSE(first->IsInited());
  EXPECT_FALSE(first->ApplyFood(Controller_Cooking::Instance()->CreateFoodByType("Donut")));
  EXPECT_EQ(next->OrderCount(), 1);
}

TEST_F(KitchenLoopTest, ACakeForACustomerWithNothingLeftToOrderIsRefusedAndNotSpent) {
  Open(0, "20", R"(<Object name='Cakes'><PoolPart/><Object name='Foods'>
      <Object name='Cake'><Food Type='Cake' Status='Ready' Cake='true'/></Object></Object></Object>)");
  const Ref<Visitor> visitor = WaitForCustomer();
  ASSERT_TRUE(visitor);
  ASSERT_TRUE(Serve());
  ASSERT_EQ(Customer(), visitor) << "still at the seat while its order's tick plays";
  Controller_Boosters::Instance()->AddBooster(BoosterName::Cakes, 1);
  const int owned = Controller_Boosters::Instance()->GetBoosterCount(BoosterName::Cakes);
  EXPECT_FALSE(visitor->ApplyFood(Controller_Cooking::Instance()->CreateFoodByType("Cake")));
  EXPECT_FALSE(visitor->CakeInUse());
  EXPECT_EQ(Controller_Boosters::Instance()->GetBoosterCount(BoosterName::Cakes), owned);
}

// A seat takes a new customer only once its tip is collected, and never while it is reserved.
TEST_F(KitchenLoopTest, ASeatWithATipLyingOnItOrReservedIsNotFreeAndATipOfNoGoldLiesNowhere) {
  Open(0);
  const Ref<Place_Visitor> seat = Get<Place_Visitor>("Seat");
  const Ref<TipHolder> tip = Get<TipHolder>("Tip");
  ASSERT_TRUE(Serve());
  for (int i = 0; i < 600 && seat->CurrentVisitor; ++i) RunFrames(1);
  ASSERT_FALSE(seat->CurrentVisitor);
  for (int i = 0; i < 600 && !tip->IsBusy(); ++i) RunFrames(1);
  ASSERT_TRUE(tip->IsBusy());
  EXPECT_FALSE(seat->IsFree()) << "the tip still lies there";
  tip->GrabTip();
  EXPECT_TRUE(seat->IsFree());
  EXPECT_FALSE(seat->LockAutoSpawn().IsFree());
  EXPECT_TRUE(seat->UnlockAutoSpawn().IsFree());
  const std::string shown = tip->ValueText->GetText();
  tip->TryPutTip(PriceInfo::FromGold("Paris", 0));
  RunSeconds(tip->Delay + 0.1f);
  EXPECT_EQ(tip->ValueText->GetText(), shown) << "a tip of no gold is not put down";
}

// On a 4:3 screen the seats' row packs itself from the top left; a row laid out already, or a wide screen, is left.
TEST_F(KitchenLoopTest, OnAFourByThreeScreenTheSeatsRowIsPackedFromTheTopLeft) {
  Open(0);
  const char* row =
      "<Object size='1000 400'><Object><Place_Visitor/></Object><Object><Place_Visitor/></Object></Object>";
  Screen::SetSize(1024, 768);
  const Ref<SceneObject> narrow = Spawn(row);
  const Ref<SceneObject> laidOut =
      Spawn("<Object><HorizontalLayout Spacing='5'/><Object><Place_Visitor/></Object></Object>");
  Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight);
  const Ref<SceneObject> wide = Spawn(row);
  const Ref<HorizontalLayout> packed = narrow->GetComponent<HorizontalLayout>();
  ASSERT_TRUE(packed);
  EXPECT_FALSE(packed->ControlWidth || packed->ControlHeight);
  EXPECT_EQ(packed->Padding.Left, 43);
  EXPECT_EQ(packed->Padding.Top, 144);
  EXPECT_EQ(packed->Spacing, -20);
  EXPECT_EQ(laidOut->GetComponent<HorizontalLayout>()->Spacing, 5);
  EXPECT_FALSE(wide->GetComponent<HorizontalLayout>());
}

TEST_F(KitchenLoopTest, TheLastCustomersTipCountsThoughTheLevelEndsBeforeItLiesDown) {
  Open(0);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Serve()) << "customer " << i;
    if (i < 2) RunSeconds(6);
  }
  // The last customer leaves before its tip's delay is over.
  for (int i = 0; i < 600 && !Kitchen().IsLevelFinished(); ++i) RunFrames(1);
  ASSERT_TRUE(Kitchen().IsLevelFinished());
  EXPECT_EQ(Kitchen().TipCount(), 3);
  EXPECT_EQ(Kitchen().RewardMoney, 15 + 3);
}

TEST_F(KitchenLoopTest, OnceTheLevelIsOverSalesTipsLikesAndCombosCountNothingWhileMistakesStillDo) {
  Open(0);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Serve()) << "customer " << i;
    RunSeconds(6);
  }
  ASSERT_TRUE(Kitchen().IsLevelFinished());
  const Starter_Kitchen::State before = Kitchen().CurrentState();
  const Ref<Food> donut = Controller_Cooking::Instance()->CreateFoodByType("Donut");
  int sales = 0;
  const ListenerToken sold = EventManager::Subscribe<Kitchen_SellFood>(this, [&sales](const auto&) { ++sales; });
  EXPECT_EQ(Kitchen().SellFood(*donut, {}, {}).Gold, 5) << "still priced";
  EventManager::Unsubscribe<Kitchen_SellFood>(sold);
  EXPECT_EQ(sales, 0) << "and told to no one";
  Kitchen().GrabTip(PriceInfo::FromGold("Paris", 4), {});
  Kitchen().ApplyLike({});
  Kitchen().ComboReward(2, PriceInfo::FromGold("Paris", 3));
  Kitchen().OnOvercookFood(donut, {});
  const Starter_Kitchen::State& after = Kitchen().CurrentState();
  EXPECT_EQ(after.MoneyCount(), before.MoneyCount());
  EXPECT_EQ(after.TipCount, before.TipCount);
  EXPECT_EQ(after.SellDishCount, before.SellDishCount);
  EXPECT_EQ(after.LikesCount, before.LikesCount);
  EXPECT_EQ(after.ComboMoneyCount, before.ComboMoneyCount);
  EXPECT_EQ(after.OvercookCount, before.OvercookCount + 1) << "a mistake is still counted";
}

TEST_F(KitchenLoopTest, CustomersWhoWantToLeaveWhereNoneMayAreCountedAwayOnceInTheStatistics) {
  Open(4);
  const Ref<Visitor> visitor = WaitForCustomer();
  ASSERT_TRUE(visitor);
  visitor->SetWaitTimerInPercent(0);
  RunFrames(3);
  Kitchen().AwayVisitorForLimit(*visitor);  // as a second one would
  EXPECT_EQ(Kitchen().CurStats()->AwayVisitorCount, 1);
  EXPECT_EQ(Kitchen().CurLevelAwayVisitors(), 0) << "none has gone";
}

TEST_F(KitchenLoopTest, AWalkingCustomerIsDrawnOneStepBackUntilItStands) {
  Open(0);
  Ref<Visitor> visitor;
  for (int i = 0; i < 600 && !(visitor = Customer()); ++i) RunFrames(1);
  ASSERT_TRUE(visitor && visitor->AnimationClip);
  ASSERT_TRUE(visitor->IsMoved());
  EXPECT_EQ(visitor->AnimationClip->SortingOrder(), -1);
  ASSERT_EQ(WaitForCustomer(), visitor);
  EXPECT_EQ(visitor->AnimationClip->SortingOrder(), 0);
  // Walking out, and a walk cut short, give the step back too, so a customer used again starts where it began.
  visitor->FSM().ChangeState(VisitorStateTypes::Out);
  EXPECT_EQ(visitor->AnimationClip->SortingOrder(), -1);
  visitor->FSM().ChangeState(VisitorStateTypes::In);
  EXPECT_EQ(visitor->AnimationClip->SortingOrder(), -1);
  visitor->FSM().ForceEndWalk();
  EXPECT_EQ(visitor->AnimationClip->SortingOrder(), 0);
}

TEST_F(KitchenLoopTest, ACustomerComesInFromItsSideAndFacesTheWayItWalks) {
  Open(0);
  const Ref<Visitor> visitor = WaitForCustomer();
  ASSERT_TRUE(visitor);
  const auto x = [&] { return visitor->GetTransform().LocalPosition().x; };
  const auto facing = [&] { return visitor->GetTransform().LocalScale().x > 0 ? "right" : "left"; };
  using Way = Visitor::MoveDirectionTypes;
  const struct {
    Way way;
    float from, to;
    const char *in, *out;
  } cases[] = {{Way::LeftToRight, VisitorFSM::LeftStartX, VisitorFSM::RightStartX, "right", "right"},
               {Way::RightToLeft, VisitorFSM::RightStartX, VisitorFSM::LeftStartX, "left", "left"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(EnumName(c.way));
    visitor->MoveDirectionType = c.way;
    visitor->FSM().ChangeState(VisitorStateTypes::In);
    EXPECT_EQ(x(), c.from);
    EXPECT_STREQ(facing(), c.in);
    visitor->FSM().ForceEndWalk();
    EXPECT_EQ(x(), 0) << "at its seat";
    EXPECT_EQ(visitor->CurrentState(), VisitorStateTypes::Wait);
    visitor->FSM().ChangeState(VisitorStateTypes::Out);
    EXPECT_STREQ(facing(), c.out);
    RunFrames(5);
    EXPECT_GT(x() * c.to, 0) << "walks out by the other side";
    visitor->FSM().ForceEndWalk();
    EXPECT_EQ(visitor->CurrentState(), VisitorStateTypes::Off);
  }
}

TEST_F(KitchenLoopTest, AFrozenCustomerStopsOnTheWayInAndGoesOnFromThereWhileOneLeavingWalksOnAndAPauseHoldsBoth) {
  Open(0);
  Ref<Visitor> visitor;
  for (int i = 0; i < 600 && !(visitor = Customer()); ++i) RunFrames(1);
  ASSERT_TRUE(visitor && visitor->IsMoved());
  RunFrames(5);
  const auto x = [&] { return visitor->GetTransform().LocalPosition().x; };
  const auto walks = [&](double seconds) {
    const float from = x();
    RunSeconds(seconds);
    return x() != from;
  };
  visitor->Freeze();
  EXPECT_FALSE(walks(0.5)) << "frozen on the way in";
  visitor->WakeUp();
  const float stopped = x();
  RunFrames(1);
  EXPECT_LT(std::abs(x() - stopped), 20) << "goes on from where it stood";
  EXPECT_TRUE(walks(0.2));
  Controller_Pause::Instance()->PauseBy(this);
  EXPECT_FALSE(walks(0.5)) << "a pause holds the walk";
  Controller_Pause::Instance()->UnpauseBy(this);

  ASSERT_EQ(WaitForCustomer(), visitor);
  visitor->FSM().ChangeState(VisitorStateTypes::Out);
  visitor->Freeze();
  EXPECT_TRUE(walks(0.3)) << "one leaving is not held by the freeze";
  Controller_Pause::Instance()->PauseBy(this);
  EXPECT_FALSE(walks(0.5));
  Controller_Pause::Instance()->UnpauseBy(this);
}

TEST_F(KitchenLoopTest, AnOrderCheckFiresForAWaitingFoodThatACustomerWantsFromTheFirstPlacesUntilAnEmptyOne) {
  Open(0, "20", R"(<Object name='P1'><FoodPlace/></Object><Object name='P2'><FoodPlace/></Object>
    <Object name='Check'><Orders_Check CheckTypes='Donut' Places='@P1 @P2' Action='@Hint.SetActive(true)'/></Object>
    <Object name='Hint' active='false'/>)");
  ASSERT_TRUE(WaitForCustomer());
  const auto fires = [](const char* first, const char* second) {
    for (const char* name : {"P1", "P2"}) Get<FoodPlace>(name)->FreePlace();
    if (*first) Get<FoodPlace>("P1")->PlaceFood(first);
    if (*second) Get<FoodPlace>("P2")->PlaceFood(second);
    Get("Hint")->SetActive(false);
    Get<Orders_Check>("Check")->Check();
    return Get("Hint")->IsActiveSelf();
  };
  EXPECT_TRUE(fires("Donut", ""));
  EXPECT_TRUE(fires("Dough", "Donut")) << "a food it does not watch is passed over";
  EXPECT_FALSE(fires("", "Donut")) << "an empty first place ends the search";
  EXPECT_FALSE(fires("Dough", "")) << "nothing watched lies there";
  EXPECT_FALSE(fires("Burnt", "")) << "nobody ordered it";
  Customer()->Bubble->GetObject().SetActive(false);
  EXPECT_FALSE(fires("Donut", "")) << "only the orders that show count";
}

TEST_F(KitchenLoopTest, ATimedLevelsOrdersComeRoundAgainUntilItsClockWinsIt) {
  Open(7);
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(Serve()) << "customer " << i << " of three orders";
    RunSeconds(6);
  }
  EXPECT_FALSE(Kitchen().IsLevelFinished());
  for (int i = 0; i < 40 * 60 && !Kitchen().IsLevelFinished(); ++i) RunFrames(1);
  EXPECT_TRUE(Kitchen().IsLevelFinished());
  EXPECT_TRUE(Lost.empty());
  EXPECT_EQ(Kitchen().RemainingTime(), 0);
}

// A level against the clock lets nobody in once less time is left than a customer needs.
TEST_F(KitchenLoopTest, ATimedLevelClosesItsDoorForItsLastSeconds) {
  Open(7, "20", {}, "<auto blocked_spawn_time='5'/>");
  const float blocked = Controller_Defs::Instance()->AutoBalanceInfo().BlockedSpawnTime;
  ASSERT_EQ(blocked, 5);
  Kitchen().CurrentState().LevelTimer = Kitchen().MaxLevelTimer() - blocked - 0.5f;
  EXPECT_FALSE(Kitchen().IsClosed());
  Kitchen().CurrentState().LevelTimer = Kitchen().MaxLevelTimer() - blocked + 0.5f;
  EXPECT_TRUE(Kitchen().IsClosed());
}

TEST_F(KitchenLoopTest, ALimitBrokenInTheLastTwoSecondsWithTheTargetsMetStillWins) {
  Open(7);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Serve()) << "customer " << i;
    RunSeconds(6);
  }
  while (Kitchen().RemainingTime() >= 2) RunFrames(1);
  Kitchen().DebugLoseLimits();
  RunFrames(1);
  EXPECT_FALSE(Kitchen().IsLevelFinished()) << "the targets are met in the last moment";
  RunSeconds(3);
  EXPECT_TRUE(Kitchen().IsLevelFinished());
  EXPECT_TRUE(Lost.empty()) << "the clock wins it";
}

// Without a clock the last moment is the last customer's: a limit broken while one is still to serve loses, targets
// met or not.
TEST_F(KitchenLoopTest, ALimitBrokenWhileACustomerIsStillToServeLosesThoughTheTargetIsMet) {
  Open(12);
  ASSERT_TRUE(Serve());
  RunSeconds(2);
  ASSERT_TRUE(Kitchen().CheckTargets());
  ASSERT_FALSE(Kitchen().IsLevelFinished());
  Kitchen().DebugLoseLimits();
  RunFrames(2);
  EXPECT_TRUE(Kitchen().IsLevelFinished()) << "the second customer was still to come";
  EXPECT_FALSE(Lost.empty());
  TakeErrors();
}

// A frame whose spawn countdown has run past several intervals seats a customer for each of them, while seats are free.
TEST_F(KitchenLoopTest, AFrameThatRanPastSeveralIntervalsSeatsACustomerForEach) {
  Open(0, "20", R"(
    <Object name='Seat1' use='cooking/customers/seat' index='1' bubble='@Bubble1:Bubble_Visitor' tip='@Tip1'/>
    <Object name='Bubble1' use='cooking/customers/bubble'/> <Object name='Tip1' use='cooking/customers/tip'/>
    <Object name='Seat0' use='cooking/customers/seat' index='0' bubble='@Bubble0:Bubble_Visitor' tip='@Tip0'/>
    <Object name='Bubble0' use='cooking/customers/bubble'/> <Object name='Tip0' use='cooking/customers/tip'/>)");
  ASSERT_EQ(Kitchen().CurLevelVisitors(), 1) << "the first comes at once";
  Kitchen().ForceVisitorTimer(-2.5f);
  RunFrames(1);
  EXPECT_EQ(Kitchen().CurLevelVisitors(), 3) << "two of the three intervals that had passed found a free seat";
  EXPECT_EQ(Kitchen().CurOrderIndex(), 3);
  EXPECT_GT(Kitchen().GetVisitorTimer(), 0);
}

// While frozen the countdown runs on but nobody comes; the order that was skipped is the next customer's.
TEST_F(KitchenLoopTest, AFrozenKitchenSeatsNobodyAndTheSkippedOrderComesNext) {
  Open(0, "20", R"(
    <Object name='Seat1' use='cooking/customers/seat' index='1' bubble='@Bubble1:Bubble_Visitor' tip='@Tip1'/>
    <Object name='Bubble1' use='cooking/customers/bubble'/> <Object name='Tip1' use='cooking/customers/tip'/>)");
  ASSERT_EQ(Kitchen().CurOrderIndex(), 1);
  Kitchen().CurrentState().FreezeTimer = 5;
  Kitchen().ForceVisitorTimer(-0.5f);
  RunFrames(1);
  EXPECT_EQ(Kitchen().CurLevelVisitors(), 1);
  EXPECT_EQ(Kitchen().CurOrderIndex(), 1);
  EXPECT_GT(Kitchen().GetVisitorTimer(), 0) << "the next interval is already counted";
  Kitchen().CurrentState().FreezeTimer = 0;
  Kitchen().ForceVisitorTimer();
  RunFrames(1);
  EXPECT_EQ(Kitchen().CurLevelVisitors(), 2);
  EXPECT_EQ(Kitchen().CurOrderIndex(), 2);
}

// On a combo level only the combos pay: a sale adds neither money nor the boosters' share, a combo adds to both
// the money and the combos' own count.
TEST_F(KitchenLoopTest, OnAComboLevelOnlyTheCombosPay) {
  Open(11);
  ASSERT_TRUE(Kitchen().IsComboMode());
  const Ref<Food> donut = Controller_Cooking::Instance()->CreateFoodByType("Donut");
  EXPECT_GT(Kitchen().SellFood(*donut, {}, {}).Gold, 0) << "the sale itself has its price";
  EXPECT_EQ(Kitchen().MoneyCount(), 0);
  EXPECT_EQ(Kitchen().CurrentState().BoostMoneyCount, 0);
  Kitchen().ComboReward(1, PriceInfo::FromGold("Paris", 12));
  EXPECT_EQ(Kitchen().MoneyCount(), 12);
  EXPECT_EQ(Kitchen().ComboMoneyCount(), 12);
}

// On a combo level eco food raises what the combos pay, and the bar's labels say so at once, on both panels.
TEST_F(KitchenLoopTest, OnAComboLevelEcoFoodRaisesThePayThatTheBarShows) {
  Open(11);
  const auto label = [](const char* panel, int level) {
    return Get<Text>(Format("Combo/{0}/Bar/Values/Value{1}/Label", panel, level))->GetText();
  };
  EXPECT_EQ(label("Normal", 1), "+3");
  EXPECT_EQ(label("Normal", 2), "+6");
  Boosters().AddBooster(BoosterName::EcoFood, 1);
  ASSERT_TRUE(Kitchen().TryApplyBooster(BoosterName::EcoFood));
  EXPECT_EQ(label("Normal", 1), "+6");
  EXPECT_EQ(label("Normal", 2), "+12");
  EXPECT_EQ(label("Super", 2), "+12");
}

// On a combo level a friend just called in orders one of the level's orders of three foods.
TEST_F(KitchenLoopTest, OnAComboLevelTheFriendsFirstOrderIsOneOfThreeFoods) {
  Open(11);
  ASSERT_TRUE(Kitchen().IsComboMode());
  EXPECT_FALSE(Kitchen().TryGetBonusOrder()) << "no friend is due";
  for (int i = 0; i < 5; ++i) {
    Kitchen().ApplySocialBooster();
    const std::optional<OrderInfo> order = Kitchen().TryGetBonusOrder();
    ASSERT_TRUE(order);
    EXPECT_EQ(order->Foods.size(), 3u) << i;
  }
}

// A friend sits only at the seat of index 2: a kitchen without one seats no friend, nor anyone due while the friend
// is awaited.
TEST_F(KitchenLoopTest, AKitchenWithoutTheFriendsSeatSeatsNoFriend) {
  Open(0);
  ASSERT_TRUE(Serve());
  Get<Place_Visitor>("Seat")->Index = 1;
  Kitchen().ApplySocialBooster();
  RunSeconds(8);
  EXPECT_FALSE(Customer()) << "the one served has gone, and nobody came after";
  EXPECT_EQ(Kitchen().CurUsedBonusVisitors(), 0);
  Get<Place_Visitor>("Seat")->Index = 2;
  EXPECT_TRUE(WaitForCustomer() && Customer()->IsBonusVisitor());
}

// A target is met at its goal, by the counter of its kind; a contest's never is. Without a first target the lose
// window is told of nothing, and the fault is logged.
TEST_F(KitchenLoopTest, EachTargetIsMetByItsOwnCounterAndAContestsNever) {
  Open(0);
  Starter_Kitchen::State& state = Kitchen().CurrentState();
  state.TipCount = 1, state.SellDishCount = 2, state.DoneVisitorCount = 3, state.LikesCount = 4;
  state.ComboMoneyCount = 5, state.SetMoney(6);
  using enum LevelTarget::Types;
  for (const auto& [type, value] :
       {std::pair{Tips, 1}, {Dishes, 2}, {Visitors, 3}, {Likes, 4}, {Combo, 5}, {Money, 6}}) {
    SCOPED_TRACE(EnumName(type));
    const LevelTarget reached{type, value}, missed{type, value + 1};
    EXPECT_TRUE(Kitchen().CheckTarget(&reached));
    EXPECT_FALSE(Kitchen().CheckTarget(&missed));
  }
  const LevelTarget contest{Contest, 0};
  EXPECT_FALSE(Kitchen().CheckTarget(&contest));
  EXPECT_FALSE(Kitchen().CheckTarget(nullptr));

  const Starter_Kitchen::TargetState shown = Kitchen().GetTargetState();
  EXPECT_EQ(std::tuple(shown.Goal, shown.Value, shown.Type), std::tuple(3, 3, Visitors));
  Level().SetDebugCurSubLevelId({LevelId(RegionId("Paris", 0), 0, LevelType::Diner), 0});
  const Starter_Kitchen::TargetState none = Kitchen().GetTargetState();
  EXPECT_EQ(std::tuple(none.Goal, none.Value, none.Type), std::tuple(0, 0, Tips));
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Starter_Kitchen targets error.")));
}

// A lesson running at a loss ends with it, and the boosters are offered at once; one that the loss itself begins
// holds the offer back until it is over.
TEST_F(KitchenLoopTest, ALessonRunningAtALossEndsWithItAndTheOfferFollows) {
  Open(0, "20", {}, "<tutorials><tutorial name='Held' region='(Paris,0)'><step event='go_on'/></tutorial></tutorials>");
  Controller_Tutorial& lessons = *Controller_Tutorial::Instance();
  const auto offered = [] {
    const Ref<Window_Lose_Use_Booster> window = FindComponent<Window_Lose_Use_Booster>();
    return window && window->IsActiveAndEnabled();
  };
  ASSERT_TRUE(WaitForCustomer());
  lessons.ForceBeginTutorialForDebug("Held");
  Kitchen().LoseLevel();
  EXPECT_FALSE(lessons.IsTutorialActive());
  RunSeconds(4);
  EXPECT_TRUE(offered());
}

TEST_F(KitchenLoopTest, ALessonBegunByALossHoldsTheBoosterOfferUntilItEnds) {
  Open(0, "20", {}, "<tutorials><tutorial name='Held' region='(Paris,0)'><step event='go_on'/></tutorial></tutorials>");
  Controller_Tutorial& lessons = *Controller_Tutorial::Instance();
  const auto offered = [] {
    const Ref<Window_Lose_Use_Booster> window = FindComponent<Window_Lose_Use_Booster>();
    return window && window->IsActiveAndEnabled();
  };
  ASSERT_TRUE(WaitForCustomer());
  const ListenerToken taught = EventManager::Subscribe<Kitchen_LoseLevel>(
      this, [&lessons](const Kitchen_LoseLevel&) { lessons.ForceBeginTutorialForDebug("Held"); });
  Kitchen().LoseLevel();
  EventManager::Unsubscribe<Kitchen_LoseLevel>(taught);
  ASSERT_TRUE(lessons.IsTutorialActive());
  RunSeconds(4);
  EXPECT_FALSE(offered()) << "the lesson still runs";
  lessons.EmitEvent("go_on");
  ASSERT_FALSE(lessons.IsTutorialActive());
  RunSeconds(1);
  EXPECT_TRUE(offered());
}

TEST_F(KitchenLoopTest, DoingNothingLoses) {
  Open(0, "2");
  RunSeconds(40);
  EXPECT_TRUE(Kitchen().IsLevelFinished());
  EXPECT_EQ(Lost, std::vector{LoseType::Targets});
  EXPECT_EQ(Kitchen().CurLevelAwayVisitors(), 3);
  EXPECT_EQ(Kitchen().MoneyCount(), 0);
}

struct LimitCase {
  int Level;
  LevelLimit::Types Limit;
  void (*Break)(Starter_Kitchen&, Visitor&);
  /// How the level report's closeness table names the limit, and what it shows once broken.
  const char* Key;
  const char* Broken;
};

class KitchenLimitTest : public KitchenLoopTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(KitchenLimitTest, EachKindOfLimitCanBeBrokenAndLoses) {
  Open(GetParam().Level);
  const Ref<Visitor> visitor = WaitForCustomer();
  ASSERT_TRUE(visitor);
  RunSeconds(1);
  ASSERT_FALSE(Kitchen().IsLevelFinished()) << "nothing is broken yet";
  GetParam().Break(Kitchen(), *visitor);
  RunFrames(3);
  EXPECT_TRUE(Kitchen().IsLevelFinished());
  EXPECT_EQ(Lost, std::vector{LoseType::Limits});
  ASSERT_TRUE(Kitchen().CheckedLimit());
  EXPECT_EQ(Kitchen().CheckedLimit()->Type, GetParam().Limit);
  // After a broken limit the customers stay until the loss is final.
  EXPECT_TRUE(Customer());
  // The level report sets the target against its goal and the limit against none.
  const JsonValue closeness =
      (*Controller_Statistics::Instance()->CreateJsonData(StatisticsGroups::Closeness))["closeness"];
  EXPECT_EQ(closeness.value("timer", -1), static_cast<int>(std::floor(Kitchen().LevelTimer())));
  EXPECT_EQ(closeness.value("customer_served", ""), "0,3");
  EXPECT_EQ(closeness.value(GetParam().Key, ""), GetParam().Broken);
  EXPECT_EQ(closeness.size(), 3u);

  // A second chance forgives the limit and play goes on; a booster once used stays used, so that limit breaks again.
  Controller_Boosters::Instance()->AddBooster(BoosterName::SecondChance, 1);
  Lost.clear();
  Kitchen().UseBoosterOnLose(BoosterName::SecondChance);
  RunFrames(3);
  const bool again = GetParam().Limit == LevelLimit::Types::DontUseBoosters;
  EXPECT_EQ(Kitchen().IsLevelFinished(), again);
  EXPECT_EQ(Lost, again ? std::vector{LoseType::Limits} : std::vector<LoseType>{});
}

// The testers' cheat breaks the sub-level's first limit as play would, and the level is lost by it.
TEST_P(KitchenLimitTest, TheTestersBreakOfTheFirstLimitLosesByIt) {
  Open(GetParam().Level);
  ASSERT_TRUE(WaitForCustomer());
  Kitchen().DebugLoseLimits();
  RunFrames(3);
  EXPECT_EQ(Lost, std::vector{LoseType::Limits});
  ASSERT_TRUE(Kitchen().CheckedLimit());
  EXPECT_EQ(Kitchen().CheckedLimit()->Type, GetParam().Limit);
}

Ref<Food> Donut() { return Controller_Cooking::Instance()->CreateFoodByType("Donut"); }

INSTANTIATE_TEST_SUITE_P(
    Limits, KitchenLimitTest,
    testing::Values(LimitCase{1, LevelLimit::Types::NotOvercook,
                              [](Starter_Kitchen& k, Visitor&) { k.OnOvercookFood(Donut(), {}); }, "burnt", "1,0"},
                    LimitCase{2, LevelLimit::Types::DontUseTrash,
                              [](Starter_Kitchen& k, Visitor&) { k.TrashFood(Donut(), {}); }, "trash", "1,0"},
                    LimitCase{3, LevelLimit::Types::DontUseBoosters,
                              [](Starter_Kitchen& k, Visitor&) {
                                Controller_Boosters::Instance()->AddBooster(BoosterName::Freeze, 1);
                                EXPECT_TRUE(k.TryUseBooster(BoosterName::Freeze));
                              },
                              "booster", "1,0"},
                    LimitCase{4, LevelLimit::Types::NotAwayVisitors,
                              [](Starter_Kitchen&, Visitor& v) { v.SetWaitTimerInPercent(0); }, "customer_lost", "1,0"},
                    LimitCase{5, LevelLimit::Types::PerfectServing,
                              [](Starter_Kitchen& k, Visitor&) { k.ApplyMissTapPerfectServe({}); }, "perfectserve",
                              "0,0"}),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(EnumName(info.param.Limit)); });

struct TournamentCase {
  const char* Target;
  int Sale, Served, Combo2, Combo5;
};

class KitchenTournamentTest : public KitchenLoopTest, public testing::WithParamInterface<TournamentCase> {};

// Each kind of tournament target takes its points from its own events of the kitchen, and from no other.
TEST_P(KitchenTournamentTest, TheTournamentsTargetChoosesWhatEarnsItsPoints) {
  AddFile("Configs/Events/TournamentsConfig.xml", Format(R"xml(<root><common unlock_level="(Paris,0,0)"/>
    <info update_time="60" post_cooldown="5" activity_cooldown="1" start_league="1" score_page_size="20"
      hidden_league="3" min_hard_league="4" last_minutes="60" grace_minutes="30" group_ttl="0"/>
    <tournaments><tournament name="Short" start="2027-01-03 12-00" duration="48" target="{0}" enabled="true"
      max_league="5" group_size="20"/></tournaments></root>)xml",
                                                         GetParam().Target));
  BeforeKitchen = [] { Controller_Tournament::Instance()->ForceUpdateInfo(); };
  Open(0);
  ASSERT_EQ(Controller_Tournament::Instance()->GetCurrentTournamentName(), "Short");
  const Ref<Visitor> visitor = WaitForCustomer();
  ASSERT_TRUE(visitor);
  const int& points = Kitchen().CurStats()->TournamentScore;
  Kitchen().SellFood(*Controller_Cooking::Instance()->CreateFoodByType("Donut"), {}, {});
  EXPECT_EQ(points, GetParam().Sale) << "a sale";
  Kitchen().OnDoneVisitor(*visitor);
  EXPECT_EQ(points, GetParam().Sale + GetParam().Served) << "a served customer";
  Kitchen().ComboReward(2, PriceInfo::FromGold("Paris", 3));
  EXPECT_EQ(points, GetParam().Sale + GetParam().Served + GetParam().Combo2) << "a combo of two";
  Kitchen().ComboReward(5, PriceInfo::FromGold("Paris", 3));
  EXPECT_EQ(points, GetParam().Sale + GetParam().Served + GetParam().Combo2 + GetParam().Combo5) << "a combo of five";
}

INSTANTIATE_TEST_SUITE_P(Targets, KitchenTournamentTest,
                         testing::Values(TournamentCase{"dishes", 1, 0, 0, 0}, TournamentCase{"visitors", 0, 1, 0, 0},
                                         TournamentCase{"combo", 0, 0, 1, 1}, TournamentCase{"combox5", 0, 0, 0, 1}),
                         [](const testing::TestParamInfo<TournamentCase>& info) {
                           return std::string(info.param.Target);
                         });

// A booster breaks its limit at no place of the kitchen: a dish burnt earlier, which this level allows, is not ringed
// as though it had broken it.
TEST_F(KitchenLoopTest, ABoosterThatBreaksItsLimitRingsNoEarlierBurntDish) {
  Open(3);
  const Ref<Visitor> visitor = WaitForCustomer();
  ASSERT_TRUE(visitor);
  Kitchen().OnOvercookFood(Donut(), {100, 200, 0});
  RunFrames(3);
  ASSERT_FALSE(Kitchen().IsLevelFinished()) << "burning is allowed here";
  Controller_Boosters::Instance()->AddBooster(BoosterName::Freeze, 1);
  ASSERT_TRUE(Kitchen().TryUseBooster(BoosterName::Freeze));
  RunFrames(3);
  ASSERT_TRUE(Kitchen().CheckedLimit());
  EXPECT_EQ(Kitchen().CheckedLimit()->Type, LevelLimit::Types::DontUseBoosters);
  EXPECT_TRUE(Kitchen().LimitEventPositions().empty());
}

TEST_F(KitchenLoopTest, ACustomerWhoMayNotLeaveStaysAtTheSeat) {
  Open(4, "2");
  const Ref<Visitor> visitor = WaitForCustomer();
  ASSERT_TRUE(visitor);
  RunSeconds(3);
  EXPECT_TRUE(visitor->IsWantGoOut());
  EXPECT_EQ(Customer(), visitor);
  EXPECT_EQ(Kitchen().CurLevelAwayVisitors(), 0);
  EXPECT_EQ(Lost, std::vector{LoseType::Limits});
}

// Out of patience at the moment a freeze pleases it, a customer is not sent away while it reacts.
TEST_F(KitchenLoopTest, ACustomerReactingIsNotSentAwayThoughItsPatienceIsGone) {
  Open(0, "2");
  const Ref<Visitor> visitor = WaitForCustomer();
  ASSERT_TRUE(visitor);
  visitor->SetWaitTimerInPercent(0);
  ASSERT_TRUE(visitor->IsWantGoOut());
  visitor->Freeze();
  ASSERT_EQ(visitor->CurrentState(), VisitorStateTypes::Pleased);
  RunFrames(2);
  EXPECT_EQ(Customer(), visitor);
  EXPECT_EQ(visitor->CurrentState(), VisitorStateTypes::Pleased);
  EXPECT_EQ(Kitchen().CurLevelAwayVisitors(), 0);
}

TEST_F(KitchenLoopTest, ACustomerOfALevelThatWaitsForEverNeverWantsToGo) {
  Open(10, "2");
  const Ref<Visitor> visitor = WaitForCustomer();
  ASSERT_TRUE(visitor);
  RunSeconds(3);
  EXPECT_TRUE(visitor->IsWaitTimerEnded());
  EXPECT_FALSE(visitor->IsWantGoOut());
  EXPECT_EQ(Customer(), visitor);
}

TEST_F(KitchenLoopTest, PatienceShowsAsAMoodAndComesBackWithAServing) {
  Open(0, "10");
  const Ref<Visitor> visitor = WaitForCustomer();
  ASSERT_TRUE(visitor);
  struct Case {
    float Left;
    Visitor::MoodState Mood;
  };
  for (const Case& test : {Case{80, Visitor::MoodState::Normal}, Case{70, Visitor::MoodState::Normal},
                           Case{50, Visitor::MoodState::Bad}, Case{25, Visitor::MoodState::Angry}}) {
    visitor->SetWaitTimerInPercent(test.Left);
    EXPECT_EQ(visitor->Mood, test.Mood) << test.Left << "% left";
    EXPECT_NEAR(visitor->TipCoef(), test.Left / 100, 1e-5f);
  }
  // Freezing pleases the customer first; patience then fills up in a moment.
  visitor->Freeze();
  RunSeconds(1.5);
  EXPECT_NEAR(visitor->TipCoef(), 1, 1e-5f) << "a frozen customer's patience is back to full";
  RunSeconds(5);
  EXPECT_NEAR(visitor->TipCoef(), 1, 1e-5f) << "and stays full until it wakes";
}

// A customer's only order gives no patience back, except to the level's last customer, whose tip it raises.
TEST_F(KitchenLoopTest, TheLastOrderGivesPatienceBackOnlyToTheLevelsLastCustomer) {
  RestoreWaitCoef = 25;
  Open(0, "20");
  ASSERT_EQ(Controller_Defs::Instance()->Common().RestoreWaitCoef, 25);
  std::vector<float> waited;
  Ref<Visitor> previous;
  for (int customer = 0; customer < 3; ++customer) {
    for (int i = 0; i < 1200 && !(Customer() && Customer() != previous && Customer()->IsWaited()); ++i) RunFrames(1);
    previous = Customer();
    ASSERT_TRUE(previous);
    previous->SetWaitTimerInPercent(50);
    ASSERT_TRUE(Serve());
    waited.push_back(previous->WaitTimer());
  }
  EXPECT_THAT(waited, testing::ElementsAre(10, 10, 5));
}

// Without a likes target the like marker stays hidden, however patient the customer.
TEST_F(KitchenLoopTest, OnALevelWithoutALikesTargetTheLikeMarkerNeverShows) {
  Open(0, "10");
  const Ref<Visitor> visitor = WaitForCustomer();
  ASSERT_TRUE(visitor);
  const Ref<SceneObject> marker = visitor->Bubble->LikeMarker;
  ASSERT_TRUE(marker);
  visitor->SetWaitTimerInPercent(90);
  visitor->Bubble->Show();
  EXPECT_FALSE(marker->IsActiveSelf());
}

// The like marker promises a like: it shows only while patience is strictly above the like threshold (none in the
// test campaign, so it goes only with the last of the patience) and goes once the last order is in.
TEST_F(KitchenLoopTest, TheLikeMarkerShowsWhilePatienceIsAboveTheThresholdAndNotAfterTheLastOrder) {
  Open(9, "10");
  ASSERT_EQ(Controller_Defs::Instance()->Common().LikeCoef, 0);
  EXPECT_FALSE(GameRules::Likes::CalculateLike(0)) << "a like needs patience strictly above the threshold";
  EXPECT_TRUE(GameRules::Likes::CalculateLike(0.01f));
  const Ref<Visitor> visitor = WaitForCustomer();
  ASSERT_TRUE(visitor);
  const Ref<SceneObject> marker = visitor->Bubble->LikeMarker;
  ASSERT_TRUE(marker);
  for (const auto& [left, shown] : {std::pair{80.0f, true}, {0.0f, false}, {1.0f, true}}) {
    visitor->SetWaitTimerInPercent(left);
    EXPECT_EQ(marker->IsActiveSelf(), shown) << left << "% left";
  }
  visitor->SetWaitTimerInPercent(90);
  ASSERT_TRUE(Serve());
  EXPECT_TRUE(marker->IsActiveSelf()) << "one order is still open";
  ASSERT_TRUE(Serve());
  visitor->SetWaitTimerInPercent(90);
  EXPECT_FALSE(marker->IsActiveSelf()) << "the last order is in";
}

// The face says what the bar says: calm, cross once patience runs low, angry when it is gone.
TEST_F(KitchenLoopTest, ACustomerWearsTheFaceOfItsMood) {
  Open(0, "10");
  const Ref<Visitor> visitor = WaitForCustomer();
  ASSERT_TRUE(visitor);
  const std::vector<std::string> faces = {"FaceCalm", "FaceCross", "FaceAngry", "FaceGlad", "FaceDelighted"};
  for (const auto& [left, shown] : {std::pair{80.0f, "FaceCalm"}, {50.0f, "FaceCross"}, {25.0f, "FaceAngry"}}) {
    visitor->SetWaitTimerInPercent(left);
    RunSeconds(0.2);
    for (const std::string& face : faces) {
      EXPECT_EQ(visitor->GetTransform().Find("Body/Head/" + face)->GetObject().IsActiveSelf(), face == shown)
          << face << " at " << left << "% left";
    }
  }
}

// An angry customer's bubble warns until the customer is calmed.
TEST_F(KitchenLoopTest, AnAngryCustomersBubbleWarnsUntilItIsCalmed) {
  Open(0, "10");
  const Ref<Visitor> visitor = WaitForCustomer();
  ASSERT_TRUE(visitor);
  const Ref<SceneObject> danger = visitor->Bubble->DangerEffect;
  ASSERT_TRUE(danger);
  EXPECT_FALSE(danger->IsActiveSelf());
  visitor->SetWaitTimerInPercent(40);
  RunFrames(2);
  ASSERT_EQ(visitor->CurrentState(), VisitorStateTypes::Angry);
  EXPECT_TRUE(danger->IsActiveSelf());
  visitor->ResetWaitTimer();
  EXPECT_EQ(visitor->CurrentState(), VisitorStateTypes::Pleased);
  EXPECT_FALSE(danger->IsActiveSelf());
}

// A jointed body has three moods for the clip's four sequences; only the calm one loops.
TEST_F(KitchenLoopTest, AJointedBodyFollowsTheClipsSequences) {
  Open(0, "10");
  const Ref<Visitor> visitor = WaitForCustomer();
  ASSERT_TRUE(visitor);
  const Ref<Skeleton> body = visitor->GetObject().AddComponent<Skeleton>();
  visitor->SkeletonObj = body;
  for (const auto& [sequence, track, loop] : {std::tuple{"Angry", "Angry", false},
                                              {"Surprised", "Happy", false},
                                              {"Pleased", "Happy", false},
                                              {"Waiting", "Idle", true}}) {
    visitor->PlayAnimation(sequence);
    EXPECT_EQ(body->AnimationName(0), track) << sequence;
    EXPECT_EQ(body->IsLooping(0), loop) << sequence;
  }
}

// A missed tap's grace is six tenths of a double tap, and it runs out once.
TEST(MissTapRecord, ItsGraceRunsOutOnce) {
  Data_Miss_Tap record{{1, 2, 3}, Src_Tap_Selection::DoubleTapInterval * Data_Miss_Tap::TimerCoeff};
  EXPECT_FLOAT_EQ(record.Timer, 0.3f);
  EXPECT_FALSE(record.CheckUpdateTimer(0.2f));
  EXPECT_TRUE(record.CheckUpdateTimer(0.15f));
  EXPECT_FALSE(record.CheckUpdateTimer(0.15f));
  EXPECT_FALSE(record.CheckUpdateTimer(0));
}

TEST_F(KitchenLoopTest, AMissedTapCountsUnlessTheFoodIsThrownAwayAtOnce) {
  Open(5);
  ASSERT_TRUE(WaitForCustomer());
  const Ref<FoodPlace> shelf = Get<FoodPlace>("Shelf");
  shelf->PlaceFood("Donut");
  Kitchen().OnMissTap(shelf->Food());
  EXPECT_TRUE(Kitchen().IsMissTapOnPlace(shelf)) << "the place takes nothing more";
  RunSeconds(0.1);
  Kitchen().TrashFood(shelf->Food(), {});
  EXPECT_FALSE(Kitchen().IsMissTapOnPlace(shelf));
  RunSeconds(1);
  EXPECT_FALSE(Kitchen().IsLevelFinished()) << "thrown away in time";

  Kitchen().OnMissTap(shelf->Food());
  Kitchen().OnMissTap(shelf->Food());
  Controller_Pause::Instance()->PauseBy(this);
  RunSeconds(1);
  Controller_Pause::Instance()->UnpauseBy(this);
  EXPECT_EQ(Kitchen().CurrentState().TapNotInOrderCount, 0) << "the grace time stands still in a pause";
  RunSeconds(0.2);
  EXPECT_FALSE(Kitchen().IsLevelFinished()) << "still in its grace time";
  RunSeconds(0.2);
  EXPECT_EQ(Lost, std::vector{LoseType::Limits});
  EXPECT_EQ(Kitchen().CurrentState().TapNotInOrderCount, 1) << "one place counts once";
  EXPECT_EQ(Kitchen().LimitEventPositions(), std::vector{shelf->Food()->GetTransform().Position()})
      << "the loss points at the food";

  // A second chance forgets the failure and lifts the notice from the place.
  ASSERT_GT(Controller_Boosters::Instance()->GetBoosterCount(BoosterName::SecondChance), 0);
  Kitchen().UseBoosterOnLose(BoosterName::SecondChance);
  RunSeconds(1);
  EXPECT_FALSE(Kitchen().IsLevelFinished());
  EXPECT_EQ(Kitchen().CurrentState().TapNotInOrderCount, 0);
  EXPECT_FALSE(Kitchen().IsMissTapOnPlace(shelf));
}

// A food counts a tap in vain when an order may name it or the region holds it to perfect serving; dough does neither.
TEST_F(KitchenLoopTest, OnlyFoodsOrderedOrHeldToPerfectServingCountAMissedTap) {
  Open(5);
  ASSERT_TRUE(WaitForCustomer());
  const Ref<FoodPlace> shelf = Get<FoodPlace>("Shelf");
  for (const auto& [food, counts] : {std::pair{"Donut", true}, {"Glaze", true}, {"Dough", false}}) {
    shelf->PlaceFood(food);
    Kitchen().OnMissTap(shelf->Food());
    EXPECT_EQ(Kitchen().IsMissTapOnPlace(shelf), counts) << food;
    Kitchen().TrashFood(shelf->Food(), {});
  }
  RunSeconds(1);
  EXPECT_FALSE(Kitchen().IsLevelFinished()) << "each thrown away in time";
}

// A dish on notice takes no more food until it is thrown away; another like it does.
TEST_F(KitchenLoopTest, ADishOnNoticeTakesNoMoreFood) {
  Open(5, "20",
       "<Object name='Board'><FoodPlace/><Combine_Place/><Dst_Tap_Selection/></Object>"
       "<Object name='Other'><FoodPlace/><Combine_Place/><Dst_Tap_Selection/></Object>");
  ASSERT_TRUE(WaitForCustomer());
  Controller_Cooking& cooking = *Controller_Cooking::Instance();
  for (const char* place : {"Board", "Other"}) {
    const Ref<Dish> box = cooking.TryCreateDishByName("Box");
    ASSERT_TRUE(box->SetupDishInfo(cooking.DetectDish({"Donut"}), {"Donut"}, {"Donut"}));
    Get<FoodPlace>(place)->PlaceDish(box);
  }
  Kitchen().OnMissTap(Get<FoodPlace>("Board")->Dish());
  ASSERT_TRUE(Kitchen().IsMissTapOnPlace(Get<FoodPlace>("Board")));
  EXPECT_FALSE(Get<Dst_Tap_Selection>("Board")->TryToApply(cooking.CreateFoodByType("Dough"), false));
  EXPECT_EQ(Get<FoodPlace>("Board")->Dish()->Alias(), "Plain");
  EXPECT_TRUE(Get<Dst_Tap_Selection>("Other")->TryToApply(cooking.CreateFoodByType("Dough"), false));
  EXPECT_EQ(Get<FoodPlace>("Other")->Dish()->Alias(), "Filled");
}

// Without the limit a tap in vain is nobody's business.
TEST_F(KitchenLoopTest, ALevelWithoutThePerfectServingLimitCountsNoMissedTap) {
  Open(0);
  ASSERT_TRUE(WaitForCustomer());
  const Ref<FoodPlace> shelf = Get<FoodPlace>("Shelf");
  shelf->PlaceFood("Donut");
  Kitchen().OnMissTap(shelf->Food());
  const Ref<FoodPlace> other = Spawn("<Object name='Other'><FoodPlace/></Object>")->GetComponent<FoodPlace>();
  Controller_Cooking& cooking = *Controller_Cooking::Instance();
  const Ref<Dish> box = cooking.TryCreateDishByName("Box");
  ASSERT_TRUE(box->SetupDishInfo(cooking.DetectDish({"Donut"}), {"Donut"}, {"Donut"}));
  other->PlaceDish(box);
  Kitchen().OnMissTap(box);
  RunSeconds(1);
  EXPECT_EQ(Kitchen().CurrentState().TapNotInOrderCount, 0);
  EXPECT_TRUE(Kitchen().LimitEventPositions().empty());
}

// A dish the region does not hold to perfect serving may be tapped in vain; one it does is put on notice.
TEST_F(KitchenLoopTest, OnlyDishesHeldToPerfectServingCountAMissedTap) {
  Open(5);
  ASSERT_TRUE(WaitForCustomer());
  const Ref<FoodPlace> shelf = Get<FoodPlace>("Shelf");
  for (const auto& [name, foods, counts] :
       {std::tuple{"Bin", std::vector<std::string>{"Burnt"}, false}, {"Box", {"Donut", "Dough"}, true}}) {
    shelf->FreePlace();
    const Ref<Dish> dish = Controller_Cooking::Instance()->TryCreateDishByName(name);
    ASSERT_TRUE(dish) << name;
    ASSERT_TRUE(dish->SetupDishInfo(Controller_Cooking::Instance()->DetectDish(foods), foods, foods));
    shelf->PlaceDish(dish);
    Kitchen().OnMissTap(shelf->Dish());
    EXPECT_EQ(Kitchen().IsMissTapOnPlace(shelf), counts) << dish->Name();
  }
}

// Under the perfect-serving limit a box too empty to send on goes the double-tap road to the bin without counting as
// a missed tap, where the same dish sent on and taken by nobody counts.
TEST_F(KitchenLoopTest, ACandyBoxTooEmptyToSendOnCountsNoMissedTap) {
  Open(5, "20",
       "<Object name='Hamper'><FoodPlace/><Tap_Check_Dish_Food_Count_And CandyBoxPlace='@.' "
       "MinFoodCount='1'/></Object>");
  ASSERT_TRUE(WaitForCustomer());
  const Ref<FoodPlace> candy = Get<FoodPlace>("Hamper");
  const auto boxOf = [](std::vector<std::string> foods) {
    const Ref<Dish> box = Controller_Cooking::Instance()->TryCreateDishByName("Box");
    box->SetupDishInfo(Controller_Cooking::Instance()->DetectDish(foods), foods, foods);
    return box;
  };
  candy->PlaceDish(boxOf({"Donut"}));
  Get<Tap_Check_Dish_Food_Count_And>("Hamper")->OnPointerClick({});
  RunFrames(2);
  EXPECT_TRUE(candy->Dish()) << "one food is not more than one: it stays";
  EXPECT_FALSE(Kitchen().IsMissTapOnPlace(candy));

  candy->FreePlace();
  RunSeconds(0.6);  // the pool hands the same box back; past the double-tap time it starts over
  candy->PlaceDish(boxOf({"Donut", "Dough"}));
  Get<Tap_Check_Dish_Food_Count_And>("Hamper")->OnPointerClick({});
  RunFrames(2);
  EXPECT_TRUE(candy->Dish()) << "sent on, and nobody orders it";
  EXPECT_TRUE(Kitchen().IsMissTapOnPlace(candy));
}

// A tapped food goes to a place ranked above the customers first, then to the customer with the least patience left,
// and only then to a place ranked below them.
TEST_F(KitchenLoopTest, ATapGoesAboveTheCustomersByPlacePriorityAndToTheLeastPatientCustomerFirst) {
  const auto placeAt = [](const char* name, int priority) {
    return Format(
        "<Object name='{0}'><FoodPlace PlacePriority='{1}'/><Place_Food_Dst FoodType='Donut' "
        "TgPlace='@.'/><Dst_Tap_Selection/></Object>",
        name, priority);
  };
  Open(0, "20",
       "<Object name='Seat2' use='cooking/customers/seat' index='1' bubble='@Bubble2:Bubble_Visitor' tip='@Tip2'/>"
       "<Object name='Bubble2' use='cooking/customers/bubble'/><Object name='Tip2' use='cooking/customers/tip'/>" +
           placeAt("High", 150) + placeAt("Low", 0));
  const auto seated = [](const char* seat) {
    const Ref<Visitor>& visitor = Get<Place_Visitor>(seat)->CurrentVisitor;
    return visitor && visitor->IsWaited();
  };
  for (int i = 0; i < 600 && !(seated("Seat") && seated("Seat2")); ++i) RunFrames(1);
  const Ref<Visitor> calm = Get<Place_Visitor>("Seat")->CurrentVisitor;
  const Ref<Visitor> hurried = Get<Place_Visitor>("Seat2")->CurrentVisitor;
  ASSERT_TRUE(calm && hurried);
  calm->SetWaitTimerInPercent(80);
  hurried->SetWaitTimerInPercent(30);
  const Ref<FoodPlace> shelf = Get<FoodPlace>("Shelf");
  const auto tapDonut = [&] {
    shelf->PlaceFood("Donut");
    Get<Src_Tap_Selection>("Shelf")->OnTap();
    EXPECT_TRUE(shelf->IsFree());
  };
  tapDonut();
  EXPECT_TRUE(Get<FoodPlace>("High")->Food()) << "a place at 150 outranks every customer";
  tapDonut();
  EXPECT_EQ(hurried->OrderCount(), 0) << "30% left ranks 100.7, above 100.2";
  EXPECT_EQ(calm->OrderCount(), 1);
  tapDonut();
  EXPECT_EQ(calm->OrderCount(), 0);
  EXPECT_TRUE(Get<FoodPlace>("Low")->IsFree()) << "a place at 0 comes after the customers";
  tapDonut();
  EXPECT_TRUE(Get<FoodPlace>("Low")->Food());
}

// The waiter never hands out a cake: that is the player's own choice.
TEST_F(KitchenLoopTest, TheWaitersServingPassesOverACakeAndASourceThatIgnoresHim) {
  Open(0, "20", R"(<Object name='Cakes'><PoolPart/><Object name='Foods'>
      <Object name='Cake'><Food Type='Cake' Status='Ready' Cake='true'/></Object></Object></Object>)");
  const Ref<Visitor> visitor = WaitForCustomer();
  ASSERT_TRUE(visitor);
  Controller_Boosters::Instance()->AddBooster(BoosterName::Cakes, 1);
  const Ref<FoodPlace> shelf = Get<FoodPlace>("Shelf");
  const Ref<Src_Tap_Selection> source = Get<Src_Tap_Selection>("Shelf");
  shelf->PlaceFood("Cake");
  EXPECT_FALSE(source->TryAutoServe(*visitor));
  EXPECT_FALSE(visitor->CakeInUse());
  EXPECT_TRUE(shelf->Food()) << "the cake stays where it lay";
  shelf->FreePlace();
  shelf->PlaceFood("Donut");
  // A source that the waiter must leave alone keeps even what is on order.
  source->AutoServeIgnore = true;
  EXPECT_FALSE(source->TryAutoServe(*visitor));
  source->AutoServeIgnore = false;
  EXPECT_TRUE(source->TryAutoServe(*visitor));
}

// A food that answers taps itself is handed out only from a place: one lying loose is still on its way somewhere.
TEST_F(KitchenLoopTest, TheWaiterLeavesAFoodThatLiesOnNoPlace) {
  Open(0, "20", R"(<Object name='Own'><PoolPart/><Object name='Foods'>
      <Object name='TapDonut'><Food Type='Donut' Status='Ready'/><Src_Tap_Selection/></Object></Object></Object>)");
  const Ref<Visitor> visitor = WaitForCustomer();
  ASSERT_TRUE(visitor);
  // The pool hands out its donuts in turn; the plain ones go back.
  Ref<Food> donut;
  std::vector<Ref<Food>> plain;
  for (int i = 0; i < 3 && !donut; ++i) {
    const Ref<Food> taken = Pool::GetByName<Food>("Donut");
    if (!taken) break;
    if (taken->GetComponent<Src_Tap_Selection>())
      donut = taken;
    else
      plain.push_back(taken);
  }
  for (const Ref<Food>& food : plain) Pool::Save(food);
  ASSERT_TRUE(donut);
  const Ref<Src_Tap_Selection> source = donut->GetComponent<Src_Tap_Selection>();
  ASSERT_FALSE(donut->CurrentPlace());
  EXPECT_FALSE(source->TryAutoServe(*visitor));
  EXPECT_EQ(visitor->OrderCount(), 1) << "the order still waits";
  Get<FoodPlace>("Shelf")->PlaceFood(donut);
  EXPECT_TRUE(source->TryAutoServe(*visitor));
}

// A box just put together may still be waiting for its filling while the level has a fuller box on order: the waiter
// leaves it until it has lain a while.
TEST_F(KitchenLoopTest, TheWaiterLeavesAFreshDishThatAFullerOrderOfItMayStillGrowInto) {
  Open(8);
  const Ref<Visitor> visitor = WaitForCustomer();
  ASSERT_TRUE(visitor);
  const std::vector<std::string> foods{"Donut"};
  const Ref<Dish> box = Controller_Cooking::Instance()->TryCreateDishByName("Box");
  ASSERT_TRUE(box->SetupDishInfo(Controller_Cooking::Instance()->DetectDish(foods), foods, foods));
  ASSERT_EQ(box->Alias(), "Plain");
  Get<FoodPlace>("Shelf")->PlaceDish(box);
  const Ref<Src_Tap_Selection> source = Get<Src_Tap_Selection>("Shelf");
  EXPECT_FALSE(source->TryAutoServe(*visitor));
  RunSeconds(0.5f);
  EXPECT_FALSE(source->TryAutoServe(*visitor));
  RunSeconds(0.6f);
  EXPECT_TRUE(source->TryAutoServe(*visitor));
}

// Under the perfect-serving limit a tap in vain counts, unless its source is one whose taps never do.
TEST_F(KitchenLoopTest, ASourceThatIgnoresMissedTapsRecordsNone) {
  Open(5, "20", "<Object name='Quiet'><FoodPlace/><Src_Tap_Selection MissTapIgnore='true'/></Object>");
  ASSERT_TRUE(WaitForCustomer());
  for (const char* path : {"Quiet", "Shelf"}) {
    const std::vector<std::string> foods{"Donut", "Dough"};
    const Ref<Dish> box = Controller_Cooking::Instance()->TryCreateDishByName("Box");
    box->SetupDishInfo(Controller_Cooking::Instance()->DetectDish(foods), foods, foods);
    Get<FoodPlace>(path)->PlaceDish(box);
    Get<Src_Tap_Selection>(path)->OnTap();
  }
  EXPECT_FALSE(Kitchen().IsMissTapOnPlace(Get<FoodPlace>("Quiet")));
  EXPECT_TRUE(Kitchen().IsMissTapOnPlace(Get<FoodPlace>("Shelf")));
}

struct WaiterDelays {
  const char* Apply;
  float Fallback;
};

class KitchenWaiterDelaysTest : public KitchenLoopTest, public testing::WithParamInterface<WaiterDelays> {};

// However quiet the kitchen, the waiter looks again after the longer of the combining delay (here 1 s) and a little
// more than his own delay.
TEST_P(KitchenWaiterDelaysTest, TheFallbackLookComesAfterTheLongerOfTheTwoDelays) {
  Open(0, "20", {},
       Format("<autoserve after_combain_delay='1' min_treshold='2' apply_delay='{0}'/>", GetParam().Apply));
  ASSERT_TRUE(WaitForCustomer());
  ASSERT_TRUE(Kitchen().TryApplyBooster(BoosterName::Waiter, true));
  Processor_Waiter_Boost waiter;
  waiter.Init(Kitchen());
  EXPECT_FLOAT_EQ(waiter.GetAdditionalCheckTimer(), GetParam().Fallback);
  waiter.DeInit();
}

INSTANTIATE_TEST_SUITE_P(Delays, KitchenWaiterDelaysTest,
                         testing::Values(WaiterDelays{"0.5", 1}, WaiterDelays{"2", 2.2f}));

// A look that finds nothing to serve is not repeated at once: the waiter looks again when the kitchen changes or,
// at the latest, after his fallback time. A box too fresh at his first look is taken only on the look after that.
TEST_F(KitchenLoopTest, AFreshDishTheWaiterPassedOverWaitsForHisFallbackLook) {
  Open(8);
  ASSERT_TRUE(WaitForCustomer());
  const std::vector<std::string> foods{"Donut"};
  const Ref<Dish> box = Controller_Cooking::Instance()->TryCreateDishByName("Box");
  ASSERT_TRUE(box->SetupDishInfo(Controller_Cooking::Instance()->DetectDish(foods), foods, foods));
  const Ref<FoodPlace> shelf = Get<FoodPlace>("Shelf");
  shelf->PlaceDish(box);
  RunSeconds(0.3f);
  ASSERT_TRUE(Kitchen().TryApplyBooster(BoosterName::Waiter, true));
  RunSeconds(1.25f);
  EXPECT_FALSE(shelf->IsFree()) << "too fresh at 0.5 s, and no second look at 1 s, when it would have been old enough";
  RunSeconds(0.5f);
  EXPECT_TRUE(shelf->IsFree()) << "taken on the look that the fallback at 1 s set for 1.5 s";
}

// The testers' forced serving makes a new item of the seated customer's order, the automatic player's only behind the
// debug gate; a level without limits has none to break.
TEST_F(KitchenLoopTest, TheTestersForcedServingHandsTheSeatedCustomerANewItem) {
  Open(0);
  ASSERT_TRUE(WaitForCustomer());
  Kitchen().DebugLoseLimits();
  RunFrames(3);
  EXPECT_TRUE(Lost.empty());
  ASSERT_FALSE(Configs::Current().EnableDebugGUI);
  Kitchen().DebugForceApplyOrderToNeedy();
  EXPECT_EQ(Kitchen().SellDishCount(), 0) << "the automatic player's serving works only behind the debug gate";
  ASSERT_TRUE(Kitchen().DebugForceApplyOrder());
  EXPECT_EQ(Kitchen().SellDishCount(), 1);
}

TEST_F(KitchenLoopTest, TheWaiterServesWhatIsReady) {
  Open(0);
  ASSERT_TRUE(WaitForCustomer());
  const Ref<FoodPlace> shelf = Get<FoodPlace>("Shelf");
  shelf->PlaceFood("Donut");
  RunSeconds(2);
  EXPECT_FALSE(shelf->IsFree()) << "nobody serves without the waiter";
  Kitchen().TryApplyBooster(BoosterName::Waiter, true);
  RunSeconds(2);
  EXPECT_TRUE(shelf->IsFree());
  EXPECT_EQ(Kitchen().SellDishCount(), 1);
}

// The testers' serving once handed over the order's own picture from the bubble: the pool took it back while its
// slot still held it, and the customer sat for good before an empty bubble.
TEST_F(KitchenLoopTest, TheTestersServingGivesNewFoodAndTheOrdersPicturesStayInTheBubble) {
  Configs::Current().EnableDebugGUI = true;
  Open(6);
  const Ref<Visitor> customer = WaitForCustomer();
  ASSERT_TRUE(customer);
  const std::vector<Ref<Food>> pictures = customer->Bubble->GetComponentsInChildren<Food>();
  ASSERT_EQ(pictures.size(), 2u);
  Kitchen().DebugForceApplyOrderToNeedy();
  EXPECT_EQ(Kitchen().SellDishCount(), 1);
  // One is ticked off, the other still open; the pool has neither.
  EXPECT_EQ(customer->Bubble->GetComponentsInChildren<Food>(), pictures);
  for (const Ref<Food>& picture : pictures) EXPECT_TRUE(picture->IsInited());
  for (int i = 0; i < 600 && !Kitchen().IsLevelFinished(); ++i) {
    Kitchen().DebugForceApplyOrderToNeedy();
    RunFrames(1);
  }
  Configs::Current().EnableDebugGUI = false;
  EXPECT_TRUE(Kitchen().IsLevelFinished()) << "served twice, the customer left";
  EXPECT_TRUE(Lost.empty());
  EXPECT_EQ(Kitchen().SellDishCount(), 2);
}

// The burnt food goes with whatever shares its group or its pot; the machines hear of it once.
TEST_F(KitchenLoopTest, ASecondChanceClearsTheBurntFoodAndPlayGoesOn) {
  Open(1, "20", R"(<Object name='Pair'><Group_Food_Place Places='@P1 @P2'/>
      <Object name='P1'><FoodPlace/></Object><Object name='P2'><FoodPlace/></Object></Object>
    <Object name='Pot'><Place_Cooking_Dish FoodType='Donut' CookPlaces='@C1 @C2' DishPlace='@Bowl'/>
      <Object name='C1'><FoodPlace/></Object><Object name='C2'><FoodPlace/></Object><Object name='Bowl'><FoodPlace/></Object>
    </Object>
    <Object name='Apart'><FoodPlace/></Object>)",
       "<social_booster enabled='true'/>");
  ASSERT_TRUE(WaitForCustomer());
  const Ref<FoodPlace> shelf = Get<FoodPlace>("Shelf");
  shelf->PlaceFood("Burnt");
  Kitchen().OnOvercookFood(shelf->Food(), {});
  RunSeconds(1);
  ASSERT_EQ(Lost, std::vector{LoseType::Limits});
  for (const char* place : {"P1", "C1"}) Get<FoodPlace>(place)->PlaceFood("Burnt");
  for (const char* place : {"P2", "Apart"}) Get<FoodPlace>(place)->PlaceFood("Donut");
  Get<FoodPlace>("C2")->PlaceFood("Glaze");
  int announced = 0;
  EventManager::Subscribe<Kitchen_SecondChanceOvercook>(
      this, [&announced](const Kitchen_SecondChanceOvercook&) { ++announced; });
  SignInFriends();
  ASSERT_TRUE(Controller_Social_Boost::Instance()->IsAvailable());
  EXPECT_EQ(Kitchen().CollectLoseBoosters(), std::vector{BoosterName::SecondChance}) << "a friend comes for no limit";
  const int stock = Controller_Boosters::Instance()->GetBoosterCount(BoosterName::SecondChance);
  ASSERT_GT(stock, 0);
  ASSERT_FALSE(Get<FoodPlace>("C2")->IsFree());
  Kitchen().UseBoosterOnLose(BoosterName::SecondChance);
  for (const char* place : {"P1", "P2", "C1", "C2"}) EXPECT_TRUE(Get<FoodPlace>(place)->IsFree()) << place;
  EXPECT_FALSE(Get<FoodPlace>("Apart")->IsFree()) << "a donut on its own stays";
  RunSeconds(1);
  EXPECT_FALSE(Kitchen().IsLevelFinished());
  EXPECT_TRUE(shelf->IsFree()) << "the burnt food is gone";
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(Controller_Boosters::Instance()->GetBoosterCount(BoosterName::SecondChance), stock - 1);
  EXPECT_TRUE(Serve()) << "and the customer waits on";
}

// A tap in vain still in its grace is forgiven with the limit it would break again.
TEST_F(KitchenLoopTest, ASecondChanceForgivesAMissedTapStillInItsGrace) {
  Open(5);
  ASSERT_TRUE(WaitForCustomer());
  Kitchen().ApplyMissTapPerfectServe({});
  RunFrames(3);
  ASSERT_EQ(Lost, std::vector{LoseType::Limits});
  const Ref<FoodPlace> shelf = Get<FoodPlace>("Shelf");
  shelf->PlaceFood("Donut");
  Kitchen().OnMissTap(shelf->Food());
  ASSERT_TRUE(Kitchen().IsMissTapOnPlace(shelf));
  Controller_Boosters::Instance()->AddBooster(BoosterName::SecondChance, 1);
  Lost.clear();
  Kitchen().UseBoosterOnLose(BoosterName::SecondChance);
  EXPECT_FALSE(Kitchen().IsMissTapOnPlace(shelf));
  RunSeconds(2);
  EXPECT_TRUE(Lost.empty());
}

// A second chance forgives a broken ban on boosters without unusing the booster: the same limit loses again at once.
TEST_F(KitchenLoopTest, ASecondChanceAfterABoosterWasUsedLosesAgainAtOnce) {
  Open(3);
  ASSERT_TRUE(WaitForCustomer());
  Controller_Boosters::Instance()->AddBooster(BoosterName::Freeze, 1);
  ASSERT_TRUE(Kitchen().TryUseBooster(BoosterName::Freeze));
  RunFrames(2);
  ASSERT_EQ(Lost, std::vector{LoseType::Limits});
  ASSERT_EQ(Kitchen().CheckedLimit()->Type, LevelLimit::Types::DontUseBoosters);
  Kitchen().UseBoosterOnLose(BoosterName::SecondChance);
  EXPECT_EQ(Kitchen().CurrentState().UseBoosterCount, 1);
  RunFrames(2);
  EXPECT_EQ(Lost, (std::vector{LoseType::Limits, LoseType::Limits}));
}

TEST_F(KitchenLoopTest, LeavingALevelThatCostsNoLifeLosesItAsItStands) {
  Open(0);
  Controller_Immortality::Instance()->TryAddImmortality(60);
  Controller_Immortality::Instance()->ApplyReward_Immortality();
  ASSERT_TRUE(Serve());
  RunSeconds(6);
  Controller_Boosters::Instance()->AddBooster(BoosterName::Waiter, 1);
  Kitchen().LeaveLevel(false);
  EXPECT_TRUE(Lost.empty()) << "a leave is no loss of the kitchen";
  RunSeconds(3);
  EXPECT_TRUE(FindComponent<LoseWindow>()) << "the level is lost, not abandoned";
  EXPECT_EQ(Controller_Statistics::Instance()->TryReplacePlacement("city_map"), "level_failed")
      << "the map's next advert counts as the loss's";
  // A loss pays what was earned times the game's and the city's coefficients, rounded down.
  const float coeff = Controller_Defs::Instance()->Common().LoseMoneyCoeff *
                      Controller_City::Instance()->GetCityByName("Paris")->CityLoseMoneyCoeff;
  ASSERT_LT(coeff, 0.99f);
  EXPECT_EQ(Kitchen().RewardMoney, static_cast<int>(std::floor(Kitchen().MoneyCount() * coeff)));
  EXPECT_EQ(Kitchen().RewardTipsMoney, static_cast<int>(std::floor(Kitchen().TipCount() * coeff)));
  // A booster picked in the pause window, which closes now, does not start in a level that is over.
  EXPECT_FALSE(Kitchen().TryApplyBooster(BoosterName::Waiter));
  EXPECT_FALSE(Controller_Level::Instance()->HasCurBooster(BoosterName::Waiter));
}

// The leave notice leaves the level by itself on a yes, whoever opened it; a no or closing keeps the level going.
TEST_F(KitchenLoopTest, TheLeaveNoticeLeavesTheLevelOnlyOnAYes) {
  Open(0);
  for (const auto& [command, leaves] : {std::pair{"tap BigVariant/Close", false}, {"tap BigVariant/Body/Ok", true}}) {
    Kitchen().OpenWindow_Notice(NoticeMessageTypes::leave_level);
    RunSeconds(1);
    RunScript(command);
    RunSeconds(1);
    EXPECT_EQ(Controller_Level::Instance()->IsLevelFinished(), leaves) << command;
    EXPECT_FALSE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Notice)) << command;
  }
  // The bare test town has no map to go back to.
  TakeErrors();
}

// The broken heart tells of a life lost; while lives are endless a loss costs none, so it stays hidden.
TEST_F(KitchenLoopTest, TheHeartBreaksOnlyInALevelThatCanCostALife) {
  Open(0);
  const Ref<Anim_Lose_Heart> heart = Spawn(R"(<Object><Anim_Lose_Heart FullHeart="@Full" HalfHeartLeft="@Left"
      HalfHeartRight="@Right"/><Object name="Full"/><Object name="Left"/><Object name="Right"/></Object>)")
                                         ->GetComponent<Anim_Lose_Heart>();
  const auto shown = [&] {
    return std::vector{heart->FullHeart->IsActiveSelf(), heart->HalfHeartLeft->IsActiveSelf(),
                       heart->HalfHeartRight->IsActiveSelf()};
  };
  heart->Play();
  RunSeconds(0.6f);
  EXPECT_EQ(shown(), (std::vector{true, false, false})) << "a mortal level: the whole heart comes first";
  RunSeconds(3);

  Controller_Immortality::Instance()->TryAddImmortality(60);
  Controller_Immortality::Instance()->ApplyReward_Immortality();
  ASSERT_TRUE(Level().IsLevelActive());
  heart->Play();
  for (const float seconds : {0.6f, 1.f, 2.f}) {
    RunSeconds(seconds);
    EXPECT_EQ(shown(), (std::vector{false, false, false})) << "endless lives, after " << seconds << " s more";
  }
}

// What a level pays, by its kind and its end: an event's level nothing, a lost city level its rewards times the
// coefficients rounded down, a won one or a grind level all of them.
TEST_F(KitchenLoopTest, TheRewardsAreCutByTheLevelsKindAndEnd) {
  CityAttributes = "lose_money_coeff='0.5'";
  LoseMoneyCoeff = 0.8f;
  Open(0);
  const float coeff = Controller_Defs::Instance()->Common().LoseMoneyCoeff *
                      Controller_City::Instance()->GetCityByName("Paris")->CityLoseMoneyCoeff;
  ASSERT_FLOAT_EQ(coeff, 0.4f);
  const auto cut = [](int gold, float by) { return static_cast<int>(std::floor(gold * by)); };
  const RegionId paris("Paris", 0);
  const struct {
    LevelId Level;
    bool Win;
    float Kept;
  } cases[] = {{LevelId(paris, 0, LevelType::ExtraMap), true, 0},
               {LevelId(paris, 0, LevelType::ExtraMap), false, 0},
               {Paris(0, 0), true, 1},
               {LevelId(paris, 0, LevelType::Grind), false, 1},
               {Paris(0, 0), false, coeff}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.Level.ToString() + (test.Win ? " won" : " lost"));
    Starter_Kitchen& kitchen = Kitchen();
    kitchen.RewardMoney = 100, kitchen.RewardBoostMoney = 40, kitchen.RewardComboMoney = 30,
    kitchen.RewardTipsMoney = 9;
    kitchen.ModifyRewards(test.Level, test.Win);
    EXPECT_EQ(
        (std::vector{kitchen.RewardMoney, kitchen.RewardBoostMoney, kitchen.RewardComboMoney, kitchen.RewardTipsMoney}),
        (std::vector{cut(100, test.Kept), cut(40, test.Kept), cut(30, test.Kept), cut(9, test.Kept)}));
  }
}

// A grind level pays its time rewards with the money of its steps, and keeps the combos and boosts of every step; a
// city level pays the running sub-level's counters afresh.
TEST_F(KitchenLoopTest, AGrindLevelAddsItsTimeRewardsAndEachStepsCombosToWhatItPays) {
  Open(0);
  Starter_Kitchen& kitchen = Kitchen();
  Starter_Kitchen::State& state = kitchen.CurrentState();
  const auto pay = [&](const LevelId& level) {
    Level().SetDebugCurSubLevelId({level, 0});
    kitchen.RewardMoney = 1, kitchen.RewardBoostMoney = 2, kitchen.RewardComboMoney = 3, kitchen.RewardTipsMoney = 4;
    state.SetMoney(12), state.BoostMoneyCount = 5, state.ComboMoneyCount = 6, state.TipCount = 7;
    kitchen.CalculateRewards(true);
    return std::vector{kitchen.RewardMoney, kitchen.RewardBoostMoney, kitchen.RewardComboMoney,
                       kitchen.RewardTipsMoney};
  };
  kitchen.GrindReward = 30;
  EXPECT_EQ(pay(LevelId(RegionId("Paris", 0), 0, LevelType::Grind)), (std::vector{42, 2 + 5, 3 + 6, 4 + 7}));
  EXPECT_EQ(pay(Paris(0, 0)), (std::vector{12, 5, 3 + 6, 4 + 7}));
}

// A level started with unlimited lives stakes none; should they run out during it, it takes that life then, once,
// though the end is told twice. Once the level is over they cost none.
TEST_F(KitchenLoopTest, ImmortalityEndingDuringALevelTakesTheUnstakedLifeOnceAndNoneAfterIt) {
  BeforeKitchen = [] {
    Controller_Immortality::Instance()->TryAddImmortality(1);
    Controller_Immortality::Instance()->ApplyReward_Immortality();
  };
  for (const bool finishFirst : {false, true}) {
    Open(0);
    ASSERT_TRUE(Controller_Immortality::Instance()->IsImmortal());
    const int lives = Controller_Lives::Instance()->Lives();
    if (finishFirst) {
      for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Serve());
        RunSeconds(6);
      }
      ASSERT_TRUE(Kitchen().IsLevelFinished());
    }
    Skip(TimeSpan::FromMinutes(2));
    RunFrames(3);
    ASSERT_FALSE(Controller_Immortality::Instance()->IsImmortal());
    EXPECT_EQ(Controller_Lives::Instance()->Lives(), finishFirst ? lives : lives - 1) << finishFirst;
  }
}

// Leaving without confirming asks the first warning that something is at stake: tournament points ahead of a life.
TEST_F(KitchenLoopTest, LeavingWarnsOfWhatTheLevelStakesFirst) {
  AddFile("Configs/Events/TournamentsConfig.xml", R"xml(<root><common unlock_level="(Paris,0,0)"/>
    <info update_time="60" post_cooldown="5" activity_cooldown="1" start_league="1" score_page_size="20"
          hidden_league="3" min_hard_league="4" last_minutes="60" grace_minutes="30" group_ttl="0"/>
    <tournaments><tournament name="Short" start="2027-01-03 12-00" duration="24" target="dishes" enabled="true"
      max_league="5" group_size="20"/></tournaments></root>)xml");
  BeforeKitchen = [] {
    Controller_Tournament::Instance()->ForceUpdateInfo();
    RunSeconds(3);
  };
  const struct {
    const char* Name;
    int Points;
    bool Immortal;
    bool Tournament;
    bool Notice;
  } cases[] = {{"points and a life", 1, false, true, false},
               {"a life", 0, false, false, true},
               {"points", 2, true, true, false},
               {"nothing", 0, true, false, false}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.Name);
    Open(0);
    ASSERT_EQ(Controller_Tournament::Instance()->GetCurrentTournamentName(), "Short");
    if (test.Immortal) {
      Controller_Immortality::Instance()->TryAddImmortality(60);
      Controller_Immortality::Instance()->ApplyReward_Immortality();
    }
    ASSERT_TRUE(WaitForCustomer());
    Kitchen().CurStats()->TournamentScore = test.Points;
    Kitchen().LeaveLevel(false);
    RunSeconds(3);
    EXPECT_EQ(static_cast<bool>(FindComponent<Window_Leave_Tournament>()), test.Tournament);
    EXPECT_EQ(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Notice), test.Notice);
    const bool lost = !test.Tournament && !test.Notice;
    EXPECT_EQ(Kitchen().IsLevelFinished(), lost) << "only a leave with nothing at stake loses at once";
    // The first loss in a tournament is forgiven, and told so ahead of the lose window.
    EXPECT_EQ(static_cast<bool>(FindComponent<Window_Tournament_First_Lose>()), lost);
    EXPECT_TRUE(Lost.empty()) << "a leave is no loss of the kitchen";
  }
}

// The testers' loss by targets on a level against the clock runs the clock out and leaves the customers be; the
// level is then lost by its target.
TEST_F(KitchenLoopTest, TheTestersLossByTargetsOnAClockedLevelRunsItsClockOut) {
  Open(13);
  ASSERT_TRUE(WaitForCustomer());
  Kitchen().ApplyLike({});
  Kitchen().DebugLoseTargets();
  EXPECT_FLOAT_EQ(Kitchen().LevelTimer(), Kitchen().MaxLevelTimer());
  EXPECT_TRUE(Customer()) << "the customers stay; the clock ends the level";
  RunSeconds(2);
  EXPECT_EQ(Lost, std::vector{LoseType::Targets});
}

// More unlimited lives granted during the level stake nothing more; the life is taken when they all run out.
TEST_F(KitchenLoopTest, ImmortalityLengthenedDuringALevelTakesTheLifeOnlyWhenItRunsOut) {
  BeforeKitchen = [] {
    Controller_Immortality::Instance()->TryAddImmortality(1);
    Controller_Immortality::Instance()->ApplyReward_Immortality();
  };
  Open(0);
  const int lives = Controller_Lives::Instance()->Lives();
  Controller_Immortality::Instance()->TryAddImmortality(1);
  Controller_Immortality::Instance()->ApplyReward_Immortality();
  RunFrames(3);
  EXPECT_EQ(Controller_Lives::Instance()->Lives(), lives);
  Skip(TimeSpan::FromMinutes(3));
  RunFrames(3);
  ASSERT_FALSE(Controller_Immortality::Instance()->IsImmortal());
  EXPECT_EQ(Controller_Lives::Instance()->Lives(), lives - 1);
}

TEST_F(KitchenLoopTest, AConfirmedLeaveIsReportedAsThePauseEndingAndAbandonsTheLevel) {
  Open(0);
  ASSERT_TRUE(Serve());
  const auto pauses = [] {
    return std::ranges::count(Controller_Statistics::Instance()->RecentEvents(), std::string("pause_window"),
                              &Controller_Statistics::EmittedEvent::Name);
  };
  ASSERT_EQ(pauses(), 0);
  Kitchen().LeaveLevel(true);
  EXPECT_EQ(pauses(), 1);
  EXPECT_TRUE(Kitchen().IsLevelFinished());
  EXPECT_TRUE(Lost.empty()) << "a leave is no loss of the kitchen";
}

TEST_F(KitchenLoopTest, TheRecommendedMachinesAreTheVariantsAtTheUpgradeLevelDueByTheLevel) {
  Open(0);
  const Ref<SceneObject> region = Spawn(R"(<Object name='Region'>
    <Object name='Fryer0' active='false'><Machine_Food Type='Fryer' KitType='Donut' UpgradeLevel='0'/></Object>
    <Object name='Fryer1' active='false'><Machine_Food Type='Fryer' KitType='Donut' UpgradeLevel='1'/></Object>
    <Object name='Fryer2' active='false'><Machine_Food Type='Fryer' KitType='Donut' UpgradeLevel='2'/></Object>
    <Object name='Sifter0' active='false'><Machine_Food Type='Sifter' KitType='Sugar' UpgradeLevel='0'/></Object>
    <Object name='Shelf' active='false'><Machine_Food Type='Fryer' UpgradeLevel='0'/></Object></Object>)");
  Kitchen().RegionParent = &region->GetTransform();
  const auto names = [](int level) {
    std::vector<std::string> found;
    for (const Ref<Machine_Food>& machine : Kitchen().GetMachinesRecommendedForLevel(Paris(0, level))) {
      found.push_back(machine->GetObject().Name());
    }
    return found;
  };
  // The sifter's kit opens only at the fifth level, and a machine without a kit is never recommended.
  EXPECT_EQ(names(0), std::vector<std::string>{"Fryer0"});
  EXPECT_EQ(names(1), std::vector<std::string>{"Fryer1"});
  EXPECT_EQ(names(2), std::vector<std::string>{"Fryer1"});
  EXPECT_EQ(names(3), std::vector<std::string>{"Fryer2"});
}

/// A player who holds the starting stock of the booster against burning, and never used it.
class BoosterTutorTest : public KitchenLoopTest {
 protected:
  void Open() {
    KitchenLoopTest::Open(1);
    Controller_Boosters& stock = *Controller_Boosters::Instance();
    stock.SubBooster(BoosterName::NotOvercook, stock.GetBoosterCount(BoosterName::NotOvercook));
    stock.AddBooster(BoosterName::NotOvercook, Controller_Boosters::GetBoosterNpcCount(BoosterName::NotOvercook));
    stock.TryOpenBooster(BoosterName::NotOvercook);
    ASSERT_TRUE(WaitForCustomer());
  }
  /// Something burns, and the level is lost to its limit.
  void Burn() {
    const Ref<FoodPlace> shelf = Get<FoodPlace>("Shelf");
    shelf->PlaceFood("Burnt");
    Kitchen().OnOvercookFood(shelf->Food(), {});
    RunSeconds(4);
  }
};

TEST_F(BoosterTutorTest, AtALossTheBoosterThatWouldHaveHelpedIsOfferedAndTakenPlayGoesOn) {
  Open();
  Burn();
  const Ref<Window_Booster_Tutor> tutor = FindComponent<Window_Booster_Tutor>();
  ASSERT_TRUE(tutor && tutor->IsActiveAndEnabled());
  EXPECT_EQ(tutor->Booster(), BoosterName::NotOvercook);
  EXPECT_FALSE(FindComponent<Window_Lose_Use_Booster>()) << "in place of the ordinary offer";
  const int stock = Controller_Boosters::Instance()->GetBoosterCount(BoosterName::NotOvercook);

  int announced = 0;
  EventManager::Subscribe<Kitchen_SecondChanceOvercook>(
      this, [&announced](const Kitchen_SecondChanceOvercook&) { ++announced; });
  RunScript("tap Use");
  RunSeconds(1);
  EXPECT_EQ(announced, 0) << "the lesson forgives the limit without a second chance";
  EXPECT_FALSE(Kitchen().IsLevelFinished());
  EXPECT_TRUE(Controller_Level::Instance()->HasCurBooster(BoosterName::NotOvercook));
  EXPECT_FALSE(Kitchen().CheckedLimit()) << "the burnt food is forgiven";
  EXPECT_TRUE(Get<FoodPlace>("Shelf")->IsFree());
  EXPECT_EQ(Controller_Boosters::Instance()->GetBoosterCount(BoosterName::NotOvercook), stock)
      << "paid for as the level ends, as every booster applied in play";
  EXPECT_TRUE(Serve()) << "and the customer waits on";

  // Once in the level, the booster has nothing more to teach: the next loss brings the ordinary offer.
  ASSERT_TRUE(WaitForCustomer());
  Burn();
  EXPECT_TRUE(FindComponent<Window_Lose_Use_Booster>());
}

TEST_F(BoosterTutorTest, DecliningTheBoosterLosesTheLevel) {
  Open();
  Burn();
  const Ref<Window_Booster_Tutor> tutor = FindComponent<Window_Booster_Tutor>();
  ASSERT_TRUE(tutor);
  tutor->Controller().Hide();
  RunSeconds(3);
  EXPECT_TRUE(Kitchen().IsLevelFinished());
  EXPECT_FALSE(Controller_Level::Instance()->HasCurBooster(BoosterName::NotOvercook));
  EXPECT_TRUE(FindComponent<LoseWindow>());
}

// With tournament points at stake, declining the lesson's booster warns first instead of losing the level.
TEST_F(BoosterTutorTest, DecliningTheBoosterWithTournamentPointsAtStakeWarnsFirst) {
  AddFile("Configs/Events/TournamentsConfig.xml", R"xml(<root><common unlock_level="(Paris,0,0)"/>
    <info update_time="60" post_cooldown="5" activity_cooldown="1" start_league="1" score_page_size="20"
          hidden_league="3" min_hard_league="4" last_minutes="60" grace_minutes="30" group_ttl="0"/>
    <tournaments><tournament name="Short" start="2027-01-03 12-00" duration="24" target="dishes" enabled="true"
      max_league="5" group_size="20"/></tournaments></root>)xml");
  BeforeKitchen = [] {
    Controller_Tournament::Instance()->ForceUpdateInfo();
    RunSeconds(3);
  };
  Open();
  ASSERT_EQ(Controller_Tournament::Instance()->GetCurrentTournamentName(), "Short");
  Burn();
  const Ref<Window_Booster_Tutor> tutor = FindComponent<Window_Booster_Tutor>();
  ASSERT_TRUE(tutor);
  Kitchen().CurStats()->TournamentScore = 3;
  tutor->Controller().Hide();
  RunSeconds(3);
  EXPECT_TRUE(FindComponent<Window_Leave_Tournament>());
  EXPECT_FALSE(FindComponent<LoseWindow>());
}

TEST_F(BoosterTutorTest, ABoosterAlreadyUsedOnceTeachesNothing) {
  Open();
  Controller_Boosters::Instance()->SubBooster(BoosterName::NotOvercook, 1);
  Burn();
  EXPECT_FALSE(FindComponent<Window_Booster_Tutor>());
  EXPECT_TRUE(FindComponent<Window_Lose_Use_Booster>());
}

TEST_F(KitchenLoopTest, TheKitchenFallsSilentAfterAWin) {
  Open(0);
  Spawn(R"(<Object use="cooking/sound/creator"/>)");
  int fryer = 0;
  Sound::StartLoop(AudioEvent::CutletRaw, &fryer);
  Sound::PlayMusic(AudioEvent::KitchenNewYork0Music);
  RunFrames(15);
  ASSERT_TRUE(Audio::IsPlaying("music_kitchen"));
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Serve()) << "customer " << i;
    RunSeconds(6);
  }
  ASSERT_TRUE(Kitchen().IsLevelFinished());
  EXPECT_FALSE(Sound::IsPlaying(&fryer));
  EXPECT_FALSE(Audio::IsPlaying("music_kitchen"));
}

TEST_F(KitchenLoopTest, TheDoorBellRingsOnceTheArrivalHasBeenTold) {
  Open(0);
  Spawn(R"(<Object use="cooking/sound/creator"/>)");
  Sound::Caching(AudioEvent::Bubble_Visitor);  // a loaded clip starts within the call that plays it
  RunFrames(15);
  std::vector<std::string> told;
  EventManager::Subscribe<Kitchen_VisitorAppear>(this, [&](const auto&) { told.emplace_back("appear"); });
  EventManager::Subscribe<Kitchen_VisitorStateChanged>(this, [&](const Kitchen_VisitorStateChanged& e) {
    if (e.StateType == VisitorStateTypes::Wait) told.emplace_back("Wait");
  });
  Audio::Started().Add([&](std::string_view id) {
    if (id == "door_bell") told.emplace_back("bell");
  });
  const bool seated = static_cast<bool>(WaitForCustomer());
  Audio::Started().Clear();
  ASSERT_TRUE(seated);
  EXPECT_EQ(told, (std::vector<std::string>{"appear", "Wait", "bell"}));
}

TEST_F(KitchenLoopTest, TheKitchenSoundsOnWhileTheOfferAfterALossMaySaveTheLevel) {
  Open(1);
  Spawn(R"(<Object use="cooking/sound/creator"/>)");
  int fryer = 0;
  Sound::StartLoop(AudioEvent::CutletRaw, &fryer);
  ASSERT_TRUE(WaitForCustomer());
  Kitchen().OnOvercookFood(Donut(), {});
  RunSeconds(4);
  ASSERT_EQ(Lost, std::vector{LoseType::Limits});
  EXPECT_TRUE(Sound::IsPlaying(&fryer));
}

TEST_F(KitchenLoopTest, QuickSalesMakeACombo) {
  Open(0);
  const Ref<ComboBoard> board = Get<ComboBoard>("Combo");
  const auto sell = [] { EventManager::Fire(Kitchen_SellFood{"Donut", {}}); };
  sell();
  EXPECT_EQ(board->CurCombo(), 1);
  EXPECT_EQ(Kitchen().ComboMoneyCount(), 0) << "the first level pays nothing";
  EXPECT_FALSE(Get("Combo/Effects/Level1")->IsActiveSelf()) << "a level that pays nothing shows nothing";
  RunSeconds(2);
  sell();
  // The level reached rises with its pay, named by its own number.
  EXPECT_TRUE(Get("Combo/Effects/Level2")->IsActiveSelf());
  EXPECT_EQ(Get<Text>("Combo/Effects/Level2/ComboText")->GetText(), "Combo x2!");
  EXPECT_EQ(Get<Text>("Combo/Effects/Level2/Gold")->GetText(), "+3");
  EXPECT_FALSE(Get("Combo/Effects/Level2/ComboTextIce")->IsActiveSelf()) << "icy only under the super combo";
  sell();
  EXPECT_EQ(Kitchen().ComboMoneyCount(), 3 + 6);
  EXPECT_EQ(Get<Text>("Combo/Effects/Level3/Gold")->GetText(), "+6");
  // One combo's words and one pay on the bar at a time: the next ones take their place at once.
  EXPECT_FALSE(Get("Combo/Effects/Level2")->IsActiveSelf());
  EXPECT_TRUE(Get("Combo/Effects/Level3")->IsActiveSelf());
  EXPECT_FLOAT_EQ(Get<CanvasGroup>("Combo/Normal/Bar/Values/Value1")->Alpha(), 0);
  EXPECT_FLOAT_EQ(Get<CanvasGroup>("Combo/Normal/Bar/Values/Value2")->Alpha(), 1);
  EXPECT_FLOAT_EQ(Get<Image>("Combo/Normal/Bar/Fill")->FillAmount(), 0.6f) << "a fifth of the bar for each sale";
  sell();
  EXPECT_EQ(board->CurCombo(), 1) << "past the last level it starts again";
  EXPECT_FLOAT_EQ(Get<Image>("Combo/Normal/Bar/Fill")->FillAmount(), 0.2f);
  RunSeconds(3);
  EXPECT_EQ(board->CurCombo(), 0) << "the window ran out";
  EXPECT_EQ(Get<Text>("Combo/Normal/Count")->GetText(), "0");
  RunSeconds(0.5);
  EXPECT_NEAR(Get("Combo/Normal/Time")->GetTransform().LocalScale().x, 1, 1e-3f) << "its jolts end at its own size";
}

TEST_F(KitchenLoopTest, AFreezesStartMakesTheBubblesCustomerReact) {
  Open(0);
  const Ref<Visitor> visitor = WaitForCustomer();
  ASSERT_TRUE(visitor);
  ASSERT_EQ(visitor->CurrentState(), VisitorStateTypes::Wait);
  // The bubble's own view, without the level's freezing of its customers.
  EventManager::Fire(Booster_StateChange{BoosterName::Freeze, true});
  EXPECT_EQ(visitor->CurrentState(), VisitorStateTypes::Pleased);
  EXPECT_FALSE(visitor->IsFreezed());
}

TEST_F(KitchenLoopTest, AFreezeFillsABubblesCandyBarOnTheEnginesTimeAndFrostsIt) {
  Open(0);
  // A bubble's freeze view alone, on a bar that no customer's patience writes to.
  Spawn(
      R"(<Object name='Lone'><Bubble_Dazzler frozen='@Frost:Image' CandySlider='@Candy:Slider' MainSlider='@Fill:Image'>
      <MainSliderSprites><Item>customers/bar_green</Item><Item>customers/bar_yellow</Item><Item>customers/bar_red</Item>
      </MainSliderSprites></Bubble_Dazzler>
    <Object name='Fill' sprite='customers/bar_green'><Image Type='Filled'/></Object>
    <Object name='Frost' sprite='customers/bubble_frost'/><Object name='Candy'><Slider/></Object></Object>)");
  const Ref<Image> bar = Get<Image>("Lone/Fill");
  const Ref<Bubble_Dazzler> dazzler = Get<Bubble_Dazzler>("Lone");
  bar->SetFillAmount(0.2f);
  // The kitchen stands still, and the candy goes on all the same.
  Controller_Pause::Instance()->PauseBy(this);
  EventManager::Fire(Booster_StateChange{BoosterName::Freeze, true});
  EXPECT_TRUE(Get("Lone/Candy")->IsActiveSelf());
  // From a fifth to full takes 0.4 s of the engine's time at its speed; the bar's colour follows its fill.
  const float start = FrameTime::Time();
  bool low = false, mid = false;
  while (!dazzler->IsMaxHeight() && FrameTime::Time() - start < 2) {
    RunFrames(1);
    const float fill = bar->FillAmount();
    if (fill <= 0.25f) low = low || bar->GetSprite() == dazzler->MainSliderSprites[2];
    if (fill > 0.25f && fill <= 0.5f) mid = mid || bar->GetSprite() == dazzler->MainSliderSprites[1];
  }
  EXPECT_NEAR(FrameTime::Time() - start, 0.4f, 0.05f);
  EXPECT_TRUE(low && mid);
  EXPECT_EQ(bar->GetSprite(), dazzler->MainSliderSprites[0]);
  RunSeconds(1);
  EXPECT_FLOAT_EQ(Get<Image>("Lone/Frost")->Alpha(), 1);

  EventManager::Fire(Booster_StateChange{BoosterName::Freeze, false});
  EXPECT_FALSE(Get("Lone/Candy")->IsActiveSelf());
  RunSeconds(1.1f);
  EXPECT_FLOAT_EQ(Get<Image>("Lone/Frost")->Alpha(), 0);
  Controller_Pause::Instance()->UnpauseBy(this);

  // Hidden and shown again, as a bubble is between two customers, it starts clear and still.
  EventManager::Fire(Booster_StateChange{BoosterName::Freeze, true});
  RunSeconds(1);
  Get("Lone")->SetActive(false);
  Get("Lone")->SetActive(true);
  bar->SetFillAmount(0.2f);
  RunFrames(5);
  EXPECT_FALSE(Get("Lone/Candy")->IsActiveSelf());
  EXPECT_FLOAT_EQ(Get<Image>("Lone/Frost")->Alpha(), 0);
  EXPECT_FLOAT_EQ(bar->FillAmount(), 0.2f);
}

// The sugar battle lesson's customers come with some of their patience already spent, as its definition says.
TEST_F(KitchenLoopTest, TheSugarBattleLessonsCustomerStartsWithThePatienceItsDefinitionGives) {
  BeforeKitchen = [] { Controller_Tutorial::Instance()->ForceBeginTutorialForDebug("BoosterSugarBattle"); };
  Open(0, "20", {},
       "<tutorials><tutorial name='BoosterSugarBattle' region='(Paris,0)' visitor_wait_timer_percent='25'>"
       "<step event='go_on'/></tutorial></tutorials>");
  ASSERT_TRUE(Controller_Tutorial::Instance()->IsTutorialActive());
  const Ref<Visitor> visitor = WaitForCustomer();
  ASSERT_TRUE(visitor);
  EXPECT_NEAR(visitor->WaitTimer() / visitor->MaxWaitTimer(), 0.75, 0.05);
}

TEST_F(KitchenLoopTest, SuperComboLessonStartsACombo) {
  Open(0, "20", {},
       "<tutorials><tutorial name='KitchenSuperCombo' region='(Paris,0)'><step event='skip'/><step event='skip'/>"
       "</tutorial></tutorials>");
  const Ref<ComboBoard> board = Get<ComboBoard>("Combo");
  // The lesson begins with two serves counted, and the pay they reached stays up while the lesson talks.
  Controller_Tutorial::Instance()->ForceBeginTutorialForDebug("KitchenSuperCombo");
  EXPECT_EQ(board->CurCombo(), 2);
  EXPECT_EQ(Kitchen().ComboMoneyCount(), 3);
  const Ref<Effect_Combo_Value> label = Get<Effect_Combo_Value>("Combo/Normal/Bar/Values/Value1");
  RunSeconds(1);
  EXPECT_FLOAT_EQ(Get<CanvasGroup>("Combo/Normal/Bar/Values/Value1")->Alpha(), 1);
  EXPECT_GT(label->GetTransform().LocalScale().x, 1.5f);
  // Its next step lets the pay go.
  EventManager::Fire(Tutorial_Change{"KitchenSuperCombo", 1});
  RunSeconds(1);
  EXPECT_FLOAT_EQ(Get<CanvasGroup>("Combo/Normal/Bar/Values/Value1")->Alpha(), 0);
}

class SuperComboLessonTest : public KitchenLoopTest, public testing::WithParamInterface<std::pair<const char*, int>> {};

// Each super combo lesson begins with the serves it talks about already counted.
TEST_P(SuperComboLessonTest, StartsWithItsOwnCount) {
  const auto& [lesson, sales] = GetParam();
  Open(0, "20", {},
       Format("<tutorials><tutorial name='{0}' region='(Paris,0)'><step event='skip'/><step event='skip'/>"
              "</tutorial></tutorials>",
              lesson));
  Controller_Tutorial::Instance()->ForceBeginTutorialForDebug(lesson);
  EXPECT_EQ(Get<ComboBoard>("Combo")->CurCombo(), sales);
}

INSTANTIATE_TEST_SUITE_P(Lessons, SuperComboLessonTest,
                         testing::Values(std::pair{"KitchenSuperCombo", 2},
                                         std::pair{"KitchenSuperComboTwoPlaces", 3}));

// The automatic player keeps a combo going, behind the debug gate only.
TEST_F(KitchenLoopTest, TheDebugRefillKeepsTheComboWindowFullOnlyBehindTheGate) {
  Open(0);
  const Ref<ComboBoard> board = Get<ComboBoard>("Combo");
  EventManager::Fire(Kitchen_SellFood{"Donut", {}});
  RunSeconds(1);
  board->SetupDebugComboTimer();
  EXPECT_LT(board->ComboTimer(), 2);
  Configs::Current().EnableDebugGUI = true;
  board->SetupDebugComboTimer();
  EXPECT_FLOAT_EQ(board->ComboTimer(), 2.5f);
  Configs::Current().EnableDebugGUI = false;
}

TEST_F(KitchenLoopTest, WiredReactionsAnswerSalesAndCustomers) {
  Open(0);
  Spawn(R"xml(<Object>
    <Object name='OnDonut'><Action_Sell_Food TypeCondition='Donut' Action="@Sold.SetActive(true)"/></Object>
    <Object name='OnNone'><Action_Sell_Food Action="@Untyped.SetActive(true)"/></Object>
    <Object name='OnWait'><Action_Visitor_State StateType='Wait' Action="@Waits.SetActive(true)"/></Object>
    <Object name='Sold' active='false'/><Object name='Waits' active='false'/><Object name='Untyped' active='false'/>
    </Object>)xml");
  EventManager::Fire(Kitchen_SellFood{"Glaze", {}});
  EXPECT_FALSE(Get("Sold")->IsActiveSelf());
  EventManager::Fire(Kitchen_SellFood{"Donut", {}});
  EXPECT_TRUE(Get("Sold")->IsActiveSelf());
  EXPECT_FALSE(Get("Untyped")->IsActiveSelf()) << "no type names only a food without one";
  EventManager::Fire(Kitchen_SellFood{"", {}});
  EXPECT_TRUE(Get("Untyped")->IsActiveSelf());
  ASSERT_TRUE(WaitForCustomer());
  EXPECT_TRUE(Get("Waits")->IsActiveSelf());
}

TEST_F(KitchenLoopTest, ABonusCustomersBubbleShowsThePictureOfTheOneWhoCame) {
  Open(0, "20", "<Object name='Spare' use='cooking/customers/bubble'/><Object name='Walker'><Visitor/></Object>");
  Bubble_Visitor& bubble = *Get<Bubble_Visitor>("Spare");
  Visitor& guest = *Get<Visitor>("Walker");
  bubble.Attach(guest, false);
  EXPECT_FALSE(Get("Spare/Bonus")->IsActiveSelf()) << "an ordinary customer has no picture";
  bubble.Attach(guest, true);
  EXPECT_TRUE(Get("Spare/Bonus")->IsActiveSelf());
  EXPECT_TRUE(Get("Spare/Bonus/Chef")->IsActiveSelf()) << "nobody called yet: the chef";
  EXPECT_FALSE(Get("Spare/Bonus/Guest")->IsActiveSelf());

  bubble.Attach(guest, false);
  EXPECT_FALSE(Get("Spare/Bonus")->IsActiveSelf());
}

TEST(KitchenRules, PatienceTipsAndLikes) {
  using namespace GameRules;
  // A served order gives back a share of the patience, never below none; a customer's last order gives nothing
  // back, unless that customer is the level's last.
  EXPECT_FLOAT_EQ(Visitors::RestoreWait(8, 20, 25, false, false), 3);
  EXPECT_FLOAT_EQ(Visitors::RestoreWait(2, 20, 25, false, false), 0);
  EXPECT_FLOAT_EQ(Visitors::RestoreWait(8, 20, 25, true, false), 8);
  EXPECT_FLOAT_EQ(Visitors::RestoreWait(8, 20, 25, true, true), 3);
  // Tips round up, so that any payment earns a coin; the generator's estimate rounds down.
  EXPECT_EQ(Tips::CalculateTip(0.5f, PriceInfo::FromGold("Paris", 37)).Gold, 4);
  EXPECT_EQ(Tips::CalculateTip(0.01f, PriceInfo::FromGold("Paris", 3)).Gold, 1);
  EXPECT_EQ(Tips::CalculateTip(0, PriceInfo::FromGold("Paris", 30)).Gold, 0);
  EXPECT_EQ(Tips::CalculateTipGold(0.5f, 37), 3);
  EXPECT_EQ(Tips::GetSizeGoldStack(PriceInfo::FromGold("Paris", 4)), 0);
  EXPECT_EQ(Tips::GetSizeGoldStack(PriceInfo::FromGold("Paris", 5)), 1);
}

}  // namespace
