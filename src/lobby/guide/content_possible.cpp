/*
 * Decides which lobby features are open to the player, as an immediate answer or as a stream that
 * a view can follow. Most features hang on a single cleared quest; the guild asks its own
 * controller, and bubbles depend on the guide.
 */
#include "lobby/guide/content_possible.h"

#include "boot/profile/user_data.h"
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
Observable<bool> IContentPossible::ObsPossibleFriends() { return ObsCleared(QuestIdFriendsOpen); }

Observable<bool> IContentPossible::ObsPossibleGuild() {
  const auto user = UserData::Instance();
  // Without user data there is no level to follow, so the stream yields a single false.
  if (!user) return Streams::Return(false);
  // The level serves only as a trigger: its number is ignored and the guild controller is asked
  // again. Repeated answers are dropped, so false, false, true reaches the observer as false,
  // true.
  return user->Level.Select([](int) { return GuildController::IsGuildOpened(); }).DistinctUntilChanged();
}

bool IContentPossible::PossibleUnlockItem() { return Cleared(QuestIdUnlockItem); }

bool IContentPossible::PossibleBubble() {
  const auto guide = GuideController::Instance();
  // Only a guide that is present and has not finished its fixed products holds bubbles back; with
  // no guide they are possible.
  return !guide || guide->FixedProductFinish();
}
