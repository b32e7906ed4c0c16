#include "framework/context/memory_manager.h"

#include "base/frame_time.h"
#include "base/scheduler.h"
#include "engine/render/display.h"
#include "engine/scene/scenes.h"
#include "framework/log/log.h"
#include "platform/device.h"

REGISTER_COMPONENT(MemoryManager);

bool MemoryManager::TrySafeClearMemory(bool force) {
  if (!force && FrameTime::RealTime() < _lastFreeTime + MaxFreeInterval) return false;
  for (size_t i = 0; i < _beforeCallbacks.size(); ++i) {
    try {
      _beforeCallbacks[i](force);
    } catch (const std::exception& error) {
      Log::TraceException(error, true);
    }
  }
  // What the callbacks destroyed is freed at the end of the frame. The rasters go too, between two draws: the next
  // frame makes again only those it shows, and their pages are handed back with the rest.
  Scheduler::AfterFrames(1, [] {
    Display::ReleasePictures();
    Device::Current().ReturnFreeMemory();
  });
  return true;
}

void MemoryManager::OnMemoryWarning() {
  TrySafeClearMemory(true);
  _lastFreeTime = FrameTime::RealTime();
  const std::string& scene = Scenes::Active().Name();
  _sceneFreeTimes = scene == _lastSceneName ? _sceneFreeTimes + 1 : 1;
  _lastSceneName = scene;
}

void MemoryManager::OnWake() {
  // Only a root is carried across scenes.
  GetTransform().SetParent({});
  Behaviour_Single::OnWake();
  Device::Current().LowMemory.Add(this, &MemoryManager::OnMemoryWarning);
}
