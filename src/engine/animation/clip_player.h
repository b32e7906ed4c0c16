#pragma once

#include <string>
#include <string_view>

#include "engine/animation/animated.h"
#include "engine/animation/clip_playback.h"
#include "engine/scene/event_list.h"

/// Plays one clip at a time, on request or whenever it is enabled. Disabling it stops the clip.
class ClipPlayer final : public ClipHost {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  /// From the start. No name means its `Clip` field, or else the file's first clip.
  void Play(std::string_view clip = {});
  /// Plays, and ends when the clip has ended or is stopped.
  Task<> PlayToEnd(std::string_view clip = {});
  void Stop() { _playing = false; }
  bool IsPlaying() const { return _playing; }
  /// Off: it plays only when told to, not as it is enabled.
  void SetAutoPlay(bool on) { _autoPlay = on; }
  /// Of the clip that `Play()` would start, in seconds.
  float Length() const;

  /// A clip has played to its end.
  EventList<> Finished;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnClipsChanged() override { Stop(); }
  void Animate(float seconds) override;

  ClipPlayback _playback;
  std::string _defaultClip;
  bool _autoPlay = true;
  bool _playing = false;
};
