#pragma once

#include <string>

#include "base/date_time.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "lobby/economy/fund_controller.h"

NAMED_ENUM(ShopButtonType, Default, Top);

/// The shop's button on the HUD. It carries a lock while the shop's sales are closed, and a badge unless a restock
/// that the player knows of lies ahead.
class ShopButton final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void OnClick();
  void CheckRedDot();
  /// For testers: the shop as the city man's board opens it.
  void Test_ShowCityManShop();
  static ShopFrom GetShopFrom();

 private:
  void OnEnable() override;
  DateTime GetLatestUpdateTime(DateTime latest) const;

  Ref<SceneObject> _redDot;
  std::string _tabType;
  ShopButtonType _shopType = ShopButtonType::Default;
  Ref<SceneObject> _lock;
  bool _canClick = false;
  Tween _recheck;
};

/// Follows whether the shop's sales are open, as the shop's lessons expect of their objects; it changes nothing.
class ObjectShopTutorialOnOff final : public Component {
 public:
  void Describe(Fields&) override {}

 private:
  void OnWake() override;
};
