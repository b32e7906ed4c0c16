/*
 * Launches copies of a template along Bezier curves and counts them as they land. Spawn sets the
 * counter up and launches the first flight; StartFlight then asks the counter whether steps are
 * still owed and schedules the next flight itself. SpawnLostCupcakes uses the same StartFlight but
 * queues its launches in a tween sequence and leaves the counter alone. Both set _from first,
 * because StartFlight reads the starting point from there.
 */
#include "cooking/ui/map/effect_spawn.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/fields.h"
#include "base/format.h"
#include "base/random.h"
#include "engine/animation/vector_clip.h"
#include "engine/render/canvas.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "utils/cooking/bezier_flights.h"

REGISTER_COMPONENT(Effect_Counter);
REGISTER_COMPONENT(Effect_Spawn);

namespace {

/// A point on the unit sphere, all directions alike.
Vector3 OnUnitSphere() {
  // Equal heights cut equal areas from a sphere, so an even z and an even angle spread the points
  // evenly. z = 0.6 gives a circle of radius 0.8.
  const float z = Random::Range(-1.f, 1.f);
  const float angle = Random::Range(0.f, 2 * std::numbers::pi_v<float>);
  const float r = std::sqrt(std::max(0.f, 1 - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

}  // namespace

// The counter

void Effect_Counter::Describe(Fields& f) {
  f("TextMaxScale", TextMaxScale);
  f("TextScaleReduce", TextScaleReduce);
}

void Effect_Counter::OnStart() {
  _text = GetComponent<Text>();
  if (!_text) Log::TraceError(Tag_Cooking_Log::UI, this, "Effect_Counter. Wrong description!");
}

void Effect_Counter::SetupCounter(int startCount, int count, int maxCount) {
  _curCount = startCount;
  _count = count;
  _maxCount = maxCount;
  _increase = count > 0;
  Draw();
}

void Effect_Counter::ChangeCounter(float delay) {
  if (_count == 0) return;
  // The owed step is taken at launch while the text waits for the landing, so IsComplete turns
  // true when the last flight leaves, not when it arrives.
  _count += _count > 0 ? -1 : 1;
  if (delay <= 0) return TextStep();
  CallLater(delay, {this, &Effect_Counter::TextStep});
}

void Effect_Counter::TextStep() {
  // The direction comes from _increase because _count may already be 0 when a delayed step runs.
  _curCount = std::max(0, _curCount + (_increase ? 1 : -1));
  if (_maxCount >= 0) _curCount = std::min(_curCount, _maxCount);
  _textScale = TextMaxScale;
  Draw();
}

void Effect_Counter::Draw() {
  if (!_text) _text = GetComponent<Text>();
  if (!_text) return;
  _text->SetText(_maxCount < 0 ? ToText(_curCount) : Format("{0}/{1}", _curCount, _maxCount));
}

void Effect_Counter::OnLateUpdate() {
  if (std::abs(_textScale - 1) < 0.001f) return;
  // With TextScaleReduce 3 and a frame of 0.1 s, 1.3 becomes 1.21; the cap at 1 keeps a long frame
  // from overshooting.
  _textScale = std::lerp(_textScale, 1.f, std::min(1.f, FrameTime::Delta() * TextScaleReduce));
  if (_text) _text->GetTransform().SetLocalScale({_textScale, _textScale, 1});
}

// The flights

void Effect_Spawn::Describe(Fields& f) {
  f("Flight", Flight);
  f("MovementDestination", MovementDestination);
  f("SpawnDelay", SpawnDelay);
  f("MoveMiddlePoint", MoveMiddlePoint);
  f("MoveMiddle2Point", MoveMiddle2Point);
  f("MovePathRandom", MovePathRandom);
  f("Effect_Counter", Effect_Counter);
}

// The source may sit on the map, under another camera: it is taken where it shows on the screen.
Vector3 Effect_Spawn::SourceIn(const Ref<Transform>& from) const {
  if (!from) return GetTransform().Position();
  Transform& self = const_cast<Transform&>(GetTransform());
  return Canvas::ScreenToWorld(self, Canvas::WorldToScreen(*from, from->Position()));
}

void Effect_Spawn::Spawn(int startCount, int amount, const Ref<Transform>& from, bool respawn, int maxCount) {
  _from = SourceIn(from);
  _respawn = respawn;
  if (Effect_Counter) Effect_Counter->SetupCounter(startCount, amount, maxCount);
  StartFlight(true);
}

void Effect_Spawn::SpawnLostCupcakes(int count, const Ref<Transform>& from) {
  _from = SourceIn(from);
  _sequence.Kill();
  _sequence = TweenSequence(this);
  for (int i = 0; i < count; ++i) {
    _sequence.AppendCallback({this, [this] { StartFlight(false); }});
    _sequence.AppendInterval(SpawnDelay);
  }
}

void Effect_Spawn::StartFlight(bool collectable) {
  if (!Flight) return;
  const Ref<SceneObject> copy = Instantiate(Ref<SceneObject>(&Flight->GetObject()), Ref<Transform>(&GetTransform()));
  copy->SetActive(true);
  copy->GetTransform().SetPosition(_from);
  const Ref<Movement_Smooth_Bezier> mover = copy->GetComponent<Movement_Smooth_Bezier>();
  const float moveTime = mover->MoveTime;
  const Vector2 start = _from.XY();
  Vector2 end = start;
  if (collectable) {
    if (MovementDestination) end = MovementDestination->Position().XY();
  } else {
    const Vector3 direction = OnUnitSphere();
    // Only x and y of the direction are used, so a flight may fall short of this distance: z = 0.6
    // leaves 0.8 of it, 280 out of 350.
    const float distance = static_cast<float>(Random::Range(300, 400));
    end = start + Vector2{direction.x, direction.y} * distance;
  }
  // The middle points turn and stretch with the line, so one setting fits a flight in any direction.
  const Vector2 d = end - start;
  const auto middle = [&](Vector2 m) {
    m.x += Random::Range(-MovePathRandom, MovePathRandom);
    m.y += Random::Range(-MovePathRandom, MovePathRandom);
    // For a line d = (0, 10), the point (0.5, 0.2) lands at start + (-2, 5): halfway along and a
    // fifth of the length to the side.
    return start + Vector2{m.x * d.x - m.y * d.y, m.x * d.y + m.y * d.x};
  };
  mover->SetGlobalStartPnt(start);
  mover->SetGlobalMiddlePnt(middle(MoveMiddlePoint));
  mover->SetGlobalMiddle2Pnt(middle(MoveMiddle2Point));
  mover->SetGlobalEndPnt(end);
  if (const Ref<VectorClip> clip = copy->GetComponent<VectorClip>()) clip->Play();
  copy->Destroy(moveTime);
  if (!collectable || !_respawn || !Effect_Counter) return;
  Effect_Counter->ChangeCounter(moveTime);
  // Must follow ChangeCounter, which takes this flight's step: an amount of 3 gives three
  // launches, SpawnDelay apart, and the third finds nothing more owed and ends the chain.
  if (!Effect_Counter->IsComplete()) CallLater(SpawnDelay, {this, [this] { StartFlight(true); }});
}
