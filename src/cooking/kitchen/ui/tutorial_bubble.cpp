/*
 * Runs a lesson's speech bubble and a helper that keeps an interface element within the screen.
 * SetState fills, places and activates the bubble before its "show" clip starts; Hide merely
 * starts the "hide" clip, and OnHided, which that clip calls by its registered name, switches the
 * object off. The helper compares the element's edges with the screen every frame and shifts it by
 * a small step instead of snapping.
 */
#include "cooking/kitchen/ui/tutorial_bubble.h"

#include "base/frame_time.h"
#include "cooking/tutorials/gui_tutorials.h"
#include "engine/animation/animator.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "utils/lobby/term_format.h"

REGISTER_COMPONENT(Bubble_Tutorial);
REGISTER_COMPONENT(Screen_Text_In);

void Bubble_Tutorial::Describe(Fields& f) {
  f("Text", Text);
  f("BubbleImgae", BubbleImgae);
  f("BubbleExpression", BubbleExpression);
}

void Bubble_Tutorial::DescribeOperations(Operations& op) {
  op("Hide", &Bubble_Tutorial::Hide);
  op("OnHided", &Bubble_Tutorial::OnHided);
}

void Bubble_Tutorial::OnWake() { _animator = GetComponent<Animator>(); }

void Bubble_Tutorial::SetState(const State_Tutorial_Bubble& state, std::string_view localeKey, bool anchor) {
  if (!localeKey.empty() && Text) AppUtils::TermFormat(Text, localeKey);
  if (anchor) GetTransform().SetAnchoredPosition(state.AnchoredPosition);
  GetObject().SetActive(true);
  if (_animator) _animator->Play("show", 0);
}

void Bubble_Tutorial::Hide() {
  if (_animator) _animator->Play("hide", 0);
}

void Bubble_Tutorial::OnHided() { GetObject().SetActive(false); }

void Bubble_Tutorial::SetExpression(int index) {
  if (!BubbleImgae || index < 0 || index >= std::ssize(BubbleExpression)) return;
  BubbleImgae->SetSprite(BubbleExpression[index]);
}

void Screen_Text_In::Describe(Fields& f) {
  f("Speed", Speed);
  f("X", X);
  f("Y", Y);
}

void Screen_Text_In::OnStart() { _rectTransform = &GetTransform(); }

// Plain frame time: the correction goes on while the level is paused, when windows still show texts.
void Screen_Text_In::OnUpdate() {
  if (!_rectTransform) return;
  Transform& transform = *_rectTransform;
  const Rect rect = transform.LocalRect();
  // At Speed 500 and a frame of 0.02 s the element moves 10 world units, while the edges are
  // compared in screen pixels.
  const float step = Speed * FrameTime::Delta();
  const auto screenAt = [&](Vector2 local) {
    return Canvas::WorldToScreen(transform, transform.LocalToWorld({local.x, local.y, 0}));
  };
  const auto moveBy = [&](float dx, float dy) {
    const Vector3 p = transform.Position();
    transform.SetPosition({p.x + dx, p.y + dy, p.z});
  };
  if (X) {
    // The edge is projected afresh after each move. An element wider than the screen, with both
    // edges out, is thus moved right and then left by the same step and stays put.
    if (screenAt({rect.Min().x, 0}).x < 0) moveBy(step, 0);
    if (screenAt({rect.Max().x, 0}).x > static_cast<float>(Screen::Width())) moveBy(-step, 0);
  }
  if (Y) {
    if (screenAt({0, rect.Max().y}).y > static_cast<float>(Screen::Height())) moveBy(0, -step);
    if (screenAt({0, rect.Min().y}).y < 0) moveBy(0, step);
  }
}
