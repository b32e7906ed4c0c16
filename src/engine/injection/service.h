#pragma once

#include "base/disposable.h"
#include "base/object.h"

class Container;

/// An object that a container makes, and destroys with itself. That ends its tasks and subscriptions.
class Service : public Object {
 protected:
  /// Runs after construction, when the service can already be resolved: the place for mutual dependencies.
  virtual void Inject(Container&) {}

 private:
  friend class Container;
  void Destroy() { MarkDestroyed(); }
};

// These two and `IDisposable` reach the services that a scene or the project binds through their interfaces.

/// Called once, when the scene starts.
class IInitializable {
 public:
  virtual void Initialize() = 0;

 protected:
  ~IInitializable() = default;
};

/// Called on every fixed step.
class IFixedTickable {
 public:
  virtual void FixedTick() = 0;

 protected:
  ~IFixedTickable() = default;
};
