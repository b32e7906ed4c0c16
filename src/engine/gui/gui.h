#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/geometry.h"
#include "base/signal.h"

/// How one control of a debug menu looks. Sizes are screen pixels, and 0 leaves the choice to the control.
struct GuiStyle {
  float FontSize = 0;
  float Width = 0;
  float Height = 0;
  /// In place of the content colour.
  std::optional<Color> TextColor = {};
  /// Behind a label.
  std::optional<Color> Background = {};
  bool AlignRight = false;
};

/// Immediate-mode controls for debug menus, drawn over everything else. They are declared anew in each pass and stack
/// downwards from the top left; rectangles here count from there too. Every `Begin` needs its `End`. Texts may hold
/// the tags "<b>" and "<i>", which one font cannot show and so are left out, and "<color=red>" (a name or #RRGGBB),
/// which colours the control.
namespace Gui {

/// Raised once a frame, and only then may controls be declared. Without listeners the GUI costs nothing.
Signal<>& Pass();

/// The captions of the buttons and labels of the last pass, markup left out, so that a script can read the menus.
const std::vector<std::string>& LastPassTexts();
/// Where the last pass put the first button or label of exactly this caption, so that a script can press it, and
/// the colour of its text.
struct Placed {
  Rect Area;
  Color TextColor;
};
std::optional<Placed> LastPassPlace(std::string_view caption);
std::optional<Rect> LastPassArea(std::string_view caption);

/// True in the pass that follows the click.
bool Button(std::string_view text, GuiStyle style = {});
bool Button(const Rect& area, std::string_view text, GuiStyle style = {});
void Label(std::string_view text, GuiStyle style = {});
/// Gives the new value.
bool Toggle(bool value, std::string_view text, GuiStyle style = {});
void Space(float pixels);
/// A dark backing for the controls that follow.
void Box(const Rect& area);

/// Controls without a width of their own share what is left of the row.
void BeginHorizontal();
void EndHorizontal();
void BeginVertical(float width = 0);
void EndVertical();
void BeginArea(const Rect& area);
void EndArea();
/// Without a height it takes the rest of its area. Gives the new scroll position.
Vector2 BeginScrollView(Vector2 position, float height = 0);
void EndScrollView();
/// An area with a backing and a bar to drag it by. Gives where it is now.
Rect BeginWindow(int id, const Rect& area, std::string_view title);
void EndWindow();

/// These hold until they are set again.
void SetContentColor(const Color& color);
void SetScrollbarSize(float pixels);

}  // namespace Gui
