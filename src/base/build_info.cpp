/*
 * Hands out build-time constants as string views, without copying their text.
 */
#include "base/build_info.h"

#include "base/build_paths.h"

std::string_view BuildInfo::Version() { return VERSION; }
std::string_view BuildInfo::SourceDir() { return SOURCE_DIR; }
std::string_view BuildInfo::BuildDir() { return BUILD_DIR; }
