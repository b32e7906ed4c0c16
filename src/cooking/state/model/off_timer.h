#pragma once

#include "base/date_time.h"
#include "framework/time/time_delta.h"
#include "framework/xml/xml_node.h"

/// A countdown that keeps running while the game is closed: a start and a period. Its owner polls it.
struct OffTimer {
  /// These two start now.
  OffTimer() : OffTimer(TimeDelta()) {}
  explicit OffTimer(TimeDelta deltaTime) : OffTimer(CurrentTime(), deltaTime) {}
  OffTimer(DateTime startTime, TimeDelta deltaTime) : StartTime(startTime), DeltaTime(deltaTime) {}
  static OffTimer Zero() { return {}; }

  /// Server time when it is known, the device's otherwise.
  static DateTime CurrentTime();
  static DateTime CurrentTimeZoneTime();
  DateTime CurrentTimerTime() const { return UseTimeZone ? CurrentTimeZoneTime() : CurrentTime(); }
  /// False until the clock has settled on the server's or the device's time; until then no timer ends.
  static bool IsAvailable();

  /// After loading: a timer that was never set starts now, a loaded one keeps its start.
  void PostInit(TimeDelta deltaTime);
  void PostInit(DateTime startTime, TimeDelta deltaTime, bool useTimeZone);
  void ResetToCurrent() { StartTime = CurrentTimerTime(); }
  void UpdateDelta(TimeDelta deltaTime) { DeltaTime = deltaTime; }
  void UpdateTime(DateTime startTime) { StartTime = startTime; }

  bool Ended() const;
  /// Moves the start past the periods that have ended, and tells how many they were.
  int CheckAndRewind();
  /// Until the period ends; negative after that.
  TimeDelta NextTickDelta() const;

  /// What the node lacks stays as it is.
  void Load(XmlNode node);
  void Save(XmlNode node) const;

  DateTime StartTime;
  /// Zero while the timer is not set.
  TimeDelta DeltaTime;
  /// Runs on local rather than universal time. Not saved.
  bool UseTimeZone = false;
};
