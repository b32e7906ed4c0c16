#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "base/exception.h"
#include "base/format.h"
#include "base/singleton.h"
#include "cooking/state/core/game_state_interface.h"
#include "framework/events/event_manager.h"
#include "framework/xml/xml_node.h"

class Fields;

/// One slice of the cooking state. The registry calls these in the order of their declaration, each over all
/// controllers before the next; docs/cooking_state.md tells the rest.
class Controller_Base_State : public Object {
 public:
  explicit Controller_Base_State(Ref<IGameState> owner) : Owner(std::move(owner)) {}

  virtual std::string DebugName() const { return TypeName(typeid(*this)); }
  /// What testers' dumps show of the controller; most show nothing.
  virtual void Describe(Fields&) {}

  /// Every controller exists by now.
  virtual void Init() {}
  virtual void PostInit() {}
  /// The loads are skipped when the document has no element of this controller; the post-loads never are.
  virtual void LocalLoad(XmlNode) {}
  virtual void Load(XmlNode) {}
  virtual void PostLocalLoad() {}
  virtual void PostLoad() {}

  virtual void Save(XmlNode) {}
  virtual void LocalSave(XmlNode) {}
  virtual void TryRefreshConfig() {}
  virtual void Update() {}
  virtual void OnAppFocus(bool /*inFocus*/) {}
  virtual void OnAppPause(bool /*isPaused*/) {}

  /// The controller is about to be replaced. An override calls its base.
  virtual void Reset() {}
  /// Ends its tasks, its callbacks and what it listens to.
  void Destroy();

 protected:
  /// Subscribes for as long as this controller is in use.
  template <class Event = void, class Self, class Signature>
  void Listen(Signature Self::* method) {
    Self* self = static_cast<Self*>(this);
    EventManager::Subscribe<Event>(self, method);
    _subscriptions.push_back([self, method] { EventManager::Unsubscribe<Event>(self, method); });
  }

  /// Empty for a controller that is made outside the registry.
  const Ref<IGameState> Owner;

 private:
  std::vector<std::function<void()>> _subscriptions;
};

/// A controller that everybody can reach:
///
///     class Controller_Lives final : public Controller_State<Controller_Lives> {
///      public:
///       using Controller_State::Controller_State;
///     };
///     REGISTER_STATE_CONTROLLER(Controller_Lives);   // in its .cpp file
template <class T>
class Controller_State : public Controller_Base_State {
 public:
  using Controller_Base_State::Controller_Base_State;

  /// Empty until the cooking state is started. A reload replaces the controller, so ask each time.
  static const Ref<T>& Instance() { return Global<Slot>().Instance; }
  /// Makes a new controller the instance.
  static Ref<T> Create(Ref<IGameState> owner) { return Global<Slot>().Instance = MakeRef<T>(std::move(owner)); }

  void Reset() override { Global<Slot>().Instance = nullptr; }

 private:
  struct Slot {
    Ref<T> Instance;
  };
};

/// Puts a controller into its place in the registry; initializer_game_state.cpp lists the places.
struct StateControllerRegistration {
  using Factory = Ref<Controller_Base_State> (*)(Ref<IGameState>);

  StateControllerRegistration(std::string_view typeName, Factory create);

  /// Puts another controller in a place and returns the one it held, so that a test can show a failing controller.
  static Factory Replace(std::string_view typeName, Factory create);
};

#define REGISTER_STATE_CONTROLLER(Type)                                                            \
  inline const StateControllerRegistration Type##Registration {                                    \
    #Type, [](Ref<IGameState> owner) -> Ref<Controller_Base_State> { return Type::Create(owner); } \
  }
