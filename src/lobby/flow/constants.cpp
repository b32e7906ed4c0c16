/*
 * Keeps two strings in the device preferences, each under its own fixed key, with no copy held
 * here, so each getter call asks the storage again.
 */
#include "lobby/flow/constants.h"

#include "framework/storage/device_storage.h"

namespace {

// Values saved by earlier launches are found by these exact strings; renaming one loses them.
constexpr const char* RegionUnlockKey = "Constants_RegionUnlock";
constexpr const char* RegionGetTicketKey = "Constants_RegionGetTicket";

}  // namespace

std::string Constants::RegionUnlock() { return PreferencesStorage().GetString(RegionUnlockKey); }
void Constants::SetRegionUnlock(std::string level) {
  PreferencesStorage().SetString(RegionUnlockKey, std::move(level));
}
std::string Constants::RegionGetTicket() { return PreferencesStorage().GetString(RegionGetTicketKey); }
void Constants::SetRegionGetTicket(std::string level) {
  PreferencesStorage().SetString(RegionGetTicketKey, std::move(level));
}
