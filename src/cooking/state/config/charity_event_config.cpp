/*
 * Reads the charity events and turns each one's points into a curve that can be asked for any
 * hour. Points is the stored form and Line the derived one, rebuilt after reading, so a later
 * change to Points does not reach Line by itself.
 */
#include "cooking/state/config/charity_event_config.h"

#include <cmath>
#include <iterator>

#include "cooking/state/config/event_validation.h"

void CharityEventConfig::Point::Describe(Fields& f) {
  f.Record("point");
  f("key", Key);
  f("value", Value);
}

// With points 0 at hour 0 and 100 at hour 10, hour 4 lies 0.4 of the way and gives 40.
float CharityEventConfig::ProgressLine::Evaluate(float hours) const {
  if (_values.empty()) return 0;
  // The first point strictly later than the given hour. An hour that falls on a point thus starts
  // from that point's value, and the divisor below is not 0, because map keys differ.
  const auto next = _values.upper_bound(hours);
  // Has to come before std::prev, which cannot step back from the first element.
  if (next == _values.begin()) return static_cast<float>(next->second);
  const auto [fromTime, fromValue] = *std::prev(next);
  if (next == _values.end()) return static_cast<float>(fromValue);
  // In double, because the caller truncates: a whole value must not come out just below itself.
  return static_cast<float>(std::lerp(fromValue, next->second, double{hours - fromTime} / (next->first - fromTime)));
}

void CharityEventConfig::RankInfo::Describe(Fields& f) {
  f.Record("rankInfo");
  f("percent", Percent);
  f("leastPoint", LeastPoint);
  f("reward", Reward);
}

void CharityEventConfig::EventInfo::Describe(Fields& f) {
  f.Record("event", 1);
  DescribeSchedule(f);
  f("target", Target);
  f("step", Steps).In("steps");
  f("point", Points).In("points");
  f("rankInfo", RankInfos).In("rankInfos");
  f.AfterRead([this] {
    // Emptied first, because Add keeps the earlier value for a time it already holds, and a second
    // read would otherwise leave old points in the curve.
    Line = {};
    for (const Point& point : Points) Line.Add(point);
  });
}

bool CharityEventConfig::Load(XmlNode root) { return LoadSchedule(*this, root, Events); }

void CharityEventConfig::Describe(Fields& f) {
  f.Record("root");
  f("common", Common);
  f("event", Events).In("events");
}
