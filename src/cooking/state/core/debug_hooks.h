#pragma once

#include <functional>
#include <string>

#include "base/delegate.h"

class Controller_Auto_Balance;
class Object;
class SceneObject;
class Starter_Common;

/// What the kitchens and the lobby hand to the testers' tools, which stand above them and register the answers here.
/// Each is asked only behind the debug gate; with nothing registered it does nothing.
struct DebugHooks {
  /// A waking starter hands the menu its main drawer.
  void (*StarterWoke)(Starter_Common* starter) = nullptr;
  /// The auto-balance's column, drawn by the returned call for as long as the controller keeps it.
  std::function<void()> (*AutoBalanceColumn)(Controller_Auto_Balance& owner) = nullptr;
  /// Puts the autoplay on its holder.
  void (*AddAutoPlay)(SceneObject& holder) = nullptr;
  /// An entry of the on-screen console, until its owner takes all of its entries away.
  void (*AddConsoleAction)(const Object& owner, std::string label, Action<> action) = nullptr;
  void (*RemoveConsoleActions)(const Object& owner) = nullptr;

  /// Filled before the game starts and never reset: they are code, not state.
  static DebugHooks& Registered();
};
