#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "base/exception.h"
#include "engine/injection/container.h"

namespace Injection {

/// Makes a `T` from arguments, with the container it is bound in. Name it in the product:
/// `using Factory = Injection::Factory<Board, BoardRecord>;` and bind it with `container.Bind<Board::Factory>(make)`.
template <class T, class... Args>
class Factory final : public Service {
 public:
  using Maker = std::function<Ref<T>(Container&, Args...)>;

  Factory(Container& container, Maker make) : _container(&container), _make(std::move(make)) {}

  Ref<T> Create(Args... arguments) { return _make(*_container, std::move(arguments)...); }

 private:
  Ref<Container> _container;
  Maker _make;
};

/// A factory that reuses components: idle ones are switched off, and it grows when none is idle.
/// `T` has `OnSpawned(arguments..., Ref<Pool>)` and `OnDespawned()`. Bind it with `Bind<View::Factory>(size, make)`.
template <class T, class... Args>
class Pool final : public Service {
 public:
  using Maker = std::function<Ref<T>(Container&)>;

  Pool(Container& container, int initialSize, Maker make) : _container(&container), _make(std::move(make)) {
    for (int i = 0; i < initialSize; ++i) _idle.emplace_back(_make(container))->SetActive(false);
  }

  Ref<T> Create(Args... arguments) {
    Ref<T> item;
    for (; !item && !_idle.empty(); _idle.pop_back()) item = _idle.back();
    if (!item) item = _make(*_container);
    item->SetActive(true);
    item->OnSpawned(std::move(arguments)..., this);
    return item;
  }

  void Despawn(const Ref<T>& item) {
    if (!item) return;
    for (const Ref<T>& idle : _idle) {
      if (idle == item) throw InvalidOperationException("The item is already back in its pool.");
    }
    item->OnDespawned();
    item->SetActive(false);
    _idle.push_back(item);
  }

  int IdleCount() const { return static_cast<int>(_idle.size()); }

 private:
  Ref<Container> _container;
  Maker _make;
  std::vector<Ref<T>> _idle;
};

}  // namespace Injection
