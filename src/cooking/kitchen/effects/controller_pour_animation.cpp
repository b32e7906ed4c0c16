/*
 * Sends one pourer from its home to each place that starts cooking, one trip at a time. Cooking
 * changes add ids to a queue or remove them; if the pourer is idle, a tween flies it out, and its
 * last callback starts the pour. From there the per-frame update steps through the pour sequences
 * by polling the clip. When they are done, the pourer goes straight to the next queued place or
 * flies home, where the queue is checked once more. The busy flag covers the whole round, from
 * leaving home until arriving back.
 */
#include "cooking/kitchen/effects/controller_pour_animation.h"

#include <algorithm>
#include <cmath>

#include "base/fields.h"
#include "cooking/state/flow/controller_level.h"
#include "engine/animation/vector_clip.h"
#include "engine/render/canvas.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/booster_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "ids/booster_name.h"

REGISTER_COMPONENT(Controller_Pour_Animation);

namespace {

// Depth is left out, so a difference in z does not change how flight time is shared.
float Distance2D(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

Ref<Canvas> CanvasOf(const Ref<SceneObject>& place) { return place ? place->GetComponent<Canvas>() : nullptr; }

}  // namespace

void Poits_Pre_Target::Describe(Fields& f) {
  f("Points", Points);
  f("ChangeSortingIndex", ChangeSortingIndex);
}

void Controller_Pour_Animation::ListTarget::Describe(Fields& f) { f("Points", Points); }

void Controller_Pour_Animation::Describe(Fields& f) {
  f("PreTargetPoints", PreTargetPoints);
  f("TargetPoints", TargetPoints);
  f("ListTargetPoints", ListTargetPoints);
  f("PourSequence", PourSequence);
  f("Places", Places);
  f("Replacers", Replacers);
  f("LevelOffsets", LevelOffsets);
  f("LevelType", LevelType);
  f("ReplacerAfterSeq", ReplacerAfterSeq);
  f("AnimatedObject", AnimatedObject);
  f("IdleObject", IdleObject);
  f("FlyTime", FlyTime);
  f("SmallDelayTime", SmallDelayTime);
  f("BaseAnimSpeed", BaseAnimSpeed);
  f("SpeedupMul", SpeedupMul);
  f("ChangeSortingOrder", ChangeSortingOrder);
  f("DontChangePatchSortingOrder", DontChangePatchSortingOrder);
  f("ReturnSequence", ReturnSequence);
  f("ReturnFrame", ReturnFrame);
}

// Looks for the clip on the animated object first, then among its children, inactive ones
// included. It then registers with the watcher of each place; the ids they report are used as
// indices into Places, the target points and Replacers.
void Controller_Pour_Animation::OnWake() {
  if (!AnimatedObject) return;
  _clip = AnimatedObject->GetComponent<VectorClip>();
  if (!_clip) {
    const std::vector<Ref<VectorClip>> clips = AnimatedObject->GetComponentsInChildren<VectorClip>(Inactive::Include);
    if (!clips.empty()) _clip = clips.front();
  }
  // The order it is drawn in at home; a clip on the pourer itself keeps its own.
  if (_clip) _defaultClipSortingOrder = _clip->SortingOrder();
  for (const Ref<SceneObject>& place : Places) {
    if (const Ref<Watcher_Cooking> watcher = place ? place->GetComponent<Watcher_Cooking>() : nullptr) {
      watcher->AddReceiver(*this);
    }
  }
  if (const Ref<Controller_Level>& level = Controller_Level::Instance()) {
    // Events report only later changes, so a booster that is already on has to be read here.
    _boosterUsed = level->HasCurBooster(BoosterName::ChefHelping);
  }
}

void Controller_Pour_Animation::OnStart() {
  if (const Ref<Controller_Level>& level = Controller_Level::Instance()) {
    _foodUpgradeLvl = std::max(0, level->FindCurUpgradeLevel(LevelType));
  }
  for (size_t i = 0; i < Replacers.size(); ++i) ShowReplacer(static_cast<int>(i), false);
}

void Controller_Pour_Animation::OnEnable() { EventManager::Subscribe(this, &Controller_Pour_Animation::OnBooster); }

void Controller_Pour_Animation::OnDisable() { EventManager::Unsubscribe(this, &Controller_Pour_Animation::OnBooster); }

// Turning the booster on does not break off a pour. The current one finishes, TakeNextPlace then
// yields nothing, and the pourer flies home.
void Controller_Pour_Animation::OnBooster(const Booster_StateChange& e) {
  if (e.BoosterName == BoosterName::ChefHelping) _boosterUsed = e.Activated;
}

// An index out of range or an empty slot is ignored, so places without a replacer need no special
// case.
void Controller_Pour_Animation::ShowReplacer(int place, bool show) {
  if (place < 0 || place >= static_cast<int>(Replacers.size()) || !Replacers[place]) return;
  Replacers[place]->SetActive(show);
}

// Any change of state hides the place's replacer. Leaving the cooking stage also withdraws a
// waiting request, but a trip already under way goes on, since its id left the queue when it was
// taken.
void Controller_Pour_Animation::OnFoodChangedState(int id, CookingStage stage) {
  ShowReplacer(id, false);
  if (stage == CookingStage::Cooking) {
    AddPlace(id);
  } else if (const auto queued = std::ranges::find(_pourQueue, id); queued != _pourQueue.end()) {
    _pourQueue.erase(queued);
  }
}

// While the booster is on, requests are dropped rather than queued. Otherwise the clip speeds up
// with the queue: with BaseAnimSpeed 1 and SpeedupMul 0.2, a second waiting place added while busy
// gives 1 + 0.2 + 0.1 = 1.3. The id is pushed first, so the size minus one cannot wrap below zero.
// The flight time is not affected.
void Controller_Pour_Animation::AddPlace(int place) {
  if (_boosterUsed) return;
  _pourQueue.push_back(place);
  float rate = BaseAnimSpeed + SpeedupMul * static_cast<float>(_pourQueue.size() - 1);
  if (_busy) rate += SpeedupMul * 0.5f;
  if (_clip) _clip->SetRateScale(rate);
  if (!_busy) StartPouring();
}

// Returns -1 both for an empty queue and while the booster is on; in the second case the waiting
// ids stay queued.
int Controller_Pour_Animation::TakeNextPlace() {
  if (_boosterUsed || _pourQueue.empty()) return -1;
  const int place = _pourQueue.front();
  _pourQueue.pop_front();
  return place;
}

void Controller_Pour_Animation::StartPouring() {
  const int place = TakeNextPlace();
  // With nothing to take it stays at home until it can.
  if (place < 0) return;
  _busy = true;
  // Two copies are kept because FinishPour sets the current place to -1 before the flight home,
  // which still needs the last place to find its way back.
  _currentPourPlace = _lastPourPlace = place;
  MoveToPlace(place, true);
}

// Kills the flight in progress before handing out an empty sequence, so two flights never pull at
// the pourer together.
TweenSequence& Controller_Pour_Animation::ReplaceSequence() {
  _sequence.Kill();
  _sequence = TweenSequence(this);
  return _sequence;
}

// World position to pour from at a place. The list for the upgrade level is clamped, so level 4
// with 3 lists uses the last one, but the offset is not: a level beyond LevelOffsets adds nothing.
// A missing point falls back to home.
Vector3 Controller_Pour_Animation::PourPoint(int place) const {
  const std::vector<Ref<Transform>>* points = &TargetPoints;
  if (!ListTargetPoints.empty()) {
    points = &ListTargetPoints[std::clamp<size_t>(_foodUpgradeLvl, 0, ListTargetPoints.size() - 1)].Points;
  }
  Vector3 point =
      place < static_cast<int>(points->size()) && (*points)[place] ? (*points)[place]->Position() : _homePosition;
  if (_foodUpgradeLvl < static_cast<int>(LevelOffsets.size())) point = point + LevelOffsets[_foodUpgradeLvl];
  return point;
}

// Splits a route into fractions of its length that add up to 1, one more than there are points.
// Legs of 5 and 15 give 0.25 and 0.75, so a FlyTime of 2 is spent as 0.5 s and 1.5 s and the speed
// averages the same on each leg. The points must not be null; both callers check that.
std::vector<float> Controller_Pour_Animation::Shares(Vector3 from, const std::vector<Ref<Transform>>& points,
                                                     Vector3 to) const {
  std::vector<float> legs;
  Vector3 last = from;
  for (const Ref<Transform>& point : points) {
    legs.push_back(Distance2D(last, point->Position()));
    last = point->Position();
  }
  legs.push_back(Distance2D(last, to));
  float total = 0;
  for (float leg : legs) total += leg;
  // When all the points coincide the length is 0, so equal shares avoid a division by zero.
  for (float& leg : legs) leg = total > 0 ? leg / total : 1.0f / static_cast<float>(legs.size());
  return legs;
}

// Builds the flight to a place and ends it in ArrivedAtPlace. Waypoints are used only when leaving
// home; from one place to another it flies straight. The clip is held on the first frame of the
// first pour sequence meanwhile.
void Controller_Pour_Animation::MoveToPlace(int place, bool fromHome) {
  if (!AnimatedObject || !_clip) return;
  AnimatedObject->GetObject().SetActive(true);
  if (IdleObject) IdleObject->SetActive(false);
  if (!PourSequence.empty()) _clip->GoToAndStop(PourSequence.front(), 0);
  const Vector3 point = PourPoint(place);
  Transform* pourer = AnimatedObject.Get();
  TweenSequence& sequence = ReplaceSequence();
  sequence.AppendInterval(SmallDelayTime);
  const Poits_Pre_Target* pre =
      fromHome && place < static_cast<int>(PreTargetPoints.size()) ? &PreTargetPoints[place] : nullptr;
  const auto lift = Action<>(this, [this, place] { LiftSortingOrder(place); });
  // One missing waypoint rejects the whole route and the straight flight is used instead, since
  // Shares reads every point.
  if (pre && !pre->Points.empty() &&
      std::ranges::all_of(pre->Points, [](const Ref<Transform>& point) { return static_cast<bool>(point); })) {
    const std::vector<float> shares = Shares(_homePosition, pre->Points, point);
    for (size_t k = 0; k < pre->Points.size(); ++k) {
      sequence.Append(Tween::Move(pourer, pre->Points[k]->Position(), FlyTime * shares[k]).SetEase(Ease::InQuad));
      const bool last = k + 1 == pre->Points.size();
      // The sorting order is raised on reaching the chosen waypoint, where -1 stands for the last
      // one. With 3 points, an index of 1 raises it after the second.
      if (static_cast<int>(k) == pre->ChangeSortingIndex || (pre->ChangeSortingIndex == -1 && last)) {
        sequence.AppendCallback(lift);
      }
    }
    sequence.Append(Tween::Move(pourer, point, FlyTime * shares.back()).SetEase(Ease::OutQuad));
  } else {
    sequence.AppendCallback(lift);
    sequence.Append(Tween::Move(pourer, point, FlyTime));
  }
  sequence.AppendInterval(SmallDelayTime);
  sequence.AppendCallback({this, [this, place] { ArrivedAtPlace(place); }});
}

// Raises the pourer above the places while it approaches. If the place's canvas has order 10, the
// other canvases under Places get 12 and the clip 13. With DontChangePatchSortingOrder the
// canvases are left alone and the clip gets 11. A place without a canvas counts as order 0.
void Controller_Pour_Animation::LiftSortingOrder(int place) {
  if (!ChangeSortingOrder || !_clip || place < 0 || place >= static_cast<int>(Places.size())) return;
  const Ref<Canvas> own = CanvasOf(Places[place]);
  const int order = own ? own->SortingOrder() : 0;
  if (DontChangePatchSortingOrder) {
    _clip->SetSortingOrder(order + 1);
    return;
  }
  _clip->SetSortingOrder(order + 3);
  // A failure here is logged and swallowed, so the flight this callback belongs to can go on.
  try {
    for (const Ref<SceneObject>& other : Places) {
      if (!other) continue;
      for (const Ref<Canvas>& canvas : other->GetComponentsInChildren<Canvas>(Inactive::Include)) {
        if (canvas != own) canvas->SetSortingOrder(order + 2);
      }
    }
  } catch (const std::exception& error) {
    Log::TraceException(error, false);
  }
}

// Once there, the clip drops to one above its own place: 11 for a canvas of 10, so it is over that
// place but under the others raised to 12. Setting the playing flag hands control to OnUpdate.
void Controller_Pour_Animation::ArrivedAtPlace(int place) {
  if (ChangeSortingOrder && place < static_cast<int>(Places.size())) {
    if (const Ref<Canvas> canvas = CanvasOf(Places[place])) _clip->SetSortingOrder(canvas->SortingOrder() + 1);
  }
  _sequence.Kill();
  _animationPlaying = true;
  if (_pourSequenceIndex < static_cast<int>(PourSequence.size())) {
    // Playing once is essential: OnUpdate takes a clip that has stopped as the end of a step, and
    // a looping one would not stop.
    _clip->SetLoopMode(VectorClip::LoopModes::Once);
    _clip->GoToAndPlay(PourSequence[_pourSequenceIndex], 0);
  }
}

// Home is recorded on the first update, before any trip is finished. After that each stopped clip
// advances one step: with two sequences and ReplacerAfterSeq 0, the replacer appears after
// sequence 0, sequence 1 plays, and then the pour is finished.
void Controller_Pour_Animation::OnUpdate() {
  if (!_inited) {
    _inited = true;
    if (AnimatedObject) _homePosition = AnimatedObject->Position();
  }
  if (!_animationPlaying || !_clip || _clip->IsPlaying()) return;
  if (_pourSequenceIndex == ReplacerAfterSeq) ShowReplacer(_currentPourPlace, true);
  ++_pourSequenceIndex;
  if (_pourSequenceIndex < static_cast<int>(PourSequence.size())) {
    _clip->GoToAndPlay(PourSequence[_pourSequenceIndex], 0);
    return;
  }
  _animationPlaying = false;
  // Reset before FinishPour, because that may begin the next trip, whose pour must start from
  // sequence 0.
  _pourSequenceIndex = 0;
  FinishPour();
}

void Controller_Pour_Animation::FinishPour() {
  const int place = TakeNextPlace();
  _currentPourPlace = place;
  if (place < 0) {
    FlyHome();
    return;
  }
  _lastPourPlace = place;
  MoveToPlace(place, false);
}

// Retraces the waypoints of the last place in reverse, or flies straight if it has none. The clip
// is held on a still frame of ReturnSequence, or of the first pour sequence when no return
// sequence is set.
void Controller_Pour_Animation::FlyHome() {
  if (!AnimatedObject || !_clip) return;
  const std::string& sequenceName = !ReturnSequence.empty() ? ReturnSequence
                                    : !PourSequence.empty() ? PourSequence.front()
                                                            : ReturnSequence;
  if (!ReturnSequence.empty()) {
    _clip->SetSequence(sequenceName);
    // The frame count is read after the sequence is set, so it belongs to the return sequence. A
    // negative ReturnFrame selects the last frame, and the lower bound of 0 covers a sequence
    // without frames.
    _clip->GoToAndStop(sequenceName, ReturnFrame < 0 ? std::max(0, _clip->FrameCount() - 1) : 0);
  } else if (!sequenceName.empty()) {
    _clip->GoToAndStop(sequenceName, 0);
  }
  Transform* pourer = AnimatedObject.Get();
  TweenSequence& sequence = ReplaceSequence();
  sequence.AppendInterval(SmallDelayTime);
  const Poits_Pre_Target* pre = _lastPourPlace >= 0 && _lastPourPlace < static_cast<int>(PreTargetPoints.size())
                                    ? &PreTargetPoints[_lastPourPlace]
                                    : nullptr;
  if (pre && !pre->Points.empty() &&
      std::ranges::all_of(pre->Points, [](const Ref<Transform>& point) { return static_cast<bool>(point); })) {
    // The shares are worked out in outbound order and used backwards. For two waypoints with
    // shares 0.2, 0.3 and 0.5, the way back takes 0.5 to the second point, 0.3 to the first and
    // 0.2 to home.
    const std::vector<float> shares = Shares(_homePosition, pre->Points, PourPoint(_lastPourPlace));
    const auto reset = Action<>(this, [this] { _clip->SetSortingOrder(_defaultClipSortingOrder); });
    // Undoes the lift where it was made: -1 raised the order at the last waypoint, the first one
    // on the way back, so it is restored before setting off. Otherwise it is restored on reaching
    // the chosen point.
    if (pre->ChangeSortingIndex == -1) _clip->SetSortingOrder(_defaultClipSortingOrder);
    for (int k = static_cast<int>(pre->Points.size()) - 1; k >= 0; --k) {
      sequence.Append(Tween::Move(pourer, pre->Points[k]->Position(), FlyTime * shares[k + 1]).SetEase(Ease::InQuad));
      if (k == pre->ChangeSortingIndex) sequence.AppendCallback(reset);
    }
    sequence.Append(Tween::Move(pourer, _homePosition, FlyTime * shares.front()).SetEase(Ease::OutQuad));
  } else {
    sequence.Append(Tween::Move(pourer, _homePosition, FlyTime));
  }
  sequence.AppendInterval(SmallDelayTime);
  sequence.AppendCallback({this, [this] { ArrivedHome(); }});
}

// Swaps the pourer for the idle object and makes it available again. Places added during the
// flight home were only queued, because the pourer was still busy, so they have to be picked up
// here.
void Controller_Pour_Animation::ArrivedHome() {
  _busy = false;
  _sequence.Kill();
  if (AnimatedObject) AnimatedObject->GetObject().SetActive(false);
  if (IdleObject) IdleObject->SetActive(true);
  if (!_pourQueue.empty()) StartPouring();
}
