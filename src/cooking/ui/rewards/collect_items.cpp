/*
 * Flies collected pieces to their counters and refreshes a counter once its piece has left. A
 * touch fires the stored callback, `MoveOut` builds the flight, and `Spend`, also reached through
 * `OnDisable`, does the refresh. Booster pieces sit in one shared list from `InitDummy` until
 * `Spend`, and the shown count is the owned count less that list.
 */
#include "cooking/ui/rewards/collect_items.h"

#include <algorithm>

#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_immortality.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"

namespace {

std::vector<Ref<Holder_Booster>>& Pending() { return Global<std::vector<Ref<Holder_Booster>>>(); }

}  // namespace

void ItemHolder::Init(const Sprite& picture, Ref<Transform> target, Action<ItemHolder&> onTouch) {
  GetComponent<Image>()->SetSprite(picture);
  _target = std::move(target);
  _onTouch = std::move(onTouch);
}

void ItemHolder::SetClickable(bool isClickable) { GetComponent<Image>()->SetRaycastTarget(isClickable); }

void ItemHolder::OnPointerEnter(const PointerEvent&) {
  // The callback is emptied before it runs, so a second touch does nothing, even during the first.
  if (const auto onTouch = std::exchange(_onTouch, {})) onTouch(*this);
}

void ItemHolder::MoveOut(const TweenSequence& sequence, float speedScale) {
  const float seconds = _target ? 0.5f * speedScale : 0;
  if (_target) {
    // The counter may lie on another canvas.
    const Vector3 end = Canvas::ScreenToWorld(GetTransform(), Canvas::WorldToScreen(*_target, _target->Position()));
    sequence.Append(Tween::Move(this, end, seconds));
  }
  // With `speedScale` 1 the move takes 0.5 s and the shrink starts at 0.375 s for 0.125 s, so both
  // end together; without a target the times are 0.
  sequence.Insert(seconds * 0.75f, Tween::Scale(this, 0.f, seconds / 4));
}

void Holder_Balance::UpdateCurrentBalance() {
  if (const auto balance = Controller_Balance::Instance()) balance->UpdateBalance(CityHelper::CurCityName());
}

void Holder_Balance::Spend() {
  if (!std::exchange(_isSpent, true)) UpdateCurrentBalance();
}

int Holder_Booster::GetTotalDecrease(BoosterName booster) {
  return static_cast<int>(std::ranges::count_if(Pending(), [=](const auto& holder) { return holder && holder->_booster == booster; }));
}

// With 5 owned and 2 still pending, this gives 3.
int Holder_Booster::GetCurrentCount(BoosterName booster) { return Controller_Boosters::Instance()->GetBoosterCount(booster) - GetTotalDecrease(booster); }

void Holder_Booster::UpdateAllCount() {
  for (const BoosterName booster : Controller_Boosters::GetAllBoosters()) {
    if (GetTotalDecrease(booster) > 0) Controller_Boosters::Instance()->UpdateCount(booster);
  }
}

void Holder_Booster::Clear() {
  // Walks a copy, because `Spend` erases from the list.
  for (const Ref<Holder_Booster>& holder : std::vector(Pending())) {
    if (holder) holder->Spend();
  }
}

void Holder_Booster::InitDummy(BoosterName booster) {
  _booster = booster;
  Pending().emplace_back(this);
}

void Holder_Booster::Spend() {
  // Leaves the list before the refresh, so this piece no longer lowers the count; a repeated call
  // erases nothing and stops here.
  if (std::erase(Pending(), Ref<Holder_Booster>(this)) == 0 || !Controller_Boosters::Instance()) return;
  Controller_Boosters::Instance()->UpdateCount(_booster);
  Controller_Immortality& immortality = *Controller_Immortality::Instance();
  // With two such pieces pending, the first leaves one behind and the second gets past this check.
  if (IsAutoCollected() && GetTotalDecrease(_booster) == 0 && !immortality.IsReward_Immortalityed()) immortality.ApplyReward_Immortality();
}
