/*
 * Binds the marathon event to its config, adding steps and a consolation prize to the schedule and
 * prize fields that it shares with other events, and loads through the shared schedule routine.
 */
#include "cooking/state/config/marathon_config.h"

#include "cooking/state/config/event_validation.h"

void MarathonConfig::LoseRewardInfo::Describe(Fields& f) {
  f.Record("lose_reward");
  f("min_level", MinLevel);
  DescribePrize(f);
}

void MarathonConfig::EventInfo::Describe(Fields& f) {
  f.Record("event");
  DescribeSchedule(f);
  f("step", Steps).In("steps");
  f("lose_reward", LoseRewardInfo);
}

bool MarathonConfig::Load(XmlNode root) { return LoadSchedule(*this, root, Events); }

void MarathonConfig::Describe(Fields& f) {
  f.Record("root");
  f("common", Common);
  f("event", Events).In("events");
}
