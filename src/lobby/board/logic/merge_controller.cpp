/*
 * Decides whether one item may be dropped on another and carries the merge out. There are three
 * kinds: a tool pops a bubble, an item feeds a mixer, or two equal items become the next one.
 * Merge does not repeat the full check, so PossibleMerge has to hold before it is called. It uses
 * up the dragged item first, then makes the result, and announces it last.
 */
#include "lobby/board/logic/merge_controller.h"

#include <limits>

#include "analytics/events/account_reports.h"
#include "analytics/events/board_reports.h"
#include "base/message_broker.h"
#include "boot/profile/user_data.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "events/lobby_events.h"
#include "framework/events/event_manager.h"
#include "lobby/board/board_presenter.h"
#include "lobby/board/enum_assistant.h"
#include "lobby/board/item_stack_controller.h"
#include "lobby/board/items/item_bubble.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/items/item_mixer.h"
#include "lobby/board/logic/board_feedback.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/data/data_item.h"
#include "lobby/data/item_calculators.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/guide/content_possible.h"

namespace {

constexpr int FirstBubbleLevel = 3;

/// The dearest bubble that a popping tool can open.
int PopLimit(ItemType tool) {
  // The limits are inclusive: a level 2 tool opens a bubble priced at 100 but not one at 101. A
  // tool of any other level opens only what costs nothing.
  switch (DataItem::GetLevel(tool)) {
    case 1: return 30;
    case 2: return 100;
    case 3: return std::numeric_limits<int>::max();
    default: return 0;
  }
}

bool IsExposed(const MergeItemLocal& item) {
  return !item.Lock && item.Visibility == ItemVisibility::Visible && !item.IsDisable;
}

// Takes the type that was merged, not the result. Gold and XP earn no event points.
void AwardEventPoint(ItemType merged, Vector3 position) {
  const ItemCategory chain = DataItem::GetCategory(merged);
  const auto events = LobbyEventController::Instance();
  if (events && chain != ItemCategory::Gold && chain != ItemCategory::XP) {
    events->AddCurrentEventPoint(1, 0, position, LobbyEventController::Category::Merge_Item);
  }
}

void MergedLogEvent(ItemType result, const MergeBoardContent& board) {
  using enum AnalyticsController::AppEventType;
  constexpr std::pair<ItemCategory, AnalyticsController::AppEventType> Tops[] = {
      {ItemCategory::XP, merge_max_xp}, {ItemCategory::Gold, merge_max_gold}, {ItemCategory::Jewel, merge_max_jewel}};
  constexpr AnalyticsController::AppEventType Levels[] = {merge_level_4, merge_level_5, merge_level_6,
                                                          merge_level_7, merge_level_8, merge_level_9_more};
  for (const auto& [chain, event] : Tops) {
    if (DataItem::GetCategory(result) == chain && DataItem::IsMaxLevel(result)) AnalyticsController::LogDBEvent(event);
  }
  const int level = DataItem::GetLevel(result);
  // Level 4 maps to the first entry and level 9 or more to the last: level 11 becomes 9 - 4 = 5.
  // Lower levels are not logged. The byLevel array below uses the same index, so both must keep
  // this order.
  if (level >= 4) AnalyticsController::LogDBEvent(Levels[std::min(level, 9) - 4]);
  // From here on only the saved counters of the event boards are touched.
  if (!EnumAssistant::IsEventBoard(board.BoardIdent())) return;
  auto& counters = board.User->EventDataLocal->AppEventData;
  ++counters.MergeCount;
  int* const byLevel[] = {&counters.MergeLevel4, &counters.MergeLevel5, &counters.MergeLevel6,
                          &counters.MergeLevel7, &counters.MergeLevel8, &counters.MergeLevel9More};
  if (level >= 4) ++*byLevel[std::min(level, 9) - 4];
  if (DataItem::IsMaxLevel(result)) {
    if (DataItem::GetCategory(result) == ItemCategory::shijian_jingyanzhi) ++counters.EventExpMaxProduced;
    if (DataItem::GetCategory(result) == ItemCategory::XP) ++counters.MainExpMaxProduced;
  }
}

}  // namespace

bool MergeController::PossibleMerge(const Item& from, const Item& to, bool isWarehouseMerge) const {
  if (!from || !to || from == to || from->IsLeaving() || to->IsLeaving() || to->ItemLocal()->IsDisable) return false;
  // Merge takes the target's cell without asking, so a target that has none is refused here.
  if (!to->Coord()) return false;
  // These two come before the type comparison because they join items of different types, and they
  // do not ask either item's own PossibleMerge.
  if (PossibleMergeBubblePop(from, to) || PossibleMergeMixer(from, to)) return true;
  // A warehouse merge lifts the demand on the dragged item only; the target must still be
  // mergeable and of the same type.
  return (isWarehouseMerge || from->PossibleMerge()) && to->PossibleMerge() && from->ItemType() == to->ItemType();
}

// Both the tool and the bubble must be unlocked, visible and enabled. For a bubble priced at 60, a
// level 1 tool is refused and a level 2 tool accepted.
bool MergeController::PossibleMergeBubblePop(const Item& from, const Item& to) const {
  const auto bubble = to->TryResolve<ItemBubble>();
  return bubble && IsExposed(*to->ItemLocal()) && IsExposed(*from->ItemLocal()) &&
         DataItem::GetCategory(from->ItemType()) == ItemCategory::qipao_liuxingyinyue &&
         bubble->Jewel() <= PopLimit(from->ItemType());
}

bool MergeController::PossibleMergeMixer(const Item& from, const Item& to) const {
  const auto mixer = to->TryResolve<ItemMixer>();
  // Feeding a mixer that sits in a bubble would free it without its price.
  return mixer && !to->ItemLocal()->InsideBubble && from->ItemLocal()->IsUsable() &&
         mixer->PossibleMixer(from->ItemType());
}

void MergeController::Merge(Item from, Item to) {
  MergeItemContentController& items = _board.ItemContentManager;
  const Coord cell = to->Coord().value();
  // XOR gives the same seed whichever of the two was dragged. It later decides whether a bubble
  // appears.
  const int seed = from->ItemLocal()->RandomSeed() ^ to->ItemLocal()->RandomSeed();
  // The kind of merge is settled while both items are still in place; popping a bubble wins over
  // feeding a mixer.
  const bool isPop = PossibleMergeBubblePop(from, to);
  const auto mixer = !isPop && PossibleMergeMixer(from, to) ? to->TryResolve<ItemMixer>() : nullptr;
  // Needs both views for their positions, so it runs before anything is removed.
  if (_board.Presenter && from->GetItemFacade() && to->GetItemFacade()) {
    _board.Presenter->PlayMergeOut(from->ItemType(), from->WorldPosition(), to->WorldPosition());
  }

  items.Remove(from->ItemLocal());
  items.RevealAround(cell);
  if (from->ItemType() == to->ItemType()) AwardEventPoint(to->ItemType(), to->WorldPosition());

  Item result;
  if (isPop) {
    items.Remove(to->ItemLocal());
    result = items.CreateByBubble(to->ItemType(), cell, true);
  } else if (mixer) {
    // A feed that does not complete the mixer ends here: the dragged item is used up, the mixer
    // stays, and no merge is announced because there is no result yet.
    if (mixer->TryMixer(from->ItemType()) != ItemMixer::Feed::Complete) return;
    result = Replace(*from, *to, mixer->MergeItemType(), cell);
  } else {
    result = MergeEquals(*from, *to, cell, seed);
  }

  MessageBroker::Publish(Msg::ItemMerge{from->ItemType(), to->ItemType(), result->ItemType()});
  const auto& tutorial = Controller_Tutorial::Instance();
  // The tutorial hears of merges of equal items only, not of pops or mixers.
  if (tutorial && !isPop && !mixer) tutorial->EmitEvent("flower_merge");
  EventManager::Fire(ItemMerge{result});
}

// The target leaves before its successor is created in the same cell. Both old records go along as
// the source of the new item.
MergeController::Item MergeController::Replace(const ItemContent& from, const ItemContent& to, ItemType result,
                                               Coord cell) {
  _board.ItemContentManager.Remove(to.ItemLocal());
  return _board.ItemContentManager.CreateByMerge(MergeItemLocalFactory::CreateDefault(result), cell, from.ItemLocal(),
                                                 to.ItemLocal());
}

MergeController::Item MergeController::MergeEquals(const ItemContent& from, const ItemContent& to, Coord cell,
                                                   int seed) {
  const ItemType type = DataItem::GetItemType(to.Data().Merge);
  const Item result = Replace(from, to, type, cell);
  // Extras are placed before the bubble, so they get the first pick of the free cells nearby.
  for (const GameData::ItemData* extra : to.Data().GetAllMergeSpawnData()) MergeSpawnItem(extra->ItemType(), cell);
  MergeSpawnBubbleItem(type, seed, cell);
  _board.ItemContentManager.TryCreateEventItems(cell, MissionGameEventManager::CreateType::Merge, ItemType::None, type);
  MergedLogEvent(type, _board);
  AnalyticsController::LogEvent_MissionGame_Merged(to.ItemType(), from.ItemLocal()->Lock || to.ItemLocal()->Lock);
  return result;
}

void MergeController::MergeSpawnItem(ItemType type, Coord cell) {
  const auto record = MergeItemLocalFactory::CreateDefault(type);
  const auto free = _board.SlotManager.GetEmptyAnyCoord(cell);
  // With no free cell nearby the extra goes to the stack, so it is not lost; the sound below is
  // then skipped.
  if (!free) return _board.Stack->Push(record);
  _board.ItemContentManager.CreateFromCoord(record, *free, cell);
  const ItemCategory chain = DataItem::GetCategory(type);
  if (chain == ItemCategory::XP || chain == ItemCategory::shijian_jingyanzhi) {
    BoardFeedback::Play(SFX::xu_jingyan_chanluan);
  }
}

void MergeController::MergeSpawnBubbleItem(ItemType type, int seed, Coord cell) {
  if (_board.User->Level.Value() < FirstBubbleLevel || !IContentPossible::PossibleBubble()) return;
  const auto free = _board.SlotManager.GetEmptyAnyCoord(cell);
  // A bubble needs a free cell nearby and, unlike an extra, is not sent to the stack when there is
  // none.
  if (!free || !BubbleCalculator::SpawnBubble(type, seed)) return;

  // Bubbles of one type agree on whether an advert pops them.
  std::optional<bool> isSpeedAd;
  for (const Item& item : _board.ItemContentManager.ItemContents()) {
    if (item->ItemLocal()->InsideBubble && item->ItemType() == type) isSpeedAd = item->ItemLocal()->IsSpeedAd;
  }
  // Rolled only when no bubble of this type is on the board. A BubbleSpeedUpAd of 30 passes on
  // rolls from 1 to 30, and 0 passes on none.
  if (!isSpeedAd) isSpeedAd = DataItem::GetData(type)->BubbleSpeedUpAd >= _board.Data->Chance().Range(1, 100);
  const auto bubble = MergeItemLocalFactory::Create({.Type = type, .Bubble = true, .SpeedAd = *isSpeedAd});
  _board.ItemContentManager.CreateFromCoord(bubble, *free, cell);
}
