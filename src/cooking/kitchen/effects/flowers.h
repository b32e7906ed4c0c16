#pragma once

#include <vector>

#include "utils/cooking/holder_instances.h"

class Controller_Cooking_Swf_Sequence_Loop;
class FoodPlacer;
class Time_Swf_Sequence_Player_By_Machine;
class Trigger_Delayed;
struct Booster_StateChange;

/// The look of a flower bed that grows with a machine: resting and asking for water, or growing with its loops and
/// emitters. Once the no-overcook booster has been used, the bed stays in a booster mode where a tap restarts it.
class Controller_Flowers_Anim final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void EnableAction();
  void DisableAction();
  void BoosterAction();
  void BoosterTap();

  bool IsBoosterActivated = false;
  bool IsInitialized = false;

  std::vector<Ref<Controller_Cooking_Swf_Sequence_Loop>> LoopAnimControllers;
  std::vector<Ref<SceneObject>> Emitters;
  Ref<SceneObject> Effect;
  Ref<SceneObject> WateringIndicator;
  /// The station's delayed trigger, if it has one: booster mode waits for its delay.
  Ref<Trigger_Delayed> Trigger;

 private:
  void OnEnable() override;
  void OnDestroy() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnBoosterStateChange(const Booster_StateChange& e);

  void BasePose(bool state);
  void SetEmitters(bool active);
  void BoosterReady();
  void BoosterDelayCompleted();
  void BoosterPose();

  bool _disabled = false, _enabled = false;
  bool _boosterClick = false;
};

/// The watering tap of a flower bed: while the bed asks for water, it waters the bed and starts it growing.
class Processor_Flowers_Tap final : public Holder_Instances<Processor_Flowers_Tap> {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void Tap();

  std::vector<Ref<Time_Swf_Sequence_Player_By_Machine>> FlowersAnims;
  std::vector<Ref<Controller_Cooking_Swf_Sequence_Loop>> FlowerLoops;
  Ref<SceneObject> WaterIndicator;
  Ref<SceneObject> Effect;
  Ref<FoodPlacer> WaterPlacer;
  Ref<Controller_Flowers_Anim> AnimController;
};
