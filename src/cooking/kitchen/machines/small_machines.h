#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class FoodPlacer;
class Group_Food_Place;
class Group_Tap_Selection_Src;
class Text;
struct Booster_CountChange;

/// The cake stand: it shows the stock of the cakes booster, and gives cakes only while some are left.
class Machine_Cakes final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<Text> CountText;
  Sprite FullSpr, EmptySpr;
  Ref<SceneObject> Root;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnCountChange(const Booster_CountChange& e);
  void UpdateView();

  bool _subscribed = false;
};

/// An oven that a tap fills, and a later tap empties onto plates.
class SimpleOven final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void OnTap();
  /// Names a missing reference, while the debug gate is open.
  void Validate();

  Ref<FoodPlacer> Placer;
  Ref<Group_Food_Place> PlaceGroup;
  Ref<Group_Tap_Selection_Src> PlacesSrcGroup;
  Ref<Group_Food_Place> PlatePlacesGroup;
};
