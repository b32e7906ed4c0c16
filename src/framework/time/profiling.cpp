/*
 * Builds a tree of timed steps and writes it as text. All runners share one global profile: a new
 * runner finds or adds its unit under the innermost running step and pushes it on the stack, and
 * its destructor records the duration and pops it. Runners must therefore end in the reverse order
 * of their start.
 */
#include "framework/time/profiling.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "base/format.h"
#include "base/singleton.h"

namespace {

struct Profile {
  std::shared_ptr<BenchmarkUnit> Root;
  /// The steps now running, the innermost last.
  std::vector<std::shared_ptr<BenchmarkUnit>> Running;
};

std::shared_ptr<BenchmarkUnit> AddChild(BenchmarkUnit* context, std::string_view name) {
  if (context) {
    // Reusing the unit of that name is what gathers repeated calls in one place; the search covers
    // direct children only.
    const auto found = std::ranges::find(context->Childs, name, &BenchmarkUnit::OperationName);
    if (found != context->Childs.end()) return *found;
  }
  auto unit = std::make_shared<BenchmarkUnit>(std::string(name));
  if (context) context->Childs.push_back(unit);
  return unit;
}

std::string CallsText(const std::vector<TimeSpan>& calls) {
  using BenchmarkWriter::FormatTimeSpan;
  // A unit gets its first duration when a call ends, so none means that the step is still open.
  if (calls.empty()) return ": running";
  if (calls.size() == 1) return ": " + FormatTimeSpan(calls.front());
  const auto [shortest, longest] = std::ranges::minmax(calls);
  return Format(" (x{0}): {1} - {2}, total: {3}", calls.size(), FormatTimeSpan(shortest), FormatTimeSpan(longest),
                FormatTimeSpan(std::accumulate(calls.begin(), calls.end(), TimeSpan())));
}

std::string WriteUnit(const BenchmarkUnit& unit, size_t depth) {
  std::string text = std::string(depth, '-') + " " + unit.OperationName + CallsText(unit.Calls) + "\n";
  for (const auto& child : unit.Childs) text += WriteUnit(*child, depth + 1);
  return text;
}

}  // namespace

TreeBenchmark::BenchmarkRunner::BenchmarkRunner(std::string_view operationName) {
  auto& [root, running] = Global<Profile>();
  running.push_back(AddChild(running.empty() ? nullptr : running.back().get(), operationName));
  // The first step becomes the root and stays it until `Finish(true)` or `Clear`.
  if (!root) root = running.back();
  // Read last, so that finding the unit is not counted in its time.
  _start = Clock::Monotonic();
}

TreeBenchmark::BenchmarkRunner::~BenchmarkRunner() {
  auto& running = Global<Profile>().Running;
  running.back()->Calls.push_back(Clock::Monotonic() - _start);
  running.pop_back();
}

std::shared_ptr<BenchmarkUnit> TreeBenchmark::Finish(bool topLevel) {
  auto& [root, running] = Global<Profile>();
  // Only a look at the tree: it stays in place, may contain running steps, and is null when
  // nothing was recorded.
  if (!topLevel) return root;
  if (running.empty()) return std::exchange(root, nullptr);
  throw InvalidOperationException(
      Format("Invalid usage: unfinished steps detected (last context: '{0}')!", running.back()->OperationName));
}

// Leaves the stack alone, whose pointers keep open units alive until their runners end.
void TreeBenchmark::Clear() { Global<Profile>().Root = nullptr; }

std::string BenchmarkWriter::Write(const BenchmarkUnit& unit) { return WriteUnit(unit, 1); }

std::string BenchmarkWriter::FormatTimeSpan(TimeSpan span) {
  // The comparisons are strict, so exactly one second is still written in milliseconds. The
  // leading total includes the smaller parts that follow it: 90.5 seconds read as 1.51 min, 30
  // sec, 500 ms.
  if (span.TotalHours() > 1) {
    return Format("[{0:F2} hr {1} min {2} sec {3} ms]", span.TotalHours(), span.Minutes(), span.Seconds(),
                  span.Milliseconds());
  }
  if (span.TotalMinutes() > 1) {
    return Format("[{0:F2} min {1} sec {2} ms]", span.TotalMinutes(), span.Seconds(), span.Milliseconds());
  }
  if (span.TotalSeconds() > 1) return Format("[{0:F2} sec {1} ms]", span.TotalSeconds(), span.Milliseconds());
  return Format("[{0:F2} ms]", span.TotalMilliseconds());
}
