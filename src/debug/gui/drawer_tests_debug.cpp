#include "debug/gui/drawer_tests_debug.h"

#include "cooking/state/core/configs.h"
#include "cooking/state/core/starter_common.h"
#include "debug/gui/controller_debug.h"
#include "debug/gui/drawer_auto_balance_debug.h"
#include "debug/gui/drawer_kitchen_debug.h"
#include "debug/gui/drawer_map_debug.h"
#include "debug/gui/styles_debug_gui.h"
#include "debug/qa/qa_tools.h"
#include "debug/qa/tool_autotest.h"
#include "debug/qa/tool_single_dump.h"
#include "engine/gui/gui.h"
#include "engine/render/screen.h"
#include "engine/scene/application.h"
#include "ids/scene_types.h"

namespace {

float Unit() { return Styles_Debug_GUI::RelativeSize(1); }

/// Every panel of the kitchen drawer lies where the button would.
bool IsKitchenPanelFree() {
  if (!Controller_Debug::HasInstance()) return true;
  const auto* kitchen = dynamic_cast<const Drawer_Kitchen_Debug*>(Controller_Debug::Instance().CurrentDrawer());
  return !kitchen || kitchen->DebugGUIMode() == EDebugGUIModes::Main;
}

template <class T>
void StartTool() {
  if (T* tool = Manager_Tools::FindTool<T>()) tool->Start();
}

bool EntryButton(float x, float y, float width, float height, const char* text) {
  return Styles_Debug_GUI::DebugGUIButton(text, {x, y}, {width, height});
}

}  // namespace

void Drawer_Tests_Debug::Draw() {
  if (!Configs::Current().EnableDebugGUI || Processor_Qa_Tool::Instance().CheckActiveTool()) return;
  const Ref<Starter_Common>& starter = Starter_Common::AbstractInstance();
  if (!starter) return;
  const float unit = Unit(), middle = Screen::Size().y / 2;
  switch (starter->GetSceneType()) {
    case SceneTypes::Start:
      // At the bottom of the left edge, below the drawer's tabs and beside the start screen's own buttons.
      if (EntryButton(0, Screen::Size().y - 3.2f * unit, 2, 1.5f, "Send Dump")) StartTool<Tool_Single_Dump>();
      if (EntryButton(0, Screen::Size().y - 1.7f * unit, 2, 1.5f, "Autotest")) StartTool<Tool_Autotest>();
      break;
    case SceneTypes::StartUp:
    case SceneTypes::Loading:
      if (EntryButton(0, middle, 2, 1.5f, "Send Dump")) StartTool<Tool_Single_Dump>();
      break;
    case SceneTypes::Upgrades:
      // The menu's tab row takes the top, so this stands at the left edge.
      if (EntryButton(0, middle, 2, 1.5f, "Send Dump")) StartTool<Tool_Single_Dump>();
      break;
    case SceneTypes::Map: {
      // Left of the closed auto-balance button, in its row below the top bar's counters, so that the download
      // panel under that row stays clear. An open map panel lies over that place.
      const Vector2 corner = Drawer_Auto_Balance_Debug::ClosedMapCorner();
      if (!Drawer_Auto_Balance_Debug::IsAnyOpen() && !Drawer_Map_Debug::IsPanelOpen() &&
          EntryButton(corner.x - 2.1f * unit, corner.y, 2, 0.6f, "Send Dump"))
        StartTool<Tool_Single_Dump>();
      break;
    }
    case SceneTypes::Kitchen:
      if (IsKitchenPanelFree() && EntryButton(0, 0.6f * unit, 2, 0.6f, "Send Dump")) StartTool<Tool_Single_Dump>();
      break;
    default: break;
  }
}

namespace {

const BootHook AddEntries{BootStage::AfterFirstScene, [] {
                            if (Configs::Current().EnableDebugGUI) Gui::Pass().Add(&Drawer_Tests_Debug::Draw);
                          }};

}  // namespace
