#pragma once

#include "base/task.h"

/// What the first popups of a session would otherwise load in the frame they open: their templates, the pictures of
/// the board items that the item popups show whole chains of, and those of the screen that covers a level's start.
/// Awaited under the loading screen.
namespace ViewPreload {

Task<> LoadAhead();

}  // namespace ViewPreload
