#include "framework/context/service_settings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/build_info.h"
#include "base/format.h"
#include "platform/file_system.h"

namespace {

constexpr size_t NetworkKeyStart = 8;
constexpr size_t KeyLength = 16;
constexpr size_t MinDeviceIdBytes = 10;
constexpr size_t MaxDeviceIdBytes = 128;

JsonValue ParseSettings(std::string_view json, std::string_view source) {
  try {
    JsonValue values = JsonValue::parse(json);
    if (values.is_object()) return values;
  } catch (const JsonValue::parse_error& error) {
    // The parser's own message quotes the text, which may be a key.
    const auto line = 1 + std::ranges::count(json.substr(0, error.byte), '\n');
    throw ContentError(source, static_cast<int>(line), "this is not valid JSON");
  } catch (const JsonValue::out_of_range&) {
    throw ContentError(source, 0, "a number is too large");
  }
  throw ContentError(source, 0, "the settings must be a JSON object");
}

/// What is wrong with an operator's value, or the empty text.
std::string FaultOf(const std::string& name, const JsonValue& value, const JsonValue& shipped) {
  if (shipped.is_number()) return value.is_number_unsigned() && value <= INT32_MAX ? "" : "a whole number";
  if (value.type() != shipped.type()) return Format("of the type {0}", shipped.type_name());
  if (name == "file_key_pieces") {
    // The file key is cut from these joined, so their lengths are part of it.
    const auto isPiece = [](const JsonValue& piece, size_t length) {
      return piece.is_string() && piece.get_ref<const std::string&>().size() == length;
    };
    const bool fits = value.size() == 3 && isPiece(value[0], 30) && isPiece(value[1], 8) && isPiece(value[2], 30);
    return fits ? "" : "three texts of 30, 8 and 30 characters";
  }
  if (!value.is_string()) return "";
  const size_t length = value.get_ref<const std::string&>().size();
  if (name == "shared_secret" && length < NetworkKeyStart + KeyLength) return "at least 24 characters long";
  if (name.starts_with("bingo_") && length != KeyLength) return "16 characters long";
  if (name == "file_key_separator" && length != 3) return "3 characters long";
  // The game server refuses a device login outside these bounds; the default (empty) draws one within them.
  if (name == "player_udid" && length != 0 && (length < MinDeviceIdBytes || length > MaxDeviceIdBytes))
    return "empty or 10 to 128 bytes long";
  return "";
}

}  // namespace

std::unique_ptr<ServiceSettings> ServiceSettings::CreateDefault() { return std::make_unique<ServiceSettings>(); }

ServiceSettings::ServiceSettings() {
  const std::string path = Path::Combine(BuildInfo::SourceDir(), "content/services.json");
  _values = std::make_unique<JsonValue>(ParseSettings(FileSystem::Current().Read(path), path));
}

ServiceSettings::~ServiceSettings() = default;

void ServiceSettings::Override(std::string_view json, std::string_view source) {
  const JsonValue overrides = ParseSettings(json, source);
  for (const auto& [name, value] : overrides.items()) {
    if (!_values->contains(name)) throw ContentError(source, 0, Format("there is no setting '{0}'", name));
    const std::string fault = FaultOf(name, value, Get(name));
    if (!fault.empty()) throw ContentError(source, 0, Format("'{0}' must be {1}", name, fault));
  }
  _values->update(overrides);
}

const JsonValue& ServiceSettings::Get(const std::string& name) const {
  const auto found = _values->find(name);
  if (found == _values->end()) throw KeyNotFoundException(Format("There is no service setting '{0}'.", name));
  return *found;
}

std::string ServiceSettings::GetString(const std::string& name) const { return Get(name).get<std::string>(); }
int ServiceSettings::GetInt(const std::string& name) const { return Get(name).get<int>(); }
bool ServiceSettings::GetBool(const std::string& name) const { return Get(name).get<bool>(); }

std::string ServiceSettings::NetworkKey() const {
  std::string key = GetString("shared_secret").substr(NetworkKeyStart, KeyLength);
  std::ranges::reverse(key);
  return key;
}
