#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/event_list.h"

class FoodPlace;
struct Kitchen_FoodPlace_PlaceFreed;
struct Kitchen_FoodPlace_SomethingPlaced;
struct Kitchen_SomethingTrashed;

/// A highlight over a group of food places, shown a moment after they hold a food or dish it is meant for, and hidden
/// when other foods appear or the places empty.
class Highlight_Food : public Component {
 public:
  void Describe(Fields& f) override;

  /// Whether the highlight is shown. Switching on restarts the delay before it shows; off hides it at once.
  bool HighlightActive() const;
  void SetHighlightActive(bool active);
  /// Looks at the whole group again.
  void CheckPlaceGroup();
  static bool PlaceContainHighlightedElement(const FoodPlace& place, const std::vector<std::string>& names,
                                             bool useDish);

  /// Its checks run only while this is set.
  bool IsHighlightActive = true;
  std::vector<Ref<FoodPlace>> Places;
  Ref<SceneObject> Highlight;
  std::vector<std::string> HighlightEnableFoods;
  bool UseDishForEnableFoods = false;
  std::vector<std::string> HighlightDisableFoods;
  bool UseDishForDisableFoods = false;
  /// A disabling name switches off only when no enabling one is there.
  bool DisableIfNotAnyEnableFoods = false;
  bool DisableIfPlacersEmpty = false;
  float HighlightDelay = 1;
  EventList<> OnHighlightActivateSideEffects;

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void OnPlaced(const Kitchen_FoodPlace_SomethingPlaced& e);
  void OnFreed(const Kitchen_FoodPlace_PlaceFreed& e);
  void OnTrashed(const Kitchen_SomethingTrashed& e);
  void CheckIfWatched(const Ref<FoodPlace>& place);

  float _timer = 1;
  bool _delayEnded = true;
};

/// A highlight that lasts only while a fried food lies in the frying places.
class Fry_Food_Highlight_Until final : public Highlight_Food {
 public:
  void Describe(Fields& f) override;

  std::vector<Ref<FoodPlace>> FryPlaces;
  std::vector<std::string> FryFoods;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnPlaced(const Kitchen_FoodPlace_SomethingPlaced& e);
  void OnFreed(const Kitchen_FoodPlace_PlaceFreed& e);
  void OnPlaceChanged(const Ref<FoodPlace>& place);
};
