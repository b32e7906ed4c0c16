/*
 * Pins the seeded generator to exact values and checks the pickers that draw from it: by weight,
 * by index search and without putting back. Since a seed fixes the whole sequence, expected picks
 * are plain constants, and a change in the number or order of samples taken shows up as a failure.
 */
#include "utils/core/random_seed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "base/exception.h"
#include "base/ordered_map.h"

namespace {

using namespace RandomSeedTools;

TEST(RandomSeedTest, SequencesAreFixedBitForBit) {
  // The sign of a seed is dropped, so 42 and -42 agree. INT_MIN has no positive counterpart in an
  // int and must be handled apart; it gives the same value as INT_MAX.
  const std::pair<int, int> firsts[] = {{0, 1559595546},   {1, 534011718},        {42, 1434747710},
                                        {-42, 1434747710}, {INT_MIN, 1559595546}, {INT_MAX, 1559595546}};
  for (const auto& [seed, value] : firsts) EXPECT_EQ(Next(seed), value) << seed;
  EXPECT_EQ(NextDouble(0), 0.7262432699679603);
  EXPECT_EQ(NextDouble(1), 0.24866858415709295);
  // The fraction is scaled to the range and cut off: seed 0 gives 0.726, so 1 + 0.726 * 3 = 3.18
  // and the pick is 3; seed 1 gives 1 + 0.249 * 3 = 1.75 and thus 1.
  EXPECT_EQ(Next(0, 1, 4), 3);
  EXPECT_EQ(Next(1, 1, 4), 1);
  EXPECT_EQ(Next(42, 0, 100), 66);
  EXPECT_EQ(Next(0, INT_MIN, INT_MAX), -1559595548);
  EXPECT_EQ(Next(7, 5, 5), 5);
  EXPECT_THROW(Next(7, 6, 5), ArgumentOutOfRangeException);
}

TEST(RandomSeedTest, LongRunsWrapAroundTheState) {
  const std::pair<int, int> thousandths[] = {{0, 1297201354}, {161803399, 1375283506}, {-1987654321, 1959912210}};
  for (const auto& [seed, value] : thousandths) {
    SubtractiveRandom generator(seed);
    for (int i = 1; i < 1000; ++i) generator.InternalSample();
    EXPECT_EQ(generator.InternalSample(), value) << seed;
  }
}

TEST(RandomSeedTest, WeightedPicksSkipZeroWeights) {
  // The weights sum to 4 and the zero ones lie at the start, middle and end, where a wrong
  // comparison would pick them. Seed 0 gives 0.726 * 4 = 2.9, past A at 1 and B at 2, so C.
  const OrderedMap<char, int> table{{'x', 0}, {'A', 1}, {'y', 0}, {'B', 1}, {'C', 2}, {'z', 0}};
  EXPECT_EQ(RandomSelectByWeight(table, 0), 'C');
  EXPECT_EQ(RandomSelectByWeight(table, 1), 'A');
  EXPECT_EQ(RandomSelectByWeight(table, 3), 'B');
  EXPECT_THROW(RandomSelectByWeight(OrderedMap<char, float>{{'x', 0.f}}, 0), Exception);
  EXPECT_EQ(RandomSelect(std::vector{10, 20, 30}, 0), 30);
  EXPECT_EQ(RandomSelect(std::vector<int>(), 0), 0);
}

TEST(RandomSeedTest, BothSearchesAgree) {
  SubtractiveRandom generator(5);
  std::vector<float> shares = RandomSeedMath::RandomWeightsList(generator, 26);
  // Turns the shares in place into running sums; the searches need this ascending order.
  RandomSeedMath::BuildCumulativeDistribution(shares);
  for (int i = 0; i <= 200; ++i) {
    const float value = static_cast<float>(i) / 200;
    ASSERT_EQ(RandomSeedMath::SelectIndexBinarySearch(shares, value),
              RandomSeedMath::SelectIndexLinearSearch(shares, value));
  }
  EXPECT_EQ(RandomSeedMath::SelectIndexBinarySearch(shares, 1), 25);
}

TEST(RandomSeedTest, SelectorDrawsWithoutReplacement) {
  RandomSeedSelector<char> selector({'A', 'x', 'B', 'C', 'D'}, {1, 0, 1, 2, 9});
  selector.Remove('D');
  EXPECT_EQ(selector.BuildBySeed(0).SelectRandomItemCount(3), (std::vector{'C', 'B', 'A'}));
  EXPECT_TRUE(selector.SelectRandomItemCount(0).empty());
  EXPECT_TRUE(selector.SelectRandomItemCount(-1).empty());
  EXPECT_THROW(selector.SelectRandomItemCount(4), Exception);
  selector.Clear();
  EXPECT_THROW(selector.Build(), Exception);
}

// A seed at `Build` restarts the selector's own sequence; -1 carries it on, -2 reseeds it from its next draw.
TEST(RandomSeedTest, ASeedAtBuildChoosesTheSelectorsSequence) {
  const auto makeSelector = [] {
    RandomSeedSelector<char> selector;
    for (int i = 0; i < 10; ++i) selector.Add(static_cast<char>('a' + i), static_cast<float>(i + 1));
    return selector;
  };
  const auto draw = [](RandomSeedSelector<char>& selector) {
    std::string drawn;
    for (int i = 0; i < 8; ++i) drawn += selector.SelectRandomItem();
    return drawn;
  };
  RandomSeedSelector<char> built = makeSelector(), reference = makeSelector();
  EXPECT_EQ(draw(built.Build(5)), draw(reference.BuildBySeed(5)));
  EXPECT_EQ(draw(built.Build(NoSelectorSeed)), draw(reference.Build()));

  // Two rounds of eight draws took 16 samples from the selector's sequence, one for each draw, so
  // its next sample, the 17th, is the new seed.
  SubtractiveRandom generator(5);
  for (int i = 0; i < 16; ++i) generator.InternalSample();
  RandomSeedSelector<char> reseeded = makeSelector();
  const std::string expected = draw(reseeded.BuildBySeed(generator.InternalSample()));
  EXPECT_EQ(draw(built.Build(NextSelectorSeed)), expected);
  EXPECT_NE(expected, draw(reference.BuildBySeed(5))) << "a fresh sequence, not the first one again";
}

}  // namespace
