#pragma once

#include <vector>

#include "base/delegate.h"
#include "framework/context/single.h"
#include "framework/events/event_bus.h"

/// Per-frame and destroy callbacks. An exception ends the round and reaches the caller.
class MBCallback {
 public:
  void AddUpdateCallback(Action<> callback) { _updateCallbacks.push_back(std::move(callback)); }
  /// Removes the first equal one; it is still called in a round that is under way.
  void RemoveUpdateCallback(const Action<>& callback);
  void AddDestroyCallback(Action<> callback) { _destroyCallbacks.push_back(std::move(callback)); }

  void Update();
  void OnDestroy();

 private:
  std::vector<Action<>> _updateCallbacks;
  std::vector<Action<>> _destroyCallbacks;
  std::vector<Action<>> _tempUpdateCallbacks;
};

/// Gives plain objects what only components have: a tick, pause and quit, and a host for routines.
class EngineContext final : public Behaviour_Single<EngineContext> {
 public:
  static void AddUpdateCallbackSafe(Action<> callback) { Instance().AddUpdateCallback(std::move(callback)); }
  static void AddDestroyCallbackSafe(Action<> callback) { Instance().AddDestroyCallback(std::move(callback)); }
  /// Never creates the context.
  static void RemoveUpdateCallbackSafe(const Action<>& callback);
  static void ReloadIfDead();

  void AddUpdateCallback(Action<> callback) { _callbackHandler.AddUpdateCallback(std::move(callback)); }
  void RemoveUpdateCallback(const Action<>& callback) { _callbackHandler.RemoveUpdateCallback(callback); }
  void AddDestroyCallback(Action<> callback) { _callbackHandler.AddDestroyCallback(std::move(callback)); }

  EventBus<> OnQuit;
  /// True on leaving, false on returning.
  EventBus<bool> OnPause;

 private:
  void OnUpdate() override { _callbackHandler.Update(); }
  void OnApplicationPause(bool paused) override { OnPause.Fire(paused); }
  void OnApplicationQuit() override { OnQuit.Fire(); }
  void OnDestroy() override;

  MBCallback _callbackHandler;
};
