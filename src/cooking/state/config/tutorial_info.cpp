/*
 * Maps tutorial definitions, from the tutorial through its steps to its skipping rule, onto named
 * config fields.
 */
#include "cooking/state/config/tutorial_info.h"

void SkipBehaviorInfo::Describe(Fields& f) {
  f.Record("skip");
  f("skip", JustSkip);
  f("order", Order);
  f("city", City);
  f("booster", Booster);
  f("machine", Machine);
  f("limit", LevelLimitStr);
  f("level", LevelIdStr);
  f("region", RegionStr);
  f("target", LevelTargetStr);
  // The typed values derive from the four texts, so they are built once those have been read; code
  // that changes a text later must derive its typed counterpart again.
  f.AfterRead([this] {
    LevelLimit = ::LevelLimit::CreateType(LevelLimitStr);
    LevelTarget = ::LevelTarget::CreateType(LevelTargetStr);
    LevelId = ::LevelId::FromString(LevelIdStr);
    RegionId = ::RegionId::FromString(RegionStr);
  });
}

void Step_TutorialInfo::Describe(Fields& f) {
  f.Record("step");
  f("pause", Pause);
  f("trash", Trash);
  f("next_visitor", NextVisitor);
  f("event", Event);
  f("param", Param);
  f("rev_event", RevEvent);
  f("rev_param", RevParam);
  f("count_spawn_visitors", CountSpawnVisitors);
  f("localeKey", LocaleKey);
}

// Neither value is among the described fields, so whoever holds the definitions has to supply
// both.
void TutorialInfo::InitTutorialInfo(const std::string& name, int index) {
  Name = name;
  Index = index;
}

void TutorialInfo::Describe(Fields& f) {
  f.Record("tutorial");
  f("depend", Depend);
  f("step", Steps);
  f("blocker", Blockers);
  f("region", Region);
  f("dish", Dish);
  f("second_dish", SecondDish);
  f("skip", SkipBehavior);
  // This text must agree with the member's initial value of 100.
  f("visitor_wait_timer_percent", VisitorWaitTimerInPercent).SkipDefault("100");
}
