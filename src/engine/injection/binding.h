#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "base/object.h"

class Container;

/// Objects and the interfaces they implement are handed out by `Ref`, plain records by `shared_ptr`.
template <class T>
inline constexpr bool IsInjectedByRef = std::is_base_of_v<Object, T> || std::is_abstract_v<T>;
template <class T>
using Injected = std::conditional_t<IsInjectedByRef<T>, Ref<T>, std::shared_ptr<T>>;

/// What a container must know of a type without being a template itself.
struct InjectedType {
  const std::type_info& info;
  bool isInterface;
  void* (*cast)(Object*);
  /// Only a `catch` can tell whether one type derives from another when the two meet at run time and no object of
  /// either exists yet. The answers are cached.
  void (*throwPointer)();
  bool (*catchesPointer)(void (*thrower)());
};

template <class T>
inline constexpr InjectedType InjectedTypeOf{typeid(T), std::is_abstract_v<T>,
                                             []([[maybe_unused]] Object* object) -> void* {
                                               if constexpr (IsInjectedByRef<T>) return dynamic_cast<T*>(object);
                                               return nullptr;
                                             },
                                             [] { throw static_cast<T*>(nullptr); },
                                             [](void (*thrower)()) {
                                               try {
                                                 thrower();
                                               } catch (T*) {
                                                 return true;
                                               } catch (...) {
                                               }
                                               return false;
                                             }};

/// One single instance of a container: what it answers to and how it is made. By default it answers to its own type
/// and is made on first use. An interface is any abstract base.
class Binding {
 public:
  using Maker = std::function<ObjectHandle(Container&)>;

  Binding& AndInterfaces();
  Binding& InterfacesOnly();
  /// Also answers to this one base.
  template <class Base>
  Binding& As() {
    _aliases.push_back(&InjectedTypeOf<Base>);
    return *this;
  }
  /// Answers only to those who ask for this id.
  Binding& WithId(std::string id);
  /// Made while the container is built.
  Binding& Eager();
  /// Lower orders are initialised, ticked and disposed first; equal ones in binding order.
  Binding& Order(int order);
  /// Runs once the instance is made and injected.
  Binding& OnCreated(std::function<void(Container&)> callback);

 private:
  friend class Container;

  bool Provides(const InjectedType& type, std::string_view id) const;
  std::string Name() const;

  /// Null for a component bound by content, which answers to its run-time type.
  const InjectedType* _type = nullptr;
  std::vector<const InjectedType*> _aliases;
  std::string _id;
  Maker _make;
  std::function<void(Container&)> _onCreated;
  ObjectHandle _object;
  std::shared_ptr<void> _record;
  int _order = 0;
  bool _self = true;
  bool _interfaces = false;
  bool _eager = false;
  bool _owned = false;
  bool _making = false;
};
