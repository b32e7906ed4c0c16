#pragma once

#include <string>
#include <vector>

#include "cooking/ui/windows/controller_window.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"

class Button;
class CanvasGroup;
class Holder_Particles;
class Image;
class Preview_Reward;
class Setup_Event_Prize;
class Text;
struct Marathon_TimerChange;
struct Social_LoggedInChange;
struct Window_Hide;

namespace MarathonWindows {

/// The start window's bar: each step takes an equal share, filled by the wins between its count and the last.
float ProgressFill(int progress, const std::vector<int>& levelCounts);
/// On a town's map after a level: the window of the streak's state, if one is due. False when none is.
bool TryShowDueWindow();
/// From the map's streak button.
void OpenStartWindow();

}  // namespace MarathonWindows

/// The serve streak on a town's map: the road of its steps, the prizes still to win, the time left, and Play, which
/// leads to the target level.
class Window_Marathon_Start final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void Show();
  void ShowPreview_Reward(int index);

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnTimer(const Marathon_TimerChange& e);
  void OnWindowHide(const Window_Hide& e);
  void OnPlay();
  void PlayRoad();
  void SetIcon(int index, int state);

  Ref<Button> _playButton;
  Ref<Text> _timerText;
  Ref<Image> _progressBar;
  std::vector<Ref<SceneObject>> _prizes, _checks;
  std::vector<Ref<Preview_Reward>> _previews;
  std::vector<Sprite> _lvlStates;
  std::vector<Ref<Image>> _lvlIcons;
  std::vector<Ref<Transform>> _iconMovePoints;
  Ref<CanvasGroup> _movingIcon;
  /// Behind the testers' gate: a win of the target level.
  Ref<Button> _testersWin;
  int _lastEventMinutes = -1;
  TweenSequence _seq;
  int _counter = 0;
  bool _confirm = false;
};

/// A step of the streak reached: take its prize now, or go on for a bigger one.
class Window_Marathon_Choice final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void Show();
  void ShowPrizeBubbleLeft(int index) { ShowBubble(_previewLeft, _previewRight, index); }
  void ShowPrizeBubbleRight(int index) { ShowBubble(_previewRight, _previewLeft, index); }

 private:
  void OnContinue();
  void OnConfirm();
  void ShowBubble(const Ref<Preview_Reward>& bubble, const Ref<Preview_Reward>& other, int index);

  Ref<Button> _confirmButton, _continueButton;
  std::vector<Ref<SceneObject>> _prizeImage, _continueImage;
  std::vector<std::string> _continueLocKey;
  Ref<Text> _continueText;
  Ref<Preview_Reward> _previewLeft, _previewRight;
};

/// "Are you sure?": taking the prize ends the streak.
class Window_Leave_Marathon_Map final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void Show() { Controller().Show(); }

 private:
  void OnWake() override;
  void OnAction();
  void OnClose();

  Ref<Button> _actionButton, _closeButton;
};

/// The prize of the step the streak reached; confirming completes the event with it.
class Window_Marathon_Reward final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void Show();

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnConfirm();
  void UpdateShareButtons();
  void OnLoggedInChange(const Social_LoggedInChange&) { UpdateShareButtons(); }
  void OnShare();

  Ref<Button> _confirmButton, _shareButton, _buttonLogin;
  Ref<Holder_Particles> _winParticles;
  std::vector<Ref<SceneObject>> _openBox, _dudes;
  Ref<Setup_Event_Prize> _eventRewards;
  /// Where the prize's slots fly in from.
  Ref<Transform> _animStartPosition;
  TweenSequence _seq;
};

/// The streak was broken by a loss of the target level; it counts from 0 again.
class Window_Marathon_Fail final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void Show();

 private:
  void OnWake() override;

  Ref<Button> _button;
};

/// Time ran out with a few wins: the consolation, granted as the window closes.
class Window_Marathon_Small_Prize final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void Show();

 private:
  Ref<Button> _confirmButton;
  Ref<Setup_Event_Prize> _eventRewards;
};
