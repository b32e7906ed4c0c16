/*
 * Decides when vector clips play, rest, stop and move on, through five components. Two of them
 * share a looping tween sequence: the sleeping animator plays its clip and waits, and the
 * teleporting one extends it by moving its anchor in BeforePlay, just ahead of each play. The
 * other three check their clip in OnUpdate, to replay it after a delay, to keep it within a range
 * of frames or to step through a list of sequences.
 */
#include "cooking/ui/animation/clip_timing.h"

#include "base/frame_time.h"
#include "cooking/ui/animation/helper_tween.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/jitter.h"

REGISTER_COMPONENT(Animator_Swf_Sleep);
REGISTER_COMPONENT(Animator_Swf_Random_Teleport_And_Sleep);
REGISTER_COMPONENT(Animation_Delayed_Loop);
REGISTER_COMPONENT(Animation_Crop_Swf);
REGISTER_COMPONENT(Window_Swf_Controller_For);

void Animator_Swf_Sleep::Describe(Fields& f) {
  f("MinSleep", MinSleep);
  f("MaxSleep", MaxSleep);
  f("OnDemand", OnDemand);
}

// Starts an endless cycle of play and rest, replacing the one before. The rest is drawn once,
// here, so all rounds of a cycle share it: a 2 s clip with a drawn rest of 4 s plays every 6 s
// until the next setup.
void Animator_Swf_Sleep::SetupSequence() {
  _hasPlayed = false;
  _seq = Helper_Tween::ReplaceSequence(this, _seq)
             .AppendCallback([this] { PlayAnim(); })
             .AppendInterval(GetAnimDuration() + Jitter::Range(MinSleep, MaxSleep))
             .SetLoops(-1);
}

float Animator_Swf_Sleep::GetAnimDuration() const {
  // A clip that lacks its current sequence counts as 0 s long, which leaves only the rest between
  // plays.
  return Clip().HasSequence(Clip().Sequence()) ? Clip().Length() : 0;
}

void Animator_Swf_Sleep::PlayAnim() {
  // The exchange marks the play and reads the old mark in one step. With OnDemand the first round
  // plays and later rounds do nothing until SetupSequence clears the mark.
  if (std::exchange(_hasPlayed, true) && OnDemand) return;
  BeforePlay();
  Clip().Play();
}

// Rests the clip on its last frame but leaves the cycle running. With OnDemand the mark keeps it
// still; without it, the next round plays again.
void Animator_Swf_Sleep::Stop() {
  _hasPlayed = true;
  Clip().GoToAndStop(Clip().FrameCount() - 1);
}

// Unlike Stop, this ends the cycle itself, so nothing plays until SetupSequence runs again.
void Animator_Swf_Sleep::StopAndReset() {
  _seq.Kill();
  Clip().ToEndFrame();
}

void Animator_Swf_Sleep::Resume() {
  if (!OnDemand) SetupSequence();
}

void Animator_Swf_Random_Teleport_And_Sleep::Describe(Fields& f) {
  Animator_Swf_Sleep::Describe(f);
  f("DisableY", DisableY);
  f("Anchor", Anchor).Required();
}

// Scale and view size are read before the base class's OnEnable, so they are ready for any play it
// starts. An orthographic size of 5 with an aspect of 1.6 gives a view 16 wide and 10 high.
void Animator_Swf_Random_Teleport_And_Sleep::OnEnable() {
  _baseScaleX = GetTransform().LocalScale().x;
  if (const Ref<Camera> camera = Camera::Main())
    _visibleSize = Vector2(camera->Aspect(), 1) * (2 * camera->OrthographicSize());
  Animator_Swf_Sleep::OnEnable();
}

// Picks a spot within half the view's size either side of the camera's centre, which is read
// afresh for each play. With DisableY the anchor keeps its height. Without a main camera it stays
// where it is.
void Animator_Swf_Random_Teleport_And_Sleep::BeforePlay() {
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  const Vector3 middle = camera->GetTransform().Position();
  Vector3 place = Anchor->Position();
  place.x = middle.x + Jitter::Range(-0.5f, 0.5f) * _visibleSize.x;
  if (!DisableY) place.y = middle.y + Jitter::Range(-0.5f, 0.5f) * _visibleSize.y;
  Anchor->SetPosition(place);

  Vector3 scale = Anchor->LocalScale();
  // Right of the centre the x scale is negated, which mirrors the clip; on the left or exactly at
  // the centre it keeps its sign.
  scale.x = middle.x < place.x ? -_baseScaleX : _baseScaleX;
  Anchor->SetLocalScale(scale);
}

void Animation_Delayed_Loop::Describe(Fields& f) {
  f("Animation", Animation).Required();
  f("StartDelay", StartDelay);
  f("DelayBetweenIterations", DelayBetweenIterations);
}

void Animation_Delayed_Loop::OnStart() {
  // The wait begins when the clip stops, not when it starts, so the clip's length doesn't eat into
  // the delay.
  Animation->Stopped.Add(this, [this](VectorClip&) { _timeLeft = DelayBetweenIterations; });
  _timeLeft = StartDelay;
}

// While time is left it only counts down; the play comes on a later update, once the count is at
// or below zero.
void Animation_Delayed_Loop::OnUpdate() {
  if (_timeLeft > 0) {
    _timeLeft -= FrameTime::Delta();
  } else if (!Animation->IsPlaying()) {
    Animation->Play();
  }
}

void Animation_Crop_Swf::Describe(Fields& f) {
  f("SwfClipController", SwfClipController);
  f("MinFrame", MinFrame);
  f("MaxFrame", MaxFrame);
}

// Works only while the clip plays. With limits of 10 and 40, frame 0 jumps to 10, and frame 40 or
// later stops the clip at 40, after which this does nothing until it plays again.
void Animation_Crop_Swf::OnUpdate() {
  if (!SwfClipController || !SwfClipController->IsPlaying()) return;
  if (const int frame = SwfClipController->CurrentFrame(); frame < MinFrame) {
    SwfClipController->SetCurrentFrame(MinFrame);
  } else if (frame >= MaxFrame) {
    SwfClipController->GoToAndStop(MaxFrame);
  }
}

void Window_Swf_Controller_For::SequenceInfo::Describe(Fields& f) {
  f("NameSequence", NameSequence).Required();
  f("RateScale", RateScale);
  f("PlayMode", PlayMode);
  f("LoopMode", LoopMode);
}

void Window_Swf_Controller_For::Describe(Fields& f) {
  f("InfoSequences", InfoSequences);
  f("ReplayOnEnabled", ReplayOnEnabled);
}

void Window_Swf_Controller_For::OnEnable() {
  if (ReplayOnEnabled) Begin(0, true);
}

// Moves on once the clip reaches its last frame, going from the last entry back to the first. An
// entry set to Loop is never left from here. The empty check comes first because the index and the
// remainder both need at least one entry.
void Window_Swf_Controller_For::OnUpdate() {
  if (InfoSequences.empty() || _clip->CurrentFrame() < _clip->FrameCount() - 1) return;
  if (InfoSequences[_currentIndex].LoopMode == VectorClip::LoopModes::Loop) return;
  Begin((_currentIndex + 1) % InfoSequences.size(), false);
}

void Window_Swf_Controller_For::Begin(size_t index, bool force) {
  if (InfoSequences.empty()) return;
  // The index moves even if the next line returns early. Unforced, an entry naming the sequence
  // already set neither restarts it nor applies its own rate and modes, so a lone entry that
  // doesn't loop stays on its last frame.
  const SequenceInfo& info = InfoSequences[_currentIndex = index];
  if (!force && _clip->Sequence() == info.NameSequence) return;
  _clip->SetSequence(info.NameSequence);
  _clip->SetRateScale(info.RateScale);
  _clip->SetPlayMode(info.PlayMode);
  _clip->SetLoopMode(info.LoopMode);
  _clip->Play();
}
