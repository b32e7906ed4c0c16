/*
 * Maps the chests to XML as one tree: the root holds a single common record, which holds the
 * chests and the sources of tickets, and a chest holds groups of weighted rewards. No schedule is
 * involved, so Load parses the document directly.
 */
#include "cooking/state/config/chests_config.h"

void ChestsConfig::Reward_ChestsInfo::Describe(Fields& f) {
  f.Record("rewards");
  f("rarity", Rarity);
  f("drop_rate", DropRate);
  // The stored name differs from the member's: "replace_previous" fills Instead.
  f("replace_previous", Instead);
  f("reward", Reward);
}

void ChestsConfig::Reward_ChestGroupInfo::Describe(Fields& f) {
  f.Record("group");
  f("drop_rate", DropRate);
  f("rewards", Reward_Chests);
}

void ChestsConfig::ChestInfo::Describe(Fields& f) {
  f.Record("chest", 2);
  f("name", Name);
  f("target", Target);
  // Layout 2 puts rewards into groups, where layout 1 had one flat list. A current file therefore
  // leaves Reward_Chests empty.
  f("group", Reward_ChestGroups).IntroducedIn(2);
  f("rewards", Reward_Chests).DeprecatedAfter(1);
}

void ChestsConfig::EventDropInfo::Describe(Fields& f) {
  f.Record("event_drop");
  f("name", Name);
  f("value", Value);
  f("reward", Reward);
}

void ChestsConfig::ChestDropTypesInfo::Describe(Fields& f) {
  f.Record("drop_types");
  f("event_drop", EventDrops);
}

void ChestsConfig::TutorialTickets::Describe(Fields& f) {
  f.Record("tutorial_tickets");
  f("reward", Reward);
}

void ChestsConfig::ChestsCommon::Describe(Fields& f) {
  // This number counts the layouts of this record alone; a chest inside it has its own, now at 2.
  f.Record("chests", 1);
  f("regionId", RegionId);
  f("chest", Chests);
  f("drop_types", DropType);
  f("tutorial_tickets", RewardTutorialTickets).IntroducedIn(1);
}

bool ChestsConfig::Load(XmlNode root) {
  CustomXmlParser::ParseConfig(*this, root);
  return true;
}

void ChestsConfig::Describe(Fields& f) {
  f.Record("root");
  f("chests", ChestsInfo);
}
