/*
 * Collects the content checks and runs them into one report. Each ContentCheck object registers
 * its function when constructed, and RunAll calls them in order of name. Faults come from direct
 * reports, exceptions and errors written to the console during a check; equal texts are kept once.
 */
#include "engine/content/content_check.h"

#include <algorithm>
#include <map>

#include "base/console.h"
#include "base/exception.h"

namespace {

// A static inside the function is built on first use, so checks defined as globals in other source
// files can register in whatever order they are constructed.
std::multimap<std::string_view, void (*)(ContentReport&)>& Steps() {
  static std::multimap<std::string_view, void (*)(ContentReport&)> steps;
  return steps;
}

}  // namespace

void ContentReport::Fault(std::string_view file, int line, std::string_view text) {
  Add(ContentError(file, line, text).what());
}

void ContentReport::Check(std::string_view file, const std::function<void()>& load) {
  ++_checked;
  const ListenerToken listener = Console::Written().Add([&](Severity severity, std::string_view text) {
    if (severity >= Severity::Error) Fault(file, 0, text);
  });
  try {
    load();
  } catch (const ContentError& error) {
    Add(error.what());
  } catch (const std::exception& error) {
    Fault(file, 0, error.what());
  }
  Console::Written().Remove(listener);
}

// A fault in a much-used template is met once for each of its users.
void ContentReport::Add(std::string fault) {
  if (std::ranges::find(_faults, fault) == _faults.end()) _faults.push_back(std::move(fault));
}

ContentCheck::ContentCheck(std::string_view name, void (*run)(ContentReport&)) { Steps().emplace(name, run); }

ContentReport ContentCheck::RunAll() {
  ContentReport report;
  for (const auto& step : Steps()) report.Check(step.first, [&] { step.second(report); });
  return report;
}
