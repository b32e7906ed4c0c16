/*
 * Leads a finger to one marked button at a time and records in the profile that the hint was
 * given. Markers enter a shared registry by step as they wake; StartNavigate looks one up, checks
 * the record and plays either a tween or an animator clip. The end of the plays and a press both
 * run through StopNavigate, which writes the record and saves it. In between, OnUpdate keeps the
 * finger on the button.
 */
#include "lobby/guide/navigator.h"

#include "base/singleton.h"
#include "base/task.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "cooking/state/campaign/controller_progress.h"
#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ids/level_id.h"
#include "lobby/features/quests/quest_controller.h"

REGISTER_COMPONENT(Navigation);
REGISTER_COMPONENT(Navigator);

namespace {

struct Markers {
  OrderedMap<NavigationStep, Ref<Navigation>> byStep;
  Ref<Navigator> navigator;
};

Markers& Registry() { return Global<Markers>(); }

}  // namespace

// --- marker

void Navigation::Describe(Fields& f) {
  f("Key", Key);
  f("PosType", PosType);
}

void Navigation::OnWake() {
  Ref<Navigation>& slot = Registry().byStep[Key];
  if (!slot) slot = this;
}

void Navigation::OnDestroy() { Registry().byStep.Remove(Key); }

Ref<Navigation> Navigation::Find(NavigationStep step) {
  const auto* marker = Registry().byStep.Find(step);
  return marker && *marker ? *marker : nullptr;
}

Vector3 Navigation::PointedPoint() const {
  const Rect rect = GetTransform().LocalRect();
  // With a local rect of x -50, y -20, width 100 and height 40, Top_Left gives (-50, 20) and
  // BottomRight (50, -20) before the change to world space.
  const float left = rect.x;
  const float right = rect.x + rect.width;
  const float bottom = rect.y;
  const float top = rect.y + rect.height;
  switch (PosType) {
    case PositionType::Top_Left: return GetTransform().LocalToWorld({left, top, 0});
    case PositionType::Top_Right: return GetTransform().LocalToWorld({right, top, 0});
    case PositionType::BottomLeft: return GetTransform().LocalToWorld({left, bottom, 0});
    case PositionType::BottomRight: break;
  }
  return GetTransform().LocalToWorld({right, bottom, 0});
}

// --- navigator

Ref<Navigator> Navigator::Instance() { return Registry().navigator; }

void Navigator::Describe(Fields& f) {
  f("HandNode", _handNode).Required();
  f("HandTarget", _handTarget);
  f("HandOnFocus", _handOnFocus).Required();
  f("Light", _light);
  f("Animator", _animator);
}

void Navigator::OnWake() {
  Registry().navigator = this;
  ResetImage();
}

void Navigator::OnDestroy() {
  // A newer navigator may have taken the slot by now, and must keep it.
  if (Registry().navigator == this) Registry().navigator = nullptr;
  if (_pulses) _pulses->Cancel();
}

NavigationInfo& Navigator::Info() const { return *UserData::Instance()->NavigationInfo; }

void Navigator::StartNavigate(NavigationStep key, bool isRepeat, bool isTween) {
  const std::string name = EnumName(key);
  const bool* done = Info().Navigations.Find(name);
  const Ref<Navigation> marker = Navigation::Find(key);
  // A step already done is refused unless isRepeat is set. A name missing from the record or a
  // step without a marker is refused even then, and nothing is marked as done.
  if (!done || !marker || (*done && !isRepeat) || !NavigationCaseHelper::IsValid(name)) return;
  Current = marker;
  CurrentKey = name;
  ResetImage();
  Orient();
  if (_light) _light->SetActive(!isTween);
  if (isTween) return PlayTween();
  // The glowing form plays the finger's press three times, then stops.
  if (_animator) {
    _animator->Play(FingerState);
    _animator->SetEnabled(true);
  }
  if (_pulses) _pulses->Cancel();
  _pulses.emplace();
  _handNode->GetObject().SetActive(true);
  PlayPulses(_pulses->Token()).Forget();
}

void Navigator::StopNavigate() {
  // Presses come here whether or not a hint is up; without one, nothing is recorded or saved.
  if (!Current) return;
  Info().Navigations[CurrentKey] = true;
  UserProfileSaveController::Save(*UserData::Instance(), true);
  Current = nullptr;
  ResetImage();
  if (_animator) _animator->SetEnabled(false);
  if (_pulses) _pulses->Cancel();
}

void Navigator::ResetImage() {
  _sequence.Kill();
  _handOnFocus->SetAnchoredPosition({0, 0});
  _handNode->GetObject().SetActive(false);
  if (_light) _light->SetActive(false);
}

void Navigator::Orient() {
  _handOnFocus->SetLocalAngle(0);
  Vector3 scale(1, 1, 1);
  if (Current) {
    // At scale 1 the finger suits the bottom right corner; the other corners mirror it, so
    // Top_Left flips both axes.
    switch (Current->PosType) {
      case Navigation::PositionType::Top_Left: scale = {-1, -1, 1}; break;
      case Navigation::PositionType::Top_Right: scale = {1, -1, 1}; break;
      case Navigation::PositionType::BottomLeft: scale = {-1, 1, 1}; break;
      case Navigation::PositionType::BottomRight: break;
    }
  }
  _handOnFocus->SetLocalScale(scale);
}

void Navigator::PlayTween() {
  Orient();
  _handNode->GetObject().SetActive(true);
  _handNode->SetPosition(Current->PointedPoint());
  const auto corner = static_cast<size_t>(Current->PosType);
  // The corner's enum value indexes _handTarget; a missing entry falls back to the offset (60,
  // -60).
  const Vector2 rest =
      corner < _handTarget.size() && _handTarget[corner] ? _handTarget[corner]->AnchoredPosition() : Vector2(60, -60);
  _handOnFocus->SetAnchoredPosition(rest);
  _sequence.Kill();
  const Ref<Transform> finger = _handOnFocus;
  // One loop is a move from rest to the pointed place, then an interval in which a second tween
  // moves the finger back. Both last StepSeconds, so the next loop starts from rest again.
  _sequence = TweenSequence(this)
                  .Append(Tween::AnchoredMove(finger, {0, 0}, StepSeconds)
                              .SetEase(Ease::Linear)
                              .OnComplete(this,
                                          [finger, rest] {
                                            Tween::AnchoredMove(finger, rest, StepSeconds).SetEase(Ease::Linear);
                                          }))
                  .AppendInterval(StepSeconds)
                  .SetLoops(Plays)
                  .OnComplete(this, [this] { StopNavigate(); });
}

Task<> Navigator::PlayPulses(CancellationToken token) {
  // Counted by the finger's own clip: the fourth play is cut off as it starts.
  int play = 1;
  while (!token.IsCancellationRequested()) {
    if (play > Plays) {
      StopNavigate();
      co_return;
    }
    // Without an animator each pass counts as a finished play, so the hint ends after Plays
    // frames.
    if (!_animator || _animator->NormalizedTime() >= 1) {
      if (_animator) _animator->Play(FingerState);
      ++play;
    }
    co_await Wait::Frames(1, token);
  }
}

void Navigator::OnUpdate() {
  // Tested before the finger is placed, so a press ends the hint in the same frame. It need not
  // land on the button.
  if (Input::WasPointerPressed() || Input::WasBackPressed()) StopNavigate();
  if (!Current) return;
  // A hidden button hides the finger but keeps the hint current, so the finger comes back with the
  // button.
  const bool shown = Current->GetObject().IsActiveInHierarchy();
  _handNode->GetObject().SetActive(shown);
  if (shown) _handNode->SetPosition(Current->PointedPoint());
}

namespace {

Task<> DelayStart(NavigationStep step, bool isTween, float delaySeconds, bool isRepeat) {
  co_await Wait::Seconds(delaySeconds);
  // Looked up after the wait, since the navigator may have come or gone meanwhile; with none, the
  // hint is dropped.
  if (const auto navigator = Navigator::Instance()) navigator->StartNavigate(step, isRepeat, isTween);
}

}  // namespace

void NavigationStarter::AsyncDelayStartNavigation(NavigationStep step, bool isTween, float delaySeconds,
                                                  bool isRepeat) {
  DelayStart(step, isTween, delaySeconds, isRepeat).Forget();
}

bool NavigationCaseHelper::IsValid(const std::string& key) {
  return key == EnumName(NavigationStep::After2Lv) ? HandleAfter2L() : true;
}

bool NavigationCaseHelper::HandleAfter2L() {
  const auto progress = Controller_Progress::Instance();
  const auto quests = QuestController::Instance();
  // The hint fits only from the completion of this level until quest 1020 is clear. A missing
  // controller refuses it.
  return progress && progress->IsLevelCompleted(LevelId("NewYork", 0, 1)) && quests && !quests->IsQuestClear(1020);
}
