/*
 * Maps scene names to music events. A name is split at underscores; kitchen and upgrade scenes
 * compose an event name from all their pieces, while other scenes use just the city piece. In both
 * paths a table of exceptions is searched before the composed name is parsed, so a table row wins
 * over an event that happens to match.
 */
#include "utils/cooking/resolver_music.h"

#include "base/strings.h"
#include "engine/scene/scenes.h"
#include "framework/enums/enum_factory.h"

namespace {

using Factory_Audio_Event = EnumFactory<AudioEvent>;

constexpr std::pair<std::string_view, AudioEvent> IrregularMapMusic[] = {
    {"", AudioEvent::ExtraMapMusic},
    {"NewYork", AudioEvent::NewYorkMapMusic},
    {"Paris", AudioEvent::ParisMapMusic},
    {"Rome", AudioEvent::RomeMapMusic},
    {"Halloween2019", AudioEvent::HalloweenEventMusic},
    {"Halloween2020", AudioEvent::HalloweenEventMusic},
    {"StValentinesDay2020", AudioEvent::StValentines2020Music},
    {"LarkHollow", AudioEvent::ExtraMapMusic},
};

/// Kitchens lent to an event's town play the tune of the kitchen that they are.
constexpr std::pair<std::string_view, AudioEvent> BorrowedKitchenMusic[] = {
    {"KitchenLarkHollow", AudioEvent::KitchenNewYork0Music},
};

/// Prefix, city and region; those that the name lacks are empty.
std::vector<std::string> PiecesOf(const std::string& scene) {
  std::vector<std::string> pieces = Strings::Split(scene, '_');
  // Pads short names so that callers may index all three pieces, and drops any beyond the third.
  pieces.resize(3);
  return pieces;
}

}  // namespace

AudioEvent Resolver_Music::GetMusicForActiveScene() { return GetMusicForSceneName(Scenes::Active().Name()); }

AudioEvent Resolver_Music::GetMusicForSceneName(const std::string& scene) {
  if (scene.starts_with("Kitchen_") || scene.starts_with("Upgrades_")) return GetMusicForSceneNameWithPrefix(scene);
  // "Map_Paris" passes on "Paris", which the table turns into ParisMapMusic.
  return GetMapMusicForCity(PiecesOf(scene)[1]);
}

AudioEvent Resolver_Music::GetMusicForSceneNameWithPrefix(const std::string& scene) {
  // Matters for direct callers; GetMusicForSceneName passes on names that have a prefix.
  if (scene.empty()) return AudioEvent::ExtraMapMusic;
  const std::vector<std::string> pieces = PiecesOf(scene);
  const std::string place = pieces[0] + pieces[1];
  // The region is not compared, so "Kitchen_LarkHollow_1" and "Kitchen_LarkHollow_2" share one
  // tune. "Upgrades_LarkHollow" does not match, as the prefix is part of the key.
  for (const auto& [name, music] : BorrowedKitchenMusic) {
    if (name == place) return music;
  }
  if (const auto own = Factory_Audio_Event::TryParse(place + pieces[2] + "Music", true)) return *own;
  return Factory_Audio_Event::Parse(place + "Music");
}

AudioEvent Resolver_Music::GetMapMusicForCity(const std::string& city) {
  for (const auto& [name, music] : IrregularMapMusic) {
    if (name == city) return music;
  }
  return GetMusicFromCityName(city);
}

AudioEvent Resolver_Music::GetMusicFromCityName(const std::string& city) {
  // A city without an event of its own falls back to ExtraMapMusic.
  return Factory_Audio_Event::Parse(city + "Music", AudioEvent::ExtraMapMusic);
}
