/*
 * Binds the services of the merge boards and keeps at most one board open. Opening a board
 * disposes of the old content, switches the ident, then builds and publishes the new content;
 * clearing ends with no content and the ident at `None`. Each ident change is also published as
 * `BoardChanged`, so listeners need no reference to the controller.
 */
#include "lobby/board/merge_board_controller.h"

#include "base/message_broker.h"
#include "boot/lobby_bindings.h"
#include "boot/profile/user_data.h"
#include "events/board_events.h"
#include "lobby/board/item_collection_controller.h"
#include "lobby/board/item_inventory_controller.h"
#include "lobby/board/item_merge_hint_controller.h"
#include "lobby/board/item_sale_controller.h"
#include "lobby/board/item_select_controller.h"
#include "lobby/board/item_stack_controller.h"
#include "lobby/board/items/item_chest.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/features/flower_garden/flower_garden_factory.h"
#include "lobby/ui/hud/top_hud_controller.h"

namespace {

void InstallMissionGame(Container& container) {
  container.Bind<FlowerGardenFactoryContentController>().AndInterfaces().Eager();
  container.Bind<ItemCollectionController>().Eager();
  container.Bind<MergeBoardController>().AndInterfaces().Eager();
  container.Bind<ItemChestController>().Eager();
  container.Bind<ItemSelectController>();
  container.Bind<ItemMergeHintController>().Eager();
  container.Bind<ItemStackController>().Eager();
  container.Bind<ItemInventoryController>().Eager();
  container.Bind<ItemSaleController>().Eager();
}

const LobbyBindings MissionGameInstaller{LobbySlot::MissionGameInstaller, InstallMissionGame};

}  // namespace

MergeBoardController::MergeBoardController(Container& container) : _container(&container) {
  container.Fill(_user);
  Global<Ref<MergeBoardController>>() = this;
  MessageBroker::Receive<ClearMissionGame>().Subscribe(this, [this] { Clear(); });
  _boardIdent.Subscribe(this, [](MergeBoardIdent board) { MessageBroker::Publish(BoardChanged{board}); });
}

Ref<MergeBoardController> MergeBoardController::Instance() { return Global<Ref<MergeBoardController>>(); }

MergeBoardIdent MergeBoardController::OpenBoard() {
  const auto boards = Instance();
  return boards ? boards->_boardIdent.Value() : MergeBoardIdent::None;
}

// The first test keeps `None` from passing as "not main". With the flower garden open, `isMain`
// false gives true and `isMain` true gives false.
Observable<bool> MergeBoardController::ObservableIsMain(bool isMain) const {
  return _boardIdent.Select([isMain](MergeBoardIdent open) {
    return open != MergeBoardIdent::None && (open == MergeBoardIdent::Main) == isMain;
  });
}

Observable<bool> MergeBoardController::ObservableIsIdent(MergeBoardIdent board) const {
  return _boardIdent.Select([board](MergeBoardIdent open) { return open == board; });
}

std::shared_ptr<MergeBoardLocal> MergeBoardController::GetBoard(MergeBoardIdent board) { return _user->Board(board); }

// The garden's factories start only after its board has been built. The HUD may be absent, and
// then only its part is skipped.
void MergeBoardController::Init(MergeBoardIdent board) {
  Init(GetBoard(board));
  if (board != MergeBoardIdent::FlowerGarden) return;
  FlowerGardenFactoryContentController::Instance()->Init();
  if (const auto hud = TopHudController::Instance()) {
    hud->SetJewelPos("FlowerGarden");
    hud->Push("FlowerGarden", TopHudController::FlowerType);
  }
}

void MergeBoardController::Init(const std::shared_ptr<MergeBoardLocal>& record) {
  // Opening the board that is already open keeps its live items instead of building them again.
  if (Content() && Content()->Data == record) return;
  Dispose();
  _boardIdent = record->BoardIdent;
  const auto content = MakeRef<MergeBoardContent>(*_container, record, _presenter);
  content->Initialize();
  // Published only after `Initialize`, so watchers get a filled board. Until this line `Content()`
  // still returns the previous value, so code that runs during `Initialize` must not rely on it.
  _boardContainer = content;
}

// The container is emptied before the ident changes, so whoever reacts to `None` finds no content
// left.
void MergeBoardController::Clear() {
  if (const auto factories = FlowerGardenFactoryContentController::Instance()) factories->Clear();
  Dispose();
  _boardContainer = Ref<MergeBoardContent>();
  _boardIdent = MergeBoardIdent::None;
}

void MergeBoardController::FixedTick() {
  if (const auto content = Content()) content->FixedTick();
}

// Ends the content but leaves it in the container; `Init` and `Clear` replace it there.
void MergeBoardController::Dispose() {
  if (const auto content = Content()) content->Dispose();
}
