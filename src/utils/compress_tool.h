#pragma once

#include <string>
#include <string_view>

#include "platform/compression.h"

/// One gzip member. Texts are UTF-8 bytes already, so one pair serves both. Damaged input throws `FormatException`.
namespace CompressTool {

inline std::string CompressGZip(std::string_view data) { return Gzip::Compress(data); }
inline std::string DecompressGZip(std::string_view data) { return Gzip::Decompress(data); }
inline std::string CompressGZipFromString(std::string_view text) { return CompressGZip(text); }
inline std::string DecompressGZipToString(std::string_view data) { return DecompressGZip(data); }

}  // namespace CompressTool
