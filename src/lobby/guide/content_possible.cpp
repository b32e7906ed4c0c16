#include "lobby/guide/content_possible.h"

#include "base/unbuilt.h"
#include "lobby/features/quests/quest_controller.h"

namespace {

/// Before the lobby has its quests, nothing has been reached.
bool Cleared(int questId) {
  const Ref<QuestController> quests = QuestController::Instance();
  return quests && quests->IsQuestClear(questId);
}

}  // namespace

bool IContentPossible::PossibleFriends() { return Cleared(QuestIdFriendsOpen); }
bool IContentPossible::PossibleShopSale() { return Cleared(QuestIdShopOpen); }
bool IContentPossible::PossibleBook() { return Cleared(QuestIdBookOpen); }

bool IContentPossible::PossibleGuild() {
  UNBUILT("guilds: GuildController::IsGuildOpened");
  return false;
}

bool IContentPossible::IsUnguided() {
  UNBUILT("lobby guides: the board's guide steps, which hold sales, bubbles and unlocks back");
  return true;
}
