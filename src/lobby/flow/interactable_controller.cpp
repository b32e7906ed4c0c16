/*
 * Keeps two lock counts, one for taps and one for pan and zoom, and publishes each as free while
 * its count is exactly 0.
 */
#include "lobby/flow/interactable_controller.h"

#include "lobby/scene/camera_controller.h"

InteractableController::Scope::Scope(InteractableController& owner, int& counter)
    : _owner(&owner), _alive(owner._alive), _counter(&counter), _generation(owner._generation) {
  _owner->Change(counter, 1);
}

void InteractableController::Scope::Dispose() {
  InteractableController* owner = std::exchange(_owner, nullptr);
  // After a Reset the counts already stand at 0, so a late release from the old generation would
  // take one to -1 and block the new lobby.
  if (owner && *_alive && owner->_generation == _generation) owner->Change(*_counter, -1);
}

void InteractableController::Change(int& counter, int by) {
  counter += by;
  _interactableUI = _lockUI == 0;
  const bool panAndZoom = _lockPanAndZoom == 0;
  if (_interactablePanAndZoom.Value() == panAndZoom) return;
  _interactablePanAndZoom = panAndZoom;
  // Only the change from free to locked and back reaches the camera.
  if (CameraController* camera = CameraController::Main()) camera->AllowPanAndZoom("Interactable", panAndZoom);
}

void InteractableController::Reset() {
  ++_generation;
  Change(_lockUI, -_lockUI);
  Change(_lockPanAndZoom, -_lockPanAndZoom);
}
