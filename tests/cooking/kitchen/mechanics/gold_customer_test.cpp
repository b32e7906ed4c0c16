#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/format.h"
#include "cooking/kitchen/customers/bubble_visitor.h"
#include "cooking/kitchen/customers/place_visitor.h"
#include "cooking/kitchen/customers/tip_holder.h"
#include "cooking/kitchen/customers/visitor.h"
#include "cooking/kitchen/mechanics/processor_happy_chef_level.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/live_ops/controller_happy_chef.h"
#include "cooking/state/rules/controller_cooking.h"
#include "cooking/state/rules/controller_visitor_library.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "framework/collections.h"
#include "support/campaign_test.h"

namespace {

/// Customers who order donuts of 5 gold each, on a level of money, whose customers tip.
constexpr const char* Levels = R"(<region cfg_ver='1'><visitor_names>
    <visitor name='normal_1'/><visitor name='normal_1'/><visitor name='normal_1'/><visitor name='normal_1'/>
    <visitor name='normal_1'/><visitor name='normal_1'/><visitor name='normal_1'/><visitor name='normal_1'/>
    <visitor name='normal_1'/><visitor name='normal_1'/></visitor_names>
  <levels><level><sublevel spawn='1' wait='20'><target type='money' count='500'/>
    <orders><order><food name='Donut'/></order><order><food name='Donut'/></order><order><food name='Donut'/></order>
    </orders></sublevel></level></levels>
  <kits><kit name='Donut'/></kits>
  <foods><food name='Donut' in_order='true'><level gold='5'/></food></foods></region>)";

/// A happy chef running on the clock's day, its streak at the step of the gold customer, who orders {0} foods and
/// tips 2.6 times the usual.
constexpr const char* HappyChef = R"xml(<root><common unlock_level="(Paris,0,0)"/><events>
    <event cfg_ver="2" name="Chef" start="2027-01-04 00-00" duration="24">
      <steps><step progress="0"><bonus cfg_ver="1" name="GoldVisitor"/></step></steps>
      <gold_visitor tip_coef="2.6" order_count="{0}" {1}/></event></events></root>)xml";

/// Two seats, the left one at x -200 and the right one at 200, each with its bubble straight above it.
class GoldCustomerTest : public CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    AddFile("Configs/Events/HappyChefConfig.xml", Format(HappyChef, _orderCount, _goldAttributes));
    AddCity("Paris", Levels);
    StartCampaign(_defs, {}, "happy_chef='true'");
    State().TryRefreshConfigs();
    RunFrames(2);
    Level().SetDebugCurSubLevelId({Paris(0, 0), 0});
    OrderedSet<std::string> bundles;
    Controller_Visitor_Library::Instance()->GetBundlesForActiveRegion(bundles);
    RunFrames(2);  // for the gold customer's bundle, which the loading screen would wait for
    OpenScene(R"(<Scene>
      <Object name='Level'><Handler_Audio/><Starter_Kitchen VisitorsHolder='@Pool/Visitors' UICanvas='@Canvas'/></Object>
      <Object name='Pool'><Pool/><Object name='Visitors'/></Object>
      <Object name='Canvas'><Canvas/>
        <Object name='KitchenPool'><PoolPart/><CanvasGroup/><Object name='Foods'>
          <Object name='Donut'><Food Type='Donut' Status='Ready'/></Object></Object></Object>
        <Object name='Left' use='cooking/customers/seat' index='0' bubble='@LeftBubble:Bubble_Visitor' tip='@LeftTip' at='-200 0'/>
        <Object name='Right' use='cooking/customers/seat' index='1' bubble='@RightBubble:Bubble_Visitor' tip='@RightTip' at='200 0'/>
        <Object name='LeftBubble' use='cooking/customers/bubble' at='-200 400'/>
        <Object name='RightBubble' use='cooking/customers/bubble' at='200 400'/>
        <Object name='LeftTip' use='cooking/customers/tip'/><Object name='RightTip' use='cooking/customers/tip'/>)" +
              _moreSeats + "</Object></Scene>");
    if (_afterOpen) _afterOpen();
    RunFrames(2);
  }

  static Ref<Visitor> At(const char* seat) { return Get<Place_Visitor>(seat)->CurrentVisitor; }
  static Ref<Visitor> WaitAt(const char* seat) {
    for (int i = 0; i < 600 && !(At(seat) && At(seat)->IsWaited()); ++i) RunFrames(1);
    return At(seat);
  }
  static bool Serve(const Ref<Visitor>& visitor) {
    return visitor->ApplyFood(Controller_Cooking::Instance()->CreateFoodByType("Donut"));
  }
  /// The tips collected once a served customer's has lain down: these definitions collect them at once.
  static int TipsAfterAWhile() {
    RunSeconds(Get<TipHolder>("LeftTip")->Delay + 0.5f);
    return Starter_Kitchen::Instance()->TipCount();
  }

  int _orderCount = 2;
  // Set before `SetUp`: further definitions, attributes of the gold customer, seats, and what happens once the
  // kitchen has opened.
  std::string _defs, _goldAttributes, _moreSeats;
  std::function<void()> _afterOpen;
};

/// The gold customer of a streak that asks for five foods.
class GoldCustomerLargeOrderTest : public GoldCustomerTest {
 protected:
  void SetUp() override {
    _orderCount = 5;
    GoldCustomerTest::SetUp();
  }
};

TEST_F(GoldCustomerTest, TheGoldCustomerSitsSecondFromTheLeftAndTipsByTheEventsCoefficientRoundedDown) {
  ASSERT_EQ(Controller_Happy_Chef::Instance()->GetBonusVisitorName(), "happy_chef");
  const Ref<Visitor> gold = WaitAt("Right");
  ASSERT_TRUE(gold);
  EXPECT_EQ(gold->GetObject().Name(), "happy_chef");
  EXPECT_TRUE(gold->HappyChefVisitor);
  EXPECT_LT(gold->Index, 0) << "a special customer, whom no ordinary seat draws";
  // It brings its own bubble, which stands out to the side at the seats' bubbles' height; the seat's stays home.
  const Ref<Bubble_Visitor> own = gold->Bubble;
  ASSERT_TRUE(own);
  EXPECT_NE(own, Get<Place_Visitor>("Right")->Bubble);
  EXPECT_TRUE(own->GetObject().IsActiveInHierarchy());
  EXPECT_EQ(own->CurrentVisitor, gold);
  EXPECT_EQ(own->OpenOrders(), (std::vector<std::string>{"Donut", "Donut"}));
  EXPECT_EQ(own->OrderPlaces.size(), 6u) << "room for the longest order a streak gives";
  // The customer faces the way it walked in, which mirrors what rides on it; the bubble is turned upright.
  EXPECT_GT(own->GetTransform().LocalScale().x * gold->GetTransform().LocalScale().x, 0);
  EXPECT_NEAR(own->GetTransform().Position().x - gold->GetTransform().Position().x,
              Process_Happy_Chef_Visitor::BubbleLeftX, 1);
  EXPECT_NEAR(own->GetTransform().Position().y, Get("RightBubble")->GetTransform().Position().y, 0.01f);
  EXPECT_FALSE(Get("RightBubble")->IsActiveInHierarchy());
  EXPECT_FLOAT_EQ(Get("RightBubble")->GetTransform().LocalPosition().x, 200);
  RunSeconds(3);
  EXPECT_FALSE(At("Left")) << "which is kept free meanwhile";
  EXPECT_FALSE(Starter_Kitchen::Instance()->LevelTimerPause) << "an event that does not ask stops no clock";

  // Served at once, the usual tip is ceil(10 gold x 0.2) = 2; 2.6 times that is 5.2, so 5.
  ASSERT_TRUE(Serve(gold));
  ASSERT_TRUE(Serve(gold));
  EXPECT_EQ(TipsAfterAWhile(), 5);

  const Ref<Visitor> next = WaitAt("Left");
  ASSERT_TRUE(next) << "the seat beside it is given back once it has gone";
  EXPECT_FALSE(next->HappyChefVisitor);
  EXPECT_EQ(gold->Bubble, own) << "which took its bubble with it";
  EXPECT_FALSE(own->GetObject().IsActiveInHierarchy());
  ASSERT_TRUE(Serve(next));
  EXPECT_EQ(TipsAfterAWhile(), 5 + 1) << "an ordinary customer's tip is the usual";
}

/// A lesson that begins once the kitchen has opened, after the streak's bonuses were given.
class GoldCustomerLessonTest : public GoldCustomerTest {
 protected:
  void SetUp() override {
    _defs = R"xml(<tutorials><tutorial name="Hello" region="(Paris,0)"><step event="skip"/></tutorial></tutorials>)xml";
    _afterOpen = [] { ASSERT_TRUE(Controller_Tutorial::Instance()->TryBeginTutorial("Hello")); };
    GoldCustomerTest::SetUp();
  }
};

TEST_F(GoldCustomerLessonTest, TheGoldCustomerWaitsForALessonToEndBeforeItComes) {
  RunSeconds(4);
  EXPECT_FALSE(At("Right")) << "not while the lesson runs";
  EXPECT_FALSE(At("Left")) << "whose seat is kept for it meanwhile";
  Controller_Tutorial::Instance()->EmitEvent("skip");
  ASSERT_FALSE(Controller_Tutorial::Instance()->IsTutorialActive());
  const Ref<Visitor> gold = WaitAt("Right");
  ASSERT_TRUE(gold);
  EXPECT_TRUE(gold->HappyChefVisitor);
}

/// A third seat, right of the other two; `LockAll` keeps every seat for the gold customer.
template <bool LockAll>
class GoldCustomerThreeSeatsTest : public GoldCustomerTest {
 protected:
  void SetUp() override {
    if (LockAll) _goldAttributes = "lock_visitors='true'";
    _moreSeats = R"(<Object name='Far' use='cooking/customers/seat' index='2' bubble='@FarBubble:Bubble_Visitor'
        tip='@FarTip' at='600 0'/><Object name='FarBubble' use='cooking/customers/bubble' at='600 400'/>
      <Object name='FarTip' use='cooking/customers/tip'/>)";
    GoldCustomerTest::SetUp();
  }
};
using GoldCustomerBesideOneSeatTest = GoldCustomerThreeSeatsTest<false>;
using GoldCustomerAloneTest = GoldCustomerThreeSeatsTest<true>;

// Only the seat on its bubble's side is kept free for the gold customer, unless the streak keeps every seat for it.
TEST_F(GoldCustomerBesideOneSeatTest, TheSeatAwayFromItsBubbleServesOthersMeanwhile) {
  ASSERT_TRUE(WaitAt("Right") && At("Right")->HappyChefVisitor);
  EXPECT_TRUE(WaitAt("Far"));
  EXPECT_FALSE(At("Left"));
}

TEST_F(GoldCustomerAloneTest, EverySeatWaitsUntilTheGoldCustomerHasGone) {
  const Ref<Visitor> gold = WaitAt("Right");
  ASSERT_TRUE(gold && gold->HappyChefVisitor);
  RunSeconds(5);
  EXPECT_FALSE(At("Far"));
  EXPECT_FALSE(At("Left"));
  ASSERT_TRUE(Serve(gold));
  ASSERT_TRUE(Serve(gold));
  EXPECT_TRUE(WaitAt("Far")) << "given back as it leaves";
}

TEST_F(GoldCustomerLargeOrderTest, TheWideBubbleGrowsTowardsItsCustomerAndKeepsItsOuterEdge) {
  const Ref<Visitor> gold = WaitAt("Right");
  ASSERT_TRUE(gold && gold->HappyChefVisitor);
  const Ref<Bubble_Visitor> own = gold->Bubble;
  ASSERT_EQ(own->OrderCount(), 5);
  RunSeconds(0.6f);  // past the shake with which a bubble greets its first look
  const Rect wide = own->GetTransform().WorldRect();
  // Three orders left: it narrows again, back to the place beside the seat that the streak gives it.
  ASSERT_TRUE(Serve(gold));
  ASSERT_TRUE(Serve(gold));
  RunSeconds(3);
  ASSERT_EQ(own->OrderCount(), 3);
  const Rect narrow = own->GetTransform().WorldRect();
  EXPECT_GT(wide.width, narrow.width * 1.4f);
  EXPECT_NEAR(narrow.x + narrow.width / 2 - gold->GetTransform().Position().x, Process_Happy_Chef_Visitor::BubbleLeftX,
              1);
  EXPECT_NEAR(wide.x, narrow.x, 0.5f) << "the side away from the customer, by the kitchen's edge, stays put";
  EXPECT_GT(wide.x + wide.width, narrow.x + narrow.width);
}

}  // namespace
