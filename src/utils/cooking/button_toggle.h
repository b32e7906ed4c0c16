#pragma once

#include "engine/scene/event_list.h"

/// Turns the button of its object into a switch that shows one of two objects.
class Button_Toggle final : public Component {
 public:
  void Describe(Fields& f) override;

  /// Raises nothing and makes no sound.
  void ChangeState(bool state);
  /// Shows the state again.
  void OnStateChanged();

  bool State = false;
  Ref<SceneObject> OnSprite;
  Ref<SceneObject> OffSprite;
  /// After the player has switched it.
  EventList<> OnChanged;

 private:
  /// How many frames it waits for both objects to be assigned.
  static constexpr int MaxCheckCount = 60;

  void OnWake() override;
  void OnClicked();
  bool TryShowState();
  Task<> RetryShowingState();

  Task<> _retry;
};
