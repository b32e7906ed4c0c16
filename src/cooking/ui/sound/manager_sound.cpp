/*
 * Plays one-shots, music, ambience, keyed loops and pooled channels, all through WithClip, which
 * uses a cached clip at once or loads it first. Records of the config serve by address as keys for
 * both the cache and the running loads. Loops and pooled channels belong to a caller's key, which
 * is also how they are stopped. Starting a level silences them, empties the cache and then starts
 * the scene's own music and ambience.
 */
#include "cooking/ui/sound/manager_sound.h"

#include <algorithm>

#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/ui/sound/loader_audio_content.h"
#include "cooking/utils/settings_audio.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

namespace {

constexpr int Tag = Tag_Cooking_Log::Audio;

void Start(AudioSource& source, const AudioClip& clip, bool loop) {
  source.SetClip(clip);
  source.SetLoop(loop);
  source.Play();
}

// The constant exists for its initializer, which hands over the lookup at program start. The
// manager is looked up on each call, so the answer is null while there is none.
const bool PlaysTheSounds = Sound::PlayThrough([]() -> SoundPlayer* {
  const Ref<Manager_Sound>& manager = Manager_Sound::Instance();
  return manager ? manager.Get() : nullptr;
});

}  // namespace

REGISTER_COMPONENT(Manager_Sound);

void Manager_Sound::Describe(Fields& f) {
  f("AudioSource", _effects).Required();
  f("Config", _config).Required();
  f("MusicAudioSource", _music).Required();
  f("AmbienceAudioSource", _ambience).Required();
}

// Old sounds stop before StartSceneSound, or the new ambience could be cut off with them.
void Manager_Sound::AfterLevelStarted() {
  _ambience->Stop();
  StopEffects();
  _clips.clear();
  StartSceneSound();
}

void Manager_Sound::StartSceneSound() {
  // The lobby plays music of its own, and a level that was left halfway has not stopped ours.
  if (Scenes::Active().Name() == EnumName(SceneTypes::GameScene)) _music->Stop();

  const Ref<Starter_Common>& starter = Starter_Common::AbstractInstance();
  if (!starter) return;
  // Music set by the map wins over the starter's; Unknown means that the map sets none.
  const AudioEvent mapMusic = MapHandler::Active() ? MapHandler::Active()->GetCustomMapMusic() : AudioEvent::Unknown;
  PlayAmbience(starter->Ambience);
  PlayMusic(mapMusic != AudioEvent::Unknown ? mapMusic : starter->Music);
}

// The address of `info` is the cache key and is kept during the load, so it must be a record owned
// by the config, not a temporary copy. With a cached clip, `use` runs before this returns.
void Manager_Sound::WithClip(const ClipInfo& info, AudioEvent event, ClipUser use) {
  if (const auto cached = _clips.find(&info); cached != _clips.end()) return use(cached->second);
  StartRoutine(LoadThenUse(&info, event, std::move(use)));
}

Task<> Manager_Sound::LoadThenUse(const ClipInfo* info, AudioEvent event, ClipUser use) {
  // The first request for a record loads it, and later ones skip to the wait below. Two requests
  // in a row thus cause one load, and then both use the clip.
  if (_loadingInfos.insert(info).second) {
    if (!_loader) _loader = MakeRef<Loader_Audio_Content>();
    const AudioClip clip = co_await _loader->LoadClip(*info);
    // Erased on failure too, so that waiting requests go on, find nothing cached and drop out. No
    // wait lies between this and the caching, so none of them can look in between.
    _loadingInfos.erase(info);
    if (clip) {
      _clips[info] = clip;
    } else {
      Log::TraceErrorFormat(Tag, "Manager_Sound. Not found {0} ({1}) Event {2}", info->AssetPath, info->BundleName,
                            event);
    }
  }
  while (_loadingInfos.contains(info)) co_await Wait::NextFrame();
  if (const auto cached = _clips.find(info); cached != _clips.end()) use(cached->second);
}

void Manager_Sound::PlayOnce(const ClipInfo& info, AudioEvent event) {
  WithClip(info, event, [this](const AudioClip& clip) { _effects->PlayOneShot(clip); });
}

void Manager_Sound::Play(AudioEvent event) { PlayOnce(_config->GetInfo(event), event); }

void Manager_Sound::PlayAll(AudioEvent event) {
  for (const ClipInfo& info : _config->GetAllInfos(event)) PlayOnce(info, event);
}

void Manager_Sound::Caching(AudioEvent event) {
  // No user is passed: the clip only has to end up in _clips.
  for (const ClipInfo& info : _config->GetAllInfos(event)) WithClip(info, event, {});
}

std::string Manager_Sound::GetBundleName(AudioEvent event) const { return _config->GetInfo(event).BundleName; }

void Manager_Sound::PlayMusic(AudioEvent event) {
  if (event == AudioEvent::Unknown) return;
  WithClip(_config->GetInfo(event), event, [this](const AudioClip& clip) {
    // Music that is already playing goes on instead of starting over.
    if (_music->GetClip() != clip || !_music->IsPlaying()) Start(*_music, clip, true);
  });
}

void Manager_Sound::PlayAmbience(AudioEvent event) {
  if (event == AudioEvent::Unknown) return;
  WithClip(_config->GetInfo(event), event, [this](const AudioClip& clip) { Start(*_ambience, clip, true); });
}

Ref<AudioSource> Manager_Sound::AddSource(AudioGroup group) {
  const Ref<AudioSource> source = MakeRef<AudioSource>();
  // Set before attaching, as the source has no clip yet.
  source->SetPlayOnEnable(false);
  source->SetGroup(group);
  GetObject().Attach(*source);
  return source;
}

void Manager_Sound::StartLoop(AudioEvent event, const void* key, const Ref<Transform>& place) {
  if (!key) return Log::TraceError(Tag, "Manager_Sound error. key is null");
  if (IsPlaying(key)) return;
  // The source is booked under its key before the clip has loaded. IsPlaying is therefore true at
  // once, a repeated StartLoop does nothing, and StopLoop can already remove it.
  const Ref<AudioSource> source = _loopAudioSources[key] = AddSource(_effects->Group());
  WithClip(_config->GetInfo(event), event, {source, [source = source.Get()](const AudioClip& clip) {
                                              Start(*source, clip, true);
                                              // MuteOffScreen switches the source off and on, and
                                              // the loop has to start again when it comes back
                                              // into view.
                                              source->SetPlayOnEnable(true);
                                            }});
  if (place) StartRoutine(MuteOffScreen(source, place));
}

Task<> Manager_Sound::MuteOffScreen(Ref<AudioSource> source, Ref<Transform> place) {
  while (source && place) {
    // A source that is enabled but silent is still waiting for its clip and is left alone. One
    // that is playing can be switched off, and one that is off can be switched on again.
    if (const Ref<Camera> camera = Camera::Main(); camera && (!source->IsEnabled() || source->IsPlaying())) {
      source->SetEnabled(camera->PixelRect().Contains(camera->WorldToScreen(place->Position()).XY()));
    }
    co_await Wait::NextFrame();
  }
}

void Manager_Sound::StopLoop(const void* key) {
  // Taking the entry out frees the key for a new loop; an unknown key does nothing.
  if (const auto loop = _loopAudioSources.extract(key)) loop.mapped()->DestroyComponentNow();
}

Manager_Sound::PooledSource* Manager_Sound::FindBooked(const void* key) {
  const auto booked = std::ranges::find(_pool, key, &PooledSource::Key);
  // Free channels have a null key, so without the check on `key` a null would find one of them as
  // if it were booked.
  return key && booked != _pool.end() ? &*booked : nullptr;
}

// Gives the key its own channel if it has one, else a free one, else a new one. The reference is
// good only until the pool grows, so use it at once.
Manager_Sound::PooledSource& Manager_Sound::Book(const void* key) {
  if (PooledSource* own = FindBooked(key)) return *own;
  for (PooledSource& pooled : _pool) {
    // A finished one-shot may be taken over although its old key is still set. A channel whose
    // clip is loading is silent but not free.
    if (pooled.IsLoading || pooled.Source->IsPlaying() || pooled.Source->Loops()) continue;
    pooled.Key = key;
    return pooled;
  }
  const Ref<Settings_Audio> settings = GetComponent<Settings_Audio>();
  return _pool.emplace_back(PooledSource{AddSource(settings ? settings->SoundMixerGroup : AudioGroup::Sound), key});
}

void Manager_Sound::PlayInPool(AudioEvent event, const void* key, bool loop) {
  const ClipInfo& info = _config->GetInfo(event);
  // The error clip has no bundle, so an event without clips ends here before a channel is booked.
  if (info.AssetPath.empty() || info.BundleName.empty()) {
    return Log::TraceErrorFormat(Tag, "Manager_Sound: Path for sound is empty for event {0}!", event);
  }
  // Set before WithClip, because a cached clip runs the action at once and clears the flag. The
  // other way round it would stay set and block the channel for other keys.
  Book(key).IsLoading = true;
  WithClip(info, event, [this, key, loop](const AudioClip& clip) {
    // Looked up again by key, since the pool may have grown or the channel been released during
    // the load. A released one stays silent.
    PooledSource* booked = FindBooked(key);
    if (!booked) return;
    booked->IsLoading = false;
    Start(*booked->Source, clip, loop);
  });
}

void Manager_Sound::StopEffects() {
  // The pool is emptied first, so clips still loading find no booking when they arrive.
  for (const PooledSource& pooled : std::exchange(_pool, {})) pooled.Source->DestroyComponentNow();
  for (const auto& [key, source] : std::exchange(_loopAudioSources, {})) source->DestroyComponentNow();
}

void Manager_Sound::StopInPool(const void* key) {
  PooledSource* booked = FindBooked(key);
  if (!booked) return;
  booked->Source->Stop();
  // Book passes over looping channels, so this and the cleared key below make the source free for
  // reuse.
  booked->Source->SetLoop(false);
  *booked = {booked->Source};
}
