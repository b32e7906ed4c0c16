/*
 * Lets tutorial code look up objects on the screen by key, and turns clicks on them into tutorial
 * events. Enabled targets queue in one static registry, per key in order of arrival, and a lookup
 * returns the front one. Disabling, destroying or rekeying a target takes it out of the queue, so
 * the next in line answers. The task at the end makes such a target at run time, over a customer's
 * order.
 */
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

/// The shown targets of each key in the order they came; the first holds the key.
std::map<TutorialTargetType, std::vector<TutorialUITarget*>>& Registry() {
  static std::map<TutorialTargetType, std::vector<TutorialUITarget*>> container;
  return container;
}

// Goes through the lists of all keys instead of trusting `Target`, which may have changed since
// the target was listed. A list emptied here stays in the map.
void Unregister(TutorialUITarget* target) {
  for (auto& [key, holders] : Registry()) std::erase(holders, target);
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
}

// Registered while shown only: a kitchen holds hidden variants of its machines, and those must not take the key.
void TutorialUITarget::OnEnable() {
  Unregister(this);
  if (Target != TutorialTargetType::None) Registry()[Target].push_back(this);
}

void TutorialUITarget::OnDisable() { Unregister(this); }

// The next holder of the key takes it over, rather than leaving the key empty while a target of it is shown.
void TutorialUITarget::OnDestroy() { Unregister(this); }

// Leaving first keeps a target from being listed twice. Even with an unchanged key it rejoins at
// the back: if A and B are queued and A calls this, B comes first. An inactive target only stores
// the key, and OnEnable lists it later.
void TutorialUITarget::SetupKey(TutorialTargetType target) {
  Unregister(this);
  Target = target;
  if (target != TutorialTargetType::None && IsActiveAndEnabled()) Registry()[target].push_back(this);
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
  // A key never used has no entry, while one whose targets have all left has an empty list, on
  // which front() would be undefined.
  return found == Registry().end() || found->second.empty() ? Ref<TutorialUITarget>()
                                                            : Ref<TutorialUITarget>(found->second.front());
}

void TutorialUITarget::ClearRegistry() { Registry().clear(); }

namespace TutorialHelper {

Task<> SetupOderUITarget(std::string orderName, TutorialTargetType type, float sizeRatio) {
  for (;;) {
    // Looked up anew each round, since the kitchen may go away during the wait; the task then ends
    // without a target.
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
        // With a `sizeRatio` of 1.5, a place of 100 by 80 gets a marker of 150 by 120.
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
