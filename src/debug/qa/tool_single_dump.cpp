/*
 * Builds one dump out of a screenshot, the two saves and the game state, and hands it to a sender
 * that reports to the console. Start only asks for the picture; the work is done in OnScreen once
 * it has been captured, so the progress lines are not in it.
 */
#include "debug/qa/tool_single_dump.h"

#include <nlohmann/json.hpp>

#include "cooking/state/core/game_state.h"
#include "cooking/state/core/serializer_game_state.h"
#include "debug/qa/crawler_reflection.h"
#include "debug/qa/dump_sender.h"
#include "debug/qa/qa_console.h"
#include "platform/bitmap.h"
#include "platform/encoding.h"
#include "platform/jpeg.h"

using QaTools::Console;
using QaTools::ConsoleLog;

namespace {

void Report(const std::string& message, LogType type) { Console::Instance().Show(ConsoleLog(message, type)); }

// An empty document is reported and left out, and the dump is still sent without it.
void Store(ClientDump& dump, const std::string& name, const std::optional<std::string>& text) {
  if (!text || text->empty()) return Report(name + " is empty", LogType::Error);
  Report("set " + name + " in dump", LogType::Log);
  dump.Docs.Set(name, *text);
}

}  // namespace

Tool_Single_Dump::Tool_Single_Dump() : _dumpSender(DumpSender::Create({}, true)) {}

void Tool_Single_Dump::Start() {
  Console::Instance().Clear();
  Creator_Screenshot::TakeScreenshot([this](const Bitmap& picture) { OnScreen(picture); });
  BaseTool::Start();
}

void Tool_Single_Dump::OnScreen(const Bitmap& picture) {
  Report("The screen is ready.", LogType::Log);
  Report("Dump preparation...", LogType::Warning);
  _dumpSender->Send(CreateDump(EncodeJpeg(picture)));
  // The upload goes on after this: the sender keeps itself until its request ends, so the tool
  // need not stay active for it.
  Stop();
}

ClientDump Tool_Single_Dump::CreateDump(const std::string& screenBytes) {
  ClientDump dump = CreateBaseDump();
  if (screenBytes.empty()) {
    Report("screenshot.jpg is empty", LogType::Error);
  } else {
    Report("set screenshot.jpg in dump", LogType::Log);
    dump.Docs.Set("screenshot.jpg", Base64::Encode(screenBytes));
  }
  Store(dump, "save.xml", GetSave(false));
  Store(dump, "localSave.xml", GetSave(true));
  Store(dump, "state.json", GameStateInfo());
  return dump;
}

std::optional<std::string> Tool_Single_Dump::GetSave(bool localSave) {
  return Serializer_Game_State::ReadStateForUpload(localSave);
}

// Without a game state the result is empty, which Store reports as "state.json is empty".
std::string Tool_Single_Dump::GameStateInfo() {
  const Ref<GameState>& state = GameState::Instance();
  if (!state) return {};
  return Base64::Encode(DumpJson(Crawler_Reflection::CreateStateCrawler().Collect(FieldRefOf(*state))));
}
