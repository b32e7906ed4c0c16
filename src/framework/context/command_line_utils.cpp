#include "framework/context/command_line_utils.h"

#include <algorithm>

#include "base/format.h"
#include "base/strings.h"
#include "platform/file_system.h"

std::vector<std::string> CommandLineUtils::Arguments() {
  std::string line = FileSystem::Current().TryRead("/proc/self/cmdline").value_or("");
  if (line.ends_with('\0')) line.pop_back();
  return Strings::Split(line, '\0');
}

std::string CommandLineUtils::GetArgument(std::string_view name, const std::vector<std::string>& arguments) {
  const std::string flag = "-" + std::string(name);
  auto found = std::ranges::find(arguments, flag);
  if (found == arguments.end()) throw ArgumentException(Format("Can't find argument '{0}' in command line!", flag));
  if (++found == arguments.end()) throw ArgumentOutOfRangeException(Format("Nothing follows '{0}'.", flag));
  return *found;
}

bool CommandLineUtils::IsBatchMode() { return Strings::Contains(Strings::Join(" ", Arguments()), "-batchmode"); }
