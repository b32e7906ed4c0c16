/*
 * Turns the switching, destruction and frames of an object into streams. Switching is heard by a
 * component that is added on first request and shared by later ones; both of its streams end with
 * the first destruction event.
 */
#include "engine/scene/object_streams.h"

#include "base/subject.h"
#include "engine/scene/scene_object.h"

namespace {

/// Added to an object on first use, to hear it being switched.
class ActivityTrigger final : public Component {
 public:
  Subject<> Enabled;
  Subject<> Disabled;

 private:
  void OnEnable() override { Enabled.OnNext(); }
  void OnDisable() override { Disabled.OnNext(); }
};
REGISTER_COMPONENT(ActivityTrigger);

}  // namespace

namespace Streams {

Observable<> Enables(SceneObject& object) {
  return object.GetOrAddComponent<ActivityTrigger>()->Enabled.TakeUntil(Destruction(object));
}

Observable<> Disables(SceneObject& object) {
  return object.GetOrAddComponent<ActivityTrigger>()->Disabled.TakeUntil(Destruction(object));
}

Observable<> Destruction(SceneObject& object) { return FromEvent(object, object.Destroying()).First(); }

Observable<> Updates(SceneObject& object, FramePoint point) {
  // TakeWhile has to come before Where: it ends the stream once the object is gone, before Where
  // would read it through a plain reference.
  return EveryFrame(point).TakeWhile([alive = Ref(&object)] { return static_cast<bool>(alive); }).Where([&object] {
    return object.IsActiveInHierarchy();
  });
}

}  // namespace Streams
