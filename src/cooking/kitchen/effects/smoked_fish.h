#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

class FoodPlace;
class FoodPlacer;
struct Kitchen_SecondChanceOvercook;

/// A smoker whose places are loaded one portion at a time, smoke together once all are loaded, and are emptied
/// together into their target places by one tap, which also clears burnt fish.
class Controller_Smoked_Fish final : public Component {
 public:
  struct Settings_Type {
    void Describe(Fields& f);

    /// What a loaded place is combined with to start smoking.
    std::string FoodType;
    Ref<FoodPlacer> Placer;
    std::vector<Ref<::FoodPlace>> TargetPlaces;
  };

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void TryPlaceFood(int index);
  void ProcessMainTapArea();
  bool TryStartCooking();
  void TryPlaceForTargetPlaces();
  bool IsBurnt() const;
  bool IsAllPlacesFree() const;
  bool IsAllPlacesRaw() const;
  bool CanPlaceBaseFood() const { return _canPlaceBaseFood; }

  std::vector<Settings_Type> Settings;
  std::vector<Ref<::FoodPlace>> CookingPlaces;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnSecondChance(const Kitchen_SecondChanceOvercook&) { ProcessMainTapArea(); }

  bool _canPlaceBaseFood = true;
};
