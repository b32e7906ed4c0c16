#include "utils/cooking/sound.h"

#include "cooking/ui/sound/manager_sound.h"
#include "engine/scene/scene_object.h"

namespace {

template <class Method, class... Args>
void Forward(Method method, const Args&... args) {
  if (const Ref<Manager_Sound> manager = Manager_Sound::Instance()) (manager.Get()->*method)(args...);
}

}  // namespace

void Sound::Play(AudioEvent event) {
  if (event != AudioEvent::Unknown) Forward(&Manager_Sound::Play, event);
}

void Sound::PlayAll(AudioEvent event) { Forward(&Manager_Sound::PlayAll, event); }
void Sound::Caching(AudioEvent event) { Forward(&Manager_Sound::Caching, event); }
void Sound::PlayInPool(AudioEvent event, const void* key, bool loop) {
  Forward(&Manager_Sound::PlayInPool, event, key, loop);
}
void Sound::StopInPool(const void* key) { Forward(&Manager_Sound::StopInPool, key); }
void Sound::StartLoop(AudioEvent event, const void* key, const Ref<Transform>& place) {
  Forward(&Manager_Sound::StartLoop, event, key, place);
}
void Sound::StopLoop(const void* key) { Forward(&Manager_Sound::StopLoop, key); }
void Sound::StopEffects() { Forward(&Manager_Sound::StopEffects); }
void Sound::PlayMusic(AudioEvent event) { Forward(&Manager_Sound::PlayMusic, event); }
void Sound::PlayAmbience(AudioEvent event) { Forward(&Manager_Sound::PlayAmbience, event); }

bool Sound::IsPlaying(const void* key) {
  return Manager_Sound::Instance() && Manager_Sound::Instance()->IsPlaying(key);
}
