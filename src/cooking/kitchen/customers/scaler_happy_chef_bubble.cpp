#include "cooking/kitchen/customers/scaler_happy_chef_bubble.h"

#include "base/fields.h"
#include "cooking/kitchen/customers/bubble_visitor.h"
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
  RectTransform->SetWidth(wide ? MaxWidth : MinWidth);
  if (GoldEffect) GoldEffect->SetLocalScale(wide ? MaxEffectScale : MinEffectScale);
}
