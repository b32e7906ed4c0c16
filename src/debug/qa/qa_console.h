#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "base/geometry.h"
#include "framework/log/log.h"

/// The testers' on-screen console: the QA tools' pages, progress and reports, in a window that can be dragged and
/// scrolled. It lives for the process, and stays hidden until something is shown.
namespace QaTools {

class IConsoleElement {
 public:
  virtual ~IConsoleElement() = default;
  virtual void Draw() const = 0;
  /// For tests and scripts: the texts it shows, and a press of the button with this text.
  virtual void AppendTexts(std::vector<std::string>& texts) const = 0;
  virtual bool Press(const std::string& text) const = 0;
};

using ConsoleElement = std::shared_ptr<const IConsoleElement>;

ConsoleElement ConsoleButton(std::string text, Action<> clickAction);
ConsoleElement ConsoleLog(std::string message, LogType type);
ConsoleElement ElementsHorizontalGroup(std::vector<ConsoleElement> elements);

class Console {
 public:
  static constexpr int Margin = 20;

  static Console& Instance();
  Console();

  /// Also shows the console, even one that the tester hid.
  void Show(ConsoleElement element);
  void Show() { IsShown = true; }
  void Hide() { IsShown = false; }
  /// Leaves a shown console on screen, empty.
  void Clear() { _elements.clear(); }

  /// One GUI pass; only while shown.
  void Draw();

  /// What the tools have added, for the tests and the script driver.
  const std::vector<ConsoleElement>& Elements() const { return _elements; }
  /// The texts of the messages and buttons in order, rows flattened.
  std::vector<std::string> Lines() const;
  /// Presses the first button with this text; false when there is none.
  bool Press(const std::string& text);

  bool IsShown = false;

 private:
  Vector2 _scrollPosition;
  Rect _windowRect;
  std::vector<ConsoleElement> _elements;
};

}  // namespace QaTools
