#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class AICharacterFacade;

/// Brown's part at the end of the old fort's painting: the cat walks up to the fort, points, runs back, and the lobby
/// gets its HUD and camera again.
class CustomBrown final : public Component {
 public:
  static constexpr const char* CutsceneKey = "FortressCutscene";
  /// The map's fort stands in the lighthouse's area.
  static constexpr const char* AreaKey = "CH_Lighthouse";
  static constexpr int PointPos = 51;
  static constexpr int BackPos = 50;

  void TriggerStart();
  /// The end of the point.
  void OnPointEnd();
  void OnArrived();

 private:
  Ref<AICharacterFacade> Character() const;
  void TriggerPoint();

  Tween _point;
  bool _isRunning = false;
};

/// Published once the cat is back and the lobby is the player's again.
struct FortressCutSceneCompleted {};
