/*
 * Chooses the data folder and holds a lock on it for this process. `Open` and `Root` share one
 * global claim: `Open` sets its root and lock, while `Root` makes a scratch folder if no root is
 * set yet. Paths taken before `Open` therefore point into the scratch folder.
 */
#include "platform/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "base/singleton.h"
#include "platform/file_system.h"

namespace {

struct Claim {
  std::string Root;
  std::string Scratch;
  int LockFile = -1;

  ~Claim() {
    Release();
    std::error_code ignored;
    if (!Scratch.empty()) std::filesystem::remove_all(Scratch, ignored);
  }

  void Release() {
    if (LockFile >= 0) close(LockFile);
    LockFile = -1;
  }
};

// A variable that is set but empty counts as unset. Without `HOME` the path starts at the working
// directory.
std::string UsersDataFolder() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return Path::Combine(data, "vorabell");
  const char* home = std::getenv("HOME");
  return Path::Combine(home && *home ? home : ".", ".local/share/vorabell");
}

}  // namespace

void DataFolder::Open(const std::string& path) {
  const std::string root = std::filesystem::absolute(path.empty() ? UsersDataFolder() : path);
  FileSystem& files = FileSystem::Current();
  if (!files.FolderExists(root)) {
    files.MakeFolder(root);
    // Only a folder made here is closed to other users; an existing one keeps its mode.
    chmod(root.c_str(), 0700);
  }

  Claim& claim = Global<Claim>();
  // Such a lock belongs to the open descriptor, so opening the same folder again would collide
  // with this process's own claim.
  claim.Release();
  // Locking the folder itself needs no write access, and the system lets go however the process ends.
  claim.LockFile = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (claim.LockFile < 0) throw FileException("open", root, errno);
  if (flock(claim.LockFile, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    claim.Release();
    throw IOException("Another copy of Vorabell is already running with the data folder '" + root + "'.");
  }
  claim.Root = root;
}

const std::string& DataFolder::Root() {
  Claim& claim = Global<Claim>();
  if (claim.Root.empty()) {
    std::string pattern = std::filesystem::temp_directory_path() / "vorabell-XXXXXX";
    // Replaces the X's in place, so `pattern` then holds the real name.
    if (!mkdtemp(pattern.data())) throw FileException("create", pattern, errno);
    claim.Root = claim.Scratch = pattern;
  }
  return claim.Root;
}

std::string DataFolder::PathOf(std::string_view relative) { return Path::Combine(Root(), relative); }
