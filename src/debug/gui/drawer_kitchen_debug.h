#pragma once

#include <memory>

#include "base/object.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "debug/gui/debug_enums.h"
#include "debug/gui/i_debug_drawable.h"

class Drawer_Common_Debug;

/// The kitchen's page of the testers' menu: win, lose, restart or speed up the running level, serve an order, serve
/// by itself, add combo money and move the clock.
class Drawer_Kitchen_Debug final : public IDebugDrawable {
 public:
  /// `state` is the owner's record of the running level, which outlives its restarts and grind steps.
  Drawer_Kitchen_Debug(Ref<Starter_Kitchen> owner, Starter_Kitchen::State& state,
                       std::shared_ptr<Drawer_Common_Debug> commonDebugDrawer);

  void Draw() override;
  EDebugGUIModes DebugGUIMode() const { return _debugGUIMode; }
  void SetDebugGUIMode(EDebugGUIModes mode);

 private:
  void DrawLevel();
  void DrawOther();

  Ref<Starter_Kitchen> _owner;
  Starter_Kitchen::State* _state;
  std::shared_ptr<Drawer_Common_Debug> _commonDebugDrawer;
  EDebugGUIModes _debugGUIMode = EDebugGUIModes::Main;
};
