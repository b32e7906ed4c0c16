// Script commands that read the testers' tools: the QA console and what the dumps asked of the admin tool.

#include <nlohmann/json.hpp>

#include "debug/qa/dump_sender.h"
#include "debug/qa/qa_console.h"
#include "debug/qa/qa_tools.h"
#include "engine/driver/record_commands.h"
#include "engine/driver/script.h"

namespace {

JsonValue Describe() {
  const QaTools::Console& console = QaTools::Console::Instance();
  const DumpSender::Traffic& sent = DumpSender::Sent();
  std::string link;
  for (const std::string& line : console.Lines()) {
    if (line.find("/Dump/Details/") != std::string::npos) link = line;
  }
  return {{"shown", console.IsShown},
          {"console", console.Lines()},
          {"link", link},
          {"token_requests", sent.TokenRequests},
          {"uploads", sent.Uploads},
          {"docs", sent.LastDocs},
          {"active", Processor_Qa_Tool::Instance().CheckActiveTool()}};
}

void PrintQa(Script& script) { PrintRecord(script, Describe()); }
/// `expect-qa uploads 1`.
void ExpectQa(Script& script) { ExpectRecordMember(script, Describe()); }

const ScriptCommand QaCommand{"qa", "", PrintQa};
const ScriptCommand ExpectQaCommand{"expect-qa", "KEY JSON...", ExpectQa};

}  // namespace
