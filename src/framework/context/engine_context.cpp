#include "framework/context/engine_context.h"

#include <algorithm>

REGISTER_COMPONENT(EngineContext);

void MBCallback::RemoveUpdateCallback(const Action<>& callback) {
  const auto found = std::ranges::find(_updateCallbacks, callback);
  if (found != _updateCallbacks.end()) _updateCallbacks.erase(found);
}

void MBCallback::Update() {
  std::erase_if(_updateCallbacks, [](const Action<>& callback) { return callback.IsOrphaned(); });
  _tempUpdateCallbacks = _updateCallbacks;
  for (const Action<>& callback : _tempUpdateCallbacks) callback();
}

void MBCallback::OnDestroy() {
  for (size_t i = 0; i < _destroyCallbacks.size(); ++i) _destroyCallbacks[i]();
}

void EngineContext::RemoveUpdateCallbackSafe(const Action<>& callback) {
  if (HasInstance()) Instance().RemoveUpdateCallback(callback);
}

void EngineContext::ReloadIfDead() {
  if (!HasInstance()) Create();
}

void EngineContext::OnDestroy() {
  _callbackHandler.OnDestroy();
  OnPause.CleanUp();
  OnQuit.CleanUp();
}
