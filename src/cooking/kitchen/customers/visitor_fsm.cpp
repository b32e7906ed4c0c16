/*
 * Moves a customer through its visit with one state object per phase: walking in, waiting,
 * sulking, reacting to a serving, walking out and returning to the pool. In each frame
 * VisitorFSM::OnUpdate first steps the patience of a waiting customer and then updates the current
 * state, which reads the resulting Mood to decide whether to sulk. Events from Visitor reach the
 * waiting and angry states through Receive and lead to a reaction, which falls back to waiting
 * when its clip ends. ChangeState builds a new object for each change, so timers and flags kept in
 * a state start afresh.
 */
#include "cooking/kitchen/customers/visitor_fsm.h"

#include <cmath>

#include "cooking/kitchen/customers/bubble_visitor.h"
#include "cooking/kitchen/customers/visitor.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/utils/pool.h"
#include "engine/animation/skeleton.h"
#include "engine/animation/vector_clip.h"
#include "engine/render/screen.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "events/kitchen_visitor_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "utils/cooking/rand_utils.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(VisitorFSM);

namespace {

// Patience, walking and the pauses between animations all take their time from here, so they run
// on the same clock.
float KitchenFrameTime() { return Controller_Pause::Instance()->CurDeltaTime(); }

/// What every state of a customer can do with it.
class VisitorFSM_Base : public VisitorFSM::Machine::IState {
 public:
  // The resting height is read when the state is built, before the machine switches to it, so a
  // walk has to undo its bobbing before it asks for the next state.
  VisitorFSM_Base(VisitorStateTypes type, Visitor& owner)
      : IState(type), _visitor(&owner), _walk_y(owner.GetTransform().LocalPosition().y) {}

  Visitor& Owner() const { return *_visitor; }
  // Overrides call this first; the walk's bobbing depends on the timer moving on.
  void Update() override { _walk_timer += KitchenFrameTime(); }

 protected:
  void SetUpSorting() const { SetZ(0); }
  // Puts a walking customer at a depth of 1 to MaxVisitor steps, chosen by the running count of
  // customers so that those who follow each other differ. The added 1 keeps it off depth 0, which
  // belongs to the customers at their seats. If MaxVisitor were 5, a count of 7 would give 3
  // steps.
  void SetDownSorting() const {
    const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
    const int n = kitchen ? kitchen->CurLevelVisitors() + kitchen->CurAwayVisitorCount() + kitchen->CurVisitors() : 0;
    SetZ(VisitorFSM::ZPosStep * static_cast<float>((n % VisitorFSM::MaxVisitor) + 1));
  }
  // Serves both ends of a visit: the same direction yields the start of the way in and the goal of
  // the way out, so LeftToRight enters at LeftStartX and leaves at RightStartX. Without a
  // direction a point is drawn anew for each walk, and the customer may leave by another side than
  // it came from.
  float SelectMoveStartX(bool moveIn) const {
    switch (Owner().MoveDirectionType) {
      case Visitor::MoveDirectionTypes::LeftToRight: return moveIn ? VisitorFSM::LeftStartX : VisitorFSM::RightStartX;
      case Visitor::MoveDirectionTypes::RightToLeft: return moveIn ? VisitorFSM::RightStartX : VisitorFSM::LeftStartX;
      case Visitor::MoveDirectionTypes::Not: break;
      default:
        Log::TraceErrorFormat(Tag_Cooking_Log::Window,
                              "VisitorFSM. SelectMoveStartX. MoveDirectionType({0}) is incorrect!",
                              static_cast<int>(Owner().MoveDirectionType));
        break;
    }
    return VisitorFSM::StartXs[RandUtils::GetRandomInt(0, 2)];
  }
  void UpdateWalkY() const {
    Vector3 at = Owner().GetTransform().LocalPosition();
    // Swings 10 units up and down around the resting height, one full swing taking about 0.63
    // seconds.
    at.y = _walk_y + std::sin(_walk_timer * 10) * 10;
    Owner().GetTransform().SetLocalPosition(at);
  }
  void ReturnWalkY() const {
    Vector3 at = Owner().GetTransform().LocalPosition();
    at.y = _walk_y;
    Owner().GetTransform().SetLocalPosition(at);
  }
  // The clip is hidden by moving it two screen heights down, not by switching it off, and shown by
  // returning it to the place Visitor::Register recorded. A hidden clip is also stopped, so that
  // it does not play on unseen.
  void SetVisibleForParts(bool bubble, bool animClip) const {
    if (Owner().Bubble) Owner().Bubble->SetVisible(bubble);
    if (const Ref<VectorClip>& clip = Owner().AnimationClip) {
      const Vector3 start = Owner().AnimClipStarPos();
      clip->GetTransform().SetLocalPosition(
          animClip ? start : Vector3{0, -2.0f * static_cast<float>(Screen::Height()), start.z});
      if (!animClip && clip->IsPlaying()) clip->Stop(false);
    }
  }
  VisitorFSM& Machine() const { return Owner().FSM(); }

  float _walk_timer = 0;

 private:
  void SetZ(float z) const {
    Vector3 at = Owner().GetTransform().LocalPosition();
    at.z = z;
    Owner().GetTransform().SetLocalPosition(at);
  }

  Visitor* _visitor;
  float _walk_y;
};

/// Walking from the street to the seat, or back.
class Walk_Visitor_FSM : public VisitorFSM_Base {
 public:
  Walk_Visitor_FSM(VisitorStateTypes type, Visitor& owner) : VisitorFSM_Base(type, owner) {}

  void Enter() override {
    const bool in = StateType() == VisitorStateTypes::In;
    Vector3 at = Owner().GetTransform().LocalPosition();
    // The seat is at local x 0. The way out starts from wherever the customer stands, so a walk in
    // that was cut short turns back without a jump.
    _from = in ? SelectMoveStartX(true) : at.x;
    _to = in ? 0 : SelectMoveStartX(false);
    at.x = _from;
    Owner().GetTransform().SetLocalPosition(at);
    // Customers face the way they walk.
    Vector3 scale = Owner().GetTransform().LocalScale();
    // The absolute value drops the facing left over from an earlier walk: a scale of -1 becomes 1
    // when walking right and stays -1 when walking left.
    scale.x = std::abs(scale.x) * (_to < _from ? -1.0f : 1.0f);
    Owner().GetTransform().SetLocalScale(scale);
    SetDownSorting();
    SetVisibleForParts(false, true);
    if (const Ref<VectorClip>& clip = Owner().AnimationClip) {
      // One step back while walking, so that a customer passing by goes behind those who stand at their seats.
      clip->SetSortingOrder(clip->SortingOrder() - 1);
      // Remembers that the step back was taken, so that it is undone exactly once.
      _nudged = true;
      // A customer who leaves with its patience spent holds the first frame of the angry sequence;
      // the others hold that of the waiting one.
      const bool gaveUp = !in && Owner().IsWaitTimerEnded();
      clip->GoToAndStop(gaveUp ? Owner().AngryAnimName : Owner().WaitingAnimName, 0);
    }
  }

  void Update() override {
    VisitorFSM_Base::Update();
    // The freeze holds a customer on the way in where it is; one on the way out goes on.
    if (StateType() == VisitorStateTypes::In && Owner().IsFreezed()) return;
    Vector3 at = Owner().GetTransform().LocalPosition();
    const float step = VisitorFSM::MoveSpeed * KitchenFrameTime();
    const float left = _to - at.x;
    // Ends the walk when the rest is no longer than one step, so with 3 units left and a step of 5
    // the customer lands on the goal instead of swinging past it. It returns at once because
    // Finish has already changed the state.
    if (std::abs(left) <= step) return Finish();
    at.x += left > 0 ? step : -step;
    Owner().GetTransform().SetLocalPosition(at);
    UpdateWalkY();
  }

  void Exit() override {
    // A walk cut short must not leave the pooled customer a step further back, nor in mid-bob, each time it is used.
    Unnudge();
    ReturnWalkY();
    // Told on leaving the state, so an arrival is announced whether the customer walked the whole
    // way or a lesson ended the walk.
    if (StateType() == VisitorStateTypes::In) EventManager::Fire(Kitchen_VisitorAppear{&Owner()});
  }

  // Also called by ForceEndWalk, from any point of the way. The height is put back before
  // ChangeState, because the next state reads it while being built.
  void Finish() {
    Vector3 at = Owner().GetTransform().LocalPosition();
    at.x = _to;
    Owner().GetTransform().SetLocalPosition(at);
    ReturnWalkY();
    Unnudge();
    if (StateType() == VisitorStateTypes::In) {
      // The bubble's sound comes once the customer sits and its arrival has been told.
      Machine().ChangeState(VisitorStateTypes::Wait);
      Sound::Play(AudioEvent::Bubble_Visitor);
    } else {
      Machine().ChangeState(VisitorStateTypes::Off);
    }
  }

 private:
  // Both Finish and Exit come here; the flag keeps the second call from pushing the clip one step
  // too far forward.
  void Unnudge() {
    if (!_nudged) return;
    _nudged = false;
    if (const Ref<VectorClip>& clip = Owner().AnimationClip) clip->SetSortingOrder(clip->SortingOrder() + 1);
  }

  float _from = 0, _to = 0;
  bool _nudged = false;
};

class VisitorFSM_Off final : public VisitorFSM_Base {
 public:
  explicit VisitorFSM_Off(Visitor& owner) : VisitorFSM_Base(VisitorStateTypes::Off, owner) {}
  // Entering this state is what hands the customer back to the pool, after its parts are hidden.
  void Enter() override {
    SetVisibleForParts(false, false);
    Pool::Save(&Owner());
  }
};

class Wait_Visitor_FSM final : public VisitorFSM_Base {
 public:
  explicit Wait_Visitor_FSM(Visitor& owner) : VisitorFSM_Base(VisitorStateTypes::Wait, owner) {}

  void Enter() override {
    DrawPause();
    SetUpSorting();
    SetVisibleForParts(true, true);
    // This state is entered again after each reaction, so the bubble shakes anew as long as an
    // order is open.
    if (Owner().Bubble && !Owner().IsAllOrdersDone()) Owner().Bubble->Shake();
    if (Owner().AnimationClip) Owner().PlayAnimation(Owner().WaitingAnimName);
  }

  void Update() override {
    VisitorFSM_Base::Update();
    const Ref<VectorClip>& clip = Owner().AnimationClip;
    // The early return also keeps a frozen customer from turning angry.
    if (Owner().IsFreezed()) {
      if (clip) clip->Stop(false);
      return;
    }
    // The pause runs only while the clip stands still, so it is the gap between two plays, by
    // default 2 to 5 seconds, and not the time from start to start.
    if (clip && !clip->IsPlaying()) {
      _waitTimer -= KitchenFrameTime();
      if (_waitTimer <= 0) {
        DrawPause();
        Owner().PlayAnimation(Owner().WaitingAnimName);
        return;
      }
    }
    // While a cake works, the mood may still be low although patience is rising, so the change to
    // angry waits until the cake has ended.
    if (!Owner().CakeInUse() && Owner().Mood != Visitor::MoodState::Normal) {
      Machine().ChangeState(VisitorStateTypes::Angry);
    }
  }

  // The kind of event does not matter; the open orders decide. The order just served is already
  // gone by now, so none left means that this was the last one.
  void Receive(VisitorEventTypes) override {
    Machine().ChangeState(Owner().IsAllOrdersDone() ? VisitorStateTypes::Surprised : VisitorStateTypes::Pleased);
  }

 private:
  void DrawPause() { _waitTimer = RandUtils::GetRandomFloat(Owner().MinWaitAnimSleep, Owner().MaxWaitAnimSleep); }

  float _waitTimer = 0;
};

/// A short reaction to being served; back to waiting when its clip ends.
class Reaction_Visitor_FSM final : public VisitorFSM_Base {
 public:
  Reaction_Visitor_FSM(VisitorStateTypes type, Visitor& owner) : VisitorFSM_Base(type, owner) {}

  void Enter() override {
    SetVisibleForParts(true, true);
    // Without a clip there is no end to wait for, so the customer goes straight back to waiting.
    if (!Owner().AnimationClip) return Machine().ChangeState(VisitorStateTypes::Wait);
    // The names are crossed on purpose: being pleased looks surprised, and the last serving looks pleased.
    Owner().PlayAnimation(StateType() == VisitorStateTypes::Pleased ? Owner().SurprisedAnimName
                                                                    : Owner().PleasedAnimName);
  }

  void Update() override {
    VisitorFSM_Base::Update();
    if (!Owner().AnimationClip || !Owner().AnimationClip->IsPlaying()) Machine().ChangeState(VisitorStateTypes::Wait);
  }
};

class Angry_Visitor_FSM final : public VisitorFSM_Base {
 public:
  explicit Angry_Visitor_FSM(Visitor& owner) : VisitorFSM_Base(VisitorStateTypes::Angry, owner) {}

  void Enter() override {
    SetVisibleForParts(true, true);
    if (Owner().Bubble) Owner().Bubble->TryIndicateDanger();
    const Ref<VectorClip>& clip = Owner().AnimationClip;
    if (!clip) return Machine().ChangeState(VisitorStateTypes::Wait);
    // Sulking has no pause between plays, unlike waiting, so the clip loops until Exit.
    clip->SetLoopMode(VectorClip::LoopModes::Loop);
    clip->PlaySequence(Sulk(*clip));
  }

  void Update() override {
    VisitorFSM_Base::Update();
    UpdateSkeleton();
    const Ref<VectorClip>& clip = Owner().AnimationClip;
    if (!clip) return;
    // The current sequence is compared first, since starting it again in every frame would hold it
    // at its beginning. The same check moves the clip from impatient to angry when the mood drops
    // further, and back from pleased when the freeze ends.
    if (Owner().IsFreezed() && clip->Sequence() != Owner().PleasedAnimName) {
      clip->PlaySequence(Owner().PleasedAnimName);
    } else if (!Owner().IsFreezed() && clip->Sequence() != Sulk(*clip)) {
      clip->PlaySequence(Sulk(*clip));
    }
  }

  void Receive(VisitorEventTypes) override {
    Machine().ChangeState(Owner().IsAllOrdersDone() ? VisitorStateTypes::Surprised : VisitorStateTypes::Pleased);
  }

  // A jointed body waits for its last move to end before it changes mood; an empty track has not ended.
  void UpdateSkeleton() const {
    const Ref<Skeleton>& body = Owner().SkeletonObj;
    if (!body || body->AnimationName(0).empty() || !body->IsComplete(0)) return;
    if (Owner().IsFreezed()) {
      Owner().PlayAnimation(Owner().PleasedAnimName);
      body->ClearTrack(0);
    } else if (Owner().Mood == Visitor::MoodState::Angry) {
      Owner().PlayAnimation(Owner().AngryAnimName);
    }
  }

  /// Impatient while patience is low, angry once it is gone.
  const std::string& Sulk(const VectorClip& clip) const {
    // Bad means a share of patience above 0.25 and up to 0.5. A clip without the impatient
    // sequence shows the angry one for that range too.
    const bool low = Owner().Mood == Visitor::MoodState::Bad && clip.HasSequence(Owner().ImpatientAnimName);
    return low ? Owner().ImpatientAnimName : Owner().AngryAnimName;
  }

  void Exit() override {
    if (Owner().Bubble) Owner().Bubble->StopIndicateDanger();
    // The waiting and reaction states rely on the clip coming to an end; left looping, it would
    // keep a reaction from ever returning to waiting.
    if (Owner().AnimationClip) Owner().AnimationClip->SetLoopMode(VectorClip::LoopModes::Once);
  }
};

}  // namespace

void VisitorFSM::Init() {
  // A second call must not replace the machine, as that would throw away the current state. The
  // flag is set before the lookup, so a missing Visitor is not searched for again and ChangeState
  // reports it instead.
  if (_inited) return;
  _inited = true;
  _visitor = GetComponent<Visitor>();
  if (!_visitor) return Log::TraceError(Tag_Cooking_Log::Visitor, "VisitorFSM. Wrong description!");
  _machine = Machine(std::make_shared<VisitorFSM_Off>(*_visitor));
}

void VisitorFSM::ChangeState(VisitorStateTypes state) {
  if (!_visitor) return Log::TraceError(Tag_Cooking_Log::Visitor, "VisitorFSM. ChangeState. Visitor not set!");
  Visitor& owner = *_visitor;
  switch (state) {
    case VisitorStateTypes::In:
    case VisitorStateTypes::Out: _machine.SetCurrentState(std::make_shared<Walk_Visitor_FSM>(state, owner)); break;
    case VisitorStateTypes::Off: _machine.SetCurrentState(std::make_shared<VisitorFSM_Off>(owner)); break;
    case VisitorStateTypes::Wait: _machine.SetCurrentState(std::make_shared<Wait_Visitor_FSM>(owner)); break;
    case VisitorStateTypes::Pleased:
    case VisitorStateTypes::Surprised:
      _machine.SetCurrentState(std::make_shared<Reaction_Visitor_FSM>(state, owner));
      break;
    case VisitorStateTypes::Angry: _machine.SetCurrentState(std::make_shared<Angry_Visitor_FSM>(owner)); break;
  }
  // Sent after the machine has taken the new state, and it carries the state that was asked for.
  EventManager::Fire(Kitchen_VisitorStateChanged{_visitor, state});
}

VisitorStateTypes VisitorFSM::CurrentStateType() const {
  const auto& state = _machine.CurrentState();
  return state ? state->StateType() : VisitorStateTypes::Off;
}

void VisitorFSM::ForceEndWalk() {
  // Does nothing unless the customer is walking. On the way in it lands at the seat and waits; on
  // the way out it goes straight to Off.
  if (auto* walk = GetCurrentStateAs<Walk_Visitor_FSM>()) walk->Finish();
}

void VisitorFSM::OnUpdate() {
  // Patience comes before the state's own update, so that the state judges the mood of this frame
  // and not of the last.
  if (_visitor && _visitor->IsInited() && _visitor->IsWaited()) _visitor->UpdatePatience(KitchenFrameTime());
  _machine.Update();
}
