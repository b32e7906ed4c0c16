/*
 * Binds machines, their upgrade levels and kits to config fields, then derives the playable levels
 * of a machine from the raw ones.
 */
#include "cooking/state/config/machine_info.h"

#include "framework/config/config.h"

void SubMachineInfo::Describe(Fields& f) {
  f.Record("level");
  f("time", Time).Format("ms").SkipDefault("0");
  f("portions", Portions).SkipDefault("0");
  // The skipped defaults here repeat the initial values in the header, in milliseconds; change
  // both together.
  f("min_temper_green", MinTemperGreen).Format("ms").SkipDefault("3000");
  f("max_temper_green", MaxTemperGreen).Format("ms").SkipDefault("8000");
}

void MachineInfo::Describe(Fields& f) {
  f.Record("machine", 1);
  f("kit", Kit);
  f("overcook_base", OvercookBase).Format("ms");
  f("produce_ratio", ProduceRatio).SkipDefault("1");
  f("min_cook_temper", MinCookTemper).Format("ms").SkipDefault("0");
  f("max_cook_temper", MaxCookTemper).Format("ms").SkipDefault("12000");
  f("description", Description).IntroducedIn(1).SkipDefault();
  f("level", LevelsRaw);
  f.AfterRead([this] {
    // Works on a copy, so `LevelsRaw` keeps the values as they were read.
    Levels = LevelsRaw;
    for (int i = 0; i < std::ssize(Levels); ++i) {
      // A third level (i = 2) with 0 portions gets 3, while one with 5 keeps 5.
      if (Levels[i].Portions < 1) Levels[i].Portions = i + 1;
    }
  });
}

void KitInfo::Describe(Fields& f) {
  f.Record("kit", 1);
  f("min_level", MinLevel).AlwaysWritten();
  f("description", Description).IntroducedIn(1).SkipDefault();
}
