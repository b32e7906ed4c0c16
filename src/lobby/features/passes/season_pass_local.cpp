/*
 * Ties the ten public fields of a season record to names, and resets the same ten in place.
 */
#include "lobby/features/passes/season_pass_local.h"

void SeasonPassLocal::Describe(Fields& f) {
  f("Name", Name);
  f("Exp", Exp);
  f("StartTime", StartTime);
  f("EndTime", EndTime);
  f("IsVip", IsVip);
  f("UnlockStep", UnlockStep);
  f("GetRewardStep", GetRewardStep);
  f("GetRewardStepVip", GetRewardStepVip);
  f("QuestOpened", QuestOpened);
  f("QuestCompleted", QuestCompleted);
  f.KeepUnknown(_unknown);
}

// A new per-season field needs its reset here too, or its value outlives the season; `_unknown`
// stays as it is.
void SeasonPassLocal::Clear() {
  Exp = 0;
  UnlockStep = 0;
  Name.clear();
  StartTime = DateTime::MinValue();
  EndTime = DateTime::MinValue();
  IsVip = false;
  GetRewardStep.Clear();
  GetRewardStepVip.Clear();
  QuestOpened.Clear();
  QuestCompleted.Clear();
}
