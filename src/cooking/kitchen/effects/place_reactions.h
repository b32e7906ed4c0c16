#pragma once

#include <string>
#include <vector>

#include "engine/scene/event_list.h"
#include "utils/cooking/audio_event.h"

class FoodPlace;
class FoodPlacer;
class VectorClip;
struct Kitchen_FoodPlace_PlaceFreed;
struct Kitchen_FoodPlace_SomethingPlaced;
struct Kitchen_PlaceFood;

/// Shows an empty picture, or one of several filling pictures, by how many of its places are busy.
class Object_State_Place final : public Component {
 public:
  void Describe(Fields& f) override;
  void ChangeState();
  /// For the content check: a free picture is needed.
  bool CheckDescription() const;

  std::vector<Ref<FoodPlace>> Placed;
  Ref<SceneObject> FreeState;
  /// From the least filled to the most.
  std::vector<Ref<SceneObject>> FillingState;
  bool AutoUpdate = false;

 private:
  void OnWake() override { ChangeState(); }
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;
  void OnPlaced(const Kitchen_FoodPlace_SomethingPlaced&) { ChangeState(); }
  void OnFreed(const Kitchen_FoodPlace_PlaceFreed&) { ChangeState(); }
};

/// Plays a sound when one placer puts food, or food of one type, on the kitchen.
class Place_Audio_On final : public Component {
 public:
  void Describe(Fields& f) override;
  /// For the content check: a placer and a sound are needed.
  bool CheckDescription() const;

  Ref<FoodPlacer> Placer;
  AudioEvent Audio = AudioEvent::Unknown;
  /// Empty: any food.
  std::string Food;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnPlaceFood(const Kitchen_PlaceFood& e);
};

/// Runs the event of the player's upgrade level, or hides itself while its kit is locked.
class Action_Upgrade_Depended final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void Setup();
  void SetLevel(int level);

  std::string Upgrade;
  std::string Kit;
  /// One for each upgrade level.
  std::vector<EventList<>> Level;
  bool InvokeOnAwake = false;
  bool InvokeOnStart = false;

 private:
  void OnWake() override;
};

/// Runs its event in every frame in which a clip shows one frame.
class Action_Swf_Frame_Depended final : public Component {
 public:
  void Describe(Fields& f) override;

  int Frame = 0;
  Ref<VectorClip> FrameClipController;
  EventList<> Action;

 private:
  void OnUpdate() override;
};
