#pragma once

/// Switches to the board screen and opens the season board there; forced, it does not wait for a switch under way.
void EnterSeasonBoard(bool force = false);
/// Back to the steps once the pass is bought, with the pass's guide when the after-event guide offered it.
void SeasonPassAfterPurchase();
