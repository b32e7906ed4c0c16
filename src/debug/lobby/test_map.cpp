/*
 * Draws two families of sloping guide lines, works out their spacing, renames the map areas below
 * its object and writes a text report on one area's decorations. Test_SetBaseValue turns the
 * angles and the offset into the steps that DrawGizmos reads later. A report starts from an area's
 * name: AreaReport composes the text, which then replaces the file in the data folder.
 */
#include "debug/lobby/test_map.h"

#include <cmath>

#include "base/format.h"
#include "cooking/map/cheats.h"
#include "debug/gui/visualize_tap_selection_editor.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "lobby/map/map_area_facade.h"
#include "lobby/map/placeable_obj_facade.h"
#include "lobby/scene/scene_game.h"
#include "platform/data_folder.h"
#include "platform/file_system.h"
#include "utils/lobby/app_spatial_utils.h"

REGISTER_COMPONENT(TestMap);

namespace {

// The angle fields are in degrees while std::sin and std::tan take radians: 26 degrees become
// about 0.454.
constexpr float DegToRad = 0.017453292f;

}  // namespace

void TestMap::Describe(Fields& f) {
  f("GizmoOnOff", GizmoOnOff);
  f("TargetSprite", TargetSprite);
  f("TargetSprites", TargetSprites);
  f("WavySprite", WavySprite);
  f("width", width);
  f("height", height);
  f("offset", offset);
  f("angle1", angle1);
  f("angle2", angle2);
  f("xValue1", xValue1);
  f("yValue1", yValue1);
  f("xValue2", xValue2);
  f("yValue2", yValue2);
  f("TestObj_0", TestObj_0);
  f("TestObj_1", TestObj_1);
  f("Test_OnOff", Test_OnOff);
  f("isRight", isRight);
}

void TestMap::DescribeOperations(Operations& op) {
  op("Test_SetBaseValue", &TestMap::Test_SetBaseValue);
  op("Test_SetTestEnum", &TestMap::Test_SetTestEnum);
  op("GetNewAreaDatas_AddCharPos", &TestMap::GetNewAreaDatas_AddCharPos);
  op("GetSpecificAreaDatas_AddCharPos", &TestMap::GetSpecificAreaDatas_AddCharPos);
}

void TestMap::DrawGizmos(GizmoPainter& painter) const {
  if (!GizmoOnOff) return;
  const auto color = [](int k) { return k % 5 == 0 ? Color{1, 0, 0, 0.3f} : Color{0, 1, 0, 0.3f}; };
  // Rising to the right from the left, then rising to the left from the right, both from the bottom edge.
  // A zero step, as after setting the base values from a zero offset, would give endless lines: none are drawn.
  const auto count = [](float value) { return std::isfinite(value) ? value : 0.0f; };
  // With the default width 100 and step 1 this gives 300 lines, starting from x = -190 up to 109,
  // each running 300 to the right and 90 up. A step of 0 makes the division infinite, which counts
  // as 0 lines.
  const float a = count(3 * width / xValue1);
  for (int k = 0; k < a; ++k) {
    const Vector3 from{k * xValue1 - 1.9f * width, -height, 0};
    painter.Line(from, from + Vector3{a * xValue1, a * yValue1, 0}, color(k));
  }
  const float b = count(3 * width / xValue2);
  for (int k = 0; k < b; ++k) {
    const Vector3 from{2.4f * width - k * xValue2, -height, 0};
    painter.Line(from, from + Vector3{-b * xValue2, b * yValue2, 0}, color(k));
  }
}

// The offset is the distance between neighbouring lines measured at right angles to them; dividing
// by the sine gives the step along x, and the tangent gives the rise over that step. An offset of
// 0.34 at 26 degrees yields about 0.776 and 0.378. Each x must be set before its y, which is
// computed from it.
void TestMap::Test_SetBaseValue() {
  xValue1 = offset / std::sin(angle1 * DegToRad);
  yValue1 = std::tan(angle1 * DegToRad) * xValue1;
  xValue2 = offset / std::sin(angle2 * DegToRad);
  yValue2 = std::tan(angle2 * DegToRad) * xValue2;
}

void TestMap::Test_SetTestEnum() {
  if (!Cheats::IsEnabled()) return;
  for (const Ref<MapAreaFacade>& area : GetComponentsInChildren<MapAreaFacade>(Inactive::Include)) {
    // Numbers by place among siblings, counted from 1, so the first child becomes Crossroads1 and
    // a sibling that is no area leaves a gap. AreaReport finds areas by name, so renaming changes
    // the key to ask for.
    area->SetName(Format("Crossroads{0}", area->GetTransform().SiblingIndex() + 1));
  }
}

float TestMap::Test_GetAngle() const {
  // A missing object gives 0, which cannot be told from a real angle of 0.
  if (!TestObj_0 || !TestObj_1) return 0;
  return AppUtils::GetAngle1802D(TestObj_0->Position(), TestObj_1->Position());
}

std::string TestMap::defaultAreaFileName() { return DataFolder::PathOf("defaultAreas.text"); }

// An unknown key yields the heading alone, and areas that share the name are all listed.
std::string TestMap::AreaReport(const std::string& areaKey) const {
  std::string report = "阅读所有区域信息\n";
  for (const Ref<MapAreaFacade>& area : GetComponentsInChildren<MapAreaFacade>()) {
    if (area->GetName() != areaKey) continue;
    report += area->GetName() + "\n";
    for (int i = 0; i < area->PlaceableCount(); ++i) {
      const Ref<PlaceableObjFacade>& item = area->placeableObjList[i];
      // The second column is 0 for a decoration that starts switched on and 1 for one that does
      // not. Item 2, on at the start, named Bench and nearest to place 1, is written as 2, 0,
      // Bench, 1 with tabs between.
      report += Format("\t{0}\t{1}\t{2}\t{3}\n", i, item->InitOnOff() ? 0 : 1, item->GetObject().Name(),
                       SceneGame::NearestCharacterPosIndex(*area, item->GetTransform().Position()));
    }
  }
  return report;
}

void TestMap::GetNewAreaDatas_AddCharPos() { GetSpecificAreaDatas_AddCharPos(SceneGame::SetNewMap()); }

void TestMap::GetSpecificAreaDatas_AddCharPos(const std::string& mapKey) {
  if (!Cheats::IsEnabled()) return;
  // Composed whole before anything is written, so a failure leaves the old file.
  const std::string report = AreaReport(mapKey);
  // The file name does not depend on the key, so each report replaces the one before.
  FileSystem::Current().WriteAtomically(defaultAreaFileName(), report);
  Log::Write(LogTag::Common, LogType::Log, {}, "TestMap: the area report is in " + defaultAreaFileName());
}
