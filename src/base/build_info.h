#pragma once

#include <string_view>

/// What the build knows and the code cannot.
namespace BuildInfo {

std::string_view Version();
/// The checkout, which holds content/.
std::string_view SourceDir();
/// The build folder, which holds generated content.
std::string_view BuildDir();

}  // namespace BuildInfo
