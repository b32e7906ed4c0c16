/*
 * Describes a story quest, checks what it refers to, and answers which state an object takes on
 * completion. Needs, follow-up quests, dialogues and texts are held as names or numbers, so Check
 * looks them up to catch a broken link in the data.
 */
#include "lobby/data/rows/quest_rows.h"

#include "base/fields.h"
#include "lobby/data/row_check.h"
#include "lobby/data/rows/story_rows.h"

namespace GameData {
namespace {

const Kind<QuestData> Quests;

}  // namespace

void QuestData::Describe(Fields& f) {
  f("Id", Id);
  f("Type", Type);
  f("AreaGroupKey", AreaGroupKey);
  f("NeedItem", NeedItem);
  f("NeedItemCount", NeedItemCount);
  f("NeedLevel", NeedLevel);
  f("NeedEvent", NeedEvent);
  f("NeedStage", NeedStage);
  f("NeedCompleteQuestToOpen", NeedCompleteQuestToOpen);
  f("CompleteOpenQuest", CompleteOpenQuest);
  f("CompleteSelectableQuest", CompleteSelectableQuest);
  f("RepeatType", RepeatType);
  f("CompleteAreaKey", CompleteAreaKey);
  f("CompleteObjIndexes", CompleteObjIndexes);
  f("CompleteObjOnOff", CompleteObjOnOff);
  f("CompletePosIndex", CompletePosIndex);
  f("CompleteDialogue", CompleteDialogue);
  f("CompleteDialogue2", CompleteDialogue2);
  f("OpenAreaKey", OpenAreaKey);
  f("OpenObjIndexes", OpenObjIndexes);
  f("OpenObjOnOff", OpenObjOnOff);
  f("OpenPosIndex", OpenPosIndex);
  f("OpenDialogue", OpenDialogue);
  f("LocalEvent", LocalEvent);
  f("Reward", Reward);
  f("CityKey", CityKey);
  f("TaskKey", TaskKey);
  f("Title", Title);
  f("Desc", Desc);
  f("TaskImageIndex", TaskImageIndex);
  f("CustomTaskImage", CustomTaskImage);
  f("EventEndOpenQuest", EventEndOpenQuest);
  f("EventEndMaxLevelOpenQuest", EventEndMaxLevelOpenQuest);
}

void QuestData::Check(RowCheck& check) const {
  check.Require(NeedItem.size() == NeedItemCount.size(), "NeedItem and NeedItemCount differ in length");
  // The empty test must come first, since front() on an empty list is undefined.
  check.Require(NeedItem.empty() || NeedItem.front() == "Star", "the first need is not the star price");
  // Entry 0 is the star price, tested above, so the items start at 1. The three currencies are let
  // through because they aren't looked up as items.
  for (size_t i = 1; i < NeedItem.size(); ++i) {
    if (NeedItem[i] != "Coin" && NeedItem[i] != "Diamond" && NeedItem[i] != "EventCoin") check.Item(NeedItem[i]);
  }
  // Quests are keyed by the text of their id, so the number 12 is looked up as "12".
  for (const int quest : CompleteOpenQuest) check.Key<QuestData>(std::to_string(quest));
  for (const int quest : NeedCompleteQuestToOpen) check.Key<QuestData>(std::to_string(quest));
  for (const int group : {CompleteDialogue, OpenDialogue}) {
    check.Require(group <= 0 || DialogueData::HasLine(group, 1), "no dialogue " + std::to_string(group));
  }
  check.Term(Title);
  check.Term(Desc);
}

bool QuestData::CompleteStateOf(size_t i) const {
  // With {true, false}, object 1 gets false and object 5 falls back to the first entry, true. An
  // empty list gives true for all objects.
  if (i < CompleteObjOnOff.size()) return CompleteObjOnOff[i];
  return CompleteObjOnOff.empty() || CompleteObjOnOff.front();
}

}  // namespace GameData
