/*
 * Maps the achievement definitions to their config fields, from the whole list down to the steps
 * and parameters of each achievement, then completes the entries once they are read.
 */
#include "cooking/state/config/achievements_info.h"

void AchievementParam::Describe(Fields& f) {
  f.Record("param");
  f("value", Value);
  f("regionId", RegionId).SkipDefault("");
}

void AchievementLevel::Describe(Fields& f) {
  f.Record("level");
  f("count", MaxValue);
  f("gameCenterId", GameCenterId).SkipDefault("");
  f("reward", Reward).SkipDefault();
}

void AchievementInfo::Describe(Fields& f) {
  f.Record("achievement");
  f("type", Type);
  f("param", Params);
  f("level", Levels);
}

void AchievementsInfo::Describe(Fields& f) {
  f.Record("achievements");
  f("reward", Rewards).In("rewards");
  f("achievement", Achievements);
  f.AfterRead([this] {
    // A definition without a name can be neither saved nor looked up.
    Achievements.Remove(std::string());
    // Copies the key into the entry, so that code holding only the info still knows its name.
    for (auto& [name, info] : Achievements) info.Name = name;
  });
}
