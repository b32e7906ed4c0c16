#pragma once

#include <string>

#include "utils/cooking/audio_event.h"

/// Finds the music of a scene or a city by composing the name of its event.
namespace Resolver_Music {

AudioEvent GetMusicForActiveScene();
AudioEvent GetMusicForSceneName(const std::string& scene);
/// "Kitchen_Paris_2" has KitchenParis2Music, or else KitchenParisMusic.
AudioEvent GetMusicForSceneNameWithPrefix(const std::string& scene);
AudioEvent GetMapMusicForCity(const std::string& city);
AudioEvent GetMusicFromCityName(const std::string& city);

}  // namespace Resolver_Music
