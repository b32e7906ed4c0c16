#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "lobby/sound/sound_ids.h"

class Collider2D;

/// What one animation sounds like: a voice, else music, else an effect.
struct PlaySound {
  void Describe(Fields& f);

  void Play() const;
  /// Music goes back to what the lobby plays; a voice is never cut short.
  void Stop() const;

  SFX _Sfx = SFX::None;
  BGM _BGM = BGM::None;
  VoiceSound _Voice = VoiceSound::None;
};

/// A model's sounds by animation name, heard only while the model is in the camera's view: its collider's, or else
/// what it draws.
class PlaySoundByAnimation final : public Component {
 public:
  struct Entry : PlaySound {
    void Describe(Fields& f);

    std::string Key;
  };

  void Describe(Fields& f) override;

  void TriggerSound(const std::string& trigger);
  void PlaySound(const std::string& trigger, bool onOff);
  bool CanPlay() const { return _canPlay; }

 private:
  void OnWake() override;
  void OnFixedUpdate() override;
  const struct PlaySound* Find(const std::string& trigger) const;

  /// Keys and sounds side by side, as the template lists them.
  std::vector<Entry> _playSoundDictionary;
  Ref<Collider2D> _collider;
  bool _canPlay = false;
};
