/*
 * Draws the kitchen's header row, then the page that the current mode selects, then the shared
 * panel. A header press changes the mode before the page is chosen, so the new page shows in the
 * same pass. Level actions go to the kitchen itself, and the combo cheat also writes to the state
 * record held beside it. The maker at the end builds the drawer from the running kitchen and the
 * menu's shared drawer.
 */
#include "debug/gui/drawer_kitchen_debug.h"

#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "debug/gui/controller_debug.h"
#include "debug/gui/drawer_auto_balance_debug.h"
#include "debug/gui/drawer_common_debug.h"
#include "debug/gui/monitor_performance.h"
#include "debug/gui/styles_debug_gui.h"
#include "engine/gui/gui.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"

// The state is taken by reference and kept as a pointer, so it is never null but has to live as
// long as the drawer uses it.
Drawer_Kitchen_Debug::Drawer_Kitchen_Debug(Ref<Starter_Kitchen> owner, Starter_Kitchen::State& state,
                                           std::shared_ptr<Drawer_Common_Debug> commonDebugDrawer)
    : _owner(std::move(owner)), _state(&state), _commonDebugDrawer(std::move(commonDebugDrawer)) {}

void Drawer_Kitchen_Debug::SetDebugGUIMode(EDebugGUIModes mode) { SetDebugPanel(_debugGUIMode, mode, _owner.Get()); }

void Drawer_Kitchen_Debug::Draw() {
  // A kitchen that is gone, as while the next scene loads, has nothing left to act on.
  if (!Configs::Current().EnableDebugGUI || !_owner) return;
  Gui::BeginHorizontal();
  if (Styles_Debug_GUI::DebugHeaderButton("Level", 1)) SetDebugGUIMode(EDebugGUIModes::Level);
  if (Styles_Debug_GUI::DebugDevHeaderButton("Other", 1)) SetDebugGUIMode(EDebugGUIModes::Other);
  if (Styles_Debug_GUI::DebugHeaderButton("TapZone", 1)) SetDebugGUIMode(EDebugGUIModes::TapZone);
  // SpeedUp has no page: a press acts on the pause controller at once and leaves the mode alone.
  if (Styles_Debug_GUI::DebugHeaderButton("SpeedUp", 1.1f)) {
    if (const Ref<Controller_Pause>& pause = Controller_Pause::Instance()) pause->TimeScale();
  }
  Gui::EndHorizontal();
  // The panels keep left of the auto-balance column.
  Gui::BeginVertical(Screen::Size().x - Drawer_Auto_Balance_Debug::ColumnWidth());
  // Main and any mode without a page here leave the column empty.
  switch (_debugGUIMode) {
    case EDebugGUIModes::TapZone: _commonDebugDrawer->DebugTapZone(); break;
    case EDebugGUIModes::Level: DrawLevel(); break;
    case EDebugGUIModes::Other: DrawOther(); break;
    default: break;
  }
  Gui::EndVertical();
  // The reference is tested again because a press handled above may have ended the kitchen during
  // this pass.
  if (_owner) _commonDebugDrawer->Draw();
}

void Drawer_Kitchen_Debug::DrawLevel() {
  // A lesson's level is neither won nor lost from here.
  const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance();
  const bool inert = tutorial && tutorial->IsTutorialActive();
  // During a lesson the button is still drawn, but its press counts as none and the chain below
  // simply moves on.
  const auto button = [inert](const char* text) { return Styles_Debug_GUI::DebugGUIButton(text) && !inert; };
  Starter_Kitchen& kitchen = *_owner;
  // The chain is one if-else, so a press that counts ends it and the buttons after it are not
  // drawn in that pass. A new button has to join the chain to keep to one action per pass.
  if (button("WinLevel")) {
    kitchen.DebugWinLevel();
    SetDebugGUIMode(EDebugGUIModes::Level);
  } else if (button("LoseLevel")) {
    kitchen.FinishLevel();
    SetDebugGUIMode(EDebugGUIModes::Level);
  } else if (button("LoseLevelByLimits")) {
    kitchen.DebugLoseLimits();
  } else if (button("LoseLevelByTargets")) {
    kitchen.DebugLoseTargets();
  } else if (button("RestartLevel")) {
    kitchen.RestartLevel();
  } else if (button("ApplyOneOrder")) {
    kitchen.DebugApplyOrderToNeedy();
  } else if (Styles_Debug_GUI::DebugGUIButton(kitchen.DebugAutoApplyOrders() ? "DisableAutoApply"
                                                                             : "EnableAutoApply")) {
    // This button and the combo one bypass the lesson check, so they work during a tutorial too.
    kitchen.SetDebugAutoApplyOrders(!kitchen.DebugAutoApplyOrders());
    SetDebugGUIMode(EDebugGUIModes::Main);
  } else if (Styles_Debug_GUI::DebugGUIButton("Combo +1000")) {
    // A finished level gets no more money, though the page still returns to Main.
    if (!kitchen.IsLevelFinished()) {
      // The same 1000 goes to three places: the kitchen's money, the state's count and the
      // statistics. Changing one alone would let the totals drift apart.
      kitchen.AddComboMoney(1000);
      _state->ComboMoneyCount += 1000;
      _state->Stats->ApplyCombo(0, 1000);
    }
    SetDebugGUIMode(EDebugGUIModes::Main);
  } else if (button("ForceApplyOrder")) {
    // A new item of the order, where "ApplyOneOrder" takes only what the kitchen has ready.
    kitchen.DebugForceApplyOrder();
  }
}

// Touches neither the kitchen nor its state; these tools act on the whole process or the clock.
void Drawer_Kitchen_Debug::DrawOther() {
  Drawer_Common_Debug::DebugMemoryGUI();
  if (Styles_Debug_GUI::DebugGUIButton("Time +24h")) {
    if (const Ref<Controller_Time>& time = Controller_Time::Instance()) time->AddDays(1);
  }
  // The frame-rate overlay stays across scenes once placed, and goes with a second press.
  const bool monitored = Monitor_Performance::HasInstance();
  if (Styles_Debug_GUI::DebugGUIButton(monitored ? "Hide performance" : "Show performance")) {
    if (monitored) {
      Monitor_Performance::Instance().GetObject().Destroy();
    } else {
      // Instance() is called here although HasInstance() has just said no: this call is what
      // places the overlay.
      Monitor_Performance::Instance().WakeUp();
    }
  }
}

namespace {

const DebugDrawerMaker KitchenDrawer{EDebugStep::Kitchen, []() -> std::unique_ptr<IDebugDrawable> {
                                       const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
                                       // With no kitchen running there is no drawer; the
                                       // constructor needs the kitchen's state and could not be
                                       // called.
                                       if (!kitchen) return nullptr;
                                       return std::make_unique<Drawer_Kitchen_Debug>(
                                           kitchen, kitchen->CurrentState(), Controller_Debug::Instance().MainDebug());
                                     }};

}  // namespace
