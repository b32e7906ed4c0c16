// The testers' tools answer what the kitchens and the lobby hand them.

#include <memory>

#include "cooking/state/core/debug_hooks.h"
#include "debug/autoplay/auto_play.h"
#include "debug/gui/controller_debug.h"
#include "debug/gui/drawer_auto_balance_debug.h"
#include "debug/gui/drawer_common_debug.h"
#include "debug/lobby/debug_console.h"
#include "engine/scene/scene_object.h"

namespace {

// Replaces any earlier main drawer, so `MainDebug` hands out one made for this starter.
void StarterWoke(Starter_Common* starter) {
  Controller_Debug::Instance().SetMainDebug(std::make_shared<Drawer_Common_Debug>(starter));
}

// The drawer is made once here, and each call of the returned function draws that same one.
// `std::function` needs a callable that can be copied, hence a shared pointer.
std::function<void()> AutoBalanceColumn(Controller_Auto_Balance& owner) {
  return [drawer = std::make_shared<Drawer_Auto_Balance_Debug>(owner)] { drawer->Draw(); };
}

void AddAutoPlay(SceneObject& holder) { holder.AddComponent<AutoPlay>(); }

// The value is unused: initialising it fills the hooks during static initialisation.
const bool Registered = [] {
  DebugHooks& hooks = DebugHooks::Registered();
  hooks.StarterWoke = &StarterWoke;
  hooks.AutoBalanceColumn = &AutoBalanceColumn;
  hooks.AddAutoPlay = &AddAutoPlay;
  hooks.AddConsoleAction = &DebugConsole::RegisterAction;
  hooks.RemoveConsoleActions = &DebugConsole::UnregisterAll;
  return true;
}();

}  // namespace
