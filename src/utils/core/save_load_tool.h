#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/json.h"

/// Keeps a text on the device, in a gzip file or under a key of the profile store. Failures are logged, not thrown.
namespace SaveLoadTool {

bool SaveLocalString(const std::string& path, std::string_view data);
/// None when the file is missing or unreadable.
std::optional<std::string> LoadLocalString(const std::string& path);
bool ExistLocalString(const std::string& path);

/// A failure also shows a toast.
bool SaveKv(std::string_view key, std::string_view text);
/// Anything but a text is stored as JSON.
template <class T>
  requires(!std::is_convertible_v<T, std::string_view>)
bool SaveKv(std::string_view key, const T& value) {
  return SaveKv(key, ToJson(value));
}
std::string LoadKvString(std::string_view key, std::string_view defaultValue);

}  // namespace SaveLoadTool
