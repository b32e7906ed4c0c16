#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "base/geometry.h"
#include "engine/scene/component.h"
#include "framework/exceptions.h"

/// A component that rests in the scene's `Pool`.
class IPoolHandler {
 public:
  virtual ~IPoolHandler() = default;

  /// Calls `Pool::Register(this)`.
  virtual void Register() = 0;
  /// On being handed out, and on being taken back.
  virtual void Init() = 0;
  virtual void Deinit() = 0;
};

/// One that is asked for by name, as food is.
class INamedPoolHandler : public IPoolHandler {
 public:
  virtual std::string PoolName() const = 0;

  /// Its place among those of its name; the pool's to set.
  int PoolIndex = 0;
};

/// The objects that a cooking scene shows again and again. Its children are collections, and theirs are the pooled
/// objects. It grows by one copy when nothing free fits. Without a pool in the scene, everything gives nothing.
class Pool final : public Component {
 public:
  struct Exception_Pool : WrapperException {
    using WrapperException::WrapperException;
  };
  template <class T>
  using Check = std::type_identity_t<std::function<bool(const T&)>>;

  template <class T>
  static void Register(T* item) {
    if (Pool* pool = Instance()) pool->Add(KindOf(item), *item);
  }
  template <class T>
  static void UnRegister(T* item) {
    if (Pool* pool = Instance()) pool->Remove(typeid(T), *item);
  }
  /// Takes an item back.
  template <class T>
  static void Save(const Ref<T>& item) {
    if (Pool* pool = Instance()) pool->TakeBack(KindOf<T>(item.Get()), item.Get());
  }
  template <class T>
  static void Save(T* item) {
    Save(Ref<T>(item));
  }

  /// With `get`, a free item, which is handed out; without, any item, which is left as it is.
  template <class T>
  static Ref<T> Get(Check<T> check = {}, bool get = true, bool failSilent = false) {
    Pool* pool = Instance();
    return pool ? static_cast<T*>(pool->FindOne(typeid(T), Untyped<T>(check), get, failSilent)) : nullptr;
  }
  template <class T>
  static std::vector<Ref<T>> GetAll(Check<T> check = {}, bool get = true) {
    return Select<T>(check, get ? State::Free : State::Any, get);
  }
  template <class T>
  static std::vector<Ref<T>> GetAllUsed(Check<T> check = {}) {
    return Select<T>(check, State::Used, false);
  }
  template <class T>
  static int GetItemsCount(Check<T> check = {}, bool onlyFree = false) {
    Pool* pool = Instance();
    return pool ? pool->Count(typeid(T), Untyped<T>(check), onlyFree ? State::Free : State::Any) : 0;
  }
  template <class T>
  static bool IsContainerExist() {
    return Instance() && Instance()->_containers.contains(typeid(T));
  }
  /// With `readOnly`, the first of that name, which is left as it is.
  template <class T>
  static Ref<T> GetByName(std::string_view name, bool readOnly = false) {
    return Instance() ? dynamic_cast<T*>(Instance()->FindNamed(name, readOnly)) : nullptr;
  }

  /// Registers the objects of a scene that was loaded on top.
  static void AddPoolPart(Component& part);

  // A designer's tidying of a scene's pool: the active items of one type below it, in the order of their names. They
  // act only behind the testers' gate.
  void SortFood();
  void SortDish();
  template <class T>
  void SortChildrenTypeOfT() {
    std::vector<Ref<Transform>> found;
    for (const Ref<T>& item : GetComponentsInChildren<T>()) found.push_back(&item->GetTransform());
    SortByName(std::move(found));
  }
  /// Gives them the sibling places 0, 1, 2... in that order.
  static void SortByName(std::vector<Ref<Transform>> transforms);

 private:
  enum class State { Any, Free, Used };
  using AnyCheck = std::function<bool(const Component&)>;

  /// A pooled object and its resting place.
  struct Item {
    explicit Item(Component& component);
    void SaveToPool();
    void GetFromPool();
    bool Passes(State state, const AnyCheck& check) const;

    Ref<Component> Subject;
    bool IsUsed = false;
    Ref<Transform> Home;
    Vector3 Position, Angles, Scale;
  };

  /// The items of one type, or of one name. A deque, since handing one out may register another.
  struct Group {
    Ref<Transform> Holder;
    std::deque<Item> Items;
    /// For a name: the untouched copy that the group grows from, and the item to try next.
    Ref<SceneObject> Source;
    size_t FirstUnusedIndex = 0;
  };

  /// A type, or null for what goes by name.
  template <class T>
  static const std::type_info* KindOf(const T*) {
    return std::is_base_of_v<INamedPoolHandler, T> ? nullptr : &typeid(T);
  }
  template <class T>
  static AnyCheck Untyped(const Check<T>& check) {
    return [&check](const Component& item) { return !check || check(static_cast<const T&>(item)); };
  }
  template <class T>
  static std::vector<Ref<T>> Select(const Check<T>& check, State state, bool get) {
    std::vector<Ref<T>> found;
    if (Pool* pool = Instance()) {
      pool->FindAll(typeid(T), Untyped<T>(check), state, get,
                    [&](Component& item) { found.push_back(static_cast<T*>(&item)); });
    }
    return found;
  }

  static Pool* Instance();
  void OnWake() override;
  void DescribeOperations(Operations& op) override;

  Group* GetContainer(const std::type_info& type);
  void Add(const std::type_info* type, Component& item);
  void AddNamed(Component& item);
  void Remove(const std::type_info& type, const Component& item);
  void TakeBack(const std::type_info* type, Component* item);
  Component* FindOne(const std::type_info& type, const AnyCheck& check, bool get, bool failSilent);
  void FindAll(const std::type_info& type, const AnyCheck& check, State state, bool get,
               const std::function<void(Component&)>& take);
  int Count(const std::type_info& type, const AnyCheck& check, State state);
  Component* FindNamed(std::string_view name, bool readOnly);

  std::unordered_map<std::type_index, Group> _containers;
  std::unordered_map<std::string, Group> _named;
  Ref<Transform> _sourceObjectHolder;
};
