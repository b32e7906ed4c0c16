/*
 * Listens for merges, removals and spawns, and logs an event when the open board has one free cell
 * or none left.
 */
#include "analytics/events/account_reports.h"
#include "base/message_broker.h"
#include "boot/lobby_bindings.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/board/merge_board_controller.h"

namespace {

/// Reports a board that is full, or one cell short of it.
class GameAppEventController final : public Service, public IInitializable {
 public:
  explicit GameAppEventController(Container& container) { container.Fill(_boards); }

  void Initialize() override {
    using MessageBroker::Receive;
    // A single move can send several of these messages, so a frame's worth leads to one count,
    // taken after them.
    Streams::AnyOf(Receive<Msg::ItemMerge>(), Receive<ItemRemove>(), Receive<ItemSpawn>())
        .BatchFrame()
        .Subscribe(this, [this] { BoardCheck(); });
  }

 private:
  void BoardCheck() const {
    using namespace AnalyticsController;
    const auto board = _boards->Content();
    if (!board) return;
    const int free = board->SlotManager.GetEmptyCount();
    // No free cell logs board_full, one logs board_almost_full, and two or more log nothing.
    if (free <= 1) LogDBEvent(free == 0 ? AppEventType::board_full : AppEventType::board_almost_full);
  }

  Ref<MergeBoardController> _boards;
};

const LobbyController<GameAppEventController> Bound{LobbySlot::GameAppEventController};

}  // namespace
