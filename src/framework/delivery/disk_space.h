#pragma once

#include <cstdint>
#include <functional>
#include <string>

/// Whether a download may start.
struct CheckDiskSpaceResult {
  bool IsEnough() const { return AvailableBytes > ThresholdBytes && AvailableBytes - ThresholdBytes > NeededBytes; }
  std::string ToString() const;

  uint64_t NeededBytes = 0;
  uint64_t AvailableBytes = 0;
  /// What must stay free afterwards.
  uint64_t ThresholdBytes = 0;
};

/// Keeps downloads from filling the disk.
class DiskSpaceResolver {
 public:
  explicit DiskSpaceResolver(std::function<uint64_t()> getAvailableSpace, uint64_t threshold = 0)
      : _getAvailableSpace(std::move(getAvailableSpace)), _threshold(threshold) {}

  static CheckDiskSpaceResult GetAlwaysEnough() { return {0, UINT64_MAX, 0}; }
  CheckDiskSpaceResult GetResult(uint64_t neededBytes) const { return {neededBytes, _getAvailableSpace(), _threshold}; }
  /// Throws `CheckDiskSpaceException` unless there is room.
  void Require(uint64_t neededBytes) const;

 private:
  std::function<uint64_t()> _getAvailableSpace;
  uint64_t _threshold;
};
