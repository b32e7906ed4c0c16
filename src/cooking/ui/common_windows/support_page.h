#pragma once

#include "cooking/utils/utils_platform.h"
#include "framework/context/service_settings.h"

/// The maker's help page. While the settings name none, the buttons that lead there stay hidden.
namespace SupportPage {

inline std::string Address() { return ServiceSettings::Current().GetString("support_url"); }
inline bool Exists() { return !Address().empty(); }
inline void Open() { Utils_Platform::OpenAppOrURL(Address()); }

}  // namespace SupportPage
