#include <gtest/gtest.h>

#include <string>

#include "engine/content/resources.h"
#include "support/engine_test.h"
#include "views/view_db.h"

namespace {

using ViewNamesTest = EngineTest;

// A view opens by the template of its name: the names spelt unlike their constants, or spelt oddly, must still find
// theirs, or the view they name never opens.
TEST_F(ViewNamesTest, OddlySpeltNamesStillFindTheirTemplates) {
  const std::pair<const char*, const char*> cases[] = {
      {ViewDB::FirstFanArtContest, "1stFanArtContest"}, {ViewDB::PackPopup, "Pack"},
      {ViewDB::FlowerCollectPopup, "FlowerCollect"},    {ViewDB::BlackFriday, "BlackFridayStart"},
      {ViewDB::MarathonChioce, "MarathonChioce"},       {ViewDB::MarathonChioceEnd, "MarathonChioceEnd"},
      {ViewDB::RegionalGits, "RegionalGits"},           {ViewDB::ShopPackMultiple1stAniv, "ShopPackMultiple1stAniv"},
  };
  for (const auto& [name, text] : cases) {
    EXPECT_STREQ(name, text);
    EXPECT_TRUE(Resources::Exists(std::string("UI/View/View - ") + name)) << name;
  }
  EXPECT_STREQ(ViewDB::GuildSubLeaderCancle, "GuildSubLeaderCancle");
  EXPECT_STREQ(ViewDB::SubscribeActiva, "SubscribeActiva");
}

// These views are opened with a way out when they cannot be (a notice, a cooking window, nothing at all), so a name
// that finds no template would never be noticed in play.
TEST_F(ViewNamesTest, TheViewsOpenedWithAWayOutFindTheirTemplates) {
  for (const char* name :
       {ViewDB::DownloadErrorLoading, ViewDB::DownloadAssets, ViewDB::BoosterInfo, ViewDB::InduceRating,
        ViewDB::VipPoint, ViewDB::Regional, ViewDB::ItemInfo, ViewDB::CookReward}) {
    EXPECT_TRUE(Resources::Exists(std::string("UI/View/View - ") + name)) << name;
  }
}

}  // namespace
