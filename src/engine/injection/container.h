#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/injection/binding.h"
#include "engine/injection/service.h"

class Component;

template <class T>
class Lazy;

/// Holds single instances and hands them to those who ask. Containers nest (project, scene, board, item): what one
/// lacks it asks its parent for. See docs/async.md.
class Container final : public Object {
 public:
  /// The root, which outlives scenes. `ProjectBindings` fill it.
  static Container& Project();
  /// A root of its own, for tests.
  static Ref<Container> Create();
  /// Disposed with this one, unless it is disposed earlier.
  Ref<Container> CreateChild();

  /// Use `Create`.
  explicit Container(Ref<Container> parent) : _parent(std::move(parent)) {}

  /// Makes a `T(container, arguments...)`, or else a `T(arguments...)`.
  template <std::derived_from<Service> T, class... Args>
  Binding& Bind(Args... arguments) {
    return BindMethod<T>([arguments...]([[maybe_unused]] Container& container) {
      if constexpr (std::is_constructible_v<T, Container&, const Args&...>) {
        return MakeRef<T>(container, arguments...);
      } else {
        return MakeRef<T>(arguments...);
      }
    });
  }
  /// `make` gives a new service or component, which the container then injects.
  template <class T>
  Binding& BindMethod(Binding::Maker make) {
    return Add(InjectedTypeOf<T>, std::move(make), {}, nullptr);
  }
  /// Something made elsewhere: it is neither injected nor destroyed by the container.
  template <class T>
  Binding& BindInstance(const Ref<T>& object) {
    return Add(InjectedTypeOf<T>, nullptr, object, nullptr);
  }
  template <class T>
  Binding& BindInstance(std::shared_ptr<T> record) {
    static_assert(!IsInjectedByRef<T>, "Objects are bound by Ref");
    return Add(InjectedTypeOf<T>, nullptr, {}, std::move(record));
  }
  /// Binds a component as itself and its interfaces, and injects it before anybody gets it.
  Binding& BindComponent(Component& component);

  /// Looks in this container only.
  template <class T>
  bool HasBinding(std::string_view id = {}) const {
    return !Matches(InjectedTypeOf<T>, id).empty();
  }

  /// From the nearest container that has one. Throws if none has, if that one has several, or on a cycle.
  template <class T>
  Injected<T> Resolve(std::string_view id = {}) {
    return Typed<T>(Find(InjectedTypeOf<T>, id, true));
  }
  /// The first of the nearest container that has any, or nothing.
  template <class T>
  Injected<T> TryResolve(std::string_view id = {}) {
    return Typed<T>(Find(InjectedTypeOf<T>, id, false));
  }
  /// Those of this container only, in binding order.
  template <class T>
  std::vector<Injected<T>> ResolveAll() {
    std::vector<Injected<T>> all;
    for (Binding* binding : Matches(InjectedTypeOf<T>, {})) all.push_back(Typed<T>(&Make(*binding)));
    return all;
  }
  /// Resolves each member by its type: a `Ref`, a `shared_ptr`, a `Lazy`, or a vector of `Ref` for all implementers.
  template <class... Members>
  void Fill(Members&... members) {
    (FillOne(members), ...);
  }

  /// Makes a child, lets `install` bind in it, builds it and gives its `T`.
  template <class T>
  Injected<T> ResolveFromChild(const std::function<void(Container&)>& install) {
    return Typed<T>(FindInNewChild(InjectedTypeOf<T>, install));
  }

  /// Makes the eager instances and injects the bound components.
  void Build();
  /// Makes the services that want start-up, tick or disposal calls. Only a scene and the project do this.
  void AdoptLifecycle();
  /// Initialises the adopted services and starts their fixed ticks.
  void Start();
  /// Disposes the adopted services, then the children, then destroys the services it made, and itself.
  void Dispose();

 private:
  Binding& Add(const InjectedType& type, Binding::Maker make, ObjectHandle object, std::shared_ptr<void> record);
  std::vector<Binding*> Matches(const InjectedType& type, std::string_view id) const;
  const Binding* Find(const InjectedType& type, std::string_view id, bool required);
  const Binding* FindInNewChild(const InjectedType& type, const std::function<void(Container&)>& install);
  Binding& Make(Binding& binding);
  template <class T>
  std::vector<Ref<T>> InExecutionOrder();

  template <class T>
  static Injected<T> Typed(const Binding* binding) {
    if (!binding) return nullptr;
    if constexpr (IsInjectedByRef<T>) {
      return dynamic_cast<T*>(binding->_object.Body());
    } else {
      return std::static_pointer_cast<T>(binding->_record);
    }
  }

  template <class T>
  void FillOne(Ref<T>& member) {
    member = Resolve<T>();
  }
  template <class T>
  void FillOne(std::shared_ptr<T>& member) {
    member = Resolve<std::remove_const_t<T>>();
  }
  template <class T>
  void FillOne(std::vector<Ref<T>>& member) {
    member = ResolveAll<T>();
  }
  template <class T>
  void FillOne(Lazy<T>& member) {
    member = Lazy<T>(*this);
  }

  Ref<Container> _parent;
  std::vector<Ref<Container>> _children;
  std::vector<std::unique_ptr<Binding>> _bindings;
  std::vector<Ref<IInitializable>> _initializables;
  std::vector<Ref<IFixedTickable>> _tickables;
  std::vector<Ref<IDisposable>> _disposables;
  bool _disposing = false;
};

/// Resolves on first use, so that two constructors can depend on each other.
template <class T>
class Lazy {
 public:
  Lazy() = default;
  explicit Lazy(Container& container) : _container(&container) {}

  const Ref<T>& Value() const {
    if (!_value.IsSet()) _value = _container->template Resolve<T>();
    return _value;
  }
  T* operator->() const { return Value().operator->(); }

 private:
  Ref<Container> _container;
  mutable Ref<T> _value;
};

/// Registers bindings of the project container, from the file that owns them:
/// `const ProjectBindings Billing{[](Container& project) { project.Bind<Store>(); }};`
struct ProjectBindings {
  explicit ProjectBindings(void (*install)(Container&));
};
