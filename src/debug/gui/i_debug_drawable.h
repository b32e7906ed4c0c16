#pragma once

#include "debug/gui/debug_enums.h"

class Starter_Common;

/// One drawer of the debug menu: it declares its controls anew in every GUI pass.
class IDebugDrawable {
 public:
  virtual ~IDebugDrawable() = default;
  virtual void Draw() = 0;
};

/// The panel rule of the scene drawers: the open panel's tab closes it, another tab opens its own, and `Main` closes
/// whatever is open without telling the owner. Changes `panel` and tells the owner, which may lock its controls.
void SetDebugPanel(EDebugGUIModes& panel, EDebugGUIModes requested, Starter_Common* owner);
