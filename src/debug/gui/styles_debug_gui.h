#pragma once

#include <string_view>

#include "base/geometry.h"
#include "engine/gui/gui.h"

/// The sized controls that every debug drawer uses. A unit is a twelfth of the screen's shorter side, measured once
/// so that the menu keeps its size when the window turns or changes.
namespace Styles_Debug_GUI {

inline constexpr float ScrollbarSize = 40;

float SizeCoeff();
float RelativeSize(float value);
const GuiStyle& ButtonStyle();
const GuiStyle& DebugLabelStyle();

/// A tab of a drawer's header row: 1.5 units for each of `width`, half a unit high.
bool DebugHeaderButton(std::string_view text, float width);
/// Only in the full debug mode; otherwise it takes no room and gives false.
bool DebugDevHeaderButton(std::string_view text, float width);
bool DebugGUIButton(std::string_view text);
bool DebugDevGUIButton(std::string_view text);
bool DebugSmallGUIButton(std::string_view text);
bool DebugBigGUIButton(std::string_view text);
/// At `position` in pixels, `size` in units.
bool DebugGUIButton(std::string_view text, Vector2 position, Vector2 size);
void DebugGUILabel(std::string_view text);
void DebugCustomGUILabel(std::string_view text, const GuiStyle& style);
bool DebugGUIToggle(bool value, std::string_view text);
void SetDebugGUIStyle();

/// A drawer's row of header tabs, between `BeginHorizontal` and `EndHorizontal`: a tab that would pass the screen's
/// edge starts a second row, so that the last tabs of a page stay in reach.
class TabRow {
 public:
  TabRow() { Gui::BeginHorizontal(); }
  ~TabRow() { Gui::EndHorizontal(); }
  TabRow(const TabRow&) = delete;
  TabRow& operator=(const TabRow&) = delete;

  /// A header tab of `width` units; pressed.
  bool Tab(std::string_view text, float width);
  /// Only in the full debug mode, and then taking its room.
  bool DevTab(std::string_view text, float width);

 private:
  void Fit(float width);

  float _taken = 0;
};

/// "True" or "False", as the drawers print booleans.
inline const char* Bool(bool value) { return value ? "True" : "False"; }

}  // namespace Styles_Debug_GUI
