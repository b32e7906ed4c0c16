/*
 * Draws the upgrade scene's debug page and registers a maker for it under the upgrade step. A tab
 * press changes the mode before the panels are chosen, so the new panel shows in the same pass.
 */
#include "debug/gui/drawer_upgrade_debug.h"

#include "cooking/map/upgrades/starter_upgrades.h"
#include "cooking/state/core/configs.h"
#include "debug/gui/controller_debug.h"
#include "debug/gui/drawer_auto_balance_debug.h"
#include "debug/gui/drawer_common_debug.h"
#include "debug/gui/styles_debug_gui.h"
#include "engine/gui/gui.h"
#include "engine/render/screen.h"

Drawer_Upgrade_Debug::Drawer_Upgrade_Debug(Ref<Starter_Upgrades> owner,
                                           std::shared_ptr<Drawer_Common_Debug> commonDebugDrawer)
    : _owner(std::move(owner)), _commonDebugDrawer(std::move(commonDebugDrawer)) {}

// With Balance open, a second Balance press closes it, while a TapZone press switches straight
// over.
void Drawer_Upgrade_Debug::SetDebugGUIMode(EDebugGUIModes mode) { SetDebugPanel(_debugGUIMode, mode, _owner.Get()); }

void Drawer_Upgrade_Debug::Draw() {
  // Leaves before any layout group is opened, so each Begin below still meets its End.
  if (!Configs::Current().EnableDebugGUI || !_owner) return;
  Gui::BeginHorizontal();
  if (Styles_Debug_GUI::DebugHeaderButton("Balance", 1)) SetDebugGUIMode(EDebugGUIModes::Balance);
  if (Styles_Debug_GUI::DebugHeaderButton("TapZone", 1)) SetDebugGUIMode(EDebugGUIModes::TapZone);
  Gui::EndHorizontal();
  // The panels keep left of the auto-balance column.
  Gui::BeginVertical(Screen::Size().x - Drawer_Auto_Balance_Debug::ColumnWidth());
  if (_debugGUIMode == EDebugGUIModes::TapZone) _commonDebugDrawer->DebugTapZone();
  if (_debugGUIMode == EDebugGUIModes::Balance) _commonDebugDrawer->DebugBalanceGUI();
  Gui::EndVertical();
  // Comes after the column is closed, so it is not held to that width, and runs in every mode.
  _commonDebugDrawer->Draw();
}

namespace {

// The scene and the shared drawer are looked up when the lambda runs, not when this constant is
// built.
const DebugDrawerMaker UpgradeDrawer{EDebugStep::Upgrade, []() -> std::unique_ptr<IDebugDrawable> {
                                       return std::make_unique<Drawer_Upgrade_Debug>(
                                           Starter_Upgrades::Instance(), Controller_Debug::Instance().MainDebug());
                                     }};

}  // namespace
