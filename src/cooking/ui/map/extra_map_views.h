#pragma once

#include <string>

#include "base/delegate.h"
#include "engine/scene/component.h"
#include "framework/time/time_delta.h"
#include "ids/level_type.h"

class Activate_Animated;
class Button;
class Image;
class Text;
struct ExtraMap_EventActiveChange;
struct ExtraMap_TimerChange;

/// An event map's entry on a city map: its progress, its time left, a mark while it is new, and the way in.
class View_Extra_Map final : public Component {
 public:
  void Describe(Fields& f) override;
  /// `onMain` runs on a tap of the main button, and also on a tap that misses the view when `onMissTap` is set.
  void Init(::LevelType levelType, Action<> onMain, bool onMissTap);
  void UpdateProgress(float progress);
  /// 0 puts the selection away, 1 selects; forced, without the animation.
  void SetState(int state, bool force);

  Ref<Button> MainButton, GoButton;
  Ref<Image> Progress;
  Ref<Text> TimerText;
  Ref<Activate_Animated> Animation;
  Ref<SceneObject> NewEventEffect;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnTimerChange(const ExtraMap_TimerChange& e);
  void OnLanguageChange();
  void Go();
  void OnMain() { _onMain(); }
  bool IsNew() const;

  Action<> _onMain;
  ::LevelType _levelType = ::LevelType::ExtraMap;
  int _lastEventMinutes = -1;
  TimeDelta _lastTime;
  bool _inited = false;
};

/// Shows its view while its event's map can be entered from the map the player is on.
class Container_Extra_Map final : public Component {
 public:
  void Describe(Fields& f) override;

  ::LevelType LevelType = ::LevelType::ExtraMap;
  Ref<View_Extra_Map> Small;
  bool ShowOnAnyMap = false;
  /// For the renovation only: the city whose renovation this entry stands for.
  std::string CheckingCityName;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnActiveChange(const ExtraMap_EventActiveChange& e);
  void Refresh();
  void Select();
  bool IsForThisCity() const;
};

/// The way back from an event map.
class Button_Extra_Map_Back final : public Component {
 private:
  void OnEnable() override;
  void OnDisable() override;
  void Close();

  Ref<Button> _button;
};
