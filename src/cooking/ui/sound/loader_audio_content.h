#pragma once

#include <set>
#include <string>

#include "base/task.h"
#include "cooking/ui/sound/config_audio_clips_runtime.h"
#include "engine/audio/audio_clip.h"

/// Waits for a clip's bundle, downloading it if nobody else does, and then gives the clip.
class Loader_Audio_Content final : public Object {
 public:
  /// In game time.
  static constexpr float WaitTimeout = 10;

  /// Gives none when the bundle is late or faulty, or there is no such clip.
  Task<AudioClip> LoadClip(ClipInfo info);

 private:
  Task<AudioClip> LoadFromBundle(ClipInfo info);

  std::set<std::string> _inProgressBundles;
};
