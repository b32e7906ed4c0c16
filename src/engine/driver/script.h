#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// One line of a play script, as its command sees it. Commands block: they step frames until they are done.
class Script {
 public:
  /// What runs the frames and shows the answers: the program, or a test.
  class Host {
   public:
    virtual ~Host() = default;
    /// Runs one frame and tells how many seconds it lasted.
    virtual float StepFrame() = 0;
    virtual void Print(std::string_view line) = 0;
  };

  /// Runs one line; blank lines and `#` comments do nothing. A failure is an `Exception` that says why.
  static void Execute(Host& host, std::string_view line);

  /// Arguments are split at spaces; double quotes keep one together.
  int Count() const { return static_cast<int>(_arguments.size()); }
  const std::string& Text(int index) const;
  float Number(int index) const;
  float Number(int index, float fallback) const { return index < Count() ? Number(index) : fallback; }
  /// The line from argument `index` to its end, as written.
  std::string Rest(int index = 0) const;

  void Step(int frames = 1);
  void RunFor(float seconds);
  /// Steps frames until `done` holds; false when `seconds` pass first.
  bool RunUntil(const std::function<bool()>& done, float seconds);
  /// Runs another command as a step of this one.
  void Run(std::string_view line) { Execute(_host, line); }

  /// Writes an answer line to standard output.
  void Print(std::string_view line) { _host.Print(line); }
  [[noreturn]] void Fail(const std::string& reason) const;

 private:
  Script(Host& host, std::string_view line);

  Host& _host;
  std::string _line;
  std::string _command;
  std::vector<std::string> _arguments;
  std::vector<size_t> _offsets;
};

/// Adds a command to the script driver, from the file that owns the feature:
/// `const ScriptCommand Hold{"hold", "TARGET SECONDS", [](Script& script) { ... }};`
/// The usage also sets how many arguments it takes: `[OPTIONAL]`, and `TEXT...` for one or more.
struct ScriptCommand {
  ScriptCommand(std::string_view name, std::string_view usage, void (*run)(Script&));

  /// "name USAGE" for each command, sorted.
  static std::vector<std::string> Usages();
};

/// Adds a number to the answer of `stats`: `const ScriptStat Calls{"draw_calls", [] { return ...; }};`
struct ScriptStat {
  ScriptStat(std::string_view name, double (*read)());

  static const std::vector<ScriptStat>& All();

  std::string_view Name;
  double (*Read)();
};
