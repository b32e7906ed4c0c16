/*
 * Routes a tap to one map object. CheckTouch collects the interaction objects under the pointer
 * and gives the tap to the first that forces its way. Otherwise it gives up when the interface or
 * a view blocks the map, asks the objects whether they are available, and picks the best of them.
 * Availability checks may be awaited, so hits are tested again for destroyed objects afterwards.
 */
#include "lobby/flow/collider_touch_controller.h"

#include <algorithm>

#include "engine/input/collider.h"
#include "engine/input/hit_test.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/views/ui_view.h"
#include "lobby/flow/interactable_controller.h"
#include "lobby/map/interaction_obj.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/scene/scene_game.h"
#include "views/ui_view_controller.h"

namespace {

/// The component is held too: an object may be destroyed while an availability check is awaited.
struct Hit {
  Ref<Component> component;
  IInteractionObj* interaction = nullptr;

  // Gives null once `component` no longer holds, so the raw pointer is not followed into a
  // destroyed object.
  IInteractionObj* Get() const { return component ? interaction : nullptr; }
};

Hit InteractionOf(const Ref<Collider2D>& collider) {
  if (!collider) return {};
  for (const Ref<Component>& component : collider->GetObject().Components()) {
    // The first active and enabled component with the interface stands for the whole object;
    // disabled ones are passed over.
    if (auto* found = dynamic_cast<IInteractionObj*>(component.Get()); found && component->IsActiveAndEnabled()) {
      return {component, found};
    }
  }
  return {};
}

bool IsMapBlocked(Vector2 pointer) {
  if (HitTest::IsOverInterface(pointer)) return true;
  if (const Ref<UIViewController> views = UIViewController::Instance(); views && views->GetStackCount() > 0)
    return true;
  if (UIView::FindVisible("ChangeObject")) return true;
  return !InteractableController::Instance()->IsInteractableUI();
}

}  // namespace

Task<bool> ColliderTouchController::CheckTouch(IInteractionObj*) {
  const Ref<SceneGame> lobby = SceneGame::Instance();
  if (!lobby || !lobby->cameraManager) co_return false;
  const Vector2 pointer = Input::PointerPosition();
  std::vector<Hit> hits;
  for (const Ref<Collider2D>& collider : Collider2D::Under(lobby->cameraManager->GetCamera(), pointer)) {
    // A collider without an interaction adds an empty hit, which the loops below skip because Get
    // gives null.
    hits.push_back(InteractionOf(collider));
  }
  for (const Hit& entry : hits) {
    IInteractionObj* hit = entry.Get();
    // This pass comes before the block check, so a forced object takes the tap even under the
    // interface or with a view open. The first in collider order wins, and `order` plays no part.
    if (hit && hit->interactableForceFunc && hit->interactableForceFunc()) {
      if (hit->onClicked) hit->onClicked();
      co_return true;
    }
  }
  if (IsMapBlocked(pointer)) co_return false;
  std::vector<Hit> available;
  for (const Hit& entry : hits) {
    IInteractionObj* hit = entry.Get();
    if (!hit) continue;
    // An object without a check counts as available.
    if (hit->interactableFunc && !hit->interactableFunc()) continue;
    // A quick check that passes still leaves the slow one its say.
    if (hit->interactableFuncAsync && (!co_await hit->interactableFuncAsync() || !entry.Get())) continue;
    available.push_back(entry);
  }
  // A hit accepted early may have been destroyed while a later one was awaited. Nothing is awaited
  // after this sweep, so the sort can use the raw pointers directly.
  std::erase_if(available, [](const Hit& entry) { return !entry.Get(); });
  if (available.empty()) co_return false;
  std::ranges::stable_sort(available, [](const Hit& a, const Hit& b) {
    // Of objects with orders 5, 2 and 5, the two with 5 come first, and the greater interaction
    // type decides between them. On a full tie the stable sort keeps the order in which the
    // colliders were found.
    if (a.interaction->order != b.interaction->order) return a.interaction->order > b.interaction->order;
    return static_cast<int>(a.interaction->interactionType()) > static_cast<int>(b.interaction->interactionType());
  });
  if (const Action<>& action = available.front().interaction->onClicked) action();
  co_return true;
}
