/*
 * Measures a finished mix, sets its level, tidies its end and writes it as a WAV file. `Normalise`
 * depends on the two measurements, `Loudness` and `PeakDecibels`. `WrapLoop` adds samples together
 * and can raise the peak, so levels measured before it no longer hold after it.
 */
#include "mastering.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

namespace Synth {
namespace {

float Magnitude(const Stereo& sound, size_t i) { return std::max(std::abs(sound.Left[i]), std::abs(sound.Right[i])); }

void AppendLittleEndian(std::string& bytes, uint32_t value, int size) {
  // Lowest byte first: 44100 (0xAC44) becomes 44 AC. Negative samples arrive in two's complement,
  // so their low bytes are already right.
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> 8 * i));
}

}  // namespace

float PeakDecibels(const Stereo& sound) {
  float peak = 0;
  for (size_t i = 0; i < sound.Size(); ++i) peak = std::max(peak, Magnitude(sound, i));
  return ToDecibels(peak);
}

float Loudness(const Stereo& sound, bool steady) {
  // The ear hears little of the bass and much of the treble.
  Filter noBass(90, 0.6f);
  Filter treble(1800, 0.6f);
  // Running totals: the energy of any stretch is one subtraction. Doubles keep small additions
  // from vanishing in a long sum.
  std::vector<double> energy(sound.Size() + 1);
  for (size_t i = 0; i < sound.Size(); ++i) {
    // The tiny ripple keeps the filters out of slow denormal numbers during silence.
    noBass.Feed((sound.Left[i] + sound.Right[i]) / 2 + 1e-9f * (i % 2));
    treble.Feed(noBass.High());
    energy[i + 1] = energy[i] + std::pow(noBass.High(), 2) + 1.5 * std::pow(treble.High(), 2);
  }
  const size_t window = steady ? sound.Size() : ToSamples(0.12);
  double loudest = 0;
  for (size_t end = 1; end < energy.size(); ++end) {
    // Early windows are cut short, yet the sum is still divided by the full window, so a 30 ms
    // blip scores 6 dB below the same level held for 120 ms.
    loudest = std::max(loudest, energy[end] - energy[end - std::min(end, window)]);
  }
  return ToDecibels(static_cast<float>(std::sqrt(loudest / window)));
}

void Normalise(Stereo& sound, float loudness, bool steady) {
  // One pass is enough, as a gain shifts both measurements equally. With loudness -30, target -20
  // and peak -12, the ceiling allows only 6 of the 10 dB.
  sound.Scale(ToGain(std::min(loudness - Loudness(sound, steady), PeakCeiling - PeakDecibels(sound))));
}

void WrapLoop(Stereo& sound, size_t length) {
  for (size_t i = length; i < sound.Size(); ++i) {
    // The remainder lets a tail longer than the loop wrap repeatedly: with length 100, sample 250
    // lands on 50.
    sound.Left[i % length] += sound.Left[i];
    sound.Right[i % length] += sound.Right[i];
  }
  sound.Resize(length);
}

void TrimTail(Stereo& sound) {
  const float audible = ToGain(PeakDecibels(sound) - 50);
  size_t size = sound.Size();
  while (size > 1 && Magnitude(sound, size - 1) < audible) --size;
  sound.Resize(size);
  // Sounds under four samples get no fade, which also avoids dividing by zero.
  const size_t fade = std::min(size / 4, ToSamples(0.05));
  for (size_t i = 0; i < fade; ++i) {
    sound.Left[size - 1 - i] *= static_cast<float>(i) / fade;
    sound.Right[size - 1 - i] *= static_cast<float>(i) / fade;
  }
}

void WriteWave(const Stereo& sound, const std::filesystem::path& file) {
  constexpr uint32_t Channels = 2;
  constexpr uint32_t FrameBytes = Channels * 2;
  const auto dataBytes = static_cast<uint32_t>(sound.Size() * FrameBytes);

  std::string bytes = "RIFF";
  // This size leaves out the first eight bytes of the file.
  AppendLittleEndian(bytes, 36 + dataBytes, 4);
  bytes += "WAVEfmt ";
  AppendLittleEndian(bytes, 16, 4);
  AppendLittleEndian(bytes, 1, 2);  // Plain PCM.
  AppendLittleEndian(bytes, Channels, 2);
  AppendLittleEndian(bytes, SampleRate, 4);
  AppendLittleEndian(bytes, SampleRate * FrameBytes, 4);
  AppendLittleEndian(bytes, FrameBytes, 2);
  AppendLittleEndian(bytes, 16, 2);
  bytes += "data";
  AppendLittleEndian(bytes, dataBytes, 4);
  for (size_t i = 0; i < sound.Size(); ++i) {
    for (float sample : {sound.Left[i], sound.Right[i]}) {
      // Only the low 16 bits are kept, so samples must lie within -1 to 1; beyond that they would
      // wrap round, not clip.
      AppendLittleEndian(bytes, static_cast<uint32_t>(std::lrint(sample * 32767)), 2);
    }
  }

  std::ofstream stream(file, std::ios::binary);
  // Flushing here brings out a failed write, such as on a full disk, while it can still be
  // reported.
  if (!(stream << bytes).flush()) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace Synth
