/*
 * Drives three independent pieces of shop feedback: icons that fly from a tapped card to a landing
 * point, a tooltip that pops in and drops out, and the map icon that advertises gifts and sales.
 * The fly-in starts one delayed coroutine per icon and keeps references to the icons made, so that
 * the number still in flight can be read. The tooltip is set up for a booster or for plain text,
 * and both routes end in the same pose reset and entry animation. The map icon reacts to events,
 * with gifts taking precedence over offers and offers over sales. Its glow also depends on a flag
 * kept on the daily rewards controller.
 */
#include "cooking/ui/shop/shop_effects.h"

#include "base/random.h"
#include "cooking/state/config/booster_info.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_daily_rewards.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/state/live_ops/controller_advent_calendar.h"
#include "cooking/ui/rewards/reward_views.h"
#include "cooking/ui/shop/shop_sale.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/login_reward_events.h"
#include "events/offer_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "utils/cooking/bezier_flights.h"

REGISTER_COMPONENT(Animation_Shop_Window_Currency_Item);
REGISTER_COMPONENT(Tooltip_Shop_Window);
REGISTER_COMPONENT(ShopEffect);

namespace {

constexpr std::string_view YouHaveLoc = "MapUI.ShopWindow.YouHave";
constexpr std::string_view BuyLoc = "MapUI.ShopWindow.BuyText";

// Turns a random value v into 2 * range * v - range: with range 100, 0.5 gives 0 and 0.75 gives
// 50. The x and y draws are separate, and z stays 0.
Vector3 Jitter(float range) { return {2 * range * Random::Value() - range, 2 * range * Random::Value() - range, 0}; }

}  // namespace

// The fly-in

void Animation_Shop_Window_Currency_Item::EndPoint::Describe(Fields& f) {
  f("Type", Type);
  f("Point", Point);
}

void Animation_Shop_Window_Currency_Item::Describe(Fields& f) {
  f("FXLayer", _fxLayer);
  f("FXPrefab", _fxPrefab);
  f("EndPoints", _endPoints);
}

// The first entry of a type wins. A type with no entry gets a zero offset, so its icons head for
// the layer's own position.
Vector2 Animation_Shop_Window_Currency_Item::LandingOffset(SpawnTypes type) const {
  for (const EndPoint& point : _endPoints) {
    if (point.Type == type) return point.Point;
  }
  return {};
}

// Counts the references whose icon still exists. An icon waiting out its delay is not counted,
// because Spawn records it only once it is built.
int Animation_Shop_Window_Currency_Item::Flying() const {
  int flying = 0;
  for (const auto& icon : _flying) flying += static_cast<bool>(icon);
  return flying;
}

void Animation_Shop_Window_Currency_Item::Show(const Ref<Transform>& startPos, SpawnTypes type, int count,
                                               const std::vector<std::string>& ticketKinds,
                                               const Ref<SceneObject>& effect) {
  // A missing layer or prefab is logged as a setup error, while a missing start transform just
  // skips the effect.
  if (!_fxLayer || !_fxPrefab) {
    Log::TraceError(1008, "Wrong Decsriptions!");
    return;
  }
  if (!startPos) return;
  TweenSequence(this).Append(Tween::Scale(startPos, 1.3f, 0.5f)).Append(Tween::Scale(startPos, 1, 0.1f));
  if (effect) {
    const Ref<SceneObject> copy = InstantiateAt(effect, startPos->Position(), _fxLayer);
    copy->Destroy(3);
  }
  // Ticket kinds override the requested count: two kinds with a count of 5 make two icons, one of
  // each kind.
  if (!ticketKinds.empty()) count = static_cast<int>(ticketKinds.size());
  // Icons destroy themselves without leaving the list, so dead references are dropped here to stop
  // it growing with every show.
  std::erase_if(_flying, [](const Ref<SceneObject>& icon) { return !icon; });
  for (int i = 0; i < count; ++i) {
    // Starts are staggered by 0.05 s, so the fifth icon (i = 4) waits 0.2 s. Show does not wait
    // for the flights to finish.
    Spawn(startPos, type, i, i < static_cast<int>(ticketKinds.size()) ? ticketKinds[i] : "", i * 0.05f).Forget();
  }
}

// The reference and the string are taken by value because the coroutine outlives the call in Show,
// whose arguments would be gone after the wait.
Task<> Animation_Shop_Window_Currency_Item::Spawn(Ref<Transform> startPos, SpawnTypes type, int index,
                                                  std::string ticketKind, float delay) {
  if (delay > 0) co_await Wait::Seconds(delay);
  // Either object may have been destroyed during the delay, so both are tested again.
  if (!startPos || !_fxLayer) co_return;
  const auto& sprites = *Controller_Sprite_Setup::Instance();
  Sprite sprite;
  if (type == SpawnTypes::Spoon) sprite = sprites.GetSpoonSprite(1);
  // The town's own coin, as its counter shows it.
  if (type == SpawnTypes::Coins) sprite = RewardIcons::Gold("");
  if (type == SpawnTypes::ChestTickets) sprite = sprites.GetRewardIcon("Ticket" + ticketKind);

  const Ref<SceneObject> icon = SceneObject::Create("FlyingCurrency");
  const Ref<Image> image = icon->AddComponent<Image>();
  image->SetSprite(sprite);
  image->SetPreserveAspect(true);
  icon->GetTransform().SetSize({110, 110});
  icon->GetTransform().SetParent(_fxLayer, false);
  const Vector3 origin = startPos->Position();
  const Vector3 start = origin + Jitter(100);
  const Vector2 offset = LandingOffset(type);
  // End points are offsets from the layer. The end jitter is narrower than the start's, so icons
  // leave scattered and land closer together.
  const Vector3 end = _fxLayer->Position() + Vector3{offset.x, offset.y, 0} + Jitter(25);
  icon->GetTransform().SetPosition(start);
  Instantiate(_fxPrefab, &icon->GetTransform());

  Controller_Bezier& flight = *icon->AddComponent<Controller_Bezier>();
  flight.StartPnt = start;
  // The curve's control point lies halfway in x and z, with y 200 less than the start's. With
  // origin x 100 and end x 500 it sits at x 300.
  flight.MiddlePnt = {(origin.x + end.x) / 2, start.y - 200, (origin.z + end.z) / 2};
  flight.EndPnt = end;
  flight.Play(0.9f);
  // Growing and shrinking take 1 s together but the icon is removed at 0.9 s, when the flight
  // ends, so it disappears while still shrinking.
  TweenSequence(icon.Get())
      .Append(Tween::Scale(&icon->GetTransform(), 1.3f, 0.5f))
      .Append(Tween::Scale(&icon->GetTransform(), 0, 0.5f));
  icon->Destroy(0.9f);
  _flying.push_back(icon);
  (void)index;
}

// The tooltip

void Tooltip_Shop_Window::Description::Describe(Fields& f) {
  f("Type", Type);
  f("View", View).Required();
}

void Tooltip_Shop_Window::Describe(Fields& f) {
  f("Tooltips", _tooltips);
  f("BoosterVariants", _boosterVariants);
  f("BundlesVariants", _bundlesVariants);
  // The required references are used without a null test during setup; the icon is optional and is
  // tested before use.
  f("BuyButton", _buyButton).Required();
  f("Price", _price).Required();
  f("BuyCount", _buyCount).Required();
  f("HaveCount", _haveCount).Required();
  f("Icon", _icon);
  f("TooltipOffset", _tooltipOffset);
  f("StartPosition", _startPosition);
}

// Shows one set of objects and hides the other. The flag also decides whether OnLateUpdate follows
// the booster count.
void Tooltip_Shop_Window::SetCanBuy(bool canBuy) {
  _isBoosterTooltip = canBuy;
  for (const auto& object : _boosterVariants) object->SetActive(canBuy);
  for (const auto& object : _bundlesVariants) object->SetActive(!canBuy);
}

void Tooltip_Shop_Window::InitBoosterTooltip(TooltipTypes tooltip, BoosterName booster, const std::string& boosterPack,
                                             Action<> onBuyButtonClick) {
  SetCanBuy(true);
  // The tooltip is reused, so the previous handler must go first; otherwise one tap would also run
  // the purchase of a pack shown earlier.
  _buyButton->OnClick.Clear();
  _buyButton->OnClick.Add(std::move(onBuyButtonClick));
  _booster = booster;
  // Both counts start equal, so OnLateUpdate leaves the text alone until the owned number changes.
  _currentCount = _actualCount = Controller_Boosters::Instance()->GetBoosterCount(booster);
  if (const auto* info = Controller_Boosters::FindBoosterPackInfo(booster, boosterPack)) {
    _buyCount->SetText(Controller_Locale::TransFormat(BuyLoc, info->Count));
    const PriceInfo price = Controller_Boosters::GetBoosterPackPrice(booster, boosterPack);
    _price->SetText(price.Real == 0 ? Controller_Locale::Trans("Common.PriceZero") : ToText(price.Real));
  }
  if (Controller_Boosters::IsAvailableBooster(booster))
    _haveCount->SetText(Controller_Locale::TransFormat(YouHaveLoc, _currentCount));
  CommonSetup(tooltip);
}

void Tooltip_Shop_Window::Init(TooltipTypes tooltip) {
  SetCanBuy(false);
  CommonSetup(tooltip);
}

// Finishes the running animation before dropping it, so Hide does not start from a half-grown
// tooltip.
void Tooltip_Shop_Window::ResetSequence() {
  _seq.Complete();
  _seq.Kill();
}

void Tooltip_Shop_Window::CommonSetup(TooltipTypes tooltip) {
  _isHiding = false;
  // A pack's type names its booster: "PackFreeze" explains Freeze.
  const std::string name = EnumName(tooltip);
  // A name without the prefix, or with a rest that is no booster, yields no value and the icon
  // keeps its sprite.
  const auto booster = name.starts_with("Pack") ? ParseEnum<BoosterName>(name.substr(4)) : std::nullopt;
  if (_icon && booster) _icon->SetSprite(Controller_Sprite_Setup::Instance()->GetBoosterSprite(*booster, true));
  for (const Description& description : _tooltips) description.View->SetActive(description.Type == tooltip);
  ResetSequence();
  Transform& self = GetTransform();
  // Hide leaves the tooltip rotated and far below, so its pose is reset before each entry.
  self.SetLocalAngles({});
  self.SetLocalPosition({_startPosition.x, _startPosition.y, 0});
  self.SetLocalScale(1);
  // The pop takes 0.2 s up and 0.05 s back. Inserting the move at 0 makes it run alongside the
  // growth instead of after it.
  _seq = TweenSequence(this)
             .Append(Tween::Scale(&self, 1.2f, 0.2f))
             .Append(Tween::Scale(&self, 1, 0.05f))
             .Insert(0, Tween::LocalMove(&self, {_tooltipOffset.x, _tooltipOffset.y, 0}, 0.2f));
}

void Tooltip_Shop_Window::Hide() {
  // Repeated calls during the exit must not restart it, and an inactive tooltip has nothing to
  // hide.
  if (_isHiding || !GetObject().IsActiveSelf()) return;
  _isHiding = true;
  ResetSequence();
  Transform& self = GetTransform();
  // The tilt and the short move share the first 0.05 s, then the drop takes 0.4 s. The object is
  // switched off only after that, at 0.45 s.
  _seq = TweenSequence(this)
             .Append(Tween::LocalRotate(&self, -23, 0.05f))
             .Join(Tween::LocalMove(&self, {-233, -103, 0}, 0.05f))
             .Append(Tween::LocalMove(&self, {-233, -1536, 0}, 0.4f))
             .AppendCallback({this, [this] {
                                GetObject().SetActive(false);
                                _isHiding = false;
                              }});
}

// Polls the count each frame while a booster is shown, so a purchase made with the tooltip open
// appears without an event.
void Tooltip_Shop_Window::OnLateUpdate() {
  if (!_isBoosterTooltip) return;
  _actualCount = Controller_Boosters::Instance()->GetBoosterCount(_booster);
  if (_actualCount == _currentCount) return;
  _haveCount->SetText(Controller_Locale::TransFormat(YouHaveLoc, _actualCount));
  _currentCount = _actualCount;
}

// The map's shop icon

namespace {

bool IsDailyRewardAvailable() {
  const auto& daily = Controller_Daily_Rewards::Instance();
  return daily && daily->IsAvailableRewards();
}

void Show(const Ref<SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

// The flag lives on the controller, not on this component, so a recreated icon still knows the
// shop was opened. With no controller it reads as not opened.
bool ShopEffect::IsShopWindowOpened() {
  const auto& daily = Controller_Daily_Rewards::Instance();
  return daily && daily->IsShopWindowOpened;
}

void ShopEffect::Describe(Fields& f) {
  f("Sale", _sale);
  f("SpecialOffer", _specialOffer);
  f("GiftPanel", _giftPanel);
  f("Glow", _glow);
  f("GiftBig", _giftBig);
  f("GiftSmall", _giftSmall);
}

void ShopEffect::OnWake() {
  Show(_glow, false);
  Show(_giftPanel, false);
  Show(_giftSmall, false);
  _anims.Complete();
  _anims.Kill();
  _anims = TweenSequence(this).SetLoops(-1);
  // A full relative turn at constant speed ends where it began, so the endless loop shows no jump.
  if (_glow) _anims.Insert(0, Tween::LocalRotate(&_glow->GetTransform(), -360, 5).Relative().SetEase(Ease::Linear));
  // Twelve beats make 5 s, the length of one glow turn. The six shakes start on every second beat,
  // at 0, 0.83, 1.67 s and so on up to 4.17 s, with a one-beat rest after each.
  constexpr float Beat = 0.41666666f;
  for (const Ref<SceneObject>& gift : {_giftBig, _giftSmall}) {
    if (!gift) continue;
    const Vector3 scale = gift->GetTransform().LocalScale();
    for (int i = 0; i < 6; ++i) {
      _anims.Insert(i * 2 * Beat, Tween::ShakeScale(&gift->GetTransform(), 0.25f, Beat, {.Vibrato = 2, .Randomness = 0})
                                      .OnComplete(this, [gift, scale] {
                                        if (gift) gift->GetTransform().SetLocalScale(scale);
                                      }));
    }
  }
}

void ShopEffect::OnStart() {
  // Chosen once: a calendar that starts while the icon stands is met at the map's next opening.
  if (Controller_Advent_Calendar::Instance()->IsEventActive()) {
    EventManager::Subscribe(this, &ShopEffect::OnAdventGift);
    EventManager::Subscribe(this, &ShopEffect::OnAdventApplied);
  } else {
    EventManager::Subscribe(this, &ShopEffect::OnDailyGift);
  }
  EventManager::Subscribe(this, &ShopEffect::OnDailyApplied);
  EventManager::Subscribe(this, &ShopEffect::OnBundleSale);
  EventManager::Subscribe(this, &ShopEffect::OnSaleStart);
  EventManager::Subscribe(this, &ShopEffect::OnSaleEnd);
  EventManager::Subscribe(this, &ShopEffect::OnShopOpened);
  // Events report only later changes, so the sales already running must be shown here.
  SetSaleMarks();
}

// Which branch OnStart took is not stored, so the handlers of both are listed.
void ShopEffect::OnDestroy() {
  EventManager::Unsubscribe(this, &ShopEffect::OnAdventGift);
  EventManager::Unsubscribe(this, &ShopEffect::OnAdventApplied);
  EventManager::Unsubscribe(this, &ShopEffect::OnDailyGift);
  EventManager::Unsubscribe(this, &ShopEffect::OnDailyApplied);
  EventManager::Unsubscribe(this, &ShopEffect::OnBundleSale);
  EventManager::Unsubscribe(this, &ShopEffect::OnSaleStart);
  EventManager::Unsubscribe(this, &ShopEffect::OnSaleEnd);
  EventManager::Unsubscribe(this, &ShopEffect::OnShopOpened);
  _changeActive.Complete();
  _changeActive.Kill();
  _anims.Complete();
  _anims.Kill();
}

// At most one mark shows. An available daily reward hides both; otherwise two bundle sales show
// the special offer, and with no bundle sale any other sale shows the plain mark.
void ShopEffect::SetSaleMarks() {
  const bool daily = IsDailyRewardAvailable();
  const size_t sales = ShopSale::AvailableBundleSales().size();
  Show(_specialOffer, !daily && sales > 0);
  const auto& defs = Controller_Defs::Instance();
  Show(_sale, !daily && sales == 0 && defs && defs->HasAnySale());
}

// Shows the big gift panel for handOver seconds, then replaces it with the small gift, or with
// nothing if small is false. The sale marks stay hidden at the hand-over; the reward-applied
// handlers bring them back through SetSaleMarks.
void ShopEffect::ShowGift(float handOver, bool small) {
  Show(_sale, false);
  Show(_specialOffer, false);
  Show(_giftPanel, true);
  Show(_giftSmall, false);
  Show(_glow, !IsShopWindowOpened());
  _changeActive.Complete();
  _changeActive.Kill();
  _changeActive = TweenSequence(this).InsertCallback(handOver, {this, [this, small] {
                                                                  Show(_giftPanel, false);
                                                                  Show(_giftSmall, small);
                                                                }});
}

void ShopEffect::OnAdventGift(const AdventCalendar_HasAvailableReward&) { ShowGift(15, true); }

void ShopEffect::OnDailyGift(const DailyReward_HasAvailableReward&) {
  // The panel gives way after 2 s, and the small gift follows only if the calendar has a reward
  // waiting.
  ShowGift(2, Controller_Advent_Calendar::Instance()->IsAvailableRewards());
}

void ShopEffect::OnAdventApplied(const AdventCalendar_RewardApplied&) {
  // Asked after the claim, so another waiting gift keeps the panel and the small gift on, this
  // time with no timed hand-over.
  const bool waiting = Controller_Advent_Calendar::Instance()->IsAvailableRewards();
  // The pending hand-over is ended before the objects are set, so it cannot change them later.
  _changeActive.Complete();
  _changeActive.Kill();
  Show(_giftPanel, waiting);
  Show(_giftSmall, waiting);
  if (!IsShopWindowOpened()) Show(_glow, waiting);
  SetSaleMarks();
}

void ShopEffect::OnDailyApplied(const DailyReward_RewardApplied&) {
  _changeActive.Complete();
  _changeActive.Kill();
  Show(_giftPanel, false);
  Show(_giftSmall, false);
  // The glow is changed only while the shop has not been opened; afterwards it stays as
  // OnShopOpened left it.
  if (!IsShopWindowOpened()) Show(_glow, false);
  SetSaleMarks();
}

void ShopEffect::OnShopOpened(const ShopWindow_Opened&) {
  // Later gift events read this flag and leave the glow off. Without a controller the glow is
  // hidden only for now.
  if (const auto& daily = Controller_Daily_Rewards::Instance()) daily->IsShopWindowOpened = true;
  Show(_glow, false);
}
