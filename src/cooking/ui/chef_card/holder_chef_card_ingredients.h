#pragma once

#include <string>

#include "engine/render/sprite.h"

/// The pictures of the chef card's dishes and ingredients. They ship with the game in one sprite table, so they are
/// ready as soon as they are asked for; a name without a picture gives none.
namespace Holder_Chef_Card_Ingredients {

Sprite TryGetIngredientSprite(const std::string& ingredient);
/// The small round picture of an ingredient in rewards; the ingredient itself.
Sprite TryGetCoinSprite(const std::string& ingredient);
Sprite TryGetServedDishSprite(const std::string& dish);
Sprite TryGetPlateSprite(const std::string& dish);

}  // namespace Holder_Chef_Card_Ingredients
