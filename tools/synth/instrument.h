#pragma once

#include <vector>

#include "dsp.h"

namespace Synth {

/// One sine wave of an instrument's tone.
struct Partial {
  float Ratio = 1;  ///< Of the note's frequency.
  float Gain = 1;
  float Life = 1;  ///< Of the instrument's decay; overtones that die early sound struck or plucked.
};

/// How a sound swells and fades, in seconds.
struct Envelope {
  float Attack = 0.003f;
  float Decay = 0;  ///< To silence while the note is held; 0 sustains.
  float Release = 0.05f;
};

/// Filtered noise: breath, sizzle, water, wind, the rattle of a drum.
struct Noise {
  std::vector<float> Band;  ///< The centre frequencies it glides through.
  float Q = 1;
  Envelope Shape;
  float Crackle = 0;  ///< Pops a second; 0 is a steady hiss.
  float Flutter = 0;  ///< Swells a second.

  Mono Play(float seconds, uint32_t seed) const;
};

/// A tone added up from sine waves, with an optional breath of noise.
struct Instrument {
  std::vector<Partial> Partials;
  Envelope Shape;
  bool Rings = false;  ///< Sounds for its whole decay however short the note, as a bell does.
  float Pitch = 440;   ///< Of a hit that names no note.
  float Bend = 0;      ///< Semitones above the note at which it starts.
  float BendSeconds = 0.05f;
  float VibratoRate = 0;
  float VibratoDepth = 0;       ///< Semitones.
  std::vector<float> Formants;  ///< Resonances that make a vowel of the tone.
  float BreathGain = 0;
  Noise Breath;

  /// One note, gliding through the frequencies of `contour`.
  Mono Play(const std::vector<float>& contour, float seconds) const;
};

}  // namespace Synth
