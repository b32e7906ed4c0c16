#pragma once

#include <string>
#include <vector>

#include "base/task.h"
#include "cooking/ui/windows/controller_window.h"
#include "engine/tween/tween.h"

class Activate_Animated;
class Button;
class Holder_Particles;
class Image;
class Setup_Event_Prize;
class Text;
struct CharityEvent_EventActiveChange;
struct CharityEvent_EventChange;
struct CharityEvent_TimerChange;
struct Connection_Change;
struct Settings_LanguageChange;
struct Social_LoggedInChange;
struct Window_Hide;

namespace CharityWindows {

/// The icon's fill: a drive that has barely begun still shows a sliver.
float IconFill(float fraction);
/// Whether the open map is a town the drive does not count.
bool IsWrongCity();

}  // namespace CharityWindows

/// The drive's icon on a town's map bar: the shared total's fill, the time left, and marks for a due reward, no
/// connection or a town that does not count.
class View_Charity_Event final : public Component {
 public:
  void Describe(Fields& f) override;

  void Init(Action<> onClick);
  void UpdateProgress(float fraction);
  void UpdateEventTimer(const CharityEvent_TimerChange& e);

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnTimer(const CharityEvent_TimerChange& e) { UpdateEventTimer(e); }
  void OnLanguage(const Settings_LanguageChange&) { _lastMinutes = -1; }
  void OnConnection(const Connection_Change&) { UpdateMarks(); }
  void OnEventChange(const CharityEvent_EventChange&) { UpdateMarks(); }
  void UpdateMarks();

  Ref<Button> _mainButton;
  Ref<Image> _progress;
  Ref<Text> _timerText;
  Ref<SceneObject> _newEventEffect, _noConnectionImage, _wrongCityImage, _rewardImage;
  int _lastMinutes = -1;
};

/// Holds the drive's icon; opens the drive's window from it.
class Container_Charity_Event final : public Component {
 public:
  void Describe(Fields& f) override;
  void OpenInfoWindow();

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnActiveChange(const CharityEvent_EventActiveChange&) { UpdateState(); }
  void OnEventChange(const CharityEvent_EventChange&) { UpdateState(); }
  void UpdateState();

  Ref<View_Charity_Event> _view;
};

/// The drive on a town's map: the shared total against its steps, the player's wins, each step's prize in a
/// bubble, and the claim of what is due.
class Window_Charity_Event final : public Window_Base {
 public:
  static constexpr const char* ConfirmButtonClaimLoc = "MapUI.Window_Charity_Event.ClaimButton";
  static constexpr const char* ConfirmButtonDoneLoc = "MapUI.Window_Charity_Event.OkButton";
  static constexpr const char* PlayerProgressLoc = "MapUI.Window_Charity_Event.PlayerProgress";
  static constexpr const char* GlobalProgressLoc = "MapUI.Window_Charity_Event.TotalProgress";

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void Show();
  void SetupUI();
  void ShowHolder(int step);
  void HideHolder() { HideHolder(-1); }
  void OnConfirmButton();
  void ShowHelp();

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnTimer(const CharityEvent_TimerChange& e);
  void OnConnection(const Connection_Change&) { SetupUI(); }
  void OnWindowHide(const Window_Hide& e);
  void HideHolder(int thenShow);
  Task<> Counter();

  Ref<Image> _progressBar;
  Ref<Text> _progressPercent;
  Ref<Transform> _holder;
  Ref<Setup_Event_Prize> _prizeSetup;
  std::vector<Ref<SceneObject>> _rewardLevels, _collectedRewardLevels, _availableRewards, _readyToReceiveRewards;
  std::vector<Ref<Transform>> _holderPoss;
  float _holderMinWidth = 240, _rewardSlotSize = 145;
  Ref<Button> _helpButton, _confirmButton;
  Ref<SceneObject> _noInternetIcon, _wrongCityIcon, _defaultDescText, _cityLimitDescText;
  Ref<Text> _progressText, _progressHint, _globalProgressText, _confirmButtonText, _timerText;
  Ref<Transform> _smallRibbon;
  /// Behind the testers' gate: a won level for the drive.
  Ref<Button> _testersWin;

  int _shownStep = -1;
  bool _holderShown = false, _interactable = true, _confirmPressed = false;
  int _lastMinutes = -1;
  std::string _eventName;
  TweenSequence _holderSeq;
  Task<> _counter;
};

/// Announces the drive: the whole of its prizes and the total it aims at. Closing it counts as taking part.
class Window_Charity_Event_Start final : public Window_Base {
 public:
  static constexpr const char* TargetValueTextLoc = "MapUI.Window_Charity_Event_Start.TargetValue";

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void SetupUI();
  void Hide() { Controller().Hide(); }
  void ShowHelp();

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnActiveChange(const CharityEvent_EventActiveChange&);
  void OnTimer(const CharityEvent_TimerChange& e);
  void OnWindowHide(const Window_Hide& e);

  Ref<Button> _confirmButton, _helpButton;
  Ref<Text> _timerText, _targetValueText;
  Ref<Setup_Event_Prize> _eventRewards;
  int _lastMinutes = -1;
};

/// The steps reached since the last claim; closing it claims them.
class Window_Charity_Event_Reward final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void SetupUI();
  void SetupReward();
  void UpdateShareButton();
  void OnShareClick();
  void Hide();

 private:
  void OnWake() override;
  void OnStart() override { SetupReward(); }
  void OnDestroy() override;
  void OnLoggedInChange(const Social_LoggedInChange&) { UpdateShareButton(); }

  Ref<Button> _confirmButton, _shareButton, _buttonLogin;
  Ref<Holder_Particles> _winParticles;
  Ref<Setup_Event_Prize> _eventRewards;
  /// Where the prize's slots fly out from.
  Ref<Transform> _animStartPosition;
  Ref<SceneObject> _smallRewardBg, _bigRewardBg;
  TweenSequence _seq;
  bool _claimed = false;
};

/// The drive's rules and all of its prizes, with a link to the page about the cause.
class Window_Charity_Event_Help final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void SetupUI();
  void GoToInfoPage();
  void Hide() { Controller().Hide(); }

 private:
  void OnWake() override;

  Ref<Button> _confirmButton, _infoButton;
  Ref<Setup_Event_Prize> _eventRewards;
};
