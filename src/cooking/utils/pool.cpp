/*
 * Lends out scene objects and takes them back, so that they are reused instead of created anew. On
 * waking, the pool has each handler below it register; an item then records its resting place and
 * is put to rest. Typed items are searched from the start of their group, named ones in a ring,
 * and both kinds of group grow by a copy when a request finds nothing free. Giving an object back
 * searches its group by address, so it must have been registered under the same type or name.
 */
#include "cooking/utils/pool.h"

#include <algorithm>

#include "base/singleton.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/state/core/configs.h"
#include "engine/render/canvas.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/operations.h"
#include "events/scene_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"

namespace {

struct ScenePool {
  Ref<Pool> Instance;
};

/// Brings more pooled objects, laid out as under a `Pool`.
class PoolPart final : public Component {
  void OnWake() override;
};

/// Resting objects stay active, so their group hides them.
void HideResting(Component& root) {
  if (const auto group = root.GetComponent<CanvasGroup>()) {
    group->SetAlpha(0);
    group->SetInteractable(false);
  }
}

void RegisterCollections(Component& root) {
  // Both loops walk copies of the child lists, since a handler's `Register` may move objects about
  // in the hierarchy.
  for (const Ref<Transform>& collection : std::vector(root.GetTransform().Children())) {
    for (const Ref<Transform>& child : std::vector(collection->Children())) {
      if (const auto handler = child->GetComponent<IPoolHandler>()) {
        handler->Register();
      } else {
        Log::TraceErrorFormat(LogTag::Utils, "Can't find IPoolHandler on {0}/{1}!", collection->Name(), child->Name());
      }
    }
  }
}

Ref<SceneObject> CopyOf(SceneObject& original, const Ref<Transform>& parent) {
  const Ref<SceneObject> copy = Instantiate(Ref(&original), parent);
  copy->SetName(original.Name());
  return copy;
}

void PoolPart::OnWake() {
  HideResting(*this);
  Pool::AddPoolPart(*this);
}

}  // namespace

REGISTER_COMPONENT(Pool);
REGISTER_COMPONENT(PoolPart);

// Records the current parent and pose as the resting place, so a component must already be where
// it should rest when it is registered.
Pool::Item::Item(Component& component)
    : Subject(&component),
      Home(component.GetTransform().Parent()),
      Position(component.GetTransform().LocalPosition()),
      Angles(component.GetTransform().LocalAngles()),
      Scale(component.GetTransform().LocalScale()) {}

void Pool::Item::SaveToPool() {
  if (Subject) Subject.As<IPoolHandler>()->Deinit();
  IsUsed = false;
  // An item still under its home keeps its present pose. For one that was moved elsewhere the
  // parent is set first, as the stored pose is local to it.
  if (!Subject || Subject->GetTransform().Parent() == Home) return;
  Transform& transform = Subject->GetTransform();
  transform.SetParent(Home, false);
  transform.SetLocalPosition(Position);
  transform.SetLocalAngles(Angles);
  transform.SetLocalScale(Scale);
}

void Pool::Item::GetFromPool() {
  // Marked as used before `Init`, so that an `Init` which asks the pool for another object can't
  // be given this one.
  IsUsed = true;
  Subject->SetActive(true);
  Subject.As<IPoolHandler>()->Init();
}

bool Pool::Item::Passes(State state, const AnyCheck& check) const {
  // An emptied slot fails in every state. The caller's check comes last and so sees just live
  // objects in the wanted state.
  return Subject && (state == State::Any || IsUsed == (state == State::Used)) && (!check || check(*Subject));
}

Pool* Pool::Instance() { return Global<ScenePool>().Instance.Get(); }

void Pool::OnWake() {
  if (Instance()) return Log::TraceError(Tag_Cooking_Log::Pool, this, "Already registered!");
  // Must precede the registration below: `Pool::Register` does nothing while there is no instance.
  Global<ScenePool>().Instance = this;
  HideResting(*this);
  RegisterCollections(*this);
}

void Pool::DescribeOperations(Operations& op) {
  op("SortFood", &Pool::SortFood);
  op("SortDish", &Pool::SortDish);
}

void Pool::SortFood() { SortChildrenTypeOfT<Food>(); }

void Pool::SortDish() { SortChildrenTypeOfT<Dish>(); }

void Pool::SortByName(std::vector<Ref<Transform>> transforms) {
  if (!Configs::Current().EnableDebugGUI) return;
  std::ranges::stable_sort(transforms, {}, [](const Ref<Transform>& each) { return each->GetObject().Name(); });
  for (size_t i = 0; i < transforms.size(); ++i) transforms[i]->SetSiblingIndex(static_cast<int>(i));
}

void Pool::AddPoolPart(Component& part) {
  if (!Instance()) return;
  RegisterCollections(part);
  // Fired after registration, so listeners can already get the new objects.
  EventManager::Fire(Pool_PoolPartAdded{});
}

Pool::Group* Pool::GetContainer(const std::type_info& type) {
  const auto found = _containers.find(type);
  if (found != _containers.end()) return &found->second;
  Log::TraceErrorFormat(Tag_Cooking_Log::Pool, "No pool for type {0}", ::TypeName(type));
  return nullptr;
}

void Pool::Add(const std::type_info* type, Component& item) {
  if (!type) return AddNamed(item);
  // The first item of a type decides the group's holder, under which later copies are put. An item
  // with another parent still returns to its own.
  Group& group = _containers.try_emplace(*type, Group{item.GetTransform().Parent()}).first->second;
  group.Items.emplace_back(item).SaveToPool();
}

void Pool::AddNamed(Component& item) {
  auto& named = dynamic_cast<INamedPoolHandler&>(item);
  if (named.PoolName().empty()) return Log::TraceError(LogTag::Utils, &item, "item.Name is empty!");

  Group& group = _named[named.PoolName()];
  if (group.Items.empty()) {
    if (!_sourceObjectHolder) {
      // Sources hang beside the pool, not below it, so they are not taken for a collection.
      _sourceObjectHolder = &SceneObject::Create("PoolSource", GetTransform().Parent())->GetTransform();
    }
    group.Holder = item.GetTransform().Parent();
    // Copied before the item is first put to rest, so the source has not been through this pool's
    // `Init` or `Deinit`.
    group.Source = CopyOf(item.GetObject(), _sourceObjectHolder);
    group.Source->GetTransform().SetAnchoredPosition({});
    group.Source->SetActive(false);
  }
  // Taken before the item is added, so it equals the item's index: the third of a name gets 2.
  named.PoolIndex = group.Items.size();
  group.Items.emplace_back(item).SaveToPool();
}

void Pool::Remove(const std::type_info& type, const Component& item) {
  const auto found = _containers.find(type);
  if (found == _containers.end()) return;
  // Left in place as an empty slot, since a search may be under way.
  for (Item& each : found->second.Items) {
    if (each.Subject == &item) each.Subject = nullptr;
  }
}

void Pool::TakeBack(const std::type_info* type, Component* item) {
  if (!item)
    return Log::TraceError(LogTag::Utils, type ? "Trying to save invalid item" : "Trying to save invalid food");

  const auto groupIn = [](auto& groups, const auto& key) { return groups.contains(key) ? &groups.at(key) : nullptr; };
  Group* group =
      type ? groupIn(_containers, *type) : groupIn(_named, dynamic_cast<INamedPoolHandler&>(*item).PoolName());
  for (size_t i = 0; group && i < group->Items.size(); ++i) {
    if (group->Items[i].Subject != item) continue;
    // Lets `FindNamed` try this item first: after item 3 of 5 comes back, the order is 3, 4, 0, 1,
    // 2. Typed searches ignore the index.
    group->FirstUnusedIndex = i;
    return group->Items[i].SaveToPool();
  }
  Log::TraceErrorFormat(LogTag::Utils, "Trying to save to pool item ({0}) which isn't registered!", item->Name());
}

Component* Pool::FindOne(const std::type_info& type, const AnyCheck& check, bool get, bool failSilent) {
  Group* group = GetContainer(type);
  const auto first = [&](State state) -> Item* {
    const auto found = std::ranges::find_if(group->Items, [&](const Item& item) { return item.Passes(state, check); });
    return found == group->Items.end() ? nullptr : &*found;
  };

  Item* item = group ? first(get ? State::Free : State::Any) : nullptr;
  // Growth happens just with `get`: without it, the first search already covered items in any
  // state. The pattern is thus a used item that passes the check; if none does, nothing is copied.
  if (const Item* pattern = group && !item ? first(State::Any) : nullptr) {
    const Ref<SceneObject> object = CopyOf(pattern->Subject->GetObject(), group->Holder);
    // The pattern may be out in play, moved and scaled there: the copy rests as the pattern would.
    Transform& transform = object->GetTransform();
    transform.SetLocalPosition(pattern->Position);
    transform.SetLocalAngles(pattern->Angles);
    transform.SetLocalScale(pattern->Scale);
    const auto copy = object->GetComponent<IPoolHandler>();
    // The copy carries over the pattern's state in play, so it is reset before it registers. The
    // pose above must also be set by then, because registering records it as the resting place.
    copy->Deinit();
    copy->Register();
    // The new copy has to pass the check as well, now in its reset state; otherwise the request
    // still fails.
    item = first(State::Free);
  }
  if (!item) {
    if (!failSilent) Log::TraceException(Exception_Pool(Format("Pool: No free item for type {0}", ::TypeName(type))));
    return nullptr;
  }
  if (get) item->GetFromPool();
  return item->Subject.Get();
}

void Pool::FindAll(const std::type_info& type, const AnyCheck& check, State state, bool get,
                   const std::function<void(Component&)>& take) {
  Group* group = GetContainer(type);
  if (!group) return Log::TraceException(Exception_Pool(Format("Pool: No free items for type {0}", ::TypeName(type))));
  // The count is fixed beforehand, so items registered by an `Init` during the loop are not
  // visited. The deque keeps `item` valid while others are appended.
  for (size_t i = 0, count = group->Items.size(); i < count; ++i) {
    Item& item = group->Items[i];
    if (!item.Passes(state, check)) continue;
    take(*item.Subject);
    if (get) item.GetFromPool();
  }
}

int Pool::Count(const std::type_info& type, const AnyCheck& check, State state) {
  const Group* group = GetContainer(type);
  return group ? std::ranges::count_if(group->Items, [&](const Item& item) { return item.Passes(state, check); }) : 0;
}

Component* Pool::FindNamed(std::string_view name, bool readOnly) {
  const auto found = _named.find(std::string(name));
  if (found == _named.end()) {
    Log::TraceErrorFormat(LogTag::Utils, "No pool node for name = '{0}'", name);
    return nullptr;
  }
  Group& group = found->second;
  // `AddNamed` adds an item whenever it makes a group, so there is a first one.
  if (readOnly) return group.Items.front().Subject.Get();

  // Starts at the item returned last, and goes round.
  const auto nextFree = [&]() -> Item* {
    for (size_t step = 0, count = group.Items.size(); step < count; ++step) {
      const size_t index = (group.FirstUnusedIndex + step) % count;
      if (!group.Items[index].Passes(State::Free, {})) continue;
      // May equal the count; the remainder brings it round. With 5 items, handing out item 4
      // stores 5, and 5 % 5 starts at 0. If a sixth was added meanwhile, 5 is that one.
      group.FirstUnusedIndex = index + 1;
      return &group.Items[index];
    }
    return nullptr;
  };
  Item* item = nextFree();
  if (!item && group.Source) {
    // Grows from the resting source, not from an item in play, so no pose has to be restored
    // first.
    CopyOf(*group.Source, group.Holder)->GetComponent<IPoolHandler>()->Register();
    item = nextFree();
  }
  if (!item) {
    Log::TraceErrorFormat(LogTag::Utils, "Can't find free item for name: '{0}'", name);
    return nullptr;
  }
  item->GetFromPool();
  return item->Subject.Get();
}
