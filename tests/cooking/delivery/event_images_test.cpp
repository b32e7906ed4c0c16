/*
 * Runs batches of picture downloads against a fake HTTP server and checks when a batch counts as
 * ended, what it leaves behind and what it logs. The fixture listens for
 * ExtraMap_EventActiveChange and appends the level type of each event to one list, so the length
 * of that list is the number of batches that have ended. A test installs the fake server, starts a
 * batch with TryDownloadImages, runs frames so that answers can come in, and then reads the list,
 * the loader's flags and the errors.
 */
#include "cooking/delivery/event_image_loader.h"

#include <gmock/gmock.h>

#include "events/extra_map_events.h"
#include "framework/cdn/cdn_request.h"
#include "framework/cdn/cdn_utility.h"
#include "framework/events/event_manager.h"
#include "platform/bitmap.h"
#include "support/engine_test.h"
#include "support/fake_http.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

enum class Picture { Chef, Dish };

class EventImagesTest : public EngineTest {
 protected:
  // Subscribes before any loader exists, so even an event fired inside the first TryDownloadImages
  // call is recorded.
  EventImagesTest() {
    _listener = EventManager::Subscribe<ExtraMap_EventActiveChange>(
        this, [this](const ExtraMap_EventActiveChange& e) { announced.push_back(e.LevelType); });
  }

  // The loader is given both pictures, so a batch made here is waiting for two answers unless it
  // is switched off or the addresses are empty.
  static Ref<Loader_Custom_Map_Image<Picture>> NewLoader(bool enabled) {
    return MakeRef<Loader_Custom_Map_Image<Picture>>(
        MakeRef<CdnRequest>(std::make_shared<CdnUtility>(nullptr, "http://cdn")), enabled, LevelType::LargeFT,
        std::vector{Picture::Chef, Picture::Dish});
  }
  static std::string PathOf(Picture picture) { return picture == Picture::Chef ? "event/chef.png" : "event/dish.png"; }

  std::vector<LevelType> announced;

 private:
  ListenerToken _listener;
};

TEST_F(EventImagesTest, ABatchEndsOnceEveryPictureIsAnsweredAndOneThatFailedStaysMissing) {
  FakeHttp& http = FakeHttp::Install();
  // The width of 4 differs from the height of 2, so the size read from the sprite below shows that
  // this very body was decoded.
  http.Answer("chef.png", {.Status = 200, .Body = Bitmap(4, 2, {255, 0, 0, 255}).EncodePng()});
  http.Answer("dish.png", {.Status = 404});
  const auto loader = NewLoader(true);
  loader->TryDownloadImages(&PathOf);
  // Read before any frame has run: the batch counts as downloading from the call itself, not from
  // the first answer.
  EXPECT_TRUE(loader->IsImagesDownloading());
  RunFrames(5);

  // One picture came and one got a 404, yet there is a single event and the batch counts as
  // downloaded.
  EXPECT_EQ(announced, std::vector{LevelType::LargeFT});
  EXPECT_TRUE(loader->IsImagesDownloaded());
  const Sprite chef = loader->GetDownloadedImage(Picture::Chef);
  ASSERT_TRUE(chef);
  EXPECT_EQ(chef.Size().x, 4);
  EXPECT_EQ(chef.Pivot(), (Vector2{0.5f, 0.5f})) << "the whole picture, about its middle";
  EXPECT_FLOAT_EQ(chef.PixelsPerUnit(), 1);
  EXPECT_FALSE(loader->GetDownloadedImage(Picture::Dish));
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Can't load event images from")));

  // A new batch forgets the pictures of the last one before its own answers come.
  loader->TryDownloadImages(&PathOf);
  EXPECT_FALSE(loader->IsImagesDownloaded());
  EXPECT_FALSE(loader->GetDownloadedImage(Picture::Chef));
  RunFrames(5);
  EXPECT_EQ(announced.size(), 2u);
  TakeErrors();
}

// An answer to an earlier batch must not end the batch that followed it.
TEST_F(EventImagesTest, ALateAnswerToAnEarlierBatchIsIgnored) {
  FakeHttp& http = FakeHttp::Install();
  http.Answer("dish.png", {.Status = 404});
  // The dish fails at once while the chef is held back, so the first batch still has one answer
  // open when the second starts.
  http.Hold("chef.png");
  const auto loader = NewLoader(true);
  loader->TryDownloadImages(&PathOf);
  RunFrames(3);
  loader->TryDownloadImages(&PathOf);
  RunFrames(3);
  EXPECT_TRUE(announced.empty());
  http.Release();
  RunFrames(3);
  EXPECT_EQ(announced, std::vector{LevelType::LargeFT}) << "the second batch ends once, the first not at all";
  TakeErrors();
}

TEST_F(EventImagesTest, ASwitchedOffLoaderEndsEveryBatchAtOnceAndAnEmptyAddressIsSkipped) {
  FakeHttp& http = FakeHttp::Install();
  const auto off = NewLoader(false);
  // No frame runs between these calls and the count, so each event must be fired inside
  // TryDownloadImages.
  off->TryDownloadImages(&PathOf);
  off->TryDownloadImages(&PathOf);
  EXPECT_EQ(announced.size(), 2u);
  EXPECT_FALSE(off->IsImagesDownloaded());
  EXPECT_EQ(http.Requests.size(), 0u);

  // With every address empty nothing is pending, so the batch never ends.
  announced.clear();
  const auto blind = NewLoader(true);
  blind->TryDownloadImages([](Picture) { return std::string(); });
  RunFrames(5);
  EXPECT_TRUE(announced.empty());
  EXPECT_FALSE(blind->IsImagesDownloading());
  EXPECT_EQ(http.Requests.size(), 0u);
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Cannot download custom image: url is empty.")));
}

// A request that cannot even be sent is logged and stays pending, so its batch does not end; the next batch forgets
// it.
TEST_F(EventImagesTest, ARequestThatCannotBeSentKeepsItsBatchWaiting) {
  FakeHttp& http = FakeHttp::Install();
  // The base address is empty here while the picture paths are not, so the failure comes from
  // building the request and not from a skipped picture.
  const auto loader =
      MakeRef<Loader_Custom_Map_Image<Picture>>(MakeRef<CdnRequest>(std::make_shared<CdnUtility>(nullptr, "")), true,
                                                LevelType::ExtraMap, std::vector{Picture::Chef, Picture::Dish});
  loader->TryDownloadImages(&PathOf);
  RunFrames(5);
  EXPECT_TRUE(loader->IsImagesDownloading());
  EXPECT_FALSE(loader->IsImagesDownloaded());
  EXPECT_TRUE(announced.empty());
  EXPECT_EQ(http.Requests.size(), 0u);
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Invalid baseCdnIndex")));
  loader->Reset();
  EXPECT_FALSE(loader->IsImagesDownloading());
}

}  // namespace
