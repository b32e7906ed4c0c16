#pragma once

#include <string>
#include <vector>

#include "base/function_ref.h"
#include "base/ordered_map.h"

/// Foods and aliases that orders are drawn from; a name is there as often as it may be ordered.
struct Pool_Order_Food {
  std::vector<std::string> Source;

  int Count() const { return static_cast<int>(Source.size()); }
  bool IsEmpty() const { return Source.empty(); }
  void AddRange(const std::vector<std::string>& foods) { Source.insert(Source.end(), foods.begin(), foods.end()); }
  std::string Take(int index);
  /// The highest rank first.
  void Sort(FunctionRef<int(const std::string&)> rank);

  /// How often each name is there, in the order of first appearance.
  OrderedMap<std::string, int> AliasSplit() const;
  float CalculateDensity(int visitorCount) const;
  /// The density nearest below `oldDensity` that whole foods from this pool can give.
  float GetRecalculatedDensity(float oldDensity, int customers) const;
  /// Scales the count of each name, keeping at least one.
  void MakeLimitedSource(float wantedPart);
  /// Of pools sorted by price: takes one dear food from the other, and gives it cheap ones back.
  void SwapPoolFoods(Pool_Order_Food& other, int maxReplaces);
  /// For testers: the count, then every name.
  std::string PoolDebugInfo() const;
};
