#include "lobby/board/item_collection_controller.h"

#include <algorithm>

#include "base/singleton.h"
#include "base/unbuilt.h"
#include "boot/profile/user_data.h"
#include "engine/injection/container.h"
#include "lobby/data/data_item.h"
#include "lobby/features/local_events/event_data_local.h"

namespace {

// The numbers are those of the profile.
enum BookState { Unmet = -1, Collected, Rewarded, Known };
enum ChangeableState { New, Seen, Chosen };

int StateOf(ItemType type) {
  const auto& user = UserData::Instance();
  return user ? user->CollectionItems.GetOr(type, Unmet) : Unmet;
}

}  // namespace

ItemCollectionController::ItemCollectionController(Container& container) {
  container.Fill(_user);
  Global<Ref<ItemCollectionController>>() = this;
  UNBUILT("botanic garden: hand over each decoration whose last item is collected, but which the player lacks");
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
  return !chain.empty() && std::ranges::all_of(chain, HasCollection);
}

void ItemCollectionController::AddCollection(ItemType type) {
  if (!HasCollection(type)) _user->CollectionItems.Set(type, Collected);
  AddFortressCollection(type);
  UNBUILT("botanic garden: a season's LastItemType brings its decoration, and shows PlantBook");
}

void ItemCollectionController::AddCollectionQuest(ItemType type) {
  if (StateOf(type) == Unmet) _user->CollectionItems.Set(type, Known);
}

void ItemCollectionController::AddCollectionReward(ItemType type) { _user->CollectionItems.Set(type, Rewarded); }

void ItemCollectionController::AddCollectionReward(ItemCategory category) {
  if (!HasCollectionReward(category)) _user->CollectionCategories.Add(category);
}

void ItemCollectionController::AddFortressCollection(ItemType type) {
  // A picture piece counts once it first lands on a board while the fortress runs; the puzzle places it later.
  if (DataItem::GetCategory(type) != ItemCategory::baolei_zhenxiang) return;
  EventDataLocal& record = *_user->EventDataLocal;
  if (!record.CheckEventKey("Fortress") || !record.IsProgress()) return;
  const std::string key = EnumName(type);
  if (!record.ContainsCustomKey(key)) record.TryAddCustomKey(key, 0);
}

bool ItemCollectionController::IsNewChangeable(ItemType type) const {
  return HasCollection(type) && _user->ChangeableItems.GetOr(type, New) == New;
}

bool ItemCollectionController::IsEverChosenChangeable(ItemType type) const {
  return HasCollection(type) && _user->ChangeableItems.GetOr(type, New) == Chosen;
}

void ItemCollectionController::SetChangeable(ItemType type) {
  if (_user->ChangeableItems.GetOr(type, New) == New) _user->ChangeableItems.Set(type, Seen);
}

void ItemCollectionController::ChooseChangeable(ItemType type) { _user->ChangeableItems.Set(type, Chosen); }
