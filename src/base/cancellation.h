#pragma once

#include <exception>
#include <memory>

#include "base/delegate.h"
#include "base/disposable.h"

/// Unwinds a task whose wait was cancelled. Not an `Exception`, so error handlers let it pass and it is never logged.
class OperationCanceledException : public std::exception {
 public:
  const char* what() const noexcept override { return "The operation was canceled."; }
};

struct CancellationState;

/// Tells work in progress that it is no longer wanted. The default token is never cancelled.
class CancellationToken {
 public:
  CancellationToken() = default;
  /// Cancelled once `owner` is destroyed. The owner's own coroutines need none: they end with it anyway.
  static CancellationToken OnDestroy(const Object* owner);

  bool IsCancellationRequested() const;
  bool CanBeCanceled() const { return _state != nullptr; }
  void ThrowIfCancellationRequested() const;

  /// Calls `callback` on cancellation, at once if that has happened. The handle withdraws it.
  Disposable Register(Action<> callback) const;
  void DisposeOnCancel(const Disposable& item) const;

 private:
  friend class CancellationSource;
  std::shared_ptr<CancellationState> _state;
};

/// Hands out tokens and cancels them, at the latest when it is destroyed.
class CancellationSource {
 public:
  CancellationSource() : CancellationSource(CancellationToken()) {}
  /// Also cancelled with `parent`.
  explicit CancellationSource(CancellationToken parent);
  CancellationSource(const CancellationSource&) = delete;
  CancellationSource& operator=(const CancellationSource&) = delete;
  ~CancellationSource() { Cancel(); }

  const CancellationToken& Token() const { return _token; }
  bool IsCancellationRequested() const { return _token.IsCancellationRequested(); }
  void Cancel();
  /// Cancels the tokens handed out so far and returns a fresh one: `Play(_playing.Renew())`.
  CancellationToken Renew();

 private:
  CancellationToken NewToken() const;

  CancellationToken _parent;
  CancellationToken _token;
};
