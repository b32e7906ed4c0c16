#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class CanvasGroup;
class ScopeLockIndicator;

/// The lobby's busy overlay. It shows while its count is above 0.
class IIndicator {
 public:
  virtual void Inc() = 0;
  virtual void Dec() = 0;
  virtual void Clear() = 0;
  [[nodiscard]] ScopeLockIndicator ScopeLock();

 protected:
  ~IIndicator() = default;
};

/// Holds an indicator, if there is one, visible for its own lifetime.
class ScopeLockIndicator {
 public:
  explicit ScopeLockIndicator(Ref<IIndicator> indicator) : _indicator(std::move(indicator)) {
    if (_indicator) _indicator->Inc();
  }
  ScopeLockIndicator(ScopeLockIndicator&&) = default;
  ~ScopeLockIndicator() {
    if (_indicator) _indicator->Dec();
  }

 private:
  Ref<IIndicator> _indicator;
};

class Indicator final : public Component, public IIndicator {
 public:
  /// While the store's own purchase sheet is up, the game waits on the player, not on a server: the overlay keeps
  /// its count but stays out of sight, so that it does not peek past the sheet.
  static void HoldBack(bool held);

  void Describe(Fields& f) override;

  void Inc() override { SetCount(_count + 1); }
  void Dec() override { SetCount(_count - 1); }
  void Clear() override { SetCount(0); }

 private:
  void OnWake() override { SetCount(_count); }
  void OnEnable() override;
  void OnDisable() override { _fade.Kill(); }
  void SetCount(int count);
  void OnDestroy() override;

  Ref<CanvasGroup> _canvasGroup;
  Tween _fade;
  int _count = 0;
};
