#pragma once

#include <memory>

#include "platform/device.h"

/// Installs a device of the test's own kind for the rest of the test and hands it back, so that the test can read
/// what the game asked of it.
template <class Fake>
Fake& InstallDevice() {
  auto owned = std::make_unique<Fake>();
  Fake& device = *owned;
  Device::Install(std::move(owned));
  return device;
}

/// Counts the times the game hands freed memory back to the system.
struct MemoryCountingDevice final : Device {
  void ReturnFreeMemory() override { ++Returned; }
  int Returned = 0;
};
