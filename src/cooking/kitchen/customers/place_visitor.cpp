/*
 * Runs one seat through a customer's visit. SpawnVisitor picks a visitor, puts it under the seat
 * and joins it to a bubble; OnUpdate then watches it, has the like and the tip given when its
 * orders are nearly done, and frees the seat once it is served or wants to leave. CurrentVisitor
 * marks the seat as taken and _rewarded keeps the reward to one per visit; FreeVisitor resets
 * both. A tip on the table can outlast the customer and still blocks the next spawn.
 */
#include "cooking/kitchen/customers/place_visitor.h"

#include <cmath>

#include "base/fields.h"
#include "cooking/kitchen/customers/bubble_visitor.h"
#include "cooking/kitchen/customers/tip_holder.h"
#include "cooking/kitchen/customers/visitor.h"
#include "cooking/kitchen/customers/visitor_fsm.h"
#include "cooking/kitchen/game_rules.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/map/cheats.h"
#include "cooking/state/config/level_target.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/live_ops/controller_happy_chef.h"
#include "cooking/state/rules/controller_prefabs.h"
#include "engine/render/screen.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_group.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Place_Visitor);

void Place_Visitor::Describe(Fields& f) {
  f("Index", Index);
  f("TipHolder", TipHolder);
  f("Bubble", Bubble);
  f("TutorTarget", TutorTarget);
}

// The seats' row is laid out for wide screens; on a 4:3 screen it is packed from the counter's top left instead, so
// that every seat stays in sight.
void Place_Visitor::OnWake() {
  const Ref<Transform>& parent = GetTransform().Parent();
  const Vector2 size = Screen::Size();
  // 1024 by 768 gives 1.3333 and passes; 1280 by 800 gives 1.6 and keeps the row as it is. The
  // height is tested first, since it is the divisor.
  if (!parent || size.y <= 0 || std::abs(size.x / size.y - 1.3333334f) > 0.02f) return;
  // Seats that share a parent need one layout: the first to wake adds it, and the others find it
  // here and stop.
  if (parent->GetObject().GetComponent<HorizontalLayout>()) return;
  const Ref<HorizontalLayout> row = parent->GetObject().AddComponent<HorizontalLayout>();
  row->ControlWidth = false;
  row->ControlHeight = false;
  row->Align = Alignment::TopLeft;
  row->Padding.Left = 43;
  row->Padding.Top = 144;
  row->Spacing = -20;
  Layout::Rebuild(*parent);
}

void Place_Visitor::OnStart() {
  if (!TipHolder || !Bubble) Log::TraceError(Tag_Cooking_Log::Visitor, "Place_Visitor. Wrong description!");
}

// The spawn lock counts as taken too, so SpawnVisitor refuses a locked seat even when it is empty.
// Without a TipHolder the seat is never free.
bool Place_Visitor::IsFree() const { return TipHolder && TipHolder->IsFree() && !CurrentVisitor && !_lockAutoSpawn; }

Place_Visitor& Place_Visitor::UseSpecificVisitor(int visitorIndex) {
  _useSpecificVisitor = true;
  _specificVisitorIndex = visitorIndex;
  return *this;
}

void Place_Visitor::OnUpdate() {
  const Ref<Visitor> visitor = CurrentVisitor;
  if (!visitor) return;
  if (visitor->IsAllOrdersAlmostCompleted()) TryGiveReward();
  if (!visitor->IsWaited()) return;
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  if (visitor->IsWantGoOut()) {
    // Under this limit the seat does not free itself: the kitchen is told, and what follows is
    // left to it.
    if (Controller_Level::Instance()->HasCurLimit(LevelLimit::Types::NotAwayVisitors)) {
      if (kitchen) kitchen->AwayVisitorForLimit(*visitor);
      return;
    }
    // Told before FreeVisitor runs, while the customer still has its bubble and mood bar.
    if (kitchen) kitchen->AwayVisitor(*visitor);
    FreeVisitor();
  } else if (visitor->IsAllOrdersComplete()) {
    FreeVisitor();
  }
}

void Place_Visitor::TryGiveReward() {
  if (_rewarded || !CurrentVisitor) return;
  // Set before the payout, so that the reward counts as given even when there is no kitchen to pay
  // it.
  _rewarded = true;
  Visitor& visitor = *CurrentVisitor;
  TryPutLike(visitor.TipCoef());
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  if (!kitchen) return;
  PriceInfo tip = kitchen->GetTipPrice(visitor.TipCoef(), visitor.Expenses());
  // A tip of 7 gold at a factor of 1.5 comes to 10.5 and is paid as 10.
  if (visitor.HappyChefVisitor) tip = tip.GetFloorMultiplication(GoldTipCoef());
  if (TipHolder) TipHolder->TryPutTip(tip);
  kitchen->OnDoneVisitor(visitor);
}

float Place_Visitor::GoldTipCoef() {
  const Ref<Controller_Happy_Chef>& event = Controller_Happy_Chef::Instance();
  const std::optional<HappyChefConfig::GoldVisitorInfo> gold = event ? event->GoldVisitorInfo() : std::nullopt;
  return gold ? gold->TipCoef : 1;
}

void Place_Visitor::TryPutLike(float coef) {
  if (!GameRules::Likes::CalculateLike(coef)) return;
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  if (!kitchen) return;
  const Vector3 at =
      Bubble && Bubble->LikeMarker ? Bubble->LikeMarker->GetTransform().Position() : GetTransform().Position();
  kitchen->ApplyLike(at);
}

void Place_Visitor::FreeVisitor() {
  _rewarded = false;
  const Ref<Visitor> visitor = CurrentVisitor;
  if (!visitor) return;
  // The state changes before the links are cut below, so the customer is sent to Out with its
  // bubble still set.
  visitor->FSM().ChangeState(VisitorStateTypes::Out);
  // A gold customer's own bubble goes out with it, hidden, to come back on its next visit.
  if (HasOwnBubble(*visitor))
    visitor->Bubble->Hide();
  else
    visitor->Bubble = nullptr;
  visitor->MoodSlider = nullptr;
  CurrentVisitor = nullptr;
  if (Bubble) Bubble->Detach(), Bubble->Hide();
}

bool Place_Visitor::SpawnVisitor(const OrderInfo& order, bool bonusVisitor) {
  if (!IsFree()) {
    Log::TraceError(Tag_Cooking_Log::Visitor, "Place_Visitor. SpawnVisitor. This place is busy!");
    return false;
  }
  Controller_Prefabs& prefabs = *Controller_Prefabs::Instance();
  Ref<Visitor> visitor;
  // A debug visitor comes before the index set by UseSpecificVisitor, and that index before the
  // usual next visitor; the pool is the last resort.
  if (Cheats::IsDebugVisitors() && !Cheats::VisitorName().empty()) visitor = prefabs.GetDebugVisitor();
  if (!visitor)
    visitor = _useSpecificVisitor ? prefabs.GetVisitorByIndex(_specificVisitorIndex) : prefabs.GetNextVisitor();
  if (!visitor) {
    Log::TraceError(Tag_Cooking_Log::Visitor, "Place_Visitor. SpawnVisitor. Visitor template is null!");
    visitor = Pool::Get<Visitor>();
  }
  if (!visitor) {
    Log::TraceError(Tag_Cooking_Log::Visitor, "Place_Visitor. SpawnVisitor. Cannot recover visitor!");
    return false;
  }
  visitor->GetTransform().SetParent(&GetTransform(), false);
  visitor->GetTransform().SetLocalPosition({});
  CurrentVisitor = visitor;
  const Ref<Bubble_Visitor> bubble = HasOwnBubble(*visitor) ? visitor->Bubble : Bubble;
  if (!bubble) return true;
  bubble->Attach(*visitor, bonusVisitor);
  visitor->CompleteInit(*bubble, order, bonusVisitor);
  return true;
}

bool Place_Visitor::HasOwnBubble(const Visitor& visitor) const {
  // The seat's bubble never counts as the customer's own, or FreeVisitor would leave the visitor
  // linked to it after the visit.
  return visitor.HappyChefVisitor && visitor.Bubble && visitor.Bubble != Bubble;
}

void Place_Visitor::SetTutorTargetByOrder() {
  if (!TutorTarget || !Bubble) return;
  const Vector3 seat = GetTransform().Position();
  // Halfway between the two in x, at the seat's height: a seat at 100 and a bubble at 160 give
  // 130.
  TutorTarget->SetPosition({(seat.x + Bubble->GetTransform().Position().x) / 2, seat.y, 0});
}
