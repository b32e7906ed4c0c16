/*
 * Offers the events of controls and scene objects as streams. Pointer streams come from trigger
 * components, which are added to an object when first asked for. Value streams use a control's
 * change event merely as a signal and read the value through its getter.
 */
#include "engine/ui/ui_streams.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

REGISTER_COMPONENT(PressTrigger);
REGISTER_COMPONENT(DragTrigger);
REGISTER_COMPONENT(HoverTrigger);

namespace {

template <class Trigger>
Observable<PointerEvent> From(SceneObject& object, EventList<const PointerEvent&> Trigger::* event) {
  // Streams of the same kind on one object share one trigger: PointerDowns and PointerUps both use
  // its PressTrigger.
  Trigger& trigger = *object.GetOrAddComponent<Trigger>();
  return Streams::FromEvent<PointerEvent>(trigger, trigger.*event);
}

/// Reads the value when it is delivered, so the first is the one at the time of subscribing.
template <class T, class Control, class Getter>
Observable<T> ValuesOf(Control& control, Getter get) {
  // If a listener changes the value again while an event is going out, those served after it read
  // the newer value rather than the one the event carried.
  const auto read = [control = Ref<Control>(&control), get]() -> T { return ((*control).*get)(); };
  // StartWith puts a signal without a value in front, and Select turns that and each later one
  // into a reading. A slider at 0.4 thus delivers 0.4 on subscribing, before any change.
  return Streams::FromEvent<T>(control, control.OnValueChanged).StartWith().Select(read);
}

}  // namespace

void PressTrigger::Describe(Fields& f) {
  f("OnDown", OnDown);
  f("OnUp", OnUp);
  f("OnClick", OnClick);
}

void DragTrigger::Describe(Fields& f) {
  f("OnBegin", OnBegin);
  f("OnMove", OnMove);
  f("OnEnd", OnEnd);
}

void HoverTrigger::Describe(Fields& f) {
  f("OnEnter", OnEnter);
  f("OnExit", OnExit);
}

namespace Streams {

// Clicks have no current value, so nothing arrives on subscribing, unlike with the value streams
// below.
Observable<> Clicks(Button& button) { return FromEvent(button, button.OnClick); }
// SetOnSilently raises no event, so such a change shows only when something else triggers a
// reading. The same goes for SetValueSilently on a slider.
Observable<bool> Values(Toggle& toggle) { return ValuesOf<bool>(toggle, &Toggle::IsOn); }
Observable<float> Values(Slider& slider) { return ValuesOf<float>(slider, &Slider::Value); }
Observable<std::string> Values(InputField& field) { return ValuesOf<std::string>(field, &InputField::GetText); }

// Calling any of these changes the object, even if nobody subscribes to the result, because the
// trigger is added straight away.
Observable<PointerEvent> PointerDowns(SceneObject& object) { return From(object, &PressTrigger::OnDown); }
Observable<PointerEvent> PointerUps(SceneObject& object) { return From(object, &PressTrigger::OnUp); }
Observable<PointerEvent> PointerClicks(SceneObject& object) { return From(object, &PressTrigger::OnClick); }
Observable<PointerEvent> PointerEnters(SceneObject& object) { return From(object, &HoverTrigger::OnEnter); }
Observable<PointerEvent> PointerExits(SceneObject& object) { return From(object, &HoverTrigger::OnExit); }
Observable<PointerEvent> DragBegins(SceneObject& object) { return From(object, &DragTrigger::OnBegin); }
Observable<PointerEvent> Drags(SceneObject& object) { return From(object, &DragTrigger::OnMove); }
Observable<PointerEvent> DragEnds(SceneObject& object) { return From(object, &DragTrigger::OnEnd); }

}  // namespace Streams
