#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/exception.h"
#include "platform/replaceable.h"

/// A failed call of the operating system on a file, with its `errno`.
class FileException : public IOException {
 public:
  FileException(std::string_view action, std::string_view path, int errorCode);

  int ErrorCode() const { return _errorCode; }
  bool IsDiskFull() const;

 private:
  int _errorCode;
};

/// The device's files. Bytes travel in `std::string`; failures throw `FileException`.
/// The virtual operations are those that a test may want to see fail.
class FileSystem : public Replaceable<FileSystem> {
 public:
  static std::unique_ptr<FileSystem> CreateDefault();
  virtual ~FileSystem() = default;

  /// Returns once the bytes are on the disk. Missing folders are made; new files are the owner's only.
  virtual void Write(const std::string& path, std::string_view bytes);
  virtual void Append(const std::string& path, std::string_view bytes);
  /// Replaces `to` in one step.
  virtual void Rename(const std::string& from, const std::string& to);
  virtual uint64_t AvailableSpace(const std::string& path) const;
  virtual uint64_t TotalSpace(const std::string& path) const;

  /// Write, sync, then rename: a crash leaves the old content or the new, never a mixture.
  void WriteAtomically(const std::string& path, std::string_view bytes);
  std::string Read(const std::string& path) const;
  std::optional<std::string> TryRead(const std::string& path) const;
  bool FileExists(const std::string& path) const;
  bool FolderExists(const std::string& path) const;
  uint64_t FileSize(const std::string& path) const;
  void MakeFolder(const std::string& path);
  /// Removes a file, or a folder with its content. A missing one is no error.
  void Delete(const std::string& path);
  /// Sorted names, without the folder. A missing folder has none.
  std::vector<std::string> ListFiles(const std::string& folder) const;
  std::vector<std::string> ListFolders(const std::string& folder) const;
};

/// Operations on the text of a path.
namespace Path {
std::string Combine(std::string_view first, std::string_view second);
std::string FileName(std::string_view path);
std::string Folder(std::string_view path);
/// With its dot, or empty.
std::string Extension(std::string_view path);
/// Whether a name that came from outside stays below the folder it is joined to.
bool IsSafeRelative(std::string_view path);
}  // namespace Path
