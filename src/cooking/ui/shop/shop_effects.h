#pragma once

#include <string>
#include <vector>

#include "base/delegate.h"
#include "cooking/ui/common/tooltip.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "ids/booster_name.h"

class Button;
class Image;
class Text;
class Transform;
struct AdventCalendar_HasAvailableReward;
struct AdventCalendar_RewardApplied;
struct DailyReward_HasAvailableReward;
struct DailyReward_RewardApplied;
struct Sale_End;
struct Sale_Start;
struct SaleBundle_StateChanged;
struct ShopWindow_Opened;

/// Flies spoon, coin or ticket icons from a card to the counters after the card paid out.
class Animation_Shop_Window_Currency_Item final : public Component {
 public:
  NAMED_MEMBER_ENUM(SpawnTypes, Spoon, Coins, ChestTickets);
  struct EndPoint {
    SpawnTypes Type = SpawnTypes::Spoon;
    Vector2 Point;
    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;
  /// `ticketKinds` names one ticket icon each; `count` is then their number.
  void Show(const Ref<Transform>& startPos, SpawnTypes type, int count,
            const std::vector<std::string>& ticketKinds = {}, const Ref<SceneObject>& effect = {});
  /// The icons of the last `Show` that are still in the air.
  int Flying() const;

 private:
  Task<> Spawn(Ref<Transform> startPos, SpawnTypes type, int index, std::string ticketKind, float delay);
  Vector2 LandingOffset(SpawnTypes type) const;

  Ref<Transform> _fxLayer;
  Ref<SceneObject> _fxPrefab;
  std::vector<EndPoint> _endPoints;
  std::vector<Ref<SceneObject>> _flying;
};

/// The shop's bubble that explains a booster pack (with a buy button) or a bundle's booster (without one).
class Tooltip_Shop_Window final : public Component {
 public:
  /// One explanation; exactly the one of the asked type shows.
  struct Description {
    TooltipTypes Type = TooltipTypes::Lives;
    Ref<SceneObject> View;
    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override { op("Hide", &Tooltip_Shop_Window::Hide); }
  void InitBoosterTooltip(TooltipTypes tooltip, BoosterName booster, const std::string& boosterPack,
                          Action<> onBuyButtonClick);
  void Init(TooltipTypes tooltip);
  void Hide();
  void ResetSequence();
  bool IsHiding() const { return _isHiding; }

 private:
  void OnLateUpdate() override;
  void CommonSetup(TooltipTypes tooltip);
  void SetCanBuy(bool canBuy);

  std::vector<Description> _tooltips;
  std::vector<Ref<SceneObject>> _boosterVariants, _bundlesVariants;
  Ref<Button> _buyButton;
  Ref<Text> _price, _buyCount, _haveCount;
  Ref<Image> _icon;
  Vector2 _tooltipOffset;
  Vector2 _startPosition;
  TweenSequence _seq;
  int _actualCount = -1, _currentCount = -1;
  BoosterName _booster = BoosterName::AdvComp;
  bool _isBoosterTooltip = false;
  bool _isHiding = false;
};

/// The map's shop icon: a glowing gift while a reward waits in the shop, a sale or special-offer mark while sales run.
class ShopEffect final : public Component {
 public:
  void Describe(Fields& f) override;
  /// The shop was opened since the start: the gift no longer glows.
  static bool IsShopWindowOpened();

 private:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;
  void SetSaleMarks();
  /// The big gift, handed over after `handOver` seconds to the small one when `small`.
  void ShowGift(float handOver, bool small);
  void OnAdventGift(const AdventCalendar_HasAvailableReward&);
  void OnAdventApplied(const AdventCalendar_RewardApplied&);
  void OnDailyGift(const DailyReward_HasAvailableReward&);
  void OnDailyApplied(const DailyReward_RewardApplied&);
  void OnBundleSale(const SaleBundle_StateChanged&) { SetSaleMarks(); }
  void OnSaleStart(const Sale_Start&) { SetSaleMarks(); }
  void OnSaleEnd(const Sale_End&) { SetSaleMarks(); }
  void OnShopOpened(const ShopWindow_Opened&);

  Ref<SceneObject> _sale, _specialOffer, _giftPanel, _glow, _giftBig, _giftSmall;
  TweenSequence _changeActive;
  TweenSequence _anims;
};
