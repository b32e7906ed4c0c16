/*
 * Flies reward items to their counters and keeps those counters from showing an amount before it
 * lands. Initialising a balance item puts it on a shared list, and the balance queries subtract
 * what is listed from the credited balance. Spending takes it off the list and has the counters
 * refreshed. Tickets keep a list of their own and play an appearing clip before they report ready.
 * Disabling or destroying an item spends it too, which is why spending has to bear repetition.
 */
#include "cooking/ui/rewards/item_holder.h"

#include <algorithm>

#include "base/singleton.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/economy/controller_balance.h"
#include "engine/animation/vector_clip.h"
#include "engine/particles/particle_system.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "utils/cooking/sound.h"

void ItemHolder::Init(Action<ItemHolder&> onTouch) {
  if (!Image) Image = GetComponent<::Image>();
  _onTouch = std::move(onTouch);
}

void ItemHolder::Disable(const Ref<ItemHolder>& item) {
  if (!item) return Log::TraceError(Tag_Cooking_Log::UI, "ItemHolder: trying to disable destroyed holder.");
  item->DestroyObject();
}

void ItemHolder::SetClickable(bool isClickable) { Image->SetRaycastTarget(isClickable); }

void ItemHolder::OnPointerEnter(const PointerEvent&) {
  // The handler is moved out before it runs, so it fires once per Init however often the pointer
  // enters, and it may itself call Init again without losing the new handler.
  if (const auto onTouch = std::exchange(_onTouch, {})) onTouch(*this);
}

void ItemHolder::MoveOut(const TweenSequence& sequence, float speedScale) {
  const Ref<Transform> target = GetTarget();
  const float seconds = target ? 0.5f * speedScale : 0;
  if (target) {
    // The counter may lie on another canvas.
    const Vector3 end = Canvas::ScreenToWorld(GetTransform(), Canvas::WorldToScreen(*target, target->Position()));
    sequence.Append(Tween::Move(this, end, seconds));
    // It swells to the counter's size on its way; the shrink that follows starts later, so it has the last word.
    sequence.Insert(0, Tween::Scale(this, target->LocalScale(), seconds).SetEase(Ease::OutElastic));
  }
  // With a speedScale of 1 the flight takes 0.5 s and the shrink runs from 0.375 s to 0.5 s;
  // without a target the item vanishes at once. Inserted times count from the sequence's start but
  // the move is appended, so they match only on a sequence that arrives empty.
  sequence.Insert(seconds * 0.75f, Tween::Scale(this, 0.f, seconds / 4));
}

void BaseItem::Init(Ref<Transform> target, const Sprite& picture, Action<ItemHolder&> onTouch) {
  ItemHolder::Init(std::move(onTouch));
  _target = std::move(target);
  Image->SetSprite(picture);
}

namespace {

/// The currency items set up and not spent yet.
std::vector<Ref<Holder_Balance>>& Waiting() {
  std::vector<Ref<Holder_Balance>>& waiting = Global<std::vector<Ref<Holder_Balance>>>();
  // Entries whose object is gone are dropped on each access, so loops over the list can
  // dereference without a test.
  std::erase_if(waiting, [](const Ref<Holder_Balance>& item) { return !item; });
  return waiting;
}

}  // namespace

void Holder_Balance::Init(const Sprite& picture, std::string cityName, int gold, int real, int extraLevelPoints,
                          Action<ItemHolder&> onTouch) {
  ItemHolder::Init(std::move(onTouch));
  _cityName = std::move(cityName);
  _gold = gold;
  _real = real;
  _extraLevelPoints = extraLevelPoints;
  Image->SetSprite(picture);
  SetClickable(true);
  Waiting().push_back(this);
}

Ref<Transform> Holder_Balance::GetTarget() const {
  return _real >= 1 ? MapStarter::SpoonTarget() : MapStarter::GoldTarget();
}

void Holder_Balance::Spend() {
  // Zero erased means already spent or not set up, so the second of OnDisable and OnDestroy ends
  // here. The item must be off the list before the update, or the counters would still subtract
  // it.
  if (std::erase(Waiting(), Ref<Holder_Balance>(this)) == 0) return;
  // Another city's gold shows on no counter here.
  if (_cityName == CityHelper::CurCityName() || _real > 0) UpdateCurrentBalance();
}

void Holder_Balance::UpdateCurrentBalance() {
  if (const auto balance = Controller_Balance::Instance()) balance->UpdateBalance(CityHelper::CurCityName());
}

PriceInfo Holder_Balance::GetTotalDecrease(const std::string& cityName) {
  PriceInfo pending;
  // Nothing waits outside a reward's window, where there may be no current city to ask for.
  const std::vector<Ref<Holder_Balance>>& waiting = Waiting();
  if (waiting.empty()) return pending;
  pending.CityName = cityName.empty() ? CityHelper::CurCityName() : cityName;
  for (const Ref<Holder_Balance>& item : waiting) {
    // For city A, one item of 50 gold in A and one of 30 gold with 2 spoons in B give 50 gold and
    // 2 spoons.
    if (item->_cityName == pending.CityName) pending.Gold += item->_gold;
    pending.Real += item->_real;
    pending.ExtraLevelPoints += item->_extraLevelPoints;
  }
  return pending;
}

PriceInfo Holder_Balance::GetCurrentBalance(const std::string& cityName) {
  const std::string city = cityName.empty() ? CityHelper::CurCityName() : cityName;
  const auto& balance = Controller_Balance::Instance();
  PriceInfo current = balance ? balance->GetBalance(city) : PriceInfo::FromGold(city, 0);
  const PriceInfo pending = GetTotalDecrease(city);
  // With 500 gold credited and two items of 100 waiting this gives 300, then 400 and 500 as they
  // are spent.
  current.Gold -= pending.Gold;
  current.Real -= pending.Real;
  current.ExtraLevelPoints -= pending.ExtraLevelPoints;
  return current;
}

REGISTER_COMPONENT(Holder_Ticket);

namespace {

std::vector<Ref<Holder_Ticket>>& Tickets() { return Global<std::vector<Ref<Holder_Ticket>>>(); }

}  // namespace

const std::vector<Ref<Holder_Ticket>>& Holder_Ticket::Instances() {
  // This is the live list and Spend erases from it, so a loop that spends tickets must run over a
  // copy.
  std::erase_if(Tickets(), [](const Ref<Holder_Ticket>& ticket) { return !ticket; });
  return Tickets();
}

void Holder_Ticket::Describe(Fields& f) {
  f("AppearAnim", AppearAnim).Required();
  f("AppearOffset", AppearOffset);
  f("Particles", Particles);
  f("MinAmplitude", MinAmplitude);
  f("MaxAmplitude", MaxAmplitude);
  f("CollectSound", CollectSound);
}

void Holder_Ticket::Setup(Ref<Transform> target, Action<ItemHolder&> onTouch) {
  _target = std::move(target);
  AppearAnim->Stopped.Remove(this, &Holder_Ticket::OnAppeared);
  AppearAnim->Stopped.Add(this, &Holder_Ticket::OnAppeared);
  AppearAnim->Rewind();
  AppearAnim->Play();
  ItemHolder::Init(std::move(onTouch));
  // Init has to run first, since it finds the Image that this call uses.
  SetClickable(false);
  Tickets().push_back(this);
}

void Holder_Ticket::OnAppeared(VectorClip&) {
  if (Particles) {
    Particles->GetObject().SetActive(true);
    Particles->Restart();
  }
  // A copy is called because the handler may spend the ticket, which empties OnReadyToSend while
  // it runs.
  if (const auto ready = OnReadyToSend) ready(*this);
}

void Holder_Ticket::PrepareToMove() { GetTransform().SetLocalPosition(GetTransform().LocalPosition() + AppearOffset); }

void Holder_Ticket::MoveOut(const TweenSequence& sequence, float speedScale) {
  const float seconds = 2 * speedScale;
  Sound::Play(CollectSound);
  if (!_target) {
    sequence.AppendInterval(seconds);
    return;
  }
  // A swing to one side, wider for a longer way.
  const Vector3 start = GetTransform().Position();
  const Vector3 end = Canvas::ScreenToWorld(GetTransform(), Canvas::WorldToScreen(*_target, _target->Position()));
  const Vector3 way = end - start;
  const Vector3 side = way.Normalized();
  const float amplitude = std::clamp(0.2f * way.Length(), MinAmplitude, MaxAmplitude);
  // For a way of 1000 straight up the amplitude is 0.2 * 1000 = 200, within the default bounds,
  // and the control point lies 250 up and 200 to the right.
  const Vector3 control = start + way * 0.25f + Vector3(side.y, -side.x, side.z) * amplitude;
  sequence.Append(Tween::Path(this, {control, end}, seconds));
}

void Holder_Ticket::Spend() {
  // Sent before it has fully appeared: it leaves at its full size, and needs no second sending.
  OnReadyToSend = {};
  if (AppearAnim && AppearAnim->IsPlaying()) {
    AppearAnim->ToEndFrame();
    AppearAnim->Stop();
  }
  std::erase(Tickets(), Ref<Holder_Ticket>(this));
}
