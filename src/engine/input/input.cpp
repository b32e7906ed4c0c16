/*
 * Turns window and posted events into the per-frame state that code polls, and into calls on
 * gesture trackers, colliders, the typing receiver and the application. Once in each input phase
 * the router clears the frame's state, queues what the window sent and handles the queue in order.
 * The first pointer takes two paths: its gesture tracker, which an event system lock stops, and
 * the collider it came down on, which hears it regardless. The static methods of Input read and
 * change that one shared router.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

#include "base/singleton.h"
#include "engine/input/collider.h"
#include "engine/input/event_system.h"
#include "engine/input/handlers.h"
#include "engine/input/hit_test.h"
#include "engine/input/pointer_tracker.h"
#include "engine/render/display.h"
#include "engine/scene/application.h"
#include "engine/scene/frame_loop.h"
#include "platform/device.h"

namespace {

using Type = InputEvent::Type;

constexpr float PinchPerNotch = 1.12f;

struct Pointer {
  Vector2 Position;
  bool IsHeld = false;
  PointerTracker Gestures;
};

/// What holds for one frame only.
struct FrameInput {
  bool Pressed = false;
  bool Released = false;
  bool KeyPressed = false;
  bool BackPressed = false;
  Key LastKey = Key::Other;
  std::string Typed;
  float PinchScale = 1;
  Vector2 PinchCenter;
};

/// Takes the queued events of each frame to the pointers, the typing receiver and the application.
class InputRouter {
 public:
  void Post(InputEvent event) {
    // A mouse reports many times a frame, and each move costs a hit test.
    const bool continuesMove = event.Kind == Type::Move && !_queue.empty() && _queue.back().Kind == Type::Move &&
                               _queue.back().Pointer == event.Pointer;
    // Only the latest of adjacent moves stays: Move, Move, Down, Move from one pointer is queued
    // as Move, Down, Move, so no move crosses a press or release.
    if (continuesMove) _queue.pop_back();
    // The id later indexes Pointers unchecked, so events outside the range are dropped here,
    // whatever their kind.
    if (event.Pointer >= 0 && event.Pointer < InputSource::MaxPointers) _queue.push_back(std::move(event));
  }

  // Down, Up, Down, Up queued together for the first pointer take three frames: the first handles
  // Down, the second Up and Down, the third the last Up.
  void RunFrame() {
    Frame = {};
    PollWindow();
    if (EventSystem::IsLocked()) CancelGestures();
    // Comes before the queue is handled, so a collider first hears OnColliderHeld in the frame
    // after its OnColliderDown.
    if (Pointers[0].IsHeld) TellCollider(&IColliderPressHandler::OnColliderHeld);
    // A release waits for the next frame, so that code which polls sees even the shortest tap held.
    while (!_queue.empty() && !(Frame.Pressed && _queue.front().Kind == Type::Up)) {
      // Taken off the queue before it is handled, so an event whose handler throws is not tried
      // again, and a handler may post more.
      const InputEvent event = std::move(_queue.front());
      _queue.pop_front();
      Guarded([&] { Handle(event); });
    }
  }

  void CancelGestures() {
    for (Pointer& pointer : Pointers) pointer.Gestures.Cancel();
  }

  Pointer Pointers[InputSource::MaxPointers];
  FrameInput Frame;
  Signal<> Back;
  Action<const InputEvent&> Typing;
  bool MultiTouch = true;

 private:
  void PollWindow() {
    if (!Display::HasWindow()) return;
    while (auto event = _source.Poll()) {
      event->Position = Display::WindowToScreen(event->Position);
      Post(std::move(*event));
    }
  }

  void Handle(const InputEvent& event) {
    switch (event.Kind) {
      case Type::Down: return Press(event.Pointer, event.Position);
      case Type::Move: return Move(event.Pointer, event.Position);
      case Type::Up: return Release(event.Pointer, event.Position);
      case Type::Wheel: return TurnWheel(event);
      case Type::Key: return PressKey(event);
      case Type::Text:
        if (!Typing) Frame.Typed = event.Text;
        return Typing(event);
      case Type::Focused: return Application::SetFocused(true);
      case Type::Unfocused: return LoseFocus();
      case Type::Minimized: return Application::SetPaused(true);
      case Type::Restored: return Application::SetPaused(false);
      case Type::Close: return Application::Quit();
      case Type::LowMemory: return Device::Current().LowMemory();
    }
  }

  void Press(int id, Vector2 position) {
    // An ignored pointer does not become held, so its later moves cannot pinch and its release
    // returns early.
    if (id > 0 && !MultiTouch) return;
    Pointer& pointer = Pointers[id];
    pointer.Position = position;
    pointer.IsHeld = true;
    if (id == 0) {
      Frame.Pressed = true;
      _collider = ColliderAt(position);
      TellCollider(&IColliderPressHandler::OnColliderDown);
    }
    if (!EventSystem::IsLocked()) pointer.Gestures.Press(id, position);
  }

  void Move(int id, Vector2 position) {
    // Measured before the position changes. Fingers 100 apart that move to 150 give 1.5, and a
    // further move to 300 gives 2, so the frame's PinchScale becomes 3.
    const float spread = FingerSpread();
    Pointers[id].Position = position;
    if (spread > 0 && FingerSpread() > 0) {
      Pinch(FingerSpread() / spread, (Pointers[0].Position + Pointers[1].Position) / 2);
    }
    Pointers[id].Gestures.MoveTo(position);
  }

  void Release(int id, Vector2 position) {
    Pointer& pointer = Pointers[id];
    if (!pointer.IsHeld) return;
    // Moves while the pointer still counts as held, so that the last stretch can add to a drag or
    // pinch.
    Move(id, position);
    pointer.IsHeld = false;
    if (id == 0) {
      // The tap must precede LiftFirstPointer, which clears _collider. Objects are compared, so
      // another collider on the same object also counts.
      if (_collider && _collider == ColliderAt(position)) TellCollider(&IColliderPressHandler::OnColliderTapped);
      LiftFirstPointer();
    }
    pointer.Gestures.Release();
  }

  void LiftFirstPointer() {
    Frame.Released = true;
    TellCollider(&IColliderPressHandler::OnColliderUp);
    _collider = nullptr;
  }

  float FingerSpread() const {
    return Pointers[0].IsHeld && Pointers[1].IsHeld ? Distance(Pointers[0].Position, Pointers[1].Position) : 0;
  }

  void Pinch(float scale, Vector2 center) {
    if (!MultiTouch) return;
    Frame.PinchScale *= scale;
    Frame.PinchCenter = center;
  }

  void TurnWheel(const InputEvent& event) {
    if (EventSystem::IsLocked()) return;
    const auto hit = HitTest::Front(event.Position);
    // OnWheel scrolls as it answers, and FindHandler asks no further handler once one has
    // accepted, so a turn of the wheel scrolls one list only.
    const auto scrolls = [&](IWheelHandler& handler) { return handler.OnWheel(event.Wheel); };
    if (hit && FindHandler<IWheelHandler>(hit->Target.Get(), scrolls)) return;
    Pinch(std::pow(PinchPerNotch, event.Wheel), event.Position);
  }

  void PressKey(const InputEvent& event) {
    // Set before the receiver takes the key, so WasKeyPressed holds during typing while LastKey
    // and Back stay untouched.
    Frame.KeyPressed = true;
    if (Typing) return Typing(event);
    Frame.LastKey = event.Pressed;
    if (event.Pressed != Key::Back) return;
    Frame.BackPressed = true;
    Back();
  }

  /// The release may go to another window, so it is not waited for.
  void LoseFocus() {
    // The collider hears OnColliderUp without OnColliderTapped. Clearing IsHeld below makes a late
    // release do nothing.
    if (Pointers[0].IsHeld) LiftFirstPointer();
    for (Pointer& pointer : Pointers) pointer.IsHeld = false;
    CancelGestures();
    Application::SetFocused(false);
  }

  static Ref<SceneObject> ColliderAt(Vector2 position) {
    const auto hit = Collider2D::All().empty() ? std::nullopt : HitTest::Front(position, HitKinds::Colliders);
    return hit ? hit->Target : nullptr;
  }

  void TellCollider(void (IColliderPressHandler::*method)()) {
    if (!_collider) return;
    ForEachEnabled<IColliderPressHandler>(*_collider, [&](IColliderPressHandler& handler) { (handler.*method)(); });
  }

  InputSource _source;
  std::deque<InputEvent> _queue;
  Ref<SceneObject> _collider;
};

InputRouter& Router() { return Global<InputRouter>(); }

const FrameSystem Routing{FramePhase::Input, [] { Router().RunFrame(); }};

}  // namespace

Vector2 Input::PointerPosition() { return Router().Pointers[0].Position; }
bool Input::IsPointerHeld() { return Router().Pointers[0].IsHeld; }
bool Input::WasPointerPressed() { return Router().Frame.Pressed; }
bool Input::WasPointerReleased() { return Router().Frame.Released; }
int Input::TouchCount() { return static_cast<int>(std::ranges::count_if(Router().Pointers, &Pointer::IsHeld)); }
bool Input::WasAnythingPressed() { return Router().Frame.Pressed || Router().Frame.KeyPressed; }
bool Input::WasKeyPressed() { return Router().Frame.KeyPressed; }
bool Input::WasBackPressed() { return Router().Frame.BackPressed; }
bool Input::WasPressed(Key key) { return Router().Frame.LastKey == key; }
bool Input::WasTyped(std::string_view text) { return Router().Frame.Typed == text; }
float Input::PinchScale() { return Router().Frame.PinchScale; }
Vector2 Input::PinchCenter() { return Router().Frame.PinchCenter; }
bool Input::IsMultiTouchEnabled() { return Router().MultiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { Router().MultiTouch = enabled; }
Signal<>& Input::BackPressed() { return Router().Back; }
bool Input::IsTyping() { return static_cast<bool>(Router().Typing); }
void Input::CancelPresses() { Router().CancelGestures(); }
void Input::Post(InputEvent event) { Router().Post(std::move(event)); }

void Input::BeginTyping(Action<const InputEvent&> receiver) {
  // Called before the receiver is replaced, so the old one hears the end. The event goes straight
  // to it and does not raise the Back signal.
  Router().Typing({.Kind = Type::Key, .Pressed = Key::Back});
  Router().Typing = std::move(receiver);
  if (Display::HasWindow()) InputSource::SetTyping(true);
}

void Input::EndTyping() {
  // The receiver is dropped without hearing anything, unlike in BeginTyping.
  Router().Typing = nullptr;
  if (Display::HasWindow()) InputSource::SetTyping(false);
}
