/*
 * Keeps a customer's patience as _waitTimer, which counts up from 0 (full patience) to
 * _maxWaitTimer (none left), while servings, cakes and freezes can bring it back down. A customer
 * is set up by Init and then by CompleteInit, which attaches the bubble; after that VisitorFSM
 * runs UpdatePatience, and food and dishes arrive through ApplyFood and ApplyDish, which meet in
 * Serve. UpdateMoodView turns the timer into the slider, the like marker and the Mood that the
 * state machine reads. The orders live in the bubble, so a customer without one counts as having
 * none.
 */
#include "cooking/kitchen/customers/visitor.h"

#include <algorithm>
#include <limits>

#include "base/math.h"
#include "cooking/kitchen/customers/bubble_visitor.h"
#include "cooking/kitchen/customers/effect_order_fly.h"
#include "cooking/kitchen/customers/visitor_fsm.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/game_rules.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/config/defs_common_info.h"
#include "cooking/state/config/defs_config.h"
#include "cooking/state/config/tutorial_info.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/live_ops/controller_happy_chef.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/tutorials/kitchen_tutorials.h"
#include "cooking/tutorials/processor_kitchen_tutorial.h"
#include "cooking/tutorials/tutorial_display.h"
#include "engine/animation/skeleton.h"
#include "engine/animation/vector_clip.h"
#include "engine/render/image.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "events/kitchen_visitor_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Visitor);

namespace {

constexpr float Epsilon = std::numeric_limits<float>::epsilon();

Controller_Tutorial& Lessons() { return *Controller_Tutorial::Instance(); }

}  // namespace

Visitor::Visitor() = default;
Visitor::~Visitor() = default;

void Visitor::Describe(Fields& f) {
  f("AnimationClip", AnimationClip);
  f("Index", Index);
  f("WaitingAnimName", WaitingAnimName);
  f("SurprisedAnimName", SurprisedAnimName);
  f("PleasedAnimName", PleasedAnimName);
  f("AngryAnimName", AngryAnimName);
  f("ImpatientAnimName", ImpatientAnimName);
  f("MinWaitAnimSleep", MinWaitAnimSleep);
  f("MaxWaitAnimSleep", MaxWaitAnimSleep);
  f("MoveDirectionType", MoveDirectionType);
  f("HappyChefVisitor", HappyChefVisitor);
  f("SkeletonObj", SkeletonObj);
  f("Bubble", Bubble);
}

// ---- the pool ----

void Visitor::Register() {
  _fsm = GetComponent<VisitorFSM>();
  if (!_fsm || !AnimationClip) Log::TraceError(Tag_Cooking_Log::Visitor, "Visitor. Wrong description!");
  // The clip's resting place, recorded before any state moves it. The state machine hides the clip
  // by shifting it off screen and needs this point to bring it back.
  if (AnimationClip) _animClipStarPos = AnimationClip->GetTransform().LocalPosition();
  if (_fsm) _fsm->Init();
  Pool::Register(this);
}

void Visitor::Init() {
  // A cake still running from the customer's last visit ends first, so that its leftover patience is not carried over.
  EndCake();
  _inited = true;
  _isFreezed = false;
  _expenses = {};
  _waitTimer = 0;
  Mood = MoodState::Normal;
  NormalizedMood = 1;
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  // A level wait of 40 with a gold coefficient of 1.5 gives 60. Without a kitchen the limit is 0,
  // which counts as patience already spent and makes TipCoef return 0.
  _maxWaitTimer = kitchen ? kitchen->GetCurLevelWait() * HappyChefWaitCoef() : 0;
  const DefsCommonInfo& common = Controller_Defs::Instance()->Common();
  _likeCoef = common.LikeCoef;
  _restoreWaitCoef = common.RestoreWaitCoef;
  EventManager::Fire(Kitchen_VisitorResetWaitTimer{this});
}

float Visitor::HappyChefWaitCoef() const {
  if (!HappyChefVisitor) return 1;
  const Ref<Controller_Happy_Chef>& event = Controller_Happy_Chef::Instance();
  const std::optional<HappyChefConfig::GoldVisitorInfo> gold = event ? event->GoldVisitorInfo() : std::nullopt;
  return gold ? gold->WaitTimerCoef : 1;
}

// Clearing _inited makes ApplyFood and ApplyDish refuse and keeps VisitorFSM::OnUpdate from
// running the patience of a pooled customer.
void Visitor::Deinit() {
  _inited = false;
  _expenses = {};
}

// The order of steps matters. The bubble is filled before the state changes, because a lesson may
// end the walk at once and the waiting state then looks at the orders. SetupTutorial follows the
// change to In, since ForceEndWalk needs a walk to end. The mood view comes last, so that it shows
// any patience a lesson has set.
void Visitor::CompleteInit(Bubble_Visitor& bubble, const OrderInfo& order, bool isBonusVisitor) {
  Bubble = &bubble;
  MoodSlider = bubble.MoodSlider;
  _moodSliderSprites = bubble.SliderSprites;
  bubble.FillOrder(order);
  _isBonusVisitor = isBonusVisitor;
  if (_fsm) _fsm->ChangeState(VisitorStateTypes::In);
  SetupTutorial();
  UpdateMoodView();
}

void Visitor::SetupTutorial() {
  if (!Lessons().IsTutorialActive() || !_fsm) return;
  // The customers of a lesson come straight to the counter, so that the lesson's pointer finds them; some lessons
  // want them impatient.
  const std::string& name = Lessons().CurTutorialName();
  if (const Setup_Kitchen_Tutorial* setup = Container_Kitchen_Tutorial_Setup::GetSetup(name)) {
    // The coefficient is the share of patience already used up: 0.5 with a limit of 40 starts the
    // timer at 20. Zero or less leaves the timer as Init set it.
    if (setup->WaitTimerCoef > 0) _waitTimer = setup->WaitTimerCoef * _maxWaitTimer;
    _fsm->ForceEndWalk();
    return;
  }
  if (Processor_Kitchen_Tutorial::CanVisitorForceMove()) _fsm->ForceEndWalk();
  if (Processor_Kitchen_Tutorial::IsDazzlerTutorial(name)) {
    if (const TutorialInfo* info = Lessons().CurTutorialInfo()) SetWaitTimerInPercent(info->VisitorWaitTimerInPercent);
  }
}

void Visitor::OnStart() {
  if (!AnimationClip) return;
  // A missing sequence is reported but nothing is replaced. ImpatientAnimName is not checked
  // because a clip may do without it; the state machine then plays the angry one.
  for (const auto& [field, name] : {std::pair{"WaitingAnimName", &WaitingAnimName},
                                    {"SurprisedAnimName", &SurprisedAnimName},
                                    {"PleasedAnimName", &PleasedAnimName},
                                    {"AngryAnimName", &AngryAnimName}}) {
    if (!AnimationClip->HasSequence(*name)) {
      Log::TraceErrorFormat(Tag_Cooking_Log::Kitchen, "{2}:'{0}', не содержится в анимации {1}", *name,
                            AnimationClip->GetObject().Name(), field);
    }
  }
}

// ---- serving ----

bool Visitor::ApplyFood(const Ref<Food>& served) {
  if (!served || !_inited || IsMoved()) return false;
  Food& food = *served;
  if (food.Cake) {
    // A cake fills no order, yet it needs one still open, and a second cake is refused while the
    // first works. The refusal comes before the booster is spent.
    if (_cakeInUse || !Bubble || OrderCount() == 0) return false;
    StartCake();
    Lessons().EmitEvent("give_cake");
    Controller_Boosters::Instance()->SubBooster(BoosterName::Cakes, 1);
    if (const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance()) kitchen->UseCake();
    if (_fsm) _fsm->EmitEvent(VisitorEventTypes::TakeOrder);
    if (Effect_Order_Fly* fly = Effect_Order_Fly::Order()) {
      const Vector3 from = food.GetTransform().Position();
      fly->SendFood(food.Type, {from.x, from.y}, {1, 1}, *this);
    }
    Pool::Save(&food);
    return true;
  }
  return Serve(food.Type, food, false);
}

bool Visitor::ApplyDish(const Ref<Dish>& dish) {
  if (!dish || !_inited || IsMoved()) return false;
  return Serve(dish->Alias(), *dish, true);
}

// isDish must match the real type of the item, because it alone decides the static_cast to Dish or
// Food. On false the item has been neither sold nor pooled and stays with the caller.
bool Visitor::Serve(const std::string& order, Component& item, bool isDish) {
  if (order.empty() || !Bubble) return false;
  // Asked for while the order still has its place in the bubble, as the next step removes it.
  const Vector3 orderPos = Bubble->GetOrderPlacePosition(order);
  if (!Bubble->RemoveOrder(order)) return false;
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  const bool isLast = kitchen && kitchen->CountRemainingVisitors() == 1;
  _waitTimer = GameRules::Visitors::RestoreWait(_waitTimer, _maxWaitTimer, static_cast<float>(_restoreWaitCoef),
                                                IsAllOrdersAlmostCompleted(), isLast);
  EndCake();
  Lessons().EmitEvent("done_order", order);
  const Vector3 from = item.GetTransform().Position();
  if (kitchen) {
    _expenses = _expenses + (isDish ? kitchen->SellDish(static_cast<Dish&>(item), from, orderPos)
                                    : kitchen->SellFood(static_cast<Food&>(item), from, orderPos));
  }
  // Sent after RemoveOrder, so that the state machine already sees the new order count and can
  // tell the last serving from an earlier one.
  if (_fsm) _fsm->EmitEvent(VisitorEventTypes::TakeOrder);
  Sound::Play(AudioEvent::OrderDrop);
  // Every serving is seen on its way to the bubble.
  if (Effect_Order_Fly* fly = Effect_Order_Fly::Order()) {
    const Vector3 scale = item.GetTransform().LocalScale();
    const Vector2 start{from.x, from.y};
    if (isDish) {
      fly->SendDish(order, start, {scale.x, scale.y}, *this);
    } else {
      fly->SendFood(order, start, {scale.x, scale.y}, *this);
    }
  }
  // The item goes back to the pool only after the sale and the flight have read its type, position
  // and scale.
  if (isDish) {
    Pool::Save(&static_cast<Dish&>(item));
  } else {
    Pool::Save(&static_cast<Food&>(item));
  }
  Lessons().EmitEvent("done_order_on_free_place", order);
  UpdateMoodView();
  return true;
}

// ---- patience ----

void Visitor::UpdatePatience(float deltaTime) {
  // A cake goes before a freeze, and either one replaces the normal passing of time.
  if (_cakeInUse) {
    UpdateCake(deltaTime);
  } else if (_isFreezed) {
    UpdateFreeze(deltaTime);
  } else if (!Tutorial::HoldsPatience()) {
    // While a lesson talks, the customers wait with the player.
    _waitTimer += deltaTime;
  }
  if (_waitTimer >= _maxWaitTimer - Epsilon) _waitTimer = _maxWaitTimer;
  UpdateMoodView();
}

void Visitor::UpdateMoodView() {
  // The share of patience left, from 1 down to 0; a limit of 0 gives 0 instead of a division by
  // zero.
  const float f = _maxWaitTimer > 0 ? std::max(0.0f, _maxWaitTimer - _waitTimer) / _maxWaitTimer : 0;
  int mood = 0;
  // The thresholds fall from 1 to 0.25 and the last one not below f wins. With a limit of 40 and a
  // timer of 24, f is 0.4, which passes 1, 0.7 and 0.5 but not 0.25, so mood is 2 and Mood becomes
  // Bad. From 0.25 down it is Angry, and above 0.5 Normal.
  for (int k = 0; k < static_cast<int>(_moodValues.size()); ++k) {
    if (f <= _moodValues[k]) mood = k;
  }
  if (MoodSlider) {
    if (!_moodSliderSprites.empty()) {
      // With fewer sprites than moods the worst moods share the last sprite.
      MoodSlider->SetSprite(_moodSliderSprites[std::min<size_t>(mood, _moodSliderSprites.size() - 1)]);
    }
    MoodSlider->SetFillAmount(f);
  }
  // _likeCoef is a percentage, hence the factor of 100: at 60, a share of 0.7 shows the marker and
  // 0.6 or less does not.
  if (Bubble) Bubble->ShowLikeMarker(f * 100 > static_cast<float>(_likeCoef) && !IsAllOrdersAlmostCompleted());
  NormalizedMood = f;
  const int last = static_cast<int>(_moodValues.size()) - 1;
  Mood = mood >= last ? MoodState::Angry : mood == last - 1 ? MoodState::Bad : MoodState::Normal;
}

// Fixes both ends of the recovery up front. With a timer of 30 and a power of 0.6 it will fall to
// 12; a power of 1 gives back all patience, 0 none.
void Visitor::StartCake() {
  _cakeTimer = 0;
  _cakeInUse = true;
  _cakeStartValue = _waitTimer;
  const float power = Math::Clamp01(Controller_Defs::Instance()->Defs().Factory.RecoveryPower);
  _cakeEndValue = _waitTimer * (1 - power);
}

// _cakeTimer is progress from 0 to 1, so a speed of 2.5 finishes the recovery in 0.4 seconds of
// patience time.
void Visitor::UpdateCake(float deltaTime) {
  _cakeTimer += deltaTime * _cakeSpeed;
  if (_cakeTimer < 1) {
    _waitTimer = Math::Lerp(_cakeStartValue, _cakeEndValue, _cakeTimer);
  } else {
    EndCake();
  }
}

// Jumps straight to the end value, so a cake cut short still gives its full effect. Without a
// running cake it does nothing, which lets Init and Serve call it freely.
void Visitor::EndCake() {
  if (!_cakeInUse) return;
  _cakeInUse = false;
  _waitTimer = _cakeEndValue;
  EventManager::Fire(Kitchen_VisitorResetWaitTimer{this});
}

// The event makes a waiting customer react as if served, although no order is touched.
void Visitor::Freeze() {
  _isFreezed = true;
  _freezeTimer = 0;
  _freezeTimerStart = _waitTimer;
  if (_fsm) _fsm->EmitEvent(VisitorEventTypes::TakeOrder);
}

// Slides the timer to 0 in 0.4 seconds: from 20, a first step of 0.1 seconds leaves 15. Once
// progress reaches 1 the timer stays at 0 and the reset event is not fired again, however long the
// freeze lasts.
void Visitor::UpdateFreeze(float deltaTime) {
  if (_freezeTimer >= 1) return;
  _freezeTimer += deltaTime * _freezeTimerSpeed;
  _waitTimer = Math::Lerp(_freezeTimerStart, 0.0f, _freezeTimer);
  if (_freezeTimer >= 1) {
    _waitTimer = 0;
    EventManager::Fire(Kitchen_VisitorResetWaitTimer{this});
  }
}

// The patience won back by the freeze is kept; time simply starts to count again.
void Visitor::WakeUp() { _isFreezed = false; }

void Visitor::ResetWaitTimer() {
  _waitTimer = 0;
  EventManager::Fire(Kitchen_VisitorResetWaitTimer{this});
  if (_fsm) _fsm->EmitEvent(VisitorEventTypes::TakeOrder);
}

// Gives back full patience as ResetWaitTimer does, but without the reaction of the state machine.
void Visitor::ForceMaxWaitTimer() {
  _waitTimer = 0;
  EventManager::Fire(Kitchen_VisitorResetWaitTimer{this});
}

// The percentage is patience left, not used: 25 with a limit of 40 sets the timer to 30. The
// patience step with no time passed then clamps the timer and refreshes the mood.
void Visitor::SetWaitTimerInPercent(float percent) {
  _waitTimer = _maxWaitTimer - percent / 100 * _maxWaitTimer;
  UpdatePatience(0);
}

// The skeleton knows three moods, so a sequence that is none of the angry, surprised or pleased
// names falls to the looping "Idle".
void Visitor::PlayAnimation(const std::string& sequence) {
  if (AnimationClip) AnimationClip->PlaySequence(sequence);
  if (!SkeletonObj) return;
  if (sequence == AngryAnimName) {
    SkeletonObj->SetAnimation(0, "Angry", false);
  } else if (sequence == SurprisedAnimName || sequence == PleasedAnimName) {
    SkeletonObj->SetAnimation(0, "Happy", false);
  } else {
    SkeletonObj->SetAnimation(0, "Idle", true);
  }
}

// ---- questions ----

int Visitor::OrderCount() const { return Bubble ? Bubble->OrderCount() : 0; }

bool Visitor::IsAllOrdersComplete() const {
  return OrderCount() == 0 && (!Bubble || Bubble->InProgressOrderCount() == 0);
}

bool Visitor::IsAllOrdersAlmostCompleted() const {
  return OrderCount() == 0 && (!Bubble || IsAllOrdersComplete() || Bubble->IsAllOrdersAlmostCompleted());
}

// A cake counts as full patience at once, even while the timer is still sliding down. Otherwise a
// timer of 10 with a limit of 40 gives 0.75.
float Visitor::TipCoef() const {
  if (_maxWaitTimer <= 0) return 0;
  if (_cakeInUse) return 1;
  return Math::Clamp01(std::max(0.0f, _maxWaitTimer - _waitTimer) / _maxWaitTimer);
}

VisitorStateTypes Visitor::CurrentState() const { return _fsm ? _fsm->CurrentStateType() : VisitorStateTypes::Off; }

bool Visitor::IsMoved() const {
  const VisitorStateTypes state = CurrentState();
  return state == VisitorStateTypes::In || state == VisitorStateTypes::Out;
}

// The reactions to a serving are left out, and since VisitorFSM::OnUpdate asks this before running
// patience, the timer, a cake and a freeze all stand still during a reaction.
bool Visitor::IsWaited() const {
  const VisitorStateTypes state = CurrentState();
  return state == VisitorStateTypes::Wait || state == VisitorStateTypes::Angry;
}

bool Visitor::IsWaitTimerEnded() const { return _waitTimer >= _maxWaitTimer - Epsilon; }

bool Visitor::IsWantGoOut() const {
  return IsWaitTimerEnded() && !Controller_Level::Instance()->IsCurLevelForeverWait();
}
