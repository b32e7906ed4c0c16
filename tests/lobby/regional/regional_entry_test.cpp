#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "analytics/app_event_data_local.h"
#include "base/format.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/economy/controller_advertisement.h"
#include "economy/adverts/ads_controller.h"
#include "economy/adverts/base_ads_manager.h"
#include "engine/camera_rig/camera_rig.h"
#include "engine/ui/button.h"
#include "events/scene_events.h"
#include "framework/events/event_manager.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/ui/regional/regional_popup.h"
#include "support/lobby_test.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

class RegionalEntryTest : public LobbyTest {
 protected:
  /// Past the lobby's tale, its next level `max`, with the first town's regions played as given; a next level past the
  /// first town has had its finish shown.
  static std::string Profile(const LevelId& max, const std::string& region0, const std::string& region1 = {},
                             const std::string& region2 = {}, const std::string& region3 = {}) {
    return CookSaveProfile(Format(
        R"(<tutorial><tutorial name=\"Story\" value=\"true\"/><tutorial name=\"FixTask\" value=\"true\"/>)"
        R"(<tutorial name=\"ShopUpgrade\" value=\"true\"/></tutorial>)"
        R"(<progress city=\"{0}\" region=\"{1}\" level=\"{2}\" completed_city=\"NewYork\" finish_city=\"NewYork\")"
        R"( finish_region=\"0\" finish_level=\"0\" finish_sublevel=\"2\" first_city_completed=\"{7}\">)"
        R"(<city name=\"NewYork\">)"
        R"(<region index=\"0\" progress=\"{3}\"/><region index=\"1\" progress=\"{4}\"/>)"
        R"(<region index=\"2\" progress=\"{5}\"/><region index=\"3\" progress=\"{6}\"/></city></progress>)",
        max.RegionId().CityName(), max.RegionId().RegionIndex(), max.LevelIndex(), region0, region1, region2, region3,
        max.RegionId().CityName() != "NewYork"));
  }
};

// Having played past the first town's last level, the player is in the next town only once every key of the first
// is won; until then the cooking button stays on the town that owes them.
TEST_F(RegionalEntryTest, TheCookButtonOpensThePlayersTownOrTheTownBeforeWhileItOwesKeys) {
  // The seventh level's key comes with its second win.
  std::string keyOwed = WonLevels(10);
  keyOwed.replace(keyOwed.find("6,100,3"), 7, "6,100,1");
  for (const auto& [profile, shown] :
       {std::tuple{Profile(LevelId("NewYork", 1, 2), WonLevels(10), WonLevels(2)), "NewYork"},
        std::tuple{Profile(LevelId("Prague", 0, 0), keyOwed, WonLevels(21), WonLevels(40), WonLevels(17)), "NewYork"},
        std::tuple{Profile(LevelId("Prague", 0, 0), WonLevels(10), WonLevels(21), WonLevels(40), WonLevels(17)),
                   "Prague"}}) {
    SCOPED_TRACE(profile);
    OpenGameScene(profile);
    RunSeconds(1);
    Get<Button>("RegionalButton")->Click();
    RunSeconds(1);
    const auto popup = UIViewController::CheckView<RegionalPopup>(ViewDB::Regional);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->CityName(), shown);
  }
}

// The return from a kitchen tries an interstitial advert, and, with no truck level behind it, opens nothing; the end
// of a loading that leads elsewhere does neither.
TEST_F(RegionalEntryTest, OnlyTheReturnToTheLobbyTriesAnAdvertAndATownLevelsReturnOpensNoPopup) {
  AddFile("Configs/Configs/PlayerSegmentsConfig.xml", R"xml(<root><segments><segment name="everybody">
      <attributes cfg_ver="1"><boost_balance_separate/></attributes>
      <ad_units><placement name="Interstitial_end_of_level" limit="-1"/></ad_units></segment></segments></root>)xml");
  OpenGameScene(Profile(LevelId("NewYork", 1, 2), WonLevels(10), WonLevels(2)));
  RunSeconds(1);
  AdsController::InstallManager(std::make_unique<FakeAdsManager>());
  AdsController::CheckInit();
  Controller_Advertisement::Instance()->TryRefreshConfig();
  const int adverts = User().AppEventData->GetInterstitialAdsCount();

  EventManager::Fire(OpenRegion{SceneTypes::Map});
  RunSeconds(1);
  EXPECT_EQ(User().AppEventData->GetInterstitialAdsCount(), adverts);

  EventManager::Fire(OpenRegion{SceneTypes::GameScene});
  RunSeconds(1);
  EXPECT_EQ(User().AppEventData->GetInterstitialAdsCount(), adverts + 1);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::Regional));
}

// In the region popup, the lock popup of the town after the player's sends the popup itself to the player's town,
// where it may stand already; the lobby's map stays where it is.
TEST_F(RegionalEntryTest, TheLockPopupOpenedInTheRegionPopupTurnsThatPopupToThePlayersTown) {
  for (const auto& [profile, locked] :
       {std::pair{Profile(LevelId("NewYork", 1, 2), WonLevels(10), WonLevels(2)), "Prague"},
        std::pair{Profile(LevelId("Prague", 0, 0), WonLevels(10), WonLevels(21), WonLevels(40), WonLevels(17)),
                  "Athens"}}) {
    SCOPED_TRACE(locked);
    OpenGameScene(profile);
    RunSeconds(1);
    const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, std::string("NewYork"));
    RunSeconds(1);
    const Vector3 camera = SceneGame::Instance()->cameraManager->mapCamera->GetTransform().Position();
    for (const Ref<CityItem>& row : popup->GetComponentsInChildren<CityItem>()) {
      if (row->CityName == locked) row->GetComponent<Button>()->Click();
    }
    RunSeconds(1);
    ASSERT_TRUE(UIViewController::CheckView(ViewDB::RegionalLock));
    Get<Button>("RegionalLock/Panel/Body/Find")->Click();
    RunSeconds(3);
    EXPECT_FALSE(UIViewController::CheckView(ViewDB::RegionalLock));
    EXPECT_EQ(UIViewController::CheckView<RegionalPopup>(ViewDB::Regional), popup) << "the same popup, still open";
    EXPECT_EQ(popup->CityName(), Controller_Progress::Instance()->CurrentCityName());
    EXPECT_EQ(SceneGame::Instance()->cameraManager->mapCamera->GetTransform().Position(), camera);
    UIViewController::HideView(ViewDB::Regional);
    RunSeconds(1);
  }
}

}  // namespace
