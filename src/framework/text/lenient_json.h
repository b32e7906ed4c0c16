#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/enum.h"
#include "base/json.h"
#include "framework/results.h"

/// The forgiving JSON of the cooking side's services. Anything new uses base/json.h.
namespace Json {

/// Commas are optional, a broken object or array is null, and what follows the first value is ignored.
/// Throws `JsonException` only when the text ends too early, for a bad "\u" escape, and for absurd nesting.
JsonValue Deserialize(std::string_view json);
/// Compact, and pure ASCII.
std::string Serialize(const JsonValue& value);

}  // namespace Json

/// A document that writes and loads itself.
class IJsonPayload {
 public:
  virtual ~IJsonPayload() = default;
  virtual std::string CreateJson() const = 0;
  virtual void LoadFromJson(std::string_view json) = 0;
};

struct JsonSaveResult : CustomResult {
  static JsonSaveResult Saved() { return {{true}}; }
  static JsonSaveResult Failed(std::exception_ptr error) { return {{false, std::move(error)}}; }
};

NAMED_ENUM(JsonLoadResultType, Loaded, Failed, NotFound, Invalid);

struct JsonLoadResult : CustomResult {
  static JsonLoadResult Loaded(std::shared_ptr<IJsonPayload> document) {
    return {{true}, JsonLoadResultType::Loaded, std::move(document)};
  }
  static JsonLoadResult Failed(std::exception_ptr error) { return {{false, error}, JsonLoadResultType::Failed}; }
  static JsonLoadResult NotFound(std::exception_ptr error) { return {{false, error}, JsonLoadResultType::NotFound}; }
  static JsonLoadResult Invalid(std::exception_ptr error) { return {{false, error}, JsonLoadResultType::Invalid}; }

  std::string ToString() const;

  JsonLoadResultType Type = JsonLoadResultType::Failed;
  std::shared_ptr<IJsonPayload> Document = {};
};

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
