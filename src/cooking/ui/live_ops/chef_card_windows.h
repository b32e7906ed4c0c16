#pragma once

#include <string>

#include "cooking/state/config/chef_card_config.h"

/// The chef card's window, opened on whatever map or scene has the window manager.
namespace ChefCardWindows {

void OpenCard();
/// The prize box of one ingredient: the first tap opens it, the second pays it. No screen of ours opens it yet.
void OpenIngredientPrize(const ChefCardConfig::IngredientInfo& ingredient, int boxIndex);
/// The lobby's button goes to the town's map, whose chef card button then opens the card as a tap would.
void RequestOnMapOpen();
bool IsOpenRequested();
/// On a town map: announces an ingredient held in full that is not in the dish yet, once each. True if it did.
bool TryShowCompleted();
/// The ingredient that `TryShowCompleted` announced last.
const std::string& LastShownCompletedPrize();

}  // namespace ChefCardWindows
