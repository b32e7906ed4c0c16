#pragma once

#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

namespace Synth {

constexpr int SampleRate = 44100;
constexpr float TwoPi = 2 * std::numbers::pi_v<float>;

using Mono = std::vector<float>;

/// Two channels of equal length.
struct Stereo {
  Mono Left;
  Mono Right;

  size_t Size() const { return Left.size(); }
  void Resize(size_t size);
  /// Mixes `sound` in from sample `at` on, growing as needed. `pan` runs from -1 (left) to 1.
  void Add(const Mono& sound, size_t at, float gain, float pan);
  void Add(const Stereo& sound, size_t at, float gain);
  void Scale(float gain);
};

/// White noise in [-1, 1]; the same on every machine, so that a build is repeatable.
class NoiseSource {
 public:
  explicit NoiseSource(uint32_t seed) : _state(seed * 2654435761u | 1u) {}
  float Next() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<float>(_state) / 2147483648.0f - 1;
  }

 private:
  uint32_t _state;
};

/// A two-pole state-variable filter, which stays stable while its frequency sweeps.
class Filter {
 public:
  Filter(float hertz, float q) { Tune(hertz, q); }
  void Tune(float hertz, float q);
  void Feed(float sample) {
    _band = _a1 * _s1 + _a2 * (sample - _s2);
    _low = _s2 + _g * _band;
    _s1 = 2 * _band - _s1;
    _s2 = 2 * _low - _s2;
    _high = sample - _k * _band - _low;
  }
  float Low() const { return _low; }
  float Band() const { return _band * _k; }
  float High() const { return _high; }

 private:
  float _g = 0, _k = 0, _a1 = 0, _a2 = 0;
  float _s1 = 0, _s2 = 0;
  float _low = 0, _band = 0, _high = 0;
};

size_t ToSamples(double seconds);
float ToDecibels(float gain);
float ToGain(float decibels);
/// The sine of a phase given in 2^-32 turns.
float Sine(uint32_t phase);

/// The echo of a small warm room, without the dry sound; it outlasts `dry` by `seconds`.
Stereo Reverberate(const Stereo& dry, float seconds);

}  // namespace Synth
