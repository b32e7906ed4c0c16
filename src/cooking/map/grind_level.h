#pragma once

#include <string>

#include "base/enum.h"
#include "ids/level_id.h"
#include "utils/cooking/audio_event.h"
#include "utils/cooking/holder_instances.h"

class Button;
class Text;
struct Grind_StateChange;
struct Grind_TimerChange;

/// A wait that spoons or an advert can cut short: its text, its countdown and the two buttons.
class Panel_Base_Restore : public Component {
 public:
  void Describe(Fields& f) override;

  void OpenPanel();
  void ClosePanel() { SetActive(false); }
  void UpdateRestoreText(const std::string& text);
  void UpdateTimerText(const std::string& text) const;
  void UpdateButtonsState() const;
  void PlayAd();

  Ref<Text> RestoreText, TimerText;
  Ref<Button> AdButton, RestoreButton;
  /// Rings when the advert becomes available or goes.
  AudioEvent Audio = AudioEvent::Unknown;

 protected:
  void OnWake() override;
  virtual std::string CooldownAd() const = 0;
  virtual bool ShowAdAvailable() const;
  virtual void Restore() = 0;
  virtual void OnAdFinish(bool completed) = 0;

 private:
  bool _adButtonEnabled = false;
};

/// The wait of a region's endless level, on its node and in its timer window.
class Panel_Grind_Timer final : public Panel_Base_Restore {
 public:
  static constexpr const char* AdWatchLocKey = "MapUI.Window_Level_Timer.WatchAd";
  static constexpr const char* RestoreTimeLocKey = "MapUI.Window_Level_Timer.Description";

 protected:
  void OnWake() override;
  void OnDestroy() override;
  std::string CooldownAd() const override { return "bonus_cooldown"; }
  bool ShowAdAvailable() const override;
  void Restore() override;
  void OnAdFinish(bool completed) override;

 private:
  static std::string City();
  void OnTimerChange(const Grind_TimerChange& e);
  void RefreshRestoreText();

  int _lastTimeMinutes = -1;
  double _totalMinutes = -1;
};

/// A region's endless level on the city map: playable, waiting for its timer, or not yet unlocked.
class GrindLevel final : public Holder_Instances<GrindLevel> {
 public:
  NAMED_MEMBER_ENUM(GrindLevelState, None, Available, Locked, Wait);

  void Describe(Fields& f) override;

  const LevelId& GetLevelId();
  Vector3 Center() const;
  GrindLevelState State() const { return _curState; }
  void SetState(GrindLevelState state);
  const Ref<::Button>& GetButton() const { return _button; }
  void TryInit();
  /// For a level whose look is loaded from a bundle after the map was made.
  void Wire(const Ref<::Button>& button, const Ref<Transform>& root, int regionIndex) {
    _button = button;
    _root = root;
    _regionIndex = regionIndex;
  }

 private:
  void OnStart() override;
  void OnDestroy() override;
  void SetupState();
  void Apply(bool unlocked, bool ready);
  void OnGrindStateChange(const Grind_StateChange& e);
  void OnClick();
  void ShowState();

  Ref<::Button> _button;
  Ref<SceneObject> _activeItem;
  Ref<Transform> _root;
  int _regionIndex = 0;
  Ref<Panel_Grind_Timer> _timerPanel;
  ::RegionId _regionId;
  GrindLevelState _curState = GrindLevelState::None, _prevState = GrindLevelState::None;
  bool _isInited = false, _subscribed = false;
  LevelId _levelId;
};
