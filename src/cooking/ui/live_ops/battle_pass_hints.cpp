/*
 * Shows the number of steps a pass reward still wants, in one of two bubbles chosen by where the
 * tap fell on the screen.
 */
#include "cooking/ui/live_ops/battle_pass_hints.h"

#include "cooking/state/core/controller_locale.h"
#include "cooking/ui/common/tooltip.h"
#include "engine/render/screen.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(Preview_Battle_Pass_Reward);
REGISTER_COMPONENT(Holder_Battle_Pass_Hint);

namespace {
constexpr const char* ItemHintLoc = "MapUI.BattlePass.ItemHint";
}

void Preview_Battle_Pass_Reward::Describe(Fields& f) {
  f("HintView", _hintView).Required();
  f("StepsCounterText", _stepsCounterText).Required();
}

void Preview_Battle_Pass_Reward::Show(int steps, const Ref<Transform>& parent) {
  std::optional<Vector3> at;
  if (parent) at = parent->Position();
  _hintView->Setup([&] { _stepsCounterText->SetText(Controller_Locale::TransFormat(ItemHintLoc, steps)); }, at);
  _hintView->Show();
}

// Parents count too, so a bubble under a switched-off parent doesn't keep Holder_Battle_Pass_Hint
// from opening a new one.
bool Preview_Battle_Pass_Reward::IsShown() const { return GetObject().IsActiveInHierarchy(); }

void Holder_Battle_Pass_Hint::Describe(Fields& f) {
  f("LeftArrow", _leftArrow).Required();
  f("RightArrow", _rightArrow).Required();
}

// With the screen's middle at 960, a tap at 500 opens the right bubble and one at exactly 960 the
// left.
void Holder_Battle_Pass_Hint::Show(Vector2 at, int steps, const Ref<Transform>& parent) {
  if (_leftArrow->IsShown() || _rightArrow->IsShown()) return;
  (at.x < Screen::Bounds().Center().x ? _rightArrow : _leftArrow)->Show(steps, parent);
}
