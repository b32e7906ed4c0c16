#pragma once

#include <string>
#include <vector>

#include "base/delegate.h"
#include "base/object.h"
#include "base/signal.h"

/// The lobby's on-screen console: owners register labelled actions, which the test panel lists as buttons, and take
/// all of theirs back when they go.
namespace DebugConsole {

struct Entry {
  ObjectHandle Owner;
  std::string Label;
  Action<> Run;
};

/// Only behind the debug gate; elsewhere nothing is registered.
void RegisterAction(const Object& owner, std::string label, Action<> action);
void UnregisterAll(const Object& owner);
/// The actions of owners still alive, in the order they came.
std::vector<Entry> Actions();
/// Runs the first action with that label.
bool Run(const std::string& label);
/// Fires when the list changes.
Signal<>& Changed();

}  // namespace DebugConsole
