/*
 * Turns a line of text into a command name and arguments, finds the name in a table that
 * ScriptCommand objects fill, checks the argument count against the usage text and runs the
 * command's function. The function gets the Script, through which it reads its arguments and steps
 * frames on the host. Failures found along the way go through Fail, which throws and so ends the
 * command.
 */
#include "engine/driver/script.h"

#include <cmath>
#include <limits>
#include <map>

#include "base/exception.h"
#include "base/strings.h"

namespace {

struct Command {
  std::string_view Usage;
  void (*Run)(Script&);

  // Counts the words of the usage: "TARGET SECONDS" takes exactly two, "NAME [COUNT]" one or two,
  // "TEXT..." one or more. A word with "..." has to come last, because adding one to the largest
  // int would overflow.
  bool Takes(int count) const {
    int least = 0, most = 0;
    for (std::string_view word : Strings::Words(Usage)) {
      if (!word.starts_with('[')) ++least;
      most = Strings::Contains(word, "...") ? std::numeric_limits<int>::max() : most + 1;
    }
    return count >= least && count <= most;
  }
};

std::map<std::string_view, Command>& Commands() {
  // Made on first use, so commands can register from static objects of other files in whatever
  // order those are initialised.
  static std::map<std::string_view, Command> commands;
  return commands;
}

std::vector<ScriptStat>& Stats() {
  static std::vector<ScriptStat> stats;
  return stats;
}

/// Sums of 1/60 fall just short of the round number they should reach.
constexpr double Tolerance = 1e-4;

}  // namespace

Script::Script(Host& host, std::string_view line) : _host(host), _line(Strings::Trim(line)) {
  size_t at = std::min(_line.find_first_of(Strings::WhiteSpace), _line.size());
  _command = _line.substr(0, at);
  while ((at = _line.find_first_not_of(Strings::WhiteSpace, at)) != _line.npos) {
    // Stored before the opening quote is skipped, so Rest gives the quotes back. For `say "a b" c`
    // the offsets are 4 and 10, the arguments `a b` and `c`.
    _offsets.push_back(at);
    const bool quoted = _line[at] == '"';
    const size_t end = quoted ? _line.find('"', ++at) : _line.find_first_of(Strings::WhiteSpace, at);
    if (quoted && end == _line.npos) Fail("a quote is not closed");
    _arguments.push_back(_line.substr(at, end - at));
    at = quoted ? end + 1 : end;
  }
}

void Script::Execute(Host& host, std::string_view line) {
  if (Strings::IsBlank(line) || Strings::TrimView(line).starts_with('#')) return;
  Script script(host, line);
  const auto found = Commands().find(script._command);
  if (found == Commands().end()) script.Fail("there is no command \"" + script._command + "\"");
  const Command& command = found->second;
  if (!command.Takes(script.Count())) {
    script.Fail(Strings::Trim("usage: " + script._command + " " + std::string(command.Usage)));
  }
  command.Run(script);
}

const std::string& Script::Text(int index) const {
  if (index < 0 || index >= Count()) Fail("an argument is missing");
  return _arguments[index];
}

float Script::Number(int index) const {
  const auto number = Strings::TryParseFloat(Text(index));
  if (!number || !std::isfinite(*number)) Fail("\"" + Text(index) + "\" is not a number");
  return *number;
}

std::string Script::Rest(int index) const {
  const std::string& first = Text(index);
  // The last argument comes without its quotes; with more behind it, the raw line is kept.
  return index == Count() - 1 ? first : _line.substr(_offsets[index]);
}

void Script::Step(int frames) {
  for (int i = 0; i < frames; ++i) _host.StepFrame();
}

void Script::RunFor(float seconds) {
  RunUntil([] { return false; }, seconds);
}

bool Script::RunUntil(const std::function<bool()>& done, float seconds) {
  if (seconds < 0) Fail("a time cannot be negative");
  // The condition is tested before the time, so one that already holds succeeds without a frame,
  // even with 0 seconds.
  for (double elapsed = 0; !done(); elapsed += _host.StepFrame()) {
    if (elapsed + Tolerance >= seconds) return false;
  }
  return true;
}

void Script::Fail(const std::string& reason) const { throw Exception(reason); }

ScriptCommand::ScriptCommand(std::string_view name, std::string_view usage, void (*run)(Script&)) {
  Commands()[name] = {usage, run};
}

std::vector<std::string> ScriptCommand::Usages() {
  std::vector<std::string> usages;
  for (const auto& [name, command] : Commands()) {
    usages.push_back(Strings::Trim(std::string(name) + " " + std::string(command.Usage)));
  }
  return usages;
}

ScriptStat::ScriptStat(std::string_view name, double (*read)()) : Name(name), Read(read) { Stats().push_back(*this); }

const std::vector<ScriptStat>& ScriptStat::All() { return Stats(); }
