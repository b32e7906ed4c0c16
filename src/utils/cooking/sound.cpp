/*
 * Passes each sound call on to whichever player the registered source function gives at that
 * moment. The source is a single pointer for the whole program, and a call made while there is no
 * source or no player does nothing.
 */
#include "utils/cooking/sound.h"

#include "engine/scene/scene_object.h"

namespace {

Sound::PlayerSource& Source() {
  // Being local to the function, it is ready on first use, even if PlayThrough runs while other
  // globals are still being initialised.
  static Sound::PlayerSource source = nullptr;
  return source;
}

// The player is asked for on each call and not kept, so it may come and go between calls.
SoundPlayer* Player() { return Source() ? Source()() : nullptr; }

template <class Method, class... Args>
void Forward(Method method, const Args&... args) {
  if (SoundPlayer* player = Player()) (player->*method)(args...);
}

}  // namespace

bool Sound::PlayThrough(PlayerSource current) {
  Source() = current;
  // The result lets a global variable's initialiser make this call.
  return true;
}

void Sound::Play(AudioEvent event) {
  if (event != AudioEvent::Unknown) Forward(&SoundPlayer::Play, event);
}

void Sound::PlayAll(AudioEvent event) { Forward(&SoundPlayer::PlayAll, event); }
void Sound::Caching(AudioEvent event) { Forward(&SoundPlayer::Caching, event); }
void Sound::PlayInPool(AudioEvent event, const void* key, bool loop) {
  Forward(&SoundPlayer::PlayInPool, event, key, loop);
}
void Sound::StopInPool(const void* key) { Forward(&SoundPlayer::StopInPool, key); }
void Sound::StartLoop(AudioEvent event, const void* key, const Ref<Transform>& place) {
  Forward(&SoundPlayer::StartLoop, event, key, place);
}
void Sound::StopLoop(const void* key) { Forward(&SoundPlayer::StopLoop, key); }
void Sound::StopEffects() { Forward(&SoundPlayer::StopEffects); }
void Sound::PlayMusic(AudioEvent event) { Forward(&SoundPlayer::PlayMusic, event); }
void Sound::PlayAmbience(AudioEvent event) { Forward(&SoundPlayer::PlayAmbience, event); }

bool Sound::IsPlaying(const void* key) {
  // Forward returns nothing, so this asks the player itself; without one the answer is false.
  const SoundPlayer* player = Player();
  return player && player->IsPlaying(key);
}
