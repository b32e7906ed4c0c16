#pragma once

#include <string>
#include <vector>

#include "base/delegate.h"
#include "base/object.h"
#include "base/signal.h"

/// The lobby's on-screen console: owners register labelled actions, which the test panel lists as buttons, and take
/// all of theirs back when they go; and text variables, which the panel lists as fields.
namespace DebugConsole {

struct Entry {
  ObjectHandle Owner;
  std::string Label;
  Action<> Run;
};

/// A text that testers set on the console and that its owner's code reads when it runs.
struct Variable {
  std::string Name;
  std::string& (*Value)() = nullptr;
};

/// Only behind the debug gate; elsewhere nothing is registered.
void RegisterAction(const Object& owner, std::string label, Action<> action);
void UnregisterAll(const Object& owner);
/// The actions of owners still alive, in the order they came.
std::vector<Entry> Actions();
/// Runs the first action with that label.
bool Run(const std::string& label);
/// Variables are code, not state: registered once before the game starts, they last for the process.
bool RegisterVariable(std::string name, std::string& (*value)());
const std::vector<Variable>& Variables();
/// False when no variable has that name.
bool SetVariable(const std::string& name, std::string value);
/// Fires when the list changes.
Signal<>& Changed();

}  // namespace DebugConsole
