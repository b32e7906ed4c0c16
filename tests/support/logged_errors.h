#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/console.h"

/// Collects the errors and exceptions that the main thread logs while it lives.
class LoggedErrors {
 public:
  LoggedErrors() {
    _listener = Console::Written().Add([this](Severity severity, std::string_view text) {
      if (severity >= Severity::Error) _lines.emplace_back(text);
    });
  }
  ~LoggedErrors() { Console::Written().Remove(_listener); }

  long Count(std::string_view part = {}) const {
    return std::ranges::count_if(_lines, [&](const std::string& line) { return line.find(part) != line.npos; });
  }

 private:
  ListenerToken _listener;
  std::vector<std::string> _lines;
};
