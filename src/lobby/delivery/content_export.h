#pragma once

#include <string>

/// Writes the game's content below `folder` as the file tree that a content server serves: the bundles with their
/// catalogues, and the configuration packs.
void ExportContent(const std::string& folder);
