#pragma once

class Controller_Window;

/// The chef's pass's windows of the moments a player meets on a town map.
namespace BattlePassMapWindows {

/// As a town map opens: the end of a pass with what it left, or else a point just reached. True if it opened one.
bool TryShowDue();

/// The track's window, unless another window is in the way.
void OpenTrack();

/// Whether the window is the track's, which a window of its type without the track is not.
bool HasTrack(const Controller_Window& window);

/// Scrolls the track's window to its last reward point.
void ShowLastPosition(Controller_Window& window);

}  // namespace BattlePassMapWindows
