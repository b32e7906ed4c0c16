#include "framework/text/lenient_json.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "base/math.h"
#include "base/strings.h"
#include "framework/log/log.h"
#include "framework/text/parsing.h"
#include "framework/text/utf16.h"
#include "platform/encoding.h"

namespace {

constexpr std::string_view WordBreak = "{}[],:\"";
// Pairs by position with `EscapeLetters`: index 4 is the line feed here and "n" there. Both
// reading and writing rely on it, so the two must change together.
constexpr std::u16string_view Escaped = u"\"\\\b\f\n\r\t";
constexpr std::string_view EscapeLetters = "\"\\bfnrt";
/// The text comes from servers, and each level takes stack.
constexpr int MaxDepth = 200;

/// Unicode's white space, so that a no-break space between tokens is skipped like any other.
bool IsWhiteSpace(char32_t c) {
  return (c >= '\t' && c <= '\r') || c == ' ' || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

/// The length in bytes of the front of the text up to the first character that meets the test, or the whole text.
template <class Test>
size_t LengthUntil(std::string_view text, Test stops) {
  std::string_view rest = text;
  while (!rest.empty()) {
    std::string_view after = rest;
    // The character was taken from the copy, so the one that stops the search stays in `rest` and
    // isn't counted.
    if (stops(Strings::PopCodePoint(after))) break;
    rest = after;
  }
  return text.size() - rest.size();
}

// Holds a view, not a copy, so the text must outlive the reader.
class Reader {
 public:
  explicit Reader(std::string_view text) : _rest(text) {}

  /// None for a word that means nothing, which spoils an array around it.
  std::optional<JsonValue> ReadValue(int depth) {
    // The outermost value has depth 0, so a value may sit inside 200 containers, and the next
    // level throws.
    if (depth > MaxDepth) throw JsonException("The JSON text is nested too deeply.");
    const char next = Peek();
    if (next == '{') return ReadObject(depth);
    if (next == '[') return ReadArray(depth);
    if (next == '"') return JsonValue(ReadString());
    // Punctuation where a value should be is consumed and counts as null: "[:1]" gives null and 1.
    if (Take('}') || Take(']') || Take(',') || Take(':')) return JsonValue();

    const std::string_view word = ReadWord();
    // The first character alone makes it a number; a word that then fails to parse becomes 0
    // instead of spoiling the array.
    if (next == '-' || (next >= '0' && next <= '9')) {
      return Strings::Contains(word, ".") ? JsonValue(TrySafeParseToDouble(word).value_or(0))
                                          : JsonValue(TrySafeParseToLong(word).value_or(0));
    }
    if (word == "true" || word == "false") return JsonValue(word == "true");
    if (word == "null") return JsonValue();
    return std::nullopt;
  }

 private:
  JsonValue ReadObject(int depth) {
    Take('{');
    JsonValue members = JsonValue::object();
    while (!Take('}')) {
      // Commas are skipped wherever they stand and aren't required, so "[1,,2,]" and "[1 2]" both
      // give 1 and 2 in the array reader, which does the same.
      if (Take(',')) continue;
      // Drops the members read so far and gives null. The position stays at the offending
      // character, where the enclosing container goes on reading.
      if (Peek() != '"') return {};
      const std::string key = ReadString();
      if (!Take(':')) return {};
      // A repeated key keeps its last value. An unknown word becomes null for this member alone,
      // unlike in an array.
      members[key] = ReadValue(depth + 1).value_or(JsonValue());
    }
    return members;
  }

  JsonValue ReadArray(int depth) {
    Take('[');
    JsonValue items = JsonValue::array();
    while (!Take(']')) {
      if (Take(',')) continue;
      std::optional<JsonValue> item = ReadValue(depth + 1);
      // One unknown word turns the whole array into null, and what follows the word is left for
      // the caller to read.
      if (!item) return {};
      items.push_back(std::move(*item));
    }
    return items;
  }

  std::string ReadString() {
    Take('"');
    std::u16string units;
    while (true) {
      units += Utf16::FromUtf8(Pop(_rest.find_first_of("\"\\")));
      // Ends at the closing quote, but also at the end of the text, so an unclosed string gives
      // what was read.
      if (Pop(1) != "\\" || _rest.empty()) return Utf16::ToUtf8(units);
      const char32_t letter = Strings::PopCodePoint(_rest);
      // The range is checked before the cast: U+0122 cut to one byte would be 22 in hex, a quote.
      // Letters that match none of the cases below add nothing.
      const size_t index = letter < 128 ? EscapeLetters.find(static_cast<char>(letter)) : std::string_view::npos;
      if (index != std::string_view::npos) units += Escaped[index];
      if (letter == '/') units += u'/';
      if (letter == 'u') units += ReadCodeUnit();
    }
  }

  char16_t ReadCodeUnit() {
    const std::string_view digits = Pop(4);
    if (digits.size() < 4 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos) {
      throw JsonException("The JSON text has a malformed \\u escape.");
    }
    const std::string bytes = Hex::Decode(digits);
    // Joins two bytes, high one first: "20ac" gives 20 and ac, thus 20ac. Going through `unsigned
    // char` keeps a byte from 80 up from becoming negative.
    return static_cast<char16_t>(static_cast<unsigned char>(bytes[0]) << 8 | static_cast<unsigned char>(bytes[1]));
  }

  std::string_view ReadWord() {
    return Pop(LengthUntil(_rest, [](char32_t c) {
      return IsWhiteSpace(c) || (c < 128 && WordBreak.find(static_cast<char>(c)) != std::string_view::npos);
    }));
  }

  std::string_view Pop(size_t count) {
    // `substr` stops at the end of the text, so a count that is too large, `npos` included, takes
    // all that is left.
    const std::string_view front = _rest.substr(0, count);
    _rest.remove_prefix(front.size());
    return front;
  }

  char Peek() {
    // White space is dropped for good, even if the caller then takes nothing.
    Pop(LengthUntil(_rest, [](char32_t c) { return !IsWhiteSpace(c); }));
    if (_rest.empty()) throw JsonException("The JSON text ends too early.");
    return _rest.front();
  }

  // Moves on only on a match. After `Peek` there is a character left, so the second half is true
  // and serves to consume it.
  bool Take(char wanted) { return Peek() == wanted && !Pop(1).empty(); }

  std::string_view _rest;
};

void WriteString(std::string& out, std::string_view text) {
  out += '"';
  for (const char16_t unit : Utf16::FromUtf8(text)) {
    // Looked up before the printable range, which contains the quote and the backslash as well.
    if (const size_t index = Escaped.find(unit); index != std::u16string_view::npos) {
      out += {'\\', EscapeLetters[index]};
    } else if (unit >= ' ' && unit <= '~') {
      out += static_cast<char>(unit);
    } else {
      // Works per UTF-16 unit, so a character beyond U+FFFF comes out as two escapes, which
      // `ReadString` joins again.
      out += Format("\\u{0:x4}", static_cast<int>(unit));
    }
  }
  out += '"';
}

void WriteValue(std::string& out, const JsonValue& value) {
  if (value.is_string()) return WriteString(out, value.get_ref<const std::string&>());
  if (!value.is_structured()) {
    out += value.is_number_float() ? ToText(value.get<double>(), "R") : value.dump();
    return;
  }
  out += value.is_object() ? '{' : '[';
  for (auto item = value.begin(); item != value.end(); ++item) {
    if (item != value.begin()) out += ',';
    // Only objects have keys; asking an array's iterator for one throws.
    if (value.is_object()) {
      WriteString(out, item.key());
      out += ':';
    }
    WriteValue(out, *item);
  }
  out += value.is_object() ? '}' : ']';
}

// Returns a reference into `dict`, or to one shared null if the key is missing or `dict` is no
// object. The caller can't tell a missing member from a null one by this alone.
const JsonValue& Member(const JsonValue& dict, const std::string& key) {
  static const JsonValue none;
  const auto found = dict.find(key);
  return found == dict.end() ? none : *found;
}

template <class T>
T Unconvertible(const std::string& key, std::string_view kind) {
  Log::TraceException(JsonException(Format("The member '{0}' is not {1}.", key, kind)), true);
  return T();
}

}  // namespace

// Only the first value is read, and text after it is ignored. A lone unknown word gives null,
// whereas empty text throws.
JsonValue Json::Deserialize(std::string_view json) { return Reader(json).ReadValue(0).value_or(JsonValue()); }

std::string Json::Serialize(const JsonValue& value) {
  std::string text;
  WriteValue(text, value);
  return text;
}

std::string JsonLoadResult::ToString() const {
  return Format("Type: {0}, Document: {1}, Exception: {2}", Type, Document ? Document->CreateJson() : "",
                EmptyResult::Of(Exception).ExceptionText());
}

std::optional<std::string> JsonExtensions::GetStr(const JsonValue& dict, const std::string& key) {
  const JsonValue& value = Member(dict, key);
  if (value.is_string()) return value.get<std::string>();
  // A missing key gives the empty text; a member that is there but is no string, null included,
  // gives none.
  return dict.contains(key) ? std::nullopt : std::optional<std::string>("");
}

bool JsonExtensions::GetBool(const JsonValue& dict, const std::string& key) {
  const JsonValue& value = Member(dict, key);
  if (value.is_boolean()) return value.get<bool>();
  // Null and missing read as false without a log entry; other kinds are logged first.
  return !value.is_null() && Unconvertible<bool>(key, "true or false");
}

int64_t JsonExtensions::GetLong(const JsonValue& dict, const std::string& key) {
  const JsonValue& value = Member(dict, key);
  if (value.is_null()) return 0;
  if (value.is_number_integer()) return value.get<int64_t>();
  // Numbers sent as strings are accepted too, tried as whole first and as real after that.
  const std::string text = GetStr(dict, key).value_or("");
  if (const auto whole = TrySafeParseToLong(text)) return *whole;
  if (const auto real = TrySafeParseToFloat(text)) return Math::ToLong(*real);
  return Unconvertible<int64_t>(key, "a whole number");
}

int JsonExtensions::GetInt(const JsonValue& dict, const std::string& key) {
  const int64_t wide = GetLong(dict, key);
  // 3000000000 fits 64 bits but not 32, so it is logged and gives 0. A failure inside `GetLong`
  // arrives as 0, which fits and isn't logged twice.
  return std::in_range<int>(wide) ? static_cast<int>(wide) : Unconvertible<int>(key, "a 32-bit number");
}

const JsonValue* JsonExtensions::GetDict(const JsonValue& dict, const std::string& key) {
  return AsDict(Member(dict, key));
}
const JsonValue* JsonExtensions::GetList(const JsonValue& dict, const std::string& key) {
  return AsList(Member(dict, key));
}
// The pointer is borrowed from `value` and lasts no longer than it does; null means another kind,
// which for `GetDict` includes a missing member.
const JsonValue* JsonExtensions::AsDict(const JsonValue& value) { return value.is_object() ? &value : nullptr; }
const JsonValue* JsonExtensions::AsList(const JsonValue& value) { return value.is_array() ? &value : nullptr; }
