#include "cooking/kitchen/customers/scaler_happy_chef_bubble.h"

#include "base/fields.h"
#include "cooking/kitchen/customers/bubble_visitor.h"
#include "cooking/kitchen/customers/visitor.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Scaler_Happy_Chef_Bubble);

void Scaler_Happy_Chef_Bubble::Describe(Fields& f) {
  f("Bubble", Bubble);
  f("MinWidth", MinWidth);
  f("MaxWidth", MaxWidth);
  f("GoldEffect", GoldEffect);
  f("MinEffectScale", MinEffectScale);
  f("MaxEffectScale", MaxEffectScale);
  f("RectTransform", RectTransform);
}

bool Scaler_Happy_Chef_Bubble::CheckDescription() const {
  if (Bubble && RectTransform) return true;
  Log::TraceError(Tag_Cooking_Log::Visitor, this, "Scaler_Happy_Chef_Bubble. Wrong description!");
  return false;
}

void Scaler_Happy_Chef_Bubble::OnUpdate() {
  if (!Bubble || !RectTransform) return;
  const int count = Bubble->OrderCount();
  if (count == _lastOrderCount) return;
  // The places show a frame after the orders are counted; resizing before would jump twice.
  int shown = 0;
  for (const Ref<Place_Visitor_Bubble>& place : Bubble->OrderPlaces) {
    if (place && place->GetObject().IsActiveInHierarchy()) ++shown;
  }
  if (shown != count) return;
  _lastOrderCount = count;
  const bool wide = count >= 4;
  Resize(wide ? MaxWidth : MinWidth);
  if (GoldEffect) GoldEffect->SetLocalScale(wide ? MaxEffectScale : MinEffectScale);
}

void Scaler_Happy_Chef_Bubble::Resize(float width) {
  Transform& rect = *RectTransform;
  const float old = rect.Size().x;
  if (!_homePivot) _homePivot = rect.Pivot();
  Vector2 pivot = rect.Pivot();
  // The bubble stands beside its customer, often by the kitchen's edge: it grows towards the customer, so that the
  // side away from it stays where the narrow bubble had it, on the screen. Moving the pivot keeps that edge in the
  // bubble's own units, whatever its scale or a shake does meanwhile.
  const Ref<Visitor> visitor = Bubble->CurrentVisitor;
  if (visitor && old > 0 && width > 0) {
    const bool customerOnRight = rect.WorldToLocal(visitor->GetTransform().Position()).x > 0;
    pivot.x = customerOnRight ? pivot.x * old / width : 1 - (1 - pivot.x) * old / width;
  }
  rect.SetPivot(pivot);
  rect.SetWidth(width);
}

void Scaler_Happy_Chef_Bubble::OnDisable() {
  // Hidden as its customer leaves: once resized, it comes back narrow and centred, to be placed afresh on the next
  // visit.
  if (!RectTransform || !_homePivot) return;
  RectTransform->SetPivot(*_homePivot);
  RectTransform->SetWidth(MinWidth);
  _lastOrderCount = 0;
  if (GoldEffect) GoldEffect->SetLocalScale(MinEffectScale);
}
