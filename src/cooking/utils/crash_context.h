#pragma once

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "framework/log/crash_logger.h"

/// The keys that tell a crash report about the player and the game. None needs its controller to exist.
namespace Info_Cooking_Crash {

using Values = OrderedMap<std::string, std::string>;
using Producers = OrderedMap<std::string, std::function<std::string()>>;

inline constexpr const char* UserIdKey = "rave_id";

void AddCommonBlockInfo(Values& keyValues);
void AddCommonMainThreadBlockInfo(Producers& keyValues);

void AddAds(std::vector<std::string>& list);
void AddPurchases(std::vector<std::string>& list);
inline std::string GetAdNetwork() { return {}; }
void GetExpectedSpendingTier(Values& keyValues);
void GetActualSpendingTier(Values& keyValues);

}  // namespace Info_Cooking_Crash

/// The game's crash logger: it attaches those keys to whatever it records.
class Logger_Cooking_Crashlytics final : public CrashlyticsLogger {
 public:
  Logger_Cooking_Crashlytics();

 private:
  ExtendedInfo UpdateInfo() override;

  const std::thread::id _gameThread = std::this_thread::get_id();
};
