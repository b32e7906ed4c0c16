#pragma once

#include <string>

struct SegmentConditions;

/// Tests a player's metrics against a segment's conditions: every condition of every metric must hold. A segment
/// read from an older format, whose lists are missing, matches nobody.
namespace SegmentAttributes {

bool IsValidAttributes(const SegmentConditions& conditions, const std::string& countryCode);

}  // namespace SegmentAttributes
