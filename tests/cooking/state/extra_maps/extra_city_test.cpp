/*
 * Checks how extra cities are loaded from the event's balance list and their own configs, and how
 * a city's start-window content is fetched from its bundle. The base fixture writes small config
 * and bundle files first and then starts the game, since start-up reads them. Tests that change a
 * config write the new file and refresh the controllers, or restart the game. Lookups by city and
 * region show the result, while content arrives through a callback that needs frames to run.
 */
#include <gtest/gtest.h>

#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/config/city_config.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_testing.h"
#include "cooking/state/extra_maps/controller_extra_city.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/extra_maps/helper_extra_content_download.h"
#include "engine/content/content_files.h"
#include "engine/scene/scene_object.h"
#include "framework/config/configs_loader.h"
#include "framework/storage/device_storage.h"
#include "ids/region_id.h"
#include "support/cooking_test.h"
#include "support/logged_errors.h"

namespace {

class ExtraCityTest : public CookingTest {
 protected:
  void SetUp() override {
    // Rome is balanced and has its city; Lisbon is balanced without one.
    AddFile("Configs/Events/ExtraContentEventConfig.xml",
            "<root><events/><city_balance><city name='Rome'/><city name='Lisbon'/></city_balance></root>");
    // The two regions get the indices 0 and 1; the variant fixture below relies on its own file
    // having a different count.
    AddFile("Configs/Balance/ExtraCityConfig_Rome.xml",
            "<root><city name='Rome'><region cfg_ver='1'/><region cfg_ver='1'/></city></root>");
    AddFile("test/winrome/bundle.xml", "<Bundle name='windows_start_rome'/>");
    std::string defs = ContentFiles::Read("Configs/Configs/DefsConfig.xml");
    // The 9 is the length of the `<bundles>` tag, so the new entry lands right after it, as the
    // first child of the list.
    SetDefs(defs.insert(defs.find("<bundles>") + 9, "<bundle name='windows_start_rome' tag='startup'/>"));
    AddFile("test/winrome/Window_Event_Start_ExtraContent_Rome.xml", "<Object name='RomeDressing'/>");
    StartCooking();
    // Lisbon has no config, which is logged as an error when the cities load; draining the log
    // here leaves each test with only its own errors.
    TakeErrors();
  }
  static Controller_Extra_City& Cities() { return *Controller_Extra_City::Instance(); }

  /// What `TryGetContentUI` answered, once it has.
  struct Answer {
    bool Called = false;
    Ref<SceneObject> Content;
  };
  // Turns the callback into a plain return value. A request that never answers comes back with
  // `Called` false, which differs from an answer with empty `Content`.
  Answer Fetch(const std::string& city, const std::string& content) {
    // Shared with the callback, because an answer later than the frame limit would otherwise write
    // into a local that is gone.
    auto answer = std::make_shared<Answer>();
    Helper_Extra_Content_Download::TryGetContentUI(city, "Window_Event_Start", content,
                                                   [answer](const Ref<SceneObject>& loaded) {
                                                     answer->Called = true;
                                                     answer->Content = loaded;
                                                   });
    // Stops at the first answer, so a call answered at once runs no frame, and gives up after 120
    // frames.
    for (int frame = 0; frame < 120 && !answer->Called; ++frame) RunFrames(1);
    return *answer;
  }
};

TEST_F(ExtraCityTest, TheBalancedCitiesWithAConfigAreKnownWithTheirRegions) {
  // Has to be an ASSERT: the next line dereferences the pointer.
  ASSERT_NE(Cities().GetCityInfo("Rome"), nullptr);
  EXPECT_EQ(Cities().GetCityInfo("Rome")->Regions.size(), 2u);
  EXPECT_EQ(Cities().GetCityInfo(""), nullptr);
  EXPECT_EQ(Cities().GetCityInfo("Lisbon"), nullptr);
  EXPECT_TRUE(Cities().IsRegionExist(RegionId("Rome", 1)));
  // With two regions, 2 is one past the end and -1 lies below the start; Lisbon has no known city,
  // so even its index 0 fails.
  for (const RegionId& region : {RegionId("Rome", 2), RegionId("Rome", -1), RegionId("Lisbon", 0)})
    EXPECT_FALSE(Cities().IsRegionExist(region)) << region.ToString();
  // The campaign's own lookups fall back to them.
  EXPECT_TRUE(Controller_City::Instance()->IsExtraContentCity("Rome"));
  EXPECT_NE(Controller_City::Instance()->GetCityByName("Rome"), nullptr);
}

TEST_F(ExtraCityTest, ACityWithoutAConfigIsLoggedOnceAReload) {
  const LoggedErrors errors;
  Cities().TryRefreshConfig();
  EXPECT_EQ(errors.Count("Loading embedded event city config for 'Lisbon' fail!"), 1);
  EXPECT_EQ(errors.Count("'Rome'"), 0);
  TakeErrors();
}

TEST_F(ExtraCityTest, TheStartWindowsBundleGoesByTheCityInLowerCase) {
  EXPECT_EQ(Helper_Extra_Content_Download::GetStarWindowBundleName("NewYork"), "windows_start_newyork");
  // The window and content names join to `Window_Event_Start_ExtraContent_Rome`, the file added in
  // `SetUp`. Its root has another name, `RomeDressing`, so the check below proves that the file
  // itself was loaded.
  const Answer found = Fetch("Rome", "ExtraContent_Rome");
  ASSERT_TRUE(found.Called);
  ASSERT_TRUE(found.Content);
  EXPECT_EQ(found.Content->Name(), "RomeDressing");
}

// A window waits for this answer before it opens, so every way of not finding the content still answers.
TEST_F(ExtraCityTest, MissingContentStillAnswersWithNone) {
  // Three different failures follow: an empty content name, a city whose bundle is not registered,
  // and a registered bundle that lacks the piece.
  const Answer noName = Fetch("Rome", "");
  EXPECT_TRUE(noName.Called);
  EXPECT_FALSE(noName.Content);
  const Answer noBundle = Fetch("Lisbon", "ExtraContent_Lisbon");
  EXPECT_TRUE(noBundle.Called);
  EXPECT_FALSE(noBundle.Content);
  const Answer noPiece = Fetch("Rome", "ExtraContent_Elsewhere");
  EXPECT_TRUE(noPiece.Called);
  EXPECT_FALSE(noPiece.Content);
  TakeErrors();
}

// A bundle without a name is refused at once, before any download is asked for.
TEST_F(ExtraCityTest, ABundleWithoutANameIsRefusedAtOnce) {
  const Promise<BundleHandle> none = Helper_Extra_Content_Download::DownloadBundle("");
  // No frame has run since the call, so the promise must already be rejected when it is returned.
  ASSERT_TRUE(none.IsRejected());
  EXPECT_EQ(none.Error().Message(), "Name is null or empty");
}

// Each reload starts from nothing: a town the event no longer balances is forgotten.
TEST_F(ExtraCityTest, AReloadForgetsATownTheEventNoLongerBalances) {
  // Rome must be known beforehand, or its absence at the end would prove nothing.
  ASSERT_TRUE(Cities().GetCityInfo("Rome"));
  AddFile("Configs/Events/ExtraContentEventConfig.xml",
          "<root><events/><city_balance><city name='Lisbon'/></city_balance></root>");
  // The order matters: the loaded configs are dropped so the changed file is read, the event takes
  // the new balance list, and only then are the cities rebuilt from it.
  Context_Cooking::Instance().ConfigsLoader->ClearEmbeddedConfigs();
  Controller_Extra_Content_Event::Instance()->TryRefreshConfig();
  Cities().TryRefreshConfig();
  EXPECT_FALSE(Cities().GetCityInfo("Rome"));
  EXPECT_FALSE(Controller_City::Instance()->IsExtraContentCity("Rome"));
  TakeErrors();
}

// A group that swaps a town's config loads the other one, yet keeps the town under its own name.
class ExtraCityVariantTest : public ExtraCityTest {
 protected:
  void SetUp() override {
    Configs::Current().EnableDebugGUI = true;
    // The id "20" lies within the range 00 to FF of group `b`, so this player falls into the group
    // that swaps the config.
    Context_Cooking::DeviceStorage().SetString(Controller_Testing::TestIdKey, "20");
    AddFile("Configs/Testing/TestingConfig.xml", R"(<root>
      <testing name='rome' enabled='true' length='2' start_time='2001-01-01' end_time='2099-01-01'>
        <group name='b' cohort_min_value='00' cohort_max_value='FF'/></testing>
      <overrides><group name='b'><replace_config name='ExtraCityConfig' old_variant='Rome' new_variant='RomeB'/></group>
      </overrides></root>)");
    // Three regions against two in the plain config tell the tests which file was loaded, while
    // the city inside is still called Rome.
    AddFile("Configs/Balance/ExtraCityConfig_RomeB.xml",
            "<root><city name='Rome'><region cfg_ver='1'/><region cfg_ver='1'/><region cfg_ver='1'/></city></root>");
    // Comes last because it starts the game, which must find the id and both files in place.
    ExtraCityTest::SetUp();
  }
  void TearDown() override {
    // The flag is global and would otherwise carry over into later tests.
    Configs::Current().EnableDebugGUI = false;
    ExtraCityTest::TearDown();
  }
};

TEST_F(ExtraCityVariantTest, AGroupsVariantOfATownIsKeptUnderTheTownsName) {
  // The group is joined in the first session and rewrites the configs from the next start on.
  RestartCooking();
  TakeErrors();
  // Confirms the swap first, so a wrong region count below points at the loading and not at the
  // group.
  ASSERT_EQ(Controller_Testing::GetReplacedConfigVariant<ExtraCityConfig>("Rome"), "RomeB");
  ASSERT_TRUE(Cities().GetCityInfo("Rome"));
  EXPECT_EQ(Cities().GetCityInfo("Rome")->Regions.size(), 3u);
  EXPECT_TRUE(Cities().IsRegionExist(RegionId("Rome", 2)));
}

}  // namespace
