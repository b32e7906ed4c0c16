#pragma once

#include "engine/scene/component.h"
#include "utils/cooking/audio_event.h"

/// What picks the sound of handling a food.
namespace Checker_Audio {

NAMED_ENUM(SourceTypes, Cup, Plate, Paper, Sauce, Order, Garbage, Default, Soup, Buns, Fried, Ingredient, Berries,
           Catsup, Syrup, Flavoring);
NAMED_ENUM(AudioTypes, BeginDrag, EndDrag, Drop, BeginFry, Fry, Ready, Overcook);

}  // namespace Checker_Audio

namespace Helper_Audio_Event {

/// `Unknown`, which is silence, for most pairs.
AudioEvent GetAudioEvent(Checker_Audio::SourceTypes source, Checker_Audio::AudioTypes action);

}  // namespace Helper_Audio_Event

/// A sound with a channel of its own, which falls silent with its object.
class AudioLink final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void Play();
  void Stop();
  /// Authoring aids, behind the testers' gate: the event named as the object is, or a kitchen's usual food sounds.
  void ShakeDestination();
  void SetDefaultFoodReadySound() { SetByAuthor(AudioEvent::DefaultFoodSound_FoodReady); }
  void SetDefaultJuiceReadySound() { SetByAuthor(AudioEvent::DefaultFoodSound_JuiceReady); }
  void SetDefaultOvercookSound() { SetByAuthor(AudioEvent::DefaultFoodSound_Overcook); }
  void SetDefaultFrySound() { SetByAuthor(AudioEvent::DefaultFoodSound_Fry_1); }

  AudioEvent Event{};
  bool PlayOnAwake = false;
  bool Loop = false;

 private:
  void SetByAuthor(AudioEvent event);
  void OnEnable() override;
  void OnDisable() override { Stop(); }
};

/// What a food sounds like when it is dragged and dropped.
class AudioInfo final : public Component {
 public:
  void Describe(Fields& f) override { f("SourceType", SourceType); }

  Checker_Audio::SourceTypes SourceType = Checker_Audio::SourceTypes::Default;
};

/// Plays a kitchen's drag and drop sounds.
class Handler_Audio final : public Component {
 public:
  void Play(Checker_Audio::SourceTypes source, Checker_Audio::AudioTypes action) const;
};

/// Makes the button of its object click.
class Sound_Clicking final : public Component {
  void OnWake() override;
};
