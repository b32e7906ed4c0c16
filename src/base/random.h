#pragma once

#include <cstdint>

/// The game's one unseeded source of chance. A fresh game repeats itself until `Seed` says otherwise, so that tests
/// and scripted runs are reproducible. Not for secrets. Main thread only.
namespace Random {

void Seed(uint64_t seed);
void SeedFromEntropy();

uint64_t NextBits();
/// In [0, 1).
double NextDouble();
/// In [0, 1], both included.
float Value();
/// From `min` towards `max`, which is excluded; `min` when they are equal.
int Range(int min, int max);
/// Both bounds included.
float Range(float min, float max);
/// A position in a list of `count` elements; 0 for an empty one.
inline int Index(uint64_t count) { return Range(0, static_cast<int>(count)); }

}  // namespace Random
