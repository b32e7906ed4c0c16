/*
 * Lists the XML fields that timed events and prizes share; derived records call the protected
 * helpers from their own `Describe`, once `Record` has named the element.
 */
#include "cooking/state/config/scheduled_event.h"

void CommonEventInfo::Describe(Fields& f) {
  f.Record("common");
  f("unlock_level", UnlockLevel);
  f("isPause", IsPause).SkipDefault("false");
}

void TimeWindow::DescribeWindow(Fields& f, const char* durationUnit) {
  f("start", Start);
  // The unit is the caller's choice, and hours unless it passes another.
  f("duration", Duration).Format(durationUnit);
}

void ScheduledEvent::DescribeSchedule(Fields& f, const char* durationUnit) {
  f("name", Name);
  DescribeWindow(f, durationUnit);
}

void EventPrize::DescribePrize(Fields& f) {
  f("reward", Reward);
  f("immortality", Immortality);
}

void EventStepInfo::Describe(Fields& f) {
  f.Record("step");
  f("level_count", LevelCount);
  DescribePrize(f);
}

void EventValueStepInfo::Describe(Fields& f) {
  f.Record("step");
  f("value", Value);
  DescribePrize(f);
}
