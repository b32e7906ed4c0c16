/*
 * Records in the profile which items the player has seen, owned and been rewarded for, and hands
 * out what a find unlocks. The static queries read the current profile, while the changes write to
 * the injected `_user`. AddCollection is the entry for an owned item: it updates the state, then
 * tries the fortress record and the seasonal plant. A plant given that way starts the coroutine
 * that shows it in its book and may then plant it on the map.
 */
#include "lobby/board/item_collection_controller.h"

#include <algorithm>

#include "base/message_broker.h"
#include "base/singleton.h"
#include "boot/profile/user_data.h"
#include "engine/injection/container.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/decoration_rows.h"
#include "lobby/data/rows/periodical_rows.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/passes/periodical_event_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/map/lobby_object_controller.h"
#include "lobby/map/lobby_object_data_local.h"
#include "views/ui_view_controller.h"

namespace {

// The numbers are those of the profile.
enum BookState { Unmet = -1, Collected, Rewarded, Known };
enum ChangeableState { New, Seen, Chosen };
/// The terrace task that clears the corner where a grown plant is planted.
constexpr int GardenPlantingQuest = 72660;

// The values are not in order of progress: Collected is 0 but Known is 2, so compare them by name.
// Without a profile the answer is Unmet.
int StateOf(ItemType type) {
  const auto& user = UserData::Instance();
  return user ? user->CollectionItems.GetOr(type, Unmet) : Unmet;
}

}  // namespace

ItemCollectionController::ItemCollectionController(Container& container) {
  // `_user` must be filled before the check below, which reads it through IsUngivenPlant.
  container.Fill(_user);
  Global<Ref<ItemCollectionController>>() = this;
  CheckPeriodicalEventCollection();
}

void ItemCollectionController::CheckPeriodicalEventCollection() {
  // Mends a profile that grew a plant but never got its decoration.
  for (const auto& season : GameData::All<GameData::PeriodicalEventData>()) {
    if (!IsUngivenPlant(season) || !HasCollection(DataItem::GetItemType(season.LastItemType))) continue;
    GivePlant(season);
    if (const auto objects = LobbyObjectController::Instance()) objects->StartChange(season.LobbyObjectItem);
    if (const auto periodical = PeriodicalEventController::Instance()) periodical->CheckEventComplete();
  }
}

void ItemCollectionController::AddPeriodicalEventCollection(ItemType type) {
  for (const auto& season : GameData::All<GameData::PeriodicalEventData>()) {
    if (!IsUngivenPlant(season) || DataItem::GetItemType(season.LastItemType) != type) continue;
    GivePlant(season);
    _showPlant = ShowGrownPlant(season.Key, season.LobbyObjectItem);
    if (const auto periodical = PeriodicalEventController::Instance()) periodical->CheckEventComplete();
  }
}

// Also rules out seasons whose last item has no data or that name no decoration, so callers test
// it before they look up the item type. HaveObject is what keeps a decoration from being given
// twice.
bool ItemCollectionController::IsUngivenPlant(const GameData::PeriodicalEventData& season) const {
  return DataItem::FindDataByName(season.LastItemType) && !season.LobbyObjectItem.empty() &&
         !_user->LobbyObjectData->HaveObject(season.LobbyObjectItem);
}

void ItemCollectionController::GivePlant(const GameData::PeriodicalEventData& season) {
  // Without the map's controller, the profile is written directly and the message is sent from
  // here.
  if (const auto objects = LobbyObjectController::Instance()) return objects->AddLobbyObject(season.LobbyObjectItem);
  _user->LobbyObjectData->AddObject(season.LobbyObjectItem);
  MessageBroker::Publish(AddLobbyObject{season.LobbyObjectItem});
}

Ref<ItemCollectionController> ItemCollectionController::Instance() { return Global<Ref<ItemCollectionController>>(); }

bool ItemCollectionController::HasCollection(ItemType type) { return StateOf(type) != Unmet && StateOf(type) != Known; }
bool ItemCollectionController::HasCollectionQuest(ItemType type) { return StateOf(type) == Known; }
bool ItemCollectionController::HasCollectionReward(ItemType type) { return StateOf(type) == Rewarded; }

bool ItemCollectionController::HasCollectionReward(ItemCategory category) {
  const auto& user = UserData::Instance();
  return user && user->CollectionCategories.Contains(category);
}

bool ItemCollectionController::CheckPerfectCollection(ItemCategory category) {
  const auto& chain = DataItem::GetItemTypes(category);
  // all_of is true for an empty list, so a category without items is ruled out first.
  return !chain.empty() && std::ranges::all_of(chain, HasCollection);
}

void ItemCollectionController::AddCollection(ItemType type) {
  // Moves Unmet and Known to Collected and leaves Rewarded alone. The two calls after it run for
  // repeated finds as well, so a fortress piece collected earlier can still be recorded once the
  // event runs.
  if (!HasCollection(type)) _user->CollectionItems.Set(type, Collected);
  AddFortressCollection(type);
  AddPeriodicalEventCollection(type);
}

// The strings are taken by value because the coroutine can suspend while the book is open, and
// must not depend on the caller's arguments after that.
Task<> ItemCollectionController::ShowGrownPlant(std::string key, std::string lobbyObject) {
  // The grown plant is shown in its book, at its tab; the book leaves the planting to what follows here.
  UIViewController::ShowView(ViewDB::PlantBook, PeriodicalEventController::GetEventIndex(key), true);
  if (const auto views = UIViewController::Instance()) co_await views->WaitUntilHide(ViewDB::PlantBook);
  // Planting waits for the terrace task that clears the plants' corner.
  if (!_user->Quest->Completed.Contains(GardenPlantingQuest)) co_return;
  const auto screens = ScreenController::Instance();
  if (!screens) co_return;
  // Holds its own copy of the name, so it does not depend on this coroutine still being there when
  // the transition calls it.
  const auto plant = [lobbyObject] {
    const auto* record = GameData::Find<GameData::LobbyObjectData>(lobbyObject);
    const auto objects = LobbyObjectController::Instance();
    if (record && objects) objects->TrySetLobbyObject(record, {}, {}).Forget();
  };
  screens->Transition(ScreenState::Lobby, {screens, plant});
}

void ItemCollectionController::AddCollectionQuest(ItemType type) {
  // Just an unmet item becomes Known; without the test a collected one would fall back to merely
  // seen.
  if (StateOf(type) == Unmet) _user->CollectionItems.Set(type, Known);
}

// Overwrites whatever state there was, and HasCollection is true for the item afterwards.
void ItemCollectionController::AddCollectionReward(ItemType type) { _user->CollectionItems.Set(type, Rewarded); }

void ItemCollectionController::AddCollectionReward(ItemCategory category) {
  if (!HasCollectionReward(category)) _user->CollectionCategories.Add(category);
}

void ItemCollectionController::AddFortressCollection(ItemType type) {
  // A picture piece counts once it first lands on a board while the fortress runs; the puzzle places it later.
  if (DataItem::GetCategory(type) != ItemCategory::baolei_zhenxiang) return;
  EventDataLocal& record = *_user->EventDataLocal;
  if (!record.CheckEventKey(LocalEvent::Fortress) || !record.IsProgress()) return;
  const std::string key = EnumName(type);
  if (!record.ContainsCustomKey(key)) record.TryAddCustomKey(key, 0);
}

bool ItemCollectionController::IsNewChangeable(ItemType type) const {
  // A missing entry reads as New, so ownership is checked too; otherwise unfound items would look
  // new.
  return HasCollection(type) && _user->ChangeableItems.GetOr(type, New) == New;
}

bool ItemCollectionController::IsEverChosenChangeable(ItemType type) const {
  return HasCollection(type) && _user->ChangeableItems.GetOr(type, New) == Chosen;
}

void ItemCollectionController::SetChangeable(ItemType type) {
  // Chosen stays Chosen; seeing the item again does not undo it.
  if (_user->ChangeableItems.GetOr(type, New) == New) _user->ChangeableItems.Set(type, Seen);
}

void ItemCollectionController::ChooseChangeable(ItemType type) { _user->ChangeableItems.Set(type, Chosen); }
