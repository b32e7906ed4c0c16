/*
 * Ties the tables of seasons, seasonal events, event shops, drops and local events to their column
 * names, checks their rows and converts their dates. Dates are stored as yyyyMMdd numbers; the
 * content check tests them, and the getters turn them into the first or last second of a day
 * through KeptDate, which converts once. A story step also keeps current item counts and item
 * types in mutable fields, which everyone who reads that row shares.
 */
#include "lobby/data/rows/event_rows.h"

#include "base/fields.h"
#include "base/format.h"
#include "economy/currencies.h"
#include "lobby/data/row_check.h"
#include "utils/lobby/game_time.h"

namespace GameData {
namespace {

const Kind<SeasonPassData> Seasons;
const Kind<SeasonPassStepData> SeasonSteps;
const Kind<SeasonPassQuestData> SeasonQuests;
const Kind<LobbyEventMissiongameEarnData> LobbyEventDrops;
const Kind<LobbyEventData> Events;
const Kind<LobbyEventShopData> EventOffers;
const Kind<LocalEventDialogueQuestData> DialogueQuests;
const Kind<LocalEventData> LocalEvents;

// Adds 86,399 seconds: from midnight to 23:59:59 of the same day.
DateTime LastSecondOf(DateTime day) { return day.AddSeconds(24 * 60 * 60 - 1); }

// 0 means no date; it is caught here because StartOfDay throws on anything that is not a yyyyMMdd
// day.
DateTime DayOrDistantPast(int date) { return date == 0 ? DateTime::MinValue() : StartOfDay(date); }

}  // namespace

DateTime StartOfDay(int date) { return AppUtils::GetDateParse(date); }

DateTime EndOfDay(int date) { return LastSecondOf(StartOfDay(date)); }

// Rows built on this one call it in their own Describe, or StartDate and EndDate would be unknown
// columns to the content check.
void DatedRow::Describe(Fields& f) {
  f("StartDate", StartDate);
  f("EndDate", EndDate);
}

void DatedRow::Check(RowCheck& check) const {
  check.Date(StartDate);
  check.Date(EndDate);
  // Plain numbers compare like days here, as the year fills the highest digits and the day the
  // lowest. Equal dates pass and give one whole day, since the end is its last second.
  check.Require(StartDate <= EndDate, "it ends before it starts");
}

void SeasonPassData::Describe(Fields& f) {
  DatedRow::Describe(f);
  f("ProgressDay", ProgressDay);
  f("ConditionQuest", ConditionQuest);
  f("LobbyEvent", LobbyEvent);
}

void SeasonPassStepData::Describe(Fields& f) {
  f("Step", Step);
  f("NeedXP", NeedXP);
  f("Reward", Reward);
  f("RewardCount", RewardCount);
  f("RewardVip", RewardVip);
  f("RewardVipCount", RewardVipCount);
  f("NeedItem", NeedItem);
  f("NeedItemCount", NeedItemCount);
}

void SeasonPassStepData::Check(RowCheck& check) const {
  check.Items(NeedItem);
  check.Require(NeedItem.size() == NeedItemCount.size(), "its needed items and counts differ in number");
}

void SeasonPassQuestData::Describe(Fields& f) {
  f("NeedItem", NeedItem);
  f("NeedItemCount", NeedItemCount);
  f("Reward", Reward);
  f("RewardCount", RewardCount);
  f("CompleteOpenQuest", CompleteOpenQuest);
}

void SeasonPassQuestData::Check(RowCheck& check) const {
  check.Items(NeedItem);
  check.Require(NeedItem.size() == NeedItemCount.size(), "its needed items and counts differ in number");
  check.Require(Reward.size() == RewardCount.size(), "its rewards and counts differ in number");
}

void LobbyEventShopData::Describe(Fields& f) {
  DatedRow::Describe(f);
  f("LobbyEvent", LobbyEvent);
  f("GroupKey", GroupKey);
  f("Index", Index);
  f("Cost", Cost);
  f("PurchasableCount", PurchasableCount);
  f("ResetType", ResetType);
  f("ItemKey", ItemKey);
  f("ItemCount", ItemCount);
  f("LobbyObject", LobbyObject);
  f("NeedCompleteQuest", NeedCompleteQuest);
  f("NeedPurchaseItems", NeedPurchaseItems);
}

void LobbyEventShopData::Check(RowCheck& check) const {
  DatedRow::Check(check);
  // LobbyEvent is a plain string here, not a Link as in SeasonPassData, so CheckLinks does not
  // follow it.
  check.Key(LobbyEventData::Schema, LobbyEvent);
  check.Require(ItemKey.size() == ItemCount.size(), "its items and counts differ in number");
  // An offer may hold items, a decoration or both.
  check.Require(!ItemKey.empty() || LobbyObject, "it sells nothing");
}

void LobbyEventMissiongameEarnData::Describe(Fields& f) {
  f("SpawnLevelStartMergeLevel", SpawnLevelStartMergeLevel);
  f("ProductChance", ProductChance);
  f("SelfProductChance", SelfProductChance);
  f("FlowerMysteryPouchProductChance", FlowerMysteryPouchProductChance);
  f("FlowerPouchProductChance", FlowerPouchProductChance);
  f("MergeChance", MergeChance);
  f("SpawnItem", SpawnItem);
  f("FlowerMysterySpawnItem", FlowerMysterySpawnItem);
  f("SpawnLevel", SpawnLevel);
  f("MergeLevelList", MergeLevelList);
  f("SpawnLevelChanceList", SpawnLevelChanceList);
  f("SpecificProductChanceList", SpecificProductChanceList);
  f("CategoryProductChanceList", CategoryProductChanceList);
  f("MergeLevelChanceList", MergeLevelChanceList);
  f("SpecificProductList", SpecificProductList);
  f("CategoryProductList", CategoryProductList);
  f("MergeCategoryProductList", MergeCategoryProductList);
}

void LobbyEventMissiongameEarnData::Check(RowCheck& check) const {
  // Both ends count: 0 and 1 pass, while 1.5 or -0.1 is reported. A chance of 25 percent must be
  // written 0.25.
  const auto isChance = [](float chance) { return chance >= 0 && chance <= 1; };
  for (const float chance :
       {ProductChance, SelfProductChance, FlowerMysteryPouchProductChance, FlowerPouchProductChance, MergeChance}) {
    check.Require(isChance(chance), Format("the chance {0} is not between 0 and 1", chance));
  }
  for (const auto* list : {&SpecificProductChanceList, &CategoryProductChanceList, &MergeLevelChanceList}) {
    for (const float chance : *list) {
      check.Require(isChance(chance), Format("the chance {0} is not between 0 and 1", chance));
    }
  }
  // A drop that pays no points would sit on the board as a plain item, counted for nothing.
  for (const Link<ItemData>* spawned : {&SpawnItem, &FlowerMysterySpawnItem}) {
    const ItemData* item = spawned->Get();
    // A null item is passed over: CheckRow has already followed both links and reported a key that
    // has no row.
    if (!item) continue;
    const ItemTapData* tap = item->ItemTap.Get();
    // An item without a tap row fails here too, before LobbyEventXP is read.
    check.Require(tap && tap->LobbyEventXP > 0, item->Name + " pays no event points when tapped");
  }
}

void LobbyEventData::Describe(Fields& f) {
  f("MissiongameEarnType", MissiongameEarnType);
  f("MissiongameSpecialEarnType", MissiongameSpecialEarnType);
  f("PointStartDate", PointStartDate);
  f("PointStartDateMin", PointStartDateMin);
  f("PointEndDate", PointEndDate);
  f("ShopStartDate", ShopStartDate);
  f("ShopEndDate", ShopEndDate);
  f("MultipleStartDate", MultipleStartDate);
  f("MultipleEndDate", MultipleEndDate);
  f("NoticeStartDate", NoticeStartDate);
  f("FlowerItemKey", FlowerItemKey);
  f("ItemCategoryName", ItemCategoryName);
  f("Kind", Kind);
  f("EventType", EventType);
  f("EarnPointType", EarnPointType);
  f("StartQuest", StartQuest);
  f("StartNoticeQuest", StartNoticeQuest);
  f("StartDialogue", StartDialogue);
  f("ShopDuration", ShopDuration);
  f("NoticeName", NoticeName);
  f("NoticeFirstViewCoolTime", NoticeFirstViewCoolTime);
  f("EndPopupName", EndPopupName);
  f("PointExchangeRate", PointExchangeRate);
  f("MaxPointExchange", MaxPointExchange);
  f("FlowerItemPoint", FlowerItemPoint);
}

void LobbyEventData::Check(RowCheck& check) const {
  // None of these six may be 0, which is no yyyyMMdd date; their getters would throw on it.
  for (const int date :
       {PointStartDate, PointStartDateMin, PointEndDate, ShopStartDate, ShopEndDate, NoticeStartDate}) {
    check.Date(date);
  }
  // 0 is allowed for an event without a multiplier; DayOrDistantPast gives the getters a date for
  // it.
  for (const int date : {MultipleStartDate, MultipleEndDate}) {
    if (date != 0) check.Date(date);
  }
  check.Item(FlowerItemKey);
}

DateTime LobbyEventData::GetMultipleStartDate() const {
  return _multipleStart.Get([this] { return DayOrDistantPast(MultipleStartDate); });
}

DateTime LobbyEventData::GetMultipleEndDate() const {
  // EndOfDay would throw on 0. This way the window for 0 is the single day that starts at
  // DateTime::MinValue().
  return _multipleEnd.Get([this] { return LastSecondOf(DayOrDistantPast(MultipleEndDate)); });
}

void LocalEventData::Describe(Fields& f) {
  f("Index", Index);
  f("Cooltime", Cooltime);
  f("OpenedLevel", OpenedLevel);
  f("OpenPeriod", OpenPeriod);
  f("EventEndType", EventEndType);
  f("MarkObjIndex", MarkObjIndex);
  f("DescriptionKey", DescriptionKey);
  f("NameKey", NameKey);
  f("RewardDescriptionKey", RewardDescriptionKey);
  f("ShopTabKey", ShopTabKey);
  f("MarkAreaKey", MarkAreaKey);
  f("OpenQuestArrow", OpenQuestArrow);
  f("EnterEventMark", EnterEventMark);
}

// CurrentItemCount and NeedItemTypes are no columns, so a source row that names them is reported.
void LocalEventDialogueQuestData::Describe(Fields& f) {
  f("Index", Index);
  f("Type", Type);
  f("SelectableIndex", SelectableIndex);
  f("CharacterPos", CharacterPos);
  f("SelectingIndex", SelectingIndex);
  f("FromSelecting", FromSelecting);
  f("TitleKey", TitleKey);
  f("Expression", Expression);
  f("Actor", Actor);
  f("ActorNameKey", ActorNameKey);
  f("DescriptionKey", DescriptionKey);
  f("VoiceKey", VoiceKey);
  f("LocalEventKey", LocalEventKey);
  f("SelectingActor", SelectingActor);
  f("SelectingActorNameKey", SelectingActorNameKey);
  f("SelectingExpression", SelectingExpression);
  f("SelectingDescKey", SelectingDescKey);
  f("NeedItem", NeedItem);
  f("NeedItemCount", NeedItemCount);
  f("RewardItem", RewardItem);
  f("RewardItemCount", RewardItemCount);
  f("AddRewardItem", AddRewardItem);
  f("AddRewardItemCount", AddRewardItemCount);
}

void LocalEventDialogueQuestData::Check(RowCheck& check) const {
  // A story quest may be paid from the purse as well as from the board.
  for (const auto& name : NeedItem) {
    if (!ParseEnum<Currencies>(name)) check.Item(name);
  }
}

// Replaces all counts at once. A step that asks for nothing ends with an empty list, whatever was
// passed. It can be const because CurrentItemCount is mutable.
void LocalEventDialogueQuestData::SetCurrent(std::vector<int> counts) const {
  CurrentItemCount = IsQuest() ? std::move(counts) : std::vector<int>();
}

ItemType LocalEventDialogueQuestData::GetItemType(int slot, const std::function<ItemType()>& factory) const {
  // Also drops the types kept earlier, and the factory is not asked.
  if (!IsQuest()) {
    NeedItemTypes.clear();
    return ItemType::None;
  }
  // The test comes first because emplace alone would evaluate factory() on every call. With slot 0
  // asked twice, the first call stores the answer, even ItemType::None, and the second reads it
  // back. If factory throws, nothing is stored and the next call asks again.
  if (!NeedItemTypes.contains(slot)) NeedItemTypes.emplace(slot, factory());
  return NeedItemTypes.at(slot);
}

}  // namespace GameData
