/*
 * Leads a new player over the main board: starts the guide's script, hands out the fixed products,
 * finds the items that lessons point at, holds producers back between lessons and hints at a
 * producer when the player stays idle. Progress lives in the profile's tutorial record, so the
 * step flags set here are the same ones that the producers' gate listens to. Initialize starts the
 * script and the idle watch; Dispose ends the steps and cancels a hint that is still waiting.
 */
#include "lobby/guide/guide_controller.h"

#include <algorithm>
#include <utility>

#include "analytics/events/launch_funnel.h"
#include "backend/environment.h"
#include "base/message_broker.h"
#include "boot/lobby_bindings.h"
#include "boot/profile/user_data.h"
#include "events/board_events.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/items/item_producer.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/board/records/merge_board_local.h"
#include "lobby/data/data_item.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/guide/guide_dialog.h"
#include "lobby/guide/guide_hand_click.h"
#include "lobby/guide/guide_hand_merge.h"
#include "lobby/guide/guide_script.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "utils/lobby/term_format.h"
#include "views/ui_view_controller.h"

namespace {

const LobbyController<GuideController> Bound{LobbySlot::GuideController};

// Kept globally, so the launch flag outlives each controller and stays set when a later one is
// initialized.
struct CurrentGuide {
  Ref<GuideController> controller;
  bool isLaunchReported = false;
};

// The list must not be empty, since taking the front of an empty vector is undefined. The caller's
// own list shrinks: from A, B, C it returns A and leaves B, C.
ItemType PopFront(std::vector<ItemType>& list) {
  const ItemType front = list.front();
  list.erase(list.begin());
  return front;
}

}  // namespace

GuideController::GuideController(Container& container)
    : _container(&container), _local(UserData::Instance()->Tutorial) {
  Global<CurrentGuide>().controller = this;
}

Ref<GuideController> GuideController::Instance() { return Global<CurrentGuide>().controller; }

void GuideController::Initialize() {
  // The board editor lays boards out; nobody there is led anywhere.
  if (GlobalVars::BoardEditor()) return;
  GuideScript::Create(*this);
  WatchIdle();
  // The funnel's first step also counts the day's connections, so it is reported at each launch and not at each
  // return to the lobby.
  if (!std::exchange(Global<CurrentGuide>().isLaunchReported, true))
    AnalyticsController::ReportProgressV2(AnalyticsController::FirstProgress_V2::App_Launched);
  // The funnel keeps each step once per profile, so every opening of the main board may report it.
  MessageBroker::Receive<BoardChanged>().Subscribe(this, [](const BoardChanged& changed) {
    if (changed.Ident == MergeBoardIdent::Main)
      AnalyticsController::ReportProgressV2(AnalyticsController::FirstProgress_V2::First_Load_MissionGame);
  });
}

void GuideController::Dispose() {
  // Objects of another kind and empty references are passed over, but the list lets go of them all
  // the same.
  for (const Ref<Object>& step : _steps) {
    if (const auto guide = dynamic_cast<GuideStepObject*>(step.Body()); guide && step) guide->End();
  }
  _steps.clear();
  // A hint may still be asleep in ShowIdleHint; the cancelled token makes it leave instead of
  // going on to the board.
  if (_idleCancel) _idleCancel->Cancel();
  _idleWatch.Dispose();
}

// Writes through the flag into the profile's record, which also wakes the gate built in
// PossibleReachingProduct when the step belongs to one of its pairs.
void GuideController::SetFinish(TutorialStep step) { *GetStep(step) = true; }

GuideFlag GuideController::GetStep(TutorialStep step) { return _local->GetStep(step); }

// Unlike the two chests below, the toolbox also counts what it gave out. The product leaves the
// list before the count rises, so whoever reads the list after seeing the new count finds it
// already shortened.
ItemType GuideController::PopFixedGardenToolbox() {
  const ItemType product = PopFront(_local->FixedGardenToolbox);
  _local->CreateFixedProductCnt = _local->CreateFixedProductCnt.Value() + 1;
  return product;
}

ItemType GuideController::PopFixedBlueChest01() { return PopFront(_local->FixedBlueChest01); }
ItemType GuideController::PopFixedBrwonChest01() { return PopFront(_local->FixedBrwonChest01); }

// Finds an item only while the main board is the open one. The scan goes column by column, so a
// match at (0, 5) wins over one at (1, 0).
Ref<ItemContent> GuideController::GetItem(ItemType type) const {
  const auto board = MergeBoardController::Instance() ? MergeBoardController::Instance()->Content() : nullptr;
  if (!board || board->BoardIdent() != MergeBoardIdent::Main) return nullptr;
  const auto& grid = board->Data->BoardItems;
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      const auto& record = grid.At(x, y);
      if (record && record->ItemType == type && record->IsUsable()) return board->ItemContentManager.Get(record);
    }
  }
  return nullptr;
}

// The first of the pair is one the player can drag, neither locked nor disabled; the second may be
// either. With a locked item at (0, 0) and free ones at (1, 0) and (2, 0), the result is the item
// at (1, 0), then the locked one. A single match, or matches that are all locked or disabled, give
// nothing.
std::optional<std::pair<Ref<ItemContent>, Ref<ItemContent>>> GuideController::GetMergeItems(ItemType type) const {
  const auto board = MergeBoardController::Instance() ? MergeBoardController::Instance()->Content() : nullptr;
  if (!board || board->BoardIdent() != MergeBoardIdent::Main) return std::nullopt;
  std::vector<MergeBoardLocal::Record> found;
  const auto& grid = board->Data->BoardItems;
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      const auto& record = grid.At(x, y);
      if (record && record->ItemType == type && !record->InsideBubble &&
          record->Visibility == ItemVisibility::Visible) {
        found.push_back(record);
      }
    }
  }
  const auto first = std::find_if(found.begin(), found.end(), [](const auto& r) { return !r->Lock && !r->IsDisable; });
  if (first == found.end()) return std::nullopt;
  // Copied out first, because the erase invalidates the iterator.
  const MergeBoardLocal::Record from = *first;
  found.erase(first);
  if (found.empty()) return std::nullopt;
  const auto a = board->ItemContentManager.Get(from);
  const auto b = board->ItemContentManager.Get(found.front());
  if (!a || !b) return std::nullopt;
  return std::pair{a, b};
}

// Looks at the main board's saved record, not at the open board, so it answers whichever board is
// on screen. The level must be above 3: a tool of level 3 does not count, one of level 4 does.
bool GuideController::HasPossibleTool() const {
  const auto board = UserData::Instance()->Board(MergeBoardIdent::Main);
  const auto& grid = board->BoardItems;
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      const auto& r = grid.At(x, y);
      if (r && r->Visibility == ItemVisibility::Visible && !r->Lock && !r->IsDisable &&
          DataItem::GetCategory(r->ItemType) == ItemCategory::huayuan_gongju && DataItem::GetLevel(r->ItemType) > 3) {
        return true;
      }
    }
  }
  return false;
}

// True means that the producers may work. The property is built at the first call and shared by
// later ones, so the script's steps must be created before anyone asks.
ReadOnlyReactiveProperty<bool> GuideController::PossibleReachingProduct() {
  if (FixedProductFinish()) return ReactiveProperty<bool>(true);
  if (_holdReachingProduct) return *_holdReachingProduct;
  // Must exist before the subscription below, whose handler writes into it. It starts out free and
  // stays so if no pair is left to watch.
  _holdReachingProduct.emplace(true);
  // Each product step holds the producers from its end until its quest is cleared. The script teaches the first
  // products but has no quest to clear after them: such a pair would hold the producers for ever, so it counts as
  // done. A pair the script does not make follows its saved flags.
  const std::pair<TutorialStep, TutorialStep> pairs[] = {
      {TutorialStep::ProductItem1, TutorialStep::QuestClear1000},
      {TutorialStep::ProductItem2, TutorialStep::QuestClear1020},
      {TutorialStep::ProductItem3, TutorialStep::QuestClear1030},
  };
  std::vector<Observable<bool>> held;
  for (const auto& [product, clear] : pairs) {
    if (GuideScript::IsCreated(product) && !GuideScript::IsCreated(clear)) continue;
    const GuideFlag a = GetStep(product);
    const GuideFlag b = GetStep(clear);
    // Equal flags mean free: neither step done, or both. Product done and quest not yet cleared
    // gives true and false, which holds the producers.
    held.push_back(Streams::CombineLatest([](bool x, bool y) { return x == y; }, *a, *b));
  }
  if (held.empty()) return *_holdReachingProduct;
  Observable<bool> combined = held.front();
  for (size_t i = 1; i < held.size(); ++i) {
    // One held pair is enough to hold them all.
    combined = Streams::CombineLatest([](bool x, bool y) { return x && y; }, combined, held[i]);
  }
  // A good enough tool on the board overrides the hold. The board itself is not watched: it is
  // looked at again when a flag changes.
  combined.Subscribe(this, [this](bool free) { *_holdReachingProduct = free || HasPossibleTool(); });
  return *_holdReachingProduct;
}

void GuideController::ForceFinishBoardSteps() {
  // Stops short of the flower garden's first step, so that step and those numbered after it keep
  // their flags.
  for (int step = 1; step < static_cast<int>(TutorialStep::FlowerGarden_FirstMissionGame); ++step) {
    SetFinish(static_cast<TutorialStep>(step));
  }
}

void GuideController::ForceClearAll() {
  if (const auto quests = QuestController::Instance()) {
    for (const int id : {QuestIdInventory, QuestIdShopOpen1, QuestIdFriendsOpen, QuestIdUnlockItem, QuestIDBoookOpen}) {
      quests->CompleteQuest_Force(id);
    }
  }
  ForceFinishBoardSteps();
}

// Clears a single quest, yet finishes the same whole range of board steps as ForceClearAll,
// whichever quest is given.
void GuideController::ForceClearID(int questId) {
  if (const auto quests = QuestController::Instance()) quests->CompleteQuest_Force(questId);
  ForceFinishBoardSteps();
}

void GuideController::WatchIdle() {
  Streams::EveryFrame().Delay(1).Subscribe(this, [this] {
    // Set as soon as a wait begins, not when the hand appears, so that the check, made every
    // frame, starts one hint and not one per frame.
    if (_idleShown) return;
    const auto boards = MergeBoardController::Instance();
    const auto views = UIViewController::Instance();
    if (!boards || !boards->Content() || (views && views->GetStackCount() >= 1)) return;
    if (boards->BoardIdent().Value() != MergeBoardIdent::Main) return;
    // The limit is inclusive: a player exactly at IdleHintLevel still gets hints.
    if (UserData::Instance()->Level.Value() > IdleHintLevel) return;
    _idleShown = true;
    using MessageBroker::Receive;
    // The watch of the last hint must go: each one left behind would stay subscribed for the whole session.
    _idleWatch.Dispose();
    _idleWatch = Streams::AnyOf(Receive<ItemMove>(), Receive<ItemStackPush>(), Receive<ItemRemove>(),
                                Receive<ItemSpawn>(), Receive<UIViewPush>(), Receive<EnterScreen>())
                     .Subscribe(this, [this] {
                       // The next hint needs a fresh token source, made before the flag drops and
                       // lets the frame check start another wait.
                       _idleCancel.emplace();
                       _idleShown = false;
                       GuideHandClick::Despawn();
                     });
    // Needed for the first hint, before any watched event has made a source.
    if (!_idleCancel) _idleCancel.emplace();
    ShowIdleHint(_idleCancel->Token()).Forget();
  });
}

// Every early way out leaves _idleShown set, so after a hint that showed nothing, the next one
// waits until the player does something that the watch listens to.
Task<> GuideController::ShowIdleHint(CancellationToken token) {
  co_await Wait::RealSeconds(IdleHintSeconds, token);
  if (token.IsCancellationRequested()) co_return;
  // Looked up after the wait, since the board may have gone in the meantime.
  const auto boards = MergeBoardController::Instance();
  const auto board = boards ? boards->Content() : nullptr;
  if (!board) co_return;
  std::vector<Ref<ItemContent>> producers;
  for (const auto& item : board->ItemContentManager.ItemContents()) {
    const auto& r = item->ItemLocal();
    if (!r->Lock && r->ReachingItemProduct && !r->Stored && !r->IsDisable) producers.push_back(item);
  }
  // Those whose wait runs come after those ready to tap, then by cell.
  std::stable_sort(producers.begin(), producers.end(), [](const Ref<ItemContent>& a, const Ref<ItemContent>& b) {
    // With a ready producer at index 9, a waiting one at 2 and a ready one at 4, the order becomes
    // 4, 9, 2, and the hand goes to 4.
    const bool activeA = a->OrderActiveProgress() != nullptr;
    const bool activeB = b->OrderActiveProgress() != nullptr;
    if (activeA != activeB) return !activeA;
    return a->Index() < b->Index();
  });
  // One lesson speaks at a time: a step's own hand or box already shows the player what to do.
  if (GuideHandClick::IsShow() || GuideHandMerge::IsShow() || GuideDialog::IsShown().Value()) co_return;
  if (producers.empty()) {
    BubbleupNoticeView::Toast(AppUtils::TermFormat("GuildNoOperator_Tips_01"));
    co_return;
  }
  if (const auto view = GuideSteps::ItemView(producers.front())) GuideHandClick::Spawn(view);
}
