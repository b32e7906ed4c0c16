#include "cooking/ui/shop/shop_effects.h"

#include "base/random.h"
#include "cooking/state/config/booster_info.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "framework/log/log.h"
#include "utils/cooking/bezier_flights.h"

REGISTER_COMPONENT(Animation_Shop_Window_Currency_Item);
REGISTER_COMPONENT(Tooltip_Shop_Window);

namespace {

constexpr std::string_view YouHaveLoc = "MapUI.ShopWindow.YouHave";
constexpr std::string_view BuyLoc = "MapUI.ShopWindow.BuyText";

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

Vector2 Animation_Shop_Window_Currency_Item::LandingOffset(SpawnTypes type) const {
  for (const EndPoint& point : _endPoints) {
    if (point.Type == type) return point.Point;
  }
  return {};
}

int Animation_Shop_Window_Currency_Item::Flying() const {
  int flying = 0;
  for (const auto& icon : _flying) flying += static_cast<bool>(icon);
  return flying;
}

void Animation_Shop_Window_Currency_Item::Show(const Ref<Transform>& startPos, SpawnTypes type, int count,
                                               const std::vector<std::string>& ticketKinds,
                                               const Ref<SceneObject>& effect) {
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
  if (!ticketKinds.empty()) count = static_cast<int>(ticketKinds.size());
  std::erase_if(_flying, [](const Ref<SceneObject>& icon) { return !icon; });
  for (int i = 0; i < count; ++i) {
    Spawn(startPos, type, i, i < static_cast<int>(ticketKinds.size()) ? ticketKinds[i] : "", i * 0.05f).Forget();
  }
}

Task<> Animation_Shop_Window_Currency_Item::Spawn(Ref<Transform> startPos, SpawnTypes type, int index,
                                                  std::string ticketKind, float delay) {
  if (delay > 0) co_await Wait::Seconds(delay);
  if (!startPos || !_fxLayer) co_return;
  const auto& sprites = *Controller_Sprite_Setup::Instance();
  Sprite sprite;
  if (type == SpawnTypes::Spoon) sprite = sprites.GetSpoonSprite(1);
  if (type == SpawnTypes::Coins) sprite = sprites.GetRewardIcon("Gold");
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
  const Vector3 end = _fxLayer->Position() + Vector3{offset.x, offset.y, 0} + Jitter(25);
  icon->GetTransform().SetPosition(start);
  Instantiate(_fxPrefab, &icon->GetTransform());

  Controller_Bezier& flight = *icon->AddComponent<Controller_Bezier>();
  flight.StartPnt = start;
  flight.MiddlePnt = {(origin.x + end.x) / 2, start.y - 200, (origin.z + end.z) / 2};
  flight.EndPnt = end;
  flight.Play(0.9f);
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
  f("BuyButton", _buyButton).Required();
  f("Price", _price).Required();
  f("BuyCount", _buyCount).Required();
  f("HaveCount", _haveCount).Required();
  f("TooltipOffset", _tooltipOffset);
  f("StartPosition", _startPosition);
}

void Tooltip_Shop_Window::SetCanBuy(bool canBuy) {
  _isBoosterTooltip = canBuy;
  for (const auto& object : _boosterVariants) object->SetActive(canBuy);
  for (const auto& object : _bundlesVariants) object->SetActive(!canBuy);
}

void Tooltip_Shop_Window::InitBoosterTooltip(TooltipTypes tooltip, BoosterName booster, const std::string& boosterPack,
                                             Action<> onBuyButtonClick) {
  SetCanBuy(true);
  _buyButton->OnClick.Clear();
  _buyButton->OnClick.Add(std::move(onBuyButtonClick));
  _booster = booster;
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

void Tooltip_Shop_Window::ResetSequence() {
  _seq.Complete();
  _seq.Kill();
}

void Tooltip_Shop_Window::CommonSetup(TooltipTypes tooltip) {
  _isHiding = false;
  for (const Description& description : _tooltips) description.View->SetActive(description.Type == tooltip);
  ResetSequence();
  Transform& self = GetTransform();
  self.SetLocalAngles({});
  self.SetLocalPosition({_startPosition.x, _startPosition.y, 0});
  self.SetLocalScale(1);
  _seq = TweenSequence(this)
             .Append(Tween::Scale(&self, 1.2f, 0.2f))
             .Append(Tween::Scale(&self, 1, 0.05f))
             .Insert(0, Tween::LocalMove(&self, {_tooltipOffset.x, _tooltipOffset.y, 0}, 0.2f));
}

void Tooltip_Shop_Window::Hide() {
  if (_isHiding || !GetObject().IsActiveSelf()) return;
  _isHiding = true;
  ResetSequence();
  Transform& self = GetTransform();
  _seq = TweenSequence(this)
             .Append(Tween::LocalRotate(&self, -23, 0.05f))
             .Join(Tween::LocalMove(&self, {-233, -103, 0}, 0.05f))
             .Append(Tween::LocalMove(&self, {-233, -1536, 0}, 0.4f))
             .AppendCallback({this, [this] {
                                GetObject().SetActive(false);
                                _isHiding = false;
                              }});
}

void Tooltip_Shop_Window::OnLateUpdate() {
  if (!_isBoosterTooltip) return;
  _actualCount = Controller_Boosters::Instance()->GetBoosterCount(_booster);
  if (_actualCount == _currentCount) return;
  _haveCount->SetText(Controller_Locale::TransFormat(YouHaveLoc, _actualCount));
  _currentCount = _actualCount;
}
