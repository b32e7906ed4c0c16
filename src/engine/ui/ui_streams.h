#pragma once

#include <string>

#include "base/observable.h"
#include "engine/input/pointer.h"
#include "engine/scene/event_list.h"

class Button;
class InputField;
class Slider;
class Toggle;

/// Hands an object's presses to content and code: `<PressTrigger OnDown="@Hint.Show" OnUp="@Hint.Hide"/>`.
class PressTrigger final : public Component, public IPressHandler {
 public:
  void Describe(Fields& f) override;
  void OnPointerDown(const PointerEvent& event) override { OnDown(event); }
  void OnPointerUp(const PointerEvent& event) override { OnUp(event); }
  void OnPointerClick(const PointerEvent& event) override { OnClick(event); }

  EventList<const PointerEvent&> OnDown;
  EventList<const PointerEvent&> OnUp;
  EventList<const PointerEvent&> OnClick;
};

/// The same for drags. It keeps them from a scroll view above it.
class DragTrigger final : public Component, public IDragHandler {
 public:
  void Describe(Fields& f) override;
  void OnBeginDrag(const PointerEvent& event) override { OnBegin(event); }
  void OnDrag(const PointerEvent& event) override { OnMove(event); }
  void OnEndDrag(const PointerEvent& event) override { OnEnd(event); }

  EventList<const PointerEvent&> OnBegin;
  EventList<const PointerEvent&> OnMove;
  EventList<const PointerEvent&> OnEnd;
};

/// The same for a finger that comes and goes.
class HoverTrigger final : public Component, public IHoverHandler {
 public:
  void Describe(Fields& f) override;
  void OnPointerEnter(const PointerEvent& event) override { OnEnter(event); }
  void OnPointerExit(const PointerEvent& event) override { OnExit(event); }

  EventList<const PointerEvent&> OnEnter;
  EventList<const PointerEvent&> OnExit;
};

namespace Streams {

/// `Streams::Clicks(*_buy).ThrottleFirst(0.5).Subscribe(this, &Shop::Buy);`
Observable<> Clicks(Button& button);
/// The present value, then each change.
Observable<bool> Values(Toggle& toggle);
Observable<float> Values(Slider& slider);
Observable<std::string> Values(InputField& field);

// These add the trigger that they need to the object.
Observable<PointerEvent> PointerDowns(SceneObject& object);
Observable<PointerEvent> PointerUps(SceneObject& object);
Observable<PointerEvent> PointerClicks(SceneObject& object);
Observable<PointerEvent> PointerEnters(SceneObject& object);
Observable<PointerEvent> PointerExits(SceneObject& object);
Observable<PointerEvent> DragBegins(SceneObject& object);
Observable<PointerEvent> Drags(SceneObject& object);
Observable<PointerEvent> DragEnds(SceneObject& object);

}  // namespace Streams
