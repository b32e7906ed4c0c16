#include "app/run_record.h"

#include <algorithm>

#include "base/strings.h"

RunRecord::RunRecord() : _listener(Console::Written().Add(this, &RunRecord::OnLogged)) {}

RunRecord::~RunRecord() { Console::Written().Remove(_listener); }

void RunRecord::OnLogged(Severity severity, std::string_view text) {
  const auto matches = [text](const std::string& allowed) { return Strings::Contains(text, allowed); };
  if (severity >= Severity::Error && std::ranges::none_of(_allowed, matches)) ++_unexpectedErrors;
}

double RunRecord::LogicPercentile(double fraction) const {
  if (_logic.empty()) return 0;
  std::vector<float> times = _logic;
  const auto wanted = times.begin() + static_cast<size_t>(fraction * (times.size() - 1) + 0.5);
  std::ranges::nth_element(times, wanted);
  return *wanted;
}
