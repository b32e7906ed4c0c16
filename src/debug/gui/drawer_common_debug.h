#pragma once

#include <memory>

#include "base/geometry.h"
#include "base/object.h"
#include "debug/gui/i_debug_drawable.h"

class Starter_Common;
class Zone_Find_Tap_Selection;

/// The sections that every cooking drawer of the testers' menu shares: the log filter, the broken-save reset, the
/// time cheat, the currencies, the sprite cache, the tap zone, the diner's levels, the start-up jump and the server
/// modes. Its own `Draw` is the auto-balance panel, which so shows on every cooking screen with the menu.
class Drawer_Common_Debug final : public IDebugDrawable {
 public:
  static constexpr const char* EditEnabledStr = "Finish edit tags";
  static constexpr const char* EditDisabledStr = "Edit log tags";

  explicit Drawer_Common_Debug(Starter_Common* owner);
  ~Drawer_Common_Debug() override;

  void Draw() override;

  void DebugLogSettingsGUI();
  void DebugResetBrokenSave();
  void DebugLogTypeSelection();
  void DebugTimeGUI();
  void DebugTimeGUIControls();
  void DebugBalanceGUI();
  void DebugSetup_SpriteGUI();
  void DebugTapZone();
  void DebugDinerZone();
  void DebugNavigationZone();
  void DebugSettingsGUI();
  /// "GC.Collect" and "UnloadUnusedAssets", the same on every screen that offers them.
  static void DebugMemoryGUI();

  /// The cheat offset as the time section shows it: whole days, then hours and minutes toward zero.
  static std::string OffsetText(int offsetSeconds);
  const Ref<Starter_Common>& Owner() const { return _owner; }

 private:
  void DebugLogTagEditor();

  Ref<Starter_Common> _owner;
  bool _allTypesSet = false;
  bool _logTagEditFlag = false;
  Vector2 _logSettingsScrollPos;
  std::unique_ptr<IDebugDrawable> _testDebugDrawer;
  /// The starter's tap zone, made on first use.
  std::unique_ptr<Zone_Find_Tap_Selection> _tapZone;
};
