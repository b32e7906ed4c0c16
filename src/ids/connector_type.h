#pragma once

#include "base/enum.h"

/// The ways of logging in to the social back end.
NAMED_ENUM(ConnectorType, None, Anonymous, Facebook, Rave);
