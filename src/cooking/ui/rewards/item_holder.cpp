#include "cooking/ui/rewards/item_holder.h"

#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/economy/controller_balance.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"

void ItemHolder::Init(Action<ItemHolder&> onTouch) {
  if (!Image) Image = GetComponent<::Image>();
  _onTouch = std::move(onTouch);
}

void ItemHolder::SetClickable(bool isClickable) { Image->SetRaycastTarget(isClickable); }

void ItemHolder::OnPointerEnter(const PointerEvent&) {
  if (const auto onTouch = std::exchange(_onTouch, {})) onTouch(*this);
}

void ItemHolder::MoveOut(const TweenSequence& sequence, float speedScale) {
  const Ref<Transform> target = GetTarget();
  const float seconds = target ? 0.5f * speedScale : 0;
  if (target) {
    // The counter may lie on another canvas.
    const Vector3 end = Canvas::ScreenToWorld(GetTransform(), Canvas::WorldToScreen(*target, target->Position()));
    sequence.Append(Tween::Move(this, end, seconds));
  }
  sequence.Insert(seconds * 0.75f, Tween::Scale(this, 0.f, seconds / 4));
}

void BaseItem::Init(Ref<Transform> target, const Sprite& picture, Action<ItemHolder&> onTouch) {
  ItemHolder::Init(std::move(onTouch));
  _target = std::move(target);
  Image->SetSprite(picture);
}

void Holder_Balance::UpdateCurrentBalance() {
  if (const auto balance = Controller_Balance::Instance()) balance->UpdateBalance(CityHelper::CurCityName());
}

void Holder_Balance::Spend() {
  if (!std::exchange(_isSpent, true)) UpdateCurrentBalance();
}
