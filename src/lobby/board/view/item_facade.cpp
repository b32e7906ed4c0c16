/*
 * Moves a pooled item view about the board and takes its parts through each item's stay. OnSpawned
 * places the view and then starts the parts; Release stops them, ends the item's subscriptions and
 * hands the view back. Every move passes through SetMotion, which stops the one before it and sets
 * the layer, scale and touch; slides and jumps both finish in Land.
 */
#include "lobby/board/view/item_facade.h"

#include <algorithm>
#include <cmath>

#include "base/message_broker.h"
#include "engine/render/graphic.h"
#include "engine/scene/scene_object.h"
#include "events/board_events.h"
#include "lobby/board/item_select_controller.h"
#include "lobby/board/items/item_content.h"
#include "lobby/economy/get_effect_controller.h"

REGISTER_COMPONENT(ItemFacade);

namespace {

constexpr float SlideSeconds = 0.4f;

/// The timing and shape of a jump, which follow from its length in board units.
struct JumpArc {
  // A distance of 140 gives Reach 0 and 0.56875 seconds, with a single hop. A distance of 1400
  // gives Reach 1 and 1.25 seconds: 0.9375 in the air, of which the first hop takes 0.7125.
  explicit JumpArc(float distance)
      : Reach((distance - 140) / 1260),
        Seconds(0.68125f * Reach + 0.56875f),
        AirSeconds(0.75f * Seconds),
        HopSeconds(std::min(AirSeconds, 0.7125f)) {}

  // Fast at first, then slowing: half the time covers three quarters of the way.
  float TravelAt(float time) const { return 1 - std::pow(1 - time / Seconds, 2.f); }

  float HeightAt(float time) const {
    // 0 at both ends and 1 in the middle, with a flat top: a quarter of the way in it is already
    // at 0.875.
    const auto hop = [](float fraction) { return 1 - std::pow(std::abs(2 * fraction - 1), 3.f); };
    const float height = 150 * Reach + 100;
    if (time <= HopSeconds) return height * hop(time / HopSeconds);
    // A long jump bounces once.
    const float bounceSeconds = AirSeconds - HopSeconds;
    // The gap passes 0.1 seconds only for jumps longer than about 1092 units. At Reach 1 the
    // bounce is about 42 high after a hop of 250.
    return bounceSeconds > 0.1f && time < AirSeconds ? Reach * height / 6 * hop((time - HopSeconds) / bounceSeconds)
                                                     : 0;
  }

  /// 0 for the next cell, 1 for the far corner.
  float Reach;
  // Each of these is computed from the ones declared above it, and members are initialised in that
  // order, so keep it.
  float Seconds;
  float AirSeconds;
  float HopSeconds;
};

}  // namespace

void ItemFacade::Describe(Fields& f) {
  f("Touch", _touch).Required();
  f("Landing", _landingEffect).Required();
}

void ItemFacade::Inject(Container& container) { container.Fill(_selection); }

void ItemFacade::Construct(BoardScreen& screen) {
  _screen = &screen;
  _parts = GetComponentsInChildren<FacadePart>(Inactive::Include);
  // A separate pass, so that every part has its facade before the first Construct runs.
  for (const auto& part : _parts) part->_facade = this;
  for (const auto& part : _parts) part->Construct();
}

void ItemFacade::OnSpawned(const Ref<ItemContent>& item, const ItemSpawnInfo& info,
                           const Ref<BoardScreen::ViewPool>& pool) {
  _pool = pool;
  // Comes before the rest: the selection is compared with it, and the parts read it in Initialize.
  _item = item;
  Appear(info);
  _selection->Select()
      .Subscribe([this](const Ref<ItemContent>& selected) { _isSelected = selected == _item; })
      .AddTo(_perItem);
  for (const auto& part : _parts) part->Initialize(info);
}

void ItemFacade::Release() {
  for (const auto& part : _parts) part->HandlerDispose();
  _perItem.Clear();
  _landingEffect->SetActive(false);
  SetMotion(Motion::Resting, _screen->ItemLayer());
  GetObject().SetName("Spare");
  // Comes last, since the view may be given to another item at once. Emptying _pool first keeps a
  // second Release from returning the view twice.
  if (const auto pool = std::exchange(_pool, nullptr)) pool->Despawn(this);
}

void ItemFacade::Appear(const ItemSpawnInfo& info) {
  // The child count is the slot after the last: with three items stored, the new one takes index
  // 3.
  if (info.SpawnType == ItemSpawnType::Warehouse) return MoveToInventory(_screen->StoredLayer()->ChildCount());
  if (info.SpawnType == ItemSpawnType::Coord) return JumpTo(_screen->CellPosition(info.FromCoord), info.Coord);
  const auto source =
      info.SpawnType == ItemSpawnType::Stack ? GetEffectController::Anchor(HudAnchor::StackButton) : info.Factory;
  source ? JumpTo(source->Position(), info.Coord) : SnapTo(info.Coord);
}

Vector3 ItemFacade::WorldPosition() const { return GetTransform().Position(); }

void ItemFacade::SetMotion(Motion motion, const Ref<Transform>& layer) {
  _move.Kill();
  if (layer && GetTransform().Parent() != layer) GetTransform().SetParent(layer);
  GetTransform().SetLocalScale(1);
  _touch->SetRaycastTarget(motion != Motion::Jumping);
  _motion = motion;
}

void ItemFacade::PickUp() { SetMotion(Motion::Dragged, _screen->MoveLayer()); }

void ItemFacade::SnapTo(Coord cell) {
  SetMotion(Motion::Resting, _screen->ItemLayer());
  GetTransform().SetPosition(_screen->CellPosition(cell));
}

void ItemFacade::Land(Coord cell) {
  SnapTo(cell);
  // Tells of finished slides and jumps only; a direct SnapTo sends nothing.
  MessageBroker::Publish(ItemMoveTweenComplete{});
}

void ItemFacade::MoveToInventory(int slot) {
  SetMotion(Motion::Resting, _screen->StoredLayer());
  GetTransform().SetSiblingIndex(slot);
}

void ItemFacade::JumpFromInventory(Coord cell) {
  // A view that is stored out of sight comes out of the inventory's button.
  const auto button = IsActiveInHierarchy() ? nullptr : GetEffectController::Anchor(HudAnchor::InventoryButton);
  JumpTo(button ? button->Position() : WorldPosition(), cell);
}

void ItemFacade::MoveTo(Coord cell) {
  _item->SetCoord(cell);
  SlideTo(cell);
}

void ItemFacade::SlideTo(Coord cell) {
  SetMotion(Motion::Sliding, _screen->MoveLayer());
  _move = TweenSequence(this)
              .Append(Tween::Move(this, _screen->CellPosition(cell), SlideSeconds).SetEase(Ease::OutQuart))
              .OnComplete([this, cell] { Land(cell); });
}

void ItemFacade::JumpTo(Vector3 from, Coord cell) {
  SetMotion(Motion::Jumping, _screen->MoveLayer());
  GetTransform().SetPosition(from);
  // Has to follow SetMotion, which puts the scale back to 1.
  GetTransform().SetLocalScale(0.25f);

  // JumpArc counts in board units: at a world scale of 0.01, a way of 14 becomes 1400.
  const float unit = _screen->MoveLayer()->WorldScale().x;
  const Vector3 way = _screen->CellPosition(cell) - from;
  const JumpArc arc(way.Length() / unit);
  const auto fly = [=, this](float time) {
    GetTransform().SetPosition(from + way * arc.TravelAt(time) + Vector3(0, unit * arc.HeightAt(time)));
  };
  // The flight runs beside the scaling and sets the full length. For 1400 units the scaling ends
  // at 0.7125 seconds, the punch at 1.025, and Land comes at 1.25.
  _move = TweenSequence(this)
              .Append(Tween::Scale(this, 1.5f, arc.HopSeconds / 2).SetEase(Ease::OutCubic))
              .Append(Tween::Scale(this, 1.f, arc.HopSeconds / 2).SetEase(Ease::InCubic))
              .Append(Tween::PunchScale(this, Vector3::All(0.15f), arc.Seconds - arc.AirSeconds, {.Vibrato = 1}))
              .Insert(0, Tween::Value(this, 0.f, arc.Seconds, arc.Seconds, fly).SetEase(Ease::Linear))
              .InsertCallback(arc.AirSeconds, [this] { _landingEffect->SetActive(true); })
              .OnComplete([this, cell] { Land(cell); });
}

const MergeItemLocal& FacadePart::Local() const { return *Item().ItemLocal(); }

void FacadePart::ShowWhile(const Observable<bool>& stream, SceneObject& mark) {
  // Holds the mark by reference, so the mark must outlive the item's subscriptions.
  Watch(stream, [&mark](bool isShown) { mark.SetActive(isShown); });
}
