/*
 * Small components that bring event maps to life by turning game events into clips, moves and
 * swaps of scene pieces. Each one subscribes as it wakes, starts or is enabled and drops the
 * subscription on the way out, so the handlers run just while the object can answer them. Closing
 * the event's end window drives both the finish clip and the canoe, while the chip waits for
 * UnboxingEffect_Finish and the cable cars for a cake count of zero. State that must last between
 * events, such as a completed event or a settled run, is kept in plain flags on the component.
 */
#include "cooking/map/world/event_map_animations.h"

#include <algorithm>

#include "base/fields.h"
#include "cooking/map/event_maps/event_map_pieces.h"
#include "cooking/map/handlers/handler_level.h"
#include "cooking/map/level.h"
#include "cooking/map/world/map_ambient.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/ui/animation/helper_tween.h"
#include "cooking/ui/animation/path_movers.h"
#include "cooking/ui/windows/controller_window.h"
#include "engine/animation/vector_clip.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "events/extra_map_events.h"
#include "events/map_events.h"
#include "events/progress_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"

REGISTER_COMPONENT(Anim_Bus_Come);
REGISTER_COMPONENT(Finish_Swf_Anim_On_Event);
REGISTER_COMPONENT(Lose_Crowd_Escape_On);
REGISTER_COMPONENT(Chip);
REGISTER_COMPONENT(Event_Canoe_In_Summer);
REGISTER_COMPONENT(Controller_Funicular_Animation);

// The bus

void Anim_Bus_Come::Describe(Fields& f) {
  f("Animation", Animation).Required();
  f("StartPoint", StartPoint).Required();
  f("EndPoint", EndPoint).Required();
}

// The handler's parameter type selects the event that is listened for.
void Anim_Bus_Come::OnWake() { EventManager::Subscribe(this, &Anim_Bus_Come::OnFirstEnter); }

void Anim_Bus_Come::OnDestroy() {
  EventManager::Unsubscribe(this, &Anim_Bus_Come::OnFirstEnter);
  Helper_Tween::ResetSequence(_seq, true);
}

// The start is set in world space but the move ends at EndPoint's local position, so the bus and
// EndPoint must share a parent space for the bus to stop on the mark.
void Anim_Bus_Come::OnFirstEnter(const ExtraMap_MapFirstOpen&) {
  Animation->Play();
  Transform& bus = Animation->GetTransform();
  bus.SetPosition(StartPoint->Position());
  _seq = Helper_Tween::ReplaceSequence(this, _seq).Append(Tween::LocalMove(bus, EndPoint->LocalPosition(), 1.1f));
}

// The end of an event

void Finish_Swf_Anim_On_Event::Describe(Fields& f) {
  f("SwfController", SwfController);
  f("OpenItems", OpenItems);
  f("CloseItems", CloseItems);
}

// Two events work together: completion just raises a flag, and the visible change waits for the
// end window to close.
void Finish_Swf_Anim_On_Event::OnWake() {
  EventManager::Subscribe(this, &Finish_Swf_Anim_On_Event::OnEventComplete);
  EventManager::Subscribe(this, &Finish_Swf_Anim_On_Event::PlayAnim);
}

void Finish_Swf_Anim_On_Event::OnDestroy() {
  EventManager::Unsubscribe(this, &Finish_Swf_Anim_On_Event::OnEventComplete);
  EventManager::Unsubscribe(this, &Finish_Swf_Anim_On_Event::PlayAnim);
}

// A window closed before completion does nothing. The flag is not lowered again, so the clip is
// rewound to play from its beginning on each later close. The items are swapped even when no clip
// is set.
void Finish_Swf_Anim_On_Event::PlayAnim(const Window_Hide& e) {
  if (!e.Window || e.Window->Type != WindowType::Window_Event_End || !_eventCompleted) return;
  if (SwfController) {
    SwfController->Rewind();
    SwfController->Play(true);
  }
  for (const Ref<SceneObject>& item : OpenItems)
    if (item) item->SetActive(true);
  for (const Ref<SceneObject>& item : CloseItems)
    if (item) item->SetActive(false);
}

// The crowd

void Lose_Crowd_Escape_On::Describe(Fields& f) { f("CrowdAnims", CrowdAnims); }

void Lose_Crowd_Escape_On::OnWake() { EventManager::Subscribe(this, &Lose_Crowd_Escape_On::OnLevelLose); }

void Lose_Crowd_Escape_On::OnDestroy() { EventManager::Unsubscribe(this, &Lose_Crowd_Escape_On::OnLevelLose); }

void Lose_Crowd_Escape_On::OnLevelLose(const ExtraMap_LevelLose& e) {
  if (!e.LevelId.IsCustomLevel()) return;
  // Losing level index 1 of five crowds plays crowds 0 and 1; index 9 with three crowds plays all
  // three. The size is made signed before the subtraction, so an empty list gives -1 and the loop
  // does not run.
  const int last = std::min(e.LevelId.LevelIndex(), static_cast<int>(CrowdAnims.size()) - 1);
  for (int i = 0; i <= last; ++i)
    if (CrowdAnims[i]) CrowdAnims[i]->Play();
}

// A level's chip

void Chip::OnWake() {
  _level = GetComponentInParent<Level>();
  // The bobbing is held back until CheckVisibleState has decided whether the chip is shown.
  if (const Ref<Animation_Local_Move> move = GetComponent<Animation_Local_Move>()) move->SetEnabled(false);
}

// Tied to enabling, so a chip that CheckVisibleState has switched off no longer hears the unboxing
// event and needs a direct call to come back.
void Chip::OnEnable() { EventManager::Subscribe(this, &Chip::OnEffectFinish); }

void Chip::OnDisable() { EventManager::Unsubscribe(this, &Chip::OnEffectFinish); }

// A chip with no level above it, or whose level id does not exist, counts as hidden.
bool Chip::IsVisible() const {
  if (!_level) return false;
  const LevelId id = _level->GetLevelId();
  return id.IsExists() && Handler_Level::GetLevelProgressState(id) != LevelProgressState::Completed;
}

void Chip::CheckVisibleState() {
  GetObject().SetActive(IsVisible());
  if (const Ref<Animation_Local_Move> move = GetComponent<Animation_Local_Move>()) move->SetEnabled(true);
}

// The canoe

namespace {

// Gives -1 when there is no event controller, which is below any reward index counted from zero.
int LastRewardLevel() {
  const Controller_Extra_Content_Event* event = Controller_Extra_Content_Event::Instance().Get();
  return event ? event->GetLastRewardLevel() : -1;
}

}  // namespace

void Event_Canoe_In_Summer::Describe(Fields& f) {
  f("Level", LevelNode).Required();
  f("Checkpoint_Extra_Map", Checkpoint).Required();
}

void Event_Canoe_In_Summer::OnStart() {
  EventManager::Subscribe(this, &Event_Canoe_In_Summer::OnWindowHide);
  // Remembered because OnDestroy may reach a component that was never started and so has nothing
  // to unsubscribe.
  _subscribed = true;
  _swfClipController = GetComponent<VectorClip>();
  _rewardLevel = LastRewardLevel();
  // On a map entered after the gift was won the trip is skipped and the canoe is put straight into
  // its final loop.
  if (LevelNode->GetProgressState() == LevelProgressState::Completed && _rewardLevel >= Checkpoint->RewardIndex)
    IdleEnd();
}

void Event_Canoe_In_Summer::OnDestroy() {
  if (_subscribed) EventManager::Unsubscribe(this, &Event_Canoe_In_Summer::OnWindowHide);
}

void Event_Canoe_In_Summer::OnWindowHide(const Window_Hide& e) {
  // Equality here, unlike the comparison in OnStart: for a checkpoint with index 2 the canoe sets
  // off when the last reward is 2, and a later close with reward 3 does not send it again.
  if (e.Window && e.Window->Type == WindowType::Window_Event_End && LastRewardLevel() == Checkpoint->RewardIndex)
    StartAnimation();
}

void Event_Canoe_In_Summer::StartAnimation() {
  if (!_swfClipController) return;
  _swfClipController->SetSequence("canoe_2_start");
  _swfClipController->SetLoopMode(VectorClip::LoopModes::Once);
  // Guarded so that a second start before the clip stops does not add the listener twice.
  if (!_waitsForStop) _swfClipController->Stopped.Add(this, &Event_Canoe_In_Summer::OnClipStopped);
  _waitsForStop = true;
  _swfClipController->Play();
}

void Event_Canoe_In_Summer::IdleEnd() {
  if (!_swfClipController) return;
  // The stop listener goes before the looping clip starts, so the loop cannot call back into this
  // method. The flag is down when OnStart comes here directly, and nothing is removed then.
  if (std::exchange(_waitsForStop, false))
    _swfClipController->Stopped.Remove(this, &Event_Canoe_In_Summer::OnClipStopped);
  _swfClipController->SetSequence("canoe_3_stop");
  _swfClipController->SetLoopMode(VectorClip::LoopModes::Loop);
  _swfClipController->Play();
}

// The cable cars

void Controller_Funicular_Animation::Funicular::Describe(Fields& f) {
  f("Mover", Mover).Required();
  f("MoveDirectionType", Direction);
  f("DisableOnIdle", DisableOnIdle);
}

void Controller_Funicular_Animation::Describe(Fields& f) {
  f("Funiculars", Funiculars);
  f("InWaipoints", InWaipoints);
  f("OutWaipoints", OutWaipoints);
  f("Delay", Delay);
  f("ReverseMove", ReverseMove);
}

void Controller_Funicular_Animation::OnStart() {
  EventManager::Subscribe(this, &Controller_Funicular_Animation::OnCakesHadChanged);
  _subscribed = true;
}

// Once put away, it listens no more until the scene loads again.
void Controller_Funicular_Animation::OnDisable() {
  // Also drops a run that is still waiting out its delay.
  Helper_Tween::ResetSequence(_seq, true);
  if (std::exchange(_subscribed, false))
    EventManager::Unsubscribe(this, &Controller_Funicular_Animation::OnCakesHadChanged);
}

void Controller_Funicular_Animation::OnCakesHadChanged(const Factory_CakesCountChange& e) {
  // Other counts are ignored; an emptied batch lowers _init, which opens a new run for
  // OnMoveComplete to settle.
  if (e.Cakes != 0) return;
  _init = false;
  StartChangeAnimation();
}

void Controller_Funicular_Animation::StartChangeAnimation() {
  // A repeated request restarts the delay instead of queuing a second run.
  _seq.Kill();
  _seq = TweenSequence(this).AppendInterval(Delay).AppendCallback(
      {this, &Controller_Funicular_Animation::ChangeAnimation});
}

void Controller_Funicular_Animation::ChangeAnimation() {
  for (Funicular& funicular : Funiculars) {
    // Cars hidden since the last run must be active again before their movers play.
    if (funicular.DisableOnIdle && funicular.Mover) funicular.Mover->GetObject().SetActive(true);
    Play(funicular);
  }
}

void Controller_Funicular_Animation::Play(Funicular& funicular) {
  if (!funicular.Mover) return;
  // Assigned anew on every run, because OnMoveComplete may have swapped the directions and
  // reversed the points.
  funicular.Mover->Path = funicular.Direction == MoveDirectionType::Out ? OutWaipoints : InWaipoints;
  funicular.Mover->Play({this, &Controller_Funicular_Animation::OnMoveComplete});
}

// All movers report here, but the first arrival settles the run and raises _init, and the rest
// return at once. Without that, two arriving cars would swap directions twice and end up
// unchanged.
void Controller_Funicular_Animation::OnMoveComplete() {
  if (_init) return;
  for (Funicular& funicular : Funiculars)
    if (funicular.DisableOnIdle && funicular.Mover) funicular.Mover->GetObject().SetActive(false);
  // Needs a pair of cars, the one at _current and the next. Their directions are swapped and both
  // routes reversed, so a car that came by the In route next runs the Out points from last to
  // first.
  if (ReverseMove && static_cast<int>(Funiculars.size()) > _current + 1) {
    std::swap(Funiculars[_current].Direction, Funiculars[_current + 1].Direction);
    std::ranges::reverse(InWaipoints);
    std::ranges::reverse(OutWaipoints);
  }
  _init = true;
}
