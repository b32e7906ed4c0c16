#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Archives come from servers, so unpacking stops at this size instead of filling the memory.
inline constexpr size_t MaxUnpackedBytes = size_t{512} << 20;

namespace Gzip {
std::string Compress(std::string_view bytes);
/// Throws `FormatException` unless the bytes hold one complete, intact member.
std::string Decompress(std::string_view bytes);
bool HasMagic(std::string_view bytes);
}  // namespace Gzip

/// One file of a zip archive.
struct ZipEntry {
  std::string Name;
  std::string Bytes;

  bool operator==(const ZipEntry&) const = default;
};

namespace Zip {
/// The files in archive order. Throws `FormatException` for a damaged archive, and for a name that
/// would lead out of the folder it is unpacked to.
std::vector<ZipEntry> Unpack(std::string_view archive);
/// The same entries always give the same bytes.
std::string Pack(const std::vector<ZipEntry>& entries);
}  // namespace Zip
