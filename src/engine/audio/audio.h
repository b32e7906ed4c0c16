#pragma once

#include <optional>
#include <string_view>

#include "base/signal.h"
#include "engine/audio/audio_clip.h"

/// One play of a sound. Every call is harmless once it has ended.
class AudioVoice {
 public:
  AudioVoice() = default;
  explicit AudioVoice(int number) : _number(number) {}

  /// False from the moment it is stopped, though it may still fade out.
  bool IsPlaying() const;
  void Stop() const;
  void SetVolume(float volume) const;

 private:
  int _number = 0;
};

/// What one play may do differently from its catalogue item.
struct PlayOptions {
  float Volume = 1;
  std::optional<bool> Loop;
  std::optional<AudioGroup> Group;
  bool Limited = true;  ///< By the item's limit and gap.
};

/// Plays the catalogue's sounds by id: `Audio::Play("coin")`. What counts as playing follows the frame loop's real
/// time, so it is the same with and without a sound device.
namespace Audio {

inline constexpr float FullDecibels = 0;
inline constexpr float MutedDecibels = -80;

bool Exists(std::string_view id);
bool IsPlaying(std::string_view id);
/// An unknown id logs a warning and plays nothing.
AudioVoice Play(std::string_view id, const PlayOptions& options = {});
AudioVoice Play(const AudioClip& clip, const PlayOptions& options = {});
/// Every play of that id.
void Stop(std::string_view id);
void StopAll();

/// Muted sounds still count as playing.
void SetGroupDecibels(AudioGroup group, float decibels);
float GroupDecibels(AudioGroup group);

/// Tells the id of each sound that starts.
Signal<std::string_view>& Started();

}  // namespace Audio
