/*
 * Plays one clip at a time and raises `Finished` when a clip that does not loop reaches its end. A
 * flag steers it: playing sets it, while stopping, disabling or changing the clips clears it, and
 * steps do nothing while it is clear.
 */
#include "engine/animation/clip_player.h"

#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(ClipPlayer);

void ClipPlayer::Describe(Fields& f) {
  ClipHost::Describe(f);
  f("Clip", _defaultClip);
  f("AutoPlay", _autoPlay);
  f("OnFinished", Finished);
}

void ClipPlayer::DescribeOperations(Operations& op) {
  op("Play", &ClipPlayer::Play);
  op("Stop", &ClipPlayer::Stop);
}

void ClipPlayer::Play(std::string_view clip) {
  _playing = true;
  _playback.Open(GetTransform(), Clips(), RequireClip(clip.empty() ? _defaultClip : clip));
}

Task<> ClipPlayer::PlayToEnd(std::string_view clip) {
  Play(clip);
  return Wait::While([player = Ref(this)] { return player && player->IsActiveAndEnabled() && player->IsPlaying(); });
}

float ClipPlayer::Length() const {
  const AnimationClip* clip = Clips().Find(_defaultClip);
  return clip ? clip->Length : 0;
}

void ClipPlayer::OnEnable() {
  ClipHost::OnEnable();
  // A clip requested while disabled goes on from here and is not replaced by the default.
  if (_autoPlay && !_playing) Play();
}

void ClipPlayer::OnDisable() {
  ClipHost::OnDisable();
  Stop();
}

void ClipPlayer::Animate(float seconds) {
  const bool loops = _playback.Clip() && _playback.Clip()->Loops;
  if (!_playing || !_playback.Advance(seconds, loops) || loops) return;
  // Cleared before the listeners run, so that one of them can start the next clip.
  _playing = false;
  Finished();
}
