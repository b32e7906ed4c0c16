#pragma once

#include <functional>
#include <memory>
#include <vector>

class CancellationToken;
class CompositeDisposable;
class Object;

/// Something that is told when its life ends.
class IDisposable {
 public:
  virtual void Dispose() = 0;

 protected:
  ~IDisposable() = default;
};

/// A copyable handle that ends a subscription or a timer. Dropping the handle ends nothing.
class Disposable {
 public:
  /// What a handle ends.
  class Body : public IDisposable {
   public:
    virtual ~Body() = default;
    virtual bool IsDisposed() const = 0;
  };

  /// An empty handle, which counts as disposed.
  Disposable() = default;
  explicit Disposable(std::shared_ptr<Body> body) : _body(std::move(body)) {}
  /// Runs `dispose` on the first `Dispose`.
  static Disposable Create(std::function<void()> dispose);

  void Dispose() const;
  bool IsDisposed() const { return !_body || _body->IsDisposed(); }
  bool IsEmpty() const { return !_body; }

  Disposable AddTo(CompositeDisposable& bag) const;
  /// For a bag behind a `Ref` or a smart pointer.
  template <class BagPointer>
    requires requires(const BagPointer& bag) { bag.operator->()->IsDisposed(); }
  Disposable AddTo(const BagPointer& bag) const {
    return AddTo(*bag.operator->());
  }
  Disposable AddTo(const CancellationToken& token) const;
  /// Disposes at the start of the frame after `owner` is destroyed.
  Disposable AddTo(const Object* owner) const;

  bool operator==(const Disposable&) const = default;

 private:
  std::shared_ptr<Body> _body;
};

/// A bag of subscriptions that end together, at the latest with the bag itself. An empty handle is refused.
class CompositeDisposable : public IDisposable {
 public:
  CompositeDisposable() = default;
  CompositeDisposable(const CompositeDisposable&) = delete;
  CompositeDisposable& operator=(const CompositeDisposable&) = delete;
  virtual ~CompositeDisposable();

  /// A disposed bag disposes `item` at once, so a late subscription never leaks.
  void Add(Disposable item);
  /// Takes `item` out and disposes it; false when the bag does not hold it.
  bool Remove(const Disposable& item);
  bool Contains(const Disposable& item) const;
  /// Disposes the entries, oldest first; the bag stays usable.
  void Clear();
  void Dispose() override;

  bool IsDisposed() const { return _disposed; }
  int Count() const { return static_cast<int>(_items.size()); }
  std::vector<Disposable> Snapshot() const { return _items; }

 private:
  std::vector<Disposable> _items;
  bool _disposed = false;
};
