#pragma once

/// Asks the player for advertising consent through the device's form, and starts the adverts once it is given.
namespace UserMessagingPlatformManager {

/// The advert manager's start-up allows the form from now on. A form that consent still requires loads at once,
/// even when the consent information came earlier.
void SetCanAskUser();
bool CanAskUser();
/// Reads the consent information; the game's start runs it.
void Start();

}  // namespace UserMessagingPlatformManager
