#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/console.h"
#include "platform/compression.h"
#include "platform/encoding.h"

/// Text as Base64 of gzip, the form in which the cloud keeps a profile.
namespace GzipUtil {

inline std::string Compress(std::string_view bytes) { return Base64::Encode(Gzip::Compress(bytes)); }

/// A text that is not Base64 of gzip comes back as it is. Damaged gzip is logged and gives nothing.
inline std::optional<std::string> Decompress(std::string_view text) {
  const std::optional<std::string> bytes = Base64::TryDecode(text);
  if (!bytes || !Gzip::HasMagic(*bytes)) return std::string(text);
  std::optional<std::string> plain;
  Guarded([&] { plain = Gzip::Decompress(*bytes); });
  return plain;
}

}  // namespace GzipUtil
