#include "base/disposable.h"

#include <algorithm>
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
  if (_disposed) {
    item.Dispose();
  } else {
    _items.push_back(std::move(item));
  }
}

bool CompositeDisposable::Remove(const Disposable& item) {
  RequireItem(item);
  const auto found = std::ranges::find(_items, item);
  if (found == _items.end()) return false;
  const Disposable removed = *found;
  _items.erase(found);
  removed.Dispose();
  return true;
}

bool CompositeDisposable::Contains(const Disposable& item) const {
  RequireItem(item);
  return std::ranges::find(_items, item) != _items.end();
}

void CompositeDisposable::Clear() {
  for (const Disposable& item : std::exchange(_items, {})) item.Dispose();
}

void CompositeDisposable::Dispose() {
  _disposed = true;
  Clear();
}
