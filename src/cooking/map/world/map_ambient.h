#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/task.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "utils/cooking/holder_instances.h"

class Button;
class CanvasGroup;
class Image;
class Text;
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
