// The inventory's strip under the board: its items are live, so they are tapped or dragged back like board items.

#include "base/task.h"
#include "engine/injection/container.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/scroll_view.h"
#include "lobby/board/item_inventory_controller.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/board/view/board_screen.h"
#include "lobby/guide/content_possible.h"

namespace {

class BoardInventoryPopup final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Scroller", _scroller).Required();
    f("Hint", _hint);
  }

  void Inject(Container& container) override {
    container.Fill(_inventory, _boards);
    if (const auto screen = GetComponentInParent<BoardScreen>()) screen->SetStoredLayer(&_scroller->Content());
    // An empty shelf would only take room from the board.
    Streams::CombineLatest([](bool enabled, int count, bool open) { return enabled && open && count > 0; },
                           _inventory->EnableInventory(), _inventory->Inventory().ObserveCountChanged(true),
                           IContentPossible::ObsPossibleInventory())
        .Subscribe(this, [this](bool shown) {
          SetActive(shown);
          if (_hint) _hint->SetActive(!shown);
        });
  }

 private:
  void OnEnable() override { Fill().Forget(); }

  /// Each stored item gets its live view in the strip, in the order of the inventory.
  Task<> Fill() {
    while (!_boards->Content()) co_await Wait::NextFrame();
    for (const auto& record : _inventory->Inventory()) _inventory->ContentOf(record);
  }

  Ref<ScrollView> _scroller;
  Ref<SceneObject> _hint;
  Ref<ItemInventoryController> _inventory;
  Ref<MergeBoardController> _boards;
};
REGISTER_COMPONENT(BoardInventoryPopup);

}  // namespace
