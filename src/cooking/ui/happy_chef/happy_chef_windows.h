#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"
#include "cooking/ui/windows/controller_window.h"
#include "engine/tween/tween.h"
#include "framework/time/time_delta.h"

class Button;
class CanvasGroup;
class Image;
class Text;
class Tooltip;
class VectorClip;
struct HappyChef_ProgressChanged;
struct HappyChef_TimerChanged;
struct Settings_LanguageChange;
struct Window_Appear;
struct Window_Show;

namespace HappyChefViews {

/// The step of a streak; -1 below every step.
int StepOf(int progress);
/// The streak as a share of the event's top step.
float Share(int progress);

}  // namespace HappyChefViews

/// A view of the happy chef's streak that the event's window brings up to date.
class View_Base_Progress : public Component {
 public:
  /// As the streak stood when the last level started.
  virtual void Init() = 0;
  /// To the streak as it stands; forced, at once.
  virtual void UpdateView(bool force) = 0;
};

/// A view of one step of the streak.
class View_Base_Step : public View_Base_Progress {
 public:
  void Describe(Fields& f) override { f("StepIndex", StepIndex); }

  int StepIndex = 0;

 protected:
  bool IsCurrent() const;
  bool IsPrevious() const;
};

/// The streak's bar, from where the last level started to where it stands now.
class Bar_Happy_Chef_Progress final : public View_Base_Progress {
 public:
  void Describe(Fields& f) override;
  void Init() override;
  void UpdateView(bool force) override;

 private:
  void OnDestroy() override { _fill.Kill(); }

  Ref<Image> _bar;
  float _tweenDuration = 2;
  TweenSequence _fill;
};

/// A step's card: the one the streak stands on grows and moves to its mark; a tap tells what it brings.
class View_Happy_Chef_Step final : public View_Base_Step {
 public:
  void Describe(Fields& f) override;
  void Init() override;
  void UpdateView(bool force) override;

 private:
  void OnWake() override;
  void OnDestroy() override { _seq.Kill(); }

  float _coefScale = 1.18f;
  Vector3 _offsetPosition{};
  float _tweenDuration = 2, _delay = 0;
  Ref<Tooltip> _tooltip;
  TweenSequence _seq;
};

/// A step drawn by a clip: it plays forwards as the streak reaches the step and backwards as the streak leaves it.
class View_Happy_Chef_Swf_Step : public View_Base_Step {
 public:
  void Describe(Fields& f) override;
  void Init() override;
  void UpdateView(bool force) override;

 protected:
  /// Forced, the clip stands at once where it ends.
  virtual void ProgressAnimation(bool force);
  virtual void UnProgressAnimation(bool force);

  Ref<VectorClip> _progress;
};

/// A cup with a clip each way: one fills it, the other empties it.
class View_Happy_Chef_Swf_Cup_Step final : public View_Happy_Chef_Swf_Step {
 public:
  void Describe(Fields& f) override;

 private:
  void ProgressAnimation(bool force) override;
  void UnProgressAnimation(bool force) override;

  Ref<VectorClip> _unProgress;
};

/// Lights the bonus glows one after another, the first time the window opens.
class Animation_Happy_Chef_First_Open final : public Component {
 public:
  void Describe(Fields& f) override;
  void Play();

 private:
  void OnWake() override;
  void OnDestroy() override { _seq.Kill(); }

  std::vector<Ref<CanvasGroup>> _bonusGlows;
  float _tweenDuration = 2;
  TweenSequence _seq;
};

/// The happy chef on a town's map: the streak's bar and steps, moving from where the last level started, and Play.
class Window_Happy_Chef final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void Show();

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnWindowShow(const Window_Show& e);
  void UpdateViews(bool force);
  void OnPlay();

  std::vector<Ref<View_Base_Progress>> _progressViews;
  Ref<Button> _playButton;
  Ref<Animation_Happy_Chef_First_Open> _firstAnimation;
  /// Behind the testers' gate: one more win in the streak.
  Ref<Button> _testersWin;
};

/// The happy chef is over.
class Window_Happy_Chef_End final : public Window_Base {
 public:
  void Show();
};

/// The time left of the happy chef, rewritten once a minute and again in a new language.
class Timer_Happy_Chef final : public Component {
 public:
  void Describe(Fields& f) override;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnTimer(const HappyChef_TimerChanged& e);
  void OnLanguage(const Settings_LanguageChange&);

  Ref<Text> _timerText;
  int _lastEventMinutes = -1;
  TimeDelta _lastTime;
};

/// On the level's start window: the bonus of the streak's step plays, as it grew, stands or was lost.
class Animation_Happy_Chef_Icon final : public Component {
 public:
  struct AnimationInfo {
    Ref<VectorClip> SwfController;
    int StepIndex = 0;
    std::string Sequence;
    int StartFrame = 0;
    bool IsPause = false;

    bool IsEmpty() const { return !SwfController || Sequence.empty(); }
    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnWindowAppear(const Window_Appear& e);
  void OnWindowShow(const Window_Show& e);
  void OnProgressChanged(const HappyChef_ProgressChanged& e);
  void OnPlayerStopped(VectorClip& player);
  const AnimationInfo* Find(const std::vector<AnimationInfo>& list, int step) const;

  std::vector<AnimationInfo> _changed, _default, _fail;
  const AnimationInfo* _current = nullptr;
};
