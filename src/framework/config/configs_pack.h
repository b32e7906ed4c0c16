#pragma once

#include "base/enum.h"
#include "framework/enums/enum_factory.h"

/// The archives in which configs are published. Only Events and Purchases are ever downloaded.
NAMED_ENUM(ConfigsPack, Configs, Balance, Events, Purchases, Locales, Version, Testing);
using Factory_Configs_Pack = EnumFactory<ConfigsPack>;
