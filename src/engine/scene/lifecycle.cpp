/*
 * Decides when components wake, switch on and off, start, tick and die, and calls their hooks. A
 * change in the hierarchy first updates the active flags of a whole subtree and collects the
 * affected components; Deliver then wakes and switches them. Components that switch on enter a
 * global schedule, which RunStarts, Run and RunDestroys work through during the frame. Hooks may
 * change anything, so state is set before a hook is called and looked at again after it.
 */
#include "engine/scene/lifecycle.h"

#include <algorithm>
#include <array>

#include "base/console.h"
#include "base/frame_time.h"
#include "base/singleton.h"
#include "engine/scene/scenes.h"

namespace {

// Shares the `_listed` byte with the tick bits, so it must differ from each of them.
constexpr uint8_t AwaitsStart = 1 << 3;

/// The components that take part in one tick, oldest first. Leavers are dropped, and newcomers merged, between runs.
struct TickList {
  std::vector<Ref<Component>> Members;
  // Kept apart because a hook may enlist components while Members is being walked, and adding to
  // that vector could invalidate the loop.
  std::vector<Ref<Component>> Newcomers;
};

struct PendingDestroy {
  Ref<Object> Target;
  float Delay;
};

struct Schedule {
  // Indexed by the value of Tick.
  std::array<TickList, 3> Ticks;
  std::vector<Ref<Component>> Starts;
  std::vector<PendingDestroy> Destroys;
};

// Not a Global: a cache that outlives a reset must still see the stamp change.
uint64_t hierarchyStamp = 1;

}  // namespace

uint64_t SceneObject::HierarchyStamp() { return hierarchyStamp; }

void Lifecycle::TouchHierarchy() { ++hierarchyStamp; }

Ref<SceneObject> Lifecycle::CreateDetached(std::string name) {
  Ref<SceneObject> object = MakeRef<SceneObject>(std::move(name));
  object->_transform = MakeRef<Transform>();
  object->_transform->_object = object;
  object->_transform->_transform = object->_transform;
  // The transform takes slot 0 of the list, and Tell relies on that when it starts at 1.
  object->_components.emplace_back(object->_transform);
  return object;
}

void Lifecycle::Place(SceneObject& root, const Ref<Transform>& parent, Scene* scene) {
  root.GetTransform().Link(parent, scene);
  // With no list to collect into, this sets flags but calls no hooks; Release finds and delivers
  // what is due.
  UpdateFlags(root, !parent || parent->IsActiveInHierarchy(), nullptr);
}

// Collects from all the roots before delivering, so that components in different roots are awake
// before any of them is enabled.
void Lifecycle::Release(std::span<const Ref<SceneObject>> roots) {
  Components affected;
  for (const Ref<SceneObject>& root : roots) {
    if (!root) continue;
    root->_held = false;
    // A root below another held object stays quiet, and is picked up when that one is released.
    if (root->_activeInHierarchy && !IsHeld(*root)) UpdateFlags(*root, true, &affected);
  }
  Deliver(affected);
  for (const Ref<SceneObject>& root : roots) {
    if (root) root->GetTransform().TellParent();
  }
}

void Lifecycle::Discard(SceneObject& root) {
  Transform& transform = root.GetTransform();
  // Takes the child list away before going down, so the recursion does not depend on a list that
  // might change under it. No hooks run anywhere in here.
  for (const Ref<Transform>& child : std::exchange(transform._children, {})) Discard(child->GetObject());
  root._dying = true;
  root._activeInHierarchy = false;
  for (const Ref<Component>& component : root._components) {
    component->_dying = true;
    component->_running = false;
    component->MarkDestroyed();
  }
  root.MarkDestroyed();
}

bool Lifecycle::ShouldRun(const Component& component) {
  return component._enabled && !component._dying && component._object->_activeInHierarchy;
}

bool Lifecycle::IsHeld(const SceneObject& object) {
  for (const Transform* each = &object.GetTransform(); each; each = each->_parent.Get()) {
    if (each->GetObject()._held) return true;
  }
  return false;
}

// Goes through parents before children, which gives the collected components hierarchy order.
void Lifecycle::UpdateFlags(SceneObject& object, bool parentActive, Components* affected) {
  const bool active = parentActive && object._activeSelf && !object._dying;
  const bool wasActive = std::exchange(object._activeInHierarchy, active);
  // An object that was and stays inactive has only inactive descendants, so the walk can stop
  // here.
  if (!active && !wasActive) return;
  // Below a held object the flags are still updated, but nothing is collected for hooks.
  if (object._held) affected = nullptr;
  if (affected) {
    // The transform has no hooks, but it may be running routines.
    for (const Ref<Component>& component : object._components) {
      // On deactivation every component is collected, as even a disabled one may have routines to
      // stop. On activation only those are taken that have not woken or whose running state
      // differs from their enabled state.
      if (!active || !component->_woken || component->_running != component->_enabled) affected->push_back(component);
    }
  }
  for (const Ref<Transform>& child : object._transform->_children) UpdateFlags(child->GetObject(), active, affected);
}

void Lifecycle::Refresh(SceneObject& root) {
  const Ref<Transform>& parent = root.GetTransform()._parent;
  // A root without a parent counts as active only once it belongs to a scene.
  const bool parentActive = parent ? parent->IsActiveInHierarchy() : root._scene.IsSet();
  if (!parentActive && !root._activeInHierarchy) return;
  Components affected;
  UpdateFlags(root, parentActive, IsHeld(root) ? nullptr : &affected);
  Deliver(affected);
}

void Lifecycle::Refresh(Component& component) {
  if (!component._object || !component._object->_activeInHierarchy || IsHeld(*component._object)) return;
  // Wake goes first because Switch ignores a component that has not woken.
  Wake(component);
  Switch(component);
}

// Any hook may switch or destroy anything, so each step looks at the state as it is by then.
void Lifecycle::Deliver(const Components& affected) {
  // Two passes, so that OnEnable of the first component can already use what OnWake of the last
  // one set up.
  for (const Ref<Component>& component : affected) Wake(*component);
  for (const Ref<Component>& component : affected) {
    if (!component->IsActiveInHierarchy()) component->StopAllRoutines();
    Switch(*component);
  }
}

void Lifecycle::Wake(Component& component) {
  if (component._woken || component._dying || !component.IsActiveInHierarchy()) return;
  // Set before the hook, so that a change made inside OnWake cannot wake the component twice.
  // Meanwhile `_waking` holds back Switch, and a component that disables itself in OnWake is never
  // enabled by the switch that follows.
  component._woken = true;
  component._waking = true;
  Guarded([&] { component.OnWake(); });
  component._waking = false;
}

void Lifecycle::Switch(Component& component) {
  if (!component._woken || component._waking || component._running == ShouldRun(component)) return;
  // Flipped before the hook runs: if OnEnable disables its own component, the nested call sees it
  // running and calls OnDisable.
  component._running = !component._running;
  TouchHierarchy();
  if (component._running) Enlist(component);
  Guarded([&] { component._running ? component.OnEnable() : component.OnDisable(); });
}

void Lifecycle::Enlist(Component& component) {
  if (&component == component._transform.Get()) return;
  Schedule& schedule = Global<Schedule>();
  if (!component._started) {
    // The bit prevents a second entry when a component is switched off and on again before its
    // start.
    if (!(component._listed & AwaitsStart)) schedule.Starts.emplace_back(&component);
    component._listed |= AwaitsStart;
    return;
  }
  for (Tick tick : {Tick::Fixed, Tick::Update, Tick::Late}) {
    // Skips ticks where the component is already listed, and those marked as unwanted.
    if ((component._listed | component._unwanted) & BitOf(tick)) continue;
    component._listed |= BitOf(tick);
    schedule.Ticks[static_cast<int>(tick)].Newcomers.emplace_back(&component);
  }
}

void Lifecycle::RunStarts() {
  std::vector<Ref<Component>>& waiting = Global<Schedule>().Starts;
  // OnStart may enable further components. They land in the emptied list and are started by the
  // next round of this loop.
  while (!waiting.empty()) {
    Components batch = std::exchange(waiting, {});
    std::erase(batch, nullptr);
    std::ranges::sort(batch, {}, [](const Ref<Component>& component) { return component->_serial; });
    for (const Ref<Component>& component : batch) {
      // Cleared even if the component is switched off by now, so that enabling it later can queue
      // it again.
      component->_listed &= ~AwaitsStart;
      if (!component->_running) continue;
      // Must precede Enlist, which would otherwise queue the component for another start instead
      // of adding it to the ticks.
      component->_started = true;
      Enlist(*component);
      Guarded([&] { component->OnStart(); });
    }
  }
}

void Lifecycle::Run(Tick tick) {
  // Components enabled since the last pass start here, before their first tick.
  RunStarts();
  const uint8_t bit = BitOf(tick);
  auto& [members, newcomers] = Global<Schedule>().Ticks[static_cast<int>(tick)];
  const auto leaves = [bit](const Ref<Component>& member) {
    Component* component = member.Get();
    if (component && component->_running && !(component->_unwanted & bit)) return false;
    // Clears the bit along with the removal; otherwise Enlist would take the component for listed
    // and it would not tick again.
    if (component) component->_listed &= ~bit;
    return true;
  };
  std::erase_if(members, leaves);
  std::erase_if(newcomers, leaves);
  if (!newcomers.empty()) {
    members.insert(members.end(), newcomers.begin(), newcomers.end());
    newcomers.clear();
    // Restores the order by serial: members 2, 5 and 9 with newcomer 4 run as 2, 4, 5, 9.
    std::ranges::sort(members, {}, [](const Ref<Component>& component) { return component->_serial; });
  }

  // The order of the hooks must match the values of Tick.
  static constexpr std::array Hooks{&Component::OnFixedUpdate, &Component::OnUpdate, &Component::OnLateUpdate};
  const auto hook = Hooks[static_cast<int>(tick)];
  for (const Ref<Component>& member : members) {
    Component& component = *member;
    // Looks again, because a hook earlier in this loop may have switched the component off.
    if (component._running) Guarded([&] { (component.*hook)(); });
  }
}

void Lifecycle::DestroyLater(Object& target, float delay) {
  if (!target.IsDestroyed()) Global<Schedule>().Destroys.push_back({&target, delay});
}

void Lifecycle::RunDestroys() {
  std::vector<PendingDestroy>& pending = Global<Schedule>().Destroys;
  // Counts down once per frame, before any hook runs. With frames of 0.02 s, a delay of 0.05 goes
  // to 0.03, 0.01 and -0.01, so the target goes in the third pass.
  for (PendingDestroy& each : pending) each.Delay -= FrameTime::Delta();
  // What a destroy hook destroys joins the list, and goes in this frame too.
  for (size_t i = 0; i < pending.size(); ++i) {
    if (pending[i].Delay > 0) continue;
    // Copied out of the list, since a hook may add entries and move the vector's storage.
    const Ref<Object> target = pending[i].Target;
    if (const Ref<SceneObject> object = target.As<SceneObject>()) DestroyNow({&object, 1});
    if (const Ref<Component> component = target.As<Component>()) DestroyNow(*component);
  }
  // Also drops entries still counting down whose target was destroyed in some other way.
  std::erase_if(pending, [](const PendingDestroy& each) { return !each.Target; });
}

void Lifecycle::MarkDying(SceneObject& object, std::vector<Ref<SceneObject>>& dying) {
  // An object that is already dying is not listed again, so passing both a parent and its child
  // destroys the child once.
  if (std::exchange(object._dying, true)) return;
  object._activeInHierarchy = false;
  dying.emplace_back(&object);
  for (const Ref<Transform>& child : object._transform->_children) MarkDying(child->GetObject(), dying);
}

void Lifecycle::End(Component& component) {
  // With `_dying` set, ShouldRun is false, so the Switch below calls OnDisable if the component is
  // still running.
  if (std::exchange(component._dying, true)) return;
  component.StopAllRoutines();
  Switch(component);
  if (component._woken) Guarded([&] { component.OnDestroy(); });
  component.EndActivities();
}

void Lifecycle::DestroyNow(std::span<const Ref<SceneObject>> roots) {
  std::vector<Ref<SceneObject>> dying;
  for (const Ref<SceneObject>& root : roots) {
    if (root) MarkDying(*root, dying);
  }
  Components components;
  for (const Ref<SceneObject>& object : dying) {
    components.insert(components.end(), object->_components.begin(), object->_components.end());
  }

  // Every component is disabled before the first OnDestroy runs, while the whole tree is still
  // linked and its objects can reach each other.
  for (const Ref<Component>& component : components) Switch(*component);
  for (const Ref<Component>& component : components) End(*component);
  for (const Ref<SceneObject>& object : dying) {
    if (object->_destroying) Guarded(*object->_destroying);
  }

  for (const Ref<SceneObject>& object : dying) {
    // Discarding a parent also marks its descendants, which come later in this list, so their
    // references may be empty by now.
    if (!object) continue;
    Transform& transform = object->GetTransform();
    // Read before Unlink, because the parent still has to be told afterwards.
    const Ref<Transform> parent = transform._parent;
    transform.Unlink();
    // This also ends what the hooks added to the tree, none of which could wake there.
    Discard(*object);
    if (parent) Tell(parent->GetObject(), &Component::OnChildrenChanged);
  }
}

void Lifecycle::DestroyNow(Component& component) {
  if (component._dying) return;
  const Ref<Component> keep(&component);
  End(component);
  // The component stays in its object's list while End runs its hooks, and leaves it only then.
  if (component._object) std::erase(component._object->_components, keep);
  component.MarkDestroyed();
  TouchHierarchy();
}

void Lifecycle::Tell(const SceneObject& object, void (Component::*hook)()) {
  // Starts after the transform. Counting by index and reading the size anew each time allows a
  // hook to add components.
  for (size_t i = 1; i < object._components.size(); ++i) {
    Component& component = *object._components[i];
    if (component._woken && !component._dying) Guarded([&] { (component.*hook)(); });
  }
}

void Lifecycle::Broadcast(FunctionRef<void(Component&)> hook) {
  // The default search skips inactive objects, but a woken component that is merely disabled is
  // still told. The result is a snapshot, so the loop below checks for entries that an earlier
  // hook destroyed.
  Components listeners = FindComponents<Component>();
  std::ranges::sort(listeners, {}, [](const Ref<Component>& component) { return component->_serial; });
  for (const Ref<Component>& listener : listeners) {
    if (listener && listener->_woken) Guarded([&] { hook(*listener); });
  }
}

void Lifecycle::TellPause(bool paused) {
  Broadcast([paused](Component& component) { component.OnApplicationPause(paused); });
}

void Lifecycle::TellFocus(bool focused) {
  Broadcast([focused](Component& component) { component.OnApplicationFocus(focused); });
}

void Lifecycle::TellQuit() {
  Broadcast([](Component& component) { component.OnApplicationQuit(); });
}
