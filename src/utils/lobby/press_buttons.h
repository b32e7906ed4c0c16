#pragma once

#include "base/disposable.h"
#include "engine/input/pointer.h"
#include "engine/scene/component.h"

/// A button that acts while the pointer is still down, on one real-time timer that a release or disabling drops.
class HoldButton : public Component, public IPressHandler {
 public:
  void Describe(Fields& f) override { f("OnPressFirstDelay", OnPressFirstDelay); }

  void OnPointerDown(const PointerEvent&) final;
  void OnPointerUp(const PointerEvent&) final { Release(); }

  float OnPressFirstDelay = 0.2f;

 protected:
  virtual void OnPressed() = 0;
  virtual void OnReleased() {}
  /// Keeps the timer until the release; if that has already come, drops it.
  void Hold(const Disposable& timer);
  void AfterFirstDelay(Action<> action);

 private:
  void OnDisable() final { Release(); }
  void Release();

  bool _buttonPressed = false;
  Disposable _timer;
};

/// Hold to repeat: acts at the press, and then in a steady beat that begins after the first delay.
class PressedButton final : public HoldButton {
 public:
  void Describe(Fields& f) override;

  float OnPressDelay = 0.3f;
  Action<> DoWhilePressed;

 private:
  void OnPressed() override;
  void StartRepeating();
};

/// Long press: acts once, with true, when held for the delay; at once if that is 0. A release after that acts
/// with false, so that what the hold opened closes again; a short tap acts not at all.
class PressingButton final : public HoldButton {
 public:
  Action<bool> DoWhenPressed;

 private:
  void OnPressed() override;
  void OnReleased() override;
  void Act();

  bool _acted = false;
};

/// A long press that always goes through its timer, so even without a delay it acts a frame later.
class ButtonDelayedButton final : public HoldButton {
 public:
  Action<> DoWhenPressed;

 private:
  void OnPressed() override;
};
