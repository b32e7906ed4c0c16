/*
 * Receives the events that scenes send on opening and draws the debug menu that belongs to the
 * latest one. Other files offer their drawers through constants that fill the maker tables during
 * static initialisation; `Open` looks up the step's maker, builds the drawer and stores it beside
 * the starter of that moment. Each GUI pass then asks the hiders first and draws what
 * `CurrentDrawer` returns. A step without a maker still becomes current, and then nothing is
 * drawn.
 */
#include "debug/gui/controller_debug.h"

#include <vector>

#include "cooking/state/core/configs.h"
#include "cooking/state/core/starter_common.h"
#include "debug/gui/drawer_common_debug.h"
#include "engine/gui/gui.h"
#include "engine/scene/scene_object.h"
#include "events/kitchen_visitor_events.h"
#include "events/map_events.h"
#include "events/progress_events.h"
#include "events/scene_events.h"
#include "framework/events/event_manager.h"

namespace {

// Filled by constants before the game starts and never changed, so they stay out of the resettable globals.
std::map<EDebugStep, Controller_Debug::MakeDrawer>& StepMakers() {
  // A local static is built on first use, so a registering constant in another file can run before
  // this file's own statics are initialised. The other two tables rely on the same.
  static std::map<EDebugStep, Controller_Debug::MakeDrawer> makers;
  return makers;
}

std::map<EDebugGUIModes, Controller_Debug::MakeDrawer>& PanelMakers() {
  static std::map<EDebugGUIModes, Controller_Debug::MakeDrawer> makers;
  return makers;
}

std::vector<bool (*)()>& Hiders() {
  static std::vector<bool (*)()> hiders;
  return hiders;
}

bool IsGateOpen() { return Configs::Current().EnableDebugGUI; }

}  // namespace

REGISTER_COMPONENT(Controller_Debug);

// A second maker for the same step replaces the first.
DebugDrawerMaker::DebugDrawerMaker(EDebugStep step, Controller_Debug::MakeDrawer make) { StepMakers()[step] = make; }

DebugPanelMaker::DebugPanelMaker(EDebugGUIModes panel, Controller_Debug::MakeDrawer make) {
  PanelMakers()[panel] = make;
}

DebugMenuHider::DebugMenuHider(bool (*isHidden)()) { Hiders().push_back(isHidden); }

bool Controller_Debug::IsFullDebug() const { return Starter_Common::IsFullDebug(); }

// The flag lives with the starter class, not in this component, so it does not go when the
// component does.
void Controller_Debug::SetFullDebug(bool isFull) { Starter_Common::IsFullDebug() = isFull; }

const std::shared_ptr<Drawer_Common_Debug>& Controller_Debug::MainDebug() {
  if (!_mainDebug) _mainDebug = std::make_shared<Drawer_Common_Debug>(Starter_Common::AbstractInstance().Get());
  return _mainDebug;
}

IDebugDrawable* Controller_Debug::CurrentDrawer() const {
  const auto found = _drawers.find(_currentStep);
  // A scene that opens no drawer of its own, such as the loading scene, would otherwise keep one whose starter is gone.
  if (found == _drawers.end() || !found->second.Owner) return nullptr;
  return found->second.Drawer.get();
}

std::unique_ptr<IDebugDrawable> Controller_Debug::MakePanel(EDebugGUIModes panel) {
  const auto found = PanelMakers().find(panel);
  return found == PanelMakers().end() ? nullptr : found->second();
}

void Controller_Debug::OnWake() {
  Behaviour_Single::OnWake();
  // The gate is read only here: opening it later does not make an existing component listen.
  if (!IsGateOpen()) return;
  EventManager::Subscribe(this, &Controller_Debug::OnKitchenOpen);
  EventManager::Subscribe(this, &Controller_Debug::OnMapOpen);
  EventManager::Subscribe(this, &Controller_Debug::OnStartOpen);
  EventManager::Subscribe(this, &Controller_Debug::OnStartSimpleOpen);
  EventManager::Subscribe(this, &Controller_Debug::OnUpgradeOpen);
  Gui::Pass().Add(this, &Controller_Debug::OnGUI);
  _isListening = true;
}

void Controller_Debug::OnDestroy() {
  // Removes only what `OnWake` added, going by the flag and not by the gate, which may have
  // changed since.
  if (!std::exchange(_isListening, false)) return;
  EventManager::Unsubscribe(this, &Controller_Debug::OnKitchenOpen);
  EventManager::Unsubscribe(this, &Controller_Debug::OnMapOpen);
  EventManager::Unsubscribe(this, &Controller_Debug::OnStartOpen);
  EventManager::Unsubscribe(this, &Controller_Debug::OnStartSimpleOpen);
  EventManager::Unsubscribe(this, &Controller_Debug::OnUpgradeOpen);
  Gui::Pass().Remove(this, &Controller_Debug::OnGUI);
}

void Controller_Debug::OnGUI() {
  for (bool (*isHidden)() : Hiders()) {
    if (isHidden()) return;
  }
  if (IDebugDrawable* drawer = CurrentDrawer()) drawer->Draw();
}

void Controller_Debug::OnKitchenOpen(const Kitchen_Open&) { Open(EDebugStep::Kitchen); }
void Controller_Debug::OnMapOpen(const MapDebug_Open&) { Open(EDebugStep::Map); }
void Controller_Debug::OnStartOpen(const Start_Open&) { Open(EDebugStep::Start); }
// No drawer is built for this scene. Moving to `None` stops the previous scene's drawer from being
// drawn, though it stays in the map.
void Controller_Debug::OnStartSimpleOpen(const Start_Simple_Open&) { _currentStep = EDebugStep::None; }
void Controller_Debug::OnUpgradeOpen(const Upgrade_Open&) { Open(EDebugStep::Upgrade); }

void Controller_Debug::Open(EDebugStep step) {
  _currentStep = step;
  const auto maker = StepMakers().find(step);
  if (maker == StepMakers().end()) return;
  // Taken before the drawer is made, which may replace nothing but may well look at the starter.
  Ref<Starter_Common> owner = Starter_Common::AbstractInstance();
  // Opening a step again replaces its entry, so the drawer starts afresh with the new scene's
  // starter.
  _drawers[step] = {maker->second(), std::move(owner)};
}

// Works as a toggle: from `Main`, asking for `Cheats` opens it, and asking for `Cheats` again
// returns to `Main`. Going from `Cheats` to `Time` tells the owner to open once more, with no
// close between. The owner may be null, and then only the panel changes.
void SetDebugPanel(EDebugGUIModes& panel, EDebugGUIModes requested, Starter_Common* owner) {
  if (requested == panel) {
    if (owner) owner->CloseDebugMenu();
    panel = EDebugGUIModes::Main;
  } else if (requested != EDebugGUIModes::Main) {
    if (owner) owner->OpenDebugMenu();
    panel = requested;
  } else {
    panel = EDebugGUIModes::Main;
  }
}
