#pragma once

#include <string>

#include "cooking/kitchen/ui/win_window_parts.h"

class Button;
class Image;
class Text;

/// The VIP tags: on a shop card, the VIP points a purchase brings and the shop bonus of the player's VIP level; on
/// the win window, the level's bonus on won coins; on the cakes counter, the subscriber's extra room for cakes.
class VipEventView final : public WinVipBadge {
 public:
  void Describe(Fields& f) override;

  /// "+N VIP points", N being the points per dollar for each started dollar of the price.
  void SetVipPoint(float dollars);
  /// The level's name and its bonus on bought gems; hidden without a subscription, which alone earns the bonus.
  void SetShop();
  /// The win window's badge for a city: the level's name, its bonus on won coins and a way to the VIP view.
  void SetWin(const std::string& city) override;
  /// The extra room for cakes of the player's VIP level; hidden without a subscription.
  void SetGift();
  /// The badge of the win window, hidden while its profile lesson is still ahead.
  const Ref<SceneObject>& WinObj() const override { return _winObj; }

 private:
  void OnWake() override;
  void OpenVip();

  Ref<Text> _point;
  Ref<SceneObject> _shop;
  Ref<Text> _shopText;
  Ref<SceneObject> _winObj;
  Ref<Text> _winText;
  Ref<SceneObject> _winReceived;
  // Says that the bonus comes with a subscription, while none earns it: the badge alone reads as paid.
  Ref<SceneObject> _winOffer;
  /// The bonus a subscription would add, on the ribbon, so that it never reads as paid.
  Ref<Text> _winOfferText;
  Ref<Button> _winButton;
  Ref<Image> _winIcon;
  Ref<SceneObject> _gift;
  Ref<Text> _giftText;
};
