#include "lobby/story/characters/play_sound_by_animation.h"

#include "engine/input/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/sound/game_sound_controller.h"

REGISTER_COMPONENT(PlaySoundByAnimation);

void PlaySound::Describe(Fields& f) {
  f("_Sfx", _Sfx);
  f("_BGM", _BGM);
  f("_Voice", _Voice);
}

void PlaySound::Play() const {
  const auto sound = GameSoundController::Instance();
  if (!sound) return;
  if (_Voice != VoiceSound::None) return sound->PlayVoice(_Voice);
  if (_BGM != BGM::None) return sound->PlayBGM(_BGM);
  sound->PlaySfx(_Sfx);
}

void PlaySound::Stop() const {
  const auto sound = GameSoundController::Instance();
  if (!sound) return;
  if (_BGM != BGM::None) return sound->PlayBGM();
  // A voice runs to its end; only the effect is stopped, the entry's voice or not.
  sound->StopSfx(_Sfx);
}

void PlaySoundByAnimation::Entry::Describe(Fields& f) {
  f("Key", Key);
  PlaySound::Describe(f);
}

void PlaySoundByAnimation::Describe(Fields& f) { f("_playSoundDictionary", _playSoundDictionary); }

void PlaySoundByAnimation::OnWake() { _collider = GetComponent<Collider2D>(); }

void PlaySoundByAnimation::OnFixedUpdate() {
  // Checked once a step rather than at each sound, since a walk asks for one every few frames.
  auto* camera = CameraController::Main();
  if (!camera) return;
  if (_collider) {
    _canPlay = _collider->WorldBounds().Overlaps(camera->GetCamera().WorldRect());
    return;
  }
  // Characters carry no collider, which would take the taps meant for the map behind them: what is drawn counts.
  _canPlay = false;
  for (const Ref<SpriteRenderer>& sprite : GetComponentsInChildren<SpriteRenderer>()) {
    if (sprite->WorldBounds().Overlaps(camera->GetCamera().WorldRect())) _canPlay = true;
  }
}

const PlaySound* PlaySoundByAnimation::Find(const std::string& trigger) const {
  for (const Entry& entry : _playSoundDictionary) {
    if (entry.Key == trigger) return &entry;
  }
  return nullptr;
}

void PlaySoundByAnimation::TriggerSound(const std::string& trigger) {
  if (const auto* sound = Find(trigger); sound && _canPlay) sound->Play();
}

void PlaySoundByAnimation::PlaySound(const std::string& trigger, bool onOff) {
  if (const auto* sound = Find(trigger); sound && _canPlay) onOff ? sound->Play() : sound->Stop();
}
