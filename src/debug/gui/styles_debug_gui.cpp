#include "debug/gui/styles_debug_gui.h"

#include <algorithm>
#include <optional>

#include "base/singleton.h"
#include "debug/gui/controller_debug.h"
#include "engine/render/screen.h"

namespace Styles_Debug_GUI {

namespace {

struct Cache {
  float SizeCoeff = -1;
  std::optional<GuiStyle> Button, Label;
};

Cache& Cached() { return Global<Cache>(); }

GuiStyle Sized(float width, float height) {
  GuiStyle style = ButtonStyle();
  style.Width = width;
  style.Height = height;
  return style;
}

}  // namespace

float SizeCoeff() {
  float& coeff = Cached().SizeCoeff;
  if (coeff < 0) coeff = static_cast<float>(std::min(Screen::Width(), Screen::Height()));
  return coeff;
}

float RelativeSize(float value) { return SizeCoeff() * value / 12; }

const GuiStyle& ButtonStyle() {
  std::optional<GuiStyle>& style = Cached().Button;
  if (!style) style = GuiStyle{.FontSize = static_cast<float>(static_cast<int>(RelativeSize(0.3f)))};
  return *style;
}

const GuiStyle& DebugLabelStyle() {
  std::optional<GuiStyle>& style = Cached().Label;
  if (!style) style = GuiStyle{.FontSize = ButtonStyle().FontSize};
  return *style;
}

bool DebugHeaderButton(std::string_view text, float width) {
  return Gui::Button(text, Sized(RelativeSize(1.5f) * width, RelativeSize(0.5f)));
}

bool DebugDevHeaderButton(std::string_view text, float width) {
  return Controller_Debug::Instance().IsFullDebug() && DebugHeaderButton(text, width);
}

bool DebugGUIButton(std::string_view text) { return Gui::Button(text, Sized(0, RelativeSize(1))); }

bool DebugDevGUIButton(std::string_view text) {
  return Controller_Debug::Instance().IsFullDebug() && DebugGUIButton(text);
}

bool DebugSmallGUIButton(std::string_view text) { return Gui::Button(text, Sized(0, RelativeSize(0.75f))); }

bool DebugBigGUIButton(std::string_view text) { return Gui::Button(text, Sized(0, RelativeSize(2))); }

bool DebugGUIButton(std::string_view text, Vector2 position, Vector2 size) {
  return Gui::Button({position.x, position.y, RelativeSize(size.x), RelativeSize(size.y)}, text, ButtonStyle());
}

void DebugGUILabel(std::string_view text) {
  GuiStyle style = DebugLabelStyle();
  style.Height = RelativeSize(1);
  // On a backing, since a label stands over the game's own busy screens.
  style.Background = Color{0.1f, 0.1f, 0.12f, 0.8f};
  Gui::Label(text, style);
}

void DebugCustomGUILabel(std::string_view text, const GuiStyle& style) {
  GuiStyle sized = style;
  sized.Height = RelativeSize(0.4f);
  Gui::Label(text, sized);
}

bool DebugGUIToggle(bool value, std::string_view text) {
  return Gui::Toggle(value, text, {.FontSize = ButtonStyle().FontSize, .Height = RelativeSize(0.4f)});
}

void TabRow::Fit(float width) {
  const float needed = RelativeSize(1.5f) * width + 4;
  if (_taken > 0 && _taken + needed > static_cast<float>(Screen::Width())) {
    Gui::EndHorizontal();
    Gui::BeginHorizontal();
    _taken = 0;
  }
  _taken += needed;
}

bool TabRow::Tab(std::string_view text, float width) {
  Fit(width);
  return DebugHeaderButton(text, width);
}

bool TabRow::DevTab(std::string_view text, float width) {
  if (!Controller_Debug::Instance().IsFullDebug()) return false;
  Fit(width);
  return DebugDevHeaderButton(text, width);
}

void SetDebugGUIStyle() { Gui::SetScrollbarSize(ScrollbarSize); }

}  // namespace Styles_Debug_GUI
