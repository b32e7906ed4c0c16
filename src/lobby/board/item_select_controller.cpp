/*
 * Lets go of the selected item when a board message finds it gone or stored.
 */
#include "lobby/board/item_select_controller.h"

#include "base/message_broker.h"
#include "events/board_events.h"
#include "lobby/board/items/item_content.h"

ItemSelectController::ItemSelectController() {
  Streams::AnyOf(MessageBroker::Receive<ItemRemove>(), MessageBroker::Receive<ItemStored>(),
                 MessageBroker::Receive<BoardChanged>(), MessageBroker::Receive<ClearMissionGame>())
      .Subscribe(this, [this] {
        const Ref<ItemContent>& item = _select.Value();
        // A message about some other item leaves the selection as it is.
        if (!item || item->ItemLocal()->Stored) Clear();
      });
}
