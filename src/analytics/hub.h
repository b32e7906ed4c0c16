#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "analytics/parameters.h"

// The sinks, and what many reports share. Main thread only.
namespace AnalyticsController {

/// The moments that the attribution service has a token for.
enum class AdjustMoment {
  AdvertAccepted,
  RewardedAdvertEarned,
  LoginStarted,
  JewelsSpent,
  InventoryPress38,
  InventoryPress55,
  QuestCompleted,
  QuestMilestone1,
  QuestMilestone6,
  QuestMilestone10,
  QuestMilestone16,
};

/// Runs by itself once the first scene is open.
void RuntimeInit();

/// Leaves only the keys that need no profile.
void ClearParametersBase(Parameters& inst);
/// Leaves only the keys that nearly every event carries.
void ClearParameters(Parameters& inst);

/// To Firebase, which takes every value as text. Held until Firebase is ready, the first few hundred of them.
void LogEvent(std::string_view logEvent, const Parameters& parameters = {});
/// The same, ready or not.
void LogAppEvent_Firebase(std::string_view eventName, const Parameters& parameters = {});
/// Names the player to Firebase.
void SetUserId(std::string_view id);

/// To ThinkingData, where values keep their kinds.
void LogAppEvent_Ta(std::string_view eventName, const Parameters& parameters);
/// The service keeps only the first event with this check id.
void LogAppEvent_Ta_Once(std::string_view eventName, const Parameters& parameters, std::string_view firstCheckId);
/// With `once`, only those that the player does not have yet.
void LogAppEvent_Ta_UserSet(const Parameters& userProps, bool once);
void LogAppEvent_Ta_UserAdd(const Parameters& userProps);

std::string AdjustToken(AdjustMoment moment);
/// An empty token sends nothing.
void LogAdjustEvent(std::string_view logEvent);
void LogAppEvent_FB(std::string_view logEvent, const Parameters& parameters, std::optional<float> valueToSum = {});

const std::string& DeviceId();
/// Calendar days since the profile's first access; 0 without a profile.
int GetConnectedDays();
int GetConnectedDays(DateTime fromDays);
int GetSinceLastPay();

/// Marks the device, and the profile if there is one. The marked profile never plays the prelude again.
bool IsFirstPlay_V2();
/// The earlier form, which asks the profile alone.
bool IsFirstPlay();

}  // namespace AnalyticsController
