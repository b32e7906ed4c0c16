#pragma once

#include "base/json.h"

class Script;

/// The two halves of a feature's record commands: `NAME` prints the record as one JSON line, and
/// `expect-NAME KEY VALUE` fails unless that member equals the value.
void PrintRecord(Script& script, const JsonValue& record);
/// The words after the key are one value: JSON where they parse, else a text, as the script's words lose their quotes.
void ExpectRecordMember(Script& script, const JsonValue& record);
