#include "cooking/tutorials/tutorial_ui_target.h"

#include <map>

#include "cooking/kitchen/customers/bubble_visitor.h"
#include "cooking/kitchen/customers/place_visitor.h"
#include "cooking/kitchen/customers/visitor.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

REGISTER_COMPONENT(TutorialUITarget);

namespace {

std::map<TutorialTargetType, Ref<TutorialUITarget>>& Registry() {
  static std::map<TutorialTargetType, Ref<TutorialUITarget>> container;
  return container;
}

}  // namespace

void TutorialUITarget::Describe(Fields& f) {
  f("Target", Target);
  f("PosType", PosType);
  f("IsRaycastLocationValid", IsRaycastLocationValid);
  f("Button", Button);
}

void TutorialUITarget::OnWake() {
  if (!Button) Button = GetComponent<::Button>();
  TryBindButton();
  SetupKey(Target);
}

void TutorialUITarget::OnDestroy() {
  // Either of two holders of one key frees it, so that a stale pointer is never handed out.
  Registry().erase(Target);
}

void TutorialUITarget::SetupKey(TutorialTargetType target) {
  Target = target;
  if (target != TutorialTargetType::None) Registry().try_emplace(target, this);
}

void TutorialUITarget::TryBindButton() {
  if (Button) Button->OnClick.Add(this, &TutorialUITarget::EmitEvent);
}

void TutorialUITarget::EmitEvent() {
  if (const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance()) tutorial->EmitEvent(EnumName(Target));
}

Transform& TutorialUITarget::Rect() const { return GetTransform(); }

Ref<TutorialUITarget> TutorialUITarget::Find(TutorialTargetType target) {
  const auto found = Registry().find(target);
  return found == Registry().end() ? Ref<TutorialUITarget>() : found->second;
}

void TutorialUITarget::ClearRegistry() { Registry().clear(); }

namespace TutorialHelper {

Task<> SetupOderUITarget(std::string orderName, TutorialTargetType type, float sizeRatio) {
  for (;;) {
    const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
    if (!kitchen) co_return;
    for (const Ref<Place_Visitor>& place : kitchen->Place_Visitors()) {
      const Ref<Visitor>& visitor = place->CurrentVisitor;
      if (!visitor || !visitor->Bubble || visitor->Bubble->OrderPlaces.empty() || visitor->IsAllOrdersComplete() ||
          visitor->IsMoved()) {
        continue;
      }
      for (const Ref<Place_Visitor_Bubble>& order : visitor->Bubble->OrderPlaces) {
        if (!order || order->OrderName() != orderName) continue;
        const Ref<SceneObject> marker = SceneObject::Create("Tutorial", Ref<Transform>(&order->GetTransform()));
        Transform& rect = marker->GetTransform();
        rect.SetSize(order->GetTransform().Size() * sizeRatio);
        rect.SetAnchoredPosition({0, 0});
        marker->AddComponent<TutorialUITarget>()->SetupKey(type);
        co_return;
      }
    }
    co_await Wait::NextFrame();
  }
}

}  // namespace TutorialHelper
