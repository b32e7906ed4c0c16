#include "base/disposable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <utility>

#include "base/cancellation.h"
#include "base/console.h"
#include "base/exception.h"

namespace {

class CallbackBody final : public Disposable::Body {
 public:
  explicit CallbackBody(std::function<void()> dispose) : _dispose(std::move(dispose)) {}

  void Dispose() override {
    if (const auto dispose = std::exchange(_dispose, nullptr)) dispose();
  }
  bool IsDisposed() const override { return !_dispose; }

 private:
  std::function<void()> _dispose;
};

/// A bag may be filled from any thread. The bags share a few gates, which costs no memory of theirs, and an entry is
/// always disposed outside its gate, so that disposing may touch the same bag.
std::mutex& GateOf(const CompositeDisposable* bag) {
  static std::array<std::mutex, 31> gates;
  return gates[reinterpret_cast<uintptr_t>(bag) / alignof(CompositeDisposable) % gates.size()];
}

void RequireItem(const Disposable& item) {
  if (item.IsEmpty()) throw ArgumentNullException("item");
}

}  // namespace

Disposable Disposable::Create(std::function<void()> dispose) {
  return Disposable(std::make_shared<CallbackBody>(std::move(dispose)));
}

void Disposable::Dispose() const {
  // The copy keeps the body alive should disposing overwrite this very handle.
  if (const auto body = _body) body->Dispose();
}

Disposable Disposable::AddTo(CompositeDisposable& bag) const {
  bag.Add(*this);
  return *this;
}

Disposable Disposable::AddTo(const CancellationToken& token) const {
  token.DisposeOnCancel(*this);
  return *this;
}

Disposable Disposable::AddTo(const Object* owner) const { return AddTo(CancellationToken::OnDestroy(owner)); }

CompositeDisposable::~CompositeDisposable() {
  Guarded([this] { CompositeDisposable::Dispose(); });
}

void CompositeDisposable::Add(Disposable item) {
  RequireItem(item);
  {
    const std::scoped_lock lock(GateOf(this));
    if (!_disposed) {
      _items.push_back(std::move(item));
      return;
    }
  }
  item.Dispose();
}

bool CompositeDisposable::Remove(const Disposable& item) {
  RequireItem(item);
  Disposable removed;
  {
    const std::scoped_lock lock(GateOf(this));
    const auto found = std::ranges::find(_items, item);
    if (found == _items.end()) return false;
    removed = *found;
    _items.erase(found);
  }
  removed.Dispose();
  return true;
}

bool CompositeDisposable::Contains(const Disposable& item) const {
  RequireItem(item);
  const std::scoped_lock lock(GateOf(this));
  return std::ranges::find(_items, item) != _items.end();
}

void CompositeDisposable::Clear() {
  std::vector<Disposable> items;
  {
    const std::scoped_lock lock(GateOf(this));
    items = std::exchange(_items, {});
  }
  for (const Disposable& item : items) item.Dispose();
}

void CompositeDisposable::Dispose() {
  std::vector<Disposable> items;
  {
    const std::scoped_lock lock(GateOf(this));
    _disposed = true;
    items = std::exchange(_items, {});
  }
  for (const Disposable& item : items) item.Dispose();
}
