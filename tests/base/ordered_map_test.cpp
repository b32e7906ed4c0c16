/*
 * Checks that the ordered map and set keep insertion order through growth and removal, and how
 * they answer missing and repeated keys.
 */
#include "base/ordered_map.h"

#include <gtest/gtest.h>

#include "base/exception.h"

namespace {

TEST(OrderedMap, KeepsOrderThroughGrowthAndRemoval) {
  OrderedMap<int, int> map;
  std::vector<int> expected;
  for (int key = 300; key > 0; --key) {
    map[key] = -key;
    if (key % 3 != 0) expected.push_back(key);
  }
  map.RemoveIf([](const auto& item) { return item.first % 3 == 0; });
  // 299 is the first key left, since 300 was removed; setting it again must not move it to the
  // end.
  map.Set(299, -299);

  EXPECT_EQ(map.Keys(), expected);
  for (int key = 1; key <= 300; ++key) EXPECT_EQ(map.GetOr(key), key % 3 == 0 ? 0 : -key);
}

TEST(OrderedMap, ReportsMissingAndRepeatedKeys) {
  OrderedMap<std::string, int> map{{"coin", 1}};
  EXPECT_THROW(map.At("star"), KeyNotFoundException);
  EXPECT_THROW(map.Add("coin", 2), ArgumentException);

  OrderedSet<std::string> set{"b", "a"};
  EXPECT_FALSE(set.Add("b"));
  EXPECT_EQ(set.Items(), (std::vector<std::string>{"b", "a"}));
}

}  // namespace
