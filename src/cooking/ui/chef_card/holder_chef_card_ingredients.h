#pragma once

#include <string>

#include "base/object.h"
#include "engine/render/sprite.h"

class Item_Chef_Card_Dish;
class Item_Chef_Card_Ingredient;
class SceneObject;

/// The chef card's dish and ingredient templates, fetched from the bundle "chef_card" when first asked for and kept
/// for the process. Each is fetched once, whether it arrives or not; `ChefCard_ItemDownloaded` tells of each arrival.
/// Until an item is ready its accessors give none, except the pictures, which ship with the game and are taken from
/// the sprite table meanwhile, so that no view shows a blank while the templates arrive.
namespace Holder_Chef_Card_Ingredients {

inline constexpr const char* ContentBundleName = "chef_card";

void DownloadDish(const std::string& dish);
const Item_Chef_Card_Dish* TryGetDishItem(const std::string& dish);
/// No download was asked for.
bool IsDishLoaderEmpty(const std::string& dish);
bool IsDishLoaderReady(const std::string& dish);

void DownloadIngredient(const std::string& ingredient);
const Item_Chef_Card_Ingredient* TryGetIngredientItem(const std::string& ingredient);
bool IsIngredientLoaderEmpty(const std::string& ingredient);
bool IsIngredientLoaderReady(const std::string& ingredient);

Sprite TryGetIngredientSprite(const std::string& ingredient);
/// The small round picture of an ingredient in rewards.
Sprite TryGetCoinSprite(const std::string& ingredient);
Sprite TryGetDishPartIconSprite(const std::string& ingredient);
Ref<SceneObject> TryGetIngredientCookingClip(const std::string& ingredient);
Sprite TryGetServedDishSprite(const std::string& dish);
Sprite TryGetPlateSprite(const std::string& dish);
Ref<SceneObject> TryGetDishOpenClip(const std::string& dish);

}  // namespace Holder_Chef_Card_Ingredients
