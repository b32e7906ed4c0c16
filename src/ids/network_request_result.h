#pragma once

#include "base/enum.h"

/// How a request to the tournament service ended.
NAMED_ENUM(NetworkRequestResult, OK, SERVER_ERROR, CLIENT_ERROR, OTHER_ERROR);
