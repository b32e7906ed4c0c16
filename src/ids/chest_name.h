#pragma once

#include "base/enum.h"

/// The four chests, each filled by its own kind of ticket.
NAMED_ENUM(ChestName, Bronze, Silver, Golden, Diamond);
