#include "base/field_type.h"

#include <charconv>
#include <cstring>
#include <map>
#include <typeindex>
#include <vector>

#include "base/enum.h"
#include "base/exception.h"
#include "base/field_type_of.h"
#include "base/strings.h"

namespace {

template <class T>
T LoadAs(const void* data) {
  T value;
  std::memcpy(&value, data, sizeof value);
  return value;
}

template <class T>
void StoreAs(void* data, std::uint64_t bits) {
  const auto value = static_cast<T>(bits);
  std::memcpy(data, &value, sizeof value);
}

struct Subtype {
  std::type_index derived;
  std::string name;
  void* (*create)();
};

std::multimap<std::type_index, Subtype>& Subtypes() {
  static std::multimap<std::type_index, Subtype> byBase;
  return byBase;
}

}  // namespace

void FieldContext::ThrowWrongContext() {
  throw InvalidOperationException("This kind of value cannot be read from this kind of file");
}

FieldRef FieldRef::Unwrap() const {
  FieldRef value = *this;
  while (value && value.Kind() == FieldKind::Wrapper) value = value.TypeAs<WrapperFieldType>().Get(value.data);
  return value;
}

FieldRef FieldRef::Materialize() const {
  FieldRef value = *this;
  while (value.Kind() == FieldKind::Wrapper) {
    const auto& wrapper = value.TypeAs<WrapperFieldType>();
    const FieldRef held = wrapper.Get(value.data);
    value = held ? held : wrapper.Emplace(value.data);
  }
  return value;
}

FieldRef FieldRef::Renew() const {
  FieldRef value = *this;
  while (value.Kind() == FieldKind::Wrapper) value = value.TypeAs<WrapperFieldType>().Emplace(value.data);
  return value;
}

std::string FieldType::Name() const { return _kind == FieldKind::String ? "string" : TypeName(*_id); }

const FieldType& FieldType::Unwrapped() const {
  const FieldType* type = this;
  while (type->Kind() == FieldKind::Wrapper) type = &static_cast<const WrapperFieldType*>(type)->Inner();
  return *type;
}

std::int64_t IntegerFieldType::Get(const void* data) const {
  switch (_size) {
    case 1: return _signed ? std::int64_t{LoadAs<std::int8_t>(data)} : LoadAs<std::uint8_t>(data);
    case 2: return _signed ? std::int64_t{LoadAs<std::int16_t>(data)} : LoadAs<std::uint16_t>(data);
    case 4: return _signed ? std::int64_t{LoadAs<std::int32_t>(data)} : LoadAs<std::uint32_t>(data);
    default: return LoadAs<std::int64_t>(data);
  }
}

bool IntegerFieldType::Set(void* data, std::uint64_t magnitude, bool negative) const {
  const std::uint64_t max = ~std::uint64_t{0} >> (64 - 8 * _size + (_signed ? 1 : 0));
  const std::uint64_t limit = !negative ? max : _signed ? max + 1 : 0;
  if (magnitude > limit) return false;

  const std::uint64_t bits = negative ? 0 - magnitude : magnitude;
  switch (_size) {
    case 1: StoreAs<std::uint8_t>(data, bits); break;
    case 2: StoreAs<std::uint16_t>(data, bits); break;
    case 4: StoreAs<std::uint32_t>(data, bits); break;
    default: StoreAs<std::uint64_t>(data, bits); break;
  }
  return true;
}

bool IntegerFieldType::Set(void* data, std::int64_t value) const {
  const auto bits = static_cast<std::uint64_t>(value);
  return Set(data, value < 0 ? 0 - bits : bits, value < 0);
}

bool IntegerFieldType::SetDecimal(void* data, std::string_view text) const {
  text = Strings::TrimView(text);
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  std::uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  return error == std::errc() && end == text.data() + text.size() && Set(data, magnitude, negative);
}

std::string IntegerFieldType::ToDecimal(const void* data) const {
  return _signed ? std::to_string(Get(data)) : std::to_string(static_cast<std::uint64_t>(Get(data)));
}

std::string EnumFieldType::GetName(const void* data) const { return Table().NameOf(static_cast<int>(Get(data))); }

bool EnumFieldType::SetName(void* data, std::string_view name, bool ignoreCase) const {
  const std::optional<int> value = Table().ValueOf(name, ignoreCase);
  return value && Set(data, *value);
}

bool EnumFieldType::SetNamesOrNumber(void* data, std::string_view text, bool ignoreCase) const {
  if (SetName(data, text, ignoreCase) || SetDecimal(data, text)) return true;
  int flags = 0;
  for (const std::string_view name : Strings::SplitViews(text, ',')) {
    const std::optional<int> value = Table().ValueOf(Strings::TrimView(name), ignoreCase);
    if (!value) return false;
    flags |= *value;
  }
  return !text.empty() && Set(data, flags);
}

void RecordSubtypes::Register(const std::type_info& base, const std::type_info& derived, std::string_view name,
                              void* (*create)()) {
  Subtypes().emplace(base, Subtype{derived, std::string(name), create});
}

void* RecordSubtypes::Create(const std::type_info& base, std::string_view name) {
  for (auto [it, end] = Subtypes().equal_range(base); it != end; ++it) {
    if (it->second.name == name) return it->second.create();
  }
  return nullptr;
}

std::string_view RecordSubtypes::NameOf(const std::type_info& base, const std::type_info& derived) {
  if (base == derived) return {};
  for (auto [it, end] = Subtypes().equal_range(base); it != end; ++it) {
    if (it->second.derived == derived) return it->second.name;
  }
  throw InvalidOperationException(TypeName(derived) + " is not a RecordSubtype of " + TypeName(base));
}

void field_types::ThrowNeedsSubtype(const std::type_info& type) {
  throw FormatException("The class of this " + TypeName(type) + " must be named");
}
