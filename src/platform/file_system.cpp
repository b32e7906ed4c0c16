#include "platform/file_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/crash_points.h"

namespace fs = std::filesystem;

namespace {

/// An open file descriptor.
class OpenFile {
 public:
  OpenFile(const std::string& path, int flags) : _path(path), _fd(open(path.c_str(), flags | O_CLOEXEC, 0600)) {
    if (_fd < 0) throw FileException("open", path, errno);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() { close(_fd); }

  void Write(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t written = write(_fd, bytes.data(), bytes.size());
      if (written >= 0) {
        bytes.remove_prefix(static_cast<size_t>(written));
      } else if (errno != EINTR) {
        throw FileException("write", _path, errno);
      }
    }
  }

  std::string ReadToEnd() {
    std::string bytes;
    char buffer[1 << 16];
    while (const ssize_t count = read(_fd, buffer, sizeof buffer)) {
      if (count > 0) {
        bytes.append(buffer, static_cast<size_t>(count));
      } else if (errno != EINTR) {
        throw FileException("read", _path, errno);
      }
    }
    return bytes;
  }

  void Sync() {
    // Some file systems cannot sync at all, which is no reason to lose a save.
    if (fsync(_fd) != 0 && errno != EINVAL) throw FileException("sync", _path, errno);
  }

 private:
  std::string _path;
  int _fd;
};

void Check(const std::error_code& error, std::string_view action, std::string_view path) {
  if (error) throw FileException(action, path, error.value());
}

fs::space_info Space(const std::string& path) {
  std::error_code error;
  const fs::space_info space = fs::space(path, error);
  Check(error, "measure", path);
  return space;
}

std::vector<std::string> List(const std::string& folder, fs::file_type type) {
  std::vector<std::string> names;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    if (entry.status(error).type() == type) names.push_back(entry.path().filename());
  }
  std::ranges::sort(names);
  return names;
}

}  // namespace

FileException::FileException(std::string_view action, std::string_view path, int errorCode)
    : IOException("Cannot " + std::string(action) + " '" + std::string(path) + "': " + std::strerror(errorCode)),
      _errorCode(errorCode) {}

bool FileException::IsDiskFull() const { return _errorCode == ENOSPC || _errorCode == EDQUOT; }

std::unique_ptr<FileSystem> FileSystem::CreateDefault() { return std::make_unique<FileSystem>(); }

void FileSystem::Write(const std::string& path, std::string_view bytes) {
  MakeFolder(Path::Folder(path));
  // Opening empties the file, so a kill can find it empty.
  CrashPoints::BeforeWrite("truncate", path);
  OpenFile file(path, O_WRONLY | O_CREAT | O_TRUNC);
  CrashPoints::BeforeWrite("write", path);
  file.Write(bytes);
  file.Sync();
}

void FileSystem::Append(const std::string& path, std::string_view bytes) {
  CrashPoints::BeforeWrite("append", path);
  OpenFile(path, O_WRONLY | O_CREAT | O_APPEND).Write(bytes);
}

void FileSystem::Rename(const std::string& from, const std::string& to) {
  CrashPoints::BeforeWrite("rename", to);
  if (rename(from.c_str(), to.c_str()) != 0) throw FileException("rename", from, errno);
  // The new name lives in the folder, which has to reach the disk too.
  const std::string folder = Path::Folder(to);
  OpenFile(folder.empty() ? "." : folder, O_RDONLY | O_DIRECTORY).Sync();
}

uint64_t FileSystem::AvailableSpace(const std::string& path) const { return Space(path).available; }

uint64_t FileSystem::TotalSpace(const std::string& path) const { return Space(path).capacity; }

void FileSystem::WriteAtomically(const std::string& path, std::string_view bytes) {
  Write(path + ".tmp", bytes);
  Rename(path + ".tmp", path);
}

std::string FileSystem::Read(const std::string& path) const { return OpenFile(path, O_RDONLY).ReadToEnd(); }

std::optional<std::string> FileSystem::TryRead(const std::string& path) const {
  try {
    return Read(path);
  } catch (const FileException&) {
    return std::nullopt;
  }
}

bool FileSystem::FileExists(const std::string& path) const {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

bool FileSystem::FolderExists(const std::string& path) const {
  std::error_code error;
  return fs::is_directory(path, error);
}

uint64_t FileSystem::FileSize(const std::string& path) const {
  std::error_code error;
  const uint64_t size = fs::file_size(path, error);
  Check(error, "measure", path);
  return size;
}

void FileSystem::MakeFolder(const std::string& path) {
  if (path.empty()) return;
  std::error_code error;
  fs::create_directories(path, error);
  Check(error, "create", path);
}

void FileSystem::Delete(const std::string& path) {
  std::error_code error;
  if (CrashPoints::IsOn() && fs::exists(path, error)) CrashPoints::BeforeWrite("delete", path);
  fs::remove_all(path, error);
  Check(error, "delete", path);
}

std::vector<std::string> FileSystem::ListFiles(const std::string& folder) const {
  return List(folder, fs::file_type::regular);
}

std::vector<std::string> FileSystem::ListFolders(const std::string& folder) const {
  return List(folder, fs::file_type::directory);
}

std::string Path::Combine(std::string_view first, std::string_view second) {
  if (second.empty()) return std::string(first);
  return fs::path(first) / second;
}

std::string Path::FileName(std::string_view path) { return fs::path(path).filename(); }

std::string Path::Folder(std::string_view path) { return fs::path(path).parent_path(); }

std::string Path::Extension(std::string_view path) { return fs::path(path).extension(); }

bool Path::IsSafeRelative(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) return false;
  return std::ranges::none_of(fs::path(path), [](const fs::path& part) { return part == ".."; });
}
