#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/animation/animated.h"
#include "engine/animation/clip_playback.h"

/// A jointed figure that plays a clip on each of its tracks at once; higher tracks win over lower.
class Skeleton final : public ClipHost {
 public:
  static constexpr int TrackCount = 3;

  void Describe(Fields& f) override;

  void SetAnimation(int track, std::string_view name, bool loop);
  void ClearTrack(int track);
  void ClearTracks();
  /// Empty on a clear track.
  const std::string& AnimationName(int track) const { return _tracks.at(track).name; }
  /// It has played through at least once. So has a clear track.
  bool IsComplete(int track) const { return _tracks.at(track).complete; }
  bool IsLooping(int track) const { return _tracks.at(track).loop; }

  /// Tells the track whose animation has reached its end, or the end of a loop.
  Signal<int> Completed;

 private:
  struct Track {
    ClipPlayback playback;
    std::string name;
    bool loop = false;
    bool complete = true;
  };

  void OnWake() override { StartInitialAnimation(); }
  void OnClipsChanged() override;
  void Animate(float seconds) override;
  void StartInitialAnimation();

  std::array<Track, TrackCount> _tracks;
  std::string _initialAnimation;
  bool _initialLoop = true;
};
