/*
 * Renders one sound element into a finished stereo mix. A Performer walks the child layers, reads
 * each into an instrument or a noise, plays it to mono and adds it to one shared mix by time, gain
 * and pan. A `Use` layer runs a nested Performer on another sound and adds its mix the same way.
 * Perform then applies reverb, loop wrapping or tail trimming, and loudness, in that order, since
 * each step works on the result of the one before.
 */
#include "performance.h"

#include <cmath>
#include <utility>

#include "instrument.h"
#include "mastering.h"
#include "notation.h"

namespace Synth {
namespace {

constexpr float EffectLoudness = -20;
constexpr float MusicLoudness = -25;
// The leading space in these lists keeps names apart when they are joined to other lists with `+`.
const std::string CatalogueAttributes = " id volume limit gap fade";
const std::string LayerAttributes = " at gain pan times every";
const std::string EnvelopeAttributes = " attack decay release";

// Attributes that are absent keep the value from `shape`, so a layer can override just one part of
// its instrument's envelope.
Envelope ReadEnvelope(const Element& element, Envelope shape) {
  return {element.Number("attack", shape.Attack), element.Number("decay", shape.Decay),
          element.Number("release", shape.Release)};
}

Noise ReadNoise(const Element& element) {
  return {element.Frequencies("band"), element.Positive("q", 1), ReadEnvelope(element, {}),
          element.Number("crackle", 0), element.Number("flutter", 0)};
}

// Builds the harmonic series first, then appends the partials listed by hand, so an element may
// use both.
std::vector<Partial> ReadPartials(const Element& element) {
  std::vector<Partial> partials;
  for (int harmonic = 1; harmonic <= element.Number("harmonics", 0); ++harmonic) {
    const auto ratio = static_cast<float>(harmonic);
    // With the default tilt of 1 and damping of 0, harmonic 2 gets ratio 2, gain 0.5 and life 1.
    partials.push_back(
        {ratio, std::pow(ratio, -element.Number("tilt", 1)), std::pow(ratio, -element.Number("damping", 0))});
  }
  if (!element.Has("partials")) return partials;
  for (std::string_view word : SplitWords(element.Text("partials"))) {
    const std::vector<std::string_view> numbers = SplitWords(word, ":");
    if (numbers.size() < 2 || numbers.size() > 3) element.Fail("a partial is ratio:gain or ratio:gain:life");
    // "2:0.5" gives life 1, while "2:0.5:0.3" sets it to 0.3.
    partials.push_back(
        {ParseNumber(numbers[0]), ParseNumber(numbers[1]), numbers.size() > 2 ? ParseNumber(numbers[2]) : 1});
    if (partials.back().Ratio <= 0) element.Fail("a partial's ratio must be above 0");
  }
  return partials;
}

Instrument ReadInstrument(const Element& element) {
  element.Allow("id partials harmonics tilt damping rings pitch bend bendTime vibrato vibratoRate formants" +
                EnvelopeAttributes);
  Instrument instrument;
  instrument.Partials = element.Placing([&] { return ReadPartials(element); });
  instrument.Shape = ReadEnvelope(element, {});
  instrument.Rings = element.Has("rings") && element.Text("rings") == "true";
  // Only the first frequency counts. AddNotes falls back on this pitch for hits that name no note.
  if (element.Has("pitch")) instrument.Pitch = element.Frequencies("pitch").front();
  instrument.Bend = element.Number("bend", 0);
  instrument.BendSeconds = element.Positive("bendTime", instrument.BendSeconds);
  instrument.VibratoDepth = element.Number("vibrato", 0);
  instrument.VibratoRate = element.Number("vibratoRate", 5.2f);
  if (element.Has("formants")) instrument.Formants = element.Frequencies("formants");
  for (const Element& breath : element.Children()) {
    if (breath.Name() != "Noise") breath.Fail("an instrument holds only <Noise>");
    breath.Allow("band q crackle flutter gain" + EnvelopeAttributes);
    instrument.Breath = ReadNoise(breath);
    instrument.BreathGain = breath.Number("gain", 1);
  }
  return instrument;
}

/// Mixes the layers of one sound, before reverb and mastering.
class Performer {
 public:
  // Keeps references to both arguments, so they must outlive the Performer. Chords are read only
  // for music and stay empty for effects, which ReadStrokes relies on.
  Performer(const Library& library, const Element& sound, float transpose)
      : _library(library), _sound(sound), _isMusic(sound.Name() == "Music"), _transpose(transpose) {
    sound.Allow((_isMusic ? "tempo beats swing chords" : "loop") + CatalogueAttributes + " loudness reverb room");
    if (_isMusic) _chords = sound.Placing([&] { return ParseChords(sound.Text("chords")); });
  }

  // Moves the mix out, so call it once. LoopSeconds still works afterwards, as it reads only the
  // attributes and the chords.
  Stereo Mix() {
    for (const Element& layer : _sound.Children()) layer.Placing([&] { AddLayer(layer); });
    return std::move(_mix);
  }

  // Four bars of 4 beats at tempo 100 last 4 * 4 * 0.6 = 9.6 seconds. For an effect, check Loops
  // first, as Perform does, because `loop` has no useful default.
  double LoopSeconds() const {
    return _isMusic ? _chords.size() * Beats() * BeatSeconds() : _sound.Positive("loop", 0);
  }

 private:
  int Beats() const { return static_cast<int>(std::ceil(_sound.Positive("beats", 4))); }
  double BeatSeconds() const { return 60.0 / _sound.Positive("tempo", 100); }

  void AddLayer(const Element& layer) {
    // With `at` 0.5, `every` 0.25 and `times` 3, the layer starts at 0.5, 0.75 and 1 second. Each
    // pass renders the layer anew.
    for (int i = 0; i < layer.Number("times", 1); ++i) {
      const double at = layer.Number("at", 0) + i * layer.Number("every", 0);
      if (layer.Name() == "Notes") {
        AddNotes(layer, at);
      } else if (layer.Name() == "Tone") {
        layer.Allow("with pitch length" + EnvelopeAttributes + LayerAttributes);
        Place(layer, InstrumentOf(layer).Play(Transposed(layer.Frequencies("pitch")), layer.Positive("length", 0.1f)),
              at);
      } else if (layer.Name() == "Noise") {
        layer.Allow("band q crackle flutter length" + EnvelopeAttributes + LayerAttributes);
        Noise noise = ReadNoise(layer);
        noise.Band = Transposed(noise.Band);
        // The seed grows with every burst, so repeats differ from one another, yet a new render
        // counts through the same seeds.
        Place(layer, noise.Play(layer.Positive("length", 0.1f), ++_noiseSeed), at);
      } else if (layer.Name() == "Use") {
        layer.Allow("sound transpose at gain times every");
        // Transpositions add up through nesting: 2 here and 3 on the layer play the used sound 5
        // semitones higher. Mix returns before reverb and loudness, so those attributes of the
        // used sound have no effect here.
        Stereo used = Performer(_library, _library.SoundOf(layer), _transpose + layer.Number("transpose", 0)).Mix();
        // Levelled before it is added, so that `gain` starts from a common level whatever the used
        // sound's own layers add up to.
        Normalise(used, -6, false);
        _mix.Add(used, ToSamples(at), layer.Number("gain", 1));
      } else {
        layer.Fail("unknown layer <" + std::string(layer.Name()) + ">");
      }
    }
  }

  void AddNotes(const Element& layer, double at) {
    layer.Allow((_isMusic ? "steps bars octave" : "step") + std::string(" with play strum transpose") +
                EnvelopeAttributes + LayerAttributes);
    const int stepsPerBeat = static_cast<int>(std::ceil(layer.Positive("steps", 2)));
    // At tempo 100 with 2 steps to a beat, a step lasts 0.6 / 2 = 0.3 seconds. Effects have no
    // tempo and give the step in seconds.
    const double stepSeconds = _isMusic ? BeatSeconds() / stepsPerBeat : layer.Positive("step", 0.08f);
    const Instrument instrument = InstrumentOf(layer);
    const float transpose = _transpose + layer.Number("transpose", 0);
    std::map<std::pair<float, int>, Mono> played;  // A tune repeats few distinct notes.

    for (const Stroke& stroke : ReadStrokes(layer, stepsPerBeat)) {
      double time = at + stroke.Step * stepSeconds;
      float gain = stroke.Gain;
      if (_isMusic) {
        // Delays every second step: a swing of 0.2 on a 0.3 second step plays it 0.06 seconds
        // late.
        if (stroke.Step % 2 == 1) time += _sound.Number("swing", 0) * stepSeconds;
        gain *= 1 + 0.1f * _touch.Next();  // No hand strikes twice alike.
      }
      std::vector<float> frequencies;
      for (int pitch : stroke.Pitches) frequencies.push_back(ToFrequency(pitch + transpose));
      // An unpitched hit still needs one frequency, or the loop below would play nothing.
      if (frequencies.empty()) frequencies.push_back(instrument.Pitch * std::exp2(transpose / 12));
      for (float hertz : frequencies) {
        // The key holds all that varies between calls to Play here. Gain is left out because Place
        // applies it, so accents share one rendering. An empty entry has not been played yet.
        Mono& note = played[{hertz, stroke.Steps}];
        if (note.empty()) note = instrument.Play({hertz}, static_cast<float>(stroke.Steps * stepSeconds));
        Place(layer, note, time, gain);
        // Strums a chord in the order of its pitches: at 0.02, three notes start 0, 0.02 and 0.04
        // seconds after the stroke.
        time += layer.Number("strum", 0);
      }
    }
  }

  // Without `bars`, music fills all its bars. An effect has no chords, so both the first step and
  // the end come out as 0, which makes ParsePattern play the pattern once.
  std::vector<Stroke> ReadStrokes(const Element& layer, int stepsPerBeat) const {
    const Harmony harmony{_chords, Beats() * stepsPerBeat, static_cast<int>(layer.Number("octave", 3))};
    int firstBar = 1;
    int lastBar = static_cast<int>(_chords.size());
    if (layer.Has("bars")) {
      const std::vector<std::string_view> range = SplitWords(layer.Text("bars"), "-");
      if (range.size() != 2) layer.Fail("'bars' is a range such as 9-16");
      firstBar = static_cast<int>(ParseNumber(range[0]));
      lastBar = static_cast<int>(ParseNumber(range[1]));
      if (firstBar < 1 || lastBar < firstBar || lastBar > std::ssize(_chords)) layer.Fail("there are no such bars");
    }
    // Bars count from 1 and the last is included: with 8 steps to a bar, "9-16" runs from step 64
    // until step 128.
    return ParsePattern(layer.Text("play"), harmony, (firstBar - 1) * harmony.StepsPerBar,
                        lastBar * harmony.StepsPerBar);
  }

  Instrument InstrumentOf(const Element& layer) const {
    Instrument instrument = ReadInstrument(_library.InstrumentOf(layer));
    instrument.Shape = ReadEnvelope(layer, instrument.Shape);
    return instrument;
  }

  // Takes a copy to change in place; 12 semitones double each frequency.
  std::vector<float> Transposed(std::vector<float> frequencies) const {
    for (float& hertz : frequencies) hertz *= std::exp2(_transpose / 12);
    return frequencies;
  }

  // `gain` here is the stroke's own and multiplies the layer's.
  void Place(const Element& layer, const Mono& sound, double time, float gain = 1) {
    _mix.Add(sound, ToSamples(time), gain * layer.Number("gain", 1), layer.Number("pan", 0));
  }

  const Library& _library;
  const Element& _sound;
  const bool _isMusic;
  const float _transpose;
  std::vector<std::vector<Chord>> _chords;
  // The fixed seed gives the same variations in each render.
  NoiseSource _touch{7};
  uint32_t _noiseSeed = 0;
  Stereo _mix;
};

}  // namespace

bool Loops(const Element& sound) { return sound.Name() == "Music" || sound.Has("loop"); }

Stereo Perform(const Library& library, const Element& sound) {
  const bool isMusic = sound.Name() == "Music";
  Performer performer(library, sound, 0);
  Stereo mix = performer.Mix();
  // Checked before Normalise, which would otherwise have to raise a mix with next to no level.
  if (PeakDecibels(mix) < -80) sound.Fail("the sound is silent");
  if (const float reverb = sound.Number("reverb", isMusic ? 0.3f : 0.15f); reverb > 0) {
    // The reverb is computed from the dry mix, then added 12 milliseconds late on top of it.
    mix.Add(Reverberate(mix, sound.Positive("room", isMusic ? 1.6f : 0.9f)), ToSamples(0.012), reverb);
  }
  if (Loops(sound)) {
    // Wrapping comes after the reverb so that its tail is part of what gets wrapped. The loop is
    // kept at least one sample long.
    WrapLoop(mix, std::max<size_t>(ToSamples(performer.LoopSeconds()), 1));
  } else {
    TrimTail(mix);
  }
  Normalise(mix, sound.Number("loudness", isMusic ? MusicLoudness : EffectLoudness), Loops(sound));
  return mix;
}

}  // namespace Synth
