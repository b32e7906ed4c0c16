#pragma once

#include "base/object.h"
#include "debug/gui/i_debug_drawable.h"

class Starter_Common;

/// The sections that every scene drawer shares: logs, time, currencies, the tap zone, scene jumps and modes. Its own
/// `Draw` is the part shown on every screen that has the menu.
class Drawer_Common_Debug : public IDebugDrawable {
 public:
  explicit Drawer_Common_Debug(Starter_Common* owner);

  void Draw() override;
  void DebugLogSettingsGUI();
  void DebugResetBrokenSave();
  void DebugLogTypeSelection();
  void DebugTimeGUI();
  void DebugBalanceGUI();
  void DebugSetup_SpriteGUI();
  void DebugTapZone();
  void DebugDinerZone();
  void DebugNavigationZone();
  void DebugSettingsGUI();

 protected:
  Ref<Starter_Common> _owner;
};
