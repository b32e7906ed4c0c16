#pragma once

#include <string>

/// What the region popup keeps on this device across launches: the last finished level for which it has played the
/// unlock animation, and the one for which it has flown the key. Each is written to the preferences at once.
namespace Constants {

std::string RegionUnlock();
void SetRegionUnlock(std::string level);
std::string RegionGetTicket();
void SetRegionGetTicket(std::string level);

}  // namespace Constants
