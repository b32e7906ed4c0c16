#include "cooking/ui/sound/loader_audio_content.h"

#include <gmock/gmock.h>

#include "base/frame_time.h"
#include "cooking/state/core/context_cooking.h"
#include "engine/content/content_files.h"
#include "framework/delivery/bundles_loader.h"
#include "support/cooking_test.h"
#include "support/forwarding_bundles.h"

namespace {

class AudioContentTest : public CookingTest {
 protected:
  /// "sounds" comes with the game; "late" is in no catalogue, so it never arrives; "later" comes with a tag.
  void SetUp() override {
    AddFile("test/sounds/bundle.xml", R"(<Bundle name="sounds"/>)");
    constexpr std::string_view Table = "<bundles>";
    std::string defs = ContentFiles::Read("Configs/Configs/DefsConfig.xml");
    SetDefs(defs.insert(defs.find(Table) + Table.size(),
                        R"(<bundle name="sounds" tag="startup"/><bundle name="later" tag="post_startup"/>)"));
    StartCooking();
  }
  static ClipInfo Clip(std::string bundle, std::string name) {
    return {.BundleName = std::move(bundle), .AssetName = std::move(name) + ".wav"};
  }

  const Ref<Loader_Audio_Content> _loader = MakeRef<Loader_Audio_Content>();
};

TEST_F(AudioContentTest, AClipComesFromItsBundleAndANameTheGameLacksGivesNone) {
  Task<AudioClip> first = _loader->LoadClip(Clip("sounds", "sizzle"));
  Task<AudioClip> second = _loader->LoadClip(Clip("sounds", "nothing_of_the_kind"));
  RunFrames(5);
  ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
  EXPECT_TRUE(first.Result());
  EXPECT_FALSE(second.Result());
}

TEST_F(AudioContentTest, ALateBundleGivesNoClipAfterTenSecondsOfGameTimeAndAPauseStopsTheWait) {
  Task<AudioClip> clip = _loader->LoadClip(Clip("late", "sizzle"));
  FrameTime::SetTimeScale(0);
  RunSeconds(12);
  EXPECT_FALSE(clip.IsCompleted());

  FrameTime::SetTimeScale(1);
  RunSeconds(9);
  EXPECT_FALSE(clip.IsCompleted());
  RunSeconds(2);
  ASSERT_TRUE(clip.IsCompleted());
  EXPECT_FALSE(clip.Result());
  TakeErrors();
}

// A second clip of the bundle takes its turn once the first is done with it, and waits its own ten seconds.
TEST_F(AudioContentTest, ClipsOfOneBundleWaitTheirTurn) {
  Task<AudioClip> first = _loader->LoadClip(Clip("late", "sizzle"));
  Task<AudioClip> second = _loader->LoadClip(Clip("late", "simmer"));
  RunSeconds(11);
  EXPECT_TRUE(first.IsCompleted());
  EXPECT_FALSE(second.IsCompleted());
  RunSeconds(11);
  EXPECT_TRUE(second.IsCompleted());
  TakeErrors();
}

// The tag's download brings the bundle: the clip waits for it rather than asking a second time.
TEST_F(AudioContentTest, ABundleWhoseTagIsOnItsWayIsNotAskedForApart) {
  IBundlesLoader& bundles = Context_Cooking::Instance().BundleLoader();
  bundles.DownloadTag(NetBundleTags::post_startup, DownloadingTagOpts().Background(true));
  Task<AudioClip> clip = _loader->LoadClip(Clip("later", "sizzle"));
  EXPECT_FALSE(bundles.IsBundleCurrentDownloading("later"));
  RunSeconds(11);
  EXPECT_TRUE(clip.IsCompleted());
  TakeErrors();
}

/// Every bundle is here, and every one fails to open.
class BrokenBundles final : public ForwardingBundles {
 public:
  using ForwardingBundles::ForwardingBundles;
  Promise<BundleHandle> DownloadBundle(std::string, DownloadingBundleOpts) override {
    return Promise<BundleHandle>::Rejected(IOException("the archive is damaged"));
  }
  bool IsTagDownloaded(BundleTag) override { return true; }
  bool IsBundleDownloaded(const std::string&) override { return true; }
};

// A bundle that fails to open says which clip it could not give, gives none, and leaves the bundle free for the next.
TEST_F(AudioContentTest, ABundleThatFailsToOpenIsLoggedAndGivesNoClip) {
  const Ref<IBundlesLoader> real(&Context_Cooking::Instance().BundleLoader());
  Context_Cooking::Instance().ReplaceBundleLoader(MakeRef<BrokenBundles>(real));
  Task<AudioClip> first = _loader->LoadClip(Clip("sounds", "sizzle"));
  RunFrames(3);
  ASSERT_TRUE(first.IsCompleted());
  EXPECT_FALSE(first.Result());
  EXPECT_THAT(
      TakeErrors(),
      testing::Contains(testing::HasSubstr("Can't load clip: 'sizzle.wav' from 'sounds' (the archive is damaged)")));
  Task<AudioClip> second = _loader->LoadClip(Clip("sounds", "simmer"));
  RunFrames(3);
  EXPECT_TRUE(second.IsCompleted()) << "not left waiting for the first";
  Context_Cooking::Instance().ReplaceBundleLoader(real);
  TakeErrors();
}

}  // namespace
