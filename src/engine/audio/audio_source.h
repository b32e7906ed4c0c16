#pragma once

#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

/// A channel of sound on an object. It falls silent when it is disabled or destroyed.
class AudioSource final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  /// Starts its clip from the beginning, in place of the last.
  void Play();
  /// Plays a clip once over whatever is sounding.
  void PlayOneShot(const AudioClip& clip);
  /// One-shots too.
  void Stop();
  bool IsPlaying() const;

  const AudioClip& GetClip() const { return _clip; }
  void SetClip(AudioClip clip) { _clip = std::move(clip); }
  float Volume() const { return _volume; }
  void SetVolume(float volume);
  // These two hold from the next play on.
  bool Loops() const { return _loop; }
  void SetLoop(bool loop) { _loop = loop; }
  AudioGroup Group() const { return _group; }
  void SetGroup(AudioGroup group) { _group = group; }
  void SetPlayOnEnable(bool play) { _playOnEnable = play; }

 private:
  void OnEnable() override;
  void OnDisable() override { Stop(); }

  AudioClip _clip;
  AudioGroup _group = AudioGroup::Sound;
  float _volume = 1;
  bool _loop = false;
  bool _playOnEnable = true;
  AudioVoice _voice;
  std::vector<AudioVoice> _oneShots;
};
