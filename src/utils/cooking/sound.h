#pragma once

#include "base/object.h"
#include "base/unbuilt.h"
#include "utils/cooking/audio_event.h"

class Transform;

/// The cooking mode's way to its sound manager. Every call is dropped while there is none.
namespace Sound {
inline void Play(AudioEvent) { UNBUILT("cooking audio"); }
inline void PlayAll(AudioEvent) {}
inline void Caching(AudioEvent) {}
inline void PlayInPool(AudioEvent, const void* /*key*/, bool /*loop*/) {}
inline void StopInPool(const void* /*key*/) {}
inline void StartLoop(AudioEvent, const void* /*key*/) {}
inline void StopLoop(const void* /*key*/) {}
}  // namespace Sound
