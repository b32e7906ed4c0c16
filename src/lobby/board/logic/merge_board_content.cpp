/*
 * Runs an open board on top of its saved record. Initialize repairs the record, sets the rows in
 * play and creates the live items; a delayed catch-up then hands them the time spent away, and
 * FixedTick drives them from there. Level changes and expansion purchases recount the rows and
 * spawn whatever has come into play. LastProcessingTime links the catch-up and the ticks, so no
 * tick may write it before the catch-up has read it.
 */
#include "lobby/board/logic/merge_board_content.h"

#include "backend/environment.h"
#include "base/frame_time.h"
#include "base/message_broker.h"
#include "boot/profile/user_data.h"
#include "lobby/board/board_presenter.h"
#include "lobby/board/item_collection_controller.h"
#include "lobby/board/item_inventory_controller.h"
#include "lobby/board/item_select_controller.h"
#include "lobby/board/item_stack_controller.h"
#include "lobby/board/items/item_chest.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/logic/board_quests.h"
#include "lobby/board/product_buff_controller.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/shop/shop_messages.h"

namespace {

constexpr double CatchUpDelay = 0.5;
/// More than this between two steps means that the game was away.
constexpr double LongestStep = 1;
constexpr int LastLevelWithoutExpansionRow = 3;

constexpr std::pair<Coord, ItemType> GardenProducers[] = {{{0, 1}, ItemType::hua_guo_chanpin_01},
                                                          {{0, 5}, ItemType::hua_guang_chanpin_01},
                                                          {{6, 1}, ItemType::hua_shui_chanpin_01},
                                                          {{6, 5}, ItemType::hua_turang_chanpin_01}};

}  // namespace

// BoardItems refers to the grid inside Data, so Data has to stay declared before it in the class.
MergeBoardContent::MergeBoardContent(Container& lobby, std::shared_ptr<MergeBoardLocal> data,
                                     Ref<IBoardPresenter> presenter)
    : Data(std::move(data)), BoardItems(Data->BoardItems), Presenter(std::move(presenter)) {
  lobby.Fill(User, Chests, Collection, Selection, Stack, Buff);
}

void MergeBoardContent::Initialize() {
  Data->Repair();
  if (BoardIdent() == MergeBoardIdent::Main) Data->SetAsideUnknown(User->Inventory);
  // SpawnItems asks AreaLock which rows are open, so the rows are set first.
  DirtyRow();
  BoardQuests::Initialize(BoardIdent());
  SpawnItems();
  TryRestoreFlowerGardenItem();
  RunLastProcessingTime().Forget();
  // Skip(1) drops the level that the player already has; only later changes count as a level-up.
  User->Level.Skip(1).Subscribe(this, [this] { OnBeingLevelUp(); });
  // A frame late, so that the purchase has been counted before the board asks how many rows it has.
  MessageBroker::Receive<PurchasedMsg>().DelayFrames(1).Subscribe(
      this, [this](const PurchasedMsg& bought) { OnPurchasedMsg(bought.ShopKey); });
}

void MergeBoardContent::Dispose() {
  if (const auto inventory = ItemInventoryController::Instance()) inventory->RestoreRefused();
  // This also ends a catch-up that has not run yet, so the time away is still there for the next visit.
  MarkDestroyed();
  ItemContentManager.Dispose();
}

Task<> MergeBoardContent::RunLastProcessingTime() {
  co_await Wait::Seconds(CatchUpDelay);
  co_await Wait::FixedStep();
  // Until here FixedTick returns at once and leaves LastProcessingTime alone, which keeps the time
  // away measurable through the delay.
  _processing = true;
  const TimeSpan away = Clock::Now() - Data->LastProcessingTime;
  // If the clock was set back, the items get nothing, and the next FixedTick stores the new time.
  if (away <= TimeSpan::Zero()) co_return;
  ItemContentManager.ProcessAllItem(static_cast<float>(away.TotalSeconds()));
  Data->LastProcessingTime = Clock::Now();
}

void MergeBoardContent::FixedTick() {
  if (!_processing) return;
  const DateTime now = Clock::Now();
  const double gap = (now - Data->LastProcessingTime).TotalSeconds();
  Data->LastProcessingTime = now;
  // A gap of 0.02 seconds counts as one fixed step, while a gap of 300 is handed over whole. A
  // negative gap also falls back to the fixed step, so items never lose time.
  ItemContentManager.ProcessAllItem(gap > LongestStep ? static_cast<float>(gap) : FrameTime::FixedUnscaledDelta());
  ItemContentManager.ProcessAllItemLate();
}

bool MergeBoardContent::IsExpanded() const {
  if (BoardIdent() == MergeBoardIdent::LemonTree) return User->ShopPurchaseCount(EventExpansionKey) > 0;
  // The forced expansion counts on the main board only.
  return BoardIdent() == MergeBoardIdent::Main &&
         (User->MainBoardForceExpand.Value() == 1 || User->ShopPurchaseCount(ExpansionKey) > 0);
}

int MergeBoardContent::GetCol() const {
  if (GlobalVars::BoardEditor()) return Coord::MaxRows;
  switch (BoardIdent()) {
    // Without the expansion, level 3 gives 8 rows and level 4 gives 9; with it there are 9 at any
    // level.
    case MergeBoardIdent::Main: return IsExpanded() || User->Level.Value() > LastLevelWithoutExpansionRow ? 9 : 8;
    case MergeBoardIdent::FlowerGarden: return 7;
    case MergeBoardIdent::LemonTree: return IsExpanded() ? 8 : 7;
    default: return 8;
  }
}

void MergeBoardContent::OnBeingLevelUp() {
  // AreaLock still holds the earlier count, so most level-ups can end here. Going from level 3 to
  // 4 without the expansion moves it from 8 to 9 and continues.
  if (GetCol() == AreaLock.GetPossibleRow()) return;
  DirtyRow();
  RefreshItemContents();
  SpawnItems();
}

void MergeBoardContent::OnPurchasedMsg(std::string_view shopKey) {
  if (shopKey != ExpansionKey && shopKey != EventExpansionKey) return;
  // Unlike a level-up, this goes on even if the row count stays the same: from level 4 the main
  // board already has 9 rows, and SpawnItems must still run to clear IsDisable in the last one.
  DirtyRow();
  RefreshItemContents();
  if (const auto effects = GetEffectController::Instance()) {
    effects->SpawnDespawnEffect("FX_Paperconfetti", GetEffectController::Anchor(HudAnchor::Parent));
  }
  SpawnItems();
}

void MergeBoardContent::PlayDestroyEffect(Coord cell) const {
  if (Presenter) Presenter->PlayDestroyEffect(cell);
}

void MergeBoardContent::DirtyRow() {
  AreaLock.SetRow(GetCol());
  if (Presenter) Presenter->SetCol(AreaLock.GetPossibleRow(), BoardIdent());
}

void MergeBoardContent::RefreshItemContents() {
  for (const auto& item : ItemContentManager.ItemContents()) {
    const auto cell = item->Coord();
    if (cell && item->GetItemFacade()) item->GetItemFacade()->SnapTo(*cell);
  }
}

// Can be run again at any time: a record that is already live is not created twice. The whole grid
// is walked, so PossibleBoard is also brought up to date in rows that are still locked.
void MergeBoardContent::SpawnItems() {
  for (int x = 0; x < BoardItems.Columns(); ++x) {
    for (int y = 0; y < BoardItems.Rows(); ++y) {
      const auto record = BoardItems.Get({x, y});
      if (!record) continue;
      if (BoardIdent() == MergeBoardIdent::Main && y == ExpansionRow) record->IsDisable = !IsExpanded();
      record->PossibleBoard = AreaLock.IsUnlock(y);
      if (record->PossibleBoard && !ItemContentManager.Contains(record)) ItemContentManager.CreateExist(record);
    }
  }
}

void MergeBoardContent::TryRestoreFlowerGardenItem() {
  if (BoardIdent() != MergeBoardIdent::FlowerGarden) return;
  // Looks only at these cells. The right producer stays, an empty cell gets a new one, and any
  // other record moves to the stack before the producer takes its place.
  for (const auto& [cell, type] : GardenProducers) {
    const auto stray = BoardItems.Get(cell);
    if (stray && stray->ItemType == type) continue;
    if (stray) {
      ItemContentManager.Remove(stray);
      Data->InsertStack(stray);
    }
    ItemContentManager.CreateReplace(type, cell);
  }
}
