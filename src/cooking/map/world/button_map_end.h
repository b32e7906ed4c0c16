#pragma once

#include "engine/scene/component.h"

class CanvasGroup;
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

  Ref<SceneObject> _popupMessage, _endIndicator, _toHide;
  Ref<Transform> _chef;
  bool _isPressed = false;
  bool _subscribed = false;
};
