#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class AICharacterFacade;
class AICharAnimationController;
class AICharModelFacade;
class CameraFollowObj;
class MapCharacterPos;

/// Brown's part at the end of the old fort's painting: the cat walks up to the fort, points, runs back, and the lobby
/// gets its HUD and camera again. It sits on the cat's model.
class CustomBrown final : public Component {
 public:
  static constexpr const char* CutsceneKey = "FortressCutscene";
  /// The map's fort stands in the lighthouse's area.
  static constexpr const char* AreaKey = "CH_Lighthouse";
  /// The fort's top and its foot, the last two of that area's places (numbered 51 and 50 there). A number past the
  /// list's end would fall on its last place, and the cat would run back to where it stands.
  static constexpr int PointPos = 4;
  static constexpr int BackPos = 3;

  void Describe(Fields& f) override;

  void TriggerStart();
  /// The end of the point.
  void OnPointEnd();
  void OnArrived();

 private:
  Ref<AICharacterFacade> Character() const;
  void TriggerPoint();

  Ref<AICharModelFacade> _aiCharModelFacade;
  Ref<CameraFollowObj> _cameraFollowObj;
  /// Owned by the character; it lives as long as this model does.
  AICharAnimationController* _animationController = nullptr;
  Ref<MapCharacterPos> _target;
  Tween _point;
  bool _isRunning = false;
};

/// Published once the cat is back and the lobby is the player's again.
struct FortressCutSceneCompleted {};
