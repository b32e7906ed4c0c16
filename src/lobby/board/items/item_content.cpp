/*
 * Builds a board item out of features and passes the board's steps on to them. The constructor
 * ties the record to its data row; Initialize then picks the features from the record's state and
 * the row, makes the view and starts each feature. Process, LateProcess and Dispose walk the same
 * list, while narrower lists tell which wait, speed-up or advert to show. A feature that wants the
 * item replaced goes through ReplaceAtEndOfFrame, which allows one replacement at a time.
 */
#include "lobby/board/items/item_content.h"

#include <algorithm>

#include "backend/environment.h"
#include "base/console.h"
#include "base/format.h"
#include "base/scheduler.h"
#include "lobby/board/board_presenter.h"
#include "lobby/board/items/item_activation.h"
#include "lobby/board/items/item_bubble.h"
#include "lobby/board/items/item_chest.h"
#include "lobby/board/items/item_disposable_product.h"
#include "lobby/board/items/item_lock.h"
#include "lobby/board/items/item_mixer.h"
#include "lobby/board/items/item_reaching_product.h"
#include "lobby/board/items/item_timer_change.h"
#include "lobby/board/logic/board_quests.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/features/seasonal/lobby_event_controller.h"

namespace {

/// Turns an event's point item into coins once the event gives no more points.
class ItemEndEventReplace final : public ItemFeature {
 public:
  ItemEndEventReplace(ItemContent& item, LobbyEvent event) : ItemFeature(item), _event(event) {}

 private:
  void HandlerInitialize(const ItemSpawnInfo&) override {
    const auto events = LobbyEventController::Instance();
    // If the event gives no points by now, the swap is asked for at once and no subscription is
    // made.
    if (!events || !events->CanEarnEventPoint(_event)) return RemoveAndCreate();
    events->ObservableCanEarnEventPoint(_event).Subscribe(this, [this](bool canEarn) {
      if (!canEarn) RemoveAndCreate();
    });
  }

  void RemoveAndCreate() {
    Item().ReplaceAtEndOfFrame([this](Coord cell) {
      Board().ItemContentManager.CreateReplace(MissionGameEventManager::GetExpireReplace(Local().ItemType), cell);
    });
  }

  LobbyEvent _event;
};

// Throws on an unknown type, so the constructor fails rather than leave an item without a row.
const GameData::ItemData& RowOf(ItemType type) {
  if (const auto* row = DataItem::GetData(type)) return *row;
  throw ArgumentException(Format("No item has the type {0}.", static_cast<int>(type)));
}

/// The first feature whose flag holds.
template <class T, class Flag>
Ref<T> FirstWith(const std::vector<Ref<T>>& features, Flag flag) {
  // Features are listed in the order they were installed, so the earliest of several wins.
  for (const Ref<T>& feature : features) {
    if (feature && std::invoke(flag, *feature).Value()) return feature;
  }
  return nullptr;
}

// Joins the flags with a logical or, starting from false, so an empty list stays false. With flags
// false and true the result is true, and it is signalled again only when the joined value changes.
// Features added after the call are not covered.
template <class T, class Flag>
Observable<bool> AnyWith(const std::vector<Ref<T>>& features, Flag flag) {
  Observable<bool> any = Streams::Return(false);
  for (const Ref<T>& feature : features) {
    any = any.CombineLatest(std::invoke(flag, *feature), std::logical_or<bool>());
  }
  return any.DistinctUntilChanged();
}

}  // namespace

MergeItemLocal& ItemFeature::Local() const { return *_item.ItemLocal(); }
MergeBoardContent& ItemFeature::Board() const { return _item.Board(); }

ItemContent::ItemContent(MergeBoardContent& board, std::shared_ptr<MergeItemLocal> record)
    : _board(&board), _local(std::move(record)), _data(RowOf(_local->ItemType)) {}

// Makes a feature and files it under each list that its type fits. A chest counts among the
// producers but is kept out of `_speedUps`, so OrderPossibleSpeedUp never names it.
template <class T, class... Args>
Ref<T> ItemContent::Add(const Args&... arguments) {
  const auto feature = MakeRef<T>(*this, arguments...);
  _features.push_back(feature);
  if constexpr (std::derived_from<T, ItemSpeedUpAd>) _speedUpAds.push_back(feature);
  if constexpr (std::derived_from<T, ItemProducer>) _producers.push_back(feature);
  if constexpr (std::derived_from<T, ItemProducer> && !std::same_as<T, ItemChest>) _speedUps.push_back(feature);
  return feature;
}

void ItemContent::InstallFeatures() {
  const bool isVisible = _local->Visibility == ItemVisibility::Visible;
  if (_local->Lock && isVisible) Add<ItemLock>();
  if (_local->InsideBubble) Add<ItemBubble>();
  // A locked, hidden or bubbled item gets none of the features that pay out or produce. The two
  // lines below apply in any state, so even a locked event item can turn into coins.
  if (!_local->Lock && isVisible && !_local->InsideBubble) InstallActiveFeatures();
  if (const auto event = MissionGameEventManager::GetEventFromItem(ItemType())) Add<ItemEndEventReplace>(*event);
  if (const auto* mixer = _data.ItemMixer.Get()) Add<ItemMixer>(*mixer);
}

void ItemContent::InstallActiveFeatures() {
  const auto* tap = _data.ItemTap.Get();
  if (tap) Add<ItemActivation>(*tap);
  if (const auto* row = _data.DisposableProduct.Get()) Add<ItemDisposableProduct>(*row);
  if (const auto* row = _data.ReachingProduct.Get()) Add<ItemReachingProduct>(*row);
  if (const auto* row = _data.Chest.Get()) Add<ItemChest>(*row);
  // A disposable producer alone offers no advert.
  if (!_data.ReachingProduct && !_data.Chest && !_data.SelfReachingProduct) _speedUpAds.clear();
  // Last of the producers, since the others' waits are shown and sold first.
  if (const auto* row = _data.SelfReachingProduct.Get()) Add<ItemSelfReachingProduct>(*row);
  if (tap && tap->TimeBooster > 0) Add<ItemBooster>(TimeSpan::FromMinutes(tap->TimeBooster));
  if (ItemTimerChange::IsInstantiate(&_data)) Add<ItemTimerChange>();
}

void ItemContent::Initialize(const ItemSpawnInfo& info) {
  InstallFeatures();
  // A view or feature that fails to start is logged, and the item still joins the board: thrown on, it would leave
  // its record holding a cell that no item shows, and stop every later item of the board from opening.
  try {
    // The view is made first, so that features can already reach it as they start. Without a
    // presenter the item runs with no view.
    if (_board->Presenter) _facade = _board->Presenter->CreateItemView(this, info);
    for (const auto& feature : _features) feature->HandlerInitialize(info);
  } catch (const std::exception& error) {
    Console::Exception(error);
  }
}

void ItemContent::Process(float seconds) {
  for (const auto& feature : _features) feature->HandlerProcess(seconds);
}

void ItemContent::LateProcess() {
  // Takes over what BoosterProcess noted during the step and resets it, so a step without a boost
  // turns `_boosted` off. Doing this late makes it indifferent whether the booster or this item
  // was processed first.
  _boosted = std::exchange(_isBoostedThisStep, false);
  for (const auto& feature : _features) feature->HandlerLateProcess();
}

void ItemContent::BoosterProcess(float seconds) {
  if (_producers.empty() || DataItem::GetCategory(ItemType()) == ItemCategory::mofa_dingshiqi) return;
  _isBoostedThisStep = true;
  // Comes on top of the ordinary step: if each brings 1 second, the features advance by 2.
  Process(seconds);
}

void ItemContent::Dispose(bool isRemoved) {
  // Emptied before the release, so WorldPosition no longer asks a view that is going away.
  if (const auto facade = std::exchange(_facade, nullptr)) facade->Release();
  // Every feature lets go of the board before any of them learns that the item has left for good.
  for (const auto& feature : _features) feature->HandlerDispose();
  // When false, the features still let go of the board but are not told that the item was removed.
  if (isRemoved) {
    for (const auto& feature : _features) feature->HandlerItemRemoved();
  }
  for (const auto& feature : _features) feature->MarkDestroyed();
  MarkDestroyed();
}

// The removal waits for the end of the frame, so it does not happen while Process is still walking
// the features. The first request wins: a bubble unlocked in the frame in which it times out
// yields one replacement, not two.
void ItemContent::ReplaceAtEndOfFrame(std::function<void(::Coord)> fill) {
  if (std::exchange(_isLeaving, true)) return;
  Scheduler::AtEndOfFrame({this, [this, fill = std::move(fill)] {
                             // Looked up now and not at the call, since the item may have moved in
                             // the meantime.
                             const auto cell = Coord();
                             // An item that has lost its cell is not replaced and can be asked
                             // again later; with a cell, the flag stays set through the removal.
                             _isLeaving = cell.has_value();
                             if (!cell) return;
                             // Must come before `fill`, which puts the new item on this same cell.
                             _board->ItemContentManager.Remove(_local);
                             fill(*cell);
                           }});
}

Vector3 ItemContent::WorldPosition() const { return _facade ? _facade->WorldPosition() : Vector3{}; }

std::optional<Coord> ItemContent::Coord() const { return _board->BoardItems.GetCoord(_local); }
void ItemContent::SetCoord(::Coord cell) { _board->ItemContentManager.Move(_local, cell); }
int ItemContent::Index() const { return _board->BoardItems.GetIndex(_local); }

bool ItemContent::IsUnlockArea() const {
  // An item without a cell counts as not unlocked. PossibleMove therefore accepts a stored item
  // before it asks this.
  const auto cell = Coord();
  return cell && _board->AreaLock.IsUnlock(*cell);
}

bool ItemContent::ProcessAble() const { return _local->IsUsable() && !GlobalVars::BoardEditor(); }

bool ItemContent::PossibleMove() const {
  // Comes before the editor's check, so a disabled item cannot be moved even there, while a locked
  // one can.
  if (_local->IsDisable) return false;
  if (GlobalVars::BoardEditor()) return true;
  if (_local->Lock) return false;
  return _local->Stored || (_local->Visibility == ItemVisibility::Visible && IsUnlockArea() &&
                            !DataItem::IsFlowerGardenFixedItem(ItemType()));
}

// A lock is not tested here, although PossibleMove refuses it: outside the editor, a locked item
// can take part in a merge but cannot be dragged. Merge names the row of the result, and an empty
// or unknown name means there is none.
bool ItemContent::PossibleMerge() const {
  return !GlobalVars::BoardEditor() && !_local->InsideBubble && !_local->Booster && !_local->IsDisable &&
         _local->Visibility == ItemVisibility::Visible && IsUnlockArea() && !_data.Merge.empty() &&
         DataItem::FindDataByName(_data.Merge);
}

bool ItemContent::InventoryCanBeAdded() const {
  // Only a chest in the middle of its wait is kept out; a closed or an opened one may be stored.
  const bool isOpening = _local->Chest && _local->Chest->State.Value() == ChestState::Opening;
  return ProcessAble() && !isOpening && !_local->Booster && !_isLeaving;
}

Ref<ItemProducer> ItemContent::OrderActiveProgress() const {
  return FirstWith(_producers, &ItemProducer::ActiveProgress);
}

Observable<bool> ItemContent::ObservableActiveProgress() const {
  return AnyWith(_producers, &ItemProducer::ActiveProgress);
}

float ItemContent::Progress() const {
  const auto shown = OrderActiveProgress();
  return shown ? shown->Progress().Value() : 0;
}

Ref<ItemProducer> ItemContent::OrderPossibleSpeedUp() const {
  return FirstWith(_speedUps, &ItemProducer::PossibleSpeedUp);
}

Observable<bool> ItemContent::ObservablePossibleSpeedUp() const {
  return AnyWith(_speedUps, &ItemProducer::PossibleSpeedUp);
}

Ref<ItemSpeedUpAd> ItemContent::OrderPossibleSpeedUpAd() const {
  return FirstWith(_speedUpAds, &ItemSpeedUpAd::PossibleSpeedUpAd);
}

Observable<bool> ItemContent::ObservablePossibleSpeedUpAd() const {
  return AnyWith(_speedUpAds, &ItemSpeedUpAd::PossibleSpeedUpAd);
}

Observable<bool> ItemContent::QuestNotice() const {
  // ProcessAble is asked once, when the stream is made. If the item becomes usable later, the
  // notice has to be requested again.
  return ProcessAble() ? BoardQuests::ObservableIsQuestItem(_board->BoardIdent(), ItemType()) : Streams::Return(false);
}

Observable<bool> ItemContent::GuildBingoNotice() const {
  // Bingo counts on the Main board only, and like the quest notice this is settled at the call.
  const bool counts = ProcessAble() && _board->BoardIdent() == MergeBoardIdent::Main;
  return counts ? BoardQuests::ObservableIsBingoItem(ItemType()) : Streams::Return(false);
}
