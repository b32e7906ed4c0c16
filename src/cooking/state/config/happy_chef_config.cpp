/*
 * Describes the XML of the winning-streak event and loads it through the shared schedule loader,
 * whose answer tells whether the events' times are free of overlaps. Once an event is read, its
 * steps are sorted and numbered.
 */
#include "cooking/state/config/happy_chef_config.h"

#include <algorithm>

#include "cooking/state/config/event_validation.h"

void HappyChefConfig::BonusInfo::Describe(Fields& f) {
  f.Record("bonus", 1);
  f("name", BonusType);
  f("duration", Duration).IntroducedIn(1);
}

void HappyChefConfig::StepInfo::Describe(Fields& f) {
  f.Record("step");
  f("progress", Progress);
  f("bonus", Bonuses);
}

void HappyChefConfig::GoldVisitorInfo::Describe(Fields& f) {
  f.Record("gold_visitor");
  f("pause_level_timer", PauseLevelTimer);
  f("lock_visitors", LockVisitors);
  f("wait_timer_coef", WaitTimerCoef).AlwaysWritten();
  f("tip_coef", TipCoef).AlwaysWritten();
  f("order_count", OrderCount).AlwaysWritten();
}

void HappyChefConfig::EventInfo::Describe(Fields& f) {
  f.Record("event", 2);
  DescribeSchedule(f);
  f("ignore_custom_level", IgnoreCustomLevel);
  f("booster_time", BoosterTime).DeprecatedAfter(1);
  f("step", Steps).In("steps");
  f("gold_visitor", GoldVisitorInfo);
  f.AfterRead([this] {
    // Sorting has to come before numbering, or `Index` would not match the final position. Steps
    // read with progress 5, 2, 5 end up as 2, 5, 5 with indices 0, 1, 2, the two fives staying in
    // file order.
    std::ranges::stable_sort(Steps, {}, &StepInfo::Progress);
    for (int i = 0; i < std::ssize(Steps); ++i) Steps[i].Index = i;
  });
}

bool HappyChefConfig::Load(XmlNode root) { return LoadSchedule(*this, root, Events); }

void HappyChefConfig::Describe(Fields& f) {
  f.Record("root");
  f("common", Common);
  f("event", Events).In("events");
}
