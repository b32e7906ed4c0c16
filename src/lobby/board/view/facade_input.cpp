// What the pointer does to an item: select it, tap it, carry it and let it go.

#include <algorithm>
#include <limits>

#include "backend/environment.h"
#include "base/frame_time.h"
#include "base/message_broker.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/input/hit_test.h"
#include "engine/input/pointer.h"
#include "engine/render/canvas.h"
#include "engine/scene/scene_object.h"
#include "events/board_events.h"
#include "lobby/board/item_inventory_controller.h"
#include "lobby/board/item_merge_hint_controller.h"
#include "lobby/board/item_select_controller.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/board/view/drop_zone.h"
#include "lobby/board/view/item_facade.h"
#include "lobby/sound/game_sound_controller.h"

namespace {

// Does nothing for a covered or stored item or in the board editor, which is why FacadeClick
// checks IsSelected afterwards.
void TrySelect(ItemContent& item) {
  const MergeItemLocal& record = *item.ItemLocal();
  if (record.Visibility != ItemVisibility::Visible || record.Stored || GlobalVars::BoardEditor()) return;
  item.Board().Selection->SetSelect(&item);
}

void PlaySound(std::string_view id) {
  if (const auto player = GameSoundController::Instance()) player->PlaySfx(id);
}

/// A first click selects the item, and further ones use it. A click on a stored item takes it out.
class FacadeClick final : public FacadePart, public IPressHandler {
 public:
  void Describe(Fields& f) override { f("Punch", _punch).Required(); }
  void Inject(Container& container) override { container.Fill(_inventory); }

  void OnPointerDown(const PointerEvent&) override { _isPressed = true; }
  void OnPointerClick(const PointerEvent&) override {
    // Taking the flag lets one press give one click at most, and a press that turned into a drag
    // gives none, as the motion watch has cleared it.
    if (!std::exchange(_isPressed, false)) return;
    if (Local().Stored) return void(_inventory->Pop(Item().ItemLocal(), false));

    // Read before TrySelect, or the click that selects the item would count as the one that uses
    // it.
    const bool wasSelected = Facade().IsSelected().Value();
    TrySelect(Item());
    if (!Facade().IsSelected().Value()) return;
    StopPunch();
    Tween::PunchScale(_punch, Vector3::All(0.25f), 0.7f, {.Vibrato = 5, .Elasticity = 0.5f});
    if (wasSelected) Tap();
  }

 private:
  void Initialize(const ItemSpawnInfo&) override {
    _isPressed = false;
    StopPunch();
    Watch(Facade().CurrentMotion(), [this](ItemFacade::Motion motion) {
      if (motion == ItemFacade::Motion::Dragged) _isPressed = false;
    });
  }

  void StopPunch() {
    Tween::KillOn(_punch);
    // A killed tween leaves the scale where it was, and the next punch would start from there.
    _punch->SetLocalScale(1);
  }

  void Tap() {
    const auto feature = Item().TryResolve<IItemTap>();
    if (!feature) return;
    feature->Tap();
    if (const auto& tutorial = Controller_Tutorial::Instance()) tutorial->EmitEvent("flower_click_waterPump");
  }

  Ref<Transform> _punch;
  Ref<ItemInventoryController> _inventory;
  bool _isPressed = false;
};
REGISTER_COMPONENT(FacadeClick);

/// Carries a movable item after the pointer, and hands it to the drop zone where it is let go.
class FacadeDragAndDrop final : public FacadePart, public IDragHandler {
 public:
  void Describe(Fields& f) override {
    f("Lift", _lift).Required();
    f("LiftScale", _liftScale);
  }
  void Inject(Container& container) override { container.Fill(_inventory, _hints); }

  bool TakesDrag(const PointerEvent&) const override { return Facade().Item() && Item().PossibleMove(); }

  void OnBeginDrag(const PointerEvent& pointer) override {
    if (!TakesDrag(pointer)) return;
    _pointer = pointer.Position;
    // _isCarried is not set here: it follows the motion, through the watch in Initialize, once
    // that becomes Dragged. The pointer is stored before, so the first update already has
    // somewhere to go.
    Facade().PickUp();
    TrySelect(Item());
    if (_hints->ItemHint().Contains(Facade().Item())) _hints->Clear();
    PlaySound("pick_up");
    MessageBroker::Publish(ItemBeginMove{});
  }

  void OnDrag(const PointerEvent& pointer) override {
    if (!_isCarried) return;
    _pointer = pointer.Position;
    MessageBroker::Publish(ItemOnTheMove{});
    Hover(FindTarget());
  }

  void OnEndDrag(const PointerEvent& pointer) override {
    if (!_isCarried) return;
    _pointer = pointer.Position;
    // A drag that ends within the threshold of where it was pressed gets no target, so the item
    // slides home. A stored item is exempt and looks for a target however short the way was.
    const bool hasLeft = (pointer.Position - pointer.PressPosition).Length() > PointerEvent::DragThreshold;
    const Ref<DropZone> target = hasLeft || Local().Stored ? FindTarget() : nullptr;
    // Ends the carry before the drop, while the view still belongs to this item: the hovered zone
    // gets its Out and ItemEndMove is sent. A later change of motion then finds nothing left to
    // do.
    SetCarried(false);
    Drop(target);
    _hints->CheckHint();
  }

 private:
  /// The share of the way to the pointer that the item covers in a second.
  static constexpr float Speed = 25;

  void Initialize(const ItemSpawnInfo&) override {
    Tween::KillOn(_lift);
    _lift->SetLocalScale(1);
    Watch(Facade().CurrentMotion(),
          [this](ItemFacade::Motion motion) { SetCarried(motion == ItemFacade::Motion::Dragged); });
  }

  // An item can go while it is held, as a bubble does when its time is up.
  void HandlerDispose() override { SetCarried(false); }

  void OnUpdate() override {
    if (!_isCarried) return;
    const Vector3 at = GetTransform().Position();
    // Covers a share of the remaining way each frame: at 60 frames a second that is 25 / 60, about
    // 0.42. From 0.04 seconds a frame the share is capped at 1, so the item cannot overshoot the
    // pointer.
    const Vector3 step = (PointerInWorld() - at) * std::min(FrameTime::Delta() * Speed, 1.f);
    GetTransform().SetPosition(Facade().Screen().InsideDragZone(at + step));
  }

  void SetCarried(bool isCarried) {
    // Both the motion watch and the drag handlers come here, so a repeated value returns early and
    // ItemEndMove goes out once per carry.
    if (std::exchange(_isCarried, isCarried) == isCarried) return;
    Tween::KillOn(_lift);
    Tween::Scale(_lift, isCarried ? _liftScale : 1.f, 0.18f).SetEase(Ease::OutBack);
    if (isCarried) return;
    Hover(nullptr);
    MessageBroker::Publish(ItemEndMove{});
  }

  void Hover(const Ref<DropZone>& target) {
    if (target == _hovered) return;
    if (const auto left = std::exchange(_hovered, target)) left->Out(Facade());
    if (target) target->In(Facade());
  }

  void Drop(const Ref<DropZone>& target) {
    // A merge gives this view back to the pool, and may take it out again for the result.
    const Ref<ItemContent> item = Facade().Item();
    const auto record = item->ItemLocal();
    if (target) {
      // Cleared before Pop, so that a mark left from an earlier drop does not count for this one.
      // Pop in turn comes before the zone's Drop, which treats the item as taken out.
      record->FromStored = false;
      if (record->Stored) _inventory->Pop(record, true);
      const bool isTaken = target->Drop(Facade());
      _inventory->RestoreRefused();
      if (item && item->Coord()) PlaySound("drop");
      if (isTaken) return;
    }
    if (const auto cell = item->Coord()) {
      Facade().SlideTo(*cell);
      MessageBroker::Publish(ItemMoveRestore{});
    } else {
      Facade().MoveToInventory(_inventory->Inventory().IndexOf(record));
    }
  }

  Vector3 PointerInWorld() const { return Canvas::ScreenToWorld(GetTransform(), _pointer); }

  /// A partner near the pointer wins over whatever is right under it.
  Ref<DropZone> FindTarget() {
    // Must stay a named local: it lives until the return and so spans up to seven hit tests, five
    // probes and two single points.
    const HitTest::Batch batch;
    if (const auto partner = NearestPartner()) return partner;
    if (const auto zone = ZoneAt(PointerInWorld())) return zone;
    // The item trails the pointer and is kept inside the drag zone, so its own position can be
    // over a zone when the pointer is not.
    return ZoneAt(GetTransform().Position());
  }

  Ref<DropZone> NearestPartner() {
    constexpr Vector2 Probes[] = {{0, 0}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    const Vector3 pointer = PointerInWorld();
    // The probes sit on the pointer and a quarter of the item's width towards each corner: for a
    // width of 120, at 30 left or right and 30 up or down.
    const float reach = GetTransform().WorldRect().width / 4;
    Ref<DropZone> nearest;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const Vector2 probe : Probes) {
      for (const RaycastHit& hit : HitsAt(pointer + Vector3(probe * reach))) {
        const auto zone = hit.Target->GetComponent<MonoFacadeDropZone>();
        // Measured to the pointer rather than the probe, so a partner already chosen comes up with
        // an equal distance from another probe and is passed over.
        const float distance = (hit.Target->GetTransform().Position() - pointer).LengthSquared();
        if (!zone || distance >= nearestDistance || !zone->MergeAble(Facade())) continue;
        nearest = zone;
        nearestDistance = distance;
      }
    }
    return nearest;
  }

  Ref<DropZone> ZoneAt(Vector3 point) {
    for (const RaycastHit& hit : HitsAt(point)) {
      if (const auto zone = hit.Target->GetComponent<DropZone>()) return zone;
    }
    return nullptr;
  }

  /// Front-most first, without the carried item.
  const std::vector<RaycastHit>& HitsAt(Vector3 point) {
    // Refills the shared list and returns a reference to it, so a result lasts only until the next
    // call.
    HitTest::All(Canvas::WorldToScreen(GetTransform(), point), _hits, HitKinds::Graphics);
    std::erase_if(_hits, [this](const RaycastHit& hit) { return hit.Target.Get() == &GetObject(); });
    return _hits;
  }

  Ref<Transform> _lift;
  float _liftScale = 1.2f;

  Ref<ItemInventoryController> _inventory;
  Ref<ItemMergeHintController> _hints;
  Ref<DropZone> _hovered;
  std::vector<RaycastHit> _hits;
  Vector2 _pointer;
  bool _isCarried = false;
};
REGISTER_COMPONENT(FacadeDragAndDrop);

}  // namespace
