/*
 * Checks when the cache gives up memory, by adding pictures, letting simulated time pass and
 * comparing HeldBytes with whole pages. Show is what ages the cache: keys it looks up stay in use,
 * and the rest grow stale together.
 */
#include "engine/render/raster_cache.h"

#include <gtest/gtest.h>

#include "base/frame_time.h"
#include "platform/software_device.h"

namespace {

constexpr size_t PageBytes = 2048 * 2048 * 4;

/// Sixteen of these fill a page.
Bitmap Picture() { return Bitmap(500, 500, {200, 100, 50, 255}); }

RasterKey Key(uint64_t n) { return {n, 0}; }

class RasterCacheTest : public testing::Test {
 protected:
  /// Real time passes with only these drawn.
  void Show(std::initializer_list<uint64_t> drawn, double seconds) {
    for (double t = 0; t < seconds; t += 0.5) {
      FrameTime::Advance(0.5);
      cache.BeginFrame(1);
      for (uint64_t n : drawn) ASSERT_TRUE(cache.Find(Key(n))) << n;
    }
  }

  // Declared before the cache, so it is built first and destroyed last.
  SoftwareDevice device{8, 8};
  RasterCache cache{device};
};

TEST_F(RasterCacheTest, APageNothingWasDrawnFromLatelyTakesTheNewPictures) {
  cache.BeginFrame(1);
  for (uint64_t n = 1; n <= 17; ++n) cache.Add(Key(n), Picture());
  ASSERT_EQ(cache.HeldBytes(), 2 * PageBytes);

  Show({17}, 11);
  // The second page has room for 15 more beside picture 17, so the sixteenth needs the stale page.
  for (uint64_t n = 18; n <= 33; ++n) cache.Add(Key(n), Picture());
  EXPECT_EQ(cache.HeldBytes(), 2 * PageBytes) << "the first page was emptied and filled again";
  EXPECT_FALSE(cache.Find(Key(1)));
  EXPECT_TRUE(cache.Find(Key(17)));
  EXPECT_TRUE(cache.Find(Key(33)));
}

TEST_F(RasterCacheTest, PicturesStillDrawnKeepTheirPagesAndTheirOwnTextures) {
  cache.BeginFrame(1);
  for (uint64_t n = 1; n <= 16; ++n) cache.Add(Key(n), Picture());
  cache.Add(Key(100), Bitmap(1100, 20));  // Too wide to share a page.
  cache.Add(Key(101), Bitmap(1100, 20));
  const size_t before = cache.HeldBytes();

  Show({1, 100}, 11);
  cache.Add(Key(17), Picture());
  // Picture 1 alone keeps its full page alive, so 17 needs another, while 101 gives back its
  // 88,000 bytes.
  EXPECT_EQ(cache.HeldBytes(), before + PageBytes - 1100 * 20 * 4) << "a new page, and the unseen texture gone";
  EXPECT_TRUE(cache.Find(Key(16))) << "its page was drawn from";
  EXPECT_TRUE(cache.Find(Key(100)));
  EXPECT_FALSE(cache.Find(Key(101)));
}

}  // namespace
