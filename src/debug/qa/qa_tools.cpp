/*
 * Holds the registry of the testers' tools and the pointer to the active one, which is updated
 * each frame. Start and Stop move that pointer, and the tools share the helpers here for a dump's
 * common fields and for a screenshot.
 */
#include "debug/qa/qa_tools.h"

#include "base/scheduler.h"
#include "base/singleton.h"
#include "cooking/state/core/configs.h"
#include "debug/qa/tool_autotest.h"
#include "debug/qa/tool_single_dump.h"
#include "engine/render/display.h"
#include "engine/scene/frame_loop.h"
#include "framework/context/version_info.h"
#include "platform/bitmap.h"
#include "platform/device.h"

namespace {

const FrameSystem Driver{FramePhase::Update, [] { Processor_Qa_Tool::Instance().Update(); }};

}  // namespace

// Only swaps the pointer: a tool that was active until now gets no Stop call.
void BaseTool::Start() { Processor_Qa_Tool::Instance().ActiveTool = this; }

void BaseTool::Stop() {
  Processor_Qa_Tool& processor = Processor_Qa_Tool::Instance();
  // Stopping a tool that is not the active one leaves the active one running.
  if (processor.ActiveTool == this) processor.ActiveTool = nullptr;
}

ClientDump BaseTool::CreateBaseDump() {
  const Device& device = Device::Current();
  ClientDump dump;
  dump.Common = {.Version = Configs::Version().ClientVerString(),
                 .Platform = Platform(),
                 .BuildType = Configs::Current().BuildType};
  dump.DeviceInfo = {.OsVersion = device.OperatingSystem(),
                     .DeviceModel = device.Model(),
                     .AvailableMemory = std::to_string(device.MemoryMegabytes())};
  return dump;
}

std::string BaseTool::Platform() {
  const std::string name = Device::Current().PlatformName();
  if (name == "Android") return "Android";
  if (name == "iOS") return "IOS";
  return {};
}

const std::vector<std::unique_ptr<BaseTool>>& Manager_Tools::AllTools() {
  struct Registry {
    Registry() {
      Tools.push_back(std::make_unique<Tool_Single_Dump>());
      Tools.push_back(std::make_unique<Tool_Autotest>());
    }
    std::vector<std::unique_ptr<BaseTool>> Tools;
  };
  return Global<Registry>().Tools;
}

Processor_Qa_Tool& Processor_Qa_Tool::Instance() { return Global<Processor_Qa_Tool>(); }

void Creator_Screenshot::TakeScreenshot(Action<const Bitmap&> callback) {
  // The caller returns before the picture is taken, so the task owns the callback, and whatever
  // that refers to must live until the frame ends.
  Scheduler::AtEndOfFrame([callback = std::move(callback)] {
    const Bitmap picture = Display::Capture();
    if (callback) callback(picture);
  });
}
