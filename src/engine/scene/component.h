#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/cancellation.h"
#include "base/delegate.h"
#include "base/fields.h"
#include "base/object.h"
#include "base/task.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/reference_field.h"

class Container;
class SceneObject;
class Transform;

/// A piece of behaviour on a scene object. See docs/content.md.
///
/// Content and `Instantiate` write the described fields directly, before `Inject` and `OnWake`; nothing else of a
/// component is copied. A hook that throws is logged and the others still run.
class Component : public Object, public ComponentLookup<Component> {
 public:
  ~Component() override;

  /// Lists what content can set.
  virtual void Describe(Fields&) {}
  /// Lists what content can call.
  virtual void DescribeOperations(Operations&) {}
  /// Takes services from the nearest container when a scene loads or a template is instantiated, active or not.
  virtual void Inject(Container&) {}

  SceneObject& GetObject() const { return *_object; }
  Transform& GetTransform() const { return *_transform; }
  /// The name that content uses for this kind of component.
  std::string TypeName() const;

  // These speak of the object, so that `_badge->SetActive(false)` reads the same whatever `_badge` refers to.
  const std::string& Name() const;
  void SetActive(bool active);
  bool IsActiveSelf() const;
  bool IsActiveInHierarchy() const;
  /// Destroys the whole object at the end of the frame, or of the frame in which `delay` runs out.
  void DestroyObject(float delay = 0);

  bool IsEnabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  /// True from `OnEnable` to `OnDisable`.
  bool IsActiveAndEnabled() const { return _running; }
  bool HasWoken() const { return _woken; }

  /// Removes just this component, at the end of the frame or at once.
  void DestroyComponent();
  void DestroyComponentNow();

  /// Calls an operation by name; false when there is none.
  bool Call(std::string_view operation, std::string_view argument = {}, Object* reference = nullptr);
  /// Calls after that much game time, even if deactivated meanwhile; then every `repeat` seconds if that is positive.
  void CallLater(std::string_view operation, float seconds, float repeat = 0);
  void CallLater(float seconds, Action<> action);
  /// Drops the delayed calls of that operation, or all of them.
  void CancelCalls(std::string_view operation = {});
  bool IsCallPending(std::string_view operation = {}) const;

  /// Ties a task to the object's activity: deactivating the object stops it for good, disabling the component does
  /// not. A task that is merely left to run (`Forget`) outlives deactivation. Cancel the result to stop it early.
  AnyTask StartRoutine(const AnyTask& task);
  void StopAllRoutines();
  /// Cancelled when the component is destroyed.
  CancellationToken DestroyToken();

 protected:
  Component();

  /// Once, when the object first becomes active, even if this component is disabled.
  virtual void OnWake() {}
  /// Of objects activated together, all wake before any is enabled.
  virtual void OnEnable() {}
  /// Once, before the first update.
  virtual void OnStart() {}
  virtual void OnDisable() {}
  /// Only if woken. Objects destroyed together can still use each other here.
  virtual void OnDestroy() {}

  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // These reach woken components only.
  /// The size or pivot of the object's rectangle changed.
  virtual void OnRectChanged() {}
  /// The object or one of its ancestors got another parent.
  virtual void OnParentChanged() {}
  /// A child came, went, moved among its siblings, or was switched on or off.
  virtual void OnChildrenChanged() {}

 private:
  friend class Lifecycle;
  friend class SceneObject;
  friend class Transform;
  struct Activities;

  // Private because each takes the component off that phase's list: it is not for an override to call.
  virtual void OnFixedUpdate();
  virtual void OnUpdate();
  virtual void OnLateUpdate();

  Activities& GetActivities();
  void EndActivities();

  Ref<SceneObject> _object;
  Ref<Transform> _transform;
  std::unique_ptr<Activities> _activities;
  uint64_t _serial;
  uint8_t _listed = 0;
  uint8_t _unwanted = 0;
  bool _enabled = true;
  bool _woken = false;
  bool _waking = false;
  bool _running = false;
  bool _started = false;
  bool _dying = false;
};
