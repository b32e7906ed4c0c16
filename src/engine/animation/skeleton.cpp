/*
 * Holds a fixed set of tracks, each with its own playback, and advances them in ascending order.
 * New clips clear every track before the initial animation is tried again.
 */
#include "engine/animation/skeleton.h"

#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(Skeleton);

void Skeleton::Describe(Fields& f) {
  ClipHost::Describe(f);
  f("Animation", _initialAnimation);
  f("Loop", _initialLoop);
}

void Skeleton::SetAnimation(int track, std::string_view name, bool loop) {
  Track& chosen = _tracks.at(track);
  chosen.name = name;
  chosen.loop = loop;
  chosen.complete = false;
  chosen.playback.Open(GetTransform(), Clips(), RequireClip(name));
}

void Skeleton::ClearTrack(int track) {
  Track& chosen = _tracks.at(track);
  chosen.name.clear();
  chosen.loop = false;
  chosen.complete = true;
  chosen.playback.Open(GetTransform(), Clips(), nullptr);
}

void Skeleton::ClearTracks() {
  for (int track = 0; track < TrackCount; ++track) ClearTrack(track);
}

void Skeleton::OnClipsChanged() {
  ClearTracks();
  StartInitialAnimation();
}

void Skeleton::Animate(float seconds) {
  for (int i = 0; i < TrackCount; ++i) {
    Track& track = _tracks[i];
    // A clear track counts as complete and not looping, so it is passed over here.
    if (track.complete && !track.loop) continue;
    if (!track.playback.Advance(seconds, track.loop)) continue;
    // Set before the signal, so that a listener may start another animation on this track and have
    // it stay incomplete.
    track.complete = true;
    Completed(i);
  }
}

void Skeleton::StartInitialAnimation() {
  if (!_initialAnimation.empty() && AnimationName(0).empty()) SetAnimation(0, _initialAnimation, _initialLoop);
}
