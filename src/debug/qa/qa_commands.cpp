// Script commands that read the testers' tools: the QA console, what the dumps asked of the admin tool, and the
// debug menu's captions, and a tap on one of them.

#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "debug/qa/dump_sender.h"
#include "debug/qa/qa_console.h"
#include "debug/qa/qa_tools.h"
#include "engine/driver/record_commands.h"
#include "engine/driver/script.h"
#include "engine/gui/gui.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"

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

bool IsInLastPass(const std::string& words) {
  const std::vector<std::string>& texts = Gui::LastPassTexts();
  return std::ranges::any_of(texts, [&](const std::string& text) { return text.find(words) != std::string::npos; });
}

/// `expect-gui CheatOffset: 1:0:0`: fails unless a caption of the menu's last pass holds the words.
void ExpectGui(Script& script) {
  const std::string words = script.Rest();
  if (!IsInLastPass(words)) script.Fail(Format("no caption of the menu reads '{0}'", words));
}

/// `expect-no-gui Log all`: fails if a caption of the menu's last pass holds the words.
void ExpectNoGui(Script& script) {
  const std::string words = script.Rest();
  if (IsInLastPass(words)) script.Fail(Format("a caption of the menu reads '{0}'", words));
}

/// `tap-gui Reset Events`: taps the middle of the menu's control of exactly that caption, as a tester would.
void TapGui(Script& script) {
  const std::string words = script.Rest();
  // A script line loses its trailing blanks, and some captions end in one.
  const std::vector<std::string>& texts = Gui::LastPassTexts();
  const auto caption = std::ranges::find_if(texts, [&](const std::string& text) {
    return text == words || (text.starts_with(words) && text.find_first_not_of(' ', words.size()) == std::string::npos);
  });
  const std::optional<Rect> area = caption == texts.end() ? std::nullopt : Gui::LastPassArea(*caption);
  if (!area) script.Fail(Format("no control of the menu reads '{0}'", words));
  // GUI places count from the top of the screen, the screen from its bottom.
  const Vector2 middle = area->Center();
  const Vector2 pixel = Display::ScreenToPixel({middle.x, Screen::Size().y - middle.y});
  script.Run(Format("tap {0},{1}", static_cast<int>(pixel.x), static_cast<int>(pixel.y)));
}

const ScriptCommand QaCommand{"qa", "", PrintQa};
const ScriptCommand ExpectQaCommand{"expect-qa", "KEY JSON...", ExpectQa};
const ScriptCommand ExpectGuiCommand{"expect-gui", "TEXT...", ExpectGui};
const ScriptCommand ExpectNoGuiCommand{"expect-no-gui", "TEXT...", ExpectNoGui};
const ScriptCommand TapGuiCommand{"tap-gui", "CAPTION...", TapGui};

}  // namespace
