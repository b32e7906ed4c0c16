/*
 * Picks two items that can merge and offers them as a hint once the board has been quiet for a
 * while. One stream waits out the delay and calls CheckHint to find a pair; the other does not
 * wait, and clears a pair that no longer holds. Both rely on IsHintValid, so a standing pair is
 * kept until it breaks.
 */
#include "lobby/board/item_merge_hint_controller.h"

#include <algorithm>

#include "analytics/events/account_reports.h"
#include "base/message_broker.h"
#include "base/ordered_map.h"
#include "engine/tween/jitter.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/logic/board_quests.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/board/merge_board_controller.h"

namespace {

bool IsLocked(const Ref<ItemContent>& item) { return item->ItemLocal()->Lock; }

/// Which pair is pointed out is only a look, so it leaves the game's chance alone.
template <class List>
void Shuffle(List& list) {
  const int count = static_cast<int>(list.size());
  for (int i = 0; i < count; ++i)
    std::iter_swap(list.begin() + Jitter::Index(count), list.begin() + Jitter::Index(count));
}

}  // namespace

ItemMergeHintController::ItemMergeHintController(Container& container) {
  using MessageBroker::Receive;
  container.Fill(_boards);
  // Each of these events restarts the delay, so steady play puts the search off.
  Streams::AnyOf(Receive<Msg::ItemMerge>(), Receive<ItemRemove>(), Receive<ItemSpawn>(), Receive<ActivationBooster>())
      .BatchFrame()
      .Debounce(HintDelayTimeSecond)
      .Subscribe(this, [this] { CheckHint(); });
  Streams::AnyOf(Receive<ItemRemove>(), Receive<ActivationBooster>(), Receive<BoardChanged>()).Subscribe(this, [this] {
    if (!IsHintValid()) Clear();
  });
}

Observable<> ItemMergeHintController::ItemHintChange() const { return _itemHint.ObserveAnyChange().BatchFrame(); }

void ItemMergeHintController::Clear() {
  // Skips an empty list, so that observers hear of no change where there was none.
  if (!_itemHint.empty()) _itemHint.Clear();
}

bool ItemMergeHintController::IsHintValid() const {
  // Emptiness is tested separately because all_of alone would accept an empty hint.
  return !_itemHint.empty() && std::ranges::all_of(_itemHint, [](const Ref<ItemContent>& item) {
    return item && !item->ItemLocal()->Booster && !item->ItemLocal()->Stored;
  });
}

void ItemMergeHintController::CheckHint() {
  const auto board = _boards->Content();
  if (!board || IsHintValid()) return;
  Clear();
  auto items = FindHintItems(*board);
  if (items.empty()) return AnalyticsController::LogDBEvent(AnalyticsController::AppEventType::merge_impossible);

  Shuffle(items);
  // FindHintItems returns no group that is wholly locked, so there is an unlocked item to drag. It
  // is erased next so that it cannot be its own partner. With A and C unlocked and B locked, the
  // hint is A or C, followed by B.
  const Ref<ItemContent> dragged = *std::ranges::find_if_not(items, IsLocked);
  std::erase(items, dragged);
  const auto locked = std::ranges::find_if(items, IsLocked);
  _itemHint.Assign({dragged, locked == items.end() ? items.front() : *locked});
}

std::vector<Ref<ItemContent>> ItemMergeHintController::FindHintItems(const MergeBoardContent& board) {
  OrderedMap<ItemType, std::vector<Ref<ItemContent>>> byType;
  for (const auto& item : board.ItemContentManager.ItemContents()) {
    if (item->PossibleMerge()) byType[item->ItemType()].push_back(item);
  }
  auto groups = byType.Values();
  std::erase_if(groups, [&](const auto& group) {
    return group.size() < 2 || std::ranges::all_of(group, IsLocked) ||
           BoardQuests::IsQuestItem(board.BoardIdent(), group.front()->ItemType());
  });
  if (groups.empty()) return {};

  // Shuffled before the search, so that the choice among several groups with a locked item varies
  // too.
  Shuffle(groups);
  // A merge that clears a web makes room, so it comes first.
  const auto best =
      std::ranges::find_if(groups, [](const auto& group) { return std::ranges::any_of(group, IsLocked); });
  return best == groups.end() ? groups.front() : *best;
}
