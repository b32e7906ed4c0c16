/*
 * Checks which bundle tags the player's progress calls for: the tag of the next region's kitchen
 * during a level, and the tags needed at start-up. The first part is a table of cases, each with
 * its own bundle rows, a current level and the tag and error to expect. The second part loads
 * progress states directly and compares the required tags on both sides of the level where they
 * change.
 */
#include <optional>
#include <string>

#include "cooking/delivery/helper_bundles.h"
#include "cooking/state/campaign/controller_progress.h"
#include "support/campaign_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// An empty tag means that there is nothing to fetch, and an empty error means that nothing may be
// logged. The name becomes the suffix of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct NextContentCase {
  const char* name;
  LevelId level;
  std::string rows;
  std::optional<NetBundleTags> tag;
  std::string error;
};

class NextContentTest : public CampaignTest, public testing::WithParamInterface<NextContentCase> {};

// During a level the next region's kitchen is fetched; a city whose kitchens all come with the game has none to
// fetch, while a city that serves some kitchens by bundle and lacks the next one's row is a fault of the content.
TEST_P(NextContentTest, TheNextRegionsKitchenIsLookedUpOnlyWhereItsCityServesKitchensByBundle) {
  const NextContentCase& c = GetParam();
  // The rows go in before the game starts, and the debug level is set after it, since Level()
  // belongs to a running game.
  SetCampaignDefs({}, c.rows);
  StartCooking();
  Level().SetDebugCurSubLevelId({c.level, 0});
  EXPECT_EQ(Helper_Bundles::TryFindNextTagInsideLevel(), c.tag);
  if (c.error.empty()) {
    EXPECT_THAT(TakeErrors(), IsEmpty());
  } else {
    EXPECT_THAT(TakeErrors(), ElementsAre(c.error));
  }
}

// A level is written as city, region, level. From {"Paris", 0, 1} the next region is Paris 1, so
// the row for Kitchen_Paris_1 decides the tag; from {"Paris", 1, 1} Paris has no further region
// and the row for Kitchen_Rome_0 decides. In RowMissing a row exists for Paris 0 but none for
// Paris 1, so the error is logged and the tag falls back to startup.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextContentTest,
    testing::Values(NextContentCase{"SameCityPackaged", {"Paris", 0, 1}, "", std::nullopt, ""},
                    NextContentCase{"NextCityPackaged", {"Paris", 1, 0}, "", std::nullopt, ""},
                    NextContentCase{"SameCityBundled",
                                    {"Paris", 0, 1},
                                    "<bundle name='bistro' tag='pa_startup'><scene name='Kitchen_Paris_1'/></bundle>",
                                    NetBundleTags::pa_startup,
                                    ""},
                    NextContentCase{"NextCityBundled",
                                    {"Paris", 1, 1},
                                    "<bundle name='rome' tag='ro_startup'><scene name='Kitchen_Rome_0'/></bundle>",
                                    NetBundleTags::ro_startup,
                                    ""},
                    NextContentCase{"RowMissing",
                                    {"Paris", 0, 0},
                                    "<bundle name='cafe' tag='pa_startup'><scene name='Kitchen_Paris_0'/></bundle>",
                                    NetBundleTags::startup,
                                    "Defs: Can't find bundle tag for region: (Paris,1)!"},
                    NextContentCase{"LastCity", {"Rome", 0, 0}, "", std::nullopt, ""}),
    [](const auto& info) { return std::string(info.param.name); });

using StartupTagsTest = CampaignTest;

TEST_F(StartupTagsTest, PostStartupIsRequiredFromTheSecondLevelOfNewYorksSecondRegion) {
  StartCooking();
  // Replaces the whole progress with a state whose current level and furthest unlocked level are
  // both the given one.
  const auto reach = [](const LevelId& level) {
    Progress::State progress{level, {level, 0}};
    progress.UnlockedMaxLevel = level;
    Controller_Progress::Instance()->Load(XmlDocument::CreateFrom(progress).Root());
  };
  EXPECT_THAT(Helper_Bundles::GetRequiredStartupTags(), ElementsAre(NetBundleTags::startup));
  reach(LevelId("NewYork", 1, 0));
  EXPECT_THAT(Helper_Bundles::GetRequiredStartupTags(), ElementsAre(NetBundleTags::startup));
  reach(LevelId("NewYork", 1, 1));
  EXPECT_THAT(Helper_Bundles::GetRequiredStartupTags(),
              ElementsAre(NetBundleTags::startup, NetBundleTags::post_startup));
  // Progress still stands at (NewYork,1,1), where post_startup is required in general, yet the
  // Start scene asks for startup alone.
  EXPECT_THAT(Helper_Bundles::GetRequiredStartupTagsForScene(SceneTypes::Start), ElementsAre(NetBundleTags::startup));

  EXPECT_TRUE(Helper_Bundles::IsCommonBundle("MUSIC_paris"));
  EXPECT_FALSE(Helper_Bundles::IsCommonBundle("common_map"));
  // An unknown city gives the startup tag and a logged error, not a failure.
  EXPECT_EQ(Helper_Bundles::GetStartupBundleTagForCity("Atlantis"), NetBundleTags::startup);
  EXPECT_THAT(TakeErrors(),
              ElementsAre("Utils: GetStartupBundleTagForCity: can't find city short name for 'Atlantis'"));
}

}  // namespace
