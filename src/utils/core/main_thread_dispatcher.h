#pragma once

#include "base/delegate.h"

/// Hands work to the main thread, from any thread. Only the main thread may give an action an owner, since
/// references are not thread-safe.
namespace MainThreadDispatcher {

/// Runs in the next frame, in the order queued. What it throws is logged.
void Dispatch(Action<> action);
/// The seconds are game time, counted from the next frame.
void DispatchAfter(float seconds, Action<> action);

}  // namespace MainThreadDispatcher
