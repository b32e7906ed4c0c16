#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/console.h"

/// What a scripted run is judged by: the errors it logged and what its frames cost. Use `Global<RunRecord>()`.
class RunRecord {
 public:
  RunRecord();
  ~RunRecord();

  void AllowError(std::string text) { _allowed.push_back(std::move(text)); }
  int UnexpectedErrors() const { return _unexpectedErrors; }

  void AddFrame(double logicMilliseconds) { _logic.push_back(static_cast<float>(logicMilliseconds)); }
  /// Forgets the frames so far, so that the figures cover only what follows, such as a popup opening.
  void ClearFrames() { _logic.clear(); }
  /// The logic time that this fraction of the frames stayed within.
  double LogicPercentile(double fraction) const;

 private:
  void OnLogged(Severity severity, std::string_view text);

  std::vector<std::string> _allowed;
  std::vector<float> _logic;
  ListenerToken _listener;
  int _unexpectedErrors = 0;
};
