#pragma once

#include <string>

#include "base/geometry.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class GizmoPainter;

/// The map-editing tool: the slopes of the map's guide lines, area names, and the report of an area's decorations
/// with the standing places nearest to them. It reads the areas below its object.
class TestMap final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  /// The guide lines along the map's two slopes, for an editor's view, while `GizmoOnOff` is set: every fifth
  /// line of a family is red, the rest green.
  void DrawGizmos(GizmoPainter& painter) const;
  void Test_SetBaseValue();
  void Test_SetTestEnum();
  float Test_GetAngle() const;
  void GetNewAreaDatas_AddCharPos();
  void GetSpecificAreaDatas_AddCharPos(const std::string& mapKey);
  /// Where the report goes: the data folder, since the game's own folders are not writable.
  static std::string defaultAreaFileName();
  /// The report, as written.
  std::string AreaReport(const std::string& areaKey) const;

  bool GizmoOnOff = false;
  Sprite TargetSprite, WavySprite;
  std::vector<Sprite> TargetSprites;
  float width = 100, height = 0, offset = 0.34f;
  float angle1 = 26, angle2 = 26;
  float xValue1 = 1, yValue1 = 0.3f, xValue2 = 1, yValue2 = 0.3f;
  Ref<Transform> TestObj_0, TestObj_1;
  int Test_OnOff = 0;
  bool isRight = true;
};
