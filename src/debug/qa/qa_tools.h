#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "framework/context/client_dump.h"

class Bitmap;

/// A tool of the testers, behind the debug gate. Each lives for the process and is reused from one start to the next.
class BaseTool {
 public:
  virtual ~BaseTool() = default;

  /// Makes this the active tool.
  virtual void Start();
  /// Once a frame while active.
  virtual void Update() {}
  /// Leaves no tool active.
  virtual void Stop();

  /// The build's version, build type and platform, and the device's; no documents or keys yet.
  static ClientDump CreateBaseDump();
  /// "Android" or "IOS" on a phone; a desktop build names no platform.
  static std::string Platform();
};

/// The registered tools, in their order: the single dump, then the autotest.
namespace Manager_Tools {

const std::vector<std::unique_ptr<BaseTool>>& AllTools();

template <class T>
T* FindTool() {
  for (const std::unique_ptr<BaseTool>& tool : AllTools()) {
    if (auto* found = dynamic_cast<T*>(tool.get())) return found;
  }
  return nullptr;
}

}  // namespace Manager_Tools

/// Drives the one active tool each frame.
class Processor_Qa_Tool {
 public:
  static Processor_Qa_Tool& Instance();

  void Update() {
    if (ActiveTool) ActiveTool->Update();
  }
  bool CheckActiveTool() const { return ActiveTool != nullptr; }

  BaseTool* ActiveTool = nullptr;
};

namespace Creator_Screenshot {

/// Captures the whole screen at the end of this frame, once everything including the debug GUI is drawn, and hands
/// the picture to `callback`, if there is one.
void TakeScreenshot(Action<const Bitmap&> callback = {});

}  // namespace Creator_Screenshot
