// Expands content/calendar into the dated configs and tables that the game ships. See docs/calendar.md.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "base/exception.h"
#include "engine/content/calendar.h"

namespace fs = std::filesystem;

namespace {

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return std::string{std::istreambuf_iterator<char>(file), {}};
}

/// Leaves an unchanged file alone, so that what reads it is not rebuilt.
void WriteIfChanged(const fs::path& path, const std::string& bytes) {
  if (ReadFile(path) == bytes) return;
  fs::create_directories(path.parent_path());
  const fs::path temporary = path.string() + ".new";
  std::ofstream(temporary, std::ios::binary) << bytes;
  fs::rename(temporary, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: expand_calendar CONTENT_FOLDER OUTPUT_FOLDER\n";
    return 2;
  }
  const fs::path content = argv[1], output = argv[2];
  try {
    std::vector<fs::path> sources;
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(content / CalendarExpansion::SourceFolder, missing)) {
      if (entry.path().extension() == ".xml") sources.push_back(entry.path());
    }
    std::ranges::sort(sources);

    CalendarExpansion calendar;
    for (const fs::path& source : sources) {
      const std::string name = fs::relative(source, content).string();
      calendar.AddSource(name, ReadFile(source).value_or(""));
    }
    // The content check refuses overlaps; the build still writes them, so that they can be played and seen.
    for (const std::string& fault : calendar.Overlaps()) std::cerr << "warning: " << fault << "\n";

    const auto files = calendar.Files([&](const std::string& path) { return ReadFile(content / path); });
    for (const auto& [path, bytes] : files) WriteIfChanged(output / path, bytes);
    for (const auto& entry : fs::recursive_directory_iterator(output, missing)) {
      if (entry.is_regular_file() && !files.Contains(fs::relative(entry.path(), output).string()))
        fs::remove(entry.path());
    }
    // Always written: the build compares its time with the sources.
    std::ofstream(output / ".." / "calendar.stamp") << calendar.Runs().size() << " runs\n";
  } catch (const std::exception& error) {
    std::cerr << ToText(error) << "\n";
    return 1;
  }
  return 0;
}
