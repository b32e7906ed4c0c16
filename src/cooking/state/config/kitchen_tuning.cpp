/*
 * Describes the XML of the combo payouts, the waiter booster's delays and the replay limits.
 */
#include "cooking/state/config/kitchen_tuning.h"

void BoostLevelReward::Describe(Fields& f) {
  f.Record("boost_level_rewards");
  f("level", Rewards);
}

void ComboInfo::Describe(Fields& f) {
  f.Record("combo");
  f("time", Time).Format("sec");
  f("level", LevelRewards).CustomValue("OnlyGoldPriceInfo");
  // The boosted payouts are also called `level`; having a record of their own keeps them apart
  // from the normal ones.
  f("boost_level_rewards", BoostLevelReward);
}

void AutoserveInfo::Describe(Fields& f) {
  f.Record("autoserve");
  f("after_combain_delay", AfterCombainDelay).AlwaysWritten();
  f("min_treshold", MinTreshold).AlwaysWritten();
  f("apply_delay", ApplyDelay).AlwaysWritten();
}

void ReplayInfo::Describe(Fields& f) {
  f.Record("replay");
  f("max_rand_levels", MaxRandLevels);
  f("every_complete_levels", EveryCompleteLevels);
}
