/*
 * Describes the calendar's config fields: shared settings and a list of scheduled events, each
 * with its rewards by day. `Load` leaves the reading to `LoadSchedule`, which is given `Events` as
 * the list to work on.
 */
#include "cooking/state/config/advent_calendar_config.h"

#include "cooking/state/config/event_validation.h"

void AdventCalendarConfig::FixedRewardsInfo::Describe(Fields& f) {
  f.Record("day");
  f("count", Count);
  f("reward", Reward);
}

void AdventCalendarConfig::FixedRewardsDayInfo::Describe(Fields& f) {
  f.Record("rewards");
  f("day", Days);
}

void AdventCalendarConfig::EventInfo::Describe(Fields& f) {
  f.Record("event", 1);
  DescribeSchedule(f);
  f("decorations", Decorations).IntroducedIn(1);
  f("rewards", Rewards);
}

bool AdventCalendarConfig::Load(XmlNode root) { return LoadSchedule(*this, root, Events); }

void AdventCalendarConfig::Describe(Fields& f) {
  f.Record("root");
  f("common", Common);
  f("event", Events).In("events");
}
