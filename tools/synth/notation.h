#pragma once

#include <string_view>
#include <vector>

namespace Synth {

/// Notes struck together. Pitches count semitones, with A4 at 69; none stands for an unpitched hit.
struct Stroke {
  int Step = 0;
  int Steps = 1;
  float Gain = 1;
  std::vector<int> Pitches;
};

/// A chord by its root (0 is C) and the semitones from there to its third, fifth and seventh.
struct Chord {
  int Root = 0;
  int Third = 4;
  int Fifth = 7;
  int Seventh = 12;
};

/// What a pattern needs to turn chord degrees into notes.
struct Harmony {
  std::vector<std::vector<Chord>> Bars;  ///< Chords that share a bar divide it evenly.
  int StepsPerBar = 8;
  int Octave = 3;
};

// The parsers throw std::runtime_error on a word that they cannot read.

std::vector<std::string_view> SplitWords(std::string_view text, std::string_view separators = " \n\t\r");
float ParseNumber(std::string_view word);
/// A number of hertz, or a note such as "F#4".
float ParseFrequency(std::string_view word);
float ToFrequency(float pitch);
/// A chord for each bar, as in "C Am7 F,G".
std::vector<std::vector<Chord>> ParseChords(std::string_view text);

/// Reads a pattern, one word for each step: notes ("C5", "C5+E5"), degrees of the bar's chord ("1", "3+5+8"), a hit
/// ("x"), a rest (".") or a hold ("-"); "!" after a word accents it and "?" softens it. Bar lines ("|") are checked.
/// The pattern is repeated from step `first` until step `end`, or played once when `end` is 0.
std::vector<Stroke> ParsePattern(std::string_view text, const Harmony& harmony, int first, int end);

}  // namespace Synth
