/*
 * Parses the small text language of notes, chords and patterns into pitches, counted in semitones
 * with 69 at 440 Hz. `ParsePattern` splits the text into steps and hands each sounding one to
 * `ParseStroke`, which reads named notes directly and resolves chord degrees through the harmony
 * in force at that step. Errors thrown here carry no place; `Element::Placing` adds the file and
 * line when the call runs inside it.
 */
#include "notation.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Synth {
namespace {

[[noreturn]] void Reject(std::string_view word, std::string_view expected) {
  throw std::runtime_error("'" + std::string(word) + "' is not " + std::string(expected));
}

bool IsNoteLetter(char c) { return c >= 'A' && c <= 'G'; }

/// Takes a letter and its accidental off the front of `word`.
int TakePitchClass(std::string_view& word) {
  // Semitones above C for the letters A to G. The sum with the accidental is not wrapped, so Cb
  // gives -1 and Cb4 rightly comes out as 59, just below C4.
  constexpr int FromA[] = {9, 11, 0, 2, 4, 5, 7};
  if (!IsNoteLetter(word.front())) Reject(word, "a note");
  const int accidental = word.substr(1).starts_with('#') ? 1 : word.substr(1).starts_with('b') ? -1 : 0;
  const int pitch = FromA[word.front() - 'A'] + accidental;
  word.remove_prefix(accidental == 0 ? 1 : 2);
  return pitch;
}

int ParseNote(std::string_view word) {
  std::string_view octave = word;
  const int pitchClass = TakePitchClass(octave);
  if (octave.size() != 1 || !std::isdigit(octave.front())) Reject(word, "a note");
  // A4 gives 9 + 12 * 5 = 69. The octave is a single digit, so no note lies below octave 0.
  return pitchClass + 12 * (octave.front() - '0' + 1);
}

Chord ParseChord(std::string_view word) {
  struct Kind {
    std::string_view Suffix;
    int Third, Fifth, Seventh;
  };
  // Semitones above the root. Chords without a seventh put the octave or the sixth in its place,
  // so the degree 7 can be played on every kind.
  constexpr Kind Kinds[] = {{"", 4, 7, 12},     {"m", 3, 7, 12}, {"7", 4, 7, 10}, {"m7", 3, 7, 10},
                            {"maj7", 4, 7, 11}, {"6", 4, 7, 9},  {"m6", 3, 7, 9}, {"sus", 5, 7, 10}};
  std::string_view suffix = word;
  const int root = TakePitchClass(suffix);
  const auto kind = std::ranges::find(Kinds, suffix, &Kind::Suffix);
  if (kind == std::end(Kinds)) Reject(word, "a chord");
  // Brings the root into 0..11: Cb is -1 and becomes 11, B# is 12 and becomes 0.
  return {(root + 12) % 12, kind->Third, kind->Fifth, kind->Seventh};
}

int DegreePitch(std::string_view word, const Harmony& harmony, int step) {
  if (harmony.Bars.empty()) Reject(word, "a note, and there are no chords");
  // The chords start over when the bars run out: with 16 steps a bar and 4 bars, step 70 falls in
  // bar 0.
  const std::vector<Chord>& bar = harmony.Bars[step / harmony.StepsPerBar % harmony.Bars.size()];
  // A bar is shared equally among its chords: of two chords in 16 steps, the second takes over at
  // step 8.
  const Chord& chord = bar[step % harmony.StepsPerBar * bar.size() / harmony.StepsPerBar];
  // Roots stay near the octave's C, so that the accompaniment does not leap between chords.
  const int root = 12 * (harmony.Octave + 1) + (chord.Root > 6 ? chord.Root - 12 : chord.Root);
  // The root lies between 5 semitones below that C and 6 above: with octave 4, G is 55 and F# is
  // 66.
  const std::pair<std::string_view, int> degrees[] = {
      {"1", 0},  {"3", chord.Third}, {"5", chord.Fifth},       {"7", chord.Seventh},
      {"8", 12}, {"9", 14},          {"10", 12 + chord.Third}, {"12", 12 + chord.Fifth}};
  for (const auto& [name, semitones] : degrees) {
    if (name == word) return root + semitones;
  }
  Reject(word, "a degree of a chord");
}

Stroke ParseStroke(std::string_view word, const Harmony& harmony, int step) {
  Stroke stroke;
  stroke.Step = step;
  if (word.ends_with('!') || word.ends_with('?')) {
    stroke.Gain = word.ends_with('!') ? 1.35f : 0.55f;
    word.remove_suffix(1);
  }
  // A plain hit has no pitches, but keeps its accent.
  if (word == "x") return stroke;
  for (std::string_view note : SplitWords(word, "+")) {
    stroke.Pitches.push_back(IsNoteLetter(note.front()) ? ParseNote(note) : DegreePitch(note, harmony, step));
  }
  return stroke;
}

std::vector<std::string_view> StepWords(std::string_view text, int stepsPerBar) {
  std::vector<std::string_view> steps;
  for (std::string_view word : SplitWords(text)) {
    if (word != "|") {
      steps.push_back(word);
    } else if (steps.size() % stepsPerBar != 0) {
      throw std::runtime_error("the bar line after step " + std::to_string(steps.size()) + " does not end a bar");
    }
  }
  return steps;
}

}  // namespace

std::vector<std::string_view> SplitWords(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> words;
  for (size_t start = text.find_first_not_of(separators); start != std::string_view::npos;) {
    const size_t end = text.find_first_of(separators, start);
    words.push_back(text.substr(start, end - start));
    start = text.find_first_not_of(separators, end);
  }
  return words;
}

float ParseNumber(std::string_view word) {
  float value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) Reject(word, "a number");
  return value;
}

float ParseFrequency(std::string_view word) {
  const float hertz = IsNoteLetter(word.front()) ? ToFrequency(ParseNote(word)) : ParseNumber(word);
  if (hertz <= 0) Reject(word, "a frequency");
  return hertz;
}

float ToFrequency(float pitch) { return 440 * std::exp2((pitch - 69) / 12); }

std::vector<std::vector<Chord>> ParseChords(std::string_view text) {
  std::vector<std::vector<Chord>> bars;
  for (std::string_view bar : SplitWords(text)) {
    std::vector<Chord>& chords = bars.emplace_back();
    for (std::string_view chord : SplitWords(bar, ",")) chords.push_back(ParseChord(chord));
    if (chords.empty()) Reject(bar, "a chord");
  }
  return bars;
}

std::vector<Stroke> ParsePattern(std::string_view text, const Harmony& harmony, int first, int end) {
  const std::vector<std::string_view> words = StepWords(text, harmony.StepsPerBar);
  if (words.empty()) Reject(text, "a pattern");
  if (end == 0) end = first + static_cast<int>(words.size());

  std::vector<Stroke> strokes;
  for (int step = first; step < end; ++step) {
    const std::string_view word = words[(step - first) % words.size()];
    if (word == "-") {
      if (!strokes.empty()) strokes.back().Steps = step + 1 - strokes.back().Step;
    } else if (word != ".") {
      strokes.push_back(ParseStroke(word, harmony, step));
    }
  }
  return strokes;
}

}  // namespace Synth
