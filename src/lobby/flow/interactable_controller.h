#pragma once

#include <memory>
#include <utility>

#include "base/reactive_property.h"
#include "base/singleton.h"

/// Counts the locks on map taps and on the camera's pan and zoom: any number of presentations can hold them at once,
/// and release them in any order.
class InteractableController {
 public:
  /// Releases its lock when disposed or destroyed.
  class Scope {
   public:
    Scope(InteractableController& owner, int& counter);
    Scope(Scope&& other) noexcept
        : _owner(std::exchange(other._owner, nullptr)),
          _alive(std::move(other._alive)),
          _counter(std::exchange(other._counter, nullptr)),
          _generation(other._generation) {}
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope() { Dispose(); }
    void Dispose();

   private:
    InteractableController* _owner;
    // A scope can outlive its controller: a presentation's task may end only after the globals are gone.
    std::shared_ptr<const bool> _alive;
    int* _counter;
    /// A scope of a lobby that has closed releases nothing in the next.
    int _generation = 0;
  };

  InteractableController() = default;
  InteractableController(const InteractableController&) = delete;
  InteractableController& operator=(const InteractableController&) = delete;
  ~InteractableController() { *_alive = false; }

  static InteractableController* Instance() { return &Global<InteractableController>(); }

  ReadOnlyReactiveProperty<bool> InteractableUI() const { return _interactableUI; }
  ReadOnlyReactiveProperty<bool> InteractablePanAndZoom() const { return _interactablePanAndZoom; }
  /// Free exactly at 0: a release without its lock blocks too.
  bool IsInteractableUI() const { return _lockUI == 0; }
  bool IsInteractablePanAndZoom() const { return _lockPanAndZoom == 0; }

  /// False takes one lock, true releases one.
  void SetInteractableUI(bool interactable) { Change(_lockUI, interactable ? -1 : 1); }
  void SetInteractablePanAndZoom(bool interactable) { Change(_lockPanAndZoom, interactable ? -1 : 1); }
  [[nodiscard]] Scope LockUI() { return Scope(*this, _lockUI); }
  /// A new lobby starts free: what held locks in the last one is gone.
  void Reset();
  [[nodiscard]] Scope LockPanAndZoom() { return Scope(*this, _lockPanAndZoom); }

 private:
  void Change(int& counter, int by);

  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  int _generation = 0;
  int _lockUI = 0;
  int _lockPanAndZoom = 0;
  ReactiveProperty<bool> _interactableUI{true};
  ReactiveProperty<bool> _interactablePanAndZoom{true};
};
