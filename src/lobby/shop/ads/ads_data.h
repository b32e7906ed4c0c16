#pragma once

#include <cstdint>

#include "base/enum.h"

namespace AdsData {
/// The callbacks of a rewarded advert's adapter.
NAMED_ENUM(eAppEvent, reward_request_failed, reward_request_success, reward_start, reward_close, reward_complete);
}  // namespace AdsData

/// What one impression earned.
struct AdValue {
  NAMED_MEMBER_ENUM(PrecisionType, Unknown, Estimated, PublisherProvided, Precise);

  /// In millionths of a dollar.
  int64_t Value = 0;
  PrecisionType Precision = PrecisionType::Unknown;
};
