#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "cooking/ui/common/singleton_immortal.h"
#include "engine/audio/audio_clip.h"
#include "utils/cooking/audio_event.h"
#include "utils/cooking/sound.h"

class AudioSource;
class Config_Audio_Clips_Runtime;
class Loader_Audio_Content;
struct ClipInfo;

/// Loads and plays every sound of the cooking mode. Game code goes through `Sound`, which explains the operations.
class Manager_Sound final : public Singleton_Immortal<Manager_Sound>, public SoundPlayer {
 public:
  void Describe(Fields& f) override;

  void Play(AudioEvent event) override;
  void PlayAll(AudioEvent event) override;
  void Caching(AudioEvent event) override;
  void PlayMusic(AudioEvent event) override;
  void PlayAmbience(AudioEvent event) override;
  /// Of one of the event's clips; empty if it has none.
  std::string GetBundleName(AudioEvent event) const;

  void StartLoop(AudioEvent event, const void* key, const Ref<Transform>& place) override;
  void StopLoop(const void* key) override;
  bool IsPlaying(const void* key) const override { return _loopAudioSources.contains(key); }

  void PlayInPool(AudioEvent event, const void* key, bool loop) override;
  void StopInPool(const void* key) override;
  /// Every loop and pooled channel falls silent; music and ambience play on.
  void StopEffects() override;

 private:
  using ClipUser = Action<const AudioClip&>;

  struct PooledSource {
    Ref<AudioSource> Source;
    /// Null while it is free.
    const void* Key = nullptr;
    bool IsLoading = false;
  };

  void AfterLevelStarted() override;
  void StartSceneSound();

  /// Now if the clip is cached; otherwise once it has loaded, and never if it cannot.
  void WithClip(const ClipInfo& info, AudioEvent event, ClipUser use);
  Task<> LoadThenUse(const ClipInfo* info, AudioEvent event, ClipUser use);
  void PlayOnce(const ClipInfo& info, AudioEvent event);
  Ref<AudioSource> AddSource(AudioGroup group);
  Task<> MuteOffScreen(Ref<AudioSource> source, Ref<Transform> place);
  PooledSource* FindBooked(const void* key);
  PooledSource& Book(const void* key);

  Ref<AudioSource> _effects;
  Ref<AudioSource> _music;
  Ref<AudioSource> _ambience;
  Ref<Config_Audio_Clips_Runtime> _config;
  Ref<Loader_Audio_Content> _loader;

  std::set<const ClipInfo*> _loadingInfos;
  std::map<const ClipInfo*, AudioClip> _clips;
  std::map<const void*, Ref<AudioSource>> _loopAudioSources;
  std::vector<PooledSource> _pool;
};
