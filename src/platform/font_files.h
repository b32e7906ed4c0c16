#pragma once

#include <string>
#include <string_view>

/// The path of an installed font file of that name in the system's font folders; empty if it is not there.
std::string FindFontFile(std::string_view fileName);
