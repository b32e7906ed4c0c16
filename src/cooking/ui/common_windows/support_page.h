#pragma once

#include "framework/context/service_settings.h"
#include "platform/device.h"

/// The maker's help page. While the settings name none, the buttons that lead there stay hidden.
namespace SupportPage {

inline std::string Address() { return ServiceSettings::Current().GetString("support_url"); }
inline bool Exists() { return !Address().empty(); }
inline void Open() { Device::Current().OpenUrl(Address()); }

}  // namespace SupportPage
