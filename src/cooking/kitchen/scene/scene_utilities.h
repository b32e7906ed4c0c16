#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/event_list.h"

class FoodPlacer;
class Level;
class ParticleSystem;
struct Pause_OnPauseChanged;

/// Puts a transform at a set place, locally (its anchored position) or in the world.
class Transform_Setup final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void Setup();
  bool CheckDescription() const;

  Ref<::Transform> Transform;
  Vector3 TargetPosition;
  bool InvokeOnAwake = false;
  bool InvokeOnStart = false;
  bool Local = false;

 protected:
  void OnWake() override;
  void OnStart() override;
};

/// Stops a particle system while the game is paused and lets it play on after.
class Pause_Stop_Particles_On final : public Component {
 public:
  void Describe(Fields& f) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnPauseChanged(const Pause_OnPauseChanged& e);

  Ref<ParticleSystem> _particleSystem;
};

/// Keeps its object only until a map level is won.
class Finish_Deactivate_On_Level final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<::Level> Level;

 protected:
  void OnWake() override;
};

/// Runs its action each time its object is switched on.
class Enable_Action_On final : public Component {
 public:
  void Describe(Fields& f) override;
  EventList<> Action;

 protected:
  void OnEnable() override { Action.Invoke(); }
};

/// Runs its action each time its object is switched off.
class Disable_Action_On final : public Component {
 public:
  void Describe(Fields& f) override;
  EventList<> Action;

 protected:
  void OnDisable() override { Action.Invoke(); }
};

/// Lets scene events switch a placer's placing by itself.
class Helper_Food_Placer final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void SetAutoPlace(bool active);

  Ref<::FoodPlacer> FoodPlacer;
};

/// The objects of the world map that carry the towns' names.
struct Naming_Objects_For {
  Ref<SceneObject> City_World_Map;
  Ref<SceneObject> Counter_City_Achievement;
  std::vector<std::string> CityNames;
  void Describe(Fields& f);
};
