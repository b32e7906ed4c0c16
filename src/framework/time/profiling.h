#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"

/// A named stopwatch that runs from the moment it is made.
class Benchmark {
 public:
  static Benchmark Start(std::string name) { return Benchmark(std::move(name)); }

  TimeSpan GetInterval() const { return _end.value_or(Clock::Monotonic()) - _start; }
  std::string GetReport() const { return _name + ": " + GetInterval().ToString(); }
  /// Stops it.
  void Dispose() { _end = _start + GetInterval(); }

 private:
  explicit Benchmark(std::string name) : _name(std::move(name)) {}

  std::string _name;
  TimeSpan _start = Clock::Monotonic();
  std::optional<TimeSpan> _end;
};

/// One named step of a profile, with the duration of each of its calls.
struct BenchmarkUnit {
  std::string OperationName;
  std::vector<std::shared_ptr<BenchmarkUnit>> Childs = {};
  std::vector<TimeSpan> Calls = {};
};

/// Times nested steps. Calls of one name under one parent add up in one unit. Main thread only.
namespace TreeBenchmark {

/// A step that ends with its scope.
class [[nodiscard]] BenchmarkRunner {
 public:
  explicit BenchmarkRunner(std::string_view operationName);
  BenchmarkRunner(const BenchmarkRunner&) = delete;
  BenchmarkRunner& operator=(const BenchmarkRunner&) = delete;
  ~BenchmarkRunner();

 private:
  TimeSpan _start;
};

inline BenchmarkRunner Run(std::string_view operationName) { return BenchmarkRunner(operationName); }

template <class Function>
decltype(auto) Call(std::string_view operationName, Function function) {
  const BenchmarkRunner runner(operationName);
  return function();
}

/// The root. With `topLevel` it is forgotten here, and a step that still runs is an `InvalidOperationException`.
std::shared_ptr<BenchmarkUnit> Finish(bool topLevel);
void Clear();

}  // namespace TreeBenchmark

namespace BenchmarkWriter {
/// A line for each unit, indented by dashes.
std::string Write(const BenchmarkUnit& unit);
std::string FormatTimeSpan(TimeSpan span);
}  // namespace BenchmarkWriter
