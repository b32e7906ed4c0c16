#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "base/ordered_map.h"

/// The request that the settings' support button prepares.
namespace Wrapper_Tech_Support {

/// By the support service's field ids.
using CustomData = OrderedMap<int64_t, std::string>;

/// Says so when there is no connection; otherwise opens the maker's page. No support desk takes the request yet.
void ShowSupportPage(const std::optional<std::string>& contextOfSupportUsage = {});
/// Needs the cooking state.
CustomData SetupCustomData(const std::optional<std::string>& contextOfSupportUsage = {});
/// The support desk's time, by the daylight saving rule in force since 2007.
DateTime UtcToPacificTime(DateTime timeUtc);

}  // namespace Wrapper_Tech_Support
