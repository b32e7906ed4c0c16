/*
 * Supplies the sample arithmetic beneath the synthesiser: mixing into stereo buffers that grow on
 * demand, filter tuning, unit conversions, table-driven sines and a room echo. `Reverberate` folds
 * both channels into one, removes the bass and sends the result through `RoomChannel` twice, once
 * for each ear. `Filter::Tune` only prepares the coefficients that `Feed` applies to each sample.
 */
#include "dsp.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Synth {
namespace {

constexpr int SineBits = 14;

const std::array<float, 1 << SineBits> SineTable = [] {
  std::array<float, 1 << SineBits> table{};
  for (size_t i = 0; i < table.size(); ++i) table[i] = std::sin(TwoPi * i / table.size());
  return table;
}();

/// A circular delay line.
class Delay {
 public:
  explicit Delay(size_t length) : _samples(length) {}
  // Read this before `Push`, which overwrites the same slot.
  float Oldest() const { return _samples[_at]; }
  void Push(float sample) {
    _samples[_at] = sample;
    if (++_at == _samples.size()) _at = 0;
  }

 private:
  Mono _samples;
  size_t _at = 0;
};

/// One channel of the room: damped echoes side by side, smeared by all-pass stages.
Mono RoomChannel(const Mono& input, float seconds, size_t spread) {
  constexpr float Damping = 0.35f;
  Mono output(input.size());
  for (size_t length : {1051, 1163, 1259, 1373, 1481, 1579, 1693, 1801}) {
    Delay echo(length + spread);
    // A sound goes round seconds * SampleRate / length times in `seconds`, so each echo, whatever
    // its length, has fallen to 0.001 (-60 dB) by then.
    const float feedback = std::pow(0.001f, length / (seconds * SampleRate));
    float damped = 0;
    for (size_t i = 0; i < input.size(); ++i) {
      output[i] += echo.Oldest();
      // Each round trip loses some treble, so high tones die away sooner than low ones.
      damped += (echo.Oldest() - damped) * (1 - Damping);
      echo.Push(input[i] + damped * feedback);
    }
  }
  for (size_t length : {523, 401, 307, 211}) {
    Delay smear(length + spread);
    for (float& sample : output) {
      // Both factors must stay equal: that is what spreads the sound in time without colouring its
      // spectrum.
      const float stored = sample + smear.Oldest() * 0.6f;
      sample = smear.Oldest() - stored * 0.6f;
      smear.Push(stored);
    }
  }
  return output;
}

}  // namespace

void Stereo::Resize(size_t size) {
  Left.resize(size);
  Right.resize(size);
}

void Stereo::Add(const Mono& sound, size_t at, float gain, float pan) {
  Resize(std::max(Size(), at + sound.size()));
  // Keeps the power constant across the pan: -1 gives angle 0 (left only), 0 gives 45 degrees
  // (0.707 on both sides).
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * TwoPi / 8;
  const float left = gain * std::cos(angle);
  const float right = gain * std::sin(angle);
  for (size_t i = 0; i < sound.size(); ++i) {
    Left[at + i] += sound[i] * left;
    Right[at + i] += sound[i] * right;
  }
}

void Stereo::Add(const Stereo& sound, size_t at, float gain) {
  Resize(std::max(Size(), at + sound.Size()));
  for (size_t i = 0; i < sound.Size(); ++i) {
    Left[at + i] += sound.Left[i] * gain;
    Right[at + i] += sound.Right[i] * gain;
  }
}

void Stereo::Scale(float gain) {
  for (float& sample : Left) sample *= gain;
  for (float& sample : Right) sample *= gain;
}

void Filter::Tune(float hertz, float q) {
  // The tangent runs off to infinity at half the sample rate, hence the upper limit. The filter's
  // state is left alone, so retuning in mid-sound is smooth.
  _g = std::tan(TwoPi / 2 * std::clamp(hertz, 10.0f, SampleRate * 0.45f) / SampleRate);
  _k = 1 / q;
  _a1 = 1 / (1 + _g * (_g + _k));
  _a2 = _g * _a1;
}

size_t ToSamples(double seconds) { return static_cast<size_t>(std::lround(std::max(seconds, 0.0) * SampleRate)); }

float ToDecibels(float gain) { return 20 * std::log10(std::max(gain, 1e-9f)); }

float ToGain(float decibels) { return std::pow(10.0f, decibels / 20); }

// The top 14 bits pick the entry, and overflow of the phase is simply a new turn: 2^30 gives entry
// 4096, a quarter turn.
float Sine(uint32_t phase) { return SineTable[phase >> (32 - SineBits)]; }

Stereo Reverberate(const Stereo& dry, float seconds) {
  // Bass is kept out of the room, where it would only turn to mud.
  Filter noBass(220, 0.7f);
  // A faint hiss keeps the decaying echoes away from denormal numbers, which are very slow.
  NoiseSource hiss(1);
  Mono input(dry.Size() + ToSamples(seconds));
  for (size_t i = 0; i < input.size(); ++i) {
    noBass.Feed((i < dry.Size() ? dry.Left[i] + dry.Right[i] : 0) + hiss.Next() * 1e-9f);
    input[i] = noBass.High() * 0.12f;
  }
  // The longer delays on the right make the channels differ, though their input is the same.
  return {RoomChannel(input, seconds, 0), RoomChannel(input, seconds, 29)};
}

}  // namespace Synth
