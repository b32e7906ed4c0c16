#include <gtest/gtest.h>

#include <functional>

#include "base/format.h"
#include "base/message_broker.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/live_ops/controller_advent_calendar.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_charity_event.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/window_events/helper_window.h"
#include "economy/subscribe_vip_data_local.h"
#include "engine/content/content_files.h"
#include "engine/views/ui_view.h"
#include "events/level_events.h"
#include "events/tutorial_events.h"
#include "framework/config/configs_loader.h"
#include "framework/context/service_settings.h"
#include "framework/events/event_manager.h"
#include "framework/xml/xml_document.h"
#include "lobby/features/links/deep_link_reward_info.h"
#include "lobby/features/passes/season_pass_local.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/seasonal/lobby_event_local.h"
#include "lobby/flow/event_notices.h"
#include "lobby/flow/first_view_controller.h"
#include "lobby/map/lobby_object_data_local.h"
#include "lobby/map/map_data_local.h"
#include "lobby/scene/scene_game.h"
#include "lobby/scene/scene_messages.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/story/full_dialogue_view.h"
#include "platform/device.h"
#include "support/lobby_test.h"
#include "utils/lobby/game_time.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

class FirstViewTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    _passes = 0;
    _subscription = MessageBroker::Receive<GameInitialized>().Subscribe([this](const GameInitialized&) { ++_passes; });
  }
  void TearDown() override {
    _subscription.Dispose();
    LobbyTest::TearDown();
  }

  // Lets the start-up pass run, closing each popup it opens as a player would.
  void RunThePassClosingItsPopups() {
    Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
    for (int i = 0; i < 30 && _passes == 0; ++i) {
      RunSeconds(1);
      if (const Ref<UIView> top = UIViewController::Instance()->GetLastOrDefault()) top->Hide();
    }
  }

  // A player past the first lessons, whose story has reached the events' notices.
  static constexpr const char* NoticePlayer =
      R"({"IsFirstPlay":1,"FirstAccessDate":"2027-01-10T09:00:00",)"
      R"("Quest":{"Completed":[1010,1020,1030,1040,1050,1060,1070,1080,1090,1100,2250]},)"
      R"("DialogueData":{"CompletedOneTime":[20211220]}})";

  int _passes = 0;
  Disposable _subscription;
};

TEST_F(FirstViewTest, TheFullPassRunsOnceAProcessAndClearsTheDailyLogin) {
  FirstViewController::IsFirstDailyLogin() = true;
  OpenGameScene(R"({"IsFirstPlay":1})");
  Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
  RunSeconds(3);
  EXPECT_EQ(_passes, 1);
  EXPECT_FALSE(FirstViewController::IsFirstDailyLogin());

  OpenGameScene("");
  RunSeconds(3);
  EXPECT_EQ(_passes, 1) << "a lobby built again, as after a kitchen, runs only its start-up steps";
}

TEST_F(FirstViewTest, WithoutTheNewestConfigsThereIsNoPass) {
  OpenGameScene(R"({"IsFirstPlay":1})");
  RunSeconds(6);
  EXPECT_EQ(_passes, 0);
  Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
  RunSeconds(3);
  EXPECT_EQ(_passes, 0) << "they came too late";
}

TEST_F(FirstViewTest, AnUnfinishedTutorialHoldsThePassBackForTheWholeRun) {
  OpenGameScene(R"({"IsFirstPlay":1,"LastPlayTutorialInfo":{"ShopUpgrade":2}})");
  Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
  RunSeconds(3);
  EXPECT_EQ(_passes, 0);
  EXPECT_FALSE(FirstViewController::IsFirstForcePopup()) << "the pass has had its one chance";
}

// A lesson cut off by quitting is taken up a moment after the map opens; no popup may open by itself meanwhile, or
// it would sit over the lesson as it comes back.
TEST_F(FirstViewTest, NoPopupOpensByItselfBeforeACutOffLessonIsTakenUp) {
  OpenGameScene(R"({"IsFirstPlay":1,"LastPlayTutorialInfo":{"Story":3}})");
  RunFrames(10);
  EXPECT_TRUE(SceneGame::IsTakingUpLessons());
  EXPECT_FALSE(Helper_Window::MayOpenByItself());
  RunSeconds(4);
  EXPECT_FALSE(SceneGame::IsTakingUpLessons());
}

// A lobby left while a dialogue still holds its pass back takes the pass with it untouched: the next lobby runs it.
TEST_F(FirstViewTest, ALobbyLeftBeforeItsPassBeganLeavesThePassToTheNext) {
  OpenGameScene(R"({"IsFirstPlay":1})");
  DialogueController::Instance()->StartDiaglogue(3760098, true).Forget();
  RunFrames(3);
  ASSERT_TRUE(DialogueController::IsProgress());
  Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
  RunSeconds(1);
  ASSERT_TRUE(FirstViewController::IsFirstForcePopup());

  OpenGameScene("");
  RunSeconds(3);
  EXPECT_EQ(_passes, 1);
}

// A lesson that begins takes the screen from the popups that open by themselves; a view of no such kind stays.
TEST_F(FirstViewTest, ALessonBeginningHidesTheMembersPopupButNoViewOutsideTheList) {
  OpenGameScene(R"({"IsFirstPlay":1})");
  RunFrames(2);
  UIViewController::ShowView(ViewDB::Regional, std::string("NewYork"));
  UIViewController::ShowView("Vip");
  RunFrames(3);
  const auto hidden = [](std::string_view name) { return UIViewController::CheckViewIsHide<BasePopup>(name); };
  ASSERT_FALSE(hidden("Vip"));
  EventManager::Fire(Tutorial_Show{});
  RunFrames(3);
  EXPECT_TRUE(hidden("Vip"));
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::Regional)) << "not one of the popups that open by themselves";
  TakeErrors();
}

// The region popup can open before the pass starts, here while a dialogue holds the pass back; the hook hears it.
TEST_F(FirstViewTest, TheRegionHookHearsEveryRegionPopupFromTheStartUpOn) {
  OpenGameScene(R"({"IsFirstPlay":1})");
  DialogueController::Instance()->StartDiaglogue(3760098, true).Forget();
  RunFrames(3);
  ASSERT_TRUE(DialogueController::IsProgress());
  const auto first = FirstViewController::Instance();
  UIViewController::ShowView(ViewDB::Regional, std::string("NewYork"));
  RunFrames(2);
  EXPECT_EQ(first->RegionOfferSteps(), 1);
  EXPECT_TRUE(FirstViewController::IsFirstForcePopup()) << "the pass has not started";
  UIViewController::HideView(ViewDB::Regional);
  UIViewController::ShowView(ViewDB::Regional, std::string("NewYork"));
  RunFrames(2);
  EXPECT_EQ(first->RegionOfferSteps(), 2);
  EXPECT_TRUE(UIViewController::CheckLastView(ViewDB::Regional)) << "the step opens nothing over it";
}

TEST_F(FirstViewTest, OnceWinterIsOverAPlayerWhoMetItsShopIsShownTheSeasonsWaitingSteps) {
  Clock::Set(DateTime(2028, 1, 10, 10, 0, 0));
  OpenGameScene(R"({"IsFirstPlay":1,"Quest":{"Completed":[1010,1020,1030,1040,1050,1060,1070,1080,1090,1100,2250]}})");
  RunSeconds(1.5);
  SeasonPassLocal& season = *User().SeasonPass;
  ASSERT_FALSE(season.Name.empty());
  season.Exp = 30;
  season.UnlockStep = 1;
  const auto first = FirstViewController::Instance();
  EXPECT_FALSE(first->ShowLobbyEventEndPopups()) << "the winter shop was never met";
  User().FirstViewTime.Set("ChristmasShop", DateTime(2027, 12, 1));
  season.GetRewardStep.Add(0);
  season.GetRewardStep.Add(1);
  EXPECT_FALSE(first->ShowLobbyEventEndPopups()) << "nothing waits";
  season.GetRewardStep.Remove(1);
  EXPECT_TRUE(first->ShowLobbyEventEndPopups());
  EXPECT_TRUE(UIViewController::CheckView("SeasonStep"));
}

// An ended run opens its end popup for a player who took its points, once on this install; with no points, never.
TEST_F(FirstViewTest, AnEndedRunsEndPopupOpensOnceForAPlayerWhoTookItsPoints) {
  AddFile("tables/LobbyEvent.json", R"([{"Key": "Summer_9", "Kind": "Summer_0", "EventType": 1,
    "NoticeStartDate": 20270226, "PointStartDate": 20270301, "PointStartDateMin": 20270331, "PointEndDate": 20270331,
    "ShopStartDate": 20270301, "ShopEndDate": 20270403, "EarnPointType": [0], "EndPopupName": "SummerEnd"}])");
  Clock::Set(DateTime(2027, 4, 5, 10, 0, 0));
  for (const int points : {0, 120}) {
    OpenGameScene(Format(R"({{"IsFirstPlay":1,"FirstAccessDate":"2027-01-10T09:00:00",)"
                         R"("Quest":{{"Completed":[1010,1020,1030,1040,1050,1060,1070,1080,1090,1100,2250]}},)"
                         R"("LobbyEventLocal":)"
                         R"({{"LobbyEventDatas":{{"Summer_9":{{"EventKey":"Summer_9","EventPoint":{0}}}}}}}}})",
                         points));
    RunSeconds(1);
    const auto first = FirstViewController::Instance();
    EXPECT_EQ(first->ShowLobbyEventEndPopups(), points > 0) << points;
    EXPECT_EQ(static_cast<bool>(UIViewController::CheckView("SummerEnd")), points > 0) << points;
    UIViewController::HideView("SummerEnd");
    RunSeconds(0.5);
    EXPECT_FALSE(first->ShowLobbyEventEndPopups()) << "once: " << points;
    Scenes::UnloadAll();
  }
}

/// A themed pack whose purchase carries "extra_3" in its name, which the daily preview looks for; on sale from the
/// clock's 2027-01-04 10:00.
std::string ExtraMapPackPurchases(bool disabled) {
  std::string purchases = ContentFiles::Read("Configs/Purchases/PurchasesConfig.xml");
  purchases.insert(purchases.rfind("</root>"),
                   Format(R"(<purchase name="content_pack_extra_3_lights" product_id="pack_extra_3" price_tier="4.99"
                     custom_bundle_pack="true" disabled="{0}"><reward content="winter_lights"/></purchase>)",
                          disabled ? "true" : "false"));
  return purchases;
}

constexpr const char* ExtraMapPackSales = R"xml(<root cfg_ver="1">
  <common unlock_level="(NewYork,0,0)"/>
  <sales/>
  <bundle_sales>
    <bundle_sale cfg_ver="2" name="lights" purchase="content_pack_extra_3_lights" start="2027-01-04 00-00"
                 duration="72" scroll_type="1"><user_segment not_paying="true"/></bundle_sale>
  </bundle_sales>
</root>)xml";

struct PreviewCase {
  const char* Name;
  bool FirstDailyLogin, Disabled, Opens;
};

class DailyPreviewTest : public FirstViewTest, public testing::WithParamInterface<PreviewCase> {};

// Such a pack is previewed by itself at the first launch of a day, and only while its purchase can be bought.
TEST_P(DailyPreviewTest, AnExtraThreePackIsPreviewedAtTheDaysFirstLaunchWhileItsPurchaseIsOnSale) {
  const PreviewCase& c = GetParam();
  const XmlDocument defs = XmlDocument::Parse(ContentFiles::Read("Configs/Configs/DefsConfig.xml"));
  defs.Root().SelectFirstNode("features").AddAttrValue("cdn_sales", true);
  AddFile("Configs/Configs/DefsConfig.xml", defs.Root().OuterXml());
  AddFile("Configs/Purchases/PurchasesConfig.xml", ExtraMapPackPurchases(c.Disabled));
  AddFile("Configs/Purchases/SaleConfig.xml", ExtraMapPackSales);
  // Past the first hour, whose end opens the shop's sales and the popups that come by themselves; last in the game
  // yesterday or earlier today.
  OpenGameScene(
      Format(R"({{"IsFirstPlay":1,"Quest":{{"Completed":[1010,1020,1030,1040,1050,1060,1070,1080,1090,1100,2250]}},)"
             R"("DialogueData":{{"CompletedOneTime":[20211220]}},"LastLoginTime":"{0}"}})",
             c.FirstDailyLogin ? "2027-01-03T22:00:00" : "2027-01-04T08:00:00"));
  ASSERT_EQ(FirstViewController::IsFirstDailyLogin(), c.FirstDailyLogin);
  Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
  RunSeconds(3);
  // The pass opens one popup at a time; each is closed as a player would, to let the next come.
  bool previewed = false;
  for (int i = 0; i < 30 && _passes == 0; ++i) {
    const Ref<UIView> top = UIViewController::Instance()->GetLastOrDefault();
    previewed = previewed || UIViewController::CheckView(ViewDB::ContentPreview);
    if (top) top->Hide();
    RunSeconds(1);
  }
  ASSERT_EQ(_passes, 1);
  EXPECT_EQ(previewed, c.Opens);
}

INSTANTIATE_TEST_SUITE_P(Cases, DailyPreviewTest,
                         testing::Values(PreviewCase{"FirstLaunch", true, false, true},
                                         PreviewCase{"SecondLaunchOfTheDay", false, false, false},
                                         PreviewCase{"PurchaseDisabled", true, true, false}),
                         [](const testing::TestParamInfo<PreviewCase>& info) { return info.param.Name; });

/// A happy-chef run from the clock's 2027-01-04 00:00, open from the first town.
constexpr const char* HappyChefRun = R"xml(<root>
  <common unlock_level="(NewYork,0,0)"/>
  <events>
    <event cfg_ver="2" name="Chef" start="2027-01-04 00-00" duration="48"><steps><step progress="1"/></steps></event>
  </events>
</root>)xml";

class DailyStartTest : public FirstViewTest, public testing::WithParamInterface<bool> {};

// The runs' start windows come with the day's first launch only; a second launch that day leaves them on their buttons.
TEST_P(DailyStartTest, AHappyChefRunOpensItsStartWindowAtTheDaysFirstLaunchOnly) {
  const bool firstToday = GetParam();
  const XmlDocument defs = XmlDocument::Parse(ContentFiles::Read("Configs/Configs/DefsConfig.xml"));
  defs.Root().SelectFirstNode("features").AddAttrValue("happy_chef", true);
  AddFile("Configs/Configs/DefsConfig.xml", defs.Root().OuterXml());
  AddFile("Configs/Events/HappyChefConfig.xml", HappyChefRun);
  OpenGameScene(
      Format(R"({{"IsFirstPlay":1,"Quest":{{"Completed":[1010,1020,1030,1040,1050,1060,1070,1080,1090,1100,2250]}},)"
             R"("DialogueData":{{"CompletedOneTime":[20211220]}},"LastLoginTime":"{0}"}})",
             firstToday ? "2027-01-03T22:00:00" : "2027-01-04T08:00:00"));
  Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
  RunSeconds(3);
  bool started = false;
  for (int i = 0; i < 30 && _passes == 0; ++i) {
    const Ref<UIView> top = UIViewController::Instance()->GetLastOrDefault();
    started = started || UIViewController::CheckView(ViewDB::HappyChefStart);
    if (top) top->Hide();
    RunSeconds(1);
  }
  ASSERT_EQ(_passes, 1);
  EXPECT_EQ(started, firstToday);
}

INSTANTIATE_TEST_SUITE_P(Launches, DailyStartTest, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
  return info.param ? "FirstOfTheDay" : "SecondOfTheDay";
});

/// A player past the first hour, launched with the clock's 2027-01-04 10:00, last in the game yesterday or earlier
/// today.
class LaunchTest : public FirstViewTest {
 protected:
  /// Switches `feature` on and puts each configuration file in place.
  static void Use(const char* feature, const std::vector<std::pair<const char*, std::string>>& files) {
    const XmlDocument defs = XmlDocument::Parse(ContentFiles::Read("Configs/Configs/DefsConfig.xml"));
    defs.Root().SelectFirstNode("features").AddAttrValue(feature, true);
    AddFile("Configs/Configs/DefsConfig.xml", defs.Root().OuterXml());
    for (const auto& [path, text] : files) AddFile(path, text);
  }
  /// Runs the pass, closing each popup as a player would; `look` sees each top view before it is closed.
  void Launch(bool firstToday, const std::function<void(const Ref<UIView>&)>& look) {
    OpenGameScene(
        Format(R"({{"IsFirstPlay":1,"Quest":{{"Completed":[1010,1020,1030,1040,1050,1060,1070,1080,1090,1100,2250]}},)"
               R"("DialogueData":{{"CompletedOneTime":[20211220]}},"LastLoginTime":"{0}"}})",
               firstToday ? "2027-01-03T22:00:00" : "2027-01-04T08:00:00"));
    Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
    RunSeconds(3);
    for (int i = 0; i < 30 && _passes == 0; ++i) {
      const Ref<UIView> top = UIViewController::Instance()->GetLastOrDefault();
      if (top) {
        look(top);
        top->Hide();
      }
      RunSeconds(1);
    }
    ASSERT_EQ(_passes, 1);
  }
};

/// A sale of the smallest spoons pack, all of the clock's day.
constexpr const char* DaySale = R"xml(<root cfg_ver="1">
  <common unlock_level="(NewYork,0,0)"/>
  <sales>
    <sale start="2027-01-04 00-00" duration="48">
      <items><item name="spoons_pack_5" enabled="true" discount_size="50" item_count="10"/></items>
    </sale>
  </sales>
  <bundle_sales/>
</root>)xml";

class DailySaleTest : public LaunchTest, public testing::WithParamInterface<bool> {};

// The sale's start popup comes with the day's first launch only; a second launch that day leaves it on its button.
TEST_P(DailySaleTest, ASalesStartPopupOpensAtTheDaysFirstLaunchOnly) {
  Use("cdn_sales", {{"Configs/Purchases/SaleConfig.xml", DaySale}});
  bool opened = false;
  Launch(GetParam(), [&](const Ref<UIView>& top) { opened = opened || top->ViewName() == ViewDB::BlackFriday; });
  EXPECT_EQ(opened, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Launches, DailySaleTest, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
  return info.param ? "FirstOfTheDay" : "SecondOfTheDay";
});

/// A limited offer and the new players' starter pack, both live for every player from the start.
std::string BothPacksPurchases() {
  std::string purchases = ContentFiles::Read("Configs/Purchases/PurchasesConfig.xml");
  purchases.insert(purchases.rfind("</root>"),
                   R"(<purchase cfg_ver="4" name="pass_test_offer" product_id="pass_test_offer" price_tier="9.99"
                        offer_bundle_pack="true" hidden="true"><reward real="90"/></purchase>
                      <purchase cfg_ver="4" name="pass_test_starter" product_id="pass_test_starter" price_tier="4.99"
                        hidden="true"><reward real="60"/></purchase>)");
  return purchases;
}
constexpr const char* BothPacksOffers = R"xml(<root cfg_ver="1">
  <common unlock_level="(NewYork,0,0)"/>
  <offers>
    <offer cfg_ver="2" name="StarterPack" segment="everybody" purchase="pass_test_starter" duration="48"/>
    <offer cfg_ver="2" name="first" segment="everybody" purchase="pass_test_offer" duration="24" discount_size="50"/>
  </offers>
</root>)xml";
constexpr const char* EverybodyNew = R"(<root><segments>
  <segment name="everybody"><attributes cfg_ver="2"><boost_balance_separate/></attributes></segment>
  <segment name="NewPlayers"><attributes cfg_ver="2"><boost_balance_separate/></attributes></segment>
</segments></root>)";

// Both packs share the one "Pack" popup: the limited offer first, then, once it is closed, the starter pack.
TEST_F(LaunchTest, TheLimitedOfferAndTheStarterPackTakeTurnsInTheOnePackPopup) {
  Use("offers", {{"Configs/Purchases/PurchasesConfig.xml", BothPacksPurchases()},
                 {"Configs/Purchases/OffersConfig.xml", BothPacksOffers},
                 {"Configs/Configs/OfferSegmentsConfig.xml", EverybodyNew}});
  std::vector<std::string> packs;
  Launch(false, [&](const Ref<UIView>& top) {
    if (top->ViewName() != ViewDB::PackPopup) return;
    packs.emplace_back(top->GetTransform().Find("Panel/Body/Rookies")->GetObject().IsActiveSelf() ? "starter"
                                                                                                  : "limited");
  });
  EXPECT_EQ(packs, (std::vector<std::string>{"limited", "starter"}));
}

/// A reward link as the services sign it.
std::string SignedLink(const std::string& query) {
  return "vorabell://reward?" + query +
         "&sig=" + DeepLinkRewardInfo::Sign(query, ServiceSettings::Current().GetString("reward_link_key"));
}

// The rest of the pass comes a frame after the launch link is taken: here, the unfinished lesson that ends it.
TEST_F(LaunchTest, TheRestOfThePassComesAFrameAfterTheLaunchLink) {
  Device::Current().ReceiveDeepLink(SignedLink("id=frame_gift&diamond=50"));
  OpenGameScene(R"({"IsFirstPlay":1,"LastPlayTutorialInfo":{"ShopUpgrade":2}})");
  bool taken = false;
  const Disposable pushes = MessageBroker::Receive<UIViewPush>().Subscribe([&](const UIViewPush& push) {
    taken = taken || (push.UIView && push.UIView->ViewName() == ViewDB::DeepLinkReward);
  });
  for (int frame = 0; frame < 600 && !taken; ++frame) RunFrames(1);
  ASSERT_TRUE(taken);
  EXPECT_TRUE(Helper_Window::IsStartUpPassRunning()) << "the frame of the link";
  RunFrames(1);
  EXPECT_FALSE(Helper_Window::IsStartUpPassRunning()) << "the next frame";
  EXPECT_EQ(_passes, 0);
}

// A launch through a reward link takes the link before the pass opens anything, and the pass goes on after it.
TEST_F(LaunchTest, ALaunchLinkIsTakenFirstAndThePassGoesOn) {
  const std::string query = "id=launch_gift&diamond=50";
  Device::Current().ReceiveDeepLink(SignedLink(query));
  std::vector<std::string> opened;
  Launch(true, [&](const Ref<UIView>& top) { opened.emplace_back(top->ViewName()); });
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.front(), ViewDB::DeepLinkReward) << testing::PrintToString(opened);
  EXPECT_GT(opened.size(), 1u) << "the pass's own popups came after it";
}
}  // namespace

namespace {

// The booster pack comes with task 2340; until its popup has first opened, each lobby start tells of it.
// A run taking points, met for the first time: its start dialogue is marked as told at once, so that it is tried once,
// and begins half a second after the lobby's start.
TEST_F(FirstViewTest, ARunsStartDialogueBeginsHalfASecondAfterTheLobbyStarts) {
  AddFile("tables/LobbyEvent.json", R"([{"Key": "Summer_9", "Kind": "Summer_0", "EventType": 1,
    "NoticeStartDate": 20270226, "PointStartDate": 20270301, "PointStartDateMin": 20270331, "PointEndDate": 20270331,
    "ShopStartDate": 20270301, "ShopEndDate": 20270403, "EarnPointType": [0], "StartDialogue": 209000}])");
  Clock::Set(DateTime(2027, 3, 5, 10, 0, 0));
  OpenGameScene(R"({"IsFirstPlay":1,"FirstAccessDate":"2027-01-10T09:00:00",
    "LobbyEventLocal":{"LobbyEventDatas":{"Summer_9":{"EventKey":"Summer_9"}}}})");
  const auto told = [] {
    const auto data = User().LobbyEventLocal->GetLobbyEventData("Summer_9");
    return data && data->PassDialogue != 0;
  };
  for (int frame = 0; frame < 300 && !told(); ++frame) RunFrames(1);
  ASSERT_TRUE(told());
  RunSeconds(0.3);
  EXPECT_FALSE(DialogueController::Instance()->isProgress) << "not yet";
  RunSeconds(0.4);
  EXPECT_TRUE(DialogueController::Instance()->isProgress);
}

/// A player well into the game, with the opening dialogue seen, who first played in January 2027.
constexpr const char* RunsPlayer = R"("IsFirstPlay":1,"FirstAccessDate":"2027-01-10T09:00:00",)"
                                   R"("Quest":{"Completed":[1010,1020,1030,1040,1050,1060,1070,1080,1090,1100,2250]},)"
                                   R"("DialogueData":{"CompletedOneTime":[20211220]})";

// A run met only once the lobby is up: its start dialogue waits for its start task, whatever else is done meanwhile,
// and then begins with no delay.
TEST_F(FirstViewTest, ARunsStartDialogueMetLaterWaitsForItsStartTask) {
  AddFile("tables/LobbyEvent.json", R"([{"Key": "Summer_9", "Kind": "Summer_0", "EventType": 1,
    "NoticeStartDate": 20270226, "PointStartDate": 20270301, "PointStartDateMin": 20270331, "PointEndDate": 20270331,
    "ShopStartDate": 20270301, "ShopEndDate": 20270403, "EarnPointType": [0], "StartQuest": [2260],
    "StartDialogue": 209000}])");
  Clock::Set(DateTime(2027, 3, 5, 10, 0, 0));
  OpenGameScene(std::string("{") + RunsPlayer + "}");
  RunSeconds(2);
  ASSERT_FALSE(User().LobbyEventLocal->GetLobbyEventData("Summer_9")) << "not met yet";
  User().LobbyEventLocal->AddEventPoint("Summer_9", 10);
  User().Quest->Completed.Add(2270);
  RunSeconds(2);
  EXPECT_EQ(User().LobbyEventLocal->GetLobbyEventData("Summer_9")->PassDialogue, 0) << "task 2260 is not done";
  EXPECT_FALSE(DialogueController::Instance()->isProgress);
  User().Quest->Completed.Add(2260);
  RunSeconds(0.3);
  EXPECT_NE(User().LobbyEventLocal->GetLobbyEventData("Summer_9")->PassDialogue, 0);
  EXPECT_TRUE(DialogueController::Instance()->isProgress);
}

// At midnight a lobby left open looks again at what the new day brings: a notice whose days begin, and a run whose
// points begin, with its start dialogue.
TEST_F(FirstViewTest, AtMidnightAnOpenLobbyTakesUpTheNoticeAndTheRunTheNewDayBrings) {
  AddFile("tables/LobbyEvent.json", R"([{"Key": "Summer_9", "Kind": "Summer_0", "EventType": 1,
    "NoticeStartDate": 20270226, "PointStartDate": 20270301, "PointStartDateMin": 20270331, "PointEndDate": 20270331,
    "ShopStartDate": 20270301, "ShopEndDate": 20270403, "EarnPointType": [0]},
    {"Key": "Spring_9", "Kind": "Spring_0", "EventType": 1,
    "NoticeStartDate": 20270301, "PointStartDate": 20270305, "PointStartDateMin": 20270331, "PointEndDate": 20270331,
    "ShopStartDate": 20270305, "ShopEndDate": 20270403, "EarnPointType": [0],
    "NoticeFirstViewCoolTime": 24, "NoticeName": "SpringNotice"}])");
  Clock::Set(DateTime(2027, 2, 28, 23, 59, 0));
  OpenGameScene(std::string("{") + RunsPlayer +
                R"(,"LobbyEventLocal":{"LobbyEventDatas":{"Summer_9":{"EventKey":"Summer_9"}}}})");
  RunThePassClosingItsPopups();
  ASSERT_EQ(_passes, 1);
  RunSeconds(1);
  ASSERT_LT(AppUtils::GetGameTime(), DateTime(2027, 3, 1)) << "the pass ran the day before";
  EXPECT_FALSE(UIViewController::CheckView("SpringNotice"));
  EXPECT_FALSE(User().FirstViewTime.Contains("SpringNotice")) << "its days have not begun";
  EXPECT_EQ(User().LobbyEventLocal->GetLobbyEventData("Summer_9")->PassDialogue, 0);
  while (AppUtils::GetGameTime() < DateTime(2027, 3, 1, 0, 0, 5)) RunSeconds(1);
  EXPECT_TRUE(UIViewController::CheckView("SpringNotice"));
  EXPECT_TRUE(User().FirstViewTime.Contains("SpringNotice"));
  EXPECT_NE(User().LobbyEventLocal->GetLobbyEventData("Summer_9")->PassDialogue, 0);
}

// The egg hunt's arch stands again at each later start of the hunt, whatever became of it meanwhile.
TEST_F(FirstViewTest, AtLaterStartsOfTheEggHuntItsArchStandsAgain) {
  AddFile("tables/LobbyEvent.json", R"([{"Key": "Easter_9", "Kind": "Easter_0", "EventType": 2,
    "NoticeStartDate": 20270410, "PointStartDate": 20270412, "PointStartDateMin": 20270430, "PointEndDate": 20270430,
    "ShopStartDate": 20270412, "ShopEndDate": 20270503, "EarnPointType": [0]}])");
  Clock::Set(DateTime(2027, 4, 15, 10, 0, 0));
  const char* const told = R"(,"LobbyEventLocal":{"LobbyEventDatas":{"Easter_9":{"EventKey":"Easter_9",)"
                           R"("PassDialogue":1}}})";
  const struct {
    const char* name;
    std::string more;
  } cases[] = {
      {"given another look",
       R"(,"LobbyObjectData":{"LobbyObjects":{"Default_FrontGate_CustomBase":{"IsNew":false}}},)"
       R"("MapData":{"MapSaveDatas":{"CH_Hall":{"key":"CH_Hall","ChangeableObjDatas":{"2":)"
       R"({"DataKey":"Default_FrontGate_CustomBase","ImageIndex":3,"SaveTime":"2027-04-13T09:00:00"}}}}})"},
      {"never owned", ""},
  };
  for (const auto& c : cases) {
    OpenGameScene(std::string("{") + RunsPlayer + told + c.more + "}");
    RunSeconds(2);
    EXPECT_TRUE(User().LobbyObjectData->HaveObject("Default_FrontGate_CustomBase")) << c.name;
    const ChangeableObjData* spot = User().MapData->GetChangeable("CH_Hall", 2);
    ASSERT_TRUE(spot) << c.name;
    EXPECT_EQ(spot->DataKey, "Default_FrontGate_CustomBase") << c.name;
    EXPECT_EQ(spot->ImageIndex, 0) << c.name;
    Scenes::UnloadAll();
  }
}

// An ended pass run with points leads to its pass at every check after its end popup, while the golden ticket is
// still offered; there is no marker for it.
TEST_F(FirstViewTest, AnEndedPassRunLeadsToItsPassAtEveryCheckWhileItHasSomethingToOffer) {
  AddFile("tables/LobbyEvent.json", R"([{"Key": "Spring_9", "Kind": "Spring_0", "EventType": 2,
    "NoticeStartDate": 20270226, "PointStartDate": 20270301, "PointStartDateMin": 20270331, "PointEndDate": 20270331,
    "ShopStartDate": 20270301, "ShopEndDate": 20270403, "EarnPointType": [0], "EndPopupName": "SpringEnd"}])");
  Clock::Set(DateTime(2027, 4, 5, 10, 0, 0));
  OpenGameScene(std::string("{") + RunsPlayer +
                R"(,"LobbyEventLocal":{"LobbyEventDatas":{"Spring_9":{"EventKey":"Spring_9","EventPoint":120}}}})");
  RunSeconds(1);
  const auto first = FirstViewController::Instance();
  ASSERT_TRUE(first->ShowLobbyEventEndPopups());
  ASSERT_TRUE(UIViewController::CheckView("SpringEnd"));
  UIViewController::HideView("SpringEnd");
  RunSeconds(0.5);
  UIViewController::HideView("EventPass_Spring_0");
  RunSeconds(0.5);
  for (int check = 0; check < 2; ++check) {
    EXPECT_TRUE(first->ShowLobbyEventEndPopups()) << check;
    EXPECT_TRUE(UIViewController::CheckView("EventPass_Spring_0")) << check;
    EXPECT_FALSE(UIViewController::CheckView("SpringEnd")) << "once: " << check;
    UIViewController::HideView("EventPass_Spring_0");
    RunSeconds(0.5);
  }
  Clock::Set(DateTime(2027, 4, 5, 13, 0, 0));
  EXPECT_FALSE(first->ShowLobbyEventEndPopups()) << "36 hours after the end, with nothing to take";
  EXPECT_FALSE(UIViewController::CheckView("EventPass_Spring_0"));
}

TEST_F(FirstViewTest, TheLobbyTellsOfTheBoosterPackUntilItsPopupHasBeenSeen) {
  const struct {
    const char* profile;
    bool told;
  } cases[] = {
      {R"({"IsFirstPlay":1,"Quest":{"Completed":[2340]}})", true},
      {R"({"IsFirstPlay":1,"Quest":{"Completed":[2340]},"FirstViewTime":{"BoosterPack":"2027-01-01T00:00:00"}})",
       false},
      {R"({"IsFirstPlay":1,"Quest":{"Completed":[2330]}})", false},
      // Bought before its popup was ever opened: nothing left on the sand to tell of.
      {R"({"IsFirstPlay":1,"Quest":{"Completed":[2340]},"Shop":{"ShopItems":{"BoosterPack":{"Items":{"BoosterPack_0":{"ShopKey":"BoosterPack_0","PurchaseCount":1}}}}}})",
       false},
  };
  for (const auto& c : cases) {
    OpenGameScene(c.profile);
    RunSeconds(3);
    EXPECT_EQ(DialogueController::Instance()->ShowsOnly(209000, 1), c.told) << c.profile;
    Scenes::UnloadAll();
  }
}

// A run's notice opens with the pass once its notice task is done; done later, it opens about a second after.
TEST_F(FirstViewTest, ARunsNoticeWaitsForItsNoticeTaskAndOpensSoonAfterItIsDone) {
  AddFile("tables/LobbyEvent.json", R"([{"Key": "Summer_9", "Kind": "Summer_0", "EventType": 1,
    "NoticeStartDate": 20270226, "PointStartDate": 20270301, "PointStartDateMin": 20270331, "PointEndDate": 20270331,
    "ShopStartDate": 20270301, "ShopEndDate": 20270403, "EarnPointType": [0], "StartNoticeQuest": [2260],
    "NoticeFirstViewCoolTime": 24, "NoticeName": "SummerNotice"}])");
  Clock::Set(DateTime(2027, 2, 27, 12, 0, 0));
  OpenGameScene(NoticePlayer);
  Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
  bool noticed = false;
  for (int i = 0; i < 30 && _passes == 0; ++i) {
    RunSeconds(1);
    noticed = noticed || UIViewController::CheckView("SummerNotice");
    if (const Ref<UIView> top = UIViewController::Instance()->GetLastOrDefault()) top->Hide();
  }
  ASSERT_EQ(_passes, 1);
  EXPECT_FALSE(noticed) << "task 2260 is not done";
  EXPECT_FALSE(User().FirstViewTime.Contains("SummerNotice"));
  User().Quest->Completed.Add(2260);
  RunSeconds(0.5);
  EXPECT_FALSE(UIViewController::CheckView("SummerNotice")) << "not at once";
  RunSeconds(1.5);
  EXPECT_TRUE(UIViewController::CheckView("SummerNotice"));
  EXPECT_TRUE(User().FirstViewTime.Contains("SummerNotice"));
}

// A notice that falls due later waits for the quest playing on the map, then for the dialogue on screen to close.
TEST_F(FirstViewTest, ANoticeDueLaterWaitsForTheQuestOnTheMapAndThenTheDialogue) {
  AddFile("tables/LobbyEvent.json", R"([{"Key": "Summer_9", "Kind": "Summer_0", "EventType": 1,
    "NoticeStartDate": 20270226, "PointStartDate": 20270301, "PointStartDateMin": 20270331, "PointEndDate": 20270331,
    "ShopStartDate": 20270301, "ShopEndDate": 20270403, "EarnPointType": [0], "StartNoticeQuest": [2260],
    "NoticeFirstViewCoolTime": 24, "NoticeName": "SummerNotice"}])");
  Clock::Set(DateTime(2027, 2, 27, 12, 0, 0));
  OpenGameScene(NoticePlayer);
  RunThePassClosingItsPopups();
  ASSERT_EQ(_passes, 1);
  RunSeconds(1);

  SceneGame& lobby = *SceneGame::Instance();
  lobby.DoingQuest = true;
  User().Quest->Completed.Add(2260);
  RunSeconds(3);
  EXPECT_FALSE(UIViewController::CheckView("SummerNotice")) << "the quest plays on the map";
  DialogueController::Instance()->StartDiaglogue(10201, true).Forget();
  RunSeconds(1);
  lobby.DoingQuest = false;
  MessageBroker::Publish(SceneGameQuestFinished{});
  RunSeconds(3);
  ASSERT_TRUE(DialogueController::IsProgress());
  EXPECT_FALSE(UIViewController::CheckView("SummerNotice")) << "the dialogue is up";
  for (int line = 0; line < 10 && DialogueController::IsProgress(); ++line) {
    FullDialogueView::Instance()->OnClickDialogue();
    FullDialogueView::Instance()->OnClickDialogue();
    RunSeconds(0.5);
  }
  RunSeconds(1.5);
  EXPECT_TRUE(UIViewController::CheckView("SummerNotice"));
}

// Of two notices due at once only the first in the table opens; the later one waits for another pass.
TEST_F(FirstViewTest, OfTwoNoticesDueAtOnceOnlyTheFirstOpens) {
  AddFile("tables/LobbyEvent.json", R"([{"Key": "Summer_9", "Kind": "Summer_0", "EventType": 1,
    "NoticeStartDate": 20270226, "PointStartDate": 20270301, "PointStartDateMin": 20270331, "PointEndDate": 20270331,
    "ShopStartDate": 20270301, "ShopEndDate": 20270403, "EarnPointType": [0],
    "NoticeFirstViewCoolTime": 24, "NoticeName": "SummerNotice"},
    {"Key": "Spring_9", "Kind": "Spring_0", "EventType": 1,
    "NoticeStartDate": 20270225, "PointStartDate": 20270302, "PointStartDateMin": 20270331, "PointEndDate": 20270331,
    "ShopStartDate": 20270302, "ShopEndDate": 20270403, "EarnPointType": [0],
    "NoticeFirstViewCoolTime": 24, "NoticeName": "SpringNotice"}])");
  Clock::Set(DateTime(2027, 2, 27, 12, 0, 0));
  OpenGameScene(NoticePlayer);
  RunThePassClosingItsPopups();
  ASSERT_EQ(_passes, 1);
  EXPECT_TRUE(User().FirstViewTime.Contains("SummerNotice"));
  EXPECT_FALSE(User().FirstViewTime.Contains("SpringNotice"));
}

// A notice shown once waits its cool-down before it may open again; one never shown is due at once.
TEST_F(FirstViewTest, ANoticeShownOnceIsDueAgainOnlyAfterItsCoolDown) {
  OpenGameScene(R"({"IsFirstPlay":1})");
  UserData& user = *UserData::Instance();
  EXPECT_TRUE(EventNotices::IsNoticeDue(user, "SpringNotice", 24));
  user.FirstViewTime.Set("SpringNotice", AppUtils::GetGameTime());
  EXPECT_FALSE(EventNotices::IsNoticeDue(user, "SpringNotice", 24)) << "a second launch the same day";
  Clock::Advance(TimeSpan::FromHours(23));
  EXPECT_FALSE(EventNotices::IsNoticeDue(user, "SpringNotice", 24));
  Clock::Advance(TimeSpan::FromHours(2));
  EXPECT_TRUE(EventNotices::IsNoticeDue(user, "SpringNotice", 24));
}

}  // namespace

namespace {

/// A player past the first hour, last in the game yesterday, with the feature switched on and its config (none: the
/// game's own).
class PassChecksTest : public FirstViewTest {
 protected:
  void Open(const char* feature, const char* configFile, const char* config, const std::string& more = "") {
    if (feature) {
      const XmlDocument defs = XmlDocument::Parse(ContentFiles::Read("Configs/Configs/DefsConfig.xml"));
      defs.Root().SelectFirstNode("features").AddAttrValue(feature, true);
      AddFile("Configs/Configs/DefsConfig.xml", defs.Root().OuterXml());
      AddFile(configFile, config);
    }
    OpenGameScene(R"({"IsFirstPlay":1,"Quest":{"Completed":[1010,1020,1030,1040,1050,1060,1070,1080,1090,1100,2250]},)"
                  R"("DialogueData":{"CompletedOneTime":[20211220]},"LastLoginTime":"2027-01-03T22:00:00")" +
                  more + "}");
  }
  /// Lets the pass run to its end, closing each popup as a player would, and tells whether `view` opened.
  bool PassOpens(const char* view) {
    Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
    RunSeconds(3);
    bool opened = false;
    for (int i = 0; i < 30 && _passes == 0; ++i) {
      opened = opened || UIViewController::CheckView(view);
      if (const Ref<UIView> top = UIViewController::Instance()->GetLastOrDefault()) top->Hide();
      RunSeconds(1);
    }
    EXPECT_EQ(_passes, 1);
    return opened;
  }
};

TEST_F(PassChecksTest, TheGiftCalendarOpensWhileTodaysGiftWaits) {
  Open("advent_calendar", "Configs/Events/AdventCalendarConfig.xml", R"xml(<root>
  <common unlock_level="(NewYork,0,0)"/>
  <events>
    <event cfg_ver="1" name="Week" start="2027-01-01 00-00" duration="168">
      <rewards><day count="1"><reward real="10"/></day><day count="2"><reward real="20"/></day></rewards>
    </event>
  </events>
</root>)xml",
       R"(,"CookSaveData":"<root><tutorial><tutorial name=\"Story\" value=\"true\"/></tutorial>)"
       R"(<advent_calendar_rewards novice_collection_box=\"2\" end_window_shown=\"false\"/></root>")");
  ASSERT_TRUE(Controller_Advent_Calendar::Instance()->CanEndWindowShow());
  EXPECT_TRUE(PassOpens(ViewDB::CollectBox));
  EXPECT_FALSE(Controller_Advent_Calendar::Instance()->CanEndWindowShow()) << "its returning player's box is settled";
}

class CharityDueTest : public PassChecksTest, public testing::WithParamInterface<bool> {};

TEST_P(CharityDueTest, TheCharityDriveOpensAtTheDaysFirstLaunchWhileAStepsRewardWaits) {
  Open("charity_event", "Configs/Events/CharityEventConfig.xml", R"xml(<root>
  <common unlock_level="(NewYork,0,0)"/>
  <events>
    <event cfg_ver="1" name="Drive" start="2027-01-01 00-00" duration="336">
      <steps>
        <step value="5000"><reward real="1"/></step><step value="15000"><reward real="2"/></step>
        <step value="33600"><reward real="4"/></step>
      </steps>
      <points><point key="0" value="0"/><point key="336" value="33600"/></points>
      <rankInfos><rankInfo percent="50" leastPoint="0"><reward real="10"/></rankInfo></rankInfos>
    </event>
  </events>
</root>)xml");
  RunSeconds(1);
  EventManager::Fire(Pre_Level_End{{"NewYork", 0, 0}, true});
  RunFrames(2);
  ASSERT_TRUE(Controller_Charity_Event::Instance()->NeedGiveReward());
  FirstViewController::IsFirstDailyLogin() = GetParam();
  EXPECT_EQ(PassOpens(ViewDB::Charity), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Launches, CharityDueTest, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
  return info.param ? "FirstOfTheDay" : "SecondOfTheDay";
});

/// A player far enough in the kitchens for the events, launched once: the daily start popups that the pass opened.
class DailyLaunchTest : public PassChecksTest {
 protected:
  std::vector<std::string> OpenedAtLaunch(bool firstOfTheDay) {
    // Far enough in the kitchens for the events.
    Open(
        nullptr, nullptr, nullptr,
        R"(,"CookSaveData":"<root client=\"10000\" version=\"7\"><progress city=\"NewYork\" region=\"1\" level=\"8\" finish_city=\"NewYork\" finish_region=\"1\" finish_level=\"7\" finish_sublevel=\"0\" unlocked_max_city=\"NewYork\" unlocked_max_region=\"1\" unlocked_max_level=\"8\" started_max_city=\"NewYork\" started_max_region=\"1\" started_max_level=\"8\" total_winCount=\"18\"><city name=\"NewYork\"><region index=\"0\" progress=\"0,30,1|1,30,1|2,30,1|3,30,1|4,30,1|5,30,1|6,30,1|7,30,1|8,30,1|9,30,1|\"/><region index=\"1\" progress=\"0,30,1|1,30,1|2,30,1|3,30,1|4,30,1|5,30,1|6,30,1|7,30,1|\"/></city></progress><tutorial><tutorial name=\"Story\" value=\"true\"/><tutorial name=\"FixTask\" value=\"true\"/><tutorial name=\"ShopUpgrade\" value=\"true\"/><tutorial name=\"KitchenDonuts\" value=\"true\"/><tutorial name=\"KitchenBurgers\" value=\"true\"/><tutorial name=\"LevelWithMoney\" value=\"true\"/><tutorial name=\"LevelWithCombo\" value=\"true\"/><tutorial name=\"LevelWithMaxTimer\" value=\"true\"/><tutorial name=\"LevelWithNotOvercook\" value=\"true\"/><tutorial name=\"LevelWithDontUseTrash\" value=\"true\"/><tutorial name=\"SuddenBurnt\" value=\"true\"/><tutorial name=\"NewOrder_Donut03\" value=\"true\"/></tutorial><advent_calendar_rewards novice_collection_box=\"2\"/></root>")");
    UIViewController::ShowView(ViewDB::Regional, std::string("NewYork"));
    RunFrames(3);
    const Promise<> downloaded = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
    for (int i = 0; i < 300 && downloaded.IsPending(); ++i) RunFrames(1);
    GameState::Instance()->TryRefreshConfigs();
    RunFrames(2);
    FirstViewController::IsFirstDailyLogin() = firstOfTheDay;
    UIViewController::HideView(ViewDB::Regional);
    const char* daily[] = {ViewDB::Marathon,    ViewDB::ExtraMapStart, ViewDB::HappyChefStart,
                           ViewDB::BlackFriday, ViewDB::Charity,       ViewDB::ContentPreview};
    std::vector<std::string> opened;
    Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
    for (int i = 0; i < 40 && _passes == 0; ++i) {
      for (const char* view : daily) {
        if (UIViewController::CheckView(view) && std::ranges::count(opened, view) == 0) opened.emplace_back(view);
      }
      if (const Ref<UIView> top = UIViewController::Instance()->GetLastOrDefault()) top->Hide();
      RunFrames(20);
    }
    EXPECT_EQ(_passes, 1);
    TakeErrors();
    return opened;
  }
};

// The day's first launch meets the running events' start popups; a second launch that day meets none of them.
class DailyPopupsTest : public DailyLaunchTest, public testing::WithParamInterface<bool> {};

TEST_P(DailyPopupsTest, TheEventsStartPopupsOpenAtTheDaysFirstLaunchOnly) {
  const std::vector<std::string> opened = OpenedAtLaunch(GetParam());
  EXPECT_EQ(opened.empty(), !GetParam()) << testing::PrintToString(opened);
}

INSTANTIATE_TEST_SUITE_P(Launches, DailyPopupsTest, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
  return info.param ? "FirstOfTheDay" : "SecondOfTheDay";
});

// An event's start popup waits for the day's first launch: the serve streak, in its week.
struct DailyEventCase {
  const char* Date;
  const char* View;
  bool FirstOfTheDay;
};

class DailyEventStartTest : public DailyLaunchTest, public testing::WithParamInterface<DailyEventCase> {};

TEST_P(DailyEventStartTest, AnEventsStartPopupWaitsForTheDaysFirstLaunch) {
  const DailyEventCase& c = GetParam();
  Clock::Set(*DateTime::TryParse(c.Date));
  const std::vector<std::string> opened = OpenedAtLaunch(c.FirstOfTheDay);
  EXPECT_EQ(std::ranges::count(opened, std::string(c.View)), c.FirstOfTheDay ? 1 : 0) << testing::PrintToString(opened);
}

INSTANTIATE_TEST_SUITE_P(Events, DailyEventStartTest,
                         testing::Values(DailyEventCase{"2027-02-02T10:00:00", ViewDB::Marathon, true},
                                         DailyEventCase{"2027-02-02T10:00:00", ViewDB::Marathon, false}));

// The members' popup opens by itself only for a member who has been through the profile lesson.
class VipDueTest : public PassChecksTest, public testing::WithParamInterface<std::pair<bool, bool>> {};

TEST_P(VipDueTest, TheMembersPopupOpensForAMemberPastTheProfileLesson) {
  const auto [member, lessonDone] = GetParam();
  Open(nullptr, nullptr, nullptr);
  FirstViewController::IsFirstDailyLogin() = false;
  User().SubscribeVIP->CacheVipStatus = member ? SubscribeStatus::True : SubscribeStatus::False;
  User().GameLockSetting->ProfileTutorialComplete = lessonDone;
  EXPECT_EQ(PassOpens(ViewDB::Vip), member && lessonDone);
}

INSTANTIATE_TEST_SUITE_P(Players, VipDueTest,
                         testing::Values(std::pair(true, true), std::pair(true, false), std::pair(false, true)));

// Once their lesson is over, the chests open by themselves while one of them is full.
TEST_F(PassChecksTest, TheChestsOpenWhileAChestIsFull) {
  Open(
      nullptr, nullptr, nullptr,
      R"(,"CookSaveData":"<root client=\"10000\" version=\"7\"><version><group name=\"live_offers\"/></version><progress city=\"NewYork\" region=\"1\" level=\"8\" finish_city=\"NewYork\" finish_region=\"1\" finish_level=\"7\" finish_sublevel=\"0\" unlocked_max_city=\"NewYork\" unlocked_max_region=\"1\" unlocked_max_level=\"8\" started_max_city=\"NewYork\" started_max_region=\"1\" started_max_level=\"8\" total_winCount=\"18\"><city name=\"NewYork\"><region index=\"0\" progress=\"0,30,1|1,30,1|2,30,1|3,30,1|4,30,1|5,30,1|6,30,1|7,30,1|8,30,1|9,30,1|\"/><region index=\"1\" progress=\"0,30,1|1,30,1|2,30,1|3,30,1|4,30,1|5,30,1|6,30,1|7,30,1|\"/></city><reward name=\"(NewYork,0)\" value=\"true\"/></progress><tutorial><tutorial name=\"FirstWindow_Chests\" value=\"true\"/><tutorial name=\"ClansFirstShow2\" value=\"true\"/><tutorial name=\"TokyoNew0\" value=\"true\"/><tutorial name=\"TokyoNew\" value=\"true\"/><tutorial name=\"TokyoOld\" value=\"true\"/><tutorial name=\"Story\" value=\"true\"/><tutorial name=\"Chest\" value=\"true\"/><tutorial name=\"FixTask\" value=\"true\"/><tutorial name=\"ShopUpgrade\" value=\"true\"/><tutorial name=\"KitchenDonuts\" value=\"true\"/><tutorial name=\"Shop_NotOvercook\" value=\"true\"/><tutorial name=\"ReplayLevel\" value=\"true\"/><tutorial name=\"ClickNPC_NotOvercook\" value=\"true\"/><tutorial name=\"ClickNPC_Cakes\" value=\"true\"/><tutorial name=\"ClickNPC_Freeze\" value=\"true\"/><tutorial name=\"CityMapFirstKitchenUpgrade\" value=\"true\"/><tutorial name=\"DailyTaskMoved\" value=\"true\"/><tutorial name=\"FirstCityComplete\" value=\"true\"/><tutorial name=\"CityMapStar_Billboards\" value=\"true\"/><tutorial name=\"KitchenFirstUpgrade\" value=\"true\"/><tutorial name=\"KitchenBurgers\" value=\"true\"/><tutorial name=\"LevelWithMoney\" value=\"true\"/><tutorial name=\"LevelWithCombo\" value=\"true\"/><tutorial name=\"LevelWithMaxTimer\" value=\"true\"/><tutorial name=\"LevelWithNotOvercook\" value=\"true\"/><tutorial name=\"LevelWithDontUseTrash\" value=\"true\"/><tutorial name=\"SuddenBurnt\" value=\"true\"/><tutorial name=\"NewOrder_Donut03\" value=\"true\"/></tutorial><advent_calendar_rewards novice_collection_box=\"2\"/><chests><chests name=\"Bronze\" count=\"12\"/></chests><chef_card ever_appeared=\"true\"><state name=\"Soup_14\" dish_name=\"PumpkinSoup\" is_new=\"true\" cur_state=\"Active\" start_time=\"1799020800\" delta_time=\"1209600000\"/><ingredients name=\"Pumpkin\" value=\"7\"/></chef_card><boosters><booster name=\"NotOvercook\" count=\"0\" opened=\"true\"/></boosters></root>")");
  ASSERT_TRUE(Controller_Chests::Instance()->IsRewardAvailableAny());
  EXPECT_TRUE(PassOpens(ViewDB::Chests));
}

// A kitchen lesson under way when the pass would begin takes the run's one pass: none comes after it either.
// A pass whose start window the player has met, with steps reached and not taken, asks for its window at the day's
// first launch; the map's queue opens it there.
class BattlePassDueTest : public PassChecksTest, public testing::WithParamInterface<bool> {};

TEST_P(BattlePassDueTest, APassWithStepsToTakeIsDueAtTheDaysFirstLaunchOnly) {
  const bool firstToday = GetParam();
  // Far enough in the kitchens for the pass.
  Open(
      nullptr, nullptr, nullptr,
      R"(,"CookSaveData":"<root client=\"10000\" version=\"7\"><progress city=\"NewYork\" region=\"1\" level=\"8\" finish_city=\"NewYork\" finish_region=\"1\" finish_level=\"7\" finish_sublevel=\"0\" unlocked_max_city=\"NewYork\" unlocked_max_region=\"1\" unlocked_max_level=\"8\" started_max_city=\"NewYork\" started_max_region=\"1\" started_max_level=\"8\" total_winCount=\"18\"><city name=\"NewYork\"><region index=\"0\" progress=\"0,30,1|1,30,1|2,30,1|3,30,1|4,30,1|5,30,1|6,30,1|7,30,1|8,30,1|9,30,1|\"/><region index=\"1\" progress=\"0,30,1|1,30,1|2,30,1|3,30,1|4,30,1|5,30,1|6,30,1|7,30,1|\"/></city></progress><tutorial><tutorial name=\"Story\" value=\"true\"/><tutorial name=\"FixTask\" value=\"true\"/><tutorial name=\"ShopUpgrade\" value=\"true\"/><tutorial name=\"KitchenDonuts\" value=\"true\"/><tutorial name=\"KitchenBurgers\" value=\"true\"/><tutorial name=\"LevelWithMoney\" value=\"true\"/><tutorial name=\"LevelWithCombo\" value=\"true\"/><tutorial name=\"LevelWithMaxTimer\" value=\"true\"/><tutorial name=\"LevelWithNotOvercook\" value=\"true\"/><tutorial name=\"LevelWithDontUseTrash\" value=\"true\"/><tutorial name=\"SuddenBurnt\" value=\"true\"/><tutorial name=\"NewOrder_Donut03\" value=\"true\"/></tutorial><advent_calendar_rewards novice_collection_box=\"2\"/></root>")");
  // An open popup holds the others back while the pass's run is made ready: it counts once the newest configs are in.
  UIViewController::ShowView(ViewDB::Regional, std::string("NewYork"));
  RunFrames(3);
  const Promise<> downloaded = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
  for (int i = 0; i < 300 && downloaded.IsPending(); ++i) RunFrames(1);
  GameState::Instance()->TryRefreshConfigs();
  RunFrames(2);
  Controller_Battle_Pass& pass = *Controller_Battle_Pass::Instance();
  ASSERT_TRUE(pass.IsEventActive());
  pass.SetIsStartWindowShown(true);
  pass.AddProgress(1000);
  ASSERT_FALSE(pass.GetUncollectedRewards().empty());
  pass.ClearForcePopup();  // the points' own request, as a past day's would have been taken
  FirstViewController::IsFirstDailyLogin() = firstToday;
  UIViewController::HideView(ViewDB::Regional);
  // Read as the pass ends: the map's queue takes the request on later.
  bool due = false;
  const Disposable ended = MessageBroker::Receive<GameInitialized>().Subscribe(
      [&](const GameInitialized&) { due = Controller_Battle_Pass::Instance()->IsForcePopupDue(); });
  PassOpens(ViewDB::CookBattlePass);
  EXPECT_EQ(due, firstToday);
}

INSTANTIATE_TEST_SUITE_P(Launches, BattlePassDueTest, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
  return info.param ? "FirstOfTheDay" : "SecondOfTheDay";
});

TEST_F(PassChecksTest, AKitchenLessonUnderWayTakesTheRunsPass) {
  Open(nullptr, nullptr, nullptr);
  Controller_Tutorial::Instance()->ForceBeginTutorialForDebug("FirstLose");
  ASSERT_TRUE(Controller_Tutorial::Instance()->IsTutorialActive());
  Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
  RunSeconds(3);
  EXPECT_FALSE(FirstViewController::IsFirstForcePopup());
  Controller_Tutorial::Instance()->FinishTutorial("FirstLose");
  bool opened = false;
  for (int i = 0; i < 20; ++i) {
    RunSeconds(1);
    const Ref<UIView> top = UIViewController::Instance()->GetLastOrDefault();
    opened = opened || top;
    if (top) top->Hide();
  }
  EXPECT_FALSE(opened) << "nothing opens by itself";
  EXPECT_EQ(_passes, 0);
}

}  // namespace
