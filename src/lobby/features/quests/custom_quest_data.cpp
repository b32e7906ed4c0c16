/*
 * Maps the columns of the custom quest table onto the row's fields, and checks a row's need lists,
 * rewards, dialogues and texts.
 */
#include "lobby/features/quests/custom_quest_data.h"

#include "base/fields.h"
#include "lobby/data/row_check.h"
#include "lobby/data/rows/story_rows.h"

namespace GameData {
namespace {

const Kind<CustomQuestData> CustomQuests;

}  // namespace

void CustomQuestData::Describe(Fields& f) {
  f("Id", Id);
  f("NeedLevel", NeedLevel);
  f("OpenDialogue", OpenDialogue);
  f("CompleteDialogue", CompleteDialogue);
  f("Title", Title);
  f("Desc", Desc);
  f("NeedItem", NeedItem);
  f("NeedItemCount", NeedItemCount);
  f("Reward", Reward);
}

void CustomQuestData::Check(RowCheck& check) const {
  check.Require(NeedItem.size() == NeedItemCount.size(), "NeedItem and NeedItemCount differ in length");
  for (const std::string& item : Reward) check.Item(item);
  for (const int group : {CompleteDialogue, OpenDialogue}) {
    check.Require(group <= 0 || DialogueData::HasLine(group, 1), "no dialogue " + std::to_string(group));
  }
  check.Term(Title);
  check.Term(Desc);
}

}  // namespace GameData
