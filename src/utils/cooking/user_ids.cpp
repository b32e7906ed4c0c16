/*
 * Converts ids by XOR with a fixed byte and Base64, and back again.
 */
#include "utils/cooking/user_ids.h"

#include "framework/log/log.h"
#include "platform/encoding.h"

namespace Generator_Unique_User_Id {
namespace {

constexpr char Key = 0x5A;

std::string Encode(std::string bytes) {
  // XOR undoes itself, so one function serves both ways: 'a' (0x61) becomes 0x3B, and 0x3B becomes
  // 'a' again.
  for (char& byte : bytes) byte ^= Key;
  return bytes;
}

}  // namespace

std::string FromRaveId(std::string_view prefix, std::string_view raveId) {
  if (!raveId.empty()) return Base64::Encode(std::string(prefix) + Encode(std::string(raveId)));
  Log::TraceError(LogTag::Utils, "Generator_Unique_User_Id.FromRaveId: empty raveId!");
  return {};
}

std::string ToRaveId(std::string_view prefix, std::string_view base64Id) {
  try {
    // The prefix was stored plain, so decoding garbles it before it is cut off. A text shorter
    // than the prefix makes substr throw, which is caught below.
    return Encode(Base64::Decode(base64Id)).substr(prefix.size());
  } catch (const std::exception& error) {
    Log::TraceErrorFormat(LogTag::Utils, "Generator_Unique_User_Id.ToRaveId: '{0}'", error);
    return {};
  }
}

}  // namespace Generator_Unique_User_Id
