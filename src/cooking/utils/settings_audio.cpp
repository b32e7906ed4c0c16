/*
 * Keeps the music and sound mixer groups at full or muted volume according to the player's
 * switches, the app's focus and video adverts. Events bring the changes: a settings event sets its
 * own group, while a focus or advert event updates a shared flag and then recomputes both groups.
 */
#include "cooking/utils/settings_audio.h"

#include "base/singleton.h"
#include "cooking/state/core/controller_settings.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "events/advert_events.h"
#include "events/app_events.h"
#include "framework/events/event_manager.h"

namespace {

// Held outside the component so that the static `IsAppVisible` can answer without an instance.
// Until an event says otherwise, the app counts as visible.
struct Shared {
  Ref<Settings_Audio> Instance;
  bool AppFocus = true;
  bool VideoAd = false;
};

void Switch(AudioGroup group, bool isOn) {
  Audio::SetGroupDecibels(group, isOn ? Audio::FullDecibels : Audio::MutedDecibels);
}

}  // namespace

REGISTER_COMPONENT(Settings_Audio);

const Ref<Settings_Audio>& Settings_Audio::Instance() { return Global<Shared>().Instance; }

// Both conditions must hold. If focus is lost during an advert, the advert's end alone does not
// bring the sound back; focus must return too.
bool Settings_Audio::IsAppVisible() { return Global<Shared>().AppFocus && !Global<Shared>().VideoAd; }

void Settings_Audio::StopAllCurrentSound() {
  for (const Ref<AudioSource>& source : FindComponents<AudioSource>()) source->Stop();
}

void Settings_Audio::Describe(Fields& f) {
  f("MusicMixerGroup", MusicMixerGroup);
  f("SoundMixerGroup", SoundMixerGroup);
}

void Settings_Audio::OnStart() {
  EventManager::Subscribe(this, &Settings_Audio::OnMusicHadChanged);
  EventManager::Subscribe(this, &Settings_Audio::OnSoundsHadChanged);
  EventManager::Subscribe(this, &Settings_Audio::OnStateAppFocus);
  EventManager::Subscribe(this, &Settings_Audio::OnVideoAd);
  ApplySwitches();
  // `Instance` does not give this component before its subscriptions and first volumes are in
  // place.
  Global<Shared>().Instance = this;
}

// Mirrors `OnStart`: a handler added there needs its counterpart here, or events would go on to a
// destroyed component.
void Settings_Audio::OnDestroy() {
  EventManager::Unsubscribe(this, &Settings_Audio::OnMusicHadChanged);
  EventManager::Unsubscribe(this, &Settings_Audio::OnSoundsHadChanged);
  EventManager::Unsubscribe(this, &Settings_Audio::OnStateAppFocus);
  EventManager::Unsubscribe(this, &Settings_Audio::OnVideoAd);
}

void Settings_Audio::UpdateMusic(bool isOn) const { Switch(MusicMixerGroup, isOn); }

void Settings_Audio::UpdateSound(bool isOn) const { Switch(SoundMixerGroup, isOn); }

void Settings_Audio::ApplySwitches() const {
  const Ref<Controller_Settings>& settings = Controller_Settings::Instance();
  // Without a settings controller both groups are on.
  UpdateMusic(!settings || settings->MusicOn());
  UpdateSound(!settings || settings->SoundsOn());
}

void Settings_Audio::UpdateAllVolume() const {
  // Coming back into view restores the player's own choice, so music that was switched off stays
  // off.
  if (IsAppVisible()) return ApplySwitches();
  UpdateMusic(false);
  UpdateSound(false);
}

void Settings_Audio::OnMusicHadChanged(const Settings_MusicChange& e) { UpdateMusic(e.Enabled); }

void Settings_Audio::OnSoundsHadChanged(const Settings_SoundChange& e) { UpdateSound(e.Enabled); }

void Settings_Audio::OnStateAppFocus(const State_AppFocus& e) {
  Global<Shared>().AppFocus = e.Focus;
  UpdateAllVolume();
}

void Settings_Audio::OnVideoAd(const VideoAd& e) {
  Global<Shared>().VideoAd = e.IsTryPlay;
  UpdateAllVolume();
}
