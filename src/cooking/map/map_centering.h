#pragma once

#include "base/enum.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Cafe;
class GrindLevel;
class Level;
class LevelId;
class RegionId;
class Scroll_Camera;

/// Points the map's camera at something. `force` jumps instead of gliding. Within one frame a request wins only over
/// those of a lower reason, so that the most important of several features is the one shown.
class Map_Centering final : public Component {
 public:
  /// Of the requests of one frame, the one latest in this list wins.
  NAMED_MEMBER_ENUM(Reasons, None, InitNavigation, Recommendation, LastFinished, LastLevel, BillboardReward, ShowNPS,
                    Billboard, Factory, Tutorial, Task, Replay, Collect, SelectedLevel, Navigation, Diner,
                    UpgragableMap);

  void Describe(Fields& f) override;

  void CenterSelfToTrans(float x, Reasons reason, bool force);
  void CenterSelfToTrans(float x, float y, Reasons reason, bool force, float duration);
  /// A grind level's node or a normal one, as the id says.
  void CenterSelfToLevel(const LevelId& level, float offset, Reasons reason, bool force);
  Ref<Level> CenterSelfToNormalLevel(const LevelId& level, float offset, Reasons reason, bool force);
  Ref<GrindLevel> CenterSelfToGrindLevel(const LevelId& level, float offset, Reasons reason, bool force);
  Ref<Cafe> CenterSelfToCafe(const RegionId& region, float offset, Reasons reason, bool force);
  void CenterSelfToFactory(Reasons reason, bool force);
  float GetSelfCameraPosition();
  bool InProgress() const { return _curTween && _curTween.IsPlaying(); }
  void StopSelf();
  void CenterToStartPosition() { CenterSelfToTrans(StartPosition, Reasons::InitNavigation, false); }

  // On the map that is open, if any.
  static void CenterToTrans(float x, Reasons reason, bool force);
  static void CenterToLevel(const LevelId& level, Reasons reason, bool force) {
    CenterToLevel(level, 0, reason, force);
  }
  static void CenterToLevel(const LevelId& level, float offset, Reasons reason, bool force);
  static Ref<Cafe> CenterToCafe(const RegionId& region, Reasons reason, bool force) {
    return CenterToCafe(region, 0, reason, force);
  }
  static Ref<Cafe> CenterToCafe(const RegionId& region, float offset, Reasons reason, bool force);
  /// On the bakery's own point, if the map has a bakery.
  static void CenterToFactory(Reasons reason, bool force);
  static float GetCameraPosition();

  bool CenterOnStart = false;
  bool CenteringEnabled = true;
  float StartPosition = 0;

 private:
  void OnWake() override;
  void OnStart() override;
  void OnLateUpdate() override { _curReason = Reasons::None; }

  Reasons _curReason = Reasons::None;
  Tween _curTween;
  Ref<Scroll_Camera> _camera_scroll;
};
