/*
 * Keeps a customer's mood on a bar while a cake is in use, and separately checks whether waiting
 * food fits an open order. Show switches the handle on and lets OnUpdate copy the mood; once the
 * cake is no longer in use, or the owner is gone, OnUpdate calls Hide, which shrinks the handle
 * away. Show and Hide share one sequence, and each kills what runs there first. Orders_Check takes
 * the first watched food on its places and fires at the first order that needs it.
 */
#include "cooking/kitchen/customers/effect_visitor_cake.h"

#include <algorithm>

#include "base/fields.h"
#include "cooking/kitchen/customers/bubble_visitor.h"
#include "cooking/kitchen/customers/visitor.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/state/config/food_info.h"
#include "cooking/state/flow/controller_level.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Effect_Visitor_Cake);
REGISTER_COMPONENT(Orders_Check);

void Effect_Visitor_Cake::Describe(Fields& f) {
  f("Slider", Bar);
  f("Handle", Handle);
}

void Effect_Visitor_Cake::PresetValue() {
  if (_parent && Bar) Bar->SetValueSilently(_parent->NormalizedMood);
}

void Effect_Visitor_Cake::Show() {
  if (!Handle) return;
  Handle->GetObject().SetActive(true);
  _shown = true;
  PresetValue();
  // A hide may still be running: its end would switch the handle off again, and its shrink can
  // leave the scale near 0, hence the reset to 1.
  _sequence.Kill();
  Handle->SetLocalScale(Vector3::All(1));
  _sequence = TweenSequence(this).Append(Tween::ShakeScale(Handle, 0.6f, 0.4f));
}

void Effect_Visitor_Cake::OnUpdate() {
  if (!_shown) return;
  if (_parent && _parent->CakeInUse()) {
    PresetValue();
  } else {
    Hide(false);
  }
}

void Effect_Visitor_Cake::Hide(bool force) {
  // Cleared first, so that OnUpdate asks for the shrink once and doesn't restart it each frame.
  _shown = false;
  _sequence.Kill();
  if (!Handle) return;
  if (force) return Handle->GetObject().SetActive(false);
  const Ref<Transform> handle = Handle;
  _sequence = TweenSequence(this)
                  .Append(Tween::ShakeScale(Handle, 0.4f, 0.2f))
                  .Append(Tween::Scale(Handle, 0, 0.2f))
                  .AppendCallback({this, [handle] {
                                     if (handle) handle->GetObject().SetActive(false);
                                   }});
}

void Orders_Check::Describe(Fields& f) {
  f("CheckTypes", CheckTypes);
  f("Places", Places);
  f("Action", Action);
}

void Orders_Check::DescribeOperations(Operations& op) { op("Check", &Orders_Check::Check); }

void Orders_Check::OnStart() {
  // Without food types to watch it never fires.
  if (CheckTypes.empty()) Log::TraceError(Tag_Cooking_Log::Kitchen, this, "CheckTypes. Wrong description!");
}

void Orders_Check::Check() {
  if (Places.empty() || CheckTypes.empty()) return;
  // The first place without food ends the search.
  std::string waiting;
  for (const Ref<FoodPlace>& place : Places) {
    const Ref<Food> food = place ? place->Food() : nullptr;
    if (!food) break;
    // An unlisted food is passed over; the first listed one is the only one compared with the
    // orders.
    if (std::ranges::find(CheckTypes, food->Type) != CheckTypes.end()) {
      waiting = food->Type;
      break;
    }
  }
  if (waiting.empty()) return;
  const Controller_Level& level = *Controller_Level::Instance();
  for (const Ref<Bubble_Visitor>& bubble : FindComponents<Bubble_Visitor>()) {
    if (!bubble->IsActiveAndEnabled()) continue;
    for (const std::string& order : bubble->OpenOrders()) {
      const AliasInfo* alias = level.FindCurAliasInfo(order);
      // An order with alias info matches if the food is among its Foods; one without is compared
      // as a food type itself.
      const bool wanted = alias ? std::ranges::find(alias->Foods, waiting) != alias->Foods.end() : order == waiting;
      if (wanted) return Action();
    }
  }
}
