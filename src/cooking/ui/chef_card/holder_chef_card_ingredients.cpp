#include "cooking/ui/chef_card/holder_chef_card_ingredients.h"

namespace Holder_Chef_Card_Ingredients {
namespace {

Sprite Named(const std::string& name) { return name.empty() ? Sprite() : Sprite::Find("pass_events/" + name); }

}  // namespace

Sprite TryGetIngredientSprite(const std::string& ingredient) { return Named(ingredient); }

Sprite TryGetCoinSprite(const std::string& ingredient) { return Named(ingredient); }

Sprite TryGetServedDishSprite(const std::string& dish) { return Named(dish + "_dish"); }

Sprite TryGetPlateSprite(const std::string& dish) { return Named(dish + "_plate"); }

}  // namespace Holder_Chef_Card_Ingredients
