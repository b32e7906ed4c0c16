/*
 * Plays an object's sound through one main voice, which Play replaces, and a list of one-shots
 * that overlap it; Stop and disabling silence both kinds.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

REGISTER_COMPONENT(AudioSource);

void AudioSource::Describe(Fields& f) {
  f("Clip", _clip);
  f("Group", _group);
  f("Volume", _volume);
  f("Loop", _loop);
  f("PlayOnEnable", _playOnEnable);
}

void AudioSource::DescribeOperations(Operations& op) {
  op("Play", &AudioSource::Play);
  op("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) return;
  _voice.Stop();
  _voice = Audio::Play(_clip, {.Volume = _volume, .Loop = _loop, .Group = _group, .Limited = false});
}

void AudioSource::PlayOneShot(const AudioClip& clip) {
  if (!IsActiveAndEnabled()) return;
  // Finished voices are dropped here, before the new one is added, so the list does not keep
  // growing over a long game.
  std::erase_if(_oneShots, [](AudioVoice voice) { return !voice.IsPlaying(); });
  _oneShots.push_back(Audio::Play(clip, {.Volume = _volume, .Loop = false, .Group = _group}));
}

void AudioSource::Stop() {
  _voice.Stop();
  for (AudioVoice voice : _oneShots) voice.Stop();
  _oneShots.clear();
}

bool AudioSource::IsPlaying() const {
  return _voice.IsPlaying() || std::ranges::any_of(_oneShots, &AudioVoice::IsPlaying);
}

void AudioSource::SetVolume(float volume) {
  _volume = volume;
  // One-shots already sounding keep the volume they began with.
  _voice.SetVolume(volume);
}

void AudioSource::OnEnable() {
  if (_playOnEnable) Play();
}
