#pragma once

#include "app/options.h"

/// Runs the game, a script or the content check, as the options say, and leaves nothing behind.
ExitStatus RunProgram(const Options& options);
