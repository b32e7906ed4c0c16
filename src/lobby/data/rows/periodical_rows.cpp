/*
 * Describes and checks the seasons, their dated runs and the steps of their passes. The three row
 * types are joined by keys made of text: a run names its season, and a season's key, or one of its
 * alternative pass keys, leads to steps through a "_{step}" suffix. The checks follow those joins,
 * so a renamed season or pass shows up as a missing key.
 */
#include "lobby/data/rows/periodical_rows.h"

#include "base/fields.h"
#include "base/format.h"
#include "lobby/data/reward_data.h"
#include "lobby/data/row_check.h"

namespace GameData {
namespace {

const Kind<PeriodicalEventData> PeriodicalEvents;
const Kind<PeriodicalEventRunData> PeriodicalEventRuns;
const Kind<LobbyEventSeasonPassData> PassSteps;

void CheckReward(RowCheck& check, const std::string& name, int count) {
  // An empty name means that the step has no reward on this track, whatever its count says.
  if (name.empty()) return;
  // Parse takes parallel lists, so the single name and count are wrapped; an empty result means
  // that it recognised no reward.
  check.Require(!RewardData::Parse({name}, {count}).empty(), Format("unknown reward {0}", name));
}

}  // namespace

void PeriodicalEventData::Describe(Fields& f) {
  f("OpenQuest", OpenQuest);
  f("StartDate", StartDate);
  f("EndDate", EndDate);
  f("PassStartDayOfWeek", PassStartDayOfWeek);
  f("PassEndDayOfWeek", PassEndDayOfWeek);
  f("PassSkipStartDate", PassSkipStartDate);
  f("PassSkipEndDate", PassSkipEndDate);
  f("StartDialogue", StartDialogue);
  f("LastItemType", LastItemType);
  f("EasyPassKey", EasyPassKey);
  f("CompletePassKey", CompletePassKey);
  f("PassShopKeyInventory", PassShopKeyInventory);
  f("PassShopKeyNormal", PassShopKeyNormal);
  f("PassShopKeyComplete", PassShopKeyComplete);
  f("CenterObjectArea", CenterObjectArea);
  f("CenterObjectIndex", CenterObjectIndex);
  f("NoticeName", NoticeName);
  f("EndPopupName", EndPopupName);
  f("NoticeFirstViewCoolTime", NoticeFirstViewCoolTime);
  f("ItemCategory", ItemCategory);
  f("NameKey", NameKey);
  f("LobbyObjectItem", LobbyObjectItem);
  f("UIObjectFx", UIObjectFx);
  f("BookBeforeFindDescKey", BookBeforeFindDescKey);
  f("BookDuringEventDescKey", BookDuringEventDescKey);
  f("BookAfterFindDescKey", BookAfterFindDescKey);
  f("BookAfterRewardFindDescKey", BookAfterRewardFindDescKey);
}

void PeriodicalEventData::Check(RowCheck& check) const {
  // Both dates at 0 mean that the season has none of its own. Setting just one still sends both to
  // the date check.
  if (StartDate != 0 || EndDate != 0) {
    check.Date(StartDate);
    check.Date(EndDate);
  }
  check.Require(PassStartDayOfWeek >= 0 && PassStartDayOfWeek < 7 && PassEndDayOfWeek >= 0 && PassEndDayOfWeek < 7,
                "a pass weekday lies outside 0 to 6");
  // Ranges pair up by index, so each start needs an end at the same place; surplus ends are
  // accepted.
  check.Require(PassSkipEndDate.size() >= PassSkipStartDate.size(), "a skipped range has no end");
  check.Item(LastItemType);
  // Only step 0 is looked up, as proof that the table exists: the key "Rose" needs a row "Rose_0".
  // The other two tables are optional.
  check.Key<LobbyEventSeasonPassData>(Key + "_0");
  if (!EasyPassKey.empty()) check.Key<LobbyEventSeasonPassData>(EasyPassKey + "_0");
  if (!CompletePassKey.empty()) check.Key<LobbyEventSeasonPassData>(CompletePassKey + "_0");
  for (const auto* term : {&NameKey, &BookBeforeFindDescKey, &BookDuringEventDescKey, &BookAfterFindDescKey,
                           &BookAfterRewardFindDescKey}) {
    check.Term(*term);
  }
}

void PeriodicalEventRunData::Describe(Fields& f) {
  f("Event", Event);
  f("StartDate", StartDate);
  f("EndDate", EndDate);
}

void PeriodicalEventRunData::Check(RowCheck& check) const {
  check.Key<PeriodicalEventData>(Event);
  check.Date(StartDate);
  check.Date(EndDate);
  // Dates written as yyyyMMdd sort as plain numbers. Equal dates pass and make a run of one day.
  check.Require(StartDate <= EndDate, "it ends before it starts");
}

void LobbyEventSeasonPassData::Describe(Fields& f) {
  f("DataKey", DataKey);
  f("Step", Step);
  f("NeedXP", NeedXP);
  f("Reward", Reward);
  f("RewardCount", RewardCount);
  f("RewardVip", RewardVip);
  f("RewardVipCount", RewardVipCount);
}

void LobbyEventSeasonPassData::Check(RowCheck& check) const {
  // Pass "Rose" at step 3 must have the key "Rose_3", the form in which the season's check looks
  // for step 0.
  check.Require(Key == Format("{0}_{1}", DataKey, Step), "its key is not its pass and step");
  CheckReward(check, Reward, RewardCount);
  CheckReward(check, RewardVip, RewardVipCount);
}

}  // namespace GameData
