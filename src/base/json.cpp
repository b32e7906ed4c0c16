/*
 * Converts between described values and JSON, choosing by the kind of each field. WriteJsonValue
 * builds a tree by recursing through wrappers, sequences, maps and records, and DumpJson makes
 * text of it. On the way back ParseJson checks the depth and builds the tree, then Read walks tree
 * and target together, passing along a chain of Place links so that an error can name its
 * position. Members that a record does not know can be kept as text and written again. A failure
 * during reading leaves the target partly filled.
 */
#include "base/json.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "base/strings.h"

namespace {

constexpr const char* TypeTag = "$type";
/// Trees are copied and written recursively, so hostile nesting must stop before the stack does.
constexpr int MaxDepth = 128;

// Runs on the raw text before any tree exists. It only counts brackets and leaves malformed text
// to the parser.
void CheckDepth(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      inString = !inString;
    } else if (inString) {
      // Skips the escaped character, so that \" does not end the string and expose the brackets
      // after it.
      if (c == '\\') ++i;
    } else if (c == '{' || c == '[') {
      if (++depth > MaxDepth) throw JsonException("JSON is nested too deeply");
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
}

bool IsRaw(FieldRef value) { return value.type->Id() == typeid(RawJson); }

// Writing

/// Skips the library's search for an equal key, which makes filling a large object quadratic.
void AppendMember(JsonValue& object, std::string_view name, JsonValue value) {
  // Nothing checks for a repeated name, so the caller must not add one twice.
  object.get_ref<JsonValue::object_t&>().emplace_back(std::string(name), std::move(value));
}

JsonValue EmptyObject(std::size_t capacity) {
  JsonValue object = JsonValue::object();
  object.get_ref<JsonValue::object_t&>().reserve(capacity);
  return object;
}

JsonValue WriteText(FieldRef value) {
  FieldContext context;
  std::optional<std::string> text = value.WriteText(context);
  // Without text the value becomes null, which WriteRecord then leaves out.
  return text ? JsonValue(std::move(*text)) : JsonValue();
}

JsonValue WriteReal(FieldRef value) {
  // Through its shortest text, so that 0.1f is not written as 0.10000000149011612. "NaN" and "Infinity" stay texts.
  JsonValue text = WriteText(value);
  // 0.1f has the text "0.1", which parses to the double nearest 0.1 and is written just as short.
  // The finite test keeps a parsed NaN or infinity from becoming a JSON number, which has no form
  // for them.
  const std::optional<double> number = Strings::TryParseDouble(text.get_ref<const std::string&>());
  return number && std::isfinite(*number) ? JsonValue(*number) : text;
}

JsonValue WriteInteger(FieldRef value) {
  const auto& type = value.TypeAs<IntegerFieldType>();
  const std::int64_t number = type.Get(value.data);
  // The value arrives as signed 64 bits. The cast restores large unsigned ones: -1 becomes
  // 18446744073709551615.
  return type.IsSigned() ? JsonValue(number) : JsonValue(static_cast<std::uint64_t>(number));
}

JsonValue WriteSequence(FieldRef value) {
  JsonValue array = JsonValue::array();
  value.TypeAs<SequenceFieldType>().ForEach(value.data, [&](FieldRef item) { array.push_back(WriteJsonValue(item)); });
  return array;
}

JsonValue WriteMap(FieldRef value) {
  const auto& type = value.TypeAs<MapFieldType>();
  JsonValue object = EmptyObject(type.Size(value.data));
  FieldContext context;
  type.ForEach(value.data, [&](FieldRef key, FieldRef item) {
    const std::optional<std::string> name = key.WriteText(context);
    if (!name) throw JsonException(key.type->Name() + " cannot be the key of a JSON object");
    AppendMember(object, *name, WriteJsonValue(item));
  });
  return object;
}

JsonValue WriteRecord(FieldRef value, std::string_view subtype) {
  const Fields fields(value);
  // Runs before any member is read, so that what the hook changes is what gets written.
  fields.RunBeforeWrite();
  const UnknownMembers* unknown = fields.Unknown();
  JsonValue object = EmptyObject(fields.size() + 1 + (unknown ? unknown->size() : 0));
  // The tag goes in first, ahead of the fields.
  if (!subtype.empty()) AppendMember(object, TypeTag, subtype);
  for (const FieldInfo& field : fields) {
    JsonValue member = WriteJsonValue(field.value);
    if (field.mode == SerializationMode::TrySkipDefaultValue && member == "") continue;
    // A null is dropped, which reads back the same way, because ReadRecord treats a null member as
    // absent.
    if (!member.is_null()) AppendMember(object, field.name, std::move(member));
  }
  if (unknown) {
    for (const auto& [name, text] : *unknown) AppendMember(object, name, ParseJson(text));
  }
  return object;
}

JsonValue WriteWrapper(FieldRef value) {
  const auto& wrapper = value.TypeAs<WrapperFieldType>();
  const FieldRef held = wrapper.Get(value.data);
  if (!held) return nullptr;
  // Only a record has a place for the subtype tag, as other kinds need not become JSON objects.
  return held.Kind() == FieldKind::Record ? WriteRecord(held, wrapper.SubtypeName(value.data)) : WriteJsonValue(held);
}

// Reading

/// A step of the way from the top value, kept on the stack and turned into text only for an error.
struct Place {
  // Links to the caller's Place on the stack, so a Place is valid only while that call runs. The
  // top one has no parent and adds nothing to the path; the member `x` of the second entry in
  // `items` reads "/items/1/x".
  const Place* parent = nullptr;
  std::string_view member = {};
  std::size_t index = 0;

  std::string ToText() const {
    if (!parent) return "";
    return parent->ToText() + "/" + (member.empty() ? std::to_string(index) : std::string(member));
  }
  [[noreturn]] void Fail(std::string_view reason) const {
    throw JsonException(std::string(reason) + (parent ? " at " + ToText() : ""));
  }
  [[noreturn]] void FailToConvert(const JsonValue& json, FieldRef target) const {
    Fail(std::string("Cannot read a JSON ") + json.type_name() + " as " + target.type->Name());
  }
};

void Read(const JsonValue& json, FieldRef target, const Place& place);

void ReadText(std::string_view text, FieldRef target, const Place& place) {
  // An enumeration tries its names or number first. If that is refused, the general text reading
  // below gets its turn and reports the error.
  if (target.Kind() == FieldKind::Enum && target.TypeAs<EnumFieldType>().SetNamesOrNumber(target.data, text, true))
    return;
  try {
    FieldContext context;
    target.ReadText(text, context);
  } catch (const FormatException& error) {
    // Rethrown as a JsonException so that the message carries the path.
    place.Fail(error.what());
  }
}

bool TryReadInteger(const JsonValue& number, FieldRef target) {
  const auto& type = target.TypeAs<IntegerFieldType>();
  // Has to come first: the library counts unsigned numbers as integers too, and one above the
  // signed range would turn negative in the next line.
  if (number.is_number_unsigned()) return type.Set(target.data, number.get<std::uint64_t>(), false);
  if (number.is_number_integer()) return type.Set(target.data, number.get<std::int64_t>());
  const auto real = number.get<double>();
  // Takes 3.0 but not 3.5. The range is tested before the cast, since casting a double that does
  // not fit is undefined.
  return real == std::trunc(real) && std::abs(real) < 0x1p63 && type.Set(target.data, static_cast<std::int64_t>(real));
}

bool TryReadNumber(const JsonValue& number, FieldRef target) {
  switch (target.Kind()) {
    case FieldKind::Integer:
    case FieldKind::Enum: return TryReadInteger(number, target);
    case FieldKind::Bool: target.As<bool>() = number.get<double>() != 0; return true;
    case FieldKind::Double: target.As<double>() = number.get<double>(); return true;
    case FieldKind::Float: target.As<float>() = number.get<float>(); return true;
    // ReadSingle then tries the number as text, so 12 can still fill a string.
    default: return false;
  }
}

void ReadSingle(const JsonValue& json, FieldRef target, const Place& place) {
  if (json.is_structured()) place.FailToConvert(json, target);
  if (json.is_string()) return ReadText(json.get_ref<const std::string&>(), target, place);
  if (json.is_number() && TryReadNumber(json, target)) return;
  // Reached by booleans, as "true" or "false", and by numbers that TryReadNumber refused.
  ReadText(json.dump(), target, place);
}

void ReadSequence(const JsonValue& json, FieldRef target, const Place& place) {
  if (!json.is_array()) place.FailToConvert(json, target);
  const auto& type = target.TypeAs<SequenceFieldType>();
  // Old content goes first, so reading replaces a sequence and does not extend it.
  type.Clear(target.data, json.size());
  for (std::size_t i = 0; i < json.size(); ++i) {
    type.Add(target.data, i, [&](FieldRef item) {
      Read(json[i], item, {.parent = &place, .index = i});
      return true;
    });
  }
}

void ReadMap(const JsonValue& json, FieldRef target, const Place& place) {
  if (!json.is_object()) place.FailToConvert(json, target);
  const auto& type = target.TypeAs<MapFieldType>();
  type.Clear(target.data);
  for (const auto& member : json.get_ref<const JsonValue::object_t&>()) {
    if (member.first == TypeTag) continue;
    type.Add(target.data, [&](FieldRef key, FieldRef item) {
      const Place inner{&place, member.first};
      // The key is read from the member's name, by the same rules as any text value.
      ReadText(member.first, key, inner);
      Read(member.second, item, inner);
      return true;
    });
  }
}

const FieldInfo* FindField(const Fields& fields, std::string_view name) {
  // An exact match wins over one that differs in case, whatever the order of the fields. Otherwise
  // the first field that matches without regard to case is taken.
  if (const FieldInfo* exact = fields.Find(name)) return exact;
  for (const FieldInfo& field : fields) {
    if (Strings::EqualsIgnoreCase(field.name, name)) return &field;
  }
  return nullptr;
}

void ReadRecord(const JsonValue& json, FieldRef target, const Place& place) {
  if (!json.is_object()) place.FailToConvert(json, target);
  const Fields fields(target);
  UnknownMembers* unknown = fields.Unknown();
  // Otherwise reading into the same record twice would pile up members from both.
  if (unknown) unknown->clear();

  std::vector<bool> wasRead(fields.size());
  for (const auto& [name, member] : json.get_ref<const JsonValue::object_t&>()) {
    // A null is not marked as read, so it fails a required field just as a missing member does.
    if (member.is_null() || name == TypeTag) continue;
    if (const FieldInfo* field = FindField(fields, name)) {
      Read(member, field->value, {&place, name});
      wasRead[static_cast<std::size_t>(field - fields.begin())] = true;
    } else if (unknown) {
      // Kept as text, which WriteRecord parses again when it puts the member back.
      unknown->emplace_back(name, DumpJson(member));
    }
  }
  for (const FieldInfo& field : fields) {
    if (wasRead[static_cast<std::size_t>(&field - fields.begin())]) continue;
    if (field.required) place.Fail("The member " + std::string(field.name) + " is missing");
    // Reading an empty object, rather than leaving the field alone, applies the nested record's
    // own rules for missing members and runs its hook.
    if (field.emptyWhenAbsent) Read(JsonValue::object(), field.value, {&place, field.name});
  }
  // Comes last, when every field has its final value.
  fields.RunAfterRead();
}

void ReadWrapper(const JsonValue& json, FieldRef target, const Place& place) {
  const auto& wrapper = target.TypeAs<WrapperFieldType>();
  // For JSON that is not an object `find` gives `end()`, so wrapped numbers, texts and arrays pass
  // straight on.
  const auto tag = json.find(TypeTag);
  if (tag != json.end() && tag->is_string()) {
    const auto& name = tag->get_ref<const std::string&>();
    // The same JSON is read again into the new object; ReadRecord passes over the tag.
    if (const FieldRef created = wrapper.EmplaceSubtype(target.data, name)) return Read(json, created, place);
    // Reading it as the base class would quietly lose the rest of it.
    if (wrapper.IsPolymorphic() && name != wrapper.Inner().Name()) place.Fail("Unknown type '" + name + "'");
  }
  Read(json, wrapper.Emplace(target.data), place);
}

void Read(const JsonValue& json, FieldRef target, const Place& place) {
  // Null leaves the target as it was, whatever its kind: a wrapper is neither filled nor emptied.
  if (json.is_null()) return;
  switch (target.Kind()) {
    case FieldKind::Wrapper: return ReadWrapper(json, target, place);
    case FieldKind::List:
    case FieldKind::Set: return ReadSequence(json, target, place);
    case FieldKind::Map: return ReadMap(json, target, place);
    case FieldKind::Record: return ReadRecord(json, target, place);
    case FieldKind::Custom:
      if (!IsRaw(target)) place.FailToConvert(json, target);
      target.As<RawJson>().text = DumpJson(json);
      return;
    default: return ReadSingle(json, target, place);
  }
}

}  // namespace

JsonValue ParseJson(std::string_view text) {
  // Must come before the parse, so that no deep tree is ever built.
  CheckDepth(text);
  try {
    return JsonValue::parse(text);
  } catch (const JsonValue::exception& error) {
    // Callers then have one exception type to catch for bad text, whatever the library throws.
    throw JsonException(error.what());
  }
}

std::string DumpJson(const JsonValue& json, JsonStyle style) {
  // An indent of -1 puts everything on one line. Text beyond ASCII stays as it is, and invalid
  // UTF-8 is replaced where the library would otherwise throw.
  return json.dump(style == JsonStyle::Indented ? 2 : -1, ' ', false, JsonValue::error_handler_t::replace);
}

JsonValue WriteJsonValue(FieldRef value) {
  switch (value.Kind()) {
    case FieldKind::Bool: return value.As<bool>();
    case FieldKind::Float:
    case FieldKind::Double: return WriteReal(value);
    case FieldKind::Integer:
    case FieldKind::Enum: return WriteInteger(value);
    case FieldKind::String:
    case FieldKind::DateTime:
    case FieldKind::Text: return WriteText(value);
    case FieldKind::Wrapper: return WriteWrapper(value);
    case FieldKind::List:
    case FieldKind::Set: return WriteSequence(value);
    case FieldKind::Map: return WriteMap(value);
    case FieldKind::Record: return WriteRecord(value, {});
    case FieldKind::Custom: break;
  }
  // Only the custom kind gets this far, and RawJson is the one such type with a JSON form.
  if (!IsRaw(value)) throw JsonException(value.type->Name() + " has no JSON form");
  const std::string& text = value.As<RawJson>().text;
  // Parsing the stored text makes it part of the tree, so it is checked and takes on the style of
  // the whole output.
  return text.empty() ? JsonValue() : ParseJson(text);
}

std::string WriteJsonText(FieldRef value, JsonStyle style) { return DumpJson(WriteJsonValue(value), style); }

void ReadJsonValue(const JsonValue& json, FieldRef target) { Read(json, target, {}); }

// The text is parsed in full first, so malformed JSON throws before the target is touched.
void ReadJsonText(std::string_view text, FieldRef target) { ReadJsonValue(ParseJson(text), target); }
