#include "debug/qa/crawler_reflection.h"

#include <nlohmann/json.hpp>

#include "base/exception.h"
#include "base/strings.h"
#include "cooking/state/core/controller_state.h"

namespace {

/// A controller is described through its base, so ask it for its own type.
bool IsController(FieldRef object) { return object.type->Id() == typeid(Controller_Base_State); }

std::type_index ActualType(FieldRef object) {
  if (!IsController(object)) return object.type->Id();
  const Controller_Base_State& controller = object.As<Controller_Base_State>();
  return typeid(controller);
}

std::string KeyText(FieldRef key) {
  FieldContext context;
  if (key.Kind() == FieldKind::Bool) return key.As<bool>() ? "True" : "False";
  return key.WriteText(context).value_or("");
}

}  // namespace

Crawler_Reflection Crawler_Reflection::CreateStateCrawler() {
  return {[](std::string_view type) {
            return type == "Controller_Loading" || type.starts_with("Drawer_") || type.starts_with("GUI_") ||
                   type.starts_with("Styles_Debug");
          },
          &Crawler_Reflection::IsCredential};
}

bool Crawler_Reflection::IsCredential(std::string_view fieldName) {
  const std::string name = Strings::ToLower(fieldName);
  for (const std::string_view word : {"token", "password", "passwd", "secret", "credential", "apikey", "api_key"}) {
    if (name.find(word) != std::string::npos) return true;
  }
  return false;
}

JsonValue Crawler_Reflection::Collect(FieldRef root) {
  _visitedItems.clear();
  return CollectObject(root.Unwrap());
}

bool Crawler_Reflection::IsSkipped(FieldRef object) {
  const std::type_index type = ActualType(object);
  const auto cached = _skipCache.find(type);
  if (cached != _skipCache.end()) return cached->second;
  const std::string name = IsController(object) ? object.As<Controller_Base_State>().DebugName() : object.type->Name();
  return _skipCache[type] = _skipTypeSelector && _skipTypeSelector(name);
}

bool Crawler_Reflection::IsVisited(FieldRef object) const {
  return _visitedItems.contains({object.data, ActualType(object)});
}

JsonValue Crawler_Reflection::CollectObject(FieldRef object) {
  JsonValue result = JsonValue::object();
  if (!object || IsSkipped(object)) return result;
  _visitedItems.insert({object.data, ActualType(object)});
  const auto put = [&](std::string key, FieldRef value) {
    // Of two members with one name, the first stays.
    if (std::optional<JsonValue> collected = ValueOf(value); collected && !result.contains(key)) {
      result[key] = std::move(*collected);
    }
  };
  switch (object.Kind()) {
    case FieldKind::List:
    case FieldKind::Set: {
      int position = 0;
      object.TypeAs<SequenceFieldType>().ForEach(object.data,
                                                 [&](FieldRef item) { put(std::to_string(position++), item); });
      break;
    }
    case FieldKind::Map:
      object.TypeAs<MapFieldType>().ForEach(object.data, [&](FieldRef key, FieldRef item) { put(KeyText(key), item); });
      break;
    case FieldKind::Record: {
      Fields fields;
      object.TypeAs<RecordFieldType>().Describe(object.data, fields);
      for (const FieldInfo& field : fields) {
        if (_skipFieldSelector && _skipFieldSelector(field.name)) continue;
        put(std::string(field.name), field.value);
      }
      break;
    }
    default: break;
  }
  return result;
}

std::optional<JsonValue> Crawler_Reflection::ValueOf(FieldRef value) {
  if (!value) return std::nullopt;
  if (value.Kind() == FieldKind::Wrapper) {
    const FieldRef inner = value.Unwrap();
    // What a pointer holds may be shared: it shows where it is met first.
    if (!inner || IsVisited(inner)) return std::nullopt;
    return ValueOf(inner);
  }
  FieldContext context;
  switch (value.Kind()) {
    case FieldKind::Bool: return value.As<bool>() ? std::optional<JsonValue>(true) : std::nullopt;
    case FieldKind::Float: return value.As<float>() != 0 ? std::optional<JsonValue>(value.As<float>()) : std::nullopt;
    case FieldKind::Double: return value.As<double>();
    case FieldKind::String:
      return value.As<std::string>().empty() ? std::nullopt : std::optional<JsonValue>(value.As<std::string>());
    case FieldKind::Integer: {
      const std::int64_t number = value.TypeAs<IntegerFieldType>().Get(value.data);
      // Only a zero of the plain 32-bit integer is a default worth leaving out; other widths keep theirs.
      const bool isInt32 = value.type->Id() == typeid(int);
      return isInt32 && number == 0 ? std::nullopt : std::optional<JsonValue>(number);
    }
    case FieldKind::Enum: {
      const auto& type = value.TypeAs<EnumFieldType>();
      const std::int64_t number = type.Get(value.data);
      if (!type.Table().IsDefined(static_cast<int>(number))) return std::nullopt;
      return type.GetName(value.data);
    }
    case FieldKind::DateTime:
    case FieldKind::Text: {
      // A value with a text form of its own shows as that text; one without as an empty map.
      std::optional<std::string> text = value.WriteText(context);
      if (!text) return JsonValue::object();
      return *text;
    }
    case FieldKind::Custom: return std::nullopt;
    default: break;
  }
  if (IsVisited(value)) return std::nullopt;
  return CollectObject(value);
}
