/*
 * Describes the grind settings of a city, a region and the game.
 */
#include "cooking/state/config/grind_info.h"

#include <cmath>

void GrindCityInfo::Describe(Fields& f) {
  f.Record("grind");
  f("wait", Wait).Format("sec");
}

// The tolerance lets a multiplier such as 1.0005 pass for 1, while 1.01 does not. A `MinLevel` of
// 0 is not the default.
bool GrindLevelInfo::IsDefault() const { return MinLevel == -1 && std::abs(CostMultiplier - 1) < 0.001f; }

void GrindLevelInfo::Describe(Fields& f) {
  f.Record("grind_level");
  f("min_level", MinLevel).SkipDefault("-1");
  f("cost_multiplier", CostMultiplier).SkipDefault("1");
}

void GrindInfo::Describe(Fields& f) {
  f.Record("grind");
  f("enabled", Enabled);
  f("level_time", LevelTime).Format("sec");
  f("reward", Rewards).In("rewards");
  f("wait", Wait).Format("sec");
  f("min_price", MinPrice);
  f("max_price", MaxPrice);
  f("sublevel", Templates);
  // `TipTimer` is not among these fields, so reading leaves it alone.
  f("speed_up_time", SpeedUpTime);
}
