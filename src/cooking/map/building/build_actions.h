#pragma once

#include <vector>

#include "engine/input/pointer.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/event_list.h"
#include "engine/tween/tween.h"
#include "utils/cooking/audio_event.h"

class BuildItem;
class BuildSlot;
class Image;
class ParticleSystem;
class VectorClip;
struct ExtraContent_StepCompleted;

/// What an item does as it is built: found on the item and below it, run in that order.
class Base_Build_Action : public Component {
 public:
  void Describe(Fields& f) override;

  virtual void UpgradeAction() = 0;

  /// The delay of the delayed actions, in seconds.
  int AppendInterval = 1;

 protected:
  void OnDisable() override;

  TweenSequence _seq;
};

/// The construction: after the delay the clip plays, with `AtAnimationDeactivate` hidden until it ends.
class Animation_Build_Action final : public Base_Build_Action {
 public:
  void Describe(Fields& f) override;
  void UpgradeAction() override;

  Ref<VectorClip> SwfClipController;
  std::vector<Ref<SceneObject>> AtAnimationDeactivate;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnClipStopped(VectorClip&);
  void Play();

  bool _awaitingEnd = false;
};

class Audio_Build_Action final : public Base_Build_Action {
 public:
  void Describe(Fields& f) override;
  void UpgradeAction() override;

  AudioEvent Event = AudioEvent::UpgradeChanged;
};

class Particles_Build_Action final : public Base_Build_Action {
 public:
  void Describe(Fields& f) override;
  void UpgradeAction() override;

  Ref<ParticleSystem> Particles;
};

/// Asks the map's camera to come to this object.
class Move_Build_Action_Camera final : public Base_Build_Action {
 public:
  void UpgradeAction() override;
};

/// The bar that fills while a variant item is held down; full, it calls its action.
class BuildTimer : public Component {
 public:
  void Describe(Fields& f) override;

  void StartTimer(Action<> action);
  void StopTimer() { _running = false; }
  bool IsRunning() const { return _running; }

  float Duration = 1.5f;
  Ref<Image> BarImage;

 private:
  void OnUpdate() override;

  bool _running = false;
  float _elapsed = 0;
  Action<> _action;
};

/// The bar with the slot's level pictured beside it.
class Timer_Modified_Build final : public BuildTimer {
 public:
  void Describe(Fields& f) override;

  void SetIcon(const Sprite& sprite);

  Ref<Image> Icon;
};

/// As its item shows, unlocks another slot, and may build one of that slot's items there.
class Slot_Unlock_Build final : public Component {
 public:
  void Describe(Fields& f) override;

  void UnlockSlot();
  void UnlockAction();

  Ref<BuildSlot> UnlockableSlot;
  Ref<BuildItem> UnlockableItem;
  float Delay = 0;

 private:
  TweenSequence _seq;
};

/// Scene reactions to the event's reward steps.
class Action_Progress_Depended_Build final : public Component {
 public:
  struct Progress {
    int Step = 0;
    EventList<> Action;

    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;

  std::vector<Progress> StepsList;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnStepCompleted(const ExtraContent_StepCompleted& e);
};

/// A touch here counts as a touch of the map: it closes the build window.
class Event_Map_Click final : public Component, public IPressHandler {
 public:
  void OnPointerDown(const PointerEvent&) override;
};
