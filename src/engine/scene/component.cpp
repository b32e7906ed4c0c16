/*
 * Carries out what a component does beyond its own ticks: switching on and off, destruction, calls
 * by name, delayed calls and routines. Activities is created on first need and owns the timers,
 * the routines and the source of the destroy token. Once `_dying` is set, new timers are ignored
 * and new routines cancelled, and EndActivities ends the pending calls before it cancels the
 * token.
 */
#include "engine/scene/component.h"

#include <algorithm>
#include <vector>

#include "base/console.h"
#include "base/exception.h"
#include "base/scheduler.h"
#include "engine/scene/lifecycle.h"

/// What few components ever need, kept out of the rest.
struct Component::Activities {
  struct DelayedCall {
    std::string Operation;
    Disposable Timer;
  };

  CancellationSource Destroyed;
  std::vector<AnyTask> Routines;
  std::vector<DelayedCall> Calls;

  void Add(std::string_view operation, Disposable timer) {
    // The list shrinks only here; CancelCalls disposes timers but leaves their entries.
    std::erase_if(Calls, [](const DelayedCall& call) { return call.Timer.IsDisposed(); });
    Calls.push_back({std::string(operation), std::move(timer)});
  }
};

namespace {

// Rises with each construction, so a lower serial means an earlier component.
uint64_t nextSerial = 0;

[[noreturn]] void ThrowNoOperation(const Component& component, std::string_view operation) {
  throw InvalidOperationException(component.TypeName() + " has no operation \"" + std::string(operation) + "\"");
}

}  // namespace

Component::Component() : _serial(nextSerial++) {}

// Defined here because deleting Activities needs its complete type, which the header lacks.
Component::~Component() = default;

std::string Component::TypeName() const {
  // typeid looks at the actual object, so a derived component gets its own name. Unregistered
  // types fall back to the global function.
  const RegisteredType* type = RegisteredType::Find(typeid(*this));
  return type ? std::string(type->Name()) : ::TypeName(typeid(*this));
}

const std::string& Component::Name() const { return _object->Name(); }
void Component::SetActive(bool active) { _object->SetActive(active); }
bool Component::IsActiveSelf() const { return _object->IsActiveSelf(); }
// Unlike the calls above, this may be asked before there is an object, and then says no.
bool Component::IsActiveInHierarchy() const { return _object && _object->IsActiveInHierarchy(); }

void Component::DestroyObject(float delay) {
  if (_object) _object->Destroy(delay);
}

void Component::SetEnabled(bool enabled) {
  if (std::exchange(_enabled, enabled) == enabled) return;
  Lifecycle::TouchHierarchy();
  Lifecycle::Refresh(*this);
}

void Component::DestroyComponent() {
  if (_transform.Get() == this) throw InvalidOperationException("An object cannot do without its transform");
  Lifecycle::DestroyLater(*this, 0);
}

void Component::DestroyComponentNow() {
  if (_transform.Get() == this) throw InvalidOperationException("An object cannot do without its transform");
  Lifecycle::DestroyNow(*this);
}

// False means that nothing has that name. CallLater turns this into an exception, but only when
// the timer fires.
bool Component::Call(std::string_view operation, std::string_view argument, Object* reference) {
  Operations operations(*this, operation, argument, Operations::Mode::Call, reference);
  operations.Search();
  return operations.Found();
}

void Component::CallLater(std::string_view operation, float seconds, float repeat) {
  if (_dying) return;
  // The name is copied, since the caller's string may be gone when the timer fires. Each round
  // sets up the next as a new timer: 2 seconds with a repeat of 0.5 runs at about 2, 2.5 and 3.
  Action<> call(this, [this, name = std::string(operation), repeat] {
    // Before the call, so that the operation can cancel its own repetition.
    if (repeat > 0) CallLater(name, repeat, repeat);
    if (!Call(name)) ThrowNoOperation(*this, name);
  });
  GetActivities().Add(operation, Scheduler::After(seconds, std::move(call)));
}

void Component::CallLater(float seconds, Action<> action) {
  // Kept under an empty name, so it can be cancelled only along with all the others.
  if (!_dying) GetActivities().Add({}, Scheduler::After(seconds, {this, std::move(action)}));
}

void Component::CancelCalls(std::string_view operation) {
  if (!_activities) return;
  for (const Activities::DelayedCall& call : _activities->Calls) {
    if (operation.empty() || call.Operation == operation) call.Timer.Dispose();
  }
}

bool Component::IsCallPending(std::string_view operation) const {
  return _activities && std::ranges::any_of(_activities->Calls, [operation](const Activities::DelayedCall& call) {
           return !call.Timer.IsDisposed() && (operation.empty() || call.Operation == operation);
         });
}

AnyTask Component::StartRoutine(const AnyTask& task) {
  task.Forget();
  if (!task.IsRunning()) return task;
  // A refused routine still returns its task, already told to cancel, so callers need no special
  // case.
  if (_dying || !IsActiveInHierarchy()) {
    task.Cancel();
    return task;
  }
  std::vector<AnyTask>& routines = GetActivities().Routines;
  std::erase_if(routines, [](const AnyTask& routine) { return routine.IsCompleted(); });
  routines.push_back(task);
  return task;
}

void Component::StopAllRoutines() {
  if (!_activities) return;
  // The list is emptied before the loop, so that code run by a cancellation can start or stop
  // routines without changing what is being walked.
  for (const AnyTask& routine : std::exchange(_activities->Routines, {})) routine.Cancel();
}

CancellationToken Component::DestroyToken() {
  CancellationSource& source = GetActivities().Destroyed;
  // EndActivities does nothing when no activities exist, so a token first asked for while dying
  // has to be cancelled here.
  if (_dying) source.Cancel();
  return source.Token();
}

Component::Activities& Component::GetActivities() {
  if (!_activities) _activities = std::make_unique<Activities>();
  return *_activities;
}

void Component::EndActivities() {
  if (!_activities) return;
  CancelCalls();
  Guarded([this] { _activities->Destroyed.Cancel(); });
}

// These base versions run when a type does not override the tick, and mark it as unwanted. An
// override that calls its base version marks its own tick too.
void Component::OnFixedUpdate() { _unwanted |= Lifecycle::BitOf(Lifecycle::Tick::Fixed); }
void Component::OnUpdate() { _unwanted |= Lifecycle::BitOf(Lifecycle::Tick::Update); }
void Component::OnLateUpdate() { _unwanted |= Lifecycle::BitOf(Lifecycle::Tick::Late); }
