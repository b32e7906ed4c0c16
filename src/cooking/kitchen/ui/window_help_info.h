#pragma once

#include "cooking/ui/windows/controller_window.h"

/// What each booster of a level does. The pause window opens it, since the lobby's own list needs the lobby.
class Window_Help_Info final : public Window_Base {};
