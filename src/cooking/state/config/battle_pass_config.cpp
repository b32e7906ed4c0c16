/*
 * Maps the track to XML from the root down: events hold stops, and stops hold rewards. Load passes
 * the document and the event list to the shared schedule loader, while Describe names what each
 * level stores. The drops of other activities are stored by name and turned into enum values after
 * reading.
 */
#include "cooking/state/config/battle_pass_config.h"

#include "cooking/state/config/event_validation.h"
#include "framework/enums/enum_factory.h"

namespace {

/// Exact names first, then in any case; anything else is logged and read as a login reward's drop.
using BattlePassTypesFactory = EnumFactory<BattlePass::ScoringEventType, BattlePass::ScoringEventType::DailyReward>;

}  // namespace

void BattlePassConfig::EventDropInfo::Describe(Fields& f) {
  f.Record("event_drop");
  f("name", NameRaw);
  f("points", Points);
  // Name is derived, not stored, and has to wait until NameRaw is filled. NameRaw is kept, so an
  // unknown name can still be told from a real DailyReward.
  f.AfterRead([this] { Name = BattlePassTypesFactory::Parse(NameRaw); });
}

void BattlePassConfig::DropTypesInfo::Describe(Fields& f) {
  f.Record("drop_types");
  f("event_drop", EventDrops);
}

void BattlePassConfig::EventRewardPointType::Describe(Fields& f) {
  f.Record("reward_type");
  f("premium", Premium);
  f("reward", RewardInfo);
}

void BattlePassConfig::EventRewardPoint::Describe(Fields& f) {
  f.Record("reward_point");
  f("value", TargetValue);
  f("reward_type", RewardPointRewards);
}

void BattlePassConfig::EventInfo::Describe(Fields& f) {
  // The 2 is this record's layout number. A member added later needs a higher number here and the
  // same one in its IntroducedIn.
  f.Record("event", 2);
  DescribeSchedule(f, "min");
  f("decorations", Decorations).IntroducedIn(1);
  f("main_bundle", MainBundle).IntroducedIn(1);
  f("use_special_notification", UseSpecialNotification).IntroducedIn(2);
  f("reward_point", RewardPoints);
}

bool BattlePassConfig::Load(XmlNode root) { return LoadSchedule(*this, root, Events); }

void BattlePassConfig::Describe(Fields& f) {
  f.Record("root");
  f("common", Common);
  f("drop_types", DropType);
  f("event", Events);
}
