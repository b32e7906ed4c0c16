#include "cooking/kitchen/indicator_fill.h"

#include <cmath>

#include "base/fields.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Indicator_Fill);

namespace {

bool Near(float a, float b) { return std::abs(a - b) < 1e-4f; }

}  // namespace

void Indicator_Fill::Describe(Fields& f) {
  f("Group", Group);
  f("BarImage", BarImage);
  f("BackImage", BackImage);
  f("MirrorIndicator", MirrorIndicator);
  f("NotHideEmpty", NotHideEmpty);
  f("ResetScale", ResetScale);
}

void Indicator_Fill::OnStart() {
  if (!Group || !BarImage || !BackImage)
    Log::TraceError(Tag_Cooking_Log::Kitchen, "Indicator_Fill. Wrong description!");
}

void Indicator_Fill::StopSequence() {
  _currentSequence.Complete(false);
  // The throb of a full gauge has no end to jump to: left running, it would go on punching whatever comes next.
  if (_currentSequence.IsActive()) {
    _currentSequence.Kill();
    GetTransform().SetLocalScale(Vector3::All(1));
  }
}

TweenSequence& Indicator_Fill::ReplaceSequence() {
  StopSequence();
  _currentSequence = TweenSequence(this);
  return _currentSequence;
}

void Indicator_Fill::TryStopPunch() {
  // Only the throb of a full gauge: a gauge on its way in or out finishes its move.
  if (BarImage && Near(BarImage->FillAmount(), 1)) StopSequence();
}

void Indicator_Fill::UpdateIndicator(float amount) {
  if (BarImage) BarImage->SetFillAmount(MirrorIndicator ? 1 - amount : amount);
  Transform& self = GetTransform();
  ReplaceSequence().Append(Tween::PunchScale(self, Vector3::All(0.1f), 0.25f, {.Vibrato = 0, .Elasticity = 0}));
  if (Near(amount, 1)) {
    // Full: it throbs until it is emptied.
    ReplaceSequence().Append(Tween::PunchScale(self, Vector3::All(0.2f), 0.51f)).SetLoops(-1);
    TryShowHidden();
  } else if (Near(amount, 0) && !NotHideEmpty) {
    _isHidden = true;
    ReplaceSequence().Append(Tween::Scale(self, 0, 0.2f));
  } else {
    TryShowHidden();
  }
}

void Indicator_Fill::TryShowHidden() {
  Transform& self = GetTransform();
  if (_isHidden) {
    _isHidden = false;
    TweenSequence& show = ReplaceSequence();
    if (Group) show.Append(Tween::Fade(Group, 1, 0.17f));
    show.Join(Tween::Scale(self, 1, 0.17f))
        .Append(Tween::PunchScale(self, Vector3::All(0.05f), 0.09f, {.Vibrato = 10, .Elasticity = 1}));
  } else if (ResetScale) {
    self.SetLocalScale(Vector3::All(1));
  }
}
