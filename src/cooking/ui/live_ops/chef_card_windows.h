#pragma once

#include <string>

/// The chef card's window, opened on whatever map or scene has the window manager.
namespace ChefCardWindows {

void OpenCard();
/// The lobby's button goes to the town's map, whose chef card button then opens the card as a tap would.
void RequestOnMapOpen();
bool IsOpenRequested();
/// On a town map: announces an ingredient held in full that is not in the dish yet, once each. True if it did.
bool TryShowCompleted();
/// The ingredient that `TryShowCompleted` announced last.
const std::string& LastShownCompletedPrize();

}  // namespace ChefCardWindows
