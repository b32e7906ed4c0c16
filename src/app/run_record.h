#pragma once

#include <array>
#include <cstdint>
#include <map>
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

  void AddFrame(double logicMilliseconds);
  /// Forgets the frames so far, so that the figures cover only what follows, such as a popup opening.
  void ClearFrames();
  /// The logic time that this fraction of the frames stayed within, to the microsecond.
  double LogicPercentile(double fraction) const;

 private:
  void OnLogged(Severity severity, std::string_view text);

  std::vector<std::string> _allowed;
  // Counts by whole microseconds rather than a list of frames, so that a run of hours holds as little as a
  // minute's. Frames up to a few milliseconds, nearly all of them, are counted without allocating.
  static constexpr int CommonMicroseconds = 4096;
  std::array<uint32_t, CommonMicroseconds> _common{};
  std::map<int64_t, uint32_t> _slow;
  uint64_t _frames = 0;
  ListenerToken _listener;
  int _unexpectedErrors = 0;
};
