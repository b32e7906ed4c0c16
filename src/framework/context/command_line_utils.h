#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace CommandLineUtils {

/// Those of this process, the program first.
std::vector<std::string> Arguments();
/// What follows "-name". Throws `ArgumentException` when that is missing or stands last.
std::string GetArgument(std::string_view name, const std::vector<std::string>& arguments = Arguments());
bool IsBatchMode();

}  // namespace CommandLineUtils
