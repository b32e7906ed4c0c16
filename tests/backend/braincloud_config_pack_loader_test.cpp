#include "backend/braincloud/braincloud_config_pack_loader.h"

#include "base/frame_time.h"
#include "engine/content/content_files.h"
#include "engine/scene/frame_loop.h"
#include "framework/config/configs_loader.h"
#include "framework/config/configs_utils.h"
#include "platform/compression.h"
#include "support/fake_http.h"
#include "support/logged_errors.h"

#include <gtest/gtest.h>

namespace {

struct FairConfig : IConfig {
  void Describe(Fields& f) { f("prize", Prize); }
  bool Load(XmlNode root) override { return CustomXmlParser::ParseConfig(*this, root) && Prize >= 0; }
  int Prize = 0;
};

std::string FairPack(int prize) {
  return Zip::Pack({{"FairConfig.xml", "<root prize='" + std::to_string(prize) + "'/>"}});
}

/// The packs as the global file service lists them; the archives are served by address.
class BrainCloudConfigPackLoaderTest : public testing::Test {
 protected:
  BrainCloudConfigPackLoaderTest() : http(FakeHttp::Install()) {
    // On the virtual clock a refresh takes a fixed number of frames.
    Clock::Set(DateTime(2027, 1, 4));
    ContentFiles::Mount("Configs/Events/FairConfig.xml", "<root prize='1'/>");
    settings.RegisterConfig<FairConfig>(ConfigsPack::Events);
    Make(0);
  }

  /// 0 is the default of five minutes.
  void Make(float listingInterval) {
    loader = nullptr;
    const auto utils = std::make_shared<ConfigsUtils>(settings, nullptr, "Android");
    packs = MakeRef<BrainCloudConfigPackLoader>(
        utils, VersionInfo(1, 2, 3), [] { return Promise<>::Resolved(); }, listingInterval,
        [this](const std::string& folder) {
          ++listings;
          folders.push_back(folder);
          if (listingFails) return Promise<Dto::DirectoryData>::Rejected(Exception("the file service is down"));
          return Promise<Dto::DirectoryData>::Resolved(listing);
        });
    loader = MakeRef<ConfigsLoader>(VersionInfo(1, 2, 3), utils, packs);
  }

  void Publish(int version, std::string archive) {
    const std::string url = "http://files.invalid/events_" + std::to_string(version) + ".zip";
    listing.fileList.files = {{"events.zip", {.fileName = "events.zip", .version = version, .url = url}}};
    http.Answer(url, {.Status = 200, .Body = std::move(archive)});
  }
  void Refresh() {
    loader->ResetLastLoadTime();
    const Promise<> refresh = loader->DownloadNewestConfigs();
    for (int frame = 0; refresh.IsPending() && frame < 300; ++frame) FrameLoop::Step(0.1);
    EXPECT_FALSE(refresh.IsPending());
  }
  /// Past the listing's five minutes.
  static void LaterOn() {
    FrameTime::SkipRealTime(301);
    FrameLoop::Step(0.1);
  }
  int Fair() { return loader->GetLatest<FairConfig>()->Prize; }
  int Downloads() const { return http.Count("files.invalid"); }

  FakeHttp& http;
  ConfigsSettings settings;
  Dto::DirectoryData listing;
  bool listingFails = false;
  int listings = 0;
  std::vector<std::string> folders;
  Ref<BrainCloudConfigPackLoader> packs;
  Ref<ConfigsLoader> loader;
};

TEST_F(BrainCloudConfigPackLoaderTest, AListedVersionIsDownloadedOnceAndTheListingIsReusedForAWhile) {
  Publish(4, FairPack(2));
  Refresh();
  EXPECT_EQ(Fair(), 2);
  EXPECT_EQ(Downloads(), 1);
  EXPECT_EQ(folders.front(), "configs_1_2_3_android");
  // Both packs of a refresh shared one listing, and the next refresh within five minutes reuses it too.
  Refresh();
  EXPECT_EQ(listings, 1);
  EXPECT_EQ(Downloads(), 1);
  EXPECT_EQ(Fair(), 2);
}

// Before, the version counted as soon as the archive arrived, so a broken archive was never fetched again and the
// pack "came from the cache" that never held it.
TEST_F(BrainCloudConfigPackLoaderTest, AVersionCountsOnlyOnceItsArchiveHasLoaded) {
  Publish(4, FairPack(2));
  Refresh();
  Publish(5, FairPack(3).substr(0, 40));
  LaterOn();
  Refresh();
  EXPECT_EQ(Fair(), 2);
  EXPECT_EQ(Downloads(), 2);

  Publish(5, FairPack(3));
  LaterOn();
  Refresh();
  EXPECT_EQ(Downloads(), 3);
  EXPECT_EQ(Fair(), 3);
}

TEST_F(BrainCloudConfigPackLoaderTest, AFailedListingIsAskedForAgainAndAFailedDownloadIsNamed) {
  const LoggedErrors errors;
  Publish(4, FairPack(2));
  listingFails = true;
  Refresh();
  EXPECT_EQ(Fair(), 1);
  EXPECT_NE(errors.Count("the file service is down"), 0);

  // Within the five minutes, yet a listing that failed is not kept.
  listingFails = false;
  Refresh();
  EXPECT_EQ(Fair(), 2);

  Publish(5, FairPack(3));
  http.Answer("events_5.zip", {.Status = 500});
  LaterOn();
  Refresh();
  EXPECT_EQ(Fair(), 2);
  EXPECT_EQ(errors.Count("BrainCloudConfigPackLoader.DownloadConfigPack: 'http://files.invalid/events_5.zip' failure:"),
            1);
}

TEST_F(BrainCloudConfigPackLoaderTest, APackMissingFromTheListingKeepsTheBuiltInCopies) {
  Refresh();
  EXPECT_EQ(Downloads(), 0);
  EXPECT_EQ(Fair(), 1);
}

}  // namespace
