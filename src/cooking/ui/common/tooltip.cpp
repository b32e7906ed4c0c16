/*
 * Runs two kinds of bubble. A Tooltip toggles on a tap and tracks one flag, switching its object
 * on and off at once. A HintView animates both ways, so it keeps a second flag for being in
 * motion, and unforced requests are refused while that is set. Its owner calls Setup to place and
 * fill it, then Show.
 */
#include "cooking/ui/common/tooltip.h"

#include "cooking/state/core/controller_locale.h"
#include "cooking/ui/animation/helper_tween.h"
#include "engine/input/input.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

REGISTER_COMPONENT(Tooltip);
REGISTER_COMPONENT(HintView);

void Tooltip::Describe(Fields& f) {
  f("Element", Element);
  f("Label_text", Label_text).Required();
  f("TextId", TextId);
  f("TextFormat", TextFormat);
  f("LabelFormat", LabelFormat);
  f("HideIfAnyClick", HideIfAnyClick);
}

void Tooltip::OnWake() {
  if (Element) Element->OnClick.Add(this, &Tooltip::OnClick);
  // Show sets the flag before it activates the object, so a bubble that first wakes through Show
  // is not closed again here.
  if (!_shown) Hide();
}

void Tooltip::OnUpdate() {
  if (HideIfAnyClick && _shown && Input::WasPointerPressed()) Hide();
}

void Tooltip::OnClick() {
  const Ref<Transform>& parent = GetTransform().Parent();
  if (parent && parent->IsActiveInHierarchy()) _shown ? Hide() : Show();
}

void Tooltip::Show(bool hideOthers) {
  // The last shake is ended first, since two running at once would both drive the same scale.
  _shake.Kill(true);
  _shake = Tween::ShakeScale(this, 0.2f, 0.4f);
  if (hideOthers) {
    // Iterates over a copy, so the loop holds even if hiding a bubble changes the list of
    // instances. This bubble may be among those hidden, which is why its own flag is set only
    // afterwards.
    for (const Ref<Tooltip>& open : std::vector(Instances())) open->Hide();
  }
  UpdateText();
  _shown = true;
  SetActive(true);
}

void Tooltip::Hide() {
  SetActive(false);
  _shown = false;
}

void Tooltip::UpdateText() {
  // LabelFormat counts only when TextFormat is filled; otherwise the text is translated without
  // arguments.
  Label_text->SetText(TextFormat.empty() ? Controller_Locale::Trans(TextId)
                                         : Controller_Locale::TransFormat(TextId, TextFormat + LabelFormat));
}

void HintView::Describe(Fields& f) {
  f("NoAutoHide", NoAutoHide);
  f("HideOnPointerUp", HideOnPointerUp);
}

void HintView::OnWake() {
  // A zero scale is not remembered, as Show grows the bubble to this size and it would stay
  // invisible.
  if (const Vector3 scale = GetTransform().LocalScale(); scale.x != 0) _initScale = scale;
  // One that was left inactive in its template wakes because it is being shown.
  if (!_isHolderShown) SetActive(false);
}

void HintView::OnLateUpdate() {
  if (!NoAutoHide && (HideOnPointerUp ? Input::WasPointerReleased() : Input::WasPointerPressed())) Hide();
}

void HintView::Setup(FunctionRef<void()> fill, std::optional<Vector3> position) {
  // Moving an open bubble closes it at once, which clears both flags and lets the new content in
  // below. One that is still shrinking away is left alone, and fill is not called.
  if (_isHolderShown && position && *position != GetTransform().Position()) Hide(true);
  if (_isHolderShown || _isAnimationPlaying) return;
  if (position) GetTransform().SetPosition(*position);
  fill();
}

void HintView::SetupParent(const Ref<Transform>& parent, bool resetPosition) {
  GetTransform().SetParent(parent);
  if (resetPosition) GetTransform().SetLocalPosition({});
}

void HintView::BeginAnimation(bool isShown) {
  _isHolderShown = isShown;
  _isAnimationPlaying = true;
  _seq = Helper_Tween::ReplaceSequence(this, _seq, true);
}

void HintView::Show() {
  // Showing an open bubble therefore starts closing it and goes no further. After a real opening,
  // the bubble resists unforced hiding for 0.1 + 0.15 + 0.5 = 0.75 seconds, so the touch that
  // opened it does not close it too.
  if (_isAnimationPlaying || Hide()) return;
  BeginAnimation(true);
  SetActive(true);
  GetTransform().SetLocalScale(0);
  _seq.AppendInterval(0.1f)
      .Append(Tween::Scale(this, _initScale, 0.15f))
      .Append(Tween::PunchScale(this, _initScale * 0.1f, 0.5f, {.Vibrato = 7}))
      .AppendCallback([this] { _isAnimationPlaying = false; });
}

bool HintView::Hide(bool force) {
  const auto close = [this] {
    _isHolderShown = _isAnimationPlaying = false;
    SetActive(false);
  };
  if (force) {
    _seq = Helper_Tween::ResetSequence(_seq, true);
    close();
    return true;
  }
  if (!_isHolderShown || _isAnimationPlaying) return false;
  BeginAnimation(false);
  _seq.Append(Tween::Scale(this, 0, 0.15f)).AppendCallback(close);
  return true;
}
