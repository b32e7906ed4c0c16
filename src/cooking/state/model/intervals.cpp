#include "cooking/state/model/intervals.h"

#include <algorithm>

#include "framework/xml/xml_node.h"

TimeDelta TimeInterval::IncreaseValue(TimeDelta value) const {
  return TimeDelta::FromSec(std::min(value.Sec() + Step.Sec(), Max.Sec()));
}

TimeDelta TimeInterval::DecreaseValue(TimeDelta value) const {
  return TimeDelta::FromSec(std::max(value.Sec() - Step.Sec(), Min.Sec()));
}

TimeDelta TimeInterval::LimitValue(TimeDelta value) const {
  // The bound on the top wins over the one below, should a tuning set them the wrong way round.
  return TimeDelta::FromSec(std::min(std::max(value.Sec(), Min.Sec()), Max.Sec()));
}

void TimeInterval::Describe(Fields& f) {
  f.Record("time_interval");
  f("start", Start).Format("sec");
  f("min", Min).Format("sec");
  f("max", Max).Format("sec");
  f("step", Step).Format("sec");
}
