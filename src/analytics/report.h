#pragma once

// What the event families are written with. Features include analytics_controller.h instead.

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "analytics/hub.h"
#include "analytics/report_sources.h"

namespace AnalyticsController {

/// A key with its value, or with the way to read it when the event is sent.
struct Entry {
  using Reader = ParameterValue (*)(std::string_view eventName);

  Entry(std::string_view key, ParameterValue value) : Key(key), Value(std::move(value)) {}
  /// The same value under another key.
  Entry(std::string_view key, const Entry& other) : Key(key), Value(other.Value), Read(other.Read) {}
  static Entry Late(std::string_view key, Reader read);

  std::string_view Key;
  ParameterValue Value;
  Reader Read = nullptr;
};

/// The keys of one event, in order.
class Entries : public std::vector<Entry> {
 public:
  Entries() = default;
  Entries(std::initializer_list<Entry> entries) : vector(entries) {}

  Entries& operator+=(const Entries& more);
  friend Entries operator+(Entries first, const Entries& second) { return std::move(first += second); }
};

// The keys that many events carry.
extern const Entry UserLevel, EverPaid, ConnectedDays, DevicePlatform, Uid, UpperDeviceId, CaUid;
extern const Entry TaskSequence, EventPast, EventTime, EventDay, TotalPlayTime, EnergyCount, QuestClearCount;
/// Counts this event in the profile, and reports the count.
extern const Entry RunningCount;
/// Level, paid flag and connected days.
Entries PlayerBlock();

/// The common keys with these on top. Needs the profile.
Parameters WithCommon(std::string_view eventName, const Entries& entries);
/// These two send `WithCommon`, or nothing while there is no profile.
void ToFirebase(std::string_view eventName, const Entries& entries = {});
void ToThinkingData(std::string_view eventName, const Entries& entries);

inline ReportSources& Sources() { return ReportSources::Current(); }
inline bool HasProfile() { return Sources().HasProfile(); }
/// Whether the lobby's save controller is there too.
inline bool HasSavedProfile() { return HasProfile() && Sources().HasOpenedLobby(); }
/// These two throw without a profile.
inline ReportSources::PlayerFacts Player() { return Sources().Player(); }
inline AppEventDataLocal& Counters() { return Sources().Counters(); }

/// From midnight to midnight.
inline int DaysBetween(DateTime from, DateTime to) { return (to.Date() - from.Date()).Days(); }
int DaysSince(DateTime start);
inline const char* YesNo(bool flag) { return flag ? "YES" : "NO"; }
/// What a nickname change counts as, after so many earlier ones.
const char* NicknameChangeText(int earlierChanges);

/// Looks up the text under which a value is reported.
template <class E>
std::string_view TextOf(E value, std::initializer_list<std::pair<E, const char*>> texts, std::string_view fallback) {
  for (const auto& [known, text] : texts) {
    if (known == value) return text;
  }
  return fallback;
}

}  // namespace AnalyticsController
