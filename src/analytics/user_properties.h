#pragma once

#include <string>
#include <string_view>

// What ThinkingData knows of the device and the player, beside the events.
namespace AnalyticsController {

/// Off until the login is reported. Gates the player's state in the super properties, and the quit report.
void SetCanLogUserData(bool canLog);

void SetupSuperProperties();
void UpdateSuperPropertiesEventTime();
void SetSuperPropertiesFromLogin();
void LogDeviceActiviate();
/// The purchase report sets these properties itself.
inline void UpdateTaUserPaymentInfo() {}
void UpdateTaUserBannedStatus(std::string_view status);
/// Sends nothing unless the lobby and the cooking state are both there.
void OnQuit();

/// Logs a build description that cannot be read, and gives the empty text.
std::string ReadBuildNumber();

}  // namespace AnalyticsController
