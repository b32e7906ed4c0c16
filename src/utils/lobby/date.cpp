/*
 * Counts the seconds to a stamp and keeps a once-a-day marker in the preferences.
 */
#include "utils/lobby/date.h"

#include <string>

#include "base/math.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "platform/key_value_store.h"

namespace Date {

Moments& Stored() { return Global<Moments>(); }

int GetRemainingSecondsByStamp(int64_t timeStamp) {
  return Math::ToInt((FromUnixTime(timeStamp) - UtcNow()).TotalSeconds());
}

// Whole division gives day numbers: 86,399 is day 0 and 86,400 is day 1. A missing or unreadable
// entry counts as a new day.
bool IsNextDay(std::string_view key) {
  constexpr int64_t SecondsPerDay = 86'400;
  const auto stored = Strings::TryParseLong(KeyValueStore::Preferences().GetString(key));
  // Compared as numbers: a damaged entry may lie outside the calendar.
  if (stored && *stored / SecondsPerDay == ServiceUtcStamp() / SecondsPerDay) return false;
  // Asking uses up the day: a second call with the same key gives false.
  UpdateNextDayTime(key);
  return true;
}

void UpdateNextDayTime(std::string_view key) {
  KeyValueStore::Preferences().SetString(key, std::to_string(UtcNow().Date().ToUnixSeconds()));
  KeyValueStore::Preferences().Flush();
}

}  // namespace Date
