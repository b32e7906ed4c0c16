#pragma once

#include <optional>
#include <vector>

#include "cooking/ui/common/state_transform.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "ids/booster_name.h"

class Image;
class ParticleSystem;
class Text;
struct HappyChef_ChangeBoosterTimer;
struct HappyChef_StopBoosterTimer;

/// The dial of a Happy Chef booster that runs down on the stage.
class Timer_Happy_Chef_Boost final : public Component {
 public:
  struct BoosterIcon {
    BoosterName Booster = BoosterName::EcoFood;
    Sprite FillSprite;
    Sprite BackSprite;
    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;
  void KillTween() { _hideTween.Kill(); }
  /// Of the first icon of the booster; none when it has no icon.
  Sprite FindBoosterFillSprite(BoosterName booster) const;
  Sprite FindBoosterBackSprite(BoosterName booster) const;

  std::vector<BoosterIcon> BoosterIcons;
  Ref<Image> Fill;
  Ref<Image> Back;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnChange(const HappyChef_ChangeBoosterTimer& e);
  void OnStop(const HappyChef_StopBoosterTimer& e);

  Tween _hideTween;
  /// The booster whose time the dial shows, while it shows one.
  std::optional<BoosterName> _shown;
};

/// The money counter's text: the amount, a green bonus after it, and a separate "+N" that pops.
class TextEffect final : public Component {
 public:
  void Describe(Fields& f) override;

  void Init(float shakeTime);
  void UpdateText(int count, int boostCount, int addCount, bool shake);
  void SetValues(int count, int boostCount, int addCount, bool shake);
  void UpdateText();
  void RemoveAdding();
  void ResetScale();

  Ref<Text> Money;
  Ref<Text> AddMoney;

 private:
  void SetAdding();

  bool _removeAdding = false;
  float _shakeTime = 0;
  Vector3 _originalTextScale{1, 1, 1};
  Tween _scaleTween;
  int _curCount = 0, _curBoostCount = 0, _curAddCount = 0;
  bool _curShake = false;
};

/// Lifts a cap off and starts a turning, pulsing light behind it.
class Effect_Open_Cap final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void Init();
  void Show();
  void Hide(bool keepParticles);

  Ref<Image> Light;
  Ref<Transform> Cap;
  Ref<Transform> LastCapPos;
  Ref<ParticleSystem> Particles;
  float SpeedScale = 1;

 private:
  void OnDisable() override;
  void StartLight();

  TweenSequence _seq;
  TweenSequence _remSeq;
  /// The light's pulse, which runs beside the turning of `_seq` and stops with it.
  TweenSequence _pulse;
};

/// A heart that pops in and breaks in two, when losing costs a life.
class Anim_Lose_Heart final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override { op("Play", &Anim_Lose_Heart::Play); }
  void Play();

  Ref<Transform> FullHeart;
  Ref<Transform> HalfHeartLeft;
  Ref<Transform> HalfHeartRight;
  /// Plays each time it is shown, so that a window need not call it.
  bool PlayOnEnable = false;

 private:
  void OnEnable() override;
  TweenSequence Break(const Ref<Transform>& half, float direction);

  State_Transform _transformState;
  TweenSequence _seq;
};
