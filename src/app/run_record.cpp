/*
 * Counts the logged errors that no allowed text excuses, through a listener held from construction
 * to destruction, and keeps a histogram of frame times from which a percentile is read without
 * storing the frames.
 */
#include "app/run_record.h"

#include <algorithm>
#include <cmath>

#include "base/strings.h"

RunRecord::RunRecord() : _listener(Console::Written().Add(this, &RunRecord::OnLogged)) {}

RunRecord::~RunRecord() { Console::Written().Remove(_listener); }

void RunRecord::OnLogged(Severity severity, std::string_view text) {
  const auto matches = [text](const std::string& allowed) { return Strings::Contains(text, allowed); };
  if (severity >= Severity::Error && std::ranges::none_of(_allowed, matches)) ++_unexpectedErrors;
}

void RunRecord::AddFrame(double logicMilliseconds) {
  // Negative times count as 0, which keeps the array index below in range.
  const int64_t microseconds = std::llround(std::max(0.0, logicMilliseconds) * 1000);
  if (microseconds < CommonMicroseconds) {
    ++_common[microseconds];
  } else {
    ++_slow[microseconds];
  }
  ++_frames;
}

void RunRecord::ClearFrames() {
  _common.fill(0);
  _slow.clear();
  _frames = 0;
}

// With 10 frames and a fraction of 0.9 the rank is 8.6 cut to 8, so the ninth-fastest time is
// returned.
double RunRecord::LogicPercentile(double fraction) const {
  if (_frames == 0) return 0;
  // The same frame that sorting them all would pick: the one at this rank, counted from 0.
  const uint64_t rank = static_cast<uint64_t>(fraction * static_cast<double>(_frames - 1) + 0.5);
  uint64_t below = 0;
  for (int microseconds = 0; microseconds < CommonMicroseconds; ++microseconds) {
    below += _common[microseconds];
    if (below > rank) return microseconds / 1000.0;
  }
  for (const auto& [microseconds, count] : _slow) {
    below += count;
    if (below > rank) return static_cast<double>(microseconds) / 1000.0;
  }
  // Reached when the rank lies past the last frame, as with a fraction of 2.
  return _slow.empty() ? (CommonMicroseconds - 1) / 1000.0 : static_cast<double>(_slow.rbegin()->first) / 1000.0;
}
