#pragma once

#include <string>

#include "engine/scene/component.h"

class Text;

/// The VIP tag on a shop card: the VIP points a purchase brings, and the shop bonus of the player's VIP level.
class VipEventView final : public Component {
 public:
  void Describe(Fields& f) override;

  /// "+N VIP points", N being the points per dollar for each started dollar of the price.
  void SetVipPoint(float dollars);
  /// The level's name and its bonus on bought gems; hidden without a subscription, which alone earns the bonus.
  void SetShop();
  /// The win window's badge for a city: the level's name, its bonus on won coins and a way to the VIP view.
  void SetWin(const std::string& city);
  /// The badge of the win window, hidden while its profile lesson is still ahead.
  const Ref<SceneObject>& WinObj() const { return _winObj; }

 private:
  Ref<Text> _point;
  Ref<SceneObject> _shop;
  Ref<Text> _shopText;
  Ref<SceneObject> _winObj;
};
