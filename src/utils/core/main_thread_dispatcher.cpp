/*
 * Queues actions on the scheduler and wraps each in a handler that logs standard exceptions; empty
 * actions are dropped before anything is queued.
 */
#include "utils/core/main_thread_dispatcher.h"

#include <utility>

#include "base/console.h"
#include "base/scheduler.h"
#include "framework/exceptions.h"

namespace MainThreadDispatcher {
namespace {

void InvokeAction(const Action<>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    Console::Error("Exception occurred on InvokeAction: " + FullText(error));
  }
}

}  // namespace

void Dispatch(Action<> action) {
  if (action) Scheduler::Post([action = std::move(action)] { InvokeAction(action); });
}

void DispatchAfter(float seconds, Action<> action) {
  if (!action) return;
  // The timer is started from inside the posted task, so the delay begins there and not at this
  // call.
  Scheduler::Post(
      [seconds, action = std::move(action)] { Scheduler::After(seconds, [action] { InvokeAction(action); }); });
}

}  // namespace MainThreadDispatcher
