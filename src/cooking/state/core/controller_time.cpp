/*
 * Reads the time from one of three sources, picked in Init, and keeps a copy of it for the frame
 * with the cheat offset added. Update moves the source on first and then refreshes the copies, so
 * readers within a frame agree.
 */
#include "cooking/state/core/controller_time.h"

#include <algorithm>
#include <climits>

#include "base/math.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/features.h"
#include "cooking/state/core/time_sources.h"
#include "events/app_events.h"
#include "framework/time/time_utils.h"

REGISTER_STATE_CONTROLLER(Controller_Time);

void Controller_Time::Init() {
  if (!Configs::Current().EnableNetworkTime) {
    _timeCtrl = MakeRef<Ctrl_Local_Time>();
  } else if (Features::BrainCloudTime()) {
    _timeCtrl = MakeRef<Ctrl_Brain_Cloud_Time>();
  } else {
    _timeCtrl = MakeRef<Ctrl_Network_Time>();
  }
  // Fills the copies at once, so they can be read before the first Update.
  UpdateTimes();
}

void Controller_Time::Load(XmlNode node) {
  _timeCheatOffset = node.GetAttrValue("time_cheat_offset", _timeCheatOffset);
  _firstLaunchTime = node.GetAttrValue("first_launch", _firstLaunchTime);
}

void Controller_Time::Save(XmlNode node) {
  node.AddAttrValue("time_cheat_offset", _timeCheatOffset);
  node.AddAttrValue("first_launch", _firstLaunchTime);
}

void Controller_Time::Update() {
  _timeCtrl->Update();
  UpdateTimes();
}

void Controller_Time::Reset() {
  Controller_State::Reset();
  // The source exists only after Init.
  if (_timeCtrl) _timeCtrl->Reset();
}

void Controller_Time::UpdateTimes() {
  _lastInterpolatedTime = CleanInterpolatedTime().AddSeconds(_timeCheatOffset);
  _lastTimeZoneTime = _lastInterpolatedTime.AddHours(TimeZoneHoursOffset());

  const bool wasAvailable = _lastIsAvailable;
  _lastIsAvailable = _timeCtrl->IsAvailable();
  _lastIsUnavailable = _timeCtrl->IsUnavailable();
  // Fired after the copies are refreshed, so listeners read the new values.
  if (_lastIsAvailable != wasAvailable) EventManager::Fire(Controller_Time_AvailabilityChanged{_lastIsAvailable});

  // MinValue stands for not yet set, so the first launch is stamped once, cheat offset included.
  if (_lastIsAvailable && _firstLaunchTime == DateTime::MinValue()) {
    _firstLaunchTime = _lastInterpolatedTime;
    Owner->Save();
  }
}

int Controller_Time::InterpolatedDay() const { return TimeUtils::GetDateTimeDay(_lastInterpolatedTime); }

int Controller_Time::TimeZoneInterpolatedDay() const { return TimeUtils::GetDateTimeDay(_lastTimeZoneTime); }

DateTime Controller_Time::ServerTime() const { return _timeCtrl->ServerTime().AddSeconds(_timeCheatOffset); }

DateTime Controller_Time::CleanInterpolatedTime() const { return _timeCtrl->InterpolatedTime(); }

// Whole hours only: an offset of 5:45 counts as 6.
int Controller_Time::TimeZoneHoursOffset() { return Math::RoundToInt(Clock::UtcOffset().TotalHours()); }

void Controller_Time::SetTimeCheatOffsetInSeconds(int seconds) {
  // ServerTime shows the new offset at once, the copies after the next UpdateTimes.
  _timeCheatOffset = seconds;
  Owner->Save();
}

void Controller_Time::MoveOffset(int64_t seconds) {
  // Added in 64 bits and then clamped: 2000000000 plus 1000000000 gives 2147483647 instead of
  // overflowing.
  SetTimeCheatOffsetInSeconds(static_cast<int>(std::clamp<int64_t>(_timeCheatOffset + seconds, INT_MIN, INT_MAX)));
}
