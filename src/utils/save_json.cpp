/*
 * Works on JSON mostly as raw text: one scan finds a quoted name and the marks behind it, a second
 * counts braces to cut out the object that starts there. The `JsonHelper` calls combine the two,
 * while the repair of old saves replaces one piece of text per pass. Only `TryReadMember` hands
 * its text to the JSON parser.
 */
#include "utils/save_json.h"

#include <nlohmann/json.hpp>

#include "base/console.h"
#include "base/strings.h"

namespace {

constexpr size_t None = std::string_view::npos;
constexpr std::string_view FakeValue = "fakeValue";
constexpr int MaxRepairPasses = 1000;

[[noreturn]] void ThrowTruncated() { throw JsonException("The JSON text ends too early"); }

/// Finds the quoted name followed by each of `marks`, white space aside, and gives the position of the last mark.
size_t FindMember(std::string_view text, std::string_view name, std::string_view marks, size_t from = 0) {
  const std::string quoted = '"' + std::string(name) + '"';
  // A hit not followed by the marks, such as a string value equal to the name, is passed over. For
  // name `a` and marks `:{`, the text `"a" : {` moves `position` from 2 to 4 to 6, which is
  // returned.
  for (size_t found = text.find(quoted, from); found != None; found = text.find(quoted, found + 1)) {
    size_t position = found + quoted.size() - 1;
    for (const char mark : marks) {
      position = text.find_first_not_of(Strings::WhiteSpace, position + 1);
      if (position != None && text[position] != mark) position = None;
      if (position == None) break;
    }
    if (position != None) return position;
  }
  return None;
}

/// The object whose opening brace is at `start`. Braces inside its strings do not count.
std::string TakeObject(std::string_view text, size_t start) {
  int depth = 0;
  bool inString = false;
  for (size_t i = start; i < text.size(); ++i) {
    if (text[i] == '"') inString = !inString;
    if (inString) {
      // Skips the escaped character, so that `\"` does not end the string.
      if (text[i] == '\\') ++i;
    } else if (text[i] == '{') {
      ++depth;
    } else if (text[i] == '}' && --depth == 0) {
      return std::string(text.substr(start, i + 1 - start));
    }
  }
  ThrowTruncated();
}

void ReplaceFirstFakeValue(std::string& json) {
  const size_t name = json.find(FakeValue);
  const size_t open = json.rfind('{', name);
  const size_t close = json.find('}', name);
  const size_t colon = json.find(':', name);
  const size_t comma = json.find(',', name);
  // `None` is the largest `size_t`, so these comparisons also catch a missing comma or colon. The
  // value must be followed by a comma inside its object: `{"fakeValue":5,"k":1}` becomes `5`.
  if (open == None || close == None || comma > close || colon > comma)
    throw JsonException("Malformed \"fakeValue\" object");
  const std::string value = json.substr(colon + 1, comma - colon - 1);
  if (!value.empty()) json = Strings::Replace(json, json.substr(open, close + 1 - open), value);
}

}  // namespace

void ObscuredUtils::ParseFakeValueToValue(std::string& jsonData) {
  try {
    for (int pass = 1; Strings::Contains(jsonData, FakeValue); ++pass) {
      ReplaceFirstFakeValue(jsonData);
      // An empty value leaves the text unchanged, and without this cap the loop would not end.
      // Replacements made before a throw stay in `jsonData`.
      if (pass > MaxRepairPasses) throw JsonException("Loop Break!");
    }
  } catch (const JsonException& error) {
    Console::Error(error.what());
    throw;
  }
}

bool JsonUtil::TryReadMember(std::string_view json, const std::string& propertyName, FieldRef target) {
  try {
    ReadJsonValue(ParseJson(json).at(propertyName), target);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::optional<std::string> JsonHelper::GetJsonObject(std::string_view jsonString, std::string_view handle) {
  const size_t start = FindMember(jsonString, handle, ":{");
  return start == None ? std::nullopt : std::optional(TakeObject(jsonString, start));
}

std::vector<std::string> JsonHelper::GetJsonObjects(std::string_view jsonString, std::string_view handle) {
  std::vector<std::string> objects;
  // Searching on from the brace just found also returns a nested member of the same name, after
  // the outer one.
  for (size_t start = 0; (start = FindMember(jsonString, handle, ":{", start)) != None;)
    objects.push_back(TakeObject(jsonString, start));
  return objects;
}

std::vector<std::string> JsonHelper::GetJsonObjectArray(std::string_view jsonString, std::string_view handle) {
  std::vector<std::string> objects;
  size_t position = FindMember(jsonString, handle, ":[{");
  if (position == None) return objects;
  while (jsonString[position] == '{') {
    objects.push_back(TakeObject(jsonString, position));
    position = jsonString.find_first_of("{]", position + objects.back().size());
    if (position == None) ThrowTruncated();
  }
  return objects;
}
