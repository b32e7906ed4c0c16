#pragma once

#include "base/observable.h"

class SceneObject;

/// What happens to a scene object, as streams. They complete when it is destroyed.
namespace Streams {

Observable<> Enables(SceneObject& object);
Observable<> Disables(SceneObject& object);
Observable<> Destruction(SceneObject& object);
/// A value in each frame in which the object is active.
Observable<> Updates(SceneObject& object, FramePoint point = FramePoint::Update);

}  // namespace Streams
