#pragma once

#include <string>
#include <vector>

#include "engine/animation/vector_clip.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

/// Plays the vector clip of its object again and again, with a nap in between.
class Animator_Swf_Sleep : public Component {
 public:
  void Describe(Fields& f) override;

  void SetupSequence();
  /// Of one play; none without a clip.
  float GetAnimDuration() const;
  void PlayOnDemand() { Clip().Play(); }
  /// Rests on the last frame until the next turn.
  void Stop();
  /// The same, with no next turn.
  void StopAndReset();
  void Pause() { StopAndReset(); }
  void Resume();

  float MinSleep = 0.75f;
  float MaxSleep = 1.5f;
  /// Plays once when enabled, and after that only on demand.
  bool OnDemand = false;

 protected:
  void OnEnable() override { SetupSequence(); }
  virtual void BeforePlay() {}

 private:
  void OnDisable() override { _seq.Kill(); }
  VectorClip& Clip() const { return *GetComponent<VectorClip>(); }
  void PlayAnim();

  TweenSequence _seq;
  bool _hasPlayed = false;
};

/// Turns up somewhere else on the screen for each play, facing the middle.
class Animator_Swf_Random_Teleport_And_Sleep final : public Animator_Swf_Sleep {
 public:
  void Describe(Fields& f) override;

  bool DisableY = false;
  Ref<Transform> Anchor;

 private:
  void OnEnable() override;
  void BeforePlay() override;

  float _baseScaleX = 1;
  Vector2 _visibleSize;
};

/// Plays a clip after a delay, and again after each pause.
class Animation_Delayed_Loop final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<VectorClip> Animation;
  float StartDelay = 0;
  float DelayBetweenIterations = 0;

 private:
  void OnStart() override;
  void OnUpdate() override;

  float _timeLeft = 0;
};

/// Keeps a playing clip within a range of frames, and stops it at the end of that.
class Animation_Crop_Swf final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<VectorClip> SwfClipController;
  int MinFrame = 0;
  int MaxFrame = 0;

 private:
  void OnUpdate() override;
};

/// Plays sequences of its object's clip one after the other, until it comes to one that loops.
class Window_Swf_Controller_For final : public Component {
 public:
  struct SequenceInfo {
    std::string NameSequence;
    float RateScale = 1;
    VectorClip::PlayModes PlayMode{};
    VectorClip::LoopModes LoopMode{};
    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;

  std::vector<SequenceInfo> InfoSequences;
  bool ReplayOnEnabled = false;

 private:
  void OnWake() override { _clip = GetComponent<VectorClip>(); }
  void OnEnable() override;
  void OnStart() override { Begin(0, true); }
  void OnUpdate() override;
  void Begin(size_t index, bool force);

  Ref<VectorClip> _clip;
  size_t _currentIndex = 0;
};
