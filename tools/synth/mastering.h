#pragma once

#include <filesystem>

#include "dsp.h"

namespace Synth {

/// In decibels below full scale. Several sounds play at once, so each leaves the others room.
constexpr float PeakCeiling = -6;

float PeakDecibels(const Stereo& sound);
/// Roughly as the ear judges it, in decibels: of the loudest moment, or of the whole when it is `steady`.
float Loudness(const Stereo& sound, bool steady);

/// Brings the sound to a loudness, or as near as the peak ceiling allows.
void Normalise(Stereo& sound, float loudness, bool steady);
/// Folds whatever rings on after `length` samples back onto the start, so that the loop has no seam.
void WrapLoop(Stereo& sound, size_t length);
/// Cuts off the inaudible end.
void TrimTail(Stereo& sound);

/// Writes 16-bit stereo WAV.
void WriteWave(const Stereo& sound, const std::filesystem::path& file);

}  // namespace Synth
