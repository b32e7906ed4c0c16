#pragma once

#include <memory>
#include <string>

#include "platform/replaceable.h"

/// Plays WAV files. The default device is silent. The caller numbers its voices; one that has ended is ignored.
class SoundDevice : public Replaceable<SoundDevice> {
 public:
  static std::unique_ptr<SoundDevice> CreateDefault() { return std::make_unique<SoundDevice>(); }
  /// The machine's speakers, or a silent device if it has none.
  static std::unique_ptr<SoundDevice> OpenSpeakers();

  virtual ~SoundDevice() = default;

  /// Volumes run from 0 to 1.
  virtual void Start(int /*voice*/, const std::string& /*file*/, bool /*loop*/, float /*volume*/) {}
  virtual void SetVolume(int /*voice*/, float /*volume*/) {}
  virtual void Stop(int /*voice*/) {}
};
