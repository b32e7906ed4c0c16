#include "lobby/board/visuals/indicator.h"

#include "engine/render/canvas.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(Indicator);

ScopeLockIndicator IIndicator::ScopeLock() { return ScopeLockIndicator(this); }

void Indicator::Describe(Fields& f) { f("CanvasGroup", _canvasGroup).Required(); }

void Indicator::OnEnable() {
  _canvasGroup->SetAlpha(0);
  _fade = Tween::Fade(_canvasGroup, 1, 0.2f);
}

void Indicator::SetCount(int count) {
  _count = count;
  SetActive(_count > 0);
}
