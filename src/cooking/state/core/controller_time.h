/*
 * Hands out a stored snapshot of the time rather than reading a clock on every call. The plain
 * getters return the `_last` fields, so readers agree with each other until those fields are next
 * written. The testers' offset is moved through `MoveOffset`, whatever unit the caller counts in.
 */
#pragma once

#include <cstdint>

#include "cooking/state/core/controller_state.h"
#include "cooking/state/model/cooking_clock.h"

class ITimeCtrl;

/// The one clock of the cooking side: the server's time, worked out once a frame.
class Controller_Time final : public Controller_State<Controller_Time>, public ICookingClock {
 public:
  using Controller_State::Controller_State;

  void Init() override;
  void Load(XmlNode node) override;
  void Save(XmlNode node) override;
  void Update() override;
  void Reset() override;

  bool IsAvailable() const override { return _lastIsAvailable; }
  bool IsUnavailable() const override { return _lastIsUnavailable; }
  /// Meaningless until the time is available.
  DateTime InterpolatedTime() const override { return _lastInterpolatedTime; }
  DateTime TimeZoneTime() const override { return _lastTimeZoneTime; }
  /// Days since 1970.
  int InterpolatedDay() const;
  int TimeZoneInterpolatedDay() const;
  /// The last answer.
  DateTime ServerTime() const;
  /// Without the cheat offset.
  DateTime CleanInterpolatedTime() const;
  static int TimeZoneHoursOffset();
  DateTime FirstLaunchTime() const { return _firstLaunchTime; }

  int TimeCheatOffsetInSeconds() const { return _timeCheatOffset; }
  void SetTimeCheatOffsetInSeconds(int seconds);
  void AddSeconds(int count) { MoveOffset(count); }
  void AddMinutes(int count) { MoveOffset(int64_t{count} * 60); }
  void AddHours(int count) { MoveOffset(int64_t{count} * 3600); }
  // Widened before the multiplication: 30000 days are 2,592,000,000 seconds, which a 32-bit int
  // can't hold.
  void AddDays(int count) { MoveOffset(int64_t{count} * 86400); }

 private:
  void MoveOffset(int64_t seconds);
  void UpdateTimes();

  Ref<ITimeCtrl> _timeCtrl;
  int _timeCheatOffset = 0;
  DateTime _firstLaunchTime;
  DateTime _lastInterpolatedTime;
  DateTime _lastTimeZoneTime;
  // Until the first answer the clock reads as unavailable. The two flags are stored apart, so set
  // them together.
  bool _lastIsAvailable = false;
  bool _lastIsUnavailable = true;
};
