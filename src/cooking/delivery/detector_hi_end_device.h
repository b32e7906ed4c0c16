#pragma once

#include <algorithm>

#include "base/geometry.h"

/// Tells strong devices from those that may prefer the smaller bundles. Sizes are pixels, memory is megabytes.
namespace Detector_Hi_End_Device {

constexpr bool IsHiEndResolutionCheck(Vector2Int resolution, int minShorterSide) {
  return std::min(resolution.x, resolution.y) >= minShorterSide;
}
constexpr bool IsMinSpecsCheck(int cores, int memory) { return memory >= 2048 && cores >= 2; }
constexpr bool CheckIosDevice(Vector2Int resolution) { return std::max(resolution.x, resolution.y) > 1333; }
constexpr bool CheckAndroidDevice(Vector2Int resolution, int cores, int memory, Vector2Int native) {
  return IsHiEndResolutionCheck(resolution, 1080) ||
         (std::max(native.x, native.y) > 1366 && IsMinSpecsCheck(cores, memory));
}

/// Only phones are graded, so a desktop is not high-end and may choose.
constexpr bool CheckHiEndDevice() { return false; }
constexpr bool CanSelectBundles() { return !CheckHiEndDevice(); }

}  // namespace Detector_Hi_End_Device
