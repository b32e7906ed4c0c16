/*
 * Keeps a list of buttons, log lines and rows of them, and draws it in one scrolling window on the
 * GUI pass. Other code adds elements through Show; the same list feeds Lines and Press, which let
 * scripts read the texts and press buttons without the GUI. A button's action may rebuild the list
 * while it is being drawn or searched, so Draw and Press each hold on to the element they are
 * working with.
 */
#include "debug/qa/qa_console.h"

#include "base/color.h"
#include "base/singleton.h"
#include "engine/gui/gui.h"
#include "engine/render/screen.h"

namespace QaTools {

namespace {

constexpr int WindowId = 123456;
constexpr GuiStyle ButtonStyle{.FontSize = 30, .Height = 90};
constexpr GuiStyle BigButtonStyle{.FontSize = 36, .Height = 135};
constexpr GuiStyle LabelStyle{.FontSize = 40};

Color ColorOf(LogType type) {
  switch (type) {
    case LogType::Error:
    case LogType::Exception: return {1, 0, 0, 1};
    case LogType::Warning: return {1, 0.92f, 0.016f, 1};
    case LogType::Assert:
    case LogType::Log: return Color::White();
  }
  return Color::White();
}

class Button final : public IConsoleElement {
 public:
  Button(std::string text, Action<> action) : _text(std::move(text)), _clickAction(std::move(action)) {}

  void Draw() const override {
    Gui::SetContentColor(Color::White());
    if (Gui::Button(_text, ButtonStyle)) Run();
  }
  void AppendTexts(std::vector<std::string>& texts) const override { texts.push_back(_text); }
  bool Press(const std::string& text) const override {
    if (text != _text) return false;
    Run();
    return true;
  }

 private:
  void Run() const {
    // A copy, since the action may clear the list that holds this button.
    const Action<> action = _clickAction;
    // A button without an action does nothing when clicked, yet Press still returns true for it.
    if (action) action();
  }

  std::string _text;
  Action<> _clickAction;
};

class Log final : public IConsoleElement {
 public:
  Log(std::string message, LogType type) : _message(std::move(message)), _type(type) {}

  void Draw() const override {
    Gui::SetContentColor(ColorOf(_type));
    Gui::Label(_message, LabelStyle);
  }
  void AppendTexts(std::vector<std::string>& texts) const override { texts.push_back(_message); }
  bool Press(const std::string&) const override { return false; }

 private:
  std::string _message;
  LogType _type;
};

class Row final : public IConsoleElement {
 public:
  explicit Row(std::vector<ConsoleElement> elements) : _elements(std::move(elements)) {}

  // Console::Draw holds this row while it draws. If a button here clears the console, the loop
  // still goes on to the end of the old row, and the new list is taken up after it.
  void Draw() const override {
    Gui::BeginHorizontal();
    for (const ConsoleElement& element : _elements) element->Draw();
    Gui::EndHorizontal();
  }
  void AppendTexts(std::vector<std::string>& texts) const override {
    for (const ConsoleElement& element : _elements) element->AppendTexts(texts);
  }
  bool Press(const std::string& text) const override {
    for (const ConsoleElement& element : _elements) {
      if (element->Press(text)) return true;
    }
    return false;
  }

 private:
  std::vector<ConsoleElement> _elements;
};

}  // namespace

ConsoleElement ConsoleButton(std::string text, Action<> clickAction) {
  return std::make_shared<Button>(std::move(text), std::move(clickAction));
}
ConsoleElement ConsoleLog(std::string message, LogType type) { return std::make_shared<Log>(std::move(message), type); }
ConsoleElement ElementsHorizontalGroup(std::vector<ConsoleElement> elements) {
  return std::make_shared<Row>(std::move(elements));
}

Console& Console::Instance() {
  struct Holder {
    Holder() {
      // Drawn in every pass; a hidden console draws nothing.
      Gui::Pass().Add([] { Global<Holder>().Console.Draw(); });
    }
    QaTools::Console Console;
  };
  return Global<Holder>().Console;
}

// The size is read once, when the console is built: a 1920 by 1080 screen gives a window at 20, 20
// of 1880 by 1040.
Console::Console() {
  const Vector2 screen = Screen::Size();
  _windowRect = {Margin, Margin, screen.x - 2 * Margin, screen.y - 2 * Margin};
}

void Console::Show(ConsoleElement element) {
  _elements.push_back(std::move(element));
  IsShown = true;
}

void Console::Draw() {
  if (!IsShown) return;
  _windowRect = Gui::BeginWindow(WindowId, _windowRect, "");
  // Leaves 135 + 60 = 195 for the Hide button and the margins: a window 1040 high scrolls in 845.
  _scrollPosition = Gui::BeginScrollView(_scrollPosition, _windowRect.height - BigButtonStyle.Height - 3 * Margin);
  // By index over the live list: a button may clear and refill it.
  for (size_t i = 0; i < _elements.size(); ++i) {
    // The copied pointer keeps the element alive if its own action clears the list. Start Test is
    // in the settings page's seventh element, at index 6; its action leaves one line, so i becomes
    // 7 and the loop ends.
    const ConsoleElement element = _elements[i];
    element->Draw();
  }
  Gui::EndScrollView();
  Gui::SetContentColor(Color::White());
  if (Gui::Button("Hide", BigButtonStyle)) IsShown = false;
  Gui::EndWindow();
}

std::vector<std::string> Console::Lines() const {
  std::vector<std::string> texts;
  for (const ConsoleElement& element : _elements) element->AppendTexts(texts);
  return texts;
}

bool Console::Press(const std::string& text) {
  // Searches a copy, since the pressed button's action may clear or refill _elements before the
  // call returns.
  const std::vector<ConsoleElement> elements = _elements;
  for (const ConsoleElement& element : elements) {
    if (element->Press(text)) return true;
  }
  return false;
}

}  // namespace QaTools
