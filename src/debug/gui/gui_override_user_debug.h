#pragma once

#include "debug/gui/i_debug_drawable.h"

/// Lets a tester play as another social id, the one that the settings name. Only against the local services: anywhere
/// else the id would be a real player's account.
class GUI_Override_User_Debug final : public IDebugDrawable {
 public:
  static bool IsAllowed();
  void Draw() override;
};
