/*
 * Keeps two states of a control, pressed and switched on, and shows both on a graphic. Pointer
 * events, switching off and disabling all go through SetPressed, which acts only on a change and
 * drives the squash and the press tint. Switching on or off goes through ShowGrey, which leaves
 * the tint alone.
 */
#include "engine/ui/selectable.h"

#include "engine/render/canvas.h"
#include "engine/render/graphic.h"
#include "engine/scene/transform.h"
#include "engine/ui/squash.h"

REGISTER_COMPONENT(PressBlocker);

namespace {

constexpr Color PressedTint{0.9f, 0.9f, 0.9f, 1};
/// Anything taller is a backdrop or a whole popup, which should not flinch.
constexpr float TallestControl = 900;

}  // namespace

void Selectable::Describe(Fields& f) {
  f("Interactable", _interactable);
  f("TargetGraphic", _targetGraphic);
  f("GreyWhenDisabled", _greyWhenDisabled);
  f("Squash", _squash);
  f("PressTint", _pressTint);
}

void Selectable::OnWake() {
  if (!_interactable) ShowGrey(true);
}

void Selectable::SetInteractable(bool interactable) {
  if (interactable == _interactable) return;
  _interactable = interactable;
  // Ends a press under way, so that the control does not stay squashed while it is grey.
  if (!interactable) SetPressed(false);
  ShowGrey(!interactable);
}

bool Selectable::IsInteractable() const {
  return _interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetTransform());
}

Ref<Graphic> Selectable::TargetGraphic() const { return _targetGraphic ? _targetGraphic : GetComponent<Graphic>(); }

void Selectable::SetTargetGraphic(const Ref<Graphic>& graphic) {
  // The old graphic loses its tint and its grey while TargetGraphic still returns it; after the
  // swap nothing here could reach it.
  SetPressed(false);
  if (!_interactable) ShowGrey(false);
  _targetGraphic = graphic;
  if (!_interactable) ShowGrey(true);
}

void Selectable::SetPressTint(bool tint) {
  if (tint == _pressTint) return;
  _pressTint = tint;
  if (const Ref<Graphic> graphic = TargetGraphic(); graphic && _pressed && !tint) graphic->SetStateTint(Color::White());
}

void Selectable::OnPointerDown(const PointerEvent&) { SetPressed(IsInteractable()); }
void Selectable::OnPointerUp(const PointerEvent&) { SetPressed(false); }

void Selectable::SetPressed(bool pressed) {
  if (pressed == _pressed) return;
  _pressed = pressed;
  // Only a press stops here. A release goes on even if the control has grown or lost its squash
  // meanwhile, so a tint or squash already given is taken back.
  if (pressed && (!_squash || GetTransform().Size().y > TallestControl)) return;
  const Ref<Transform> body = SquashedBody();
  // Without a body to squash there is no tint either.
  if (!body) return;
  Squash::Set(*body, pressed);
  if (const Ref<Graphic> graphic = TargetGraphic())
    graphic->SetStateTint(pressed && _pressTint ? PressedTint : Color::White());
}

void Selectable::ShowGrey(bool grey) {
  const Ref<Graphic> target = TargetGraphic();
  if (!_greyWhenDisabled || !target) return;
  target->SetGrey(grey);
  // A taller target turns grey alone, and its children keep their colours.
  if (target->GetTransform().Size().y > TallestControl) return;
  // A green outline on a grey button would look like a fault.
  for (const Ref<Graphic>& part : target->GetComponentsInChildren<Graphic>(Inactive::Include)) part->SetGrey(grey);
}
