#pragma once

#include <string>

#include "base/delegate.h"
#include "engine/scene/component.h"

/// The parts of the win window that the lobby draws: the kitchens lay them out and steer them, and the lobby's own
/// widgets derive from these.

/// The VIP badge: the level's name, its bonus on won coins and a way to the VIP view.
class WinVipBadge : public Component {
 public:
  /// The badge for a city.
  virtual void SetWin(const std::string& city) = 0;
  /// The badge itself, hidden while the profile lesson is still ahead.
  virtual const Ref<SceneObject>& WinObj() const = 0;
};

/// The promotion of another app of ours, until the player has followed its link.
class WinPromotion : public Component {
 public:
  virtual void Reload() = 0;
  /// Runs once, after the link has been opened.
  virtual void SetAction(Action<> action) = 0;
};
