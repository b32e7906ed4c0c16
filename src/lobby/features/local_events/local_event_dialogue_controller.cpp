/*
 * Walks the player through an event's story, a sorted list of dialogue lines, choices and item
 * quests. The saved DialogueQuestID is the position: writing it runs OnId, which refreshes the
 * current row, the next quest and the end mark. Dialogue rows are passed with TryPassToNextIndex
 * and quests with CompleteQuest, and both pay rewards before they move the id through
 * GetNextIndex. Recorded choices decide, through IsOpen, which branches take part. The queries
 * find nothing until OnEventKey has filled _targetDatas.
 */
#include "lobby/features/local_events/local_event_dialogue_controller.h"

#include <algorithm>

#include "analytics/events/live_event_reports.h"
#include "base/format.h"
#include "base/singleton.h"
#include "boot/lobby_bindings.h"
#include "boot/profile/user_data.h"
#include "economy/currencies.h"
#include "engine/injection/container.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/economy/reward_controller.h"
#include "lobby/economy/reward_keys.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/quests/on_board_quest_controller.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/shop/shop_controller.h"
#include "lobby/ui/rewards/get_reward_popup.h"
#include "lobby/ui/rewards/rewards_info_data.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

const LobbyController<LocalEventDialogueController> Bound{LobbySlot::LocalEventDialogueController};

using Row = GameData::LocalEventDialogueQuestData;

ItemType TypeOfNeed(const Row& row, int slot) {
  // None marks a need that is no item; callers then try its name as a currency.
  return row.GetItemType(slot, [&] {
    const std::string& name = row.NeedItem[static_cast<size_t>(slot)];
    return DataItem::FindDataByName(name) ? DataItem::GetItemType(name) : ItemType::None;
  });
}

}  // namespace

LocalEventDialogueController::LocalEventDialogueController(Container& container) {
  container.Fill(_user);
  _record = _user->EventDataLocal;
  Global<Ref<LocalEventDialogueController>>() = Ref(this);
}

Ref<LocalEventDialogueController> LocalEventDialogueController::Instance() {
  return Global<Ref<LocalEventDialogueController>>();
}

void LocalEventDialogueController::Initialize() {
  // The key is subscribed before the id, because OnEventKey fills the list that OnId searches.
  Observable<std::string>(_record->EventKey).Subscribe(this, &LocalEventDialogueController::OnEventKey);
  Observable<int>(_record->DialogueQuestID).Subscribe(this, &LocalEventDialogueController::OnId);
}

int LocalEventDialogueController::CurrentId() const { return _record->DialogueQuestID.Value(); }

const Row* LocalEventDialogueController::GetData(std::string_view eventKey, int index) {
  // The options of a choice carry a further number in their key. For index 20 of CityMan,
  // "CityMan_20" is tried first and then "CityMan_20_0", the first option.
  if (const auto* row = GameData::Find<Row>(Format("{0}_{1}", eventKey, index))) return row;
  return GameData::Find<Row>(Format("{0}_{1}_0", eventKey, index));
}

LocalEventDialogueController::Rows LocalEventDialogueController::GetTargetEventDialogueQuests(
    std::string_view eventKey) {
  Rows rows;
  if (eventKey.empty()) return rows;
  for (const auto& row : GameData::All<Row>()) {
    if (row.LocalEventKey == eventKey) rows.push_back(&row);
  }
  // The searches in this class rely on ascending order, many of them stopping at the first match.
  // A stable sort also keeps options that share an index in table order.
  std::ranges::stable_sort(rows, {}, &Row::Index);
  return rows;
}

void LocalEventDialogueController::OnEventKey(const std::string& key) {
  _targetDatas = GetTargetEventDialogueQuests(key);
  // An id of 0 means the story has not begun. Any other id is a saved position, which may no
  // longer have a row and is therefore matched to the list first.
  if (CurrentId() == 0) {
    _record->DialogueQuestID = GetFirstIndex();
  } else if (!_targetDatas.empty()) {
    _record->DialogueQuestID = GetNextTargetIndex(CurrentId());
  }
  // The id's own reaction may not have run when the id stayed.
  OnId(CurrentId());
  if (!_targetDatas.empty()) _maxDialogueID = _targetDatas.back()->Index + 1;
}

// The argument is ignored and the position read from the record, so OnEventKey can call this
// directly. Passing true below forces a fresh search, since the cached row belongs to the former
// id.
void LocalEventDialogueController::OnId(int) {
  _currentData = GetCurrentProgressData(true);
  const Row* next = GetNextQuestData();
  _record->NextDialogueQuestID = next ? next->Index : 0;
  if (const Row* top = GetMaxIndexData()) _maxDialogueID = top->Index + 1;
  if (const auto board = EventCityBoardQuestController::Instance()) board->OpenQuest(next);
}

bool LocalEventDialogueController::IsOpen(const Row& row) const {
  // Rows with FromSelecting below 1 form the main line and are open to everyone; a branch row
  // opens once its selection has been recorded.
  return row.FromSelecting < 1 || _record->ContainsDialogueSelection(row.FromSelecting);
}

int LocalEventDialogueController::GetFirstIndex() const {
  return _targetDatas.empty() ? 0 : _targetDatas.front()->Index;
}

const Row* LocalEventDialogueController::GetCurrentProgressData(bool init) const {
  if (!init) return _currentData;
  for (const auto* row : _targetDatas) {
    if (row->Index == CurrentId()) return row;
  }
  return nullptr;
}

const Row* LocalEventDialogueController::GetCurrentQuestData() const {
  const int next = _record->NextDialogueQuestID.Value();
  for (const auto* row : _targetDatas) {
    if (row->Index == next) return row;
  }
  return nullptr;
}

const Row* LocalEventDialogueController::GetNextQuestData() const {
  const int current = CurrentId();
  const Row* first = nullptr;
  for (const auto* row : _targetDatas) {
    if (row->Index >= current && row->IsQuest() && row->SelectableIndex < 0 && IsOpen(*row)) {
      first = row;
      break;
    }
  }
  if (!first) return nullptr;
  // An unmade choice ahead of the quest blocks it: at 10, with a choice at 20 and a quest at 30,
  // the result is null until 20 is recorded. If the quest is the current row, nothing lies between
  // to check.
  if (current < first->Index) {
    const auto pending = GetSelectableDatasBeforeSelected(current, first->Index);
    if (pending && !pending->empty()) return nullptr;
  }
  return first;
}

LocalEventDialogueController::Rows LocalEventDialogueController::GetNextQuestDatas() const {
  Rows rows;
  for (const auto* row : _targetDatas) {
    // Admitting 0 as well as negative values lets the first option stand for its choice, so a
    // choice is listed once rather than once per option.
    if (row->Index > CurrentId() && row->IsQuest() && row->SelectableIndex <= 0 && IsOpen(*row)) rows.push_back(row);
  }
  return rows;
}

// Repeats the search of GetNextQuestData and has to stay in step with it: true exactly when that
// method returns null because of an unmade choice.
bool LocalEventDialogueController::IsNextSelectable() const {
  const int current = CurrentId();
  const Row* first = nullptr;
  for (const auto* row : _targetDatas) {
    if (row->Index >= current && row->IsQuest() && row->SelectableIndex < 0 && IsOpen(*row)) {
      first = row;
      break;
    }
  }
  if (!first || current >= first->Index) return false;
  const auto pending = GetSelectableDatasBeforeSelected(current, first->Index);
  return pending && !pending->empty();
}

// Looks from min up to but not including max and has three results: an empty list when there are
// no options, the options while at least one choice is unmade, and no value once all are made.
// Callers therefore test for a value and for emptiness.
std::optional<LocalEventDialogueController::Rows> LocalEventDialogueController::GetSelectableDatasBeforeSelected(
    int min, int max) const {
  Rows options;
  for (const auto* row : _targetDatas) {
    if (row->SelectableIndex >= 0 && row->Index >= min && row->Index < max) options.push_back(row);
  }
  if (options.empty()) return options;
  for (const auto* option : options) {
    // A choice counts as made once its own index is among the passed selections.
    if (!_record->ContainsDialogueSelection(option->Index)) return options;
  }
  return std::nullopt;
}

std::optional<LocalEventDialogueController::Rows> LocalEventDialogueController::GetSelectableDatasBeforeSelected(
    int index) const {
  Rows options = GetSelectableDatas(index);
  if (options.empty() || !_record->ContainsDialogueSelection(index)) return options;
  return std::nullopt;
}

const Row* LocalEventDialogueController::GetMaxIndexData() const {
  if (_targetDatas.empty()) return nullptr;
  const Row* top = nullptr;
  for (const auto* row : _targetDatas) {
    // The list ascends, so the last row to pass the tests is the furthest. Options count at the
    // current index alone; later ones are left out, while open plain rows count wherever they lie
    // ahead.
    if (row->Index < CurrentId() || row->SelectableIndex < -1) continue;
    const bool plainOpen = row->SelectableIndex == -1 && IsOpen(*row);
    const bool optionHere = row->SelectableIndex >= 0 && row->Index == CurrentId();
    if (plainOpen || optionHere) top = row;
  }
  return top;
}

LocalEventDialogueController::Rows LocalEventDialogueController::GetProgressDialogueQuests() const {
  Rows rows;
  for (const auto* row : _targetDatas) {
    if (row->Index > CurrentId() || !IsOpen(*row)) continue;
    // An option appears in the history if its SelectingIndex was recorded. At the current index
    // the first option is let through as well, so an undecided choice still shows as one entry.
    if (row->SelectableIndex != -1 && !_record->ContainsDialogueSelection(row->SelectingIndex) &&
        !(row->Index == CurrentId() && row->SelectableIndex == 0))
      continue;
    rows.push_back(row);
  }
  return rows;
}

LocalEventDialogueController::Rows LocalEventDialogueController::GetSelectableDatas(int index) const {
  Rows rows;
  for (const auto* row : _targetDatas) {
    if (row->Index == index && row->SelectableIndex >= 0) rows.push_back(row);
  }
  return rows;
}

// Steps back through the shown rows rather than the whole list, so options not picked and closed
// branches are skipped.
const Row* LocalEventDialogueController::GetPreviousData(const Row* row) const {
  if (!row) return nullptr;
  const Rows shown = GetProgressDialogueQuests();
  const auto found = std::ranges::find(shown, row->Index, &Row::Index);
  if (found == shown.end() || found == shown.begin()) return nullptr;
  return *(found - 1);
}

bool LocalEventDialogueController::IsSameActor(const Row* a, const Row* b) {
  if (!a || !b) return false;
  return !a->Actor.empty() && a->Actor == b->Actor && a->ActorNameKey == b->ActorNameKey && a->Type == b->Type;
}

LocalEventDialogueController::Rows LocalEventDialogueController::GetPreviousAddRewardQuests() const {
  Rows rows;
  for (const auto* row : _targetDatas) {
    if (row->Index < CurrentId() && !row->AddRewardItem.empty()) rows.push_back(row);
  }
  return rows;
}

// Gives a position among the rows with a progress reward: with rewards at 30, 60 and 90, the row
// at 60 gives 1. A result of 0 means either the first reward or a row that has none.
int LocalEventDialogueController::GetAddRewardIndex(const Row* row) const {
  if (!row) return 0;
  int position = 0;
  for (const auto* other : _targetDatas) {
    if (other->AddRewardItem.empty()) continue;
    if (other->Index == row->Index) return position;
    ++position;
  }
  return 0;
}

// With no reward ahead, the last row's index serves as the goal instead.
int LocalEventDialogueController::GetProgressRewardIndex(int from) const {
  for (const auto* row : _targetDatas) {
    if (row->Index > from && !row->AddRewardItem.empty()) return row->Index;
  }
  return _targetDatas.empty() ? 0 : _targetDatas.back()->Index;
}

int LocalEventDialogueController::GetPastClearQuests() const {
  return static_cast<int>(std::ranges::count_if(
      _targetDatas, [this](const Row* row) { return row->IsQuest() && row->Index < CurrentId(); }));
}

const Row* LocalEventDialogueController::GetPastNeedItemData(ItemType type) const {
  // NeedItem holds names as text, so the match depends on the enum's names being spelled as in the
  // table.
  const std::string name = EnumName(type);
  for (const auto* row : _targetDatas) {
    if (row->Index < CurrentId() && row->IsQuest() && row->SelectableIndex <= 0 && IsOpen(*row) &&
        std::ranges::find(row->NeedItem, name) != row->NeedItem.end())
      return row;
  }
  return nullptr;
}

bool LocalEventDialogueController::IsCompletableQuest(const Row* row) const {
  if (!row) return false;
  if (!row->IsQuest()) return true;
  // The counts are kept on the row and may date from an earlier call, so they are renewed before
  // the comparison. Needs of 3 and 5 with 3 and 4 held fail on the second.
  RefreshCurrentItemCount(row);
  for (size_t i = 0; i < row->NeedItem.size() && i < row->NeedItemCount.size(); ++i) {
    if (row->CurrentItemCount[i] < row->NeedItemCount[i]) return false;
  }
  return true;
}

bool LocalEventDialogueController::IsCompletableQuest() const {
  return IsCompletableQuest(GetData(_record->EventKey.Value(), _record->NextDialogueQuestID.Value()));
}

void LocalEventDialogueController::RefreshCurrentItemCount(const Row* row) const {
  if (!row) return;
  const auto board = EventCityBoardQuestController::Instance();
  const auto shop = ShopController::Instance();
  // Sizing to NeedItem keeps the index used by IsCompletableQuest valid. The zeros remain where
  // the board or shop is absent, so a need of 1 or more then counts as unmet.
  row->CurrentItemCount.assign(row->NeedItem.size(), 0);
  for (size_t i = 0; i < row->NeedItem.size(); ++i) {
    const ItemType type = TypeOfNeed(*row, static_cast<int>(i));
    if (type != ItemType::None) {
      row->CurrentItemCount[i] = board ? board->GetItemCount(type) : 0;
    } else if (const auto currency = ParseEnum<Currencies>(row->NeedItem[i]); currency && shop) {
      row->CurrentItemCount[i] = shop->GetCurrentCurrency(*currency);
    }
  }
}

ItemType LocalEventDialogueController::GetNeedItemType(const Row& row, int position) {
  return TypeOfNeed(row, position);
}

// Takes the needs without checking that they are met and leaves the id alone; the overload without
// arguments does both.
void LocalEventDialogueController::CompleteQuest(const Row* row) {
  if (!row) return;
  const auto board = EventCityBoardQuestController::Instance();
  const auto shop = ShopController::Instance();
  for (size_t i = 0; i < row->NeedItem.size() && i < row->NeedItemCount.size(); ++i) {
    const ItemType type = TypeOfNeed(*row, static_cast<int>(i));
    if (type != ItemType::None) {
      if (board) board->RemoveBoardItem({{type, row->NeedItemCount[i]}});
    } else if (const auto currency = ParseEnum<Currencies>(row->NeedItem[i]); currency && shop) {
      shop->ConsumeCurrency(*currency, row->NeedItemCount[i]);
    }
  }
  GetQuestReward(row);
  GetProgressReward(row);
  AnalyticsController::LogEvent_CITYEVENT_PLAYTIME(_record->EventKey.Value(), row->Key);
  AnalyticsController::LogEvent_STORY_EVENT_QUEST_CLEAR(_record->EventKey.Value(), row->Index);
}

void LocalEventDialogueController::CompleteQuest() {
  const Row* row = GetData(_record->EventKey.Value(), _record->NextDialogueQuestID.Value());
  if (!row || !IsCompletableQuest(row)) return;
  CompleteQuest(row);
  // Moved last, because the write runs OnId, which replaces the NextDialogueQuestID that this row
  // was found by.
  _record->DialogueQuestID = GetNextIndex(row);
}

int LocalEventDialogueController::GetNextIndex(const Row* row) const {
  if (!row) return CurrentId() + 1;
  if (row->SelectingIndex > 0) return row->SelectingIndex;
  if (row->FromSelecting < 1) {
    const auto first = std::ranges::find(_targetDatas, row->Index, &Row::Index);
    if (first == _targetDatas.end()) return CurrentId() + 1;
    // Past every option of a choice, which share one index.
    for (auto next = first + 1; next != _targetDatas.end(); ++next) {
      if ((*next)->Index != row->Index) return (*next)->Index;
    }
    return CurrentId() + 1;
  }
  // Inside a branch, its own rows go before the main line: from 40 with FromSelecting 35, a row at
  // 60 of the same branch wins over a main row at 50. When the branch is used up, the story
  // rejoins the main line.
  for (const auto* other : _targetDatas) {
    if (other->Index > row->Index && other->FromSelecting == row->FromSelecting) return other->Index;
  }
  for (const auto* other : _targetDatas) {
    if (other->Index > row->Index && other->FromSelecting == 0) return other->Index;
  }
  return row->Index + 1;
}

// Unlike the overload for a row, this ignores branches and takes the following entry of the list.
// After the last entry, or for an unknown index, it gives the current id plus one.
int LocalEventDialogueController::GetNextIndex(int from) const {
  const auto first = std::ranges::find(_targetDatas, from, &Row::Index);
  if (first == _targetDatas.end() || first + 1 == _targetDatas.end()) return CurrentId() + 1;
  return (*(first + 1))->Index;
}

int LocalEventDialogueController::GetNextTargetIndex(int from) const {
  // Two ranges of ids, in steps of 10, are moved onto the same targets, 5970 to 6080: both 5100
  // and 5530 become 5980. The targets lie outside the second range, so an id moved by the first
  // line is not moved again.
  if (from >= 5090 && from <= 5200 && (from - 5090) % 10 == 0) from += 880;
  if (from >= 5520 && from <= 5630 && (from - 5520) % 10 == 0) from += 450;
  if (std::ranges::any_of(_targetDatas, [from](const Row* row) { return row->Index == from; })) return from;
  // An id without a row moves forward to the next open one; if there is none, it is returned as it
  // stands.
  for (const auto* row : _targetDatas) {
    if (row->Index > from && row->SelectableIndex <= 0 && IsOpen(*row)) return row->Index;
  }
  return from;
}

bool LocalEventDialogueController::TryPassToNextIndex() {
  // Held in a local because writing the id below replaces _currentData. Quests are refused here,
  // so their needs cannot be skipped by passing on.
  const Row* row = _currentData;
  if (!row || row->IsQuest()) return false;
  GetProgressReward(row);
  _record->DialogueQuestID = GetNextIndex(row);
  return true;
}

void LocalEventDialogueController::Grant(const std::vector<std::string>& keys, const std::vector<int>& counts) const {
  const auto rewards = RewardController::Instance();
  for (size_t i = 0; i < keys.size() && i < counts.size(); ++i) {
    const ItemType type = DataItem::FindDataByName(keys[i]) ? DataItem::GetItemType(keys[i]) : ItemType::None;
    if (type != ItemType::None) {
      // Items are granted one per call, while any other key goes to TryGetItem with its whole
      // count.
      for (int k = 0; k < counts[i] && rewards; ++k)
        rewards->GetReward(type, false, false, AnalyticsController::EarnedBy::ETC);
    } else {
      ShopDataUtils::TryGetItem(keys[i], counts[i], AnalyticsController::EarnedBy::ETC, true);
    }
  }
}

void LocalEventDialogueController::GetQuestReward(const Row* row) const {
  if (row) Grant(row->RewardItem, row->RewardItemCount);
}

void LocalEventDialogueController::GetProgressReward(const Row* row) const {
  if (!row || row->AddRewardItem.empty()) return;
  // Paid before the popup is looked up, so the reward does not depend on the view being available.
  Grant(row->AddRewardItem, row->AddRewardItemCount);
  const auto popup = UIViewController::GetView<GetRewardPopup>(ViewDB::GetReward, false);
  // A blue chest for the event's first progress reward, purple for every later one.
  if (popup)
    popup->SetViewDelayed(RewardsInfoData::GetRewardsInfo(row->AddRewardItem, row->AddRewardItemCount),
                          GetAddRewardIndex(row) + 2);
}

int LocalEventDialogueController::GetQuestEventPoints(const Row* row) {
  return row && row->IsQuest() ? QuestController::SumNeedEventPoints(row->NeedItem, row->NeedItemCount) : 0;
}

// The mark is one past the last row: with a last index of 300 it is 301, which GetNextIndex gives
// once that row is passed. Standing on 300 does not yet count.
bool LocalEventDialogueController::IsReachToMax() const { return CurrentId() >= _maxDialogueID.Value(); }
