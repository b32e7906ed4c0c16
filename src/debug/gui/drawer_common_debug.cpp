#include "debug/gui/drawer_common_debug.h"

#include "base/unbuilt.h"
#include "cooking/state/core/starter_common.h"

Drawer_Common_Debug::Drawer_Common_Debug(Starter_Common* owner) : _owner(owner) {}

void Drawer_Common_Debug::Draw() { UNBUILT("debug menus: the common drawer"); }
void Drawer_Common_Debug::DebugLogSettingsGUI() { UNBUILT("debug menus: the common drawer"); }
void Drawer_Common_Debug::DebugResetBrokenSave() { UNBUILT("debug menus: the common drawer"); }
void Drawer_Common_Debug::DebugLogTypeSelection() { UNBUILT("debug menus: the common drawer"); }
void Drawer_Common_Debug::DebugTimeGUI() { UNBUILT("debug menus: the common drawer"); }
void Drawer_Common_Debug::DebugBalanceGUI() { UNBUILT("debug menus: the common drawer"); }
void Drawer_Common_Debug::DebugSetup_SpriteGUI() { UNBUILT("debug menus: the common drawer"); }
void Drawer_Common_Debug::DebugTapZone() { UNBUILT("debug menus: the common drawer"); }
void Drawer_Common_Debug::DebugDinerZone() { UNBUILT("debug menus: the common drawer"); }
void Drawer_Common_Debug::DebugNavigationZone() { UNBUILT("debug menus: the common drawer"); }
void Drawer_Common_Debug::DebugSettingsGUI() { UNBUILT("debug menus: the common drawer"); }
