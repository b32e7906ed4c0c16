#pragma once

#include "base/object.h"
#include "utils/cooking/audio_event.h"

class Transform;

/// What the calls of `Sound` go to. The kitchens' sound manager implements it; being above this room, it names
/// itself with `Sound::PlayThrough`.
class SoundPlayer {
 public:
  virtual void Play(AudioEvent event) = 0;
  virtual void PlayAll(AudioEvent event) = 0;
  virtual void Caching(AudioEvent event) = 0;
  virtual void PlayMusic(AudioEvent event) = 0;
  virtual void PlayAmbience(AudioEvent event) = 0;
  virtual void StartLoop(AudioEvent event, const void* key, const Ref<Transform>& place) = 0;
  virtual void StopLoop(const void* key) = 0;
  virtual bool IsPlaying(const void* key) const = 0;
  virtual void PlayInPool(AudioEvent event, const void* key, bool loop) = 0;
  virtual void StopInPool(const void* key) = 0;
  virtual void StopEffects() = 0;

 protected:
  ~SoundPlayer() = default;
};

/// The cooking mode's way to its sound manager. Every call is dropped while there is none.
namespace Sound {

using PlayerSource = SoundPlayer* (*)();
/// Names what answers the current player, or none. Set once, before the game starts.
bool PlayThrough(PlayerSource current);

/// One of the event's clips, by chance.
void Play(AudioEvent event);
/// All of them at once.
void PlayAll(AudioEvent event);
/// Loads them, so that the first play is not late.
void Caching(AudioEvent event);

/// On the key's own channel, in place of what that was playing.
void PlayInPool(AudioEvent event, const void* key, bool loop);
void StopInPool(const void* key);

/// One looping channel for each key. With a `place`, it is silent while that is off the screen.
void StartLoop(AudioEvent event, const void* key, const Ref<Transform>& place = {});
void StopLoop(const void* key);
/// Every loop and channel of a key, as when a level has ended; music and ambience go on.
void StopEffects();
bool IsPlaying(const void* key);

void PlayMusic(AudioEvent event);
void PlayAmbience(AudioEvent event);

}  // namespace Sound
