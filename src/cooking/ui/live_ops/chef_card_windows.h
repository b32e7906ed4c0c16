#pragma once

/// The chef card's window, opened on whatever map or scene has the window manager.
namespace ChefCardWindows {

void OpenCard();

}  // namespace ChefCardWindows
