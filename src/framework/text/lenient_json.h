#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"

/// The forgiving JSON of the cooking side's services. Anything new uses base/json.h.
namespace Json {

/// Commas are optional, a broken object or array is null, and what follows the first value is ignored.
/// Throws `JsonException` only when the text ends too early, for a bad "\u" escape, and for absurd nesting.
JsonValue Deserialize(std::string_view json);
/// Compact, and pure ASCII.
std::string Serialize(const JsonValue& value);

}  // namespace Json

/// Getters that never throw. A member of the wrong kind is logged where it stands for a number or a flag.
namespace JsonExtensions {

/// Empty when the key is missing; none when the member is no text.
std::optional<std::string> GetStr(const JsonValue& dict, const std::string& key);
bool GetBool(const JsonValue& dict, const std::string& key);
/// Also from a text.
int64_t GetLong(const JsonValue& dict, const std::string& key);
int GetInt(const JsonValue& dict, const std::string& key);

// These give null for anything else.
const JsonValue* GetDict(const JsonValue& dict, const std::string& key);
const JsonValue* GetList(const JsonValue& dict, const std::string& key);
const JsonValue* AsDict(const JsonValue& value);
const JsonValue* AsList(const JsonValue& value);

}  // namespace JsonExtensions
