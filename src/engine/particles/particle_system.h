#pragma once

#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite.h"
#include "engine/tween/curve.h"

/// Each particle draws its own value from this. Content writes "min max", or one number.
struct FloatRange {
  float Min = 0;
  float Max = 0;
};

void ReadField(FloatRange& range, std::string_view text, FieldContext& context);

/// Particles that appear together. Content writes "count", "time:count" or "time:min-max".
struct ParticleBurst {
  float Time = 0;
  int MinCount = 0;
  int MaxCount = 0;
};

void ReadField(ParticleBurst& burst, std::string_view text, FieldContext& context);

/// A live particle, in the system's local units.
struct Particle {
  Vector2 Position;
  Vector2 Velocity;
  Color Tint;
  float Size = 0;
  float Angle = 0;
  float Spin = 0;
  float Age = 0;
  float Life = 0;
  float Phase = 0;
  int SpriteIndex = 0;
};

/// What becomes of the object when its last particle has died.
NAMED_ENUM(ParticleStopAction, None, Deactivate, Destroy);

/// Sparks, confetti, steam and snow, in the world or under a canvas. See docs/motion.md for its fields.
/// Playing, pausing, stopping and clearing also reach the systems of active descendants.
class ParticleSystem final : public Drawable {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void Draw(Painter& painter) override;
  Rect LocalBounds() override;

  /// Resumes if paused, and otherwise starts emitting unless it already does.
  void Play();
  /// Clears and plays from the start.
  void Restart();
  void Pause();
  /// Ends the emission; the particles live out their time.
  void Stop();
  void Clear();
  /// Adds particles at once, playing or not.
  void Emit(int count);

  /// Emitting, or still showing particles.
  bool IsPlaying() const { return _state != State::Idle && !_paused; }
  bool IsEmitting() const { return _state == State::Emitting; }
  /// It has emitted for its whole duration, which a looping system never has.
  bool HasPlayedThrough() const { return !_looping && _time >= _duration; }
  bool IsPaused() const { return _paused; }
  bool IsStopped() const { return !IsEmitting() && !_paused; }

  std::vector<Particle>& Particles() { return _particles; }
  std::vector<ParticleBurst>& Bursts() { return _bursts; }
  int MaxParticles() const { return _maxParticles; }
  void SetMaxParticles(int count) { _maxParticles = count; }
  /// Particles a second.
  float Rate() const { return _rate; }
  void SetRate(float rate) { _rate = rate; }
  /// Particles for each unit that the object travels.
  float RateOverDistance() const { return _rateOverDistance; }
  void SetRateOverDistance(float rate) { _rateOverDistance = rate; }
  /// Of one round of emission.
  float Duration() const { return _duration; }
  void SetLooping(bool looping) { _looping = looping; }
  /// Of the disc in which particles appear.
  float Radius() const { return _radius; }
  void SetRadius(float radius) { _radius = radius; }
  /// Seconds that each particle lives.
  const FloatRange& Life() const { return _life; }
  void SetLife(FloatRange life) { _life = life; }
  /// Each particle takes one of these; none means white.
  const std::vector<Color>& Colors() const { return _colors; }
  void SetColors(std::vector<Color> colors) { _colors = std::move(colors); }
  /// Enlarges the whole effect without touching the transform.
  float Scale() const { return _scale; }
  void SetScale(float scale) { _scale = scale; }
  void SetStopAction(ParticleStopAction action) { _stopAction = action; }

 private:
  enum class State { Idle, Emitting, Fading };

  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

  std::vector<Ref<ParticleSystem>> WithDescendants();
  void Begin();
  void Simulate(float seconds);
  void FollowEmitter();
  void EmitOverTime(float seconds);
  void EmitBursts(float from, float to);
  Particle NewParticle(float heading) const;
  void End();

  std::vector<Sprite> _sprites;
  std::vector<Color> _colors;
  std::vector<ParticleBurst> _bursts;
  float _rate = 0;
  float _rateOverDistance = 0;
  int _maxParticles = 200;
  float _delay = 0;
  float _duration = 1;
  bool _looping = false;
  bool _prewarm = false;
  bool _playOnEnable = true;
  bool _worldSpace = false;
  bool _unscaled = false;
  ParticleStopAction _stopAction = ParticleStopAction::None;

  float _radius = 0;
  Vector2 _box;
  float _direction = 90;
  float _spread = 360;
  FloatRange _life{1, 1};
  FloatRange _speed{100, 100};
  FloatRange _size{32, 32};
  FloatRange _angle;
  FloatRange _spin;
  float _gravity = 0;
  float _drag = 0;
  float _sway = 0;
  float _tumble = 0;
  float _scale = 1;
  Curve _sizeOverLife = Curve::Linear({{0, 1}});
  Curve _alphaOverLife = Curve::Smooth({{0.6f, 1}, {1, 0}});

  std::vector<Particle> _particles;
  State _state = State::Idle;
  bool _paused = false;
  float _time = 0;
  float _owed = 0;  // The fraction of a particle that is due.
  Affine _lastWorld;
};
