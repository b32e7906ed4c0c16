/*
 * Plays one sequence at a time through a single playback; methods that need it go through Opened,
 * which first opens a sequence still pending. Play, Stop and the jumps change state and time,
 * while Animate moves the time and stops at the end of a sequence that does not loop. Pause and
 * rate by group live in a table shared by all instances and are read anew on each Animate.
 */
#include "engine/animation/vector_clip.h"

#include <algorithm>
#include <map>

#include "base/math.h"
#include "base/singleton.h"
#include "engine/scene/scene_object.h"

namespace {

struct ClipGroup {
  bool paused = false;
  float rateScale = 1;
};

// A group comes into being with default settings when first named, even by a query. The reference
// stays valid, since map nodes do not move and nothing here erases them.
ClipGroup& GroupNamed(std::string_view name) {
  auto& groups = Global<std::map<std::string, ClipGroup, std::less<>>>();
  const auto found = groups.find(name);
  return found != groups.end() ? found->second : groups[std::string(name)];
}

}  // namespace

REGISTER_COMPONENT(VectorClip);

void VectorClip::Describe(Fields& f) {
  ClipHost::Describe(f);
  f("Sequence", _sequence);
  f("Group", _group);
  f("LoopMode", _loopMode);
  f("PlayMode", _playMode);
  f("AutoPlay", _autoPlay);
  f("OnStarted", Started);
  f("OnStopped", Stopped);
  f("OnRewound", Rewound);
}

void VectorClip::DescribeOperations(Operations& op) {
  op("Play", &VectorClip::Replay);
  op("PlaySequence", &VectorClip::PlaySequence);
  op("Stop", &VectorClip::StopInPlace);
  op("Rewind", &VectorClip::Rewind);
}

const std::string& VectorClip::Sequence() const {
  return _sequence.empty() && Clips() ? Clips()->Clips.front().Name : _sequence;
}

void VectorClip::SetSequence(std::string_view name) {
  if (name == Sequence()) return;
  _sequence = name;
  OpenSequence();
}

int VectorClip::FrameCount() const { return CurrentClip() ? CurrentClip()->FrameCount() : 1; }

float VectorClip::FrameRate() const { return CurrentClip() ? CurrentClip()->FrameRate : AnimationClip().FrameRate; }

int VectorClip::CurrentFrame() const {
  // A time of 0.1 at 30 frames a second may multiply out just below 3; the slack keeps that at
  // frame 3. At the full length of 10 frames the result would be 10, hence the cap at 9.
  constexpr float RoundingSlack = 0.001f;
  return std::min(Math::FloorToInt(_playback.Time() * FrameRate() + RoundingSlack), FrameCount() - 1);
}

void VectorClip::SetCurrentFrame(int frame) {
  // The last frame shows the final pose, not the one a frame before it.
  const bool isLast = frame > 0 && frame >= FrameCount() - 1;
  ClipPlayback& playback = Opened();
  playback.Seek(isLast ? playback.Length() : frame / FrameRate());
}

void VectorClip::Play(bool rewind) {
  // The flag changes before any event, so listeners to Rewound and Started already find the clip
  // playing. Replaying a running clip rewinds it without another Started.
  const bool wasPlaying = std::exchange(_playing, true);
  if (rewind) Rewind();
  if (!wasPlaying) Started(*this);
}

void VectorClip::PlaySequence(std::string_view name) {
  SetSequence(name);
  Play();
}

void VectorClip::Stop(bool rewind) {
  const bool wasPlaying = std::exchange(_playing, false);
  if (rewind) Rewind();
  if (wasPlaying) Stopped(*this);
}

void VectorClip::Rewind() {
  ClipPlayback& playback = Opened();
  playback.Seek(_playMode == PlayModes::Forward ? 0 : playback.Length());
  Rewound(*this);
}

void VectorClip::GoToAndPlay(int frame) {
  SetCurrentFrame(frame);
  Play(false);
}

void VectorClip::GoToAndPlay(std::string_view sequence, int frame) {
  // The sequence goes first, because the frame is converted with its rate and count.
  SetSequence(sequence);
  GoToAndPlay(frame);
}

void VectorClip::GoToAndStop(int frame) {
  SetCurrentFrame(frame);
  Stop();
}

void VectorClip::GoToAndStop(std::string_view sequence, int frame) {
  SetSequence(sequence);
  GoToAndStop(frame);
}

VectorClip::LoopModes VectorClip::LoopMode() const {
  return _loopMode.value_or(CurrentClip() && CurrentClip()->Loops ? LoopModes::Loop : LoopModes::Once);
}

bool VectorClip::IsGroupPaused(std::string_view group) { return GroupNamed(group).paused; }

void VectorClip::SetGroupPaused(std::string_view group, bool paused) { GroupNamed(group).paused = paused; }

float VectorClip::GroupRateScale(std::string_view group) { return GroupNamed(group).rateScale; }

void VectorClip::SetGroupRateScale(std::string_view group, float scale) { GroupNamed(group).rateScale = scale; }

void VectorClip::OnEnable() {
  ClipHost::OnEnable();
  // This also opens a pending sequence, whether or not it will play. A backward clip at time 0
  // counts as ended, so AutoPlay starts it from its full length.
  const bool atEnd = IsAtEnd();
  if (_autoPlay && !_playing) Play(atEnd);
}

void VectorClip::OnClipsChanged() {
  // The caller may name a sequence of the new file next, so a missing one is no fault yet.
  _playback.Open(GetTransform(), Clips(), CurrentClip());
  // Left false for a missing sequence, so the next use through Opened asks for it with
  // RequireClip.
  _opened = CurrentClip() != nullptr;
}

void VectorClip::Animate(float seconds) {
  const ClipGroup& group = GroupNamed(_group);
  seconds *= group.rateScale;
  if (!_playing || group.paused || seconds <= 0) return;
  const bool loops = LoopMode() == LoopModes::Loop;
  // Backward play passes negative time: 0.02 seconds at a group scale of 0.5 become -0.01.
  if (Opened().Advance(_playMode == PlayModes::Forward ? seconds : -seconds, loops) && !loops) Stop();
}

ClipPlayback& VectorClip::Opened() {
  if (!_opened) OpenSequence();
  return _playback;
}

void VectorClip::OpenSequence() {
  _opened = true;
  _playback.Open(GetTransform(), Clips(), RequireClip(_sequence));
}

bool VectorClip::IsAtEnd() {
  const ClipPlayback& playback = Opened();
  return playback.Time() == (_playMode == PlayModes::Forward ? playback.Length() : 0);
}
