/*
 * Drives the small decorative motions of the city map: drifting and turning pieces, a blinking
 * sign, animals that answer a tap, speech bubbles, snow and looping clips. The components work
 * independently, though a crowd phrase closes the bubbles of its fellow instances. Most keep a
 * tween sequence in a member, replace it before building new steps, and reset it on disable or
 * destroy so that no step outlives its object. The rest count time in an update, run a coroutine,
 * or wait for a clip or mover to report that it has finished.
 */
#include "cooking/map/world/map_ambient.h"

#include <cmath>
#include <functional>
#include <string>

#include "base/fields.h"
#include "base/frame_time.h"
#include "base/random.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/ui/animation/helper_tween.h"
#include "cooking/ui/animation/path_movers.h"
#include "engine/animation/vector_clip.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/render/sorting.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/level_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "utils/cooking/rand_utils.h"

REGISTER_COMPONENT(Animation_Local_Move);
REGISTER_COMPONENT(Animation_Local_Rotate);
REGISTER_COMPONENT(Loop_Move_Sky);
REGISTER_COMPONENT(Neon);
REGISTER_COMPONENT(CatAnim);
REGISTER_COMPONENT(Phrases_Crowd);
REGISTER_COMPONENT(SnowEffect);
REGISTER_COMPONENT(Swf_Change_Position);
REGISTER_COMPONENT(Blink_Random);
REGISTER_COMPONENT(BubbleGun);
REGISTER_COMPONENT(Idle_Swf_Play_Once_And);
REGISTER_COMPONENT(Animation_Halloween_Faces);
REGISTER_COMPONENT(Controller_Elephant_Animation);
REGISTER_COMPONENT(Anim_Building);

namespace {

// Map pieces are rectangles, so their place is the one measured from their anchors.
Vector3 LocalPositionOf(const Transform& transform) {
  const Vector2 at = transform.AnchoredPosition();
  // Depth is dropped here, and PlaceAt and MoveTo ignore it too, so a z in StartPos or Offset does
  // not move the piece.
  return {at.x, at.y, 0};
}

void PlaceAt(Transform& transform, Vector3 at) { transform.SetAnchoredPosition({at.x, at.y}); }

Tween MoveTo(Transform& transform, Vector3 to, float seconds) {
  return Tween::AnchoredMove(&transform, {to.x, to.y}, seconds);
}

}  // namespace

// Out and back

void Animation_Local_Move::Describe(Fields& f) {
  f("StartPos", StartPos);
  f("Offset", Offset);
  f("Duration", Duration);
  f("StartDelay", StartDelay);
  f("UsedEase", UsedEase);
}

void Animation_Local_Move::DescribeOperations(Operations& op) {
  op("SetupStartPosFromSceneObjectPos", &Animation_Local_Move::SetupStartPosFromSceneObjectPos);
}

void Animation_Local_Move::SetupStartPosFromSceneObjectPos() { StartPos = LocalPositionOf(GetTransform()); }

// Starts the motion on the first update after an enabling; OnDisable clears the flag so that the
// next enabling starts it again.
void Animation_Local_Move::OnUpdate() {
  if (std::exchange(_inited, true)) return;
  Play();
}

void Animation_Local_Move::Play() {
  _seq = Helper_Tween::ReplaceSequence(this, _seq);
  // A StartPos of exactly zero counts as not set, and the piece then moves from where it stands.
  if (StartPos != Vector3{}) PlaceAt(GetTransform(), StartPos);
  const Vector3 p = LocalPositionOf(GetTransform());
  _startLocalPosition = p;
  if (StartDelay > 0) _seq.AppendInterval(StartDelay);
  // The four steps add up to Duration. With a Duration of 2 the piece takes 0.9 s out, rests 0.1
  // s, takes 0.9 s back and rests 0.1 s.
  _seq.Append(MoveTo(GetTransform(), p + Offset, 0.45f * Duration).SetEase(UsedEase))
      .AppendInterval(0.05f * Duration)
      .Append(MoveTo(GetTransform(), p, 0.45f * Duration).SetEase(UsedEase))
      .AppendInterval(0.05f * Duration)
      .SetLoops(-1);
}

void Animation_Local_Move::OnDisable() {
  _seq = Helper_Tween::ResetSequence(_seq, true);
  // Without this return, a piece with no StartPos would take the point where it was stopped as its
  // new start, and would drift a little at each enabling.
  PlaceAt(GetTransform(), _startLocalPosition);
  _inited = false;
}

// A turn and back

void Animation_Local_Rotate::Describe(Fields& f) {
  f("Offset", Offset);
  f("Duration", Duration);
  f("BeetweenDelay", BeetweenDelay);
  f("RotationEase", RotationEase);
  f("PingPong", PingPong);
  f("Loop", Loop);
}

// Rebuilds the turn from the current fields. Disabling comes first because it restores the resting
// angles, which OnEnable then reads as its start; the other way round a half-finished turn would
// become the rest.
void Animation_Local_Rotate::Reinit() {
  OnDisable();
  OnEnable();
}

void Animation_Local_Rotate::OnEnable() {
  EventManager::Subscribe(this, &Animation_Local_Rotate::OnPauseChanged);
  _seq = Helper_Tween::ReplaceSequence(this, _seq);
  const Vector3 e = GetTransform().LocalAngles();
  _startLocalRotation = e;
  _seq.Append(Tween::LocalRotate(this, e + Offset, 0.45f * Duration).SetEase(RotationEase).ShortestWay());
  // The delays come on top of the turns: with a Duration of 2 and a BeetweenDelay of 0.5, one
  // round takes 0.9 + 0.5 + 0.9 + 0.5 = 2.8 s. Without PingPong the sequence holds the outward
  // turn alone, and BeetweenDelay is not used.
  if (PingPong) {
    _seq.AppendInterval(BeetweenDelay)
        .Append(Tween::LocalRotate(this, e, 0.45f * Duration).SetEase(RotationEase).ShortestWay())
        .AppendInterval(BeetweenDelay);
  }
  if (Loop) _seq.SetLoops(-1);
}

void Animation_Local_Rotate::OnDisable() {
  _seq = Helper_Tween::ResetSequence(_seq, true);
  GetTransform().SetLocalAngles(_startLocalRotation);
  EventManager::Unsubscribe(this, &Animation_Local_Rotate::OnPauseChanged);
}

// Holds the turn while the game is paused and lets it go on afterwards. The subscription lasts
// from OnEnable to OnDisable.
void Animation_Local_Rotate::OnPauseChanged(const Pause_OnPauseChanged& e) {
  if (!_seq) return;
  e.IsPaused ? _seq.Pause() : _seq.Play();
}

// The sky

void Loop_Move_Sky::Describe(Fields& f) {
  f("StartPoint", StartPoint);
  f("Distance", Distance);
  f("Time", Time);
}

// Runs a first leg from where the piece stands to the end point, then hands over to Restart for
// the full loops.
void Loop_Move_Sky::OnStart() {
  const Vector3 end = StartPoint + Vector3{Distance, 0, 0};
  const Vector3 p = LocalPositionOf(GetTransform());
  const float speed = Time > 0 ? Distance / Time : 0;
  // The first leg keeps the speed of the full loops, so the change between them does not show.
  // With StartPoint at x 0, a Distance of 1000 and a Time of 50 the speed is 20, and a piece at x
  // 400 on the same height needs 600 / 20 = 30 s. A speed of zero or less gives a first leg of no
  // length.
  const float first = speed > 0 ? std::abs((end - p).Length() / speed) : 0;
  _seqStart = Helper_Tween::ReplaceSequence(this, _seqStart)
                  .Append(MoveTo(GetTransform(), p, 0))
                  .Append(MoveTo(GetTransform(), end, first).SetEase(Ease::Linear))
                  .AppendCallback({this, [this] { Restart(); }});
}

void Loop_Move_Sky::Restart() {
  const Vector3 end = StartPoint + Vector3{Distance, 0, 0};
  _seq = Helper_Tween::ReplaceSequence(this, _seq)
             .Append(MoveTo(GetTransform(), StartPoint, 0.0001f))
             .Append(MoveTo(GetTransform(), end, Time).SetEase(Ease::Linear))
             .SetLoops(-1);
}

void Loop_Move_Sky::OnDisable() {
  // Either sequence may be the one running, depending on whether the first leg is over, so both
  // are reset.
  _seqStart = Helper_Tween::ResetSequence(_seqStart);
  _seq = Helper_Tween::ResetSequence(_seq);
}

// A neon sign

void Neon::Describe(Fields& f) {
  f("OnOffHide", OnOffHide);
  f("OffSprite", OffSprite);
  f("OffObject", OffObject);
  f("LightingTimeInterval", LightingTimeInterval);
  f("OffTimeInterval", OffTimeInterval);
  f("StartTimeOffset", StartTimeOffset);
}

// Remembers the lit sprite before SetSprite can overwrite it. The flag is set even when there is
// no Image, so the lookup happens once.
void Neon::PreCheckInit() {
  if (!_hasOnSprite) {
    _image = GetComponent<Image>();
    if (_image) _onSprite = _image->GetSprite();
    _hasOnSprite = true;
  }
  // The offset shortens the first wait alone, which lets signs with equal intervals blink out of
  // step. A lit sign with a LightingTimeInterval of 2 and a StartTimeOffset of 0.5 waits 1.5 s
  // first; after that CalcNextWait gives the full intervals.
  _nextWait = (_lightNow ? LightingTimeInterval : OffTimeInterval) - StartTimeOffset;
}

void Neon::CalcNextWait() { _nextWait = _lightNow ? LightingTimeInterval : OffTimeInterval; }

// Shows the current state in one of two ways: by swapping the sprite, or, with OnOffHide, by
// hiding the image and showing OffObject in its place. Without an Image neither happens, and
// OffObject is left alone as well.
void Neon::SetSprite() {
  if (!_image) return;
  if (!OnOffHide) return _image->SetSprite(_lightNow ? _onSprite : OffSprite);
  _image->SetEnabled(_lightNow);
  if (OffObject) OffObject->SetActive(!_lightNow);
}

void Neon::OnEnable() {
  if (!_hasOnSprite) PreCheckInit();
  SetSprite();
  // The flag keeps a single routine running. The phase and its wait survive a disabling, so a sign
  // that is enabled again goes on in the phase it had and waits that phase out from the start.
  if (!std::exchange(_blinking, true)) _blink = StartRoutine(Blink());
}

void Neon::OnDisable() {
  if (std::exchange(_blinking, false)) _blink.Cancel();
}

Task<> Neon::Blink() {
  co_await Wait::Seconds(_nextWait);
  for (;;) {
    _lightNow = !_lightNow;
    // Must follow the flip, because the wait is chosen by the new state.
    CalcNextWait();
    SetSprite();
    co_await Wait::Seconds(_nextWait);
  }
}

// A tap on an animal

void CatAnim::Describe(Fields& f) {
  f("Images", Images);
  f("Button", Button);
}

void CatAnim::OnWake() {
  if (Images.empty() || !Button) return Log::TraceError(Tag_Cooking_Log::UI, "CatAnim: Wrong description!");
  Button->OnClick.Add(this, &CatAnim::ShowRandomImage);
  for (const Ref<CanvasGroup>& image : Images) {
    if (image) image->SetAlpha(0);
  }
}

void CatAnim::ShowRandomImage() {
  if (Images.empty()) return;
  // Relies on the upper bound being left out of the draw: with three images the index is 0, 1 or
  // 2.
  PlayShowAnim(Images[static_cast<size_t>(RandUtils::GetRandomInt(0, static_cast<int>(Images.size())))]);
}

void CatAnim::PlayShowAnim(const Ref<CanvasGroup>& image) {
  // A tap during the 2 s of a running show (0.5 in, 1 held, 0.5 out) is ignored. Replacing the
  // sequence midway could leave the earlier picture half visible, since the new one fades only its
  // own image.
  if (!image || (_seq && _seq.IsPlaying())) return;
  _seq = Helper_Tween::ReplaceSequence(this, _seq)
             .Append(Tween::Fade(image, 1, 0.5f))
             .AppendInterval(1)
             .Append(Tween::Fade(image, 0, 0.5f));
}

void CatAnim::OnDestroy() { Helper_Tween::ResetSequence(_seq, true); }

// A word from the crowd

void Phrases_Crowd::Describe(Fields& f) {
  f("LocKey", LocKey);
  f("PhrasesCount", PhrasesCount);
  f("Bubble", Bubble).Required();
  f("Text", Text).Required();
}

void Phrases_Crowd::DescribeOperations(Operations& op) {
  op("Show", &Phrases_Crowd::Show);
  op("Hide", &Phrases_Crowd::Hide);
}

// Works as a toggle: while a phrase is up, _canShow is false and a second call hides it instead.
void Phrases_Crowd::Show() {
  if (!_canShow) return Hide();
  // Closes the other bubbles so that one phrase is read at a time. The loop goes over a copy, so
  // it holds even if the list of instances changes meanwhile.
  for (const Ref<Phrases_Crowd>& other : std::vector(Instances())) {
    if (other && other != Ref<Phrases_Crowd>(this) && other->NowActive()) other->Hide();
  }
  // The old sequence goes before the bubble is switched on, since a pending Hide ends by switching
  // the bubble off.
  _seq = Helper_Tween::ReplaceSequence(this, _seq);
  Bubble->GetObject().SetActive(true);
  // Keeps the bubble invisible through the 0.2 s wait that precedes the fade.
  Bubble->SetAlpha(0);
  // The key is LocKey followed by a number: a PhrasesCount of 3 gives 0 to 2. The lower limit of 1
  // keeps the range from being empty, so a count of zero or less still asks for phrase 0.
  Text->SetText(Controller_Locale::Trans(LocKey + ToText(RandUtils::GetRandomInt(0, std::max(1, PhrasesCount)))));
  _canShow = false;
  _seq.AppendInterval(0.2f)
      .Append(Tween::Fade(Bubble, 1, 0.2f))
      .AppendInterval(4)
      .Append(Tween::Fade(Bubble, 0, 0.2f))
      .InsertCallback(4.5f, {this, [this] {
                               Bubble->GetObject().SetActive(false);
                               _canShow = true;
                             }});
}

void Phrases_Crowd::Hide() {
  // Set at once and not after the fade, so a call during the 0.15 s fade already brings up a new
  // phrase.
  _canShow = true;
  _seq = Helper_Tween::ReplaceSequence(this, _seq)
             .Append(Tween::Fade(Bubble, 0, 0.15f))
             .AppendCallback({this, [this] { Bubble->GetObject().SetActive(false); }});
}

void Phrases_Crowd::OnDestroy() { Helper_Tween::ResetSequence(_seq, true); }

// A walk in and out

void Controller_Elephant_Animation::Describe(Fields& f) {
  f("SwfController", SwfController);
  f("InMover", InMover);
  f("OutMover", OutMover);
  f("Interval", Interval);
  f("StayTime", StayTime);
  f("TurnAnimTime", TurnAnimTime);
}

bool Controller_Elephant_Animation::CheckDescription() const {
  if (SwfController && InMover && OutMover) return true;
  Log::TraceError(Tag_Cooking_Log::CityMap, this, "Controller_Elephant_Animation. Wrong description!");
  return false;
}

// Starts an endless round in which timed sequences and movers take turns: wait Interval, WalkIn,
// OnMoveInComplete, stay and turn, walk out, OnMoveOutComplete, and Interval again. Each stage is
// started by the end of the one before, so a mover that does not report its end halts the round.
void Controller_Elephant_Animation::OnStart() {
  if (!CheckDescription()) return;
  _seq = Helper_Tween::ReplaceSequence(this, _seq)
             .AppendInterval(Interval)
             .AppendCallback({this, &Controller_Elephant_Animation::WalkIn});
}

void Controller_Elephant_Animation::OnDestroy() { _seq = Helper_Tween::ResetSequence(_seq); }

void Controller_Elephant_Animation::Play(const char* sequence) {
  if (SwfController) SwfController->PlaySequence(sequence);
}

void Controller_Elephant_Animation::WalkIn() {
  Play("GO");
  if (InMover) InMover->Play({this, &Controller_Elephant_Animation::OnMoveInComplete});
}

void Controller_Elephant_Animation::OnMoveInComplete() {
  Play("STOP");
  // With a StayTime of 5 and a TurnAnimTime of 1, the turn begins 5 s after arrival and the walk
  // out 6 s after it.
  _seq = Helper_Tween::ReplaceSequence(this, _seq)
             .AppendInterval(static_cast<float>(StayTime))
             .AppendCallback({this, [this] { Play("tran2"); }})
             .AppendInterval(TurnAnimTime)
             .AppendCallback({this, [this] {
                                Play("end");
                                if (OutMover) OutMover->Play({this, &Controller_Elephant_Animation::OnMoveOutComplete});
                              }});
}

void Controller_Elephant_Animation::OnMoveOutComplete() {
  _seq = Helper_Tween::ReplaceSequence(this, _seq)
             .AppendInterval(Interval)
             .AppendCallback({this, &Controller_Elephant_Animation::WalkIn});
}

// Carved faces

void Animation_Halloween_Faces::Describe(Fields& f) {
  f("Faces", Faces);
  f("TweenDuration", TweenDuration);
}

// Lights the faces one after another, then all together, and repeats. Three faces with a
// TweenDuration of 0.5 take 3 s singly and 1 s together, so a loop lasts 4 s.
void Animation_Halloween_Faces::StartAnim() {
  for (const Ref<CanvasGroup>& face : Faces) {
    if (face) face->SetAlpha(0);
  }
  _seqStepByStep = Helper_Tween::ReplaceSequence(this, _seqStepByStep);
  // Empty entries are left out here, because the common fade below uses the first face without a
  // check.
  std::vector<Ref<CanvasGroup>> faces;
  for (const Ref<CanvasGroup>& face : Faces) {
    if (face) faces.push_back(face);
  }
  if (faces.empty()) return;
  for (const Ref<CanvasGroup>& face : faces) {
    _seqStepByStep.Append(Tween::Fade(face, 1, TweenDuration)).Append(Tween::Fade(face, 0, TweenDuration));
  }
  for (const float alpha : {1.f, 0.f}) {
    // The first face opens a new step and the others join it, so they all fade at the same time;
    // appending each would make them follow one another.
    _seqStepByStep.Append(Tween::Fade(faces.front(), alpha, TweenDuration));
    for (size_t i = 1; i < faces.size(); ++i) _seqStepByStep.Join(Tween::Fade(faces[i], alpha, TweenDuration));
  }
  _seqStepByStep.SetLoops(-1);
}

void Animation_Halloween_Faces::StopAnim() {
  _seqStepByStep = Helper_Tween::ResetSequence(_seqStepByStep, true);
  for (const Ref<CanvasGroup>& face : Faces) {
    if (face) face->SetAlpha(0);
  }
}

// The building clip

void Anim_Building::Init() { GetObject().SetActive(true); }

void Anim_Building::Deinit() { GetObject().SetActive(false); }

void Anim_Building::Prepare(int sortingOrder) {
  // Either component may be absent; when both are present they get the same order.
  if (const Ref<VectorClip> clip = GetComponent<VectorClip>()) clip->SetSortingOrder(sortingOrder);
  if (const Ref<SortingGroup> group = GetComponent<SortingGroup>()) group->SetSortingOrder(sortingOrder);
}

// Snow

void SnowEffect::OnWake() {
  _camera = Camera::Main();
  InitializeIfNeeded();
}

void SnowEffect::InitializeIfNeeded() {
  if (!_system) _system = GetComponent<ParticleSystem>();
}

// Keeps the snow around the camera by moving flakes that fall out of a band as wide as the radius
// to its other side, so the same flakes serve the whole map.
void SnowEffect::OnLateUpdate() {
  InitializeIfNeeded();
  if (_framesLeft > 0) {
    --_framesLeft;
    return;
  }
  // The pass runs on one frame and is then skipped for ParticlesUpdateInterval frames: with 2 it
  // runs on every third frame. The count is set before the checks below, so a missing camera is
  // also looked for only at that pace.
  _framesLeft = ParticlesUpdateInterval;
  // The map's camera may wake after the snow.
  if (!_camera) _camera = Camera::Main();
  if (!_system || !_camera) return;
  const float radius = _system->Radius();
  // Flakes live in the system's own units, so the camera is brought into them.
  const float scale = _system->Scale() != 0 ? _system->Scale() : 1;
  const float x = _system->GetTransform().WorldToLocal(_camera->GetTransform().Position()).x / scale;
  for (Particle& flake : _system->Particles()) {
    // With a radius of 20 and the camera at 100 the band runs from 90 to 110, and a flake at 88
    // goes to 108. A flake moves one width per pass, so after a long camera jump it needs several
    // passes to catch up.
    if (flake.Position.x < x - radius / 2) {
      flake.Position.x += radius;
    } else if (flake.Position.x > x + radius / 2) {
      flake.Position.x -= radius;
    }
  }
}

// A clip that wanders

void Swf_Change_Position::OnWake() {
  _camera = Camera::Main();
  _clip = GetComponent<VectorClip>();
  // Seeding by name gives clips with different names their own course. The lowest bit is forced on
  // because a xorshift state of zero would stay zero for good.
  _state = static_cast<uint32_t>(std::hash<std::string>()(GetObject().Name())) | 1u;
  // The first play comes after a whole number of seconds below SpawnDeltaTime, so that clips do
  // not all start together.
  CallLater(static_cast<float>(Draw(SpawnDeltaTime)), {this, [this] { Init(); }});
}

void Swf_Change_Position::OnDestroy() {
  if (_clip) _clip->Stopped.Remove(this, &Swf_Change_Position::OnStopPlayingCallback);
}

void Swf_Change_Position::Init() {
  if (!_clip) return;
  _clip->Stopped.Add(this, &Swf_Change_Position::OnStopPlayingCallback);
  _clip->Play(true);
}

// Each end of the clip picks a new point on the screen and plays the clip there, which leads to
// the next end; this is what keeps it wandering.
void Swf_Change_Position::OnStopPlayingCallback(VectorClip&) {
  if (!_camera) _camera = Camera::Main();
  if (!_camera) return;
  // Our cameras see without a far plane, so the clip keeps the depth at which it stands.
  const float depth = GetTransform().Position().z - _camera->GetTransform().Position().z;
  const Vector3 point{static_cast<float>(Draw(Screen::Width())), static_cast<float>(Draw(Screen::Height())), depth};
  Play(_camera->ScreenToWorld(point));
}

int Swf_Change_Position::Draw(int max) {
  // A xorshift step: enough for where a butterfly shows up next.
  _state ^= _state << 13;
  _state ^= _state >> 17;
  _state ^= _state << 5;
  // A max of 1920 gives 0 to 1919. Zero or less gives 0, which also avoids a division by zero.
  return max > 0 ? static_cast<int>(_state % static_cast<uint32_t>(max)) : 0;
}

void Swf_Change_Position::Play(Vector3 position) {
  if (_clip) {
    _clip->Rewind();
    _clip->Play();
  }
  GetTransform().SetPosition(position);
}

// Twinkles

int Blink_Random::RandomTime() { return RandUtils::GetRandomInt(0, 5); }

void Blink_Random::OnStart() { _random_time = static_cast<float>(RandomTime()); }

void Blink_Random::OnUpdate() {
  // A draw of 0 makes the particles play again on the very next update.
  _random_time -= FrameTime::Delta();
  if (_random_time > 0) return;
  if (const Ref<ParticleSystem> particles = GetComponent<ParticleSystem>()) particles->Play();
  _random_time = static_cast<float>(RandomTime());
}

// Bubbles

void BubbleGun::Describe(Fields& f) {
  f("ClipController", ClipController);
  f("Bubbles", Bubbles);
  f("Delay", Delay);
}

// Repeats one shot: the clip starts, and a bubble follows 0.3 s later. With a Delay of 2 a round
// lasts 0.3 + 3 + 2 = 5.3 s.
void BubbleGun::OnWake() {
  _seq = Helper_Tween::ReplaceSequence(this, _seq)
             .AppendCallback({this,
                              [this] {
                                if (ClipController) ClipController->Play(true);
                              }})
             .AppendInterval(0.3f)
             .AppendCallback({this, [this] { NextBubble(); }})
             .AppendInterval(3)
             .AppendInterval(Delay)
             .SetLoops(-1);
}

void BubbleGun::OnDestroy() { _seq = Helper_Tween::ResetSequence(_seq, true); }

void BubbleGun::NextBubble() {
  if (Bubbles.empty()) return;
  // Takes the bubbles in turn and wraps after the last. An empty entry uses up its turn without a
  // bubble.
  _particleIndex = (_particleIndex + 1) % static_cast<int>(Bubbles.size());
  if (const Ref<ParticleSystem>& bubble = Bubbles[_particleIndex]) {
    // Stopping first lets a system that is still running start afresh.
    bubble->Stop();
    bubble->Play();
  }
}

// Once, then a loop

void Idle_Swf_Play_Once_And::Describe(Fields& f) {
  f("PlayOnceSeq", PlayOnceSeq);
  f("LoopSeq", LoopSeq);
}

void Idle_Swf_Play_Once_And::Init() {
  _clipController = GetComponent<VectorClip>();
  // Falls back to the children, inactive ones included, so the clip is found even while its object
  // is switched off.
  if (!_clipController) _clipController = GetComponentInChildren<VectorClip>(Inactive::Include);
}

void Idle_Swf_Play_Once_And::Play() {
  if (!_clipController) Init();
  if (!_clipController) return;
  _animationPlaying = true;
  _clipController->Rewind();
  // An earlier run leaves the clip in loop mode, in which it would not come to the end that
  // OnUpdate waits for.
  _clipController->SetLoopMode(VectorClip::LoopModes::Once);
  _clipController->PlaySequence(PlayOnceSeq);
}

// Watches for the end of the single play and then switches to the loop. Clearing the flag
// afterwards makes the switch happen once per Play.
void Idle_Swf_Play_Once_And::OnUpdate() {
  if (!_animationPlaying || !_clipController || _clipController->IsPlaying()) return;
  _clipController->SetLoopMode(VectorClip::LoopModes::Loop);
  _clipController->PlaySequence(LoopSeq);
  _animationPlaying = false;
}
