/*
 * Looks up content by relative path in three places: files mounted in memory, files generated by
 * the build and files under the content root. Read and Exists ask the mounted files first and then
 * the path from FullPath, which prefers a generated file to one in the content root. List merges
 * the three. Mounted files sit in one global map, so a Mount shows in the calls that follow it.
 */
#include "engine/content/content_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "base/build_info.h"
#include "base/exception.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "engine/scene/application.h"

namespace fs = std::filesystem;

namespace {

struct MountedFiles : std::map<std::string, std::string, std::less<>> {};

// Compares whole segments, so "a/../b" is refused while "a..b/c" passes.
bool StaysInside(std::string_view path) {
  return !path.starts_with('/') && std::ranges::count(Strings::SplitViews(path, '/'), "..") == 0;
}

/// The build writes the calendar's expansion here, and its files hide those that they fill. Another content folder
/// was not expanded, so it gets none.
std::string GeneratedRoot() {
  const bool isOwn = Application::ContentRoot() == std::string(BuildInfo::SourceDir()) + "/content";
  return isOwn ? std::string(BuildInfo::BuildDir()) + "/calendar" : "";
}

}  // namespace

std::string ContentFiles::FullPath(std::string_view path) {
  if (!StaysInside(path)) throw ContentError(path, 0, "the path leads out of the content folder");
  if (const std::string generated = GeneratedRoot(); !generated.empty() && !path.empty()) {
    std::error_code ignored;
    std::string candidate = generated + "/" + std::string(path);
    if (fs::is_regular_file(candidate, ignored)) return candidate;
  }
  return Application::ContentRoot() + "/" + std::string(path);
}

bool ContentFiles::Exists(std::string_view path) {
  std::error_code ignored;
  // FullPath throws for a path that leads out, so StaysInside is asked first and such a path
  // simply does not exist.
  return Global<MountedFiles>().contains(path) || (StaysInside(path) && fs::is_regular_file(FullPath(path), ignored));
}

std::string ContentFiles::Read(std::string_view path) {
  const MountedFiles& mounted = Global<MountedFiles>();
  if (const auto found = mounted.find(path); found != mounted.end()) return found->second;
  std::ifstream file(FullPath(path), std::ios::binary);
  // A stream can open on a folder on some platforms; Exists also demands a regular file.
  if (!file || !Exists(path)) throw ContentError(path, 0, "cannot read the file");
  return {std::istreambuf_iterator<char>(file), {}};
}

std::vector<std::string> ContentFiles::List(std::string_view folder, std::string_view suffix) {
  if (!StaysInside(folder)) throw ContentError(folder, 0, "the path leads out of the content folder");
  std::vector<std::string> paths;
  for (const std::string& root : {Application::ContentRoot(), GeneratedRoot()}) {
    if (root.empty()) continue;
    std::error_code missing;
    for (const fs::directory_entry& entry :
         fs::recursive_directory_iterator(root + "/" + std::string(folder), missing)) {
      const std::string& path = entry.path().native();
      // Cuts off the root and its slash: under the root "/c", "/c/ui/a.xml" becomes "ui/a.xml".
      if (path.ends_with(suffix) && entry.is_regular_file()) paths.push_back(path.substr(root.size() + 1));
    }
  }
  // The closing slash keeps the folder "ui" from matching "uikit/a.svg".
  const std::string prefix = folder.empty() || folder.ends_with('/') ? std::string(folder) : std::string(folder) + "/";
  for (const auto& [path, bytes] : Global<MountedFiles>()) {
    if (path.starts_with(prefix) && path.ends_with(suffix)) paths.push_back(path);
  }
  std::ranges::sort(paths);
  // A path found in two places is listed twice until here. unique drops neighbours only, so the
  // sort must come first.
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  return paths;
}

void ContentFiles::Mount(std::string_view path, std::string bytes) {
  Global<MountedFiles>()[std::string(path)] = std::move(bytes);
}
