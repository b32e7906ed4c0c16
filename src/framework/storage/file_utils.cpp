/*
 * Provides file, folder, disk space and checksum helpers on top of the current file system. Writes
 * and copies share one path: the content goes to a temporary neighbour, the old file is optionally
 * copied to a backup, and a rename puts the new one in place. Disk queries run through a guarded
 * call that replaces failure with a number, whereas the file operations let exceptions through to
 * the caller.
 */
#include "framework/storage/file_utils.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/format.h"
#include "base/math.h"
#include "base/strings.h"
#include "framework/results.h"
#include "framework/text/utf16.h"
#include "platform/crypto.h"
#include "platform/data_folder.h"
#include "platform/file_system.h"

namespace {

constexpr const char* TemporarySuffix = ".tmp";
constexpr const char* BackupSuffix = ".bac";

FileSystem& Files() { return FileSystem::Current(); }

// Shifts the wanted digits before the point, rounds, and shifts back: 1.26 with one digit becomes
// 12.6, then 13, then 1.3.
double RoundTo(double value, int digits) {
  const double scale = std::pow(10.0, digits);
  return Math::Round(value * scale) / scale;
}

// Finding the root folder happens inside the guarded call too, so its failure is also logged under
// `name` and gives the largest number.
template <class Query>
uint64_t GuardedSpace(std::string_view name, Query query) {
  return SafeCallWrapper::Call([&] { return query(DataFolder::Root()); }, name)
      .ValueOrDefault(std::numeric_limits<uint64_t>::max());
}

}  // namespace

void FileUtils::WriteAllText(const std::string& dstPath, std::string_view contents, bool withBackup) {
  // The target isn't touched until this has succeeded; if it throws, the old content is still in
  // place.
  Files().Write(dstPath + TemporarySuffix, contents);
  ReplaceOrMove(dstPath, dstPath + TemporarySuffix, withBackup);
}

void FileUtils::Copy(const std::string& srcPath, const std::string& dstPath, bool withBackup) {
  // The source is read whole into memory before the temporary file is written.
  WriteAllText(dstPath, Files().Read(srcPath), withBackup);
}

void FileUtils::ReplaceOrMove(const std::string& dstPath, const std::string& tmpPath, bool withBackup) {
  // Copied rather than renamed, so that there is no moment without the file.
  if (withBackup && Files().FileExists(dstPath)) Files().Write(dstPath + BackupSuffix, Files().Read(dstPath));
  // Comes last, since after it the old content is gone from `dstPath` and could no longer be
  // backed up.
  Files().Rename(tmpPath, dstPath);
}

void FileUtils::DeleteIfExists(const std::string& path) {
  if (Files().FileExists(path)) Files().Delete(path);
}

void FileUtils::DeleteAllFiles(const std::string& path) {
  // The empty suffix stands for the file itself; companions are removed even if that file is
  // missing.
  for (const char* suffix : {"", TemporarySuffix, BackupSuffix}) DeleteIfExists(path + suffix);
}

double FileUtils::ConvertToMb(double bytes, int digits) { return RoundTo(bytes / 1024 / 1024, digits); }

std::string FileUtils::FormatSize(uint64_t bytes, int digits) {
  if (bytes < 1024) return ToText(bytes) + " B";
  double size = static_cast<double>(bytes) / 1024;
  for (const char* unit : {" KB", " MB"}) {
    // Tests the rounded size, not the exact one: with one digit, 1048575 bytes are 1023.999 KB,
    // which would print as 1024 KB, so the loop moves on and gives 1 MB.
    if (RoundTo(size, digits) < 1024) return ToText(RoundTo(size, digits)) + unit;
    size /= 1024;
  }
  // No larger unit follows, so from here the number may exceed 1024.
  return ToText(RoundTo(size, digits)) + " GB";
}

std::string IOUtils::CombinePath(std::initializer_list<std::string_view> parts) {
  std::string path;
  for (const std::string_view part : parts) path = Path::Combine(path, part);
  return path;
}

std::vector<std::string> IOUtils::SplitPath(std::string_view path) { return Strings::Split(path, '/'); }

void IOUtils::CleanDirectory(const std::string& path) {
  Files().Delete(path);
  Files().MakeFolder(path);
}

bool IOUtils::IsUnwantedSystemFile(std::string_view path) { return Path::FileName(path) == ".DS_Store"; }

void IOUtils::CopyDirectory(const std::string& sourcePath, const std::string& destinationPath,
                            const std::vector<std::string>& unwantedFiles) {
  Files().MakeFolder(destinationPath);
  for (const std::string& name : Files().ListFiles(sourcePath)) {
    // The extension must match an entry of the list exactly, dot included.
    if (IsUnwantedSystemFile(name) || std::ranges::count(unwantedFiles, Path::Extension(name)) > 0) continue;
    Files().Write(Path::Combine(destinationPath, name), Files().Read(Path::Combine(sourcePath, name)));
  }
  for (const std::string& name : Files().ListFolders(sourcePath)) {
    // Hands the same list down, so the exclusions hold in subfolders as well.
    CopyDirectory(Path::Combine(sourcePath, name), Path::Combine(destinationPath, name), unwantedFiles);
  }
}

uint64_t DiskUtils::CheckAvailableSpace() {
  return GuardedSpace("DiskUtilsUnsafe.CheckAvailableSpace",
                      [](const std::string& folder) { return Files().AvailableSpace(folder); });
}

uint64_t DiskUtils::CheckTotalSpace() {
  return GuardedSpace("DiskUtilsUnsafe.CheckTotalSpace",
                      [](const std::string& folder) { return Files().TotalSpace(folder); });
}

uint64_t DiskUtils::CheckBusySpace() {
  // Both queries share one guarded call: if either throws, the result is the largest number, not a
  // difference made from a failed reading.
  return GuardedSpace("DiskUtilsUnsafe.CheckBusySpace", [](const std::string& folder) {
    return Files().TotalSpace(folder) - Files().AvailableSpace(folder);
  });
}

std::string AndroidFsWrapper::GetFilesDir() { return DataFolder::Root(); }

uint32_t HashUtils::Crc32String(std::string_view text) {
  // Low byte first and then all reversed: the units from last to first, each with its high byte first.
  std::string bytes;
  // For "AB" this collects 41 00 42 00 in hex, and the reversal gives 00 42 00 41.
  for (const char16_t unit : Utf16::FromUtf8(text)) bytes += {static_cast<char>(unit), static_cast<char>(unit >> 8)};
  std::ranges::reverse(bytes);
  return Crypto::Crc32(bytes);
}
