#include "lobby/guide/content_possible.h"

#include "lobby/features/guild/guild_controller.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/guide/guide_controller.h"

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

bool IContentPossible::PossibleGuild() { return GuildController::IsGuildOpened(); }

namespace {

Observable<bool> ObsCleared(int questId) {
  const Ref<QuestController> quests = QuestController::Instance();
  return quests ? quests->ObservableQuestClear(questId) : Streams::Return(true);
}

}  // namespace

Observable<bool> IContentPossible::ObsPossibleInventory() { return ObsCleared(QuestIdInventory); }
Observable<bool> IContentPossible::ObsPossibleBook() { return ObsCleared(QuestIdBookOpen); }
Observable<bool> IContentPossible::ObsPossibleShopSale() { return ObsCleared(QuestIdShopOpen); }
Observable<bool> IContentPossible::ObsPossibleQuestButton() { return Streams::Return(true); }

bool IContentPossible::PossibleUnlockItem() { return Cleared(QuestIdUnlockItem); }

bool IContentPossible::PossibleBubble() {
  const auto guide = GuideController::Instance();
  return !guide || guide->FixedProductFinish();
}
