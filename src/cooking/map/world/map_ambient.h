#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/task.h"
#include "cooking/utils/pool.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "utils/cooking/holder_instances.h"

class Button;
class Camera;
class CanvasGroup;
class Image;
class ParticleSystem;
class PathMover;
class Text;
class VectorClip;
struct Pause_OnPauseChanged;

/// Goes out by `Offset` and back, pausing a moment at each end, for as long as it is shown.
class Animation_Local_Move final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void Play();
  void SetupStartPosFromSceneObjectPos();

  Vector3 StartPos, Offset{-50, 0, 0};
  float Duration = 1.5f, StartDelay = 0;
  ::Ease UsedEase = ::Ease::InOutQuad;

 private:
  void OnUpdate() override;
  void OnDisable() override;

  bool _inited = false;
  TweenSequence _seq;
  Vector3 _startLocalPosition;
};

/// Turns by `Offset` and back, and holds still while the game is paused.
class Animation_Local_Rotate final : public Component {
 public:
  void Describe(Fields& f) override;

  void Reinit();

  Vector3 Offset{-50, 0, 0};
  float Duration = 1.5f, BeetweenDelay = 0.5f;
  ::Ease RotationEase = ::Ease::OutSine;
  bool PingPong = true, Loop = true;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnPauseChanged(const Pause_OnPauseChanged& e);

  TweenSequence _seq;
  Vector3 _startLocalRotation;
};

/// Drifts to the right across the sky at an even speed, and starts over from `StartPoint`.
class Loop_Move_Sky final : public Component {
 public:
  void Describe(Fields& f) override;

  Vector3 StartPoint;
  float Distance = 10000, Time = 10;

 private:
  void OnStart() override;
  void OnDisable() override;
  void Restart();

  TweenSequence _seqStart, _seq;
};

/// A sign that lights and goes out in turn.
class Neon final : public Component {
 public:
  void Describe(Fields& f) override;

  void SetSprite();
  void PreCheckInit();
  void CalcNextWait();

  /// Switches the image off rather than changing its picture, and shows `OffObject` while unlit.
  bool OnOffHide = false;
  Sprite OffSprite;
  Ref<SceneObject> OffObject;
  float LightingTimeInterval = 2.3f, OffTimeInterval = 1.5f, StartTimeOffset = 0.3f;

 private:
  void OnEnable() override;
  void OnDisable() override;
  Task<> Blink();

  Ref<Image> _image;
  Sprite _onSprite;
  bool _hasOnSprite = false;
  bool _lightNow = true;
  AnyTask _blink;
  bool _blinking = false;
  float _nextWait = 0;
};

/// A tap on an animal shows one of its pictures for a moment.
class CatAnim final : public Component {
 public:
  void Describe(Fields& f) override;

  void ShowRandomImage();
  void PlayShowAnim(const Ref<CanvasGroup>& image);

  std::vector<Ref<CanvasGroup>> Images;
  Ref<::Button> Button;

 private:
  void OnWake() override;
  void OnDestroy() override;

  TweenSequence _seq;
};

/// Says one of its phrases in a bubble when tapped; one bubble is open on the map at a time.
class Phrases_Crowd final : public Holder_Instances<Phrases_Crowd> {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void Show();
  void Hide();
  bool NowActive() const { return !_canShow; }

  /// The phrases are this key followed by 0 up to `PhrasesCount` - 1.
  std::string LocKey;
  int PhrasesCount = 1;
  Ref<CanvasGroup> Bubble;
  Ref<::Text> Text;

 private:
  void OnDestroy() override;

  TweenSequence _seq;
  bool _canShow = true;
};

/// A figure that walks in along one path, stops, turns round and walks out along another, now and then.
class Controller_Elephant_Animation final : public Component {
 public:
  void Describe(Fields& f) override;

  bool CheckDescription() const;
  void OnMoveInComplete();
  void OnMoveOutComplete();

  Ref<VectorClip> SwfController;
  Ref<PathMover> InMover, OutMover;
  float Interval = 10;
  int StayTime = 2;
  float TurnAnimTime = 1;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void Play(const char* sequence);
  void WalkIn();

  TweenSequence _seq;
};

/// Carved faces that light up one after another, then all together, for as long as they are shown.
class Animation_Halloween_Faces final : public Component {
 public:
  void Describe(Fields& f) override;

  std::vector<Ref<CanvasGroup>> Faces;
  float TweenDuration = 5;

 private:
  void OnEnable() override { StartAnim(); }
  void OnDisable() override { StopAnim(); }
  void StartAnim();
  void StopAnim();

  TweenSequence _seqStepByStep;
};

/// The building clip that a restaurant borrows from the map's pool while its picture moves on a stage.
class Anim_Building final : public Component, public IPoolHandler {
 public:
  void Register() override { Pool::Register(this); }
  void Init() override;
  void Deinit() override;
  /// Draws it at that place among its neighbours.
  void Prepare(int sortingOrder);
};

/// Keeps a snowfall around the camera: flakes that drift out of its band come back in on the other side.
class SnowEffect final : public Component {
 public:
  /// Frames skipped between two wraps: the drift is slow and a wrap walks every flake.
  static constexpr int ParticlesUpdateInterval = 6;

  void InitializeIfNeeded();

 private:
  void OnWake() override;
  void OnLateUpdate() override;

  Ref<ParticleSystem> _system;
  Ref<Camera> _camera;
  int _framesLeft = 0;
};

/// Plays its clip again at a random place on the screen each time it ends.
class Swf_Change_Position final : public Component {
 public:
  /// The first play waits a whole number of seconds below this, so that copies do not start together.
  static constexpr int SpawnDeltaTime = 3;

  void Init();
  void Play(Vector3 position);
  void OnStopPlayingCallback(VectorClip& clip);

 private:
  void OnWake() override;
  void OnDestroy() override;

  /// In [0, max), from a stream of its own: scenery that wanders by itself must not move the game's seeded draws.
  int Draw(int max);

  Ref<Camera> _camera;
  Ref<VectorClip> _clip;
  uint32_t _state = 1;
};

/// Makes the particle system beside it twinkle now and then, a whole number of seconds apart.
class Blink_Random final : public Component {
 public:
  /// A fresh wait, from 0 to 4 seconds.
  static int RandomTime();

 private:
  void OnStart() override;
  void OnUpdate() override;

  float _random_time = 0;
};

/// A bubble gun: the gun fires, and its bubbles rise from each of `Bubbles` in turn.
class BubbleGun final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<VectorClip> ClipController;
  std::vector<Ref<ParticleSystem>> Bubbles;
  /// Added to the three seconds between two shots.
  float Delay = 0;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void NextBubble();

  TweenSequence _seq;
  int _particleIndex = -1;
};

/// Plays one sequence of its clip once, then settles into another on a loop.
class Idle_Swf_Play_Once_And final : public Component {
 public:
  void Describe(Fields& f) override;

  void Init();
  void Play();

  std::string PlayOnceSeq, LoopSeq;

 private:
  void OnWake() override { Init(); }
  void OnUpdate() override;

  Ref<VectorClip> _clipController;
  bool _animationPlaying = false;
};
