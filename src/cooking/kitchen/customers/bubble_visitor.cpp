/*
 * Shows a customer's order as foods and dishes in a fixed row of slots, and ticks each one off
 * when it is served. The bubble is attached to a customer first, then filled, then shown; filling
 * clears the previous order. Serving goes through RemoveOrder, which leaves the slot playing its
 * tick, and when that ends the slot empties itself and calls back to the bubble, which hides once
 * nothing is open or ticking. Whether an order is open, ticking or gone is read from its slot,
 * while the bubble keeps just the names and slot indices.
 */
#include "cooking/kitchen/customers/bubble_visitor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/fields.h"
#include "cooking/kitchen/customers/effect_visitor_cake.h"
#include "cooking/kitchen/customers/visitor.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/state/config/visitor_info.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/rules/controller_cooking.h"
#include "cooking/state/social/controller_social_boost.h"
#include "cooking/ui/social/user_view.h"
#include "cooking/utils/pool.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "events/kitchen_visitor_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Bubble_Visitor);
REGISTER_COMPONENT(Place_Visitor_Bubble);

// ---- the bubble ----

void Bubble_Visitor::Describe(Fields& f) {
  f("MoodSlider", MoodSlider);
  f("SliderSprites", SliderSprites);
  f("OrderPlaces", OrderPlaces);
  f("LikeMarker", LikeMarker);
  f("EcoFoodMarker", EcoFoodMarker);
  f("Background", Background);
  f("EcoPath", EcoPath);
  f("DangerEffect", DangerEffect);
  f("CakeEffect", CakeEffect);
  f("BonusRoot", BonusRoot);
  f("ChefView", ChefView);
  f("FriendView", FriendView);
  f("CanvasGroup", Group);
}

bool Bubble_Visitor::CheckDescription() const {
  // A canvas group that is not wired but sits on the same object passes too, because OnWake picks
  // it up.
  if (MoodSlider && Background && (Group || GetComponent<CanvasGroup>())) return true;
  Log::TraceError(Tag_Cooking_Log::Visitor, "Bubble_Visitor. Wrong description!");
  return false;
}

bool Bubble_Visitor::ValidateBubblePosition(const std::string& sceneName) const {
  if (GetTransform().LocalPosition().y <= 72) return true;
  Log::TraceWarning(Tag_Cooking_Log::Visitor,
                    GetObject().Name() + " y position validation failed on scene " + sceneName);
  return false;
}

void Bubble_Visitor::OnWake() {
  if (!Group) Group = GetComponent<CanvasGroup>();
  // Transparent rather than inactive, because OnLateUpdate has to run to reveal it.
  if (Group) Group->SetAlpha(0);
}

void Bubble_Visitor::OnLateUpdate() {
  // Revealed on the second frame, once the slots have been laid out.
  if (_revealFrames > 1) return;
  if (++_revealFrames < 2) return;
  if (Group) Group->SetAlpha(1);
  // A bubble that nobody has taken by now is switched off here, having stayed active until its
  // reveal.
  if (!CurrentVisitor) Hide();
}

// Must come before the first FillOrder: Init records where each tick mark belongs, and the eco
// marker's resting place is taken before any animation moves it. Both are done once, and later
// customers reuse them.
void Bubble_Visitor::Attach(Visitor& owner, bool bonusVisitor) {
  if (!_isInited) {
    _isInited = true;
    for (const Ref<Place_Visitor_Bubble>& place : OrderPlaces) place->Init();
    if (EcoFoodMarker) _ecoPos = EcoFoodMarker->GetTransform().Position();
  }
  CurrentVisitor = &owner;
  if (CakeEffect) CakeEffect->Attach(owner);
  SetupBonusViews(bonusVisitor);
}

void Bubble_Visitor::SetupBonusViews(bool bonusVisitor) {
  if (!BonusRoot) return;
  BonusRoot->SetActive(bonusVisitor);
  if (!bonusVisitor) return;
  // The one who came last is the one at the counter; nobody recorded means the chef.
  const Ref<Controller_Social_Boost>& boost = Controller_Social_Boost::Instance();
  const SocialBoostInfo* used = boost ? boost->UsedFriend() : nullptr;
  const std::string userId = used ? used->UserId : std::string();
  const bool isChef = !used || used->IsChef;
  if (FriendView) FriendView->SetState(!isChef, userId);
  if (ChefView) ChefView->SetActive(isChef);
}

// The orders stay in their slots; the next FillOrder clears them and returns the items to the
// pool.
void Bubble_Visitor::Detach() {
  CurrentVisitor = nullptr;
  if (CakeEffect) CakeEffect->Detach();
  StopIndicateDanger();
}

void Bubble_Visitor::SetVisible(bool value) {
  if (value) {
    if (OrderCount() == 0) return;
    // A frozen or angry customer keeps the like marker as it was.
    if (CurrentVisitor && !CurrentVisitor->IsFreezed() && CurrentVisitor->CurrentState() != VisitorStateTypes::Angry) {
      SetupLikeMarker();
    }
    // The eco marker belongs to a finished order, so its animation is ended and the marker hidden
    // before the bubble shows open orders again.
    _ecoSeq.Kill(true);
    if (EcoFoodMarker) EcoFoodMarker->SetActive(false);
  }
  if (GetObject().IsActiveSelf() != value) GetObject().SetActive(value);
}

void Bubble_Visitor::SetupLikeMarker() {
  if (!LikeMarker || !Controller_Level::Instance()->IsLevelActive()) return;
  // Remembered for ShowLikeMarker, which does nothing in a level without a likes target.
  _likesTarget = Controller_Level::Instance()->HasCurTarget(LevelTarget::Types::Likes);
  LikeMarker->SetActive(_likesTarget);
}

void Bubble_Visitor::ShowLikeMarker(bool shown) {
  if (_likesTarget && LikeMarker && LikeMarker->IsActiveSelf() != shown) LikeMarker->SetActive(shown);
}

// Clearing a slot in the middle of its tick also runs its pending callback, so the count change
// may be announced more than once. With every slot empty the bubble ends up hidden.
void Bubble_Visitor::Clear() {
  _isAllOrdersAlmostCompleted = false;
  for (const Ref<Place_Visitor_Bubble>& place : OrderPlaces) place->ClearOrder();
  _orderSprites.clear();
  OnOrderCountChanged();
}

// Clear hides the bubble and nothing here shows it again, so Show has to follow. A name is tried
// as a dish alias first and as a food type second; one that is neither is logged and skipped, and
// the rest are still placed.
void Bubble_Visitor::FillOrder(const OrderInfo& order) {
  Clear();
  const Controller_Cooking& cooking = *Controller_Cooking::Instance();
  for (const std::string& name : order.Foods) {
    if (const Ref<Dish> dish = cooking.TryCreateDishByAlias(name)) {
      PlaceOrder(name, nullptr, dish.Get());
    } else if (const Ref<Food> food = cooking.TryCreateFoodByType(name)) {
      PlaceOrder(name, food.Get(), nullptr);
    } else {
      Log::TraceErrorFormat(Tag_Cooking_Log::Visitor, "Bubble_Visitor.FillOrder. Order({0}) is wrong", name);
    }
  }
}

// Exactly one of food and dish is set. Slots are taken in list order, so with two slots and three
// orders the first two are shown and the third goes to the pool.
void Bubble_Visitor::PlaceOrder(const std::string& name, Food* food, Dish* dish) {
  const auto free = std::ranges::find_if(OrderPlaces, [](const Ref<Place_Visitor_Bubble>& p) { return !p->IsFull(); });
  if (free == OrderPlaces.end()) {
    // More orders than slots: the extra one is not shown, and goes back.
    if (food) Pool::Save(food);
    if (dish) Pool::Save(dish);
    return;
  }
  if (dish) {
    dish->SetLikeOrder(true);
    (*free)->AssignOrder(name, *dish);
  } else {
    food->SetLikeOrder(true);
    (*free)->AssignOrder(name, *food);
  }
  // Recorded before it is announced: a lesson that begins on a new order finds the order in the bubble.
  _orderSprites.push_back({name, static_cast<int>(free - OrderPlaces.begin())});
  if (dish) {
    EventManager::Fire(Kitchen_NewDishToOrder{CurrentVisitor, name});
  } else {
    EventManager::Fire(Kitchen_NewFoodToOrder{CurrentVisitor, name});
  }
  OnOrderCountChanged();
}

// Entries stay in the list after serving, so the slot's state decides. With the same name in slots
// 0 and 1 and the first being ticked off, a search for an open order gives 1 and a search in
// progress gives 0; once the tick is over, slot 0 matches neither.
int Bubble_Visitor::FindOrder(const std::string& order, bool inProgress) const {
  for (const OrderSpr& entry : _orderSprites) {
    const Place_Visitor_Bubble& place = *OrderPlaces[entry.PlaceIndex];
    if (entry.Order == order && (inProgress ? place.InProgress() : place.IsFull())) return entry.PlaceIndex;
  }
  return -1;
}

bool Bubble_Visitor::HasOrder(const std::string& order) const { return FindOrder(order, false) >= 0; }

Vector3 Bubble_Visitor::GetOrderPlacePosition(const std::string& order) const {
  const int index = FindOrder(order, false);
  return index < 0 ? Vector3{} : OrderPlaces[index]->GetTransform().Position();
}

// Ask after RemoveOrder and before the tick ends; outside that time the answer is null.
Ref<Place_Visitor_Bubble> Bubble_Visitor::GetPlaceForDoneOrder(const std::string& order) const {
  const int index = FindOrder(order, true);
  return index < 0 ? nullptr : OrderPlaces[index];
}

std::vector<std::string> Bubble_Visitor::OpenOrders() const {
  std::vector<std::string> names;
  for (const OrderSpr& entry : _orderSprites) {
    if (OrderPlaces[entry.PlaceIndex]->IsFull()) names.push_back(entry.Order);
  }
  return names;
}

bool Bubble_Visitor::RemoveOrder(const std::string& order) {
  const int index = FindOrder(order, false);
  if (index < 0) return false;
  // The count change is announced from the callback, when the tick has ended, and not at the
  // moment of serving. A slot without a mark clears at once, so the callback then runs inside this
  // call.
  OrderPlaces[index]->RemoveOrder({this, [this] { OnOrderCountChanged(); }});
  // True from the moment the last open order starts its tick. With two orders, serving the first
  // leaves one open and nothing happens; serving the second leaves none open and at least one
  // ticking.
  if (OrderCount() == 0 && InProgressOrderCount() > 0) {
    _isAllOrdersAlmostCompleted = true;
    ShowLikeMarker(false);
    AnimateEcoMarker();
  }
  return true;
}

void Bubble_Visitor::AnimateEcoMarker() {
  if (!EcoFoodMarker || !Controller_Level::Instance()->IsLevelActive()) return;
  _ecoSeq.Kill(true);
  const bool shown = Controller_Level::Instance()->HasCurBooster(BoosterName::EcoFood);
  EcoFoodMarker->SetActive(shown);
  if (!shown) return;
  Transform& marker = EcoFoodMarker->GetTransform();
  // Put back first, because the previous run left the marker at the end of its drift with no
  // scale. The default move below also measures its rise of 120 from this place.
  marker.SetPosition(_ecoPos);
  marker.SetLocalScale(Vector3::All(0));
  // The marker pops up in 0.2 s, shakes, then drifts for 1.25 s. The insert at 1.0 s shrinks it
  // during the drift, so it is gone before the movement ends.
  _ecoSeq = TweenSequence(this)
                .Append(Tween::Scale(marker, 1, 0.2f))
                .Append(Tween::ShakeScale(marker, 0.4f, 0.4f))
                .Append(EcoPath.empty() ? Tween::LocalMoveY(marker, marker.LocalPosition().y + 120, 1.25f)
                                        : Tween::LocalPath(marker, EcoPath, 1.25f))
                .Insert(1.0f, Tween::Scale(marker, 0, 0.5f));
}

void Bubble_Visitor::OnOrderCountChanged() {
  // Ticking slots count as well, so the bubble stays up until the last tick has played.
  if (OrderCount() == 0 && InProgressOrderCount() == 0) Hide();
  EventManager::Fire(Visitor_OrderCountChange{CurrentVisitor});
}

int Bubble_Visitor::OrderCount() const {
  return static_cast<int>(std::ranges::count_if(OrderPlaces, [](const auto& place) { return place->IsFull(); }));
}

int Bubble_Visitor::InProgressOrderCount() const {
  return static_cast<int>(std::ranges::count_if(OrderPlaces, [](const auto& place) { return place->InProgress(); }));
}

void Bubble_Visitor::Shake() {
  // The running shake is ended before a new one starts, so that two never drive the scale
  // together.
  _shake.Kill(true);
  _shake = TweenSequence(this).Append(Tween::ShakeScale(GetTransform(), Vector3{0.1f, 0.1f, 0}, 0.5f));
}

void Bubble_Visitor::ShowCakeEffect() {
  if (CakeEffect) CakeEffect->Show();
}

void Bubble_Visitor::TryIndicateDanger() {
  // Can be called repeatedly: an effect that is already on is not switched on again.
  if (DangerEffect && !DangerEffect->IsActiveSelf()) DangerEffect->SetActive(true);
}

void Bubble_Visitor::StopIndicateDanger() {
  if (DangerEffect) DangerEffect->SetActive(false);
}

// ---- one slot ----

void Place_Visitor_Bubble::Describe(Fields& f) { f("Mark", Mark); }

bool Place_Visitor_Bubble::CheckDescription() const {
  if (Mark) return true;
  Log::TraceError(Tag_Cooking_Log::Visitor, "Place_Visitor_Bubble: Wrong description!");
  return false;
}

void Place_Visitor_Bubble::Init() {
  // Taken while the mark is still in its own place, since AddMark moves it into the slot and
  // ClearOrder needs the way back.
  if (Mark) _markParent = Mark->GetTransform().Parent();
  RemoveMark();
}

// Expects a slot that ClearOrder has emptied: a dish left from before is not dropped here, and a
// slot is meant to hold either a food or a dish.
void Place_Visitor_Bubble::AssignOrder(const std::string& /*order*/, Food& food) {
  _food = &food;
  _sequence = {};
  food.GetTransform().SetParent(&GetTransform(), false);
  food.GetTransform().SetLocalPosition({});
  GetObject().SetActive(true);
  RemoveMark();
  food.GetObject().SetActive(true);
}

void Place_Visitor_Bubble::AssignOrder(const std::string& /*order*/, Dish& dish) {
  _dish = &dish;
  _sequence = {};
  dish.GetTransform().SetParent(&GetTransform(), false);
  dish.GetTransform().SetLocalPosition({});
  GetObject().SetActive(true);
  RemoveMark();
  dish.GetObject().SetActive(true);
  dish.SetupDish();
}

// A slot playing its tick still holds its item but no longer counts as full, so a served order
// stops being open at once and cannot be served twice.
bool Place_Visitor_Bubble::IsFull() const { return (_food || _dish) && !InProgress(); }

std::string Place_Visitor_Bubble::OrderName() const {
  if (!IsFull()) return {};
  return _food ? _food->Type : _dish->Alias();
}

Ref<Transform> Place_Visitor_Bubble::Item() const {
  if (_food) return &_food->GetTransform();
  if (_dish) return &_dish->GetTransform();
  return nullptr;
}

void Place_Visitor_Bubble::RemoveOrder(Action<> callback) {
  // Stored before the tick starts, because without a mark AddMark clears the slot immediately and
  // ClearOrder is what runs the callback.
  _callback = std::move(callback);
  AddMark();
}

void Place_Visitor_Bubble::AddMark() {
  if (!Mark) return ClearOrder();
  Transform& mark = Mark->GetTransform();
  Mark->GetObject().SetActive(true);
  mark.SetParent(&GetTransform(), false);
  // Last among the siblings, so that the mark is drawn over the item.
  mark.SetAsLastSibling();
  mark.SetLocalPosition({});
  mark.SetLocalScale(Vector3::All(0));
  TweenSequence sequence(this);
  if (const Ref<Transform> item = Item()) sequence.Append(Tween::Scale(item, 0, 0.2f));
  // Keeping the sequence is what makes InProgress true. The item shrinks away, the mark pops in,
  // shakes, waits and shrinks, and the final callback empties the slot.
  _sequence = sequence.Append(Tween::Scale(mark, 1, 0.25f).SetEase(Ease::OutBack))
                  .Append(Tween::ShakeScale(mark, 0.5f, 0.25f))
                  .AppendInterval(0.25f)
                  .Append(Tween::Scale(mark, 0, 0.25f))
                  .AppendCallback({this, [this] { ClearOrder(); }});
}

void Place_Visitor_Bubble::RemoveMark() {
  // Without the kill, a tick cut short by a new order would go on and clear the next customer's
  // item.
  _sequence.Kill();
  _sequence = {};
  if (Mark) Mark->GetObject().SetActive(false);
}

void Place_Visitor_Bubble::ClearOrder() {
  RemoveMark();
  // The tick shrinks the item to zero and OnLateUpdate may have scaled it to fit, so full scale is
  // restored before pooling; otherwise its next user would get it shrunken.
  if (_food) _food->GetTransform().SetLocalScale(Vector3::All(1)), Pool::Save(_food);
  if (_dish) _dish->GetTransform().SetLocalScale(Vector3::All(1)), Pool::Save(_dish);
  // Emptied before the callback runs: the bubble counts its slots there, and an item still held
  // with no tick playing would read as an open order and keep the bubble from hiding.
  _food = nullptr;
  _dish = nullptr;
  if (Mark && _markParent) Mark->GetTransform().SetParent(_markParent, false);
  GetObject().SetActive(false);
  // Once: a slot cleared again for the next customer has no removal left to report.
  if (const Action<> callback = std::exchange(_callback, {})) callback();
}

void Place_Visitor_Bubble::OnLateUpdate() {
  // Skipped during the tick, so that the fitting does not overwrite the item's shrinking scale.
  if (!IsFull()) return;
  const Ref<Transform> item = Item();
  if (!item) return;
  const Vector2 offset = _dish ? _dish->OrderOffset : _food->OrderOffset;
  item->SetLocalPosition({offset.x, offset.y, item->LocalPosition().z});
  // An ordered item larger than its slot is scaled down to fit; a smaller one keeps its size.
  const Vector2 slot = GetTransform().Size();
  // A slot with no real size yet would scale the item down to almost nothing.
  if (slot.x < 1 || slot.y < 1) return;
  const Vector2 size = item->Size();
  float w = std::max(1.0f, size.x), h = std::max(1.0f, size.y);
  // An item drawn larger in orders is measured as if it were smaller, so that it keeps more of its size.
  const auto measureAt = [&](float orderScale) {
    // A scale of zero or less is ignored, and one of 1 changes nothing. In a slot of 100 by 100,
    // an item of 200 by 150 with a scale of 1.25 is measured as 160 by 120 and gets 0.625 instead
    // of 0.5.
    if (orderScale <= 0 || std::abs(orderScale - 1) < 1e-4f) return;
    w /= orderScale;
    h /= orderScale;
  };
  if (_dish) measureAt(_dish->OrderScale);
  if (_food) measureAt(_food->OrderScale);
  if (w > slot.x || h > slot.y) {
    // The tighter side decides and both axes share the factor, so the item keeps its proportions.
    const float s = std::min(slot.x / w, slot.y / h);
    item->SetLocalScale({s, s, 1});
  }
}
