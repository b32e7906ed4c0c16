/*
 * Keeps cancellation in a state shared by all copies of a token, together with the disposables to
 * end. A state counts as cancelled through its own flag, its destroyed owner or its parent token.
 * An explicit Cancel disposes the items at once, while the end of an owner or parent is noticed by
 * a poll at the start of a frame, which then calls Cancel.
 */
#include "base/cancellation.h"

#include <utility>
#include <vector>

#include "base/console.h"
#include "base/object.h"
#include "base/scheduler.h"

struct CancellationState {
  bool IsCancelled() const { return cancelled || (owner.IsSet() && !owner) || parent.IsCancellationRequested(); }

  void Cancel() {
    cancelled = true;
    // The list is swapped out first, so an item that registers or cancels again while being
    // disposed cannot disturb this loop.
    for (const Disposable& item : std::exchange(items, {})) Guarded([&] { item.Dispose(); });
  }

  bool cancelled = false;
  ObjectHandle owner;
  CancellationToken parent;
  std::vector<Disposable> items;
};

namespace {

/// Destruction is not announced, so a token that depends on it looks once a frame while it has something to end.
void WatchForCancellation(std::shared_ptr<CancellationState> state) {
  Scheduler::Poll(FramePoint::Start, [state = std::move(state)] {
    if (state->IsCancelled()) state->Cancel();
    std::erase_if(state->items, [](const Disposable& item) { return item.IsDisposed(); });
    return state->items.empty();
  });
}

}  // namespace

CancellationToken CancellationToken::OnDestroy(const Object* owner) {
  CancellationToken token;
  token._state = std::make_shared<CancellationState>();
  token._state->owner = ObjectHandle(owner);
  token._state->cancelled = owner == nullptr;
  return token;
}

bool CancellationToken::IsCancellationRequested() const { return _state && _state->IsCancelled(); }

void CancellationToken::ThrowIfCancellationRequested() const {
  if (IsCancellationRequested()) throw OperationCanceledException();
}

Disposable CancellationToken::Register(Action<> callback) const {
  const auto shared = std::make_shared<Action<>>(std::move(callback));
  const Disposable trigger = Disposable::Create([shared] { std::exchange(*shared, {})(); });
  DisposeOnCancel(trigger);
  return Disposable::Create([shared, trigger] {
    *shared = {};
    // The callback must be cleared before this, since disposing the trigger is what runs it.
    trigger.Dispose();
  });
}

void CancellationToken::DisposeOnCancel(const Disposable& item) const {
  if (!_state) return;
  if (_state->IsCancelled()) return item.Dispose();
  std::vector<Disposable>& items = _state->items;
  // A list with items already has its poll, so just the first item starts one.
  if (items.empty() && (_state->owner.IsSet() || _state->parent.CanBeCanceled())) WatchForCancellation(_state);
  if (items.size() == items.capacity()) std::erase_if(items, [](const Disposable& old) { return old.IsDisposed(); });
  items.push_back(item);
}

CancellationSource::CancellationSource(CancellationToken parent) : _parent(std::move(parent)), _token(NewToken()) {}

// The extra reference keeps the state alive if a callback destroys this source.
void CancellationSource::Cancel() { std::shared_ptr(_token._state)->Cancel(); }

CancellationToken CancellationSource::Renew() {
  const CancellationToken fresh = NewToken();
  // The fresh token is in place before the old one is cancelled, so callbacks that ask this source
  // see the new one.
  std::exchange(_token, fresh)._state->Cancel();
  return fresh;
}

CancellationToken CancellationSource::NewToken() const {
  CancellationToken token;
  token._state = std::make_shared<CancellationState>();
  token._state->parent = _parent;
  return token;
}
