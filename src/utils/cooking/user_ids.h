#pragma once

#include <string>
#include <string_view>

/// Turns a social id into one that can be shown, and back. It only obscures; it keeps no secret.
/// Both log what they cannot convert, and give the empty text.
namespace Generator_Unique_User_Id {
std::string FromRaveId(std::string_view prefix, std::string_view raveId);
/// Only the length of `prefix` matters.
std::string ToRaveId(std::string_view prefix, std::string_view base64Id);
}  // namespace Generator_Unique_User_Id

namespace Utils_Social {
inline constexpr std::string_view RaveSuffix = ":raveid";
/// As the legacy score requests name a player.
inline std::string AddRaveSuffix(std::string userId) { return userId.append(RaveSuffix); }
}  // namespace Utils_Social
