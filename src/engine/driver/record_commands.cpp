/*
 * Prints a record, or compares one of its members with the script's words.
 */
#include "engine/driver/record_commands.h"

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "engine/driver/script.h"

void PrintRecord(Script& script, const JsonValue& record) {
  script.Print(DumpJson(record));
  script.Step();
}

void ExpectRecordMember(Script& script, const JsonValue& record) {
  const std::string key = script.Text(0);
  // Comes before `record[key]`, which on a const record needs the member to exist.
  if (!record.contains(key)) script.Fail("no such value: " + key);
  const std::string text = script.Rest(1);
  // Stays a text if parsing throws: `5` is compared as a number, `door` as a string.
  JsonValue expected = text;
  try {
    expected = ParseJson(text);
  } catch (const std::exception&) {
  }
  if (record[key] != expected) script.Fail(Format("{0} is {1}", key, DumpJson(record[key])));
}
