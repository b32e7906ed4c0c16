#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The files under the content root, named by paths relative to it such as "art/ui/panel.svg".
namespace ContentFiles {

/// The path to open. One that would leave the content root is an error.
std::string FullPath(std::string_view path);
bool Exists(std::string_view path);
/// The whole file; a `ContentError` when it cannot be read.
std::string Read(std::string_view path);
/// The files at any depth under `folder` ("" for all) whose names end in `suffix`, sorted.
std::vector<std::string> List(std::string_view folder, std::string_view suffix = "");

/// Adds a file that lives in memory, such as one of a downloaded bundle. It hides one on disk, except from `FullPath`.
void Mount(std::string_view path, std::string bytes);

}  // namespace ContentFiles
