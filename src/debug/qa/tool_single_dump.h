#pragma once

#include <memory>
#include <optional>
#include <string>

#include "debug/qa/qa_tools.h"

class DumpSender;

/// One dump of the screen and the cooking state, sent to the admin tool with its reports in the QA console.
class Tool_Single_Dump final : public BaseTool {
 public:
  Tool_Single_Dump();

  /// Asks for the screen; the tool is active until it comes.
  void Start() override;

  /// The dump for the JPEG bytes of a screenshot.
  static ClientDump CreateDump(const std::string& screenBytes);
  /// A saved cooking state document as it travels; none without its file.
  static std::optional<std::string> GetSave(bool localSave);
  /// The cooking state's snapshot, as Base64 of its JSON.
  static std::string GameStateInfo();

 private:
  void OnScreen(const Bitmap& picture);

  std::shared_ptr<DumpSender> _dumpSender;
};
