#pragma once

#include "base/unbuilt.h"
#include "utils/cooking/audio_event.h"

/// The cooking mode's way to its sound manager. Every call is dropped while there is none.
namespace Sound {

inline void Play(AudioEvent) { UNBUILT("cooking audio"); }
inline void PlayAll(AudioEvent) { UNBUILT("cooking audio"); }
/// One looping channel for each key.
inline void StartLoop(AudioEvent, const void* /*key*/) { UNBUILT("cooking audio"); }
inline void StopLoop(const void* /*key*/) { UNBUILT("cooking audio"); }

}  // namespace Sound
