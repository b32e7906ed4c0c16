#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

class Object;

namespace detail {

/// What is left of an object for as long as anything refers to it.
struct Lifetime {
  Object* object;  // Null once the destructor has run.
  uint32_t references = 0;
  uint32_t pins = 0;
  bool destroyed = false;
  bool owned = false;  // Made by MakeRef, rather than on the stack or as a member.
};

}  // namespace detail

/// Anything that can be destroyed while others still refer to it: scene objects, components, controllers.
///
/// An object is alive, then destroyed (references test false, but its members still work, so a callback in flight
/// is safe), then collected between two frames (its destructor runs, which drops all it refers to, so cycles do not
/// leak). One that is never destroyed goes with its last reference. Main thread only.
class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  bool IsDestroyed() const { return _lifetime->destroyed; }

  /// Runs the destructors of the destroyed objects that are not pinned. No game code may be on the stack.
  static void Collect();

 protected:
  void MarkDestroyed();

 private:
  friend class ObjectHandle;
  detail::Lifetime* _lifetime;
};

/// The half of `Ref` that needs no type.
class ObjectHandle {
 public:
  ObjectHandle() = default;
  explicit ObjectHandle(const Object* object);
  ObjectHandle(const ObjectHandle& other);
  ObjectHandle(ObjectHandle&& other) noexcept : _lifetime(std::exchange(other._lifetime, nullptr)) {}
  ObjectHandle& operator=(ObjectHandle other) noexcept {
    std::swap(_lifetime, other._lifetime);
    return *this;
  }
  ~ObjectHandle();

  /// True while the object is there and not destroyed.
  explicit operator bool() const { return _lifetime && !_lifetime->destroyed; }
  /// Tells a reference to a destroyed object from one that was never set.
  bool IsSet() const { return _lifetime != nullptr; }
  /// The object, even if destroyed; null once it is collected.
  Object* Body() const { return _lifetime ? _lifetime->object : nullptr; }
  /// Stays the same after the object is gone, so references can be keys.
  const void* Identity() const { return _lifetime; }

  /// Makes `object`, which came from `new`, belong to its references.
  static void Adopt(Object& object) { object._lifetime->owned = true; }

 protected:
  void RequireBody() const;

  detail::Lifetime* _lifetime = nullptr;
};

/// A counted reference to an `Object`, or to an interface that one implements. `T` may be incomplete.
template <class T>
class Ref : public ObjectHandle {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* pointer) : ObjectHandle(ObjectOf(pointer)), _pointer(pointer) {}
  template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
  Ref(const Ref<U>& other) : ObjectHandle(other), _pointer(other.Body() ? other._pointer : nullptr) {}

  /// The object, or null if there is none or it is destroyed.
  T* Get() const { return *this ? _pointer : nullptr; }
  /// Throws if the reference is empty or the object is collected.
  T* operator->() const {
    RequireBody();
    return _pointer;
  }
  T& operator*() const { return *operator->(); }

  /// The same object as a `U`, or an empty reference.
  template <class U>
  Ref<U> As() const {
    return *this ? dynamic_cast<U*>(Body()) : nullptr;
  }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return Identity() == other.Identity();
  }
  bool operator==(const T* other) const { return Get() == other; }
  bool operator==(std::nullptr_t) const { return !*this; }

 private:
  template <class>
  friend class Ref;

  static const Object* ObjectOf(const T* pointer) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return pointer;
    } else {
      return pointer ? &dynamic_cast<const Object&>(*pointer) : nullptr;
    }
  }

  T* _pointer = nullptr;
};

template <class T, class... Args>
Ref<T> MakeRef(Args&&... args) {
  T* object = new T(std::forward<Args>(args)...);
  ObjectHandle::Adopt(*object);
  return object;
}

/// A reference that also holds off collection, for code that goes on using an object after its destruction.
class Pin : public ObjectHandle {
 public:
  Pin() = default;
  explicit Pin(const Object* object) : Pin(ObjectHandle(object)) {}
  explicit Pin(const ObjectHandle& handle);
  Pin(const Pin& other) : Pin(static_cast<const ObjectHandle&>(other)) {}
  Pin(Pin&&) noexcept = default;
  Pin& operator=(Pin other) noexcept {
    std::swap(_lifetime, other._lifetime);
    return *this;
  }
  ~Pin();
};

template <class T>
struct std::hash<Ref<T>> {
  size_t operator()(const Ref<T>& ref) const noexcept { return std::hash<const void*>()(ref.Identity()); }
};
