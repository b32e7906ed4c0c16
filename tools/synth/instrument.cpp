/*
 * Renders single notes and bursts of noise into mono buffers. `Instrument::Play` works out the
 * pitch block by block, adds up one sine for each partial, mixes in the breath and shapes the ends
 * last. `Noise::Play` sends white noise through a gliding band filter and then a softening one. In
 * both, decay is applied while the samples are made, and the buffer includes the release.
 */
#include "instrument.h"

#include <algorithm>
#include <cmath>

namespace Synth {
namespace {

/// Overtones above this are left out: they only add harshness.
constexpr float HighestPartial = 13000;
constexpr float Silence = 0.001f;
/// Pitches and filters are retuned once in this many samples.
constexpr size_t Block = 16;

/// The frequency at `progress` (0..1) of a glide that is even to the ear.
float Glide(const std::vector<float>& contour, float progress) {
  // `contour` must not be empty. Past the end, as during a release, the last frequency holds; this
  // also keeps `index + 1` in range.
  if (contour.size() == 1 || progress >= 1) return contour.back();
  const float place = progress * (contour.size() - 1);
  const auto index = static_cast<size_t>(place);
  // Interpolates by ratio, not difference: halfway from 220 to 440 Hz is 311 Hz, half an octave
  // up.
  return contour[index] * std::pow(contour[index + 1] / contour[index], place - index);
}

/// The factor for each sample that reaches silence in `seconds`; 0 seconds sustain.
float Falloff(float seconds) { return seconds > 0 ? std::pow(Silence, 1 / (seconds * SampleRate)) : 1; }

float Smooth(float x) { return x * x * (3 - 2 * x); }

void ApplyAttackAndRelease(Mono& sound, const Envelope& shape) {
  const size_t attack = ToSamples(shape.Attack);
  // With no attack the loop does not run, so nothing is divided by zero.
  for (size_t i = 0; i < std::min(attack, sound.size()); ++i) sound[i] *= Smooth(static_cast<float>(i) / attack);
  const size_t release = std::min(ToSamples(shape.Release), sound.size());
  for (size_t i = 0; i < release; ++i) {
    const float left = static_cast<float>(i) / release;
    // Counts back from the end, so the very last sample becomes exactly 0 and the sound stops
    // without a click.
    sound[sound.size() - 1 - i] *= left * left;
  }
}

float FormantGain(const std::vector<float>& formants, float hertz) {
  if (formants.empty()) return 1;
  float gain = 0.06f;
  // Each resonance is a bell measured in octaves: it adds 1 at its centre and 0.37 at 0.4 octaves
  // to either side. The starting 0.06 keeps partials far from all of them faintly audible.
  for (float formant : formants) gain += std::exp(-std::pow(std::log2(hertz / formant) / 0.4f, 2.0f));
  return gain;
}

/// The note's frequency in each block of samples.
std::vector<float> PitchTrack(const Instrument& instrument, const std::vector<float>& contour, float seconds,
                              size_t samples) {
  // The extra entry covers a last, partial block: 40 samples need entries 0, 1 and 2.
  std::vector<float> track(samples / Block + 1);
  for (size_t i = 0; i < track.size(); ++i) {
    const float time = static_cast<float>(i * Block) / SampleRate;
    // About 5% of the bend is left after `BendSeconds`, which must not be 0.
    const float bend = instrument.Bend * std::exp(-3 * time / instrument.BendSeconds);
    // Players let the vibrato grow after the note has begun.
    const float vibrato =
        instrument.VibratoDepth * std::min(time * 4, 1.0f) * std::sin(TwoPi * instrument.VibratoRate * time);
    track[i] = Glide(contour, time / seconds) * std::exp2((bend + vibrato) / 12);
  }
  return track;
}

void AddPartial(Mono& sound, const Instrument& instrument, const Partial& partial, const std::vector<float>& pitch) {
  const float falloff = Falloff(instrument.Shape.Decay * partial.Life);
  float level = 1;
  uint32_t phase = 0;
  // Stops early once a decaying partial is inaudible; a sustaining one keeps level 1 and runs to
  // the end.
  for (size_t start = 0; start < sound.size() && level > Silence / 4; start += Block) {
    const float hertz = std::min(pitch[start / Block] * partial.Ratio, HighestPartial);
    // Partials fade out between 9000 and 13000 Hz, so one that glides across the limit does not
    // switch off abruptly.
    const float gain =
        partial.Gain * FormantGain(instrument.Formants, hertz) * std::min((HighestPartial - hertz) / 4000, 1.0f);
    // A full turn is 2^32, so 440 Hz advances about 42.85 million a sample. The phase carries on
    // from block to block, which keeps changes of pitch free of clicks.
    const auto step = static_cast<uint32_t>(hertz / SampleRate * 4294967296.0);
    for (size_t i = start; i < std::min(start + Block, sound.size()); ++i) {
      sound[i] += Sine(phase) * gain * level;
      phase += step;
      level *= falloff;
    }
  }
}

}  // namespace

Mono Noise::Play(float seconds, uint32_t seed) const {
  Mono sound(ToSamples(seconds + Shape.Release));
  NoiseSource noise(seed);
  Filter band(Band.front(), Q);
  Filter soften(9000, 0.7f);
  const float falloff = Falloff(Shape.Decay);
  const float popFalloff = Falloff(0.025f);
  float level = 1;
  float pop = 0;
  for (size_t i = 0; i < sound.size() && level > Silence / 4; ++i) {
    if (i % Block == 0) band.Tune(Glide(Band, i / (seconds * SampleRate)), Q);
    float gain = level;
    if (Crackle > 0) {
      // The left side is spread evenly over 0 to 2, so the chance for each sample is Crackle /
      // SampleRate.
      const bool pops = noise.Next() + 1 < 2 * Crackle / SampleRate;
      // A pop starts between 0.5 and 2.5 and dies within 25 ms, down to a faint floor that lasts
      // until the next.
      pop = pops ? 1.5f + noise.Next() : std::max(pop * popFalloff, Silence);
      gain *= pop;
    }
    // Swings between 0.2 and 1, starting at the quiet end.
    if (Flutter > 0) gain *= 0.6f - 0.4f * std::cos(TwoPi * Flutter * i / SampleRate);
    band.Feed(noise.Next() * gain);
    soften.Feed(band.Band());
    sound[i] = soften.Low() * 3;
    level *= falloff;
  }
  ApplyAttackAndRelease(sound, Shape);
  return sound;
}

Mono Instrument::Play(const std::vector<float>& contour, float seconds) const {
  const float held = Rings ? std::max(seconds, Shape.Decay) : seconds;
  Mono sound(ToSamples(held + Shape.Release));
  // Takes `seconds`, not `held`: the glide ends with the written note, and the ringing goes on at
  // its last pitch.
  const std::vector<float> pitch = PitchTrack(*this, contour, seconds, sound.size());
  for (const Partial& partial : Partials) AddPartial(sound, *this, partial, pitch);
  if (BreathGain > 0) {
    // Seeding from the first frequency makes a repeated note breathe identically on each build.
    const Mono breath = Breath.Play(held, static_cast<uint32_t>(contour.front()));
    for (size_t i = 0; i < std::min(sound.size(), breath.size()); ++i) sound[i] += breath[i] * BreathGain;
  }
  ApplyAttackAndRelease(sound, Shape);
  return sound;
}

}  // namespace Synth
