#pragma once

#include <string>
#include <vector>

struct LevelContext;

/// Sums a sub-level's balance values up in one number, for statistics and the debug panel.
namespace Difficulty_Calculated {

/// From 0, the easiest, to 10. Density and combo count only while a kitchen runs.
float GetTotalValue(const LevelContext& context);
/// A line for each value, on the same scale and without its weight.
std::vector<std::string> DescribeValues(const LevelContext& context);

}  // namespace Difficulty_Calculated
