#pragma once

#include <concepts>

#include "base/observable.h"

/// A value that tells a subscriber what it is at once, and then each change. Copies are views of the same value, so
/// this is what a getter returns; they may outlive the property.
template <class T>
class ReadOnlyReactiveProperty : public Observable<T> {
 public:
  /// A default value that never changes.
  ReadOnlyReactiveProperty() : ReadOnlyReactiveProperty(NewHub(T())) {}
  // No move: a property is never empty.
  ReadOnlyReactiveProperty(const ReadOnlyReactiveProperty&) = default;
  ReadOnlyReactiveProperty& operator=(const ReadOnlyReactiveProperty&) = default;

  const T& Value() const { return Stored(*_hub); }
  /// False while a derived property waits for its source's first value.
  bool HasValue() const { return _hub->HasValue; }

 protected:
  friend class Observable<T>;

  explicit ReadOnlyReactiveProperty(std::shared_ptr<StreamHub> hub)
      : Observable<T>(Stream(hub)), _hub(std::move(hub)) {}
  void Rebind(std::shared_ptr<StreamHub> hub) { *this = ReadOnlyReactiveProperty(std::move(hub)); }

  static std::shared_ptr<StreamHub> NewHub(const T& value) {
    return StreamHub::Create(CopyStreamValue<T>(&value), CopyStreamValue<T>);
  }
  static T& Stored(const StreamHub& hub) { return *static_cast<T*>(hub.Current()); }
  /// Answers whether the value is a change. One that cannot be compared always is.
  static bool Store(StreamHub& hub, const void* value) {
    if constexpr (std::equality_comparable<T>) {
      if (hub.HasValue && Stored(hub) == Observable<T>::Typed(value)) return false;
    }
    Stored(hub) = Observable<T>::Typed(value);
    return hub.HasValue = true;
  }

  std::shared_ptr<StreamHub> _hub;
};

/// The writable form. It behaves as a value: a copy has its own subscribers, and assigning keeps them.
/// In `Describe` it is read and written as the bare value; loading notifies nobody.
template <class T>
class ReactiveProperty : public ReadOnlyReactiveProperty<T> {
  using Base = ReadOnlyReactiveProperty<T>;

 public:
  ReactiveProperty() = default;
  ReactiveProperty(const T& initial) : Base(Base::NewHub(initial)) {}
  ReactiveProperty(const ReactiveProperty& other) : ReactiveProperty(other.Value()) {}
  /// The subscribers come along, so records that hold properties can live in a vector.
  ReactiveProperty(ReactiveProperty&& other) noexcept : Base(other) { other.Rebind(Base::NewHub(this->Value())); }
  ReactiveProperty& operator=(const ReactiveProperty& other) { return *this = other.Value(); }
  ReactiveProperty& operator=(const T& value) {
    Set(value);
    return *this;
  }
  ~ReactiveProperty() { this->_hub->Abandon(); }

  /// Notifies if the value differs.
  void Set(T value) {
    if (Base::Store(*this->_hub, &value)) StreamHub::Emit(this->_hub, &value);
  }
  void SetValueAndForceNotify(T value) {
    SetSilently(value);
    StreamHub::Emit(this->_hub, &value);
  }
  void SetSilently(T value) { StoredValue() = std::move(value); }
  /// Completes the subscribers; later writes are stored but reach nobody.
  void Dispose() { StreamHub::Complete(this->_hub); }

  /// For serialisers.
  T& StoredValue() { return Base::Stored(*this->_hub); }
};

template <class T>
ReadOnlyReactiveProperty<T> Observable<T>::ToReadOnlyReactiveProperty(const Object* owner) const {
  const ReadOnlyReactiveProperty<T> property;
  property._hub->HasValue = false;
  _stream.FeedInto(owner, property._hub, ReadOnlyReactiveProperty<T>::Store);
  return property;
}
