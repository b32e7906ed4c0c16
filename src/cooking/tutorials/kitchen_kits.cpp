// The kits of the kitchen lessons: each keys the order or the food that a step talks about.

#include "analytics/events/player_reports.h"
#include "cooking/kitchen/customers/bubble_visitor.h"
#include "cooking/kitchen/customers/place_visitor.h"
#include "cooking/kitchen/customers/visitor.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/config/tutorial_info.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "cooking/tutorials/gui_tutorials.h"
#include "cooking/tutorials/tutorial_kit.h"
#include "cooking/tutorials/tutorial_ui_target.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/transform.h"

namespace {

constexpr float OrderSizeRatio = 1.3f;

/// The first customer place whose customer shows the order now.
Ref<Place_Visitor> FindShowingOrder(std::string_view orderName) {
  for (const Ref<Place_Visitor>& place : Starter_Kitchen::Instance()->Place_Visitors()) {
    const Ref<Visitor>& visitor = place->CurrentVisitor;
    if (!visitor || !visitor->Bubble) continue;
    for (const Ref<Place_Visitor_Bubble>& order : visitor->Bubble->OrderPlaces) {
      if (order && order->OrderName() == orderName) return place;
    }
  }
  return {};
}

/// Waits, frame by frame, for the first customer place whose customer shows the order. Fails without a kitchen to
/// look in; none once the kitchen is left, so that a step still waiting for its customer ends quietly with the level.
Task<Ref<Place_Visitor>> FindOrderPlace(std::string orderName) {
  if (!Starter_Kitchen::Instance()) throw std::runtime_error("no kitchen level to look for an order in");
  for (;;) {
    if (!Starter_Kitchen::Instance()) co_return {};
    if (const Ref<Place_Visitor> place = FindShowingOrder(orderName)) co_return place;
    co_await Wait::NextFrame();
  }
}

/// Gives the target that the customer place's template carries a new key.
void Rekey(Place_Visitor& place, TutorialTargetType key) {
  for (const Ref<TutorialUITarget>& target : place.GetObject().GetComponentsInChildren<TutorialUITarget>()) {
    if (!target->IsActiveAndEnabled()) continue;
    target->SetupKey(key);
    return;
  }
  throw std::runtime_error("a customer place carries no tutorial target to key");
}

/// Keys the customer who shows `orderName`: a target of its own, or the place's own renamed.
class OrderKit final : public ITutorialKit {
 public:
  OrderKit(std::string orderName, TutorialTargetType key, bool rekey)
      : _orderName(std::move(orderName)), _key(key), _rekey(rekey) {}

  Task<> HandleStepChange(State_Tutorial_Step, int) override {
    const Ref<Place_Visitor> place = co_await FindOrderPlace(_orderName);
    if (!place) co_return;
    if (_rekey) {
      Rekey(*place, _key);
    } else {
      place->GetObject().AddComponent<TutorialUITarget>()->SetupKey(_key);
    }
  }

 private:
  std::string _orderName;
  TutorialTargetType _key;
  bool _rekey;
};

template <const char* Order, TutorialTargetType Key, bool Rekeyed>
class TutorialNewOrderKit final : public ITutorialKit {
 public:
  Task<> HandleStepChange(State_Tutorial_Step state, int step) override {
    co_await OrderKit(Order, Key, Rekeyed).HandleStepChange(state, step);
  }
};

constexpr char Donut03[] = "Donut03", Hotdog02[] = "Hotdog02", FryingReady[] = "FryingReady",
               PancakesCombine02[] = "PancakesCombine02", Soup01[] = "Soup01";
using TutorialNewOrder_Donut03Kit = TutorialNewOrderKit<Donut03, TutorialTargetType::kitchen_neworder03, false>;
using TutorialNewOrder_Hotdog02Kit = TutorialNewOrderKit<Hotdog02, TutorialTargetType::kitchen_oyster, true>;
using TutorialNewOrder_FryingReadyKit = TutorialNewOrderKit<FryingReady, TutorialTargetType::kitchen_fruitOrder, true>;
using TutorialNewOrder_PancakesCombine02Kit =
    TutorialNewOrderKit<PancakesCombine02, TutorialTargetType::kitchen_applepieOrder, true>;
using TutorialNewOrder_Soup01Kit = TutorialNewOrderKit<Soup01, TutorialTargetType::kitchen_roastfishOrder, true>;

/// The combo lesson: a target on each customer in turn, and on a ready dish that they want, so that the finger
/// points at the right one of the foods laid out. Each step's order is the one its record waits for, which is also
/// what was laid out and what its customers order.
class TutorialNewComboKit final : public ITutorialKit {
 public:
  void Finish() override { AnalyticsController::LogEvent_Tutorial_Complete(); }

  Task<> HandleStepChange(State_Tutorial_Step, int step) override {
    // A plate keeps its key once served, so each step's dish takes a key of its own.
    static constexpr struct {
      int Step;
      TutorialTargetType Customer, Dish;
    } Steps[] = {{2, TutorialTargetType::newcombo_1, TutorialTargetType::kitchen_numberBig},
                 {3, TutorialTargetType::newcombo_2, TutorialTargetType::kitchen_allOrder},
                 {4, TutorialTargetType::newcombo_3, TutorialTargetType::kitchen_topHub}};
    const TutorialInfo* info = Controller_Defs::Instance()->FindTutorialInfo(TutorialNames::NewCombo);
    if (!info || step >= std::ssize(info->Steps)) co_return;
    const std::string order = info->Steps[step].Param;
    for (const auto& row : Steps) {
      if (row.Step != step || order.empty()) continue;
      const Ref<Place_Visitor> place = co_await FindOrderPlace(order);
      if (!place) co_return;
      place->GetObject().AddComponent<TutorialUITarget>()->SetupKey(row.Customer);
      KeyReadyDish(order, row.Dish);
    }
  }

 private:
  static void KeyReadyDish(std::string_view alias, TutorialTargetType key) {
    if (TutorialUITarget::Find(key)) return;
    for (const Ref<FoodPlace>& place : FoodPlace::Instances()) {
      if (!place) continue;
      const bool holds =
          (place->Dish() && place->Dish()->Alias() == alias) || (place->Food() && place->Food()->Type == alias);
      if (!holds) continue;
      place->GetObject().AddComponent<TutorialUITarget>()->SetupKey(key);
      return;
    }
  }
};

/// The diner's first burger: its customer is pointed at when it is served.
class TutorialKitchenBurgersKit final : public ITutorialKit {
 public:
  Task<> HandleStepChange(State_Tutorial_Step, int step) override {
    if (step != 5) co_return;
    const Ref<Place_Visitor> place = co_await FindOrderPlace("Hamburger00");
    if (!place) co_return;
    Rekey(*place, TutorialTargetType::kitchen_wineOrder);
  }
};

/// The soup kitchen's first bowl: its customer is pointed at when it is served.
class TutorialKitchenSoupKit final : public ITutorialKit {
 public:
  Task<> HandleStepChange(State_Tutorial_Step, int step) override {
    if (step != 5) co_return;
    const Ref<Place_Visitor> place = co_await FindOrderPlace("Soup01");
    if (!place) co_return;
    Rekey(*place, TutorialTargetType::kitchen_roastfishOrder);
  }
};

/// The griddle's first pancakes: the customer who wants them is pointed at once they are cooked.
class TutorialNewMachine_PancakesKit final : public ITutorialKit {
 public:
  Task<> HandleStepChange(State_Tutorial_Step, int step) override {
    if (step != 3) co_return;
    const Ref<Place_Visitor> place = co_await FindOrderPlace("PancakesCombine00");
    if (!place) co_return;
    Rekey(*place, TutorialTargetType::kitchen_usquebaughOrder);
  }
};

/// The first food to burn, found in one pass; a food already thrown away leaves nothing to point at.
class TutorialSuddenBurntKit final : public ITutorialKit {
 public:
  Task<> HandleStepChange(State_Tutorial_Step, int) override {
    const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
    if (!kitchen) co_return;
    for (const Ref<Transform>& root : kitchen->GetObject().GetScene().Roots()) {
      if (!root) continue;
      for (const Ref<Food>& food : root->GetObject().GetComponentsInChildren<Food>()) {
        if (food->Status != Food::Statuses::Overcook || !food->IsInited()) continue;
        const Ref<TutorialUITarget> target = food->GetObject().AddComponent<TutorialUITarget>();
        target->PosType = TutorialUITarget::PositionType::BottomRight;
        target->SetupKey(TutorialTargetType::kitchen_burn);
        co_return;
      }
    }
  }
};

/// The cupcake's kitchen half: a customer running out of patience, the cupcake stand, then the hot dog with ketchup
/// that this level brings. The kitchen runs while the first step waits for an impatient customer, since they come
/// only while it runs.
class TutorialGiftBattleKit final : public ITutorialKit {
 public:
  Task<> HandleStepChange(State_Tutorial_Step, int step) override {
    if (step == 0) {
      co_await Wait::Seconds(0.5f);
      Ref<Place_Visitor> place;
      co_await Wait::Until([&] { return !Starter_Kitchen::Instance() || bool(place = FindImpatient()); });
      if (place) Rekey(*place, TutorialTargetType::gift_battle_1);
    } else if (step == 2) {
      // The kitchen stands still here, so the step points only at a customer who is already there.
      if (const Ref<Place_Visitor> place = Starter_Kitchen::Instance() ? FindShowingOrder(HotdogOrder) : nullptr) {
        Rekey(*place, TutorialTargetType::kitchen_oyster);
      } else {
        co_await Wait::NextFrame();
        if (const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance()) tutorial->EmitEvent("skip");
      }
    }
  }

 private:
  static constexpr const char* HotdogOrder = "Hotdog02";

  /// Bad, not yet angry: an angry customer is about to leave.
  static Ref<Place_Visitor> FindImpatient() {
    for (const Ref<Place_Visitor>& place : Starter_Kitchen::Instance()->Place_Visitors()) {
      const Ref<Visitor>& visitor = place->CurrentVisitor;
      if (visitor && visitor->Mood == Visitor::MoodState::Bad) return place;
    }
    return {};
  }
};

class TutorialKitchenDonutsKit final : public ITutorialKit {
 public:
  Task<> HandleStepChange(State_Tutorial_Step, int step) override {
    switch (step) {
      case 0:
      case 1: {
        // The greeting shows the dough without letting it be tapped; the next step lets it. A kitchen without the
        // dough's target could show neither, so the step is not set up rather than left waiting over nothing.
        const Ref<TutorialUITarget> dough = TutorialUITarget::Find(TutorialTargetType::kitchenDonuts_1);
        if (!dough) throw std::runtime_error("the first kitchen's dough carries no tutorial target");
        dough->IsRaycastLocationValid = step == 1;
        break;
      }
      case 4:
        co_await TutorialHelper::SetupOderUITarget("Donut01", TutorialTargetType::KitchenDonuts_6, OrderSizeRatio);
        break;
      case 6:
        // The shake's customer is the level's third: the step waits for them rather than pointing nowhere.
        co_await TutorialHelper::SetupOderUITarget("ShakeReady", TutorialTargetType::KitchenDonuts_7, OrderSizeRatio);
        break;
      default: break;
    }
  }
};

/// A step of a region's first lesson that points at the customer who orders its dish.
struct OrderStep {
  int Step;
  const char* Order;
  TutorialTargetType Key;
};

/// Keys a new target over the first customer who orders the step's dish, waiting for one to come. The scan skips
/// customers served in full or still walking, unless `AnyCustomer`, which keys the first who shows the order at all.
template <const auto& Steps, bool AnyCustomer = false>
class OrderStepsKit final : public ITutorialKit {
 public:
  Task<> HandleStepChange(State_Tutorial_Step, int step) override {
    for (const OrderStep& row : Steps) {
      if (row.Step != step) continue;
      if (!AnyCustomer) {
        co_await TutorialHelper::SetupOderUITarget(row.Order, row.Key, OrderSizeRatio);
        co_return;
      }
      const Ref<Place_Visitor> place = co_await FindOrderPlace(row.Order);
      if (!place) co_return;
      const Ref<SceneObject> marker = SceneObject::Create("Tutorial", Ref<Transform>(&place->GetTransform()));
      marker->GetTransform().SetSize(place->GetTransform().Size() * OrderSizeRatio);
      marker->GetTransform().SetAnchoredPosition({0, 0});
      marker->AddComponent<TutorialUITarget>()->SetupKey(row.Key);
      co_return;
    }
  }
};

using K = TutorialTargetType;
// The first lessons of the regions: the keys name slots of the lessons' step data, not dishes, so cities share them.
constexpr OrderStep PizzaSteps[] = {{4, "Pizza01", K::kitchen_rome_balloonOrder},
                                    {8, "GelatoBlue", K::kitchen_rome_glassOrder}};
constexpr OrderStep SushiSteps[] = {{5, "Sushi00", K::kitchen_strawberryOrder}};
constexpr OrderStep GyrosSteps[] = {{5, "Gyros00", K::kitchen_popcornOrder}};
constexpr OrderStep GalaktoburekoSteps[] = {{5, "Galaktobureko00", K::kitchen_cementDollOrder}};
constexpr OrderStep GemistaSteps[] = {{3, "Gemista02", K::kitchen_kiltOrder}};
constexpr OrderStep SandwichesSteps[] = {{6, "Sandwich00", K::kitchen_pinkRibandOrder},
                                         {11, "Pelmeni00", K::kitchen_bridalDressOrder}};
constexpr OrderStep MeatSteps[] = {{7, "Pork04", K::kitchen_bridalCakeOrder}};
constexpr OrderStep SturgeonSteps[] = {{6, "BakedSturgeon02", K::kitchen_jamCookiesOrder}};
constexpr OrderStep WokRiceSteps[] = {{7, "WokRice01", K::kitchen_riceOrder}};
constexpr OrderStep DuckSteps[] = {{4, "Duck01", K::kitchen_barbecueJamOrder}};
constexpr OrderStep Bangkok1_1Steps[] = {{5, "BarbecueC00", K::kitchen_soapOrder},
                                         {6, "ShakeReady", K::kitchen_scentOrder}};
constexpr OrderStep Bangkok2_1Steps[] = {{4, "Fish00", K::kitchen_argilOrder},
                                         {8, "Noodles00", K::kitchen_vaseArgilOrder},
                                         {9, "CoconutMilkReady", K::kitchen_fullArgilOrder}};
constexpr OrderStep Bangkok3_1Steps[] = {{4, "RiceSoybean00", K::kitchen_pandaOrder},
                                         {8, "Crabs00", K::kitchen_penguinOrder},
                                         {9, "CoctailReady", K::kitchen_mushroomOrder}};
constexpr OrderStep Rome3_2Steps[] = {{4, "Risotto00", K::kitchen_rome_candleOrder},
                                      {8, "Bruschetta00", K::kitchen_rome_boxOrder},
                                      {9, "EspressoReady", K::kitchen_duckOrder}};

using TutorialKitchenPizzaKit = OrderStepsKit<PizzaSteps, true>;
using TutorialKitchenSushiKit = OrderStepsKit<SushiSteps>;
using TutorialKitchenGyrosKit = OrderStepsKit<GyrosSteps>;
using TutorialKitchenGalaktoburekoKit = OrderStepsKit<GalaktoburekoSteps>;
using TutorialKitchenGemistaKit = OrderStepsKit<GemistaSteps>;
using TutorialKitchenSandwichesKit = OrderStepsKit<SandwichesSteps>;
using TutorialKitchenMeatKit = OrderStepsKit<MeatSteps>;
using TutorialKitchenSturgeonKit = OrderStepsKit<SturgeonSteps>;
using TutorialKitchenWokRiceKit = OrderStepsKit<WokRiceSteps>;
using TutorialKitchenDuckKit = OrderStepsKit<DuckSteps>;
using TutorialBangkok1_1Kit = OrderStepsKit<Bangkok1_1Steps>;
using TutorialBangkok2_1Kit = OrderStepsKit<Bangkok2_1Steps>;
using TutorialBangkok3_1Kit = OrderStepsKit<Bangkok3_1Steps>;
using TutorialRome3_2Kit = OrderStepsKit<Rome3_2Steps>;

REGISTER_TUTORIAL_KIT(TutorialNames::KitchenDonuts, TutorialKitchenDonutsKit);
REGISTER_TUTORIAL_KIT(TutorialNames::KitchenBurgers, TutorialKitchenBurgersKit);
REGISTER_TUTORIAL_KIT(TutorialNames::KitchenSoup, TutorialKitchenSoupKit);
REGISTER_TUTORIAL_KIT("NewMachine_Pancakes", TutorialNewMachine_PancakesKit);
REGISTER_TUTORIAL_KIT("NewOrder_Donut03", TutorialNewOrder_Donut03Kit);
REGISTER_TUTORIAL_KIT("NewOrder_Hotdog02", TutorialNewOrder_Hotdog02Kit);
REGISTER_TUTORIAL_KIT("NewOrder_FryingReady", TutorialNewOrder_FryingReadyKit);
REGISTER_TUTORIAL_KIT("NewOrder_PancakesCombine02", TutorialNewOrder_PancakesCombine02Kit);
REGISTER_TUTORIAL_KIT("NewOrder_Soup01", TutorialNewOrder_Soup01Kit);
REGISTER_TUTORIAL_KIT(TutorialNames::SuddenBurnt, TutorialSuddenBurntKit);
REGISTER_TUTORIAL_KIT(TutorialNames::NewCombo, TutorialNewComboKit);
REGISTER_TUTORIAL_KIT(TutorialNames::GiftBattle, TutorialGiftBattleKit);
REGISTER_TUTORIAL_KIT("KitchenPizza", TutorialKitchenPizzaKit);
REGISTER_TUTORIAL_KIT("KitchenSushi", TutorialKitchenSushiKit);
REGISTER_TUTORIAL_KIT("KitchenGyros", TutorialKitchenGyrosKit);
REGISTER_TUTORIAL_KIT("KitchenGalaktobureko", TutorialKitchenGalaktoburekoKit);
REGISTER_TUTORIAL_KIT("KitchenGemista", TutorialKitchenGemistaKit);
REGISTER_TUTORIAL_KIT("KitchenSandwiches", TutorialKitchenSandwichesKit);
REGISTER_TUTORIAL_KIT("KitchenMeat", TutorialKitchenMeatKit);
REGISTER_TUTORIAL_KIT("KitchenSturgeon", TutorialKitchenSturgeonKit);
REGISTER_TUTORIAL_KIT("KitchenWokRice", TutorialKitchenWokRiceKit);
REGISTER_TUTORIAL_KIT("KitchenDuck", TutorialKitchenDuckKit);
REGISTER_TUTORIAL_KIT("Bangkok1_1", TutorialBangkok1_1Kit);
REGISTER_TUTORIAL_KIT("Bangkok2_1", TutorialBangkok2_1Kit);
REGISTER_TUTORIAL_KIT("Bangkok3_1", TutorialBangkok3_1Kit);
REGISTER_TUTORIAL_KIT("Rome3_2", TutorialRome3_2Kit);

}  // namespace
