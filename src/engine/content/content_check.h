#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// Collects the faults that the content check finds, so that one run names them all.
class ContentReport {
 public:
  void Fault(std::string_view file, int line, std::string_view text);

  /// Checks one thing: an exception that `load` throws becomes a fault of `file`.
  void Check(std::string_view file, const std::function<void()>& load);

  const std::vector<std::string>& Faults() const { return _faults; }
  int Checked() const { return _checked; }

 private:
  void Add(std::string fault);

  std::vector<std::string> _faults;
  int _checked = 0;
};

/// Adds a step to `--check-content`, from the file that owns that kind of content:
/// `const ContentCheck Sounds{"sounds", [](ContentReport& report) { ... }};`
struct ContentCheck {
  ContentCheck(std::string_view name, void (*run)(ContentReport&));

  /// Runs every step. Errors logged meanwhile count as faults too.
  static ContentReport RunAll();
};
