#pragma once

#include "base/object.h"
#include "utils/cooking/audio_event.h"

class Transform;

/// The cooking mode's way to its sound manager. Every call is dropped while there is none.
namespace Sound {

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
