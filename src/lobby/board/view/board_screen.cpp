/*
 * Registers itself as the board controller's presenter and from then on serves item views, cell
 * positions and effects. Injection has to come first, since the pool and its views are built from
 * the container stored there. Cell positions are those of the slots as SetCol last laid them out.
 * Messages about items that spawn, move, merge or go are gathered over a frame and lead to one
 * re-sort of the item layer.
 */
#include "lobby/board/view/board_screen.h"

#include <algorithm>

#include "base/format.h"
#include "base/message_broker.h"
#include "engine/injection/context.h"
#include "engine/scene/object_pool.h"
#include "engine/tween/tween.h"
#include "events/board_events.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/board/view/board_slots.h"
#include "lobby/board/view/item_facade.h"
#include "lobby/delivery/prefab_config.h"
#include "lobby/economy/get_effect.h"
#include "lobby/features/quests/views/board_task_popup.h"

REGISTER_COMPONENT(BoardScreen);

namespace {

constexpr int InitialViews = 56;
constexpr float EffectSeconds = 1.5f;

/// Shows its object on one board only, or, with Except, on every board but that one.
class MissionGameModeActiveCtrl final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Ident", _ident);
    f("Except", _except);
  }
  void Inject(Container& container) override {
    container.Resolve<MergeBoardController>()->ObservableIsIdent(_ident).Subscribe(
        this, [this](bool isOpen) { SetActive(isOpen != _except); });
  }

 private:
  MergeBoardIdent _ident = MergeBoardIdent::Main;
  bool _except = false;
};
REGISTER_COMPONENT(MissionGameModeActiveCtrl);

}  // namespace

void BoardScreen::Describe(Fields& f) {
  f("Item", _itemTemplate).Required();
  f("Cells", _slots).Required();
  f("DragZone", _dragZone).Required();
  f("Items", _itemLayer).Required();
  f("Moving", _moveLayer).Required();
  f("Stored", _storedLayer).Required();
  f("CellEffects", _effectLayer).Required();
}

void BoardScreen::Inject(Container& container) {
  using MessageBroker::Receive;
  _container = &container;
  container.Resolve<MergeBoardController>()->SetPresenter(this);
  Streams::AnyOf(Receive<Msg::ItemMerge>(), Receive<ItemRemove>(), Receive<ItemMove>(),
                 Receive<ItemMoveTweenComplete>(), Receive<ItemSpawn>())
      .BatchFrame()
      .Subscribe(this, [this] { SortItems(); });
}

void BoardScreen::SetCol(int rows, MergeBoardIdent board) {
  _slots->SetCol(rows, board);
  if (board != MergeBoardIdent::Main) return;
  ReloadBoardTasks();
}

Ref<IItemFacade> BoardScreen::CreateItemView(const Ref<ItemContent>& item, const ItemSpawnInfo& info) {
  // Made with the first board, so that they cost the lobby's start nothing.
  if (!_views) _views = MakeRef<ViewPool>(*_container, InitialViews, [this](Container&) { return MakeView(); });
  return _views->Create(item, info);
}

Ref<ItemFacade> BoardScreen::MakeView() {
  const auto view = Injection::Instantiate(*_container, _itemTemplate, _itemLayer);
  // The view asks the screen for cell positions and the drag zone, so it is given the screen here,
  // before the pool hands it out.
  view->Construct(*this);
  return view;
}

Vector3 BoardScreen::CellPosition(Coord cell) const { return _slots->Get(cell).GetTransform().Position(); }

Vector3 BoardScreen::InsideDragZone(Vector3 position) const {
  const Rect zone = _dragZone->WorldRect();
  // Each axis is clamped by itself, so an item held past the right edge still follows the pointer
  // up and down; z passes through.
  return {std::clamp(position.x, zone.Min().x, zone.Max().x), std::clamp(position.y, zone.Min().y, zone.Max().y),
          position.z};
}

void BoardScreen::PlayDestroyEffect(Coord cell) {
  const auto effect =
      PrefabConfig::Instance().SpawnPool(PrefabType::Effect_DestroyMergeItem, CellPosition(cell), 0, _effectLayer);
  // The effect goes back to its pool after 1.5 seconds. Nothing is timed when the spawn gave none.
  if (effect) Tween::After(effect, EffectSeconds, [effect] { ObjectPool::Despawn(*effect); });
}

void BoardScreen::PlayMergeOut(ItemType type, Vector3 from, Vector3 to) {
  GetEffect::Spawn(_effectLayer)->SetScaleMergeOutEffect(type, from, to).Forget();
}

void BoardScreen::SortItems() {
  // Collected first and moved afterwards, because SetAsLastSibling changes the very child list
  // that the loop walks.
  std::vector<std::pair<int, Ref<Transform>>> resting;
  for (const auto& child : _itemLayer->Children()) {
    const auto& item = child->GetComponent<ItemFacade>()->Item();
    const auto cell = item ? item->Coord() : std::nullopt;
    // A view whose item is gone or has no cell keeps its name and is not moved.
    if (!cell) continue;
    // Play scripts point at an item by its cell.
    child->GetObject().SetName(Format("Item{0}_{1}", cell->x, cell->y));
    resting.emplace_back(item->Index(), child);
  }
  std::ranges::sort(resting, {}, [](const auto& entry) { return entry.first; });
  // Moving each view to the end in rising index order leaves the highest last: indices 5, 2, 9 end
  // up as 2, 5, 9, after any children that were skipped.
  for (const auto& [index, view] : resting) view->SetAsLastSibling();
}
