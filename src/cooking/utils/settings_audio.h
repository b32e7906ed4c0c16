#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

struct State_AppFocus;
struct Settings_MusicChange;
struct Settings_SoundChange;
struct VideoAd;

/// Mutes music and sounds by the player's switches, and both while the game is out of sight.
class Settings_Audio final : public Component {
 public:
  /// The one that started last.
  static const Ref<Settings_Audio>& Instance();
  static bool IsAppVisible();
  static void StopAllCurrentSound();

  void Describe(Fields& f) override;
  void UpdateMusic(bool isOn) const;
  void UpdateSound(bool isOn) const;
  void UpdateAllVolume() const;

  AudioGroup MusicMixerGroup = AudioGroup::Music;
  AudioGroup SoundMixerGroup = AudioGroup::Sound;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void ApplySwitches() const;
  void OnMusicHadChanged(const Settings_MusicChange& e);
  void OnSoundsHadChanged(const Settings_SoundChange& e);
  void OnStateAppFocus(const State_AppFocus& e);
  void OnVideoAd(const VideoAd& e);
};
