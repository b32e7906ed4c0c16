#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

class FoodPlace;

/// What the script driver's cook does at a wood stove and a smoker: keep the fire going under cooking food, lay trout
/// in, start the smoke and move smoked trout to the rack.
namespace CookSmokehouse {

/// Places that the cook leaves to this: they are tapped through their station.
bool OwnsPlace(const FoodPlace& place);
/// The next tap at these stations for the open orders, or nothing; `twice` asks for a second tap straight after.
Ref<Component> Step(const std::vector<std::string>& wanted, bool& twice);

}  // namespace CookSmokehouse
