#pragma once

#include <memory>
#include <vector>

#include "base/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/event_list.h"

class BuildIcon;
class BuildSlot;
class BuildTimer;
class IBuildDataProvider;
class Map_Centering;
class Region_Build;
class Trigger_Long_Press_Event;
class Window_Build;
struct Camera_CenteringForce;
struct ExtraContent_MarksUpdate;
struct Tutorial_Finish;

/// The renovation of one map: it makes the data provider, brings every slot to its state, unlocks slots, arms the
/// long press on variant items and opens the build window.
class Controller_Build : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  IBuildDataProvider* BuildData() const { return _buildData.get(); }
  Ref<Window_Build> Window();
  void OpenWindowForSlot(BuildSlot& slot);
  void SetupInputControllerToVariantSlots(bool force);
  /// After a slot's own purchase.
  virtual void UpdateProgress(const Ref<BuildIcon>& mark) { UpdateState(); }
  virtual void UpdateState() {}
  /// The window's Find: a level to earn points on.
  virtual void OnFind() {}
  /// Authoring aids: take the active slots below as the map's slots (when there are any), and hide every effect.
  void FindBuildSlots();
  void HideAllEffects();
  bool CheckDescription() const;

  std::vector<Ref<BuildSlot>> BuildSlots;
  Ref<Window_Build> WindowBuild;
  Ref<SceneObject> BuildTimerTemplate;

 protected:
  virtual void InitializeData() {}
  void OnStart() override;
  void OnDestroy() override;
  void OnMarksUpdate(const ExtraContent_MarksUpdate&) { UpdateState(); }

  std::unique_ptr<IBuildDataProvider> _buildData;

 private:
  bool _subscribed = false;
};

/// A city map with renovation: build points, regions unlocked by the city's recommendations, and its first lesson.
class Controller_City_Build final : public Controller_Build {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void UpdateState() override;
  void UpdateProgress(const Ref<BuildIcon>& mark) override;
  void OnFind() override;
  void StartTutorial();
  int GetUpgradeLvl(int region, int index);
  /// For scene bindings: arms the restaurant's tap again, whether its look shows yet or not.
  void ReInitCafe() { SetupInputControllerToVariantSlots(true); }

  std::vector<Ref<Region_Build>> Regions;
  EventList<> TutorialAction, TutorialCompleteAction;

 private:
  void InitializeData() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void OnTutorialFinish(const Tutorial_Finish&) { TutorialCompleteAction(); }

  bool _isTutorialStarted = false;
  bool _tutorialSubscribed = false;
  float _startTutorialTime = 0;
  float _startTutorialTimeDelay = 2;
};

/// The renovation event's map: slots open as the slots they wait for reach their levels.
class Controller_Event_Build final : public Controller_Build {
 public:
  void UpdateState() override;
  void UpdateProgress(const Ref<BuildIcon>& mark) override;

 private:
  void InitializeData() override;
};

/// The long press on a variant item: a bar fills, and a full bar opens the rebuild panel.
class Controller_Build_Input {
 public:
  Controller_Build_Input(Controller_Build& controller, BuildSlot& slot, Ref<SceneObject> timerTemplate,
                         Ref<Trigger_Long_Press_Event> trigger)
      : _buildController(&controller),
        _currentSlot(&slot),
        _timerPrefab(std::move(timerTemplate)),
        _trigger(std::move(trigger)) {}

  void StartBar();
  void StopBar();
  Ref<BuildTimer> GetTimer();
  void OnTimerFinish();

 private:
  Ref<Controller_Build> _buildController;
  Ref<BuildSlot> _currentSlot;
  Ref<SceneObject> _timerPrefab;
  Ref<BuildTimer> _currentTimer;
  Ref<Trigger_Long_Press_Event> _trigger;
};

/// Brings the map's camera to the renovation and to whatever a build asks it to show.
class Controller_Build_Map_Camera final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  static Ref<Controller_Build_Map_Camera> Instance();
  void CenterOnSelf();
  void CenterOn(const Transform& target);

  bool CenterCameraOnStart = true;

 private:
  void OnWake() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void OnCameraCenteredForce(const Camera_CenteringForce& e);

  Ref<Map_Centering> _centeringMap;
  bool _startCenteringComplete = false;
};
