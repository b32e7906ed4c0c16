/*
 * Reveals a road's levels by flying them out of a cafe or billboard, and offers the same kind of
 * flight for a plain list of objects. BeginUnboxing hides the levels and schedules UnboxNextLevel,
 * which launches one level and schedules the next call, until FinishUnboxing brings back numbers,
 * badges and markers and fires UnboxingEffect_Finish. The steps share _levels and
 * _unboxingLevelIdx, and their sequences pass through Track so that OnDestroy can kill what is
 * still running. The flyout creator lays its flights end to end in a single sequence and borrows
 * ControlPoints for the arc.
 */
#include "cooking/map/world/effect_unboxing.h"

#include <algorithm>

#include "base/fields.h"
#include "cooking/map/level.h"
#include "cooking/map/world/billboard.h"
#include "cooking/map/world/cafe.h"
#include "cooking/ui/animation/helper_tween.h"
#include "engine/render/canvas.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "events/map_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "utils/cooking/bezier_flights.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Effect_Unboxing_Levels_On_Map);
REGISTER_COMPONENT(Creator_Unboxing_Flyout_Effect);

namespace {

// Caps the distance before the coefficient is applied, not the rise itself: with a coefficient of
// 0.3 no control point is lifted by more than 60.
constexpr float MaxRise = 200;

}  // namespace

void Effect_Unboxing_Levels_On_Map::Describe(Fields& f) {
  f("LevelsFlyingCurve", LevelsFlyingCurve);
  f("BeginLevelsUnboxingDelay", BeginLevelsUnboxingDelay);
  f("BetweenLevelsUnboxingDelay", BetweenLevelsUnboxingDelay);
  f("LevelMovementTime", LevelMovementTime);
  f("LevelBezierMovementCoef", LevelBezierMovementCoef);
  f("LevelMovementStartOffset", LevelMovementStartOffset);
  f("OnStartUnboxing", OnStartUnboxing);
}

// Cafe and billboard are both optional, and the cafe wins where both exist. Without the locker the
// pulse still works, but BeginUnboxing stops early.
void Effect_Unboxing_Levels_On_Map::OnWake() {
  _cafe = GetComponent<Cafe>();
  _billboard = GetComponent<Billboard>();
  _levelsLocker = GetComponent<Locker_Levels_Road>();
  if (!_levelsLocker)
    Log::TraceError(Tag_Cooking_Log::CityMap, "Effect_Unboxing_Levels_On_Map: LevelsLocker is missing");
}

// The callbacks in these sequences capture this object, so they must not outlive it.
void Effect_Unboxing_Levels_On_Map::OnDestroy() {
  for (const TweenSequence& sequence : _createdSequences) sequence.Kill();
  _createdSequences.clear();
}

// Finished sequences are dropped on each call, which keeps the list to those still active. The
// returned handle is the one callers go on adding tweens to.
TweenSequence Effect_Unboxing_Levels_On_Map::Track(TweenSequence sequence) {
  std::erase_if(_createdSequences, [](const TweenSequence& old) { return !old.IsActive(); });
  _createdSequences.push_back(sequence);
  return sequence;
}

void Effect_Unboxing_Levels_On_Map::StartReadyToUnboxing() {
  Ref<Transform> pulsing;
  if (_cafe)
    pulsing = _cafe->ReadyToOpenLogo();
  else if (_billboard && _billboard->Boxes)
    pulsing = _billboard->Boxes;
  if (pulsing) {
    // One pulse lasts 0.68 seconds, up to 1.1 and back to 1. The old handle is passed in for
    // replacement, so a second call does not stack two pulses on one node.
    _readyToUnboxSeq = Track(Helper_Tween::ReplaceSequence(this, _readyToUnboxSeq)
                                 .Append(Tween::Scale(*pulsing, 1.1f, 0.34f))
                                 .Append(Tween::Scale(*pulsing, 1.f, 0.34f))
                                 .SetLoops(-1));
  }
  // These are the sounds the unboxing will play, cached while the road is still waiting to be
  // opened.
  Sound::Caching(AudioEvent::UnboxingLevelsBegin);
  Sound::Caching(AudioEvent::UnboxingLevelsEnd);
  Sound::Caching(_cafe ? AudioEvent::BeginUnboxingCafe : AudioEvent::BeginUnboxingBillboard);
}

// Completion is skipped when no pulse was started, since BeginUnboxing calls this every time, also
// for a road that did not pulse.
void Effect_Unboxing_Levels_On_Map::StopReadyToUnboxing() {
  if (_readyToUnboxSeq) _readyToUnboxSeq.Complete(false);
  _readyToUnboxSeq = Helper_Tween::ResetSequence(_readyToUnboxSeq);
}

// With no locker, or with the road in a state other than Opened or ReadyToOpen, this ends after
// stopping the pulse: neither OnStartUnboxing nor UnboxingEffect_Finish follows from such a call.
void Effect_Unboxing_Levels_On_Map::BeginUnboxing() {
  StopReadyToUnboxing();
  if (!_levelsLocker) return;
  const RoadLockerState state = _levelsLocker->LockState();
  if (state != RoadLockerState::Opened && state != RoadLockerState::ReadyToOpen) return;
  // A copy, so removing the empty entries leaves the locker's own list as it was. UnboxNextLevel
  // dereferences the entries and relies on this removal.
  _levels = _levelsLocker->Levels;
  std::erase_if(_levels, [](const Ref<Level>& level) { return !level; });
  _unboxingLevelIdx = 0;
  // Levels are made transparent rather than moved away, because PlaceLevel later reads their
  // positions as the ends of the flights. The marker stays inactive until FinishUnboxing.
  for (const Ref<Level>& level : _levels) {
    level->CachedCanvasGroup()->SetAlpha(0);
    if (level->DifficultMarker) level->DifficultMarker->SetActive(false);
  }
  TweenSequence begin = Track(Helper_Tween::CreateSequence(this));
  if (_billboard && _billboard->CachedTopBoxCanvasGroup())
    begin.Insert(0.272f, Tween::Fade(_billboard->CachedTopBoxCanvasGroup(), 0, 0.238f));
  // A road with nothing behind it has nothing to fly: it is done at once.
  begin.InsertCallback(BeginLevelsUnboxingDelay,
                       {this, [this] { _levels.empty() ? FinishUnboxing() : UnboxNextLevel(); }});
  // Listeners hear this at once, while the first level waits for BeginLevelsUnboxingDelay.
  OnStartUnboxing();
  Sound::PlayAll(_cafe ? AudioEvent::BeginUnboxingCafe : AudioEvent::BeginUnboxingBillboard);
}

std::pair<Vector3, Vector3> Effect_Unboxing_Levels_On_Map::ControlPoints(Vector3 start, Vector3 end,
                                                                         float coefficient) {
  // With a coefficient of 0.3, ends 100 apart give a rise of 30, and ends 1000 apart are counted
  // as 200 and give 60. Equal ends give no rise.
  const float rise = std::min((end - start).Length(), MaxRise) * coefficient;
  return {start + Vector3{0, rise, 0}, end + Vector3{0, rise, 0}};
}

// Each level has its own sequence, so flights overlap when the gap is shorter than the flight.
// With the default 0.3 and 1 second, three levels start at 0, 0.3 and 0.6, and FinishUnboxing runs
// at 1.9.
void Effect_Unboxing_Levels_On_Map::UnboxNextLevel() {
  if (_unboxingLevelIdx >= _levels.size()) return FinishUnboxing();
  // The index moves on here, so the check near the end of this method asks whether another level
  // remains.
  Level& level = *_levels[_unboxingLevelIdx++];
  Transform& node = level.GetTransform();
  TweenSequence sequence = Track(Helper_Tween::CreateSequence(this));
  node.SetLocalScale({0.5f, 0.5f, 1});
  // Number and recommendation badge stay transparent during the flight; FinishUnboxing fades them
  // in for all levels together.
  if (level.CachedNumberCanvasGroup()) level.CachedNumberCanvasGroup()->SetAlpha(0);
  const Ref<Content_Level> content = level.ContentIsNull() ? Ref<Content_Level>() : level.Content();
  if (content && content->Recommendation) content->Recommendation->SetAlpha(0);
  sequence.Insert(0, Tween::Fade(level.CachedCanvasGroup(), 1, 0.085f));
  sequence.Insert(0, Tween::Scale(node, 1.f, 0.2f));
  // Holds a Ref and tests it, as the level may be gone by the time the callback runs.
  sequence.InsertCallback(0.068f, {this, [ref = Ref<Level>(&level)] {
                                     if (ref) ref->TryShowAnimation();
                                   }});
  if (content && content->GoldDust) {
    // Switched off first, so that the activation at 0.068 is a real change even if the dust was
    // left on.
    content->GoldDust->SetActive(false);
    sequence.InsertCallback(0.068f, {this, [dust = content->GoldDust] {
                                       if (dust) dust->SetActive(true);
                                     }});
    sequence.InsertCallback(0.697f, {this, [dust = content->GoldDust] {
                                       if (dust) dust->SetActive(false);
                                     }});
  }
  // The landing squash: flattened to 85 percent between 0.816 and 0.952, then back to full height
  // by 1.02. These times are constants and sit around the landing for a LevelMovementTime of 1.
  sequence.Insert(0.816f, Tween::Scale(node, Vector3{1, 0.85f, 1}, 0.136f));
  sequence.Insert(0.952f, Tween::Scale(node, 1.f, 0.068f));
  PlaceLevel(level);
  sequence.InsertCallback(LevelMovementTime, {this, [] { Sound::Play(AudioEvent::UnboxingLevelsEnd); }});
  if (_unboxingLevelIdx < _levels.size()) {
    sequence.InsertCallback(BetweenLevelsUnboxingDelay, {this, [this] { UnboxNextLevel(); }});
  } else {
    // The last level waits for its own flight as well as the usual gap, so the numbers do not
    // appear before it has landed.
    sequence.InsertCallback(BetweenLevelsUnboxingDelay + LevelMovementTime, {this, [this] { FinishUnboxing(); }});
  }
  Sound::Play(AudioEvent::UnboxingLevelsBegin);
}

void Effect_Unboxing_Levels_On_Map::PlaceLevel(Level& level) {
  Transform& node = level.GetTransform();
  const Ref<Movement_Smooth_Bezier> mover = level.GetObject().AddComponent<Movement_Smooth_Bezier>();
  mover->MoveTime = LevelMovementTime;
  mover->Curve = LevelsFlyingCurve;
  const Vector3 start = GetTransform().Position() + Vector3{LevelMovementStartOffset.x, LevelMovementStartOffset.y, 0};
  // The node's present position is the goal, so it has to be read before the mover is given its
  // points and can carry the node off to the start.
  const Vector3 end = node.Position();
  const auto [first, second] = ControlPoints(start, end, LevelBezierMovementCoef);
  mover->SetGlobalStartPnt(start.XY());
  mover->SetGlobalMiddlePnt(first.XY());
  mover->SetGlobalMiddle2Pnt(second.XY());
  mover->SetGlobalEndPnt(end.XY());
}

// Also reached with an empty list, when just the boxes fade and the event is fired.
void Effect_Unboxing_Levels_On_Map::FinishUnboxing() {
  for (const Ref<Level>& level : _levels) {
    if (!level) continue;
    TweenSequence sequence = Track(Helper_Tween::CreateSequence(this));
    if (level->CachedNumberCanvasGroup()) sequence.Insert(0, Tween::Fade(level->CachedNumberCanvasGroup(), 1, 0.51f));
    const Ref<Content_Level> content = level->ContentIsNull() ? Ref<Content_Level>() : level->Content();
    // Also a badge that is put away now: it was made transparent with the rest, and may be shown later.
    if (content && content->Recommendation) {
      Transform& badge = content->Recommendation->GetTransform();
      // The badge is mirrored, with -1 as its resting x scale. The pop keeps x negative
      // throughout, from -1 to -1.33 and back, so the badge does not turn over on the way.
      badge.SetLocalScale({-1, 1, 1});
      sequence.Insert(0, Tween::Scale(badge, Vector3{-1.33f, 1.33f, 1}, 0.1f));
      sequence.Insert(0.1f, Tween::Scale(badge, Vector3{-1, 1, 1}, 0.08f));
      sequence.Insert(0.323f, Tween::Fade(content->Recommendation, 1, 0.136f));
    }
    if (const Ref<SceneObject>& marker = level->DifficultMarker) {
      // The marker's own size is saved before it is zeroed, and it is zeroed before activation, so
      // it grows from nothing to that size without showing at full size first.
      const Vector3 scale = marker->GetTransform().LocalScale();
      marker->GetTransform().SetLocalScale(Vector3{});
      marker->SetActive(true);
      sequence.Insert(0, Tween::Scale(marker->GetTransform(), scale, 0.4f));
    }
  }
  // Chips on the levels recheck their visibility on this event. With boxes it comes after their
  // 0.442 second fade, slightly before the 0.51 second fade of the numbers ends; without boxes it
  // is fired at once.
  const auto finish = [this] { EventManager::Fire(UnboxingEffect_Finish{.Effect = this}); };
  if (_billboard && _billboard->CachedBoxesCanvasGroup()) {
    Track(Helper_Tween::CreateSequence(this))
        .Append(Tween::Fade(_billboard->CachedBoxesCanvasGroup(), 0, 0.442f))
        .AppendCallback({this, finish});
  } else {
    finish();
  }
}

// Flying objects out

void Creator_Unboxing_Flyout_Effect::Describe(Fields& f) {
  f("LevelsFlyingCurve", LevelsFlyingCurve);
  f("ObjectMovementTime", ObjectMovementTime);
  f("ObjectBezierMovementCoef", ObjectBezierMovementCoef);
  f("IsHidePhaseNeeded", IsHidePhaseNeeded);
  f("Start", Start).Required();
  f("ObjectsToFlyout", ObjectsToFlyout);
}

void Creator_Unboxing_Flyout_Effect::DescribeOperations(Operations& op) {
  op("Test", &Creator_Unboxing_Flyout_Effect::Test);
}

void Creator_Unboxing_Flyout_Effect::Test() {
  // Positions are recorded on the first call and kept. An empty entry stores a zero vector so that
  // both lists keep the same indices.
  if (_originPos.empty()) {
    for (const Ref<SceneObject>& object : ObjectsToFlyout)
      _originPos.push_back(object ? object->GetTransform().Position() : Vector3{});
  }
  // Bounded by both sizes, since the object list may have changed after the positions were
  // recorded. The reset must precede AppendFlyoutEffect, which takes current positions as the
  // goals.
  for (size_t i = 0; i < ObjectsToFlyout.size() && i < _originPos.size(); ++i) {
    if (ObjectsToFlyout[i]) ObjectsToFlyout[i]->GetTransform().SetPosition(_originPos[i]);
  }
  AppendFlyoutEffect();
}

// With an ObjectMovementTime of 1 a flight takes 1.204 seconds, so three objects added to an empty
// sequence start at 0, 1.204 and 2.408, and the sequence lasts 3.612.
TweenSequence Creator_Unboxing_Flyout_Effect::AppendFlyoutEffect(TweenSequence sequence) {
  if (!sequence) sequence = Helper_Tween::CreateSequence(this);
  if (IsHidePhaseNeeded) {
    for (const Ref<SceneObject>& object : ObjectsToFlyout)
      if (object) object->GetOrAddComponent<CanvasGroup>()->SetAlpha(0);
  }
  // The squash after landing is the end of each flight, and the next one starts after it.
  const float flight = std::max(0.2f, ObjectMovementTime + 0.136f + 0.068f);
  float at = sequence.Duration();
  for (const Ref<SceneObject>& object : ObjectsToFlyout) {
    if (!object) continue;
    const Ref<CanvasGroup> group = object->GetOrAddComponent<CanvasGroup>();
    Transform& node = object->GetTransform();
    // The goal is fixed while the sequence is being built; moving the object before its turn does
    // not change where it lands.
    const Vector3 end = node.Position();
    // The mover is added when the turn comes, so a waiting object stays in place. The start point
    // is read at that moment too, and follows a Start that has moved.
    sequence.InsertCallback(at, {this, [this, object, end] {
                                   if (!object || !Start) return;
                                   const Ref<Movement_Smooth_Bezier> mover =
                                       object->AddComponent<Movement_Smooth_Bezier>();
                                   mover->MoveTime = ObjectMovementTime;
                                   mover->Curve = LevelsFlyingCurve;
                                   const Vector3 start = Start->GetTransform().Position();
                                   const auto [first, second] = Effect_Unboxing_Levels_On_Map::ControlPoints(
                                       start, end, ObjectBezierMovementCoef);
                                   mover->SetGlobalStartPnt(start.XY());
                                   mover->SetGlobalMiddlePnt(first.XY());
                                   mover->SetGlobalMiddle2Pnt(second.XY());
                                   mover->SetGlobalEndPnt(end.XY());
                                 }});
    sequence.Insert(at, Tween::Fade(group, 1, 0.085f));
    // Drives the scale from an explicit 0.5 when the turn comes, so the object keeps its own scale
    // while it waits.
    sequence.Insert(at, Tween::Value(this, 0.5f, 1.f, 0.2f, [object](float scale) {
                      if (object) object->GetTransform().SetLocalScale({scale, scale, 1});
                    }));
    sequence.Insert(at + ObjectMovementTime, Tween::Scale(node, Vector3{1, 0.85f, 1}, 0.136f));
    sequence.Insert(at + ObjectMovementTime + 0.136f, Tween::Scale(node, 1.f, 0.068f));
    at += flight;
  }
  // A sequence that must end after the last landing, even when nothing was given to fly.
  if (at > sequence.Duration()) sequence.AppendInterval(at - sequence.Duration());
  return sequence;
}
