#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/object.h"
#include "cooking/state/config/visitor_info.h"

class Starter_Kitchen;
struct Tutorial_Change;

/// The kitchen's arm of a running lesson: it calls the lesson's customers on cue and gives them the lesson's orders in
/// place of the generated ones. One serves each kitchen scene.
class Processor_Kitchen_Tutorial final : public Object {
 public:
  explicit Processor_Kitchen_Tutorial(Ref<Starter_Kitchen> kitchen) : _kitchen(std::move(kitchen)) {}

  /// The processor of the kitchen that runs now, made for it on first use; null outside a kitchen.
  static Processor_Kitchen_Tutorial* Instance();
  /// The kitchen scene ends: its processor stops listening to the lessons.
  static void Release();

  void Init();
  void DeInit();
  ~Processor_Kitchen_Tutorial() override { DeInit(); }

  /// Lays out the foods of a combo lesson; false when the level offers none. A lesson whose steps wait for named
  /// orders lays out exactly those, in their order, or nothing when the kitchen has no place for one of them.
  bool TryInitComboTutorial(std::string_view tutorialName, int foodsSpawn);
  /// The orders that the lesson's steps wait for, in step order.
  static std::vector<std::string> AwaitedOrders(std::string_view tutorialName);
  /// The order of the next customer while a lesson runs, or none to let the level's own come.
  std::optional<OrderInfo> TryPopTutorialVisitorOrder();

  OrderInfo GetComboTutorialOrder(std::string_view tutorialName);
  OrderInfo GetDazzlerTutorialOrder();
  OrderInfo GetOnlyTutDishOrders();
  OrderInfo GetTutorialOrder();
  static void ReplaceCheapestDishInOrderBy(OrderInfo& order, const std::string& food);
  /// As above, but the first place that holds `food` is left alone and the winner becomes `secondFood`.
  static void ReplaceCheapestSecondDishInOrderBy(OrderInfo& order, const std::string& food,
                                                 const std::string& secondFood);

  static bool IsComboTutorial(std::string_view name);
  static bool IsDazzlerTutorial(std::string_view name);
  /// The event lessons whose customers order exactly the lesson's dishes.
  static bool IsEventDishTutorial(std::string_view name);
  /// Whether a new customer of the running lesson skips the walk to the counter.
  static bool CanVisitorForceMove();

  bool IsTutorialVisitorsSpawned = false;

 private:
  void OnTutorialChange(const Tutorial_Change& e);
  void SpawnOneVisitorNow();
  // Kitchens whose lessons set their machines up: a grill that finishes at once, juice inputs that stand
  // ready, pies that wait on their racks.
  static void FinishGrillCooking();
  static void FillJuiceInputs();
  static void PlaceReadyPies();

  Ref<Starter_Kitchen> _kitchen;
  std::vector<std::string> _foodsForCombo;
  bool _comboPrepared = false;
  int _comboTutorOrderIndex = -1;
  int _dazzlerTutorOrderIndex = -1;
  std::optional<std::vector<std::string>> _dazzlerTutorialOrders;
};
