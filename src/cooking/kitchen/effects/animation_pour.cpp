/*
 * Sends one pouring clip round the cooking places by a queue of commands. A watcher on each place
 * reports that cooking has begun, which queues a move and a pour. `RunNextCommand` carries out one
 * command at a time; a move ends in its tween's last callback, a pour when the clip stops, and
 * both go through `EndCommand` to the next. An empty queue sends the clip home. The clip's rate is
 * worked out anew as pours are queued and midway through moves, to fit the cooking time left.
 */
#include "cooking/kitchen/effects/animation_pour.h"

#include <algorithm>
#include <cmath>

#include "base/fields.h"
#include "cooking/kitchen/effects/cup_dependent_anim.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/flow/controller_level.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/vector_clip.h"
#include "engine/render/canvas.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/booster_events.h"
#include "events/level_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "ids/booster_name.h"

REGISTER_COMPONENT(Animation_Pour);

namespace {

constexpr float BaseMoveSeconds = 0.2f;
// Stands in for the shortest cooking time when no queued place is cooking, which brings the rate
// close to 0.
constexpr float NoCookingLeft = 10000;

// A null command gives null here, so callers can pass `_currentCommand` without checking it.
const Command_Move_To* AsMove(const std::shared_ptr<Command_Pour>& command) {
  return dynamic_cast<const Command_Move_To*>(command.get());
}

const Command_Animation* AsAnimation(const std::shared_ptr<Command_Pour>& command) {
  return dynamic_cast<const Command_Animation*>(command.get());
}

}  // namespace

void Animation_Pour::PourTarget::Describe(Fields& f) {
  f("PlaceFry", PlaceFry);
  f("PourDestination", PourDestination);
  f("Waypoints", Waypoints);
}

void Animation_Pour::Describe(Fields& f) {
  f("PourAnchor", PourAnchor);
  f("PourClipController", PourClipController).Required();
  f("PrePourSequences", PrePourSequences);
  f("PourSequences", PourSequences);
  f("PourTargets", PourTargets);
  f("IdleSequence", IdleSequence);
  f("IdleObject", IdleObject);
  f("UsePauseEffect", UsePauseEffect);
  f("AnimCups", AnimCups);
}

void Animation_Pour::OnStart() {
  VectorClip& clip = *PourClipController;
  Transform& clipTransform = clip.GetTransform();
  if (PourAnchor && PourAnchor->Parent().Get() != &clipTransform) {
    Log::TraceError(Tag_Cooking_Log::Kitchen, this, "PourAnchor should bec hild of SWF");
  }
  // Seconds at a rate of 1: 30 frames at 24 a second add 1.25. A name without a clip adds nothing.
  const auto duration = [&clip](const std::vector<std::string>& names) {
    float seconds = 0;
    for (const std::string& name : names) {
      if (const AnimationClip* found = clip.Clips().Find(name)) {
        seconds += static_cast<float>(found->FrameCount()) / found->FrameRate;
      }
    }
    return seconds;
  };
  CheckSequences();
  _pourSequencesDuration = duration(PourSequences);
  _prePourSequencesDuration = duration(PrePourSequences);
  // Order and position are noted while the clip still stands at home; each trip back returns to
  // them.
  _idleSortingOrder = clip.SortingOrder();
  const Vector3 home = clipTransform.Position();
  _idlePosition = {home.x, home.y};
  // The clip object goes where the anchor's offset from it puts the anchor on the destination.
  const Vector3 anchorOffset = PourAnchor ? PourAnchor->Position() - home : Vector3{};
  // With the clip at (100, 0) and the anchor at (130, 20), a destination of (500, 200) sends the
  // clip to (470, 180). Each target gets an entry, even one without points, so that an index in
  // `_pourInfos` is also the place's id.
  for (size_t i = 0; i < PourTargets.size(); ++i) {
    const PourTarget& target = PourTargets[i];
    PourInfo info{.PlaceFrySortingOrder = _idleSortingOrder};
    for (const Ref<Transform>& point : target.Waypoints) {
      if (point) info.PathToPourTarets.push_back(point->Position() - anchorOffset);
    }
    if (target.PourDestination) info.PathToPourTarets.push_back(target.PourDestination->Position() - anchorOffset);
    if (target.PlaceFry) {
      if (const Ref<Canvas> canvas = target.PlaceFry->GetComponent<Canvas>())
        info.PlaceFrySortingOrder = canvas->SortingOrder();
      info.Watcher = target.PlaceFry->GetObject().AddComponent<Watcher_Cooking>();
      // This id comes back in `OnFoodChangedState` and picks the path to follow.
      info.Watcher->Id = static_cast<int>(i);
      info.Watcher->Cooking = target.PlaceFry;
      info.Watcher->SubscribeForCooking();
      info.Watcher->AddReceiver(*this);
    }
    _pourInfos.push_back(std::move(info));
  }
  _started = true;
  if (IdleSequence.empty()) {
    SetIdle(true);
  } else {
    clip.SetLoopMode(VectorClip::LoopModes::Loop);
    clip.PlaySequence(IdleSequence);
  }
}

// Reports each missing name instead of stopping at the first.
bool Animation_Pour::CheckSequences() const {
  bool all = true;
  for (const std::string& name : PourSequences) {
    if (PourClipController->HasSequence(name)) continue;
    Log::TraceErrorFormat(Tag_Cooking_Log::Kitchen, this, "PourSequences: '{0}' is not a sequence of {1}", name,
                          PourClipController->GetObject().Name());
    all = false;
  }
  return all;
}

// Until `OnStart` has filled `_pourInfos` the loop below finds nothing; `OnStart` adds this
// receiver to the watchers itself.
void Animation_Pour::OnEnable() {
  EventManager::Subscribe(this, &Animation_Pour::OnBooster);
  if (PourClipController) PourClipController->Stopped.Add(this, &Animation_Pour::OnClipStopped);
  if (UsePauseEffect) EventManager::Subscribe(this, &Animation_Pour::OnPause);
  // A pourer that comes back mid-level takes up the cooking it missed.
  for (PourInfo& info : _pourInfos) {
    if (info.Watcher) info.Watcher->AddReceiver(*this);
  }
}

void Animation_Pour::OnDisable() {
  EventManager::Unsubscribe(this, &Animation_Pour::OnBooster);
  if (PourClipController) PourClipController->Stopped.Remove(this, &Animation_Pour::OnClipStopped);
  EventManager::Unsubscribe(this, &Animation_Pour::OnPause);
  // The clip's `Stopped` handler is already removed here, so finishing the move can't come back
  // through it.
  _moveSequence.Complete(true);
  _moveSequence.Kill();
  for (PourInfo& info : _pourInfos) {
    if (info.Watcher) info.Watcher->RemoveReceiver(*this);
  }
}

void Animation_Pour::OnFoodChangedState(int id, CookingStage stage) {
  if (stage != CookingStage::Cooking) return;
  AddMove(id);
  AddAnimation(PourState::Pour);
  // While a command is running its end will fetch the new ones. On the way home there is no
  // current command, so a food that starts cooking then turns the pourer round at once.
  if (!_currentCommand) RunNextCommand();
}

// The intro is queued once, ahead of the first move. Under the chef's help nothing is queued and
// the intro stays due.
void Animation_Pour::AddMove(int place) {
  if (_chiefHelperActivated) return;
  if (_isNeedToPlayIntro) {
    _commands.push_back(std::make_shared<Command_Animation>(PourState::PrePour));
    _isNeedToPlayIntro = false;
  }
  _commands.push_back(std::make_shared<Command_Move_To>(place));
}

void Animation_Pour::AddAnimation(PourState state) {
  if (_chiefHelperActivated) return;
  _commands.push_back(std::make_shared<Command_Animation>(state));
  // The longer queue may call for a faster clip, even in the middle of a pour.
  ApplyRateScale(ComputeRateScale());
}

void Animation_Pour::RunNextCommand() {
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  // Catches a booster that was already on before its event could reach this object. `ChefHelping`
  // sets its flag first, so the call it makes back into here doesn't enter this branch again.
  if (!_chiefHelperActivated && level && level->HasCurBooster(BoosterName::ChefHelping)) {
    ChefHelping();
    if (_currentCommand || _commands.empty()) return;
  }
  std::shared_ptr<Command_Pour> command;
  if (_commands.empty()) {
    // A place of -1 means home.
    command = std::make_shared<Command_Move_To>(-1);
  } else {
    command = _commands.front();
    _commands.pop_front();
  }
  SetIdle(false);
  // Set before the command is carried out, because an empty list or a place without a path ends it
  // at once, from inside the calls below.
  _currentCommand = command;
  if (const Command_Animation* animation = AsAnimation(command)) {
    for (const Ref<Cup_Dependent_Anim>& cup : AnimCups) {
      if (cup) cup->StartAnim(_placeId);
    }
    _pourState = animation->PourState;
    switch (animation->PourState) {
      case PourState::Pour: PlayList(PourSequences); break;
      case PourState::PrePour: PlayList(PrePourSequences); break;
      default:
        Log::TraceError(Tag_Cooking_Log::Kitchen, this,
                        Format("ChangeAnimationState have no case for state :{0}", animation->PourState));
        EndCommand();
    }
  } else if (const Command_Move_To* move = AsMove(command)) {
    // `_placeId` is still the place being left, so it is that place's cup animation that stops.
    for (const Ref<Cup_Dependent_Anim>& cup : AnimCups) {
      if (cup) cup->StopAnim(_placeId);
    }
    const int place = move->PlaceIndex;
    MoveTo(place);
    _placeId = place;
  }
}

void Animation_Pour::EndCommand() {
  _currentCommand = nullptr;
  RunNextCommand();
}

// The flag makes `AddMove` and `AddAnimation` refuse new work, and the queue is emptied. A move
// under way still runs to its end, after which the empty queue leads home.
void Animation_Pour::ChefHelping() {
  _chiefHelperActivated = true;
  _commands.clear();
  if (!_currentCommand) {
    RunNextCommand();
    return;
  }
  // The pour jumps to its last sequence; its end sends the pourer home.
  while (_queue && _queue->IsAbleToPlay()) PlayNextName();
}

void Animation_Pour::OnBooster(const Booster_StateChange& e) {
  if (e.BoosterName != BoosterName::ChefHelping) return;
  // Switching the help off only lets new commands in again; foods that began cooking in the
  // meantime are not queued here.
  if (!e.Activated) {
    _chiefHelperActivated = false;
  } else if (!_chiefHelperActivated) {
    ChefHelping();
  }
}

void Animation_Pour::PlayList(const std::vector<std::string>& sequences) {
  _queue.emplace(sequences);
  if (!_queue->IsAbleToPlay()) {
    EndCommand();
    return;
  }
  // The idle loop may have left the clip looping. It has to play once and stop, since its stop is
  // what leads to the next name or ends the command.
  PourClipController->SetLoopMode(VectorClip::LoopModes::Once);
  PlayNextName();
}

void Animation_Pour::PlayNextName() {
  const std::string name = _queue->GetNextSequence();
  PourClipController->GoToAndPlay(name, 0);
}

void Animation_Pour::OnClipStopped(VectorClip&) {
  // Only the sequences of a command end it; the idle loop and the moves do not.
  if (!_queue || !_queue->IsPlaying() || !AsAnimation(_currentCommand)) return;
  if (_queue->IsAbleToPlay()) {
    PlayNextName();
    return;
  }
  // Steps past the last name, so the finished list is used up before `EndCommand` starts anything
  // else.
  _queue->GetNextSequence();
  EndCommand();
}

// At a time scale of 2 a move takes 0.1 s instead of 0.2. A scale of 0 falls back to the base
// time, which avoids dividing by zero.
float Animation_Pour::MoveDuration() const {
  const Ref<Controller_Pause>& pause = Controller_Pause::Instance();
  const float scale = pause ? pause->CurTimeScale() : 1;
  return scale > 0 ? BaseMoveSeconds / scale : BaseMoveSeconds;
}

// The former move is finished and killed first, so two tweens don't pull the clip at the same
// time.
TweenSequence& Animation_Pour::ReplaceSequence() {
  _moveSequence.Complete(false);
  _moveSequence.Kill();
  _moveSequence = TweenSequence(this);
  return _moveSequence;
}

void Animation_Pour::MoveTo(int place) {
  Transform& clip = PourClipController->GetTransform();
  const float seconds = MoveDuration();
  TweenSequence& sequence = ReplaceSequence();
  if (place < 0) {
    // Cleared at the start of the trip and not on arrival, which leaves the pourer free for new
    // work all the way home.
    _currentCommand = nullptr;
    PourClipController->SetSortingOrder(_idleSortingOrder);
    sequence.Append(Tween::Move(&clip, {_idlePosition.x, _idlePosition.y, 0}, seconds).SetEase(Ease::Linear));
    sequence.InsertCallback(seconds / 2, {this, [this] {
                                            PourClipController->SetSortingOrder(_idleSortingOrder);
                                            ApplyRateScale(ComputeRateScale());
                                          }});
    sequence.AppendCallback({this, [this] {
                               if (IdleSequence.empty()) {
                                 SetIdle(true);
                                 return;
                               }
                               // Midway home nothing is queued or cooking for the rate to go by,
                               // so it comes out near 0 and would all but freeze the idle loop.
                               ApplyRateScale(1);
                               PourClipController->SetLoopMode(VectorClip::LoopModes::Loop);
                               PourClipController->GoToAndPlay(IdleSequence, 0);
                             }});
    return;
  }
  // A place that can't be reached is skipped without moving, and the next command runs from where
  // the clip stands.
  if (place >= static_cast<int>(_pourInfos.size()) || _pourInfos[place].PathToPourTarets.empty()) {
    EndCommand();
    return;
  }
  const PourInfo& info = _pourInfos[place];
  // A copy, so that flattening the depth leaves the stored path as it was.
  std::vector<Vector3> path = info.PathToPourTarets;
  for (Vector3& point : path) point.z = 0;
  if (path.size() == 1) {
    sequence.Append(Tween::Move(&clip, path.front(), seconds).SetEase(Ease::Linear));
  } else {
    sequence.Append(Tween::Path(&clip, path, seconds).SetEase(Ease::Linear));
  }
  const int order = info.PlaceFrySortingOrder + 1;
  // Halfway there, after 0.1 s of a 0.2 s move, the clip is drawn one step above the place it is
  // heading for. `order` is captured by value because the callback runs after this method has
  // returned.
  sequence.InsertCallback(seconds / 2, {this, [this, order] {
                                          PourClipController->SetSortingOrder(order);
                                          ApplyRateScale(ComputeRateScale());
                                        }});
  sequence.AppendCallback({this, [this] { EndCommand(); }});
}

// Animation lengths are those at a rate of 1; a state other than `PrePour` counts as a pour.
float Animation_Pour::DurationOf(const Command_Pour& command) const {
  if (const auto* animation = dynamic_cast<const Command_Animation*>(&command)) {
    return animation->PourState == PourState::PrePour ? _prePourSequencesDuration : _pourSequencesDuration;
  }
  return MoveDuration();
}

// Takes the larger of two demands: the next pour must fit the shortest cooking time left, and all
// pours must fit the longest one less the travel. Take places with 1 s and 4 s left, each with a
// queued 0.2 s move and 2 s pour. The first demand is 2.2 / 1 = 2.2, the second 4 / (4 - 0.4) =
// 1.11, so the rate is 2.2. A rate below 1 stretches a pour: one such place with 5 s left gives
// 0.44.
float Animation_Pour::ComputeRateScale() const {
  std::vector<int> places;
  // The current move has already left the queue, so its place is added by hand.
  if (const Command_Move_To* move = AsMove(_currentCommand); move && move->PlaceIndex >= 0)
    places.push_back(move->PlaceIndex);
  for (const auto& command : _commands) {
    if (const Command_Move_To* move = AsMove(command)) places.push_back(move->PlaceIndex);
  }
  float maxRemaining = 0, minRemaining = NoCookingLeft;
  bool any = false;
  for (int place : places) {
    if (place < 0 || place >= static_cast<int>(_pourInfos.size())) continue;
    const Ref<Watcher_Cooking>& watcher = _pourInfos[place].Watcher;
    if (!watcher || watcher->Stage() != CookingStage::Cooking) continue;
    const float remaining = watcher->RemainingTime();
    maxRemaining = any ? std::max(maxRemaining, remaining) : remaining;
    minRemaining = any ? std::min(minRemaining, remaining) : remaining;
    any = true;
  }
  const float move = MoveDuration();
  const bool playing = _queue && _queue->IsPlaying();
  float timeNeeded = 0;
  if (playing) {
    const VectorClip& clip = *PourClipController;
    // The list being played counts at its full length, including what has already been shown.
    for (const std::string& name : _queue->Sequences) {
      if (const AnimationClip* found = clip.Clips().Find(name)) {
        timeNeeded += static_cast<float>(found->FrameCount()) / found->FrameRate;
      }
    }
  }
  for (const auto& command : _commands) {
    timeNeeded += DurationOf(*command);
    // Stops after the first queued animation, since later ones don't hold up the nearest food.
    if (AsAnimation(command)) break;
  }
  float travel = 0;
  // Half of the current move counts as still ahead, which is exact for the callbacks placed at its
  // midpoint.
  if (const Command_Move_To* current = AsMove(_currentCommand); current && current->PlaceIndex >= 0) travel += move / 2;
  float animTime = playing && _currentCommand ? DurationOf(*_currentCommand) : 0;
  for (const auto& command : _commands) {
    if (AsMove(command)) travel += move;
    if (AsAnimation(command)) animTime += DurationOf(*command);
  }
  const Ref<Controller_Pause>& pause = Controller_Pause::Instance();
  const float timeScale = pause ? pause->CurTimeScale() : 1;
  const float slack = maxRemaining - travel;
  // Travel alone outlasts the cooking, so only the nearest food decides and the clip doesn't drop
  // below normal speed. With 0.1 s left and 2.2 s needed the rate is 22.
  if (slack < 0) return std::max(timeNeeded / minRemaining, 1.0f);
  // A slack of nearly 0 would blow up the quotient, so the other demand decides alone.
  const float rushed = std::abs(slack) < 1e-4f ? 0 : animTime / slack;
  return std::max(rushed, timeNeeded / minRemaining) * timeScale;
}

// During a pause a new rate is only stored, to be applied on resuming, and the clip stays at 0.
void Animation_Pour::ApplyRateScale(float rate) {
  if (_isPause) {
    _tempRateScale = rate;
    PourClipController->SetRateScale(0);
    return;
  }
  PourClipController->SetRateScale(rate);
}

void Animation_Pour::OnPause(const Pause_OnPauseChanged&) {
  const Ref<Controller_Pause>& pause = Controller_Pause::Instance();
  const bool paused = pause && pause->IsPaused();
  // Acts only on a change of state. A second pause event would otherwise store the halted rate of
  // 0, and the clip would stay still after the pause.
  if (paused && !_isPause) {
    _tempRateScale = PourClipController->RateScale();
    if (_moveSequence.IsPlaying()) _moveSequence.Pause();
    PourClipController->SetRateScale(0);
    _isPause = true;
  } else if (!paused && _isPause) {
    if (!_moveSequence.IsPlaying()) _moveSequence.Play();
    PourClipController->SetRateScale(_tempRateScale);
    _isPause = false;
  }
}

// Works only for a pourer with an `IdleObject` and no idle sequence: the two objects swap, one
// shown while the other is hidden. With an idle sequence the clip itself stays visible.
void Animation_Pour::SetIdle(bool idle) {
  if (!IdleSequence.empty() || !IdleObject) return;
  IdleObject->SetActive(idle);
  PourClipController->GetObject().SetActive(!idle);
}
