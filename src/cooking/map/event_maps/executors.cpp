/*
 * Plays a configured list of steps in order, with pauses between them, and then calls a completion
 * action. The one registered Controller_Executor drives the list; a step only starts its effect,
 * so the 1.2-second camera glide can still be moving when the next step begins.
 */
#include "cooking/map/event_maps/executors.h"

#include "base/fields.h"
#include "cooking/map/scroll_camera.h"
#include "engine/animation/vector_clip.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/ease.h"
#include "framework/log/log.h"

REGISTER_COMPONENT(Controller_Executor);
REGISTER_COMPONENT(Executor_Activate_Object);
REGISTER_COMPONENT(Executor_Camera_To_Point);
REGISTER_COMPONENT(Executor_Swf_Animation);

namespace {

Ref<Controller_Executor>& Registered() {
  static Ref<Controller_Executor> registered;
  return registered;
}

}  // namespace

void Controller_Executor::Describe(Fields& f) {
  f("Executors", Executors);
  f("ActionDelay", ActionDelay);
  f("LastDelay", LastDelay);
}

Ref<Controller_Executor> Controller_Executor::Instance() { return Registered() ? Registered() : nullptr; }

void Controller_Executor::OnWake() {
  if (Registered()) return Log::TraceError(LogTag::Common, "Controller_Executor already created!");
  Registered() = Ref<Controller_Executor>(this);
}

void Controller_Executor::OnDestroy() {
  // A rejected second instance must not clear the slot that still belongs to the first.
  if (Registered().Get() == this) Registered() = nullptr;
}

// The completion action runs however the list ends, even on an empty last slot: the diner closes its run there.
Task<> Controller_Executor::ExecuteCoroutine(Action<> onDone) {
  const int count = static_cast<int>(Executors.size());
  for (int i = 0; i < count; ++i) {
    const Ref<Executor_Base> step = Executors[i];
    if (!step) continue;
    try {
      step->Execute();
    } catch (const std::exception& error) {
      // A failed step is logged and still gets its pause, so the later steps and the completion
      // action are not lost.
      Log::TraceException(error);
    }
    // With the default delays, two steps run at 0 and 0.1 seconds and onDone comes at 1.4. If a
    // third, empty slot follows, the second step gets the short pause and onDone comes at 0.2.
    if (i + 1 == count) {
      co_await Wait::Seconds(LastDelay);
      onDone();
      co_return;
    }
    co_await Wait::Seconds(ActionDelay);
  }
  onDone();
}

void Executor_Activate_Object::Describe(Fields& f) { f("Objects", Objects); }

void Executor_Activate_Object::Execute() {
  for (const Ref<SceneObject>& object : Objects)
    if (object) object->SetActive(true);
}

void Executor_Swf_Animation::Describe(Fields& f) {
  f("ClipController", ClipController);
  f("StartFrame", StartFrame);
}

void Executor_Swf_Animation::Execute() {
  if (ClipController) ClipController->GoToAndPlay(StartFrame);
}

void Executor_Camera_To_Point::Execute() {
  const Ref<Scroll_Camera>& camera = Scroll_Camera::Instance();
  if (!camera) return Log::TraceError(LogTag::Common, "Scroll_Camera instance is null");
  const Vector3 at = GetTransform().Position();
  const Vector2 target = camera->ClampPosition(at.x, at.y);
  _tween.Kill();
  // Each frame starts from where the camera stands, so a drag or another glide meanwhile is taken along.
  _tween = Tween::Value(this, 0.f, 1.f, 1.2f,
                        {this,
                         [camera, target](float share) {
                           if (!camera) return;
                           const Vector2 from = camera->Position();
                           // The share applies to the distance left: with the target at 100 and
                           // the camera at 50, a share of 0.6 gives 80, and a share of 1 lands on
                           // the target.
                           camera->SetPosition(from + (target - from) * share);
                         }})
               .SetEase(Ease::InOutQuint);
}
