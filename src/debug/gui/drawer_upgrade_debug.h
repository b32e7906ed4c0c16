#pragma once

#include <memory>

#include "base/object.h"
#include "debug/gui/debug_enums.h"
#include "debug/gui/i_debug_drawable.h"

class Drawer_Common_Debug;
class Starter_Upgrades;

/// The upgrade scene's page of the testers' menu: the currencies and the tap zone.
class Drawer_Upgrade_Debug final : public IDebugDrawable {
 public:
  Drawer_Upgrade_Debug(Ref<Starter_Upgrades> owner, std::shared_ptr<Drawer_Common_Debug> commonDebugDrawer);

  void Draw() override;
  EDebugGUIModes DebugGUIMode() const { return _debugGUIMode; }
  void SetDebugGUIMode(EDebugGUIModes mode);

 private:
  Ref<Starter_Upgrades> _owner;
  std::shared_ptr<Drawer_Common_Debug> _commonDebugDrawer;
  EDebugGUIModes _debugGUIMode = EDebugGUIModes::Main;
};
