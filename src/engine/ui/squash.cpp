/*
 * Runs one damped spring for each body that is pressed or still wobbling, in a global list. Set
 * adds a spring or turns an existing one round. In the draw phase Apply advances the springs and
 * scales the bodies, and Restore puts their own scales back afterwards.
 */
#include "engine/ui/squash.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/frame_time.h"
#include "base/math.h"
#include "base/singleton.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/transform.h"

namespace {

constexpr Vector2 PressedScale{0.95f, 0.88f};
/// Wide cards and rows give as many units as a button does, rather than as many per cent.
constexpr float MaxGive = 24;
constexpr float Stiffness = 900;
// Critical damping for this stiffness would be 2 * sqrt(900) = 60, so a press settles with hardly
// any overshoot and a release visibly wobbles.
constexpr float PressedDamping = 50;
constexpr float ReleasedDamping = 19;
constexpr float SpringStep = 1.f / 240;

/// A damped spring from 0 (at rest) to 1 (pressed).
struct Spring {
  // Short steps keep the stiff spring stable on long frames; the last step takes what remains.
  void Advance(float seconds) {
    for (; seconds > 0; seconds -= SpringStep) {
      const float step = std::min(seconds, SpringStep);
      Speed += ((IsPressed - Amount) * Stiffness - Speed * (IsPressed ? PressedDamping : ReleasedDamping)) * step;
      Amount += Speed * step;
    }
  }
  // Both limits are needed, since a wobbling spring passes through 0 at speed.
  bool IsOver() const { return !Body || (!IsPressed && std::abs(Amount) < 0.01f && std::abs(Speed) < 0.3f); }
  // At a pressed scale of 0.95, a width of 100 gives 5 units, but a width of 1000 gives 24 rather
  // than 50, a factor of 0.976.
  float Factor(float pressedScale, float size) const {
    return 1 - Amount * std::min(1 - pressedScale, MaxGive / std::max(size, 1.f));
  }

  Ref<Transform> Body;
  bool IsPressed = true;
  // The head start lets even a one-frame tap show.
  float Amount = 0.5f;
  float Speed = 0;
  Vector3 OwnScale;
};

struct Springs : std::vector<Spring> {};

void Apply() {
  Springs& springs = Global<Springs>();
  // Comes first, because the loop below uses each body unchecked.
  std::erase_if(springs, [](const Spring& spring) { return spring.IsOver(); });
  for (Spring& spring : springs) {
    spring.Advance(std::min(FrameTime::UnscaledDelta(), FrameTime::MaxDelta));
    const Vector2 size = spring.Body->Size();
    // Read afresh each frame, so that a scale changed since the last one is kept.
    spring.OwnScale = spring.Body->LocalScale();
    spring.Body->SetLocalScale(
        spring.OwnScale * Vector3(spring.Factor(PressedScale.x, size.x), spring.Factor(PressedScale.y, size.y), 1));
  }
}

void Restore() {
  for (const Spring& spring : Global<Springs>()) {
    if (spring.Body) spring.Body->SetLocalScale(spring.OwnScale);
  }
}

const FrameSystem BeforeDrawing{FramePhase::Draw, Apply, -100};
const FrameSystem AfterDrawing{FramePhase::Draw, Restore, 100};

}  // namespace

void Squash::Set(Transform& body, bool pressed) {
  Springs& springs = Global<Springs>();
  const auto found = std::ranges::find_if(springs, [&](const Spring& spring) { return spring.Body == &body; });
  // One spring per body: a second would take the squashed scale for the body's own and restore
  // that. A release without a spring does nothing.
  if (found != springs.end()) {
    found->IsPressed = pressed;
  } else if (pressed) {
    springs.push_back({.Body = &body, .OwnScale = body.LocalScale()});
  }
}
