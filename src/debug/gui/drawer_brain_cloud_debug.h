#pragma once

#include <string>

#include "base/geometry.h"
#include "debug/gui/i_debug_drawable.h"

/// The back end's login in the testers' menu: the friends it knows with their back-end ids, and both connectors.
class Drawer_Brain_Cloud_Debug final : public IDebugDrawable {
 public:
  void Draw() override;
  /// A friend's name as the list shows it: at most 20 characters, then "...".
  static std::string ShortName(const std::string& name);

 private:
  Vector2 _friendScrollPos, _userInfoScrollPosition;
};
