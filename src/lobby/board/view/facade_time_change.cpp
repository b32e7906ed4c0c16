/*
 * Grows a wait mark in and shrinks it out with a single tween handle, so each call first stops the
 * motion before it.
 */
#include "lobby/board/view/facade_time_change.h"

#include "engine/render/image.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(MonoFacadeTimeChange);

void FacadeWaitMark::Show() {
  SetActive(true);
  GetTransform().SetLocalScale(0);
  _motion.Kill();
  _motion = Tween::Scale(this, 1, 0.15f).OnComplete(this, [this] {
    // Follows the growth, and swings between 1 and 1.2 until killed.
    _motion = Tween::Scale(this, 1.2f, 2).SetLoops(-1, TweenLoop::Yoyo);
  });
}

void FacadeWaitMark::Hide() {
  _motion.Kill();
  // A mark that is not shown has nothing to shrink.
  if (!GetObject().IsActiveSelf()) return;
  _motion = Tween::Scale(this, 0, 0.15f).OnComplete(this, [this] { SetActive(false); });
}

void MonoFacadeTimeChange::Describe(Fields& f) { f("Image", _image); }
