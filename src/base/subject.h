#pragma once

#include "base/observable.h"

/// A stream that its holder feeds. Hand it out as an `Observable`; those copies may outlive it.
template <class T = Unit>
class Subject : public Observable<T> {
 public:
  Subject() : Subject(StreamHub::Create()) {}
  /// Subscribers belong to the original.
  Subject(const Subject&) : Subject() {}
  Subject& operator=(const Subject&) { return *this; }
  ~Subject() { _hub->Abandon(); }

  void OnNext(const T& value = T()) const { StreamHub::Emit(_hub, &value); }
  /// Later values reach nobody, and later subscribers complete at once.
  void OnCompleted() const { StreamHub::Complete(_hub); }
  bool HasObservers() const { return _hub->HasSubscribers(); }

 private:
  explicit Subject(std::shared_ptr<StreamHub> hub) : Observable<T>(Stream(hub)), _hub(std::move(hub)) {}

  std::shared_ptr<StreamHub> _hub;
};
