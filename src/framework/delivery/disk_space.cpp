#include "framework/delivery/disk_space.h"

#include "framework/delivery/bundle_exceptions.h"
#include "framework/storage/file_utils.h"

std::string CheckDiskSpaceResult::ToString() const {
  const auto size = [](uint64_t bytes) { return FileUtils::FormatSize(bytes, 2); };
  return Format("IsEnough: {0}, Needed: {1}, Available: {2}, Threshold: {3}", IsEnough(), size(NeededBytes),
                size(AvailableBytes), size(ThresholdBytes));
}

void DiskSpaceResolver::Require(uint64_t neededBytes) const {
  const CheckDiskSpaceResult result = GetResult(neededBytes);
  if (!result.IsEnough()) throw CheckDiskSpaceException(result);
}
