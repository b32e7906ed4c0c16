/*
 * Keeps the busy overlay's count and switches the component on or off from it. Counting, waking
 * and holding back go through SetCount, which also makes that indicator the shared one.
 */
#include "lobby/board/visuals/indicator.h"

#include <algorithm>

#include "base/singleton.h"
#include "engine/render/canvas.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(Indicator);

ScopeLockIndicator IIndicator::ScopeLock() { return ScopeLockIndicator(this); }

namespace {

struct IndicatorState {
  Ref<Indicator> Shown;
  int HeldBack = 0;
};

IndicatorState& State() { return Global<IndicatorState>(); }
Ref<Indicator>& Shown() { return State().Shown; }
int& HeldBack() { return State().HeldBack; }

}  // namespace

void Indicator::HoldBack(bool held) {
  // Holds nest, and a surplus release stays at 0.
  HeldBack() = std::max(HeldBack() + (held ? 1 : -1), 0);
  if (Shown()) Shown()->SetCount(Shown()->_count);
}

void Indicator::Describe(Fields& f) { f("CanvasGroup", _canvasGroup).Required(); }

void Indicator::OnDestroy() {
  // Another indicator may have taken the slot since.
  if (Shown().Get() == this) Shown() = {};
}

void Indicator::OnEnable() {
  _canvasGroup->SetAlpha(0);
  _fade = Tween::Fade(_canvasGroup, 1, 0.2f);
}

void Indicator::SetCount(int count) {
  Shown() = this;
  _count = count;
  SetActive(_count > 0 && HeldBack() == 0);
}
