// The garden's basket: the button that takes finished flowers off the board, and its window of 24 slots.

#include <algorithm>
#include <limits>
#include <vector>

#include "base/format.h"
#include "base/frame_time.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/injection/container.h"
#include "engine/input/hit_test.h"
#include "engine/input/pointer.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/logic/board_feedback.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/board/records/merge_item_local.h"
#include "lobby/board/view/drop_zone.h"
#include "lobby/board/view/in_out_effect.h"
#include "lobby/board/view/item_facade.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/features/flower_garden/flower_garden_inventory_controller.h"
#include "lobby/ui/lobby_clicks.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

// Tests the pointers first, since the later calls go through them. In and Drop both ask here, so
// the invitation shows only for an item that passes Drop's first test.
bool CanStore(const ItemFacade& dragged) {
  const auto& item = dragged.Item();
  const auto inventory = FlowerGardenInventoryController::Instance();
  return item && inventory && inventory->PossibleAddItem(item->ItemType()) && item->InventoryCanBeAdded();
}

/// Takes a finished flower that is dropped on it; a tap opens the basket.
class FlowerGardenInventoryButton final : public DropZone {
 public:
  void Describe(Fields& f) override {
    f("InOut", _effectInOut).Required();
    f("Store", _effectStore).Required();
  }

  void Inject(Container& container) override {
    container.Fill(_inventory, _boards);
    _effectStore->SetActive(false);
    _effectInOut->SetActive(false);
    // The button belongs to the garden's board alone: any other board it is told of switches it
    // off.
    _boards->BoardIdent().Subscribe(
        this, [this](MergeBoardIdent board) { SetActive(board == MergeBoardIdent::FlowerGarden); });
    GetComponent<Button>()->OnClick.Add(this, &FlowerGardenInventoryButton::OnClick);
  }

  void In(ItemFacade& dragged) override {
    if (!CanStore(dragged)) return;
    _effectInOut->SetActive(true);
    _effectInOut->In();
  }
  void Out(ItemFacade&) override {
    // Out also comes for an item that In turned away. The effect was then never switched on, and
    // there is nothing to play out.
    if (_effectInOut->IsActiveSelf()) _effectInOut->Out();
  }

  bool Drop(ItemFacade& dragged) override {
    // The basket takes the flower before the board loses it, so a refusal returns false with the
    // board's item untouched. CanStore has already shown that Item() is not null.
    if (!CanStore(dragged) || !_inventory->AddItem(dragged.Item()->ItemType())) return false;
    if (const auto board = _boards->Content()) board->ItemContentManager.Remove(dragged.Item()->ItemLocal());
    BoardFeedback::Play(SFX::xu_faming_zai);
    // The garden's lesson on the basket waits for a full-grown flower to go in.
    if (const auto& tutorial = Controller_Tutorial::Instance()) tutorial->EmitEvent("flower_fullLevelFlower");
    // Off and on again, so that a drop made while the effect still shows activates it anew.
    _effectStore->SetActive(false);
    _effectStore->SetActive(true);
    Tween::After(this, 0.8f, [this] { _effectStore->SetActive(false); });
    return true;
  }

 private:
  void OnClick() {
    LobbyClicks::Count(MissiongameButtonCategory::FlowerInventory);
    LobbyClicks::PlaySound();
    UIViewController::ShowView(ViewDB::FlowerGardenInventory);
  }

  Ref<InOutEffect> _effectInOut;
  Ref<SceneObject> _effectStore;
  Ref<FlowerGardenInventoryController> _inventory;
  Ref<MergeBoardController> _boards;
};
REGISTER_COMPONENT(FlowerGardenInventoryButton);

/// Where a dragged flower of the basket can land.
class FlowerGardenInventoryDropRegion : public Component {};

/// One of the basket's 24 places.
class FlowerGardenInventorySlot final : public FlowerGardenInventoryDropRegion {
 public:
  void Describe(Fields& f) override { f("Index", _slotIndex).SequenceIndex(); }
  int SlotIndex() const { return _slotIndex; }

 private:
  int _slotIndex = 0;
};
REGISTER_COMPONENT(FlowerGardenInventorySlot);

/// The basket's places, by index.
class FlowerGardenInventorySlotController final : public Component {
 public:
  void Describe(Fields& f) override { f("Slots", _slots).Required(); }

  // Searches by each place's own index and not by its position in the list, so the list's order is
  // free. An unknown index gives null, which the item view's callers handle.
  Ref<FlowerGardenInventorySlot> GetSlot(int slotIndex) const {
    const auto found =
        std::ranges::find_if(_slots, [slotIndex](const auto& slot) { return slot->SlotIndex() == slotIndex; });
    return found == _slots.end() ? nullptr : *found;
  }

 private:
  std::vector<Ref<FlowerGardenInventorySlot>> _slots;
};
REGISTER_COMPONENT(FlowerGardenInventorySlotController);

/// The flowers of one slot. A tap puts one back on the board; a drag moves, stacks or swaps them.
class FlowerGardenInventoryItemView final : public Component, public IDragHandler, public IPressHandler {
 public:
  // The share of the remaining distance covered per second while dragged, not a distance.
  static constexpr float Speed = 25;
  static constexpr float MoveSeconds = 0.4f;

  void Describe(Fields& f) override {
    f("Icon", _imageIcon).Required();
    f("Count", _textCount);
  }

  // Runs on each showing, for new and reused views alike. The places must be set before SetInfo,
  // whose Move looks them up, and the jump is immediate so that a reused view doesn't slide in
  // from its old place.
  void Setup(const Ref<FlowerGardenInventorySlotController>& slots, int slotIndex) {
    _slots = slots;
    SetInfo(slotIndex, true);
  }
  int SlotIndex() const { return _slotIndex; }
  // The view keeps only its slot's index. Type and count are read from the inventory each time, so
  // they can't go stale here.
  std::optional<FlowerGardenInventoryController::Slot> Info() const {
    const auto inventory = FlowerGardenInventoryController::Instance();
    return inventory ? inventory->GetSlot(_slotIndex) : std::nullopt;
  }

  // Ties the view to a slot, at setup and after a swap. Setting _enable again matters for reuse:
  // MoveAndDespawn clears it, and nothing else turns it back on.
  void SetInfo(int slotIndex, bool immediately) {
    _enable = true;
    _slotIndex = slotIndex;
    // Play scripts name a flower by its slot.
    GetObject().SetName(Format("Flower{0}", slotIndex));
    InfoValidate();
    Move(_slotIndex, immediately);
  }

  // With no slot info the last picture and count stay, so a flower that shrinks away after a merge
  // doesn't go blank on the way.
  void InfoValidate() {
    const auto info = Info();
    if (!info) return;
    _imageIcon->SetSprite(AtlasConfig::Instance().GetItemIcon(info->first));
    if (_textCount) _textCount->SetText(ToText(info->second));
  }

  // Pointer
  void OnPointerClick(const PointerEvent& pointer) override {
    // Ignores a tap that arrives in the middle of a drag, and one on a flower already leaving
    // after a merge.
    if (!_enable || _dragged) return;
    LobbyClicks::PlaySound();
    Pop(_slotIndex);
  }
  void OnBeginDrag(const PointerEvent& pointer) override {
    if (!_enable) return;
    _dragged = true;
    _pointer = pointer.Position;
    // A slide still running would pull against OnUpdate, which moves the flower from now on.
    Tween::KillOn(&GetTransform());
    GetTransform().SetAsLastSibling();
  }
  void OnDrag(const PointerEvent& pointer) override { _pointer = pointer.Position; }
  // An end without an accepted begin is ignored. Clearing _dragged stops OnUpdate before a slide
  // starts, and the pointer is stored first because GetRaycastTarget reads it.
  void OnEndDrag(const PointerEvent& pointer) override {
    if (!_dragged) return;
    _dragged = false;
    _pointer = pointer.Position;
    DropTo(GetRaycastTarget());
  }
  void OnPointerUp(const PointerEvent&) override {}

 private:
  // Listens only while the view is active; OnDisable ends it. Hidden views kept for reuse
  // therefore don't react to the basket.
  void OnEnable() override {
    const auto inventory = FlowerGardenInventoryController::Instance();
    if (!inventory) return;
    _subscriptions.Add(inventory->ObservableChanged().BatchFrame().Subscribe(this, [this] { InfoValidate(); }));
    // Both views hear the same pair and each takes the other's index: for (3, 7) the view at 3
    // goes to 7 and the view at 7 to 3. If only one of the slots has a view, only that one slides.
    _subscriptions.Add(inventory->ObservableSwap().Subscribe(this, [this](const std::pair<int, int>& swap) {
      if (swap.first != _slotIndex && swap.second != _slotIndex) return;
      SetInfo(swap.first == _slotIndex ? swap.second : swap.first, false);
    }));
  }
  void OnDisable() override {
    _subscriptions.Clear();
    Tween::KillOn(&GetTransform());
  }
  void OnUpdate() override {
    if (!_dragged) return;
    const Vector3 at = GetTransform().Position();
    const Vector3 target = Canvas::ScreenToWorld(GetTransform(), _pointer);
    // Covers a part of the gap each frame: a frame of 0.02 s gives 0.02 * 25 = 0.5, half the way.
    // From 0.04 s on the clamp holds it at 1, so a slow frame lands on the pointer and not beyond
    // it.
    GetTransform().SetPosition(at + (target - at) * std::clamp(FrameTime::Delta() * Speed, 0.f, 1.f));
  }

  // Puts one flower of the slot on a random empty cell. The cell is found before anything is
  // taken, so a tap without room costs nothing.
  void Pop(int slotIndex) {
    const auto inventory = FlowerGardenInventoryController::Instance();
    const auto info = inventory ? inventory->GetSlot(slotIndex) : std::nullopt;
    if (!info || info->second < 1) return;
    const auto boards = MergeBoardController::Instance();
    const auto board = boards ? boards->Content() : nullptr;
    // A missing board leaves the cell empty too, and so ends in the same no-space toast.
    const auto cell = board ? board->SlotManager.GetEmptyAnyRandom(board->Data->Chance()) : std::nullopt;
    if (!cell) return BoardFeedback::ToastNoSpace();
    board->ItemContentManager.CreateByInventory(MergeItemLocalFactory::CreateDefault(info->first), *cell);
    inventory->RemoveItem(slotIndex, 1);
    if (const auto effects = GetEffectController::Instance()) {
      // The type comes from the info read before the removal, so it is still known when the last
      // flower has just left.
      effects->PopFlowerInventory(info->first, GetTransform().Position());
    }
    BoardFeedback::Play(SFX::xu_faming_chuqu);
    // The view is hidden and not destroyed; the popup uses it again at a later showing.
    if (!inventory->GetSlot(slotIndex)) SetActive(false);
  }

  /// The nearest place around the pointer, else the one under it, else the one under the view.
  Ref<FlowerGardenInventorySlot> GetRaycastTarget() {
    const Vector3 pointer = Canvas::ScreenToWorld(GetTransform(), _pointer);
    // Half the flower's width. At a width of 100 the probes are the pointer itself and four points
    // 50 to each side and 50 up or down, so a drop that falls between places still finds a
    // neighbour.
    const float reach = GetTransform().WorldRect().width / 2;
    Ref<FlowerGardenInventorySlot> nearest;
    float best = std::numeric_limits<float>::max();
    for (const Vector2 probe : {Vector2{0, 0}, Vector2{-1, -1}, Vector2{-1, 1}, Vector2{1, -1}, Vector2{1, 1}}) {
      for (const auto& slot : SlotsAt(pointer + Vector3(probe * reach))) {
        // Measured from the pointer and not from the probe, so a place hit by several probes
        // scores the same each time. Squares are enough for comparing.
        const float distance = (slot->GetTransform().Position() - pointer).LengthSquared();
        if (distance < best) best = distance, nearest = slot;
      }
    }
    if (nearest) return nearest;
    // The flower trails the pointer, so it can still lie over a place when the pointer has left
    // them all.
    const auto under = SlotsAt(GetTransform().Position());
    return under.empty() ? nullptr : under.front();
  }

  std::vector<Ref<FlowerGardenInventorySlot>> SlotsAt(Vector3 point) {
    std::vector<RaycastHit> hits;
    HitTest::All(Canvas::WorldToScreen(GetTransform(), point), hits, HitKinds::Graphics);
    std::vector<Ref<FlowerGardenInventorySlot>> slots;
    for (const auto& hit : hits) {
      // The dragged flower lies under the pointer itself and must not count as a target.
      if (hit.Target.Get() == &GetObject()) continue;
      if (const auto slot = hit.Target->GetComponent<FlowerGardenInventorySlot>()) slots.push_back(slot);
    }
    return slots;
  }

  void DropTo(const Ref<FlowerGardenInventorySlot>& place) {
    if (!place) return Move(_slotIndex, false);
    OnDropSlot(place->SlotIndex());
  }

  // Decides between going back, swapping and stacking. The own slot is ruled out first, since it
  // would otherwise be compared, and merged, with itself.
  void OnDropSlot(int to) {
    const auto inventory = FlowerGardenInventoryController::Instance();
    if (to == _slotIndex || !inventory) return Move(_slotIndex, false);
    // No Move here: the swap's announcement, heard in OnEnable's subscription, slides the views
    // concerned.
    if (!inventory->IsSameType(_slotIndex, to)) return inventory->Swap(_slotIndex, to);
    // When Merge returns true the view stays with its own slot and slides back; when false it
    // follows its flowers into the target and vanishes.
    if (inventory->Merge(_slotIndex, to)) return Move(_slotIndex, false);
    MoveAndDespawn(to);
  }

  // Blocks taps and new drags at once, as the view is on its way out. Without a known place it
  // shrinks where it is.
  void MoveAndDespawn(int to) {
    _enable = false;
    const auto place = _slots ? _slots->GetSlot(to) : nullptr;
    Tween::KillOn(&GetTransform());
    if (place) Tween::LocalMove(&GetTransform(), place->GetTransform().LocalPosition(), 0.2f);
    Tween::Scale(&GetTransform(), 0.f, 0.2f).OnComplete(this, [this] {
      SetActive(false);
      // Full size again once hidden, so the next use doesn't start at scale 0.
      GetTransform().SetLocalScale(1);
    });
  }

  // Ends any earlier slide first, so two never compete for the position. An unknown place leaves
  // the flower where it is.
  void Move(int slotIndex, bool immediately) {
    Tween::KillOn(&GetTransform());
    const auto place = _slots ? _slots->GetSlot(slotIndex) : nullptr;
    if (!place) return;
    // The place's local position becomes the flower's own, so the parents of places and flowers
    // must share one local space.
    const Vector3 target = place->GetTransform().LocalPosition();
    if (immediately) return GetTransform().SetLocalPosition(target);
    Tween::LocalMove(&GetTransform(), target, MoveSeconds).SetEase(Ease::OutCubic);
  }

  Ref<Image> _imageIcon;
  Ref<Text> _textCount;
  Ref<FlowerGardenInventorySlotController> _slots;
  int _slotIndex = -1;
  bool _enable = true;
  bool _dragged = false;
  Vector2 _pointer;
  CompositeDisposable _subscriptions;
};
REGISTER_COMPONENT(FlowerGardenInventoryItemView);

/// The basket's window. It builds its flowers anew each time it shows.
class FlowerGardenInventoryPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Item", _itemTemplate).Required();
    f("Items", _transItemParent).Required();
    f("Slots", _slots).Required();
  }

 private:
  void OnStartShow() override {
    BasePopup::OnStartShow();
    DespawnItems();
    CreateItems().Forget();
  }

  void DespawnItems() {
    for (const auto& view : _views) view->SetActive(false);
  }

  Task<> CreateItems() {
    co_await Wait::NextFrame();
    // Starts from all views hidden, so those beyond the filled slots stay so: with ten views and
    // seven filled slots, the last three remain off.
    DespawnItems();
    const auto inventory = FlowerGardenInventoryController::Instance();
    if (!inventory) co_return;
    const auto slots = inventory->GetAllExistSlot();
    for (size_t i = 0; i < slots.size(); ++i) {
      if (i >= _views.size()) _views.push_back(Instantiate(_itemTemplate, _transItemParent));
      const auto& view = _views[i];
      // A shrink cut short by closing the window may have left the view small.
      view->GetTransform().SetLocalScale(1);
      view->SetActive(true);
      // The view's number is not its slot: with slots 0, 3 and 7 filled, views 0, 1 and 2 show
      // them.
      view->Setup(_slots, slots[i].SlotIndex);
    }
  }

  Ref<FlowerGardenInventoryItemView> _itemTemplate;
  Ref<Transform> _transItemParent;
  Ref<FlowerGardenInventorySlotController> _slots;
  std::vector<Ref<FlowerGardenInventoryItemView>> _views;
};
REGISTER_COMPONENT(FlowerGardenInventoryPopup);

}  // namespace
