/*
 * Lays out immediate-mode controls on top of Dear ImGui and runs one pass over them per frame.
 * RunPass opens a window the size of the screen and raises the Pass signal, whose listeners call
 * the functions of Gui. These take room and identities from the innermost group of a stack; a
 * Begin function pushes a group and its End pops it, so an empty stack means that no pass is
 * running. Captions and places are gathered along the way and handed over at the end of the pass
 * for the LastPass functions to read.
 */
#include "engine/gui/gui.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <vector>

#include "base/console.h"
#include "base/exception.h"
#include "base/singleton.h"
#include "engine/gui/gui_surface.h"
#include "engine/render/screen.h"
#include "engine/scene/frame_loop.h"

namespace {

constexpr float DefaultFontSize = 27;
constexpr ImGuiWindowFlags Fixed = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
                                   ImGuiWindowFlags_NoScrollWithMouse;

ImVec2 ToIm(Vector2 v) { return {v.x, v.y}; }
Vector2 FromIm(ImVec2 v) { return {v.x, v.y}; }

/// A row or column that is being filled.
struct Group {
  bool IsRow = false;
  float Width = 0;
  // Controls declared so far. It numbers their identities and tells Reserve whether a row has
  // begun.
  int Count = 0;
  /// For a row: what its controls take, which gives the share that the next pass hands out.
  ImGuiID Id = 0;
  float Share = 0;
  float Taken = 0;
  int Sharers = 0;
  /// For an area: where the flow around it goes on.
  Vector2 Resume;
};

struct GuiState {
  Signal<> Pass;
  Ref<GuiSurface> Surface;
  std::vector<Group> Groups;
  Color ContentColor;
  std::vector<std::string> Texts, LastTexts;
  /// Where each of `Texts` stood, and in which colour.
  std::vector<Gui::Placed> Areas, LastAreas;
};

GuiState& State() { return Global<GuiState>(); }

void RequirePass() {
  if (State().Groups.empty()) throw InvalidOperationException("GUI controls can only be declared in a GUI pass");
}

Group& Current() {
  RequirePass();
  return State().Groups.back();
}

/// Controls are told apart by their place, since texts repeat and change.
ImGuiID NextId() {
  // The identity comes from the group's id plus the control's number, so a control that appears or
  // vanishes shifts the identity of those after it in the group. Reserve has to run before this,
  // as it needs the count without the new control.
  Group& group = Current();
  return ImGui::GetCurrentWindow()->GetID(static_cast<int>(group.Id + group.Count++));
}

/// Makes room for the next control and gives its width.
float Reserve(float width) {
  Group& group = Current();
  if (!group.IsRow) return width > 0 ? width : group.Width;
  if (group.Count > 0) ImGui::SameLine();
  group.Taken += width + (group.Count > 0 ? ImGui::GetStyle().ItemSpacing.x : 0);
  group.Sharers += width <= 0;
  return width > 0 ? width : group.Share;
}

void Open(Group group) {
  // A group that brings no id takes the next one of its parent, so this must happen before the
  // push.
  group.Id = group.Id ? group.Id : NextId();
  State().Groups.push_back(group);
}

Group Close() {
  // The bottom group belongs to RunPass, so a surplus End in a listener cannot pop it.
  if (State().Groups.size() < 2) throw InvalidOperationException("A GUI group was ended that was not begun");
  const Group group = Current();
  State().Groups.pop_back();
  return group;
}

// The id 1 can be the same for each window, because ImGui mixes the window's own identity into
// what NextId asks for. Being nonzero, it also needs no parent group.
void OpenWindowColumn() { State().Groups.push_back({.Width = ImGui::GetContentRegionAvail().x, .Id = 1}); }

void Claim(ImRect area) {
  // Parts that are scrolled or clipped out of view are not claimed, so the pointer is not caught
  // where nothing shows.
  area.ClipWithFull(ImGui::GetCurrentWindow()->ClipRect);
  State().Surface->Claim(Rect::FromMinMax(FromIm(area.Min), FromIm(area.Max)));
}

void ClaimLastItem() { Claim({ImGui::GetItemRectMin(), ImGui::GetItemRectMax()}); }

/// The text without its tags, and the colour that a colour tag asks for.
struct Marked {
  std::string Text;
  std::optional<Color> Tint;
};

std::optional<Color> NamedColor(std::string_view name) {
  static constexpr std::pair<std::string_view, Color> Names[] = {
      {"red", {1, 0.25f, 0.25f, 1}},   {"green", {0.3f, 1, 0.3f, 1}},   {"blue", {0.4f, 0.6f, 1, 1}},
      {"yellow", {1, 0.92f, 0.2f, 1}}, {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
      {"grey", {0.6f, 0.6f, 0.6f, 1}}, {"gray", {0.6f, 0.6f, 0.6f, 1}}, {"orange", {1, 0.6f, 0.1f, 1}}};
  for (const auto& [known, color] : Names) {
    if (name == known) return color;
  }
  if (name.size() == 7 && name[0] == '#') {
    const auto hex = [&](size_t at) {
      return static_cast<uint8_t>(std::stoi(std::string(name.substr(at, 2)), nullptr, 16));
    };
    try {
      // "#FF8000" gives the bytes 255, 128 and 0. When stoi finds no number in a pair it throws,
      // and the text falls back to its usual colour.
      return Color::FromBytes(hex(1), hex(3), hex(5));
    } catch (const std::exception&) {
    }
  }
  return std::nullopt;
}

Marked Markup(std::string_view text) {
  Marked marked;
  marked.Text.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    // Only known tags are removed; any other "<" is copied as text, so "<b>x</b> <3" becomes "x
    // <3". The colour applies to the whole control, which is why the first one that NamedColor
    // knows wins and later ones are just dropped.
    const size_t end = text[at] == '<' ? text.find('>', at) : std::string_view::npos;
    const std::string_view tag = end == std::string_view::npos ? std::string_view() : text.substr(at + 1, end - at - 1);
    if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/color") {
      at = end + 1;
    } else if (tag.starts_with("color=")) {
      if (!marked.Tint) marked.Tint = NamedColor(tag.substr(6));
      at = end + 1;
    } else {
      marked.Text += text[at++];
    }
  }
  return marked;
}

Color TextColor(const GuiStyle& style, const std::optional<Color>& tint) {
  return tint ? *tint : style.TextColor ? *style.TextColor : State().ContentColor;
}

/// Sets the identity, font and colour of one control for as long as it lives.
struct Styled {
  explicit Styled(const GuiStyle& style, std::optional<Color> tint = {}) {
    const Color& color = TextColor(style, tint);
    // Pushed as it is, without hashing it again. The font scale set next also governs
    // CalcTextSize, so text must be measured while this object lives: the default is 27 / 39,
    // about 0.69 of the rasterised size.
    ImGui::PushOverrideID(NextId());
    ImGui::SetWindowFontScale((style.FontSize > 0 ? style.FontSize : DefaultFontSize) / GuiSurface::FontSize);
    ImGui::PushStyleColor(ImGuiCol_Text, {color.r, color.g, color.b, color.a});
  }
  ~Styled() {
    ImGui::PopStyleColor();
    ImGui::SetWindowFontScale(1);
    ImGui::PopID();
  }
};

std::string Caption(std::string_view text) {
  State().Surface->WantGlyphs(text);
  // ImGui takes the identity from "###" onwards and shows only what stands before it. The caption
  // can therefore change without the control losing its state, and the pushed id keeps controls
  // apart.
  return std::string(text) + "###";
}

/// Breaks a caption at blanks into lines that fit `width`, so that a long one shows whole rather than cut.
std::string Wrapped(const std::string& text, float width) {
  const float room = width - 2 * ImGui::GetStyle().FramePadding.x;
  if (width <= 0 || ImGui::CalcTextSize(text.c_str()).x <= room) return text;
  std::string wrapped, line;
  size_t at = 0;
  while (at <= text.size()) {
    const size_t end = std::min(text.find_first_of(" \n", at), text.size());
    const std::string word = text.substr(at, end - at);
    const std::string longer = line.empty() ? word : line + ' ' + word;
    // A word that is too wide by itself still gets a line of its own, since an empty line is never
    // broken off. If only two words fit, "Save all now" becomes "Save all" and "now".
    if (!line.empty() && ImGui::CalcTextSize(longer.c_str()).x > room) {
      wrapped += line + '\n';
      line = word;
    } else {
      line = longer;
    }
    if (end < text.size() && text[end] == '\n') wrapped += std::exchange(line, {}) + '\n';
    at = end + 1;
  }
  return wrapped + line;
}

bool PutButton(std::string_view text, const GuiStyle& style, Vector2 size) {
  const Marked marked = Markup(text);
  const Styled styled(style, marked.Tint);
  // Buttons and labels add one entry each to Texts and Areas in the same order, because
  // LastPassPlace pairs the two lists by index.
  State().Texts.emplace_back(marked.Text);
  const std::string caption = Wrapped(marked.Text, size.x);
  // A caption of more lines than the button holds makes it taller.
  size.y = std::max(size.y, ImGui::CalcTextSize(caption.c_str()).y + 2 * ImGui::GetStyle().FramePadding.y);
  const bool clicked = ImGui::Button(Caption(caption).c_str(), ToIm(size));
  State().Areas.push_back({Rect::FromMinMax(FromIm(ImGui::GetItemRectMin()), FromIm(ImGui::GetItemRectMax())),
                           TextColor(style, marked.Tint)});
  ClaimLastItem();
  return clicked;
}

/// Places something absolutely, without disturbing the flow of the rest.
struct Detour {
  explicit Detour(Vector2 to) : _window(ImGui::GetCurrentWindow()), _from(_window->DC.CursorPos) {
    ImGui::SetCursorPos(ToIm(to));
  }
  // Without this the next control of the flow would follow the one placed absolutely.
  ~Detour() { _window->DC.CursorPos = _from; }

 private:
  ImGuiWindow* _window;
  ImVec2 _from;
};

void RunPass() {
  GuiState& state = State();
  if (state.Pass.IsEmpty()) {
    // Cleared as well, so that a script does not find buttons of menus that are gone.
    state.LastTexts.clear();
    state.LastAreas.clear();
    if (state.Surface) state.Surface->DestroyObject();
    return;
  }
  if (!state.Surface) state.Surface = GuiSurface::Create();
  state.Surface->BeginPass();
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize(ToIm(Screen::Size()));
  ImGui::Begin("Screen", nullptr,
               Fixed | ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoBringToFrontOnFocus);
  OpenWindowColumn();
  Guarded([&] { state.Pass(); });
  state.LastTexts = std::exchange(state.Texts, {});
  state.LastAreas = std::exchange(state.Areas, {});
  // Drops groups that a listener left open, and makes RequirePass refuse controls until the next
  // pass.
  state.Groups.clear();
  // Ends the screen's window, and whatever a listener that threw has left open.
  ImGui::ErrorCheckEndFrameRecover(nullptr);
  state.Surface->EndPass();
}

const FrameSystem Passes{FramePhase::LateUpdate, RunPass, 100};

}  // namespace

namespace Gui {

Signal<>& Pass() { return State().Pass; }

const std::vector<std::string>& LastPassTexts() { return State().LastTexts; }

std::optional<Placed> LastPassPlace(std::string_view caption) {
  const GuiState& state = State();
  for (size_t i = 0; i < state.LastTexts.size() && i < state.LastAreas.size(); ++i) {
    if (state.LastTexts[i] == caption) return state.LastAreas[i];
  }
  return std::nullopt;
}

std::optional<Rect> LastPassArea(std::string_view caption) {
  const std::optional<Placed> placed = LastPassPlace(caption);
  return placed ? std::optional(placed->Area) : std::nullopt;
}

bool Button(std::string_view text, GuiStyle style) {
  return PutButton(text, style, {Reserve(style.Width), style.Height});
}

bool Button(const Rect& area, std::string_view text, GuiStyle style) {
  RequirePass();
  const Detour detour(area.Min());
  return PutButton(text, style, area.Size());
}

void Label(std::string_view markedText, GuiStyle style) {
  const Marked marked = Markup(markedText);
  const std::string_view text = marked.Text;
  State().Texts.emplace_back(text);
  const float width = Reserve(style.Width);
  const Styled styled(style, marked.Tint);
  State().Surface->WantGlyphs(text);
  const char* end = text.data() + text.size();
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const ImVec2 size = ImGui::CalcTextSize(text.data(), end, false, width);
  const ImVec2 box{width, std::max(style.Height, size.y)};
  if (style.Background) {
    const Color& back = *style.Background;
    ImGui::GetWindowDrawList()->AddRectFilled(at, {at.x + box.x, at.y + box.y},
                                              ImGui::GetColorU32(ImVec4{back.r, back.g, back.b, back.a}));
  }
  // Takes the label's room in the layout; the text below is drawn straight into the window and
  // moves no cursor. Unlike a button, a label claims no area for the pointer.
  ImGui::Dummy(box);
  State().Areas.push_back(
      {Rect::FromMinMax(FromIm(at), FromIm({at.x + box.x, at.y + box.y})), TextColor(style, marked.Tint)});
  // In a width of 200, a text 60 wide starts 140 to the right. The lower bound of 0 keeps a wider
  // text from starting left of its box.
  const ImVec2 from{style.AlignRight ? at.x + std::max(0.f, width - size.x) : at.x, at.y};
  ImGui::RenderTextWrapped(from, text.data(), end, width);
}

bool Toggle(bool value, std::string_view text, GuiStyle style) {
  Reserve(style.Width);
  const Styled styled(style);
  ImGui::Checkbox(Caption(text).c_str(), &value);
  ClaimLastItem();
  return value;
}

void Space(float pixels) {
  if (Current().IsRow) Reserve(pixels);
  NextId();
  ImGui::Dummy(Current().IsRow ? ImVec2(pixels, 0) : ImVec2(0, pixels));
}

void Box(const Rect& area) {
  RequirePass();
  // The rectangle counts from the window's corner, while the draw list and Claim use screen
  // positions. Controls declared later are drawn over the box.
  const Vector2 origin = FromIm(ImGui::GetWindowPos());
  const ImRect box(ToIm(origin + area.Min()), ToIm(origin + area.Max()));
  ImGui::GetWindowDrawList()->AddRectFilled(box.Min, box.Max, ImGui::GetColorU32(ImGuiCol_WindowBg));
  Claim(box);
}

void BeginHorizontal() {
  // Reserve comes before BeginGroup, so that its SameLine puts the whole group beside the previous
  // control of an outer row.
  const float width = Reserve(0);
  const ImGuiID id = NextId();
  ImGui::BeginGroup();
  // The share is the one EndHorizontal stored under this id in the previous pass. A new row has
  // none yet and hands out its whole width, so several sharing controls overrun it for one pass.
  Open({.IsRow = true, .Width = width, .Id = id, .Share = ImGui::GetStateStorage()->GetFloat(id, width)});
}

void EndHorizontal() {
  const Group row = Close();
  // With a width of 400, a spacing of 4, one control of 100 and two without a width, 108 is taken
  // and each of the two gets 146 in the next pass. The minimum of 1 matters in an overfull row,
  // since ImGui reads a button width of 0 as a wish to fit the text.
  ImGui::GetStateStorage()->SetFloat(row.Id, std::max((row.Width - row.Taken) / std::max(row.Sharers, 1), 1.f));
  ImGui::EndGroup();
}

void BeginVertical(float width) {
  Open({.Width = Reserve(width)});
  ImGui::BeginGroup();
}

void EndVertical() {
  Close();
  ImGui::EndGroup();
}

void BeginArea(const Rect& area) {
  const ImGuiID id = NextId();
  const ImVec2 from = ImGui::GetCursorPos();
  ImGui::SetCursorPos(ToIm(area.Min()));
  ImGui::BeginChild(id, ToIm(area.Size()), false, Fixed);
  OpenWindowColumn();
  Current().Resume = FromIm(from);
}

void EndArea() {
  const Group area = Close();
  ImGui::EndChild();
  // Only after EndChild is the outer window current again, and SetCursorPos acts on the current
  // window.
  ImGui::SetCursorPos(ToIm(area.Resume));
}

Vector2 BeginScrollView(Vector2 position, float height) {
  const float width = Reserve(0);
  const ImGuiID id = NextId();
  // Fetched before BeginChild, which makes the child current with a storage of its own.
  ImGuiStorage* outer = ImGui::GetStateStorage();
  // A position other than the one last handed out is the caller's wish.
  if (position.y != outer->GetFloat(id)) ImGui::SetNextWindowScroll(ToIm(position));
  ImGui::BeginChild(id, {width, height});
  OpenWindowColumn();
  // The caller has to keep the returned position and pass it in again: it then equals this value,
  // and scrolling by the user stands. One that passes 0 each time pins the view to its top.
  outer->SetFloat(id, ImGui::GetScrollY());
  return {ImGui::GetScrollX(), ImGui::GetScrollY()};
}

void EndScrollView() {
  Close();
  // Asked while the child is still current; after EndChild the whole child is the last item.
  // Claiming it lets the pointer scroll between the controls, which a view that fits does not
  // need.
  const bool scrolls = ImGui::GetScrollMaxY() > 0;
  ImGui::EndChild();
  if (scrolls) ClaimLastItem();
}

Rect BeginWindow(int id, const Rect& area, std::string_view title) {
  RequirePass();
  const std::string name = Caption(title) + std::to_string(id);
  const ImGuiWindow* moving = ImGui::GetCurrentContext()->MovingWindow;
  // While the user drags the window, ImGui decides its position, and the result tells the caller
  // where it is. The caller must pass that back as the next area, or the window jumps to the old
  // place on release.
  if (!moving || moving != ImGui::FindWindowByName(name.c_str())) ImGui::SetNextWindowPos(ToIm(area.Min()));
  ImGui::SetNextWindowSize(ToIm(area.Size()));
  ImGui::Begin(name.c_str(), nullptr, Fixed);
  OpenWindowColumn();
  const Rect now{ImGui::GetWindowPos().x, ImGui::GetWindowPos().y, area.width, area.height};
  State().Surface->Claim(now);
  return now;
}

void EndWindow() {
  Close();
  ImGui::End();
}

void SetContentColor(const Color& color) { State().ContentColor = color; }

void SetScrollbarSize(float pixels) {
  // The style belongs to the context that GuiSurface creates, so there may be none to change
  // outside a pass.
  RequirePass();
  ImGui::GetStyle().ScrollbarSize = pixels;
}

}  // namespace Gui
