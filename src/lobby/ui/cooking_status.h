#pragma once

/// What the lobby's HUD asks about the cooking mode, whose state may not have started yet.
namespace CookingStatus {

bool IsTutorialActive();
bool IsFactoryUnlocked();
/// Whether the player is still on the first levels, where the lobby hints at what to do next.
bool IsBeginner();

}  // namespace CookingStatus
