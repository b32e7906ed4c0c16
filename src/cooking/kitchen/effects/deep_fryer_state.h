#pragma once

#include <map>
#include <string>
#include <vector>

#include "utils/cooking/holder_instances.h"

class FoodPlacer;
class Indicator_Fill;
class VectorClip;
struct Kitchen_FoodReplace;
struct Kitchen_Overcook;
struct Kitchen_SecondChanceOvercook;

/// The oil of a deep fryer gets dirty after a number of fryings, or at once when a food burns in it. A dirty fryer
/// takes no food until a tap on it has cleaned it.
class Controller_Deep_Fryer_State final : public Holder_Instances<Controller_Deep_Fryer_State> {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  /// Only a placer of this fryer, into a clean fryer whose baskets are all free.
  void TryPlaceFood(const Ref<FoodPlacer>& placer);
  /// The scene's way in: the placer of this fryer for that food type.
  void TryPlaceFoodOf(std::string foodType);
  void Clear();

  bool IsDirty() const { return _currentCount >= CountPerCycle || _overcooked; }
  bool IsBusy() const { return _isBusy; }
  int CurrentCount() const { return _currentCount; }
  bool IsCleaning() const;
  /// The placers that would take food now; none while dirty or frying.
  std::vector<Ref<FoodPlacer>> ReadyPlacers() const;
  /// The button that cleans the fryer, while it is dirty and waits for that tap.
  Ref<Component> CleaningTap() const;

  int CountPerCycle = 4;
  std::vector<Ref<FoodPlacer>> Placers;
  Ref<SceneObject> NormalState;
  Ref<SceneObject> DirtyState;
  Ref<SceneObject> Oil;
  Ref<SceneObject> GrillTapArea;
  std::vector<std::string> FoodTypes;
  std::vector<Ref<SceneObject>> FoodTapAreas;
  Ref<Indicator_Fill> Indicator;
  Ref<VectorClip> CleaAnim;
  Ref<VectorClip> OilAnim;

 private:
  void OnWake() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnOvercook(const Kitchen_Overcook& e);
  void OnFoodReplace(const Kitchen_FoodReplace& e);
  void OnSecondChance(const Kitchen_SecondChanceOvercook& e);
  void OnClipStopped(VectorClip& clip);

  bool AllPlacesFree() const;
  void FreeFryer(bool count);
  void UpdateView();
  void UpdateTapAreas();
  void UpdateState();

  int _currentCount = 0;
  bool _isBusy = false;
  std::string _currentFood;
  std::map<std::string, Ref<SceneObject>> _foodTapAreas;
  bool _overcooked = false;
};
