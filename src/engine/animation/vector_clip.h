#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/animation/animated.h"
#include "engine/animation/clip_playback.h"
#include "engine/scene/event_list.h"

/// A character or machine drawn in parts, whose clips are named sequences of frames. It is clip and controller in one.
/// A sequence that is missing ends at once, so whatever waits for it goes on.
class VectorClip final : public ClipHost {
 public:
  NAMED_MEMBER_ENUM(LoopModes, Once, Loop);
  NAMED_MEMBER_ENUM(PlayModes, Forward, Backward);

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  /// The name last asked for, or else that of the first sequence.
  const std::string& Sequence() const;
  /// Another sequence starts at its first frame. Neither starts nor stops playing.
  void SetSequence(std::string_view name);
  bool HasSequence(std::string_view name) const { return Clips().Find(name) != nullptr; }

  int FrameCount() const;
  float FrameRate() const;
  /// Of the present sequence at rate scale 1, in seconds.
  float Length() const { return FrameCount() / FrameRate(); }
  int CurrentFrame() const;
  /// Clamped to the sequence.
  void SetCurrentFrame(int frame);
  void ToEndFrame() { SetCurrentFrame(FrameCount() - 1); }

  void Play(bool rewind = true);
  /// That sequence, from its start.
  void PlaySequence(std::string_view name);
  void Play(const char*) = delete;  // It would pass for a bool.
  void Stop(bool rewind = false);
  /// To the first frame, or to the last while it plays backwards.
  void Rewind();
  void GoToAndPlay(int frame);
  void GoToAndPlay(std::string_view sequence, int frame);
  void GoToAndStop(int frame);
  void GoToAndStop(std::string_view sequence, int frame);
  bool IsPlaying() const { return _playing; }
  bool IsStopped() const { return !_playing; }

  /// Until it is set, each sequence loops if its clip says so.
  LoopModes LoopMode() const;
  void SetLoopMode(LoopModes mode) { _loopMode = mode; }
  PlayModes PlayMode() const { return _playMode; }
  void SetPlayMode(PlayModes mode) { _playMode = mode; }
  float RateScale() const { return Speed(); }
  void SetRateScale(float scale) { SetSpeed(scale); }
  void SetAutoPlay(bool autoPlay) { _autoPlay = autoPlay; }

  /// Clips with the same `Group` field pause and change speed together.
  static bool IsGroupPaused(std::string_view group);
  static void SetGroupPaused(std::string_view group, bool paused);
  static float GroupRateScale(std::string_view group);
  static void SetGroupRateScale(std::string_view group, float scale);

  /// It was stopped and now plays.
  EventList<VectorClip&> Started;
  /// It was playing and has reached its end or been stopped.
  EventList<VectorClip&> Stopped;
  EventList<VectorClip&> Rewound;

 private:
  void OnEnable() override;
  void OnClipsChanged() override;
  void Animate(float seconds) override;

  const AnimationClip* CurrentClip() const { return Clips().Find(_sequence); }
  ClipPlayback& Opened();
  void OpenSequence();
  bool IsAtEnd();
  void Replay() { Play(); }
  void StopInPlace() { Stop(); }

  ClipPlayback _playback;
  std::string _sequence;
  std::string _group;
  std::optional<LoopModes> _loopMode;
  PlayModes _playMode = PlayModes::Forward;
  bool _autoPlay = true;
  bool _playing = false;
  bool _opened = false;
};
