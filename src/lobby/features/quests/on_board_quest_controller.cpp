/*
 * Runs the quests of the event boards over a shared base, which counts and takes items of the
 * board that _ident names. Init comes first: it picks the board, or leaves the controller idle
 * with _ident at None, and builds _check, the batched stream of changes from which the item
 * observables recompute. EventQuestController then walks its quests through the Opened and
 * Completed lists of a record, while EventCityBoardQuestController holds one current quest that
 * its caller sets. While idle, both answer their yes-or-no observables with a plain false.
 */
#include "lobby/features/quests/on_board_quest_controller.h"
#include "lobby/features/quests/quest_controller.h"

#include <algorithm>

#include "analytics/events/live_event_reports.h"
#include "base/message_broker.h"
#include "base/singleton.h"
#include "boot/lobby_bindings.h"
#include "boot/profile/user_data.h"
#include "economy/currencies.h"
#include "engine/injection/container.h"
#include "events/board_events.h"
#include "lobby/board/board_presenter.h"
#include "lobby/board/item_collection_controller.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/board/records/merge_board_local.h"
#include "lobby/board/records/merge_item_local.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/features/local_events/event_quest_data.h"
#include "lobby/features/local_events/local_event_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/sound/game_sound_controller.h"

namespace {

const LobbyController<EventQuestController> BoundEvent{LobbySlot::EventQuestController};
const LobbyController<EventCityBoardQuestController> BoundCity{LobbySlot::EventCityBoardQuestController};

bool Holds(const ReactiveCollection<int>& list, int id) { return list.Contains(id); }

/// The board item that a need names, or none for a currency.
ItemType BoardItemOf(const std::string& name) {
  // The row is looked up before its type is asked, so a name without an item row gives None, which
  // callers take as nothing to count or remove on the board.
  return DataItem::FindDataByName(name) ? DataItem::GetItemType(name) : ItemType::None;
}

Observable<> BoardChanges() {
  return Streams::AnyOf(MessageBroker::Receive<ItemSpawn>(), MessageBroker::Receive<ItemRemove>());
}

}  // namespace

BaseOnBoardQuestController::BaseOnBoardQuestController(Container& container) { container.Fill(_userData); }

int BaseOnBoardQuestController::GetItemCount(ItemType type) const {
  // Both the dictionary entry and the reference it holds may be missing; a board without a record
  // counts as holding nothing.
  const auto* board = _userData->DictBoardLocals.Find(_ident);
  if (!board || !*board) return 0;
  int count = 0;
  const auto& items = (*board)->BoardItems;
  for (int y = 0; y < items.Height(); ++y) {
    for (int x = 0; x < items.Width(); ++x) {
      if (const auto& item = items.At(x, y); item && item->IsNormal(type)) ++count;
    }
  }
  return count;
}

std::vector<std::pair<ItemType, Vector3>> BaseOnBoardQuestController::RemoveBoardItem(
    const std::vector<Need>& removeItems) {
  std::vector<std::pair<ItemType, Vector3>> removed;
  const auto* board = _userData->DictBoardLocals.Find(_ident);
  const auto boards = MergeBoardController::Instance();
  const Ref<MergeBoardContent> content = boards ? boards->Content() : nullptr;
  // Taking needs the board's record and its live content; with either missing nothing is removed
  // and the list comes back empty.
  if (!board || !*board || !content) return removed;
  auto& items = (*board)->BoardItems;
  for (const auto& [type, count] : removeItems) {
    int taken = 0;
    // Row by row, as the player reads the board, and only what the count counted: an item of a row not in play
    // would be taken while one that was counted stayed.
    for (int y = 0; y < items.Height() && taken < count; ++y) {
      for (int x = 0; x < items.Width() && taken < count; ++x) {
        const auto item = items.At(x, y);
        // The same test as in GetItemCount, so what was counted is what is taken. With a need of 3
        // and 2 such items on the board, both go and taken ends at 2.
        if (!item || !item->IsNormal(type)) continue;
        // The position is read while the item still stands in its cell; without a presenter the
        // item is taken but adds no position.
        if (content->Presenter) removed.emplace_back(type, content->Presenter->CellPosition({x, y}));
        content->ItemContentManager.Remove(item);
        ++taken;
      }
    }
  }
  if (!removed.empty()) MessageBroker::Publish(ItemRemove{});
  return removed;
}

int BaseOnBoardQuestController::GetQuestEventPoints(int id) const {
  // Points come from the rows of the lemon-tree quests; an idle controller or another board gives
  // 0, as does an id without a row.
  if (_ident != MergeBoardIdent::LemonTree) return 0;
  const auto* row = EventQuestData::GetData(_ident, id);
  return row ? QuestController::SumNeedEventPoints(row->NeedItem, row->NeedItemCount) : 0;
}

EventQuestController::EventQuestController(Container& container) : BaseOnBoardQuestController(container) {
  Global<Ref<EventQuestController>>() = this;
}

Ref<EventQuestController> EventQuestController::Instance() { return Global<Ref<EventQuestController>>(); }

void EventQuestController::Init(MergeBoardIdent ident) {
  _quest = ident == MergeBoardIdent::LemonTree ? EventQuestData::EventQuest() : nullptr;
  if (!_quest) {
    _ident = MergeBoardIdent::None;
    return;
  }
  // Set before the first OpenQuest below, which looks its rows up by _ident.
  _ident = ident;
  // Either list changing, or an item coming or going, asks for a new check. BatchFrame turns the
  // many changes of one completion into one check, and Share lets the observables use one upstream
  // subscription.
  _check = Streams::AnyOf(_quest->Opened.ObserveCountChanged(true).AsUnit(),
                          _quest->Completed.ObserveCountChanged(true).AsUnit(), BoardChanges())
               .BatchFrame()
               .Share();
  OpenQuest(FirstQuestId);
  // Opens follow-ups that a completed quest names but that are in neither list, for instance when
  // the table has gained one. OpenQuest adds to Opened alone, so the list walked here does not
  // change.
  for (const int done : _quest->Completed.Items()) {
    if (const auto* row = EventQuestData::GetData(_ident, done)) {
      for (const int next : row->CompleteOpenQuest) OpenQuest(next);
    }
  }
}

void EventQuestController::OpenQuest(int id) {
  // Repeated calls for one id do nothing, which lets Init run again over the same record.
  if (Holds(_quest->Opened, id) || Holds(_quest->Completed, id)) return;
  _quest->Opened.Add(id);
  const auto* row = EventQuestData::GetData(_ident, id);
  const auto collection = ItemCollectionController::Instance();
  if (!row || !collection) return;
  for (const std::string& name : row->NeedItem) {
    if (const ItemType type = BoardItemOf(name); type != ItemType::None) collection->AddCollectionQuest(type);
  }
}

std::vector<std::pair<ItemType, Vector3>> EventQuestController::CompleteQuest(int id) {
  if (!_quest) return {};
  if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::QuestSuccess);
  // The id changes lists before the row is looked up, so a quest without a row still ends as
  // completed, but gives no reward and takes no items.
  _quest->Opened.Remove(id);
  if (!Holds(_quest->Completed, id)) _quest->Completed.Add(id);
  const auto* row = EventQuestData::GetData(_ident, id);
  if (!row) return {};
  if (const auto events = LocalEventController::Instance()) events->AddEventXp(row->RewardEventXP);
  if (const auto fund = FundController::Instance()) fund->AddEventCoin(row->RewardEventCoin);
  for (const int next : row->CompleteOpenQuest) OpenQuest(next);
  AnalyticsController::LogEvent_EVENT_TASK(_ident, id);
  std::vector<Need> needs;
  // The shorter list sets the bound: three names with two counts give two needs. Names without a
  // board item are left out, so nothing is removed for them.
  for (size_t i = 0; i < row->NeedItem.size() && i < row->NeedItemCount.size(); ++i) {
    if (const ItemType type = BoardItemOf(row->NeedItem[i]); type != ItemType::None)
      needs.emplace_back(type, row->NeedItemCount[i]);
  }
  return RemoveBoardItem(needs);
}

bool EventQuestController::IsQuestComplete(int id) const {
  const auto* row = EventQuestData::GetData(_ident, id);
  if (!row) return false;
  for (size_t i = 0; i < row->NeedItem.size() && i < row->NeedItemCount.size(); ++i) {
    const ItemType type = BoardItemOf(row->NeedItem[i]);
    // A need without a board item does not hold the quest back. With needs of 2 and 3 and counts
    // of 2 and 1, the second need makes the answer false.
    if (type != ItemType::None && GetItemCount(type) < row->NeedItemCount[i]) return false;
  }
  return true;
}

bool EventQuestController::IsClear(int id) const { return _quest && Holds(_quest->Completed, id); }

bool EventQuestController::IsQuestItem(ItemType type) const {
  if (!_quest || type == ItemType::None) return false;
  for (const int id : _quest->Opened.Items()) {
    const auto* row = EventQuestData::GetData(_ident, id);
    if (!row) continue;
    // Names are turned into types before comparing; type is known not to be None here, so names
    // without an item row cannot match.
    if (std::ranges::any_of(row->NeedItem, [type](const std::string& name) { return BoardItemOf(name) == type; }))
      return true;
  }
  return false;
}

Observable<bool> EventQuestController::ObservableIsClear(int id) const {
  if (!_quest) return Streams::Return(false);
  // The new count only serves as a signal; the answer is read from the list itself.
  return _quest->Completed.ObserveCountChanged(true).Select([this, id](int) { return IsClear(id); });
}

Observable<bool> EventQuestController::ObservableIsQuestItem(ItemType type) const {
  if (!_quest) return Streams::Return(false);
  return _check.Select([this, type] { return IsQuestItem(type); });
}

Observable<bool> EventQuestController::ObservableHasQuestItem(ItemType type, int count) const {
  if (!_quest) return Streams::Return(false);
  // StartWith puts a value ahead of the checks, so a subscriber has its first answer without
  // waiting for the board to change.
  return _check.StartWith().Select([this, type, count](Unit) { return GetItemCount(type) >= count; });
}

Observable<bool> EventQuestController::ObservableQuestComplete(int id) const {
  if (!_quest) return Streams::Return(false);
  return _check.Select([this, id] { return IsQuestComplete(id); });
}

EventCityBoardQuestController::EventCityBoardQuestController(Container& container)
    : BaseOnBoardQuestController(container) {
  Global<Ref<EventCityBoardQuestController>>() = this;
}

Ref<EventCityBoardQuestController> EventCityBoardQuestController::Instance() {
  return Global<Ref<EventCityBoardQuestController>>();
}

void EventCityBoardQuestController::Init(MergeBoardIdent ident) {
  // The two city-style boards share this controller; for another board it goes idle, and the
  // observables below then do not touch _check.
  if (ident != MergeBoardIdent::CityMan && ident != MergeBoardIdent::Fortress) {
    _ident = MergeBoardIdent::None;
    return;
  }
  _ident = ident;
  _check = Streams::AnyOf(Observable<int>(_changes).AsUnit(), BoardChanges()).BatchFrame().Share();
}

void EventCityBoardQuestController::OpenQuest(const GameData::LocalEventDialogueQuestData* data) {
  // Set before the counter, because subscribers of ObservableQuest read _current when the counter
  // changes. The counter gets a new value on each call, so opening the same quest again, or
  // clearing it with null, still counts as a change.
  _current = data;
  _changes.Set(_changes.Value() + 1);
  const auto collection = ItemCollectionController::Instance();
  if (!data || !collection) return;
  for (const auto& [type, count] : LocalEventDialogueQuests::GetNeedItem(data)) {
    if (type != ItemType::None) collection->AddCollectionQuest(type);
  }
}

bool EventCityBoardQuestController::IsQuestItem(ItemType type) const {
  if (!_current) return false;
  // Reads the needs of the current row on each call, so a new quest is taken up with no list to
  // refresh.
  return std::ranges::any_of(LocalEventDialogueQuests::GetNeedItem(_current),
                             [type](const auto& need) { return need.first == type; });
}

Observable<bool> EventCityBoardQuestController::ObservableIsQuestItem(ItemType type) const {
  if (_ident == MergeBoardIdent::None) return Streams::Return(false);
  return _check.Select([this, type] { return IsQuestItem(type); });
}

Observable<bool> EventCityBoardQuestController::ObservableHasQuestItem(ItemType type, int count) const {
  if (_ident == MergeBoardIdent::None) return Streams::Return(false);
  return _check.StartWith().Select([this, type, count](Unit) { return GetItemCount(type) >= count; });
}

Observable<bool> EventCityBoardQuestController::ObservableHasAllQuestItem(
    const GameData::LocalEventDialogueQuestData* data) const {
  if (!data || _ident == MergeBoardIdent::None) return Streams::Return(false);
  // Re-evaluated as a whole on each check, which is the same as joining each need's answer.
  const auto needs = LocalEventDialogueQuests::GetNeedItem(data);
  // The needs are copied into the closure, which outlives this call. Needs of type None pass, so a
  // quest without board items is reported as held in full, and so is an empty list.
  return _check.StartWith().Select([this, needs](Unit) {
    return std::ranges::all_of(needs, [this](const auto& need) {
      return need.first == ItemType::None || GetItemCount(need.first) >= need.second;
    });
  });
}
