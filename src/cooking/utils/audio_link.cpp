/*
 * Connects scene objects to the sound system in three ways. `AudioLink` plays a configured event
 * under its own identity so that it can be stopped again, `Handler_Audio` turns a food and an
 * action into a one-off sound through a fixed table, and `Sound_Clicking` hooks a button's click.
 */
#include "cooking/utils/audio_link.h"

#include "cooking/state/core/configs.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "framework/enums/enum_factory.h"
#include "utils/cooking/sound.h"

using Checker_Audio::AudioTypes;
using Checker_Audio::SourceTypes;

namespace {

struct HandlingSound {
  SourceTypes Source;
  AudioTypes Action;
  AudioEvent Event;
};

// Each source has at most one row, for either `Drop` or `EndDrag`. `Plate` with `EndDrag` gives
// `PlateEndDrag`, while `Plate` with `Drop` finds nothing. `Default` and `Buns` have no row, so
// they give `Unknown` for every action.
constexpr HandlingSound HandlingSounds[] = {
    {SourceTypes::Catsup, AudioTypes::Drop, AudioEvent::CatsupDrop},
    {SourceTypes::Order, AudioTypes::Drop, AudioEvent::OrderDrop},
    {SourceTypes::Soup, AudioTypes::Drop, AudioEvent::SoupDrop},
    {SourceTypes::Plate, AudioTypes::EndDrag, AudioEvent::PlateEndDrag},
    {SourceTypes::Sauce, AudioTypes::EndDrag, AudioEvent::SauceEndDrag},
    {SourceTypes::Paper, AudioTypes::EndDrag, AudioEvent::PaperEndDrag},
    {SourceTypes::Cup, AudioTypes::EndDrag, AudioEvent::CupEndDrag},
    {SourceTypes::Garbage, AudioTypes::Drop, AudioEvent::GarbageDrop},
    {SourceTypes::Fried, AudioTypes::Drop, AudioEvent::FriedDrop},
    {SourceTypes::Ingredient, AudioTypes::Drop, AudioEvent::IngredientDrop},
    {SourceTypes::Berries, AudioTypes::Drop, AudioEvent::BerriesDrop},
    {SourceTypes::Syrup, AudioTypes::Drop, AudioEvent::SyrupDrop},
    {SourceTypes::Flavoring, AudioTypes::Drop, AudioEvent::FlavoringDrop},
};

}  // namespace

REGISTER_COMPONENT(AudioLink);
REGISTER_COMPONENT(AudioInfo);
REGISTER_COMPONENT(Handler_Audio);
REGISTER_COMPONENT(Sound_Clicking);

// Scans from the top and returns the first match, so a second row for the same pair would never be
// reached.
AudioEvent Helper_Audio_Event::GetAudioEvent(SourceTypes source, AudioTypes action) {
  for (const HandlingSound& sound : HandlingSounds) {
    if (sound.Source == source && sound.Action == action) return sound.Event;
  }
  return AudioEvent::Unknown;
}

void AudioLink::Describe(Fields& f) {
  f("Event", Event);
  f("PlayOnAwake", PlayOnAwake);
  f("Loop", Loop);
}

void AudioLink::DescribeOperations(Operations& op) {
  op("Play", &AudioLink::Play);
  op("Stop", &AudioLink::Stop);
  op("ShakeDestination", &AudioLink::ShakeDestination);
  op("SetDefaultFoodReadySound", &AudioLink::SetDefaultFoodReadySound);
  op("SetDefaultJuiceReadySound", &AudioLink::SetDefaultJuiceReadySound);
  op("SetDefaultOvercookSound", &AudioLink::SetDefaultOvercookSound);
  op("SetDefaultFrySound", &AudioLink::SetDefaultFrySound);
}

// Overwrites `Event` with the one parsed from the object's name: an object called `SoupDrop` gets
// `AudioEvent::SoupDrop`. With the debug GUI off, the call changes nothing.
void AudioLink::ShakeDestination() {
  if (Configs::Current().EnableDebugGUI) Event = EnumFactory<AudioEvent>::Parse(GetObject().Name());
}

void AudioLink::SetByAuthor(AudioEvent event) {
  if (Configs::Current().EnableDebugGUI) Event = event;
}

// `this` identifies the sound in the pool, and `Stop` passes the same pointer to end it.
void AudioLink::Play() { Sound::PlayInPool(Event, this, Loop); }

void AudioLink::Stop() { Sound::StopInPool(this); }

// Runs on each enabling, not just the first, so with `PlayOnAwake` set the sound starts again
// after a disable, which stops it.
void AudioLink::OnEnable() {
  if (PlayOnAwake) Play();
}

void Handler_Audio::Play(SourceTypes source, AudioTypes action) const {
  Sound::Play(Helper_Audio_Event::GetAudioEvent(source, action));
}

// The object must carry a `Button`, since the result is dereferenced directly.
void Sound_Clicking::OnWake() {
  GetComponent<Button>()->OnClick.Add(this, [] { Sound::Play(AudioEvent::MenuClick); });
}
