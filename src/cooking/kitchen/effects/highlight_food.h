#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

class FoodPlace;
struct Kitchen_FoodPlace_PlaceFreed;
struct Kitchen_FoodPlace_SomethingPlaced;

/// A highlight over food places, shown a moment after one of them holds a food it is meant for.
class Highlight_Food : public Component {
 public:
  void Describe(Fields& f) override;

  /// Restarts the delay before the highlight shows; false hides it at once.
  void SetHighlightActive(bool active);
  bool HighlightActive() const { return _pending || _shown; }
  /// Shows the highlight when some place holds one of its foods, hides it otherwise.
  void CheckPlaceGroup();
  bool IsShown() const { return _shown; }

  /// Its checks run only while this is set.
  bool IsHighlightActive = true;
  std::vector<Ref<FoodPlace>> Places;
  std::vector<std::string> Foods;
  Ref<SceneObject> Highlight;
  float Delay = 0.6f;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  bool _pending = false;
  bool _shown = false;
  float _timer = 0;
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
