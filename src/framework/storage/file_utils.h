#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

/// Whole-file writes that never leave half a file: the content goes to "<path>.tmp" and is swapped in, and the old
/// content may stay as "<path>.bac". Failures throw; pass them to `IOExceptionFilter`.
namespace FileUtils {

void WriteAllText(const std::string& dstPath, std::string_view contents, bool withBackup);
void Copy(const std::string& srcPath, const std::string& dstPath, bool withBackup);
void ReplaceOrMove(const std::string& dstPath, const std::string& tmpPath, bool withBackup);
void DeleteIfExists(const std::string& path);
/// The file and its two companions.
void DeleteAllFiles(const std::string& path);
/// A desktop has no cloud backup to keep a file out of.
inline void MarkAsNotBackupFile(const std::string&) {}
inline void MarkAsNotBackupAllFiles(const std::string&) {}

double ConvertToMb(double bytes, int digits);
constexpr uint64_t ConvertToMbStrict(uint64_t bytes) { return bytes >> 20; }
constexpr uint64_t GetBytesFromMb(uint64_t megabytes) { return megabytes << 20; }
/// "1023 B", "1.5 KB", "12 MB".
std::string FormatSize(uint64_t bytes, int digits);

}  // namespace FileUtils

namespace IOUtils {

std::string CombinePath(std::initializer_list<std::string_view> parts);
std::vector<std::string> SplitPath(std::string_view path);
/// Leaves an empty folder.
void CleanDirectory(const std::string& path);
bool IsUnwantedSystemFile(std::string_view path);
/// `unwantedFiles` lists extensions, with their dots, to leave out at any depth.
void CopyDirectory(const std::string& sourcePath, const std::string& destinationPath,
                   const std::vector<std::string>& unwantedFiles = {});

}  // namespace IOUtils

/// Bytes on the data folder's disk. A failure is logged and reads as the largest number, so it stops no download.
namespace DiskUtils {
uint64_t CheckAvailableSpace();
uint64_t CheckTotalSpace();
uint64_t CheckBusySpace();
}  // namespace DiskUtils

/// The app's folders, for save diagnostics. A desktop has the one data folder, and no external one.
namespace AndroidFsWrapper {
std::string GetFilesDir();
inline std::string GetExternalFilesDir() { return {}; }
}  // namespace AndroidFsWrapper

namespace HashUtils {
/// The checksum of saved documents: CRC-32 over the text's UTF-16 code units, last to first, high byte first.
uint32_t Crc32String(std::string_view text);
}  // namespace HashUtils
