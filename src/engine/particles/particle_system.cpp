/*
 * Emits, moves and draws particles kept in the emitter's local units, before the effect's scale is
 * applied. A system goes from Idle to Emitting in Begin, to Fading when emission ends, and back to
 * Idle in End once its last particle is gone. Each late update first corrects for the emitter's
 * own movement, then ages and moves the particles, then emits new ones. Emission by time, by
 * distance and by bursts all ends in Emit, which keeps to the particle limit.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "base/exception.h"
#include "base/frame_time.h"
#include "base/math.h"
#include "base/strings.h"
#include "engine/render/painter.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/jitter.h"

namespace {

// Lower bound for a round and for a particle's life, since the code divides by both.
constexpr float ShortestDuration = 0.01f;
constexpr float PrewarmStep = 0.1f;
// One swing to and fro takes about 2.5 seconds, and a sway of 50 carries a particle 50 / 2.5 = 20
// units to either side.
constexpr float SwayRate = 2.5f;  // Radians a second.

float Pick(FloatRange range) { return Jitter::Range(range.Min, range.Max); }

int PickIndex(size_t count) { return count == 0 ? 0 : Jitter::Index(static_cast<int>(count)); }

/// The sprite's shape, one unit wide.
Vector2 Proportions(const Sprite& sprite) {
  return {1, sprite && sprite.Size().x > 0 ? sprite.Size().y / sprite.Size().x : 1};
}

}  // namespace

void ReadField(FloatRange& range, std::string_view text, FieldContext& context) {
  Vector2 bounds;
  ReadField(bounds, text, context);
  range = {bounds.x, bounds.y};
}

void ReadField(ParticleBurst& burst, std::string_view text, FieldContext&) {
  const std::vector<std::string_view> halves = Strings::SplitViews(text, ':');
  const std::vector<std::string_view> counts = Strings::SplitViews(halves.back(), '-');
  if (halves.size() > 2 || counts.size() > 2) throw FormatException("a burst is count, time:count or time:min-max");
  // "5" gives time 0 and 5 to 5 particles; "0.5:3-8" gives time 0.5 and 3 to 8. With a single
  // count, front and back are the same piece.
  burst = {halves.size() == 2 ? Strings::ParseFloat(halves.front()) : 0, Strings::ParseInt(counts.front()),
           Strings::ParseInt(counts.back())};
}

REGISTER_COMPONENT(ParticleSystem);

void ParticleSystem::Describe(Fields& f) {
  Drawable::Describe(f);
  f("Sprites", _sprites);
  f("Colors", _colors);
  f("Bursts", _bursts);
  f("Rate", _rate);
  f("RateOverDistance", _rateOverDistance);
  f("MaxParticles", _maxParticles);
  f("Delay", _delay);
  f("Duration", _duration);
  f("Looping", _looping);
  f("Prewarm", _prewarm);
  f("PlayOnEnable", _playOnEnable);
  f("WorldSpace", _worldSpace);
  f("Unscaled", _unscaled);
  f("StopAction", _stopAction);
  f("Radius", _radius);
  f("Box", _box);
  f("Direction", _direction);
  f("Spread", _spread);
  f("Life", _life);
  f("Speed", _speed);
  f("Size", _size);
  f("Angle", _angle);
  f("Spin", _spin);
  f("Gravity", _gravity);
  f("Drag", _drag);
  f("Sway", _sway);
  f("Tumble", _tumble);
  f("Scale", _scale);
  f("SizeOverLife", _sizeOverLife);
  f("AlphaOverLife", _alphaOverLife);
}

void ParticleSystem::DescribeOperations(Operations& op) {
  op("Play", &ParticleSystem::Play);
  op("Restart", &ParticleSystem::Restart);
  op("Stop", &ParticleSystem::Stop);
  op("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::Draw(Painter& painter) {
  static const Sprite Plain;
  for (const Particle& particle : _particles) {
    // The remainder keeps the index in range should the list have become shorter since the
    // particle was made.
    const Sprite& sprite = _sprites.empty() ? Plain : _sprites[particle.SpriteIndex % _sprites.size()];
    const float progress = particle.Age / particle.Life;
    Vector2 size = Proportions(sprite) * (particle.Size * _sizeOverLife.Evaluate(progress) * _scale);
    // Squeezing the height by a cosine looks like a flat piece turning over, _tumble times a
    // second. Phase keeps the particles from turning in step.
    if (_tumble != 0) size.y *= std::abs(std::cos(particle.Phase + 2 * Math::Pi * _tumble * particle.Age));
    const float alpha = particle.Tint.a * Math::Clamp01(_alphaOverLife.Evaluate(progress));
    painter.DrawSprite(sprite, particle.Position * _scale, size, particle.Angle, particle.Tint.WithAlpha(alpha));
  }
}

Rect ParticleSystem::LocalBounds() {
  Rect bounds;
  for (const Particle& particle : _particles) {
    // Twice the size leaves room for rotation: a square sprite of size 32 reaches about 22.6 from
    // its centre at its corners, and this box reaches 32.
    const Rect covered = Rect::FromCenter(particle.Position * _scale, Vector2(2, 2) * (particle.Size * _scale));
    bounds = &particle == &_particles.front() ? covered : bounds.Union(covered);
  }
  return bounds;
}

void ParticleSystem::Play() {
  for (const Ref<ParticleSystem>& system : WithDescendants()) {
    // A paused system only loses its pause and keeps its time. A fading one begins again, with its
    // old particles still alive.
    if (!std::exchange(system->_paused, false) && !system->IsEmitting()) system->Begin();
  }
}

void ParticleSystem::Restart() {
  // Stop comes first because Play passes over a system that is still emitting.
  Stop();
  Clear();
  Play();
}

void ParticleSystem::Pause() {
  // An idle system is not marked, or the next Play would merely lift the pause and start nothing.
  for (const Ref<ParticleSystem>& system : WithDescendants()) system->_paused = system->_state != State::Idle;
}

void ParticleSystem::Stop() {
  for (const Ref<ParticleSystem>& system : WithDescendants()) {
    // The pause must go too, or the remaining particles would stay frozen and the system would
    // never reach End.
    system->_paused = false;
    if (system->IsEmitting()) system->_state = State::Fading;
  }
}

void ParticleSystem::Clear() {
  for (const Ref<ParticleSystem>& system : WithDescendants()) system->_particles.clear();
}

void ParticleSystem::Emit(int count) {
  if (_state == State::Idle) {
    // Fading makes the late update move these particles and end the system after them. The matrix
    // is taken afresh, so that travel made while idle does not count.
    _state = State::Fading;
    _lastWorld = GetTransform().WorldMatrix();
  }
  // Each gets its own slice of the spread, since pure chance leaves a burst lopsided.
  count = std::min(count, _maxParticles - static_cast<int>(_particles.size()));
  // The count is negative when the limit was lowered below the number alive, and the loop then
  // adds nothing.
  for (int i = 0; i < count; ++i) {
    // With 4 particles, direction 90 and spread 360, the first heads somewhere from -90 to 0, the
    // second from 0 to 90, and so on.
    _particles.push_back(NewParticle(_direction + ((i + Jitter::Range(0, 1)) / count - 0.5f) * _spread));
  }
}

void ParticleSystem::OnEnable() {
  Drawable::OnEnable();
  if (_playOnEnable) Begin();
}

void ParticleSystem::OnDisable() {
  Drawable::OnDisable();
  _particles.clear();
  _state = State::Idle;
  _paused = false;
}

void ParticleSystem::OnLateUpdate() {
  if (!IsPlaying()) return;
  // Goes before Simulate, so that only particles already alive are shifted and the distance
  // travelled is paid out in the same frame.
  FollowEmitter();
  Simulate(FrameTime::Delta(_unscaled ? TimeMode::Unscaled : TimeMode::Scaled));
  if (_state == State::Fading && _particles.empty()) End();
}

std::vector<Ref<ParticleSystem>> ParticleSystem::WithDescendants() { return GetComponentsInChildren<ParticleSystem>(); }

void ParticleSystem::Begin() {
  _state = State::Emitting;
  // Time below zero is the delay; EmitOverTime counts only what lies past zero.
  _time = -_delay;
  _owed = 0;
  _lastWorld = GetTransform().WorldMatrix();
  // Runs the system ahead by the longest life, so that it appears already filled: a life of 1
  // takes about ten steps.
  for (float warmed = 0; _prewarm && warmed < _life.Max; warmed += PrewarmStep) Simulate(PrewarmStep);
}

void ParticleSystem::Simulate(float seconds) {
  // The exponential makes two half steps slow a particle as much as one whole step, whatever the
  // frame rate.
  const float slowing = std::exp(-_drag * seconds);
  for (Particle& particle : _particles) {
    particle.Age += seconds;
    particle.Velocity = {particle.Velocity.x * slowing, particle.Velocity.y * slowing - _gravity * seconds};
    particle.Position += particle.Velocity * seconds;
    particle.Position.x += _sway * std::cos(particle.Phase + SwayRate * particle.Age) * seconds;
    particle.Angle += particle.Spin * seconds;
  }
  // The dead leave before emission, which frees their places under the limit.
  std::erase_if(_particles, [](const Particle& particle) { return particle.Age >= particle.Life; });
  if (IsEmitting()) EmitOverTime(seconds);
}

// Particles stay in local units, so leaving them behind in the world means moving them against the emitter.
void ParticleSystem::FollowEmitter() {
  const Affine& world = GetTransform().WorldMatrix();
  const Affine before = std::exchange(_lastWorld, world);
  if (before == world || _scale == 0) return;
  // Takes old local coordinates to new ones. If an unrotated, unscaled emitter moves 10 to the
  // right, the origin becomes -10: that is 10 units of travel, and a world-space particle at 0
  // shifts to -10.
  const Affine toPresent = world.Inverse() * before;
  if (IsEmitting()) _owed += _rateOverDistance * (toPresent.origin / _scale).Length();
  if (!_worldSpace) return;
  for (Particle& particle : _particles) particle.Position = toPresent.Apply(particle.Position * _scale) / _scale;
}

void ParticleSystem::EmitOverTime(float seconds) {
  const float duration = std::max(_duration, ShortestDuration);
  const float from = std::exchange(_time, _time + seconds);
  const float end = _looping ? _time : std::min(_time, duration);
  // Only time inside the round counts. At rate 10 and duration 1, a last step from 0.95 to 1.05
  // owes 0.5 of a particle unless looping.
  _owed += _rate * std::max(end - std::max(from, 0.0f), 0.0f);
  Emit(Math::FloorToInt(_owed));
  // The whole part is dropped even if the limit refused some, so no backlog bursts out later.
  _owed -= std::floor(_owed);

  EmitBursts(from, _time);
  if (_time < duration) return;
  if (_looping) {
    _time = std::fmod(_time, duration);
    // The start of the next round: a step from 0.95 to 1.05 in a round of 1 second wraps to 0.05,
    // and a burst at 0 fires again.
    EmitBursts(0, _time);
  } else {
    _state = State::Fading;
  }
}

void ParticleSystem::EmitBursts(float from, float to) {
  for (const ParticleBurst& burst : _bursts) {
    // The start is included and the end is not, so a burst on the border of two steps fires once.
    if (burst.Time < from || burst.Time >= to) continue;
    // For 3-8 this is 3 plus 0 to 5. A maximum below the minimum gives the minimum.
    Emit(burst.MinCount + Jitter::Index(std::max(burst.MaxCount - burst.MinCount, 0) + 1));
  }
}

Particle ParticleSystem::NewParticle(float heading) const {
  // The square root spreads particles evenly over the disc's area; without it they would crowd the
  // centre.
  const Vector2 inDisc = Vector2(_radius * std::sqrt(Jitter::Range(0, 1)), 0).Rotated(Jitter::Range(0, 360));
  const Vector2 inBox{Jitter::Range(-0.5f, 0.5f) * _box.x, Jitter::Range(-0.5f, 0.5f) * _box.y};
  return {.Position = inDisc + inBox,
          .Velocity = Vector2(Pick(_speed), 0).Rotated(heading),
          .Tint = _colors.empty() ? Color::White() : _colors[PickIndex(_colors.size())],
          .Size = Pick(_size),
          .Angle = Pick(_angle),
          .Spin = Pick(_spin),
          .Life = std::max(Pick(_life), ShortestDuration),
          .Phase = Jitter::Range(0, 2 * Math::Pi),
          .SpriteIndex = PickIndex(_sprites.size())};
}

void ParticleSystem::End() {
  if (_stopAction != ParticleStopAction::None) {
    // The object takes the systems under it along, so it waits for them.
    for (const Ref<ParticleSystem>& system : WithDescendants()) {
      // Returning leaves the state at Fading, so the next late update tries again.
      if (system != this && system->IsPlaying()) return;
    }
  }
  // Idle before the stop action, so that an ancestor waiting in its own End no longer counts this
  // system.
  _state = State::Idle;
  if (_stopAction == ParticleStopAction::Deactivate) SetActive(false);
  if (_stopAction == ParticleStopAction::Destroy) DestroyObject();
}
