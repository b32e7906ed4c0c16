#pragma once

#include <vector>

#include "base/delegate.h"
#include "engine/scene/component.h"

class Canvas;
class CanvasGroup;
class Mover_State_Path;
class PathMover;
class VectorClip;
struct Tutorial_Finish;

/// Stands at the far end of a city's road: until the city is done it says how many keys are missing, then it leads on
/// to the next city or to the world map.
class Button_Map_End final : public Component {
 public:
  void Describe(Fields& f) override;

  void OnPressed();
  void Setup();

  static bool IsFirstCity();
  static bool IsReadyToWorldMap();
  static bool IsCityCompleteShown();

 private:
  void OnWake() override;
  void OnStart() override { Setup(); }
  void OnDestroy() override;
  void OnPressedHandler();
  void ProcessFirstMapEnd();
  void ProcessCommonMapEnd();
  void GoToWorldMapWithTutorialCheck();
  void OnWorldMapTutorialEnded(const Tutorial_Finish& e);
  void OnFirstGoWorldMap();
  void StartEndAnimation(void (Button_Map_End::*callback)());
  void GoToNextCity();
  void GoToWorldMap();
  /// Runs the stored callback once, with the map's controls given back.
  void EndAnimationFinished();
  void OnEndSwfStopped(VectorClip& clip);
  void AnimSortingSettings();

  Ref<SceneObject> _popupMessage, _endIndicator, _toHide;
  Ref<Transform> _chef;
  /// One of the three is set: the walk away from the road's end.
  Ref<PathMover> _endAnim;
  Ref<Mover_State_Path> _endMover_State_Path;
  Ref<VectorClip> _endSwfAnimation;
  /// Drawn over the map while the walk lasts.
  std::vector<Ref<VectorClip>> _swfClips;
  Ref<Canvas> _animateCanvas;
  int _moveCanvasOrder = 5;
  Action<> _endAnimationCallback;
  bool _isPressed = false;
  bool _subscribed = false;
};
