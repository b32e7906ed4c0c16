#pragma once

#include "engine/scene/component.h"

/// Offers another game while the player has no energy left.
class CrossPromotionLobbyHUDButton final : public Component {
 public:
  void Inject(Container& container) override;
  bool IsOn() const { return _isOn; }

 private:
  bool _isOn = false;
};
