/*
 * Walks the system's font folders recursively and returns the first file whose whole name matches.
 */
#include "platform/font_files.h"

#include <filesystem>

std::string FindFontFile(std::string_view fileName) {
  namespace fs = std::filesystem;
  for (const char* folder : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
    // With an error code, a missing folder is skipped instead of throwing.
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      if (it->path().filename() == fileName) return it->path().string();
    }
  }
  return {};
}
