#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "cooking/map/helper_level.h"
#include "cooking/map/scroll_camera.h"
#include "cooking/map/upgrades/controller_recommends.h"
#include "cooking/map/upgrades/machine.h"
#include "cooking/map/upgrades/setup_upgrades.h"
#include "cooking/map/upgrades/starter_upgrades.h"
#include "cooking/map/upgrades/upgrade_purchase.h"
#include "cooking/state/campaign/controller_grind.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/common_windows/help_windows.h"
#include "cooking/ui/common_windows/window_buy_spoons.h"
#include "cooking/ui/upgrades/window_machine_info.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/animation/clip_player.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/progress_events.h"
#include "framework/events/event_manager.h"
#include "support/campaign_test.h"
#include "support/profile_writes.h"

namespace {

using Upgrade_Purchase::SpoonsResult;

/// Paris's first kitchen sells a costly oven, with a free tray and a rack of 100 gold bought along with it.
class UpgradePurchaseTest : public CampaignTest {
 protected:
  UpgradePurchaseTest() {
    const std::string upgrades = R"(
      <kits><kit name='Oven'/></kits>
      <upgrades>
        <upgrade name='Oven' kit='Oven'><level gold='1000'/><level gold='50'/></upgrade>
        <upgrade name='Tray'><level gold='0'/><level gold='0'/></upgrade>
        <upgrade name='Rack'><level gold='100'/></upgrade>
      </upgrades>)";
    AddCity("Paris",
            Strings::Replace(Region(2, upgrades), "<region ", "<region spoons_exchange_rate='20' ") + Region(2, ""));
  }

  void SetUp() override {
    StartCampaign();
    Upgrades().StartUpgrades(_bistro, false);
  }

  int Level(const std::string& name) const { return Upgrades().GetUpgradeLevel(_bistro, name); }
};

TEST_F(UpgradePurchaseTest, SpoonsMakeUpTheMissingGoldAndTheCityKeepsNone) {
  GiveGold(250);
  EXPECT_EQ(Upgrade_Purchase::MissingSpoons(_bistro, "Oven"), 38) << "750 gold at 20 a spoon, rounded up";
  EXPECT_EQ(Upgrade_Purchase::BuyForSpoons(_bistro, "Oven", {"Tray", "Rack"}), SpoonsResult::Bought);
  EXPECT_EQ(Balance().GetReal(), 100 - 38);
  EXPECT_EQ(Balance().GetGold("Paris"), 0) << "the 10 gold that rounding gave is taken back";
  EXPECT_EQ(Level("Oven"), 1);
  EXPECT_EQ(Level("Tray"), 1) << "a free child rises with it";
  EXPECT_EQ(Level("Rack"), 0) << "a child that the balance no longer covers stays";
  const Controller_Statistics& statistics = *Controller_Statistics::Instance();
  EXPECT_EQ(statistics.SoftSpentOnUpgrades(_bistro), 250) << "the gold the player held, not what the spoons bought";
  EXPECT_EQ(statistics.PremiumSpentOnUpgrades(_bistro), 38);
}

// The spoons turned into gold, the gold spent and every part bought reach the disk in one write: a kill after any
// write finds the oven bought for its spoons or the spoons still unspent, never gold in their place.
TEST_F(UpgradePurchaseTest, AKillAfterAnyWriteOfASpoonsPurchaseLeavesItBoughtOrUnpaid) {
  GiveGold(250);
  const auto read = [this] {
    return std::tuple(Balance().GetReal(), Balance().GetGold("Paris"), Level("Oven"), Level("Tray"), Level("Rack"));
  };
  const auto before = read();
  const std::vector<std::string> states = KillStates(
      [this] { EXPECT_EQ(Upgrade_Purchase::BuyForSpoons(_bistro, "Oven", {"Tray", "Rack"}), SpoonsResult::Bought); });
  const auto after = read();
  ASSERT_NE(before, after);
  for (size_t k = 0; k < states.size(); ++k) {
    RestartFrom(states[k]);
    const auto now = read();
    EXPECT_TRUE(now == before || now == after)
        << "after write " << k << " of " << states.size() - 1 << ": spoons " << std::get<0>(now) << ", gold "
        << std::get<1>(now) << ", oven " << std::get<2>(now) << ", tray " << std::get<3>(now) << ", rack "
        << std::get<4>(now);
  }
  // A restart looks for the upgrade screen's art, which the tests do not ship.
  for (const std::string& error : TakeErrors())
    EXPECT_TRUE(error.find("Setup_Upgrades") != error.npos || error.find("bundles") != error.npos) << error;
}

TEST_F(UpgradePurchaseTest, ShortOfSpoonsConvertsNothingAndARefusedUpgradeLiftsNoChild) {
  Balance().SubBalance(PriceInfo::FromReal(70), "test");
  EXPECT_EQ(Upgrade_Purchase::BuyForSpoons(_bistro, "Oven", {"Tray"}), SpoonsResult::ShortOfSpoons);
  EXPECT_EQ(Balance().GetReal(), 30);
  EXPECT_EQ(Balance().GetGold("Paris"), 0);
  EXPECT_FALSE(Upgrade_Purchase::BuyForGold(_bistro, "Oven", {"Tray"}));
  EXPECT_EQ(Level("Tray"), 0);
  GiveGold(1000);
  EXPECT_TRUE(Upgrade_Purchase::BuyForGold(_bistro, "Oven", {"Tray"}));
  EXPECT_EQ(Level("Tray"), 1);
}

TEST_F(UpgradePurchaseTest, AMachineBoughtWithItsPartsIsAnnouncedOnceAndEachPartCompletesAlone) {
  // Views redraw on the change; a change per part would rebuild the lobby's list once for each.
  std::string heard;
  const ListenerToken completes = EventManager::Subscribe<Upgrade_Complete>(
      this, [&](const Upgrade_Complete& e) { heard += Format("complete {0} {1}; ", e.UpgradeName, e.Price.Gold); });
  const ListenerToken changes = EventManager::Subscribe<Upgrade_Change>(
      this, [&](const Upgrade_Change& e) { heard += Format("change {0}; ", e.UpgradeName); });
  GiveGold(1100);
  ASSERT_TRUE(Upgrade_Purchase::BuyForGold(_bistro, "Oven", {"Tray", "Rack"}));
  EXPECT_EQ(heard, "complete Oven 1000; change Oven; complete Tray 0; complete Rack 100; ");
  heard.clear();
  Upgrades().FreeUpgradeForTutorial(_bistro, "Oven");
  EXPECT_EQ(heard, "complete Oven 0; change Oven; ") << "the lesson's upgrade costs nothing";
  EXPECT_EQ(Balance().GetGold("Paris"), 0);
  EventManager::Unsubscribe<Upgrade_Complete>(completes);
  EventManager::Unsubscribe<Upgrade_Change>(changes);
}

TEST_F(UpgradePurchaseTest, ARegionWithoutARateTakesTheCommonOne) {
  const int common = Upgrade_Purchase::SpoonsForGold({"Paris", 1}, 100);
  const int rate = Controller_Defs::Instance()->Common().SpoonsExchangeRate;
  ASSERT_GT(rate, 1);
  EXPECT_EQ(common, (100 + rate - 1) / rate) << "the common definitions' rate";
  EXPECT_NE(common, Upgrade_Purchase::SpoonsForGold(_bistro, 100));
  EXPECT_EQ(Upgrade_Purchase::SpoonsForGold(_bistro, 0), 0);
  EXPECT_EQ(Upgrade_Purchase::SpoonsForGold(_bistro, -40), 0) << "gold that more than covers a price costs nothing";

  // The balance's own conversion takes the region's rate, and converts nothing it cannot pay for.
  Balance().ConvertSpoonsToGold(5, _bistro);
  EXPECT_EQ(Balance().GetGold("Paris"), 100);
  Balance().ConvertSpoonsToGold(96, _bistro);
  EXPECT_EQ(Balance().GetReal(), 95);
  EXPECT_EQ(Balance().GetGold("Paris"), 100);
}

TEST(ControllerRecommendsTest, MarksTheEarliestDueByPriorityThenPriceAndNoMoreThanFive) {
  using Item = std::optional<Info_Recom_Upgrade>;
  const auto item = [](int level, int priority, int price) {
    return Item(Info_Recom_Upgrade{"", level, priority, price});
  };
  struct Case {
    const char* what;
    std::vector<Item> candidates;
    std::vector<size_t> marked;
  };
  const Case cases[] = {
      {"six due at once: the five first by priority",
       {item(4, 6, 0), item(4, 1, 0), item(4, 2, 0), item(4, 3, 0), item(4, 4, 0), item(4, 5, 0)},
       {1, 2, 3, 4, 5}},
      {"only those due earliest", {item(4, 1, 0), item(3, 9, 0), item(4, 2, 0)}, {1}},
      {"the cheaper first on equal terms", {item(2, 1, 80), item(2, 1, 30)}, {1, 0}},
      {"one that does not qualify is passed over", {Item(), item(5, 1, 10)}, {1}},
      {"nothing to mark", {Item(), Item()}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Controller_Recommends::Choose(c.candidates), c.marked) << c.what;
}

// Leaving the upgrade scene for an endless level lets that level's own boosters stand; any other keeps the chosen ones.
TEST_F(CampaignTest, LeavingTheUpgradeSceneForAnEndlessLevelDropsTheChosenBoosters) {
  StartCampaign();
  for (const auto& [level, kept] :
       {std::pair{LevelId(RegionId("Paris", 0), 0, LevelType::Grind), false}, {Paris(0, 1), true}}) {
    Upgrades().StartUpgrades(RegionId("Paris", 0), false);
    const Ref<SceneObject> object = Spawn("<Object><Starter_Upgrades/></Object>");
    const Ref<Starter_Upgrades> scene = object->GetComponent<Starter_Upgrades>();
    RunFrames(2);
    scene->ContinueLevelId = level;
    scene->ContinueLevelBoosters = std::vector<BoosterName>{BoosterName::EcoFood};
    scene->OnButtonClose();
    EXPECT_FALSE(Upgrades().IsUpgradesActive());
    EXPECT_EQ(scene->ContinueLevelBoosters->size(), kept ? 1u : 0u) << level.ToString();
    object->Destroy();
    RunFrames(2);
    TakeErrors();
  }
}

// A visit that nobody began, such as a jump straight into the scene, shows the furthest region reached. A scene
// without its parts says so to its author.
TEST_F(CampaignTest, AnUpgradeSceneOpenedWithoutAVisitStartsOneForTheFurthestRegion) {
  StartCampaign();
  ASSERT_FALSE(Upgrades().IsUpgradesActive());
  const Ref<SceneObject> object = Spawn("<Object><Starter_Upgrades/></Object>");
  EXPECT_TRUE(Upgrades().IsUpgradesActive());
  EXPECT_EQ(Upgrades().CurUpgradesRegionId(), Controller_Progress::Instance()->MaxRegionId());
  TakeErrors();
  EXPECT_FALSE(object->GetComponent<Starter_Upgrades>()->CheckDescription());
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Upgrade: Starter_Upgrades. Wrong description!"});
  object->Destroy();
  RunFrames(2);
  TakeErrors();
}

// The back key leaves the scene while the visit lasts.
TEST_F(CampaignTest, TheBackKeyLeavesTheUpgradeScene) {
  StartCampaign();
  Upgrades().StartUpgrades(RegionId("Paris", 0), false);
  Spawn("<Object><Starter_Upgrades/></Object>");
  RunFrames(2);
  RunScript("back");
  EXPECT_FALSE(Upgrades().IsUpgradesActive());
  TakeErrors();
}

// While the town's endless level rests, a region with every tier won has nothing to earn more on, so the search
// steps back to the city's earlier regions; when none offers a level the level already queued stays, and with none
// queued there is none.
TEST_F(CampaignTest, EarningMoreStepsBackToTheCitysEarlierRegions) {
  StartCampaign(R"(<grind enabled='true' wait='6000'><min_price real='2'/><max_price real='12'/>
    <sublevel><target type='dishes' count='1'/></sublevel></grind>)");
  const RegionId second("Paris", 1);
  Complete(_bistro);
  for (const LevelInfo& level : Cities().GetRegion(second)->Levels) Win(level.Id, 3);
  // The bistro's last tiers want its kitchen upgraded.
  GiveGold(1000);
  for (const char* upgrade : {"Patty", "Grill", "Grill"}) ASSERT_TRUE(Upgrades().TryUpgrade(_bistro, upgrade));
  Controller_Grind::Instance()->StartGrindLevel(_bistro);
  ASSERT_FALSE(Controller_Grind::Instance()->IsGrindCityReady("Paris"));
  ASSERT_FALSE(Helper_Level::FindEarnMoreLevelId(second).IsExists());
  Upgrades().StartUpgrades(second, false);
  const Ref<SceneObject> object = Spawn("<Object><Starter_Upgrades/></Object>");
  const Ref<Starter_Upgrades> scene = object->GetComponent<Starter_Upgrades>();
  RunFrames(2);
  const LevelId earlier = Helper_Level::FindEarnMoreLevelId(_bistro);
  ASSERT_EQ(earlier.RegionId(), _bistro);
  EXPECT_EQ(scene->FindEarnMoreLevelId(), earlier);

  for (const LevelInfo& level : Cities().GetRegion(_bistro)->Levels) Win(level.Id);
  ASSERT_FALSE(Helper_Level::FindEarnMoreLevelId(_bistro).IsExists());
  EXPECT_FALSE(scene->FindEarnMoreLevelId().IsExists());
  scene->ContinueLevelId = Paris(0, 2);
  EXPECT_EQ(scene->FindEarnMoreLevelId(), Paris(0, 2));
  // With nothing to earn on and nothing queued, earning more just goes back to the map, not to the restaurant.
  scene->ContinueLevelId = {};
  scene->ContinueToCafe = true;
  scene->GoToEarnMoreLevel();
  EXPECT_FALSE(scene->ContinueToCafe);
  EXPECT_FALSE(scene->HasContinueLevel());
  EXPECT_FALSE(Upgrades().IsUpgradesActive());
  object->Destroy();
  RunFrames(2);
  TakeErrors();
}

// What the map does once it has started after the scene: a chosen level comes before the restaurant, a running lesson
// keeps the camera where the map put it, and every close is counted as the shop's close.
TEST_F(CampaignTest, TheMapAfterTheUpgradeSceneReplaysTheLevelElseShowsTheRestaurantAndCountsEveryClose) {
  StartCampaign(
      R"(<tutorials><tutorial name="MapLesson" region='(Paris,0)'><step event="never"/></tutorial></tutorials>)");
  Controller_Map::Instance()->SetCurCityName("Paris");
  Controller_Statistics& statistics = *Controller_Statistics::Instance();
  Controller_Tutorial& lessons = *Controller_Tutorial::Instance();
  constexpr float Start = 540, CafeX = 3000, LevelX = 6000;
  const struct {
    const char* what;
    bool level, cafe, lesson;
    float cameraX;
  } cases[] = {
      {"the level first", true, true, false, LevelX},
      {"the restaurant", false, true, false, CafeX},
      {"a lesson holds the restaurant back", false, true, true, Start},
      {"nothing asked", false, false, false, Start},
  };
  for (const auto& c : cases) {
    Upgrades().StartUpgrades(RegionId("Paris", 0), false);
    const Ref<SceneObject> scene = Spawn("<Object><Starter_Upgrades/></Object>");
    RunFrames(2);
    Starter_Upgrades& starter = *scene->GetComponent<Starter_Upgrades>();
    if (c.level) starter.ContinueLevelId = Paris(0, 1);
    starter.ContinueToCafe = c.cafe;
    statistics.ReplacePlacementNextTime("upgradeshop_close", "marked");
    starter.OnButtonClose();
    scene->Destroy();
    RunFrames(2);
    if (c.lesson) ASSERT_TRUE(lessons.TryBeginTutorial("MapLesson", 0));
    const Ref<SceneObject> rig = Spawn(R"(<Object name="Rig">
      <Object name="Cam" at="540 0 -10"><Camera OrthographicSize="960"/><Scroll_Camera Controller="@Map"/><Map_Centering/></Object>
      <Object name="Map" size="12000 1920" pivot="0 0.5"><Canvas Mode="World" Camera="@Cam"/>
        <Controller_Camera_Scroll Content="@."/><HitArea/>
        <Object anchor="left" at="3000 0"><Cafe RegionIndex="0"/></Object>
        <Object name="Node" anchor="left" at="6000 0" size="100"><Image/>
          <Level RegionIndex="0" LevelIndex="1" LockedSpr="citymap/node_off" UnlockedSpr="citymap/node_0"/>
          <Object name="Content"><Content_Level/></Object></Object></Object></Object>)");
    const Ref<SceneObject> map = Spawn("<Object><MapStarter/></Object>");
    RunSeconds(2);
    EXPECT_NEAR(Scroll_Camera::Instance()->PositionX(), c.cameraX, 1) << c.what;
    EXPECT_EQ(statistics.TryReplacePlacement("upgradeshop_close"), "upgradeshop_close") << c.what << ": counted";
    if (c.lesson) lessons.FinishTutorial("MapLesson");
    map->Destroy();
    rig->Destroy();
    RunFrames(2);
    Manager_Window& windows = Manager_Window::Instance();
    for (int frame = 0; frame < 300 && windows.HasWindows(); ++frame) {
      if (windows.CurrentWindow()) windows.CurrentWindow()->Hide();
      RunFrames(1);
    }
    TakeErrors();
  }
}

/// The bistro's grill, of three looks, and its cheese station, whose kit comes with the third level.
constexpr const char* Machines = R"xml(<Object name="Kitchen"><Canvas/>
  <Object name="Grill"><Machine Type="Grill" KitType="Grill" Controls="@Controls:Controls_Machine" LockSprite="@Lock"
      LevelSprs="@L0 @L1 @L2" BestIcon="@Best" Unboxing="@Unbox"/>
    <Object name="Lock"/><Object name="L0"/><Object name="L1"/><Object name="L2"/><Object name="Best"/>
    <Object name="Unbox" active="false"/>
    <Object name="Controls"><Controls_Machine Locked="@Locked" Recommended="@Rec" UpgradeButton="@Buy:Button" Price="@Price:Text"/>
      <Object name="Locked"/><Object name="Rec"/><Object name="Buy"><Button/></Object><Object name="Price" text=""/></Object>
  </Object>
  <Object name="Cheese"><Machine Type="Cheese" KitType="Cheese" Controls="@Controls:Controls_Machine" LockSprite="@Lock"
      LevelSprs="@L0" BestIcon="@Best"/>
    <Object name="Lock"/><Object name="L0"/><Object name="Best"/>
    <Object name="Controls"><Controls_Machine Locked="@Locked" Recommended="@Rec" UpgradeButton="@Buy:Button" Price="@Price:Text"/>
      <Object name="Locked"/><Object name="Rec"/><Object name="Buy"><Button/></Object><Object name="Price" text=""/></Object>
  </Object>
</Object>)xml";

class MachineTest : public CampaignTest {
 protected:
  void SetUp() override {
    AddPackagedBundle("paris_upgradescontent_0");
    AddFile("test/paris_upgradescontent_0/Paris_Setup_Upgrades_0.xml",
            R"(<Object name="Setup"><Setup_Upgrades/></Object>)");
    AddFile("cooking/machine_test.terms.xml", R"(<Terms language="English">
      <Term key="Cook/UpgradesUI/Window_Machine_Info/Machines/Paris/Region_0/Grill">Grill</Term>
      <Term key="Cook/UpgradesUI/Window_Machine_Info/Machines/Paris/Region_0/Patty">Patty</Term></Terms>)");
    StartCampaign(R"xml(<tutorials>
      <tutorial name="BuyUpgradesForSpoons" region="(Paris,0)"><step event="never"/></tutorial>
      <tutorial name="OpenTheGrill" region="(Paris,0)"><step event="open_upgrade_window" param="Grill"/><step event="never"/>
      </tutorial>
      <tutorial name="GrillForSpoons" region="(Paris,0)"><step event="open_upgrade_on_spoon"/>
        <step event="never"/></tutorial>
      <tutorial name="GrillForGold" region="(Paris,0)"><step event="upgrade_machine" param="Grill"/>
        <step event="never"/></tutorial></tutorials>)xml");
    Upgrades().StartUpgrades(_bistro, false);
    Spawn("<Object><Starter_Upgrades/></Object>");
    Spawn(Machines);
    RunFrames(2);
  }
  void TearDown() override {
    TakeErrors();  // the test's upgrade scene has no sprite setup of its own
    CampaignTest::TearDown();
  }
  bool Shown(const std::string& path) { return Get<SceneObject>(path)->IsActiveSelf(); }
  static void CloseWindows() {
    Manager_Window& windows = Manager_Window::Instance();
    for (int frame = 0; frame < 300 && windows.HasWindows(); ++frame) {
      if (windows.CurrentWindow()) windows.CurrentWindow()->Hide();
      RunFrames(1);
    }
  }
  std::string Price(const std::string& machine) { return Get<Text>(machine + "/Controls/Price")->GetText(); }
};

// A card shows the look of its level, its price while a level is left to buy, its crown at the last, and a lock with
// nothing else while its kit is to come.
TEST_F(MachineTest, ACardShowsItsLevelsLookAndPriceItsCrownAtTheLastAndOnlyALockWhileItsKitIsToCome) {
  EXPECT_TRUE(Shown("Cheese/Lock"));
  EXPECT_FALSE(Shown("Cheese/L0"));
  EXPECT_EQ(Price("Cheese"), "0");
  EXPECT_FALSE(Shown("Cheese/Controls/Buy"));
  EXPECT_TRUE(Shown("Cheese/Controls/Locked"));
  EXPECT_FALSE(Shown("Cheese/Best")) << "a kit still to come wears no crown, though its one look is its last";

  EXPECT_FALSE(Shown("Grill/Lock"));
  EXPECT_TRUE(Shown("Grill/L0"));
  EXPECT_FALSE(Shown("Grill/L1"));
  EXPECT_EQ(Price("Grill"), "50");
  EXPECT_TRUE(Shown("Grill/Controls/Buy"));
  EXPECT_FALSE(Get<Button>("Grill/Controls/Buy")->IsInteractable()) << "no gold, and the city has no spoons upgrades";
  EXPECT_FALSE(Shown("Grill/Best"));
  GiveGold(50);
  RunFrames(1);
  EXPECT_TRUE(Get<Button>("Grill/Controls/Buy")->IsInteractable()) << "a change of balance refreshes the card";

  Upgrades().DebugSetUpgrade(_bistro, "Grill", 2);
  EventManager::Fire(Upgrade_Change{"Grill"});
  RunFrames(1);
  EXPECT_TRUE(Shown("Grill/L2"));
  EXPECT_FALSE(Shown("Grill/L0"));
  EXPECT_TRUE(Shown("Grill/Best"));
  EXPECT_FALSE(Shown("Grill/Controls/Buy"));
}

// A kit that comes with a later level is unwrapped on the first visit after it arrives, and only then; one there from
// the first level never is.
// In a town whose kitchens take spoons for missing gold, a card can be bought with no gold at all.
TEST_F(MachineTest, InATownOfSpoonsUpgradesACardIsOpenWithoutGold) {
  EXPECT_FALSE(Get<Button>("Grill/Controls/Buy")->IsInteractable());
  const_cast<CityInfo*>(Controller_City::Instance()->GetCityByName("Paris"))->HasSpoonsUpgrade = true;
  GiveGold(0);
  RunFrames(1);
  EXPECT_TRUE(Get<Button>("Grill/Controls/Buy")->IsInteractable());
}

TEST_F(MachineTest, AKitIsUnwrappedOnceOnTheFirstVisitAfterItArrives) {
  EXPECT_FALSE(Shown("Grill/Unbox")) << "the grill's kit is there from the first level";
  EXPECT_TRUE(Upgrades().IsUpgradeUnlockAppeared(_bistro, "Grill"));
  EXPECT_FALSE(Upgrades().IsUpgradeUnlockAppeared(_bistro, "Cheese"));
  Win(Paris(0, 0), 3);
  Win(Paris(0, 1), 3);
  ASSERT_FALSE(Upgrades().IsKitLocked(_bistro, "Cheese")) << "its level's road is open";
  const auto visit = [&] {
    return Spawn(R"(<Object name="Cheese2"><Machine Type="Cheese" KitType="Cheese" LevelSprs="@L0" Unboxing="@Unbox"
      Controls="@Controls:Controls_Machine"/><Object name="L0"/><Object name="Unbox" active="false"/>
      <Object name="Controls"><Controls_Machine Locked="@Locked" Recommended="@Rec" UpgradeButton="@Buy:Button" Price="@Price:Text"/>
        <Object name="Locked"/><Object name="Rec"/><Object name="Buy"><Button/></Object><Object name="Price" text=""/></Object>
      </Object>)");
  };
  const Ref<SceneObject> first = visit();
  RunFrames(1);
  EXPECT_TRUE(Shown("Cheese2/Unbox"));
  EXPECT_EQ(Get<SceneObject>("Cheese2/L0")->GetTransform().LocalScale().x, 0);
  RunSeconds(1);
  EXPECT_EQ(Get<SceneObject>("Cheese2/L0")->GetTransform().LocalScale().x, 0) << "it waits 1.1 s";
  RunSeconds(2);
  EXPECT_EQ(Get<SceneObject>("Cheese2/L0")->GetTransform().LocalScale().x, 1) << "grown, and pulsed once";
  first->Destroy();
  RunFrames(1);
  visit();
  RunFrames(1);
  EXPECT_FALSE(Shown("Cheese2/Unbox")) << "the second visit";
}

// Its own upgrade plays the card's clips, where it has any, in place of the pulse of its look.
TEST_F(MachineTest, AnUpgradePlaysTheCardsClipsAndAnotherCardsUpgradeIsIgnored) {
  const Ref<SceneObject> clip = Spawn(R"(<Object name="Steam"><ClipPlayer Clips="cooking/map/renovation/construction"
    Clip="build" AutoPlay="false"/><Object name="Scaffold"/><Object name="Hammer"/><Object name="Saw"/>
    <Object name="Dust1"/><Object name="Dust2"/><Object name="Dust3"/></Object>)");
  clip->GetTransform().SetParent(Ref<Transform>(&Get<SceneObject>("Grill")->GetTransform()), false);
  const Ref<ClipPlayer> player = clip->GetComponent<ClipPlayer>();
  ASSERT_FALSE(player->IsPlaying());
  EventManager::Fire(Upgrade_Change{"Patty"});
  EXPECT_FALSE(player->IsPlaying());
  EventManager::Fire(Upgrade_Change{"Grill"});
  EXPECT_TRUE(player->IsPlaying());
}

// The info window shows what the next level changes, and in best mode the best values and no way to buy.
TEST_F(MachineTest, TheInfoWindowShowsWhatTheNextLevelChangesAndInBestModeNoWayToBuy) {
  Manager_Window::Instance().ShowWindow<Window_Machine_Info>(
      [](Window_Machine_Info& window) { window.Show("Grill", {}, UpgradeTypes::TimePortions, false, ""); });
  RunFrames(30);
  const Ref<Window_Machine_Info> window = Get<Window_Machine_Info>("Window_Machine_Info");
  ASSERT_TRUE(window);
  EXPECT_TRUE(Shown("Rows/Time"));
  EXPECT_EQ(Get<Text>("Rows/Time/Now")->GetText(), "10");
  EXPECT_EQ(Get<Text>("Rows/Time/Next")->GetText(), "5");
  EXPECT_EQ(Get<Text>("Rows/Portions/Now")->GetText(), "1");
  EXPECT_EQ(Get<Text>("Rows/Portions/Next")->GetText(), "2");
  EXPECT_FALSE(Shown("Buttons/Upgrade")) << "no gold, and no spoons upgrades in this city";
  EXPECT_TRUE(Shown("Buttons/EarnMore"));
  EXPECT_EQ(Get<Text>("Cost")->GetText(), Controller_Locale::TransFormat(Window_Machine_Info::NeedMoreLocKey, 50));
  EXPECT_EQ(Get<Text>("Cost")->GetColor(), Color::TryParseHex("#d8402c")) << "the template's colour of a price not met";
  // With the gold held, the price in the template's colour of a price met, and the way to buy it.
  GiveGold(50);
  window->Show("Grill", {}, UpgradeTypes::TimePortions, false, "");
  EXPECT_EQ(Get<Text>("Cost")->GetText(), Controller_Locale::TransFormat(Window_Machine_Info::BuyForGoldLocKey, 50));
  EXPECT_EQ(Get<Text>("Cost")->GetColor(), Color::TryParseHex("#74411f"));
  EXPECT_TRUE(Shown("Buttons/Upgrade"));
  EXPECT_FALSE(Shown("Buttons/EarnMore"));
  Balance().SubBalance(PriceInfo::FromGold("Paris", 50), "test");

  window->Show("Patty", {}, UpgradeTypes::Price, false, "");
  EXPECT_EQ(Get<Text>("Rows/Price/Now")->GetText(), "4");
  EXPECT_EQ(Get<Text>("Rows/Price/Next")->GetText(), "6");
  EXPECT_EQ(Get<Text>("Rows/Likes/Best")->GetText(), "+2") << "the next level's bonus";
  window->Show("Patty", {}, UpgradeTypes::Price, true, "");
  EXPECT_TRUE(Shown("Rows/Price/Best"));
  EXPECT_FALSE(Shown("Rows/Price/Now"));
  EXPECT_EQ(Get<Text>("Rows/Likes/Best")->GetText(), "+3") << "every level's bonus";
  EXPECT_FALSE(Shown("Buttons/Upgrade"));
  EXPECT_FALSE(Shown("Buttons/EarnMore"));

  // An object that stands for another machine shows that machine's values, at its own level.
  TakeErrors();
  Get<Text>("Rows/Time/Now")->SetText("kept");
  window->Show("Patty", {}, UpgradeTypes::Time, false, "Grill");
  EXPECT_EQ(Get<Text>("Rows/Time/Now")->GetText(), "10");
  EXPECT_EQ(Get<Text>("Rows/Time/Next")->GetText(), "5");
  // A machine without its levels says so and leaves the values as they were.
  Get<Text>("Rows/Time/Now")->SetText("kept");
  TakeErrors();
  window->Show("Patty", {}, UpgradeTypes::Time, false, "");
  EXPECT_EQ(Get<Text>("Rows/Time/Now")->GetText(), "kept");
  const std::vector<std::string> errors = TakeErrors();
  EXPECT_EQ(
      std::ranges::count_if(errors,
                            [](const std::string& line) {
                              return line.ends_with("Window_Machine_Info: Incorrect upgrade machine: Patty (level 0)");
                            }),
      1)
      << Strings::Join("\n", errors);
}

// In a town whose kitchens take spoons, the info window prices the missing gold in spoons beside the gold held, and
// its confirmation counts the coins against the price and adds the spoons; a time below a second reads "<1".
TEST_F(MachineTest, InATownOfSpoonsUpgradesTheWindowsPriceTheMissingGoldInSpoons) {
  const_cast<CityInfo*>(Controller_City::Instance()->GetCityByName("Paris"))->HasSpoonsUpgrade = true;
  GiveGold(10);
  Manager_Window::Instance().ShowWindow<Window_Machine_Info>(
      [](Window_Machine_Info& window) { window.Show("Grill", {}, UpgradeTypes::TimePortions, false, ""); });
  RunFrames(30);
  const Ref<Window_Machine_Info> window = Get<Window_Machine_Info>("Window_Machine_Info");
  ASSERT_TRUE(window);
  const int spoons = window->RealPrice();
  ASSERT_GT(spoons, 0);
  EXPECT_EQ(Get<Text>("Cost")->GetText(),
            Controller_Locale::TransFormat(Window_Machine_Info::BuyCombinedLocKey, 50, 10, spoons));
  EXPECT_EQ(Get<Text>("Cost")->GetColor(), Color::TryParseHex("#d8402c")) << "the gold alone does not meet it";
  EXPECT_TRUE(Shown("Buttons/Upgrade"));
  Controller_Tutorial& lessons = *Controller_Tutorial::Instance();
  ASSERT_TRUE(lessons.TryBeginTutorial("GrillForSpoons"));
  RunScript("tap Buttons/Upgrade\nwait 1");
  EXPECT_EQ(lessons.CurStepIndex(), 1) << "the lesson heard the spoons offered";
  const Ref<Window_Upgrade_For_Spoons> confirm = FindComponent<Window_Upgrade_For_Spoons>();
  ASSERT_TRUE(confirm);
  EXPECT_EQ(confirm->CoinsInfo->GetText(), "10/50");
  EXPECT_EQ(confirm->CoinCount->GetText(), "10");
  EXPECT_TRUE(confirm->CoinCount->GetObject().IsActiveSelf());
  EXPECT_EQ(confirm->SpoonCount->GetText(), Format(" + {0}", spoons));
  EXPECT_EQ(confirm->Description->GetText(), Controller_Locale::Trans(Window_Upgrade_For_Spoons::NotEnoghCoin));
  lessons.FinishTutorial("GrillForSpoons");
  CloseWindows();

  // With no gold at all, the spoons alone.
  Balance().SubBalance(PriceInfo::FromGold("Paris", 10), "test");
  Manager_Window::Instance().ShowWindow<Window_Machine_Info>(
      [](Window_Machine_Info& shown) { shown.Show("Grill", {}, UpgradeTypes::TimePortions, false, ""); });
  RunFrames(30);
  const int all = Get<Window_Machine_Info>("Window_Machine_Info")->RealPrice();
  EXPECT_EQ(Get<Text>("Cost")->GetText(), Controller_Locale::TransFormat(Window_Machine_Info::BuyForSpoonsLocKey, all));
  RunScript("tap Buttons/Upgrade\nwait 1");
  ASSERT_TRUE(FindComponent<Window_Upgrade_For_Spoons>());
  EXPECT_EQ(FindComponent<Window_Upgrade_For_Spoons>()->SpoonCount->GetText(), std::to_string(all));
  EXPECT_FALSE(FindComponent<Window_Upgrade_For_Spoons>()->CoinCount->GetObject().IsActiveSelf());
  CloseWindows();

  // A value that the next level leaves as it is has no row: here the third level brings no more portions.
  Upgrades().DebugSetUpgrade(_bistro, "Grill", 1);
  const_cast<SubMachineInfo*>(Cities().FindSubMachineInfo(_bistro, "Grill", 2))->Portions =
      Cities().FindSubMachineInfo(_bistro, "Grill", 1)->Portions;
  Manager_Window::Instance().ShowWindow<Window_Machine_Info>(
      [](Window_Machine_Info& shown) { shown.Show("Grill", {}, UpgradeTypes::TimePortions, false, ""); });
  RunFrames(30);
  EXPECT_TRUE(Shown("Rows/Time"));
  EXPECT_FALSE(Shown("Rows/Portions"));
  CloseWindows();
  // A type of one value always shows it, changed or not. The last window must be gone first: one still closing
  // takes no new request.
  RunFrames(30);
  Manager_Window::Instance().ShowWindow<Window_Machine_Info>(
      [](Window_Machine_Info& shown) { shown.Show("Grill", {}, UpgradeTypes::Portions, false, ""); });
  RunFrames(30);
  EXPECT_TRUE(Shown("Rows/Portions"));
  CloseWindows();

  EXPECT_EQ(Window_Machine_Info::TimeText(0.4f), "<1");
  EXPECT_EQ(Window_Machine_Info::TimeText(12.9f), "12");
}

// A purchase for gold tells the lesson which upgrade it bought; short of spoons, the spoons shop opens for the rest.
TEST_F(MachineTest, AGoldPurchaseTellsTheLessonAndAShortfallOfSpoonsOpensTheirShop) {
  Controller_Tutorial& lessons = *Controller_Tutorial::Instance();
  ASSERT_TRUE(lessons.TryBeginTutorial("GrillForGold"));
  GiveGold(50);
  Manager_Window::Instance().ShowWindow<Window_Machine_Info>(
      [](Window_Machine_Info& window) { window.Show("Grill", {}, UpgradeTypes::TimePortions, false, ""); });
  RunFrames(30);
  RunScript("tap Buttons/Upgrade\nwait 1");
  EXPECT_EQ(Upgrades().GetUpgradeLevel(_bistro, "Grill"), 1);
  EXPECT_EQ(lessons.CurStepIndex(), 1) << "the lesson heard the grill bought";
  lessons.FinishTutorial("GrillForGold");
  CloseWindows();

  const_cast<CityInfo*>(Controller_City::Instance()->GetCityByName("Paris"))->HasSpoonsUpgrade = true;
  Balance().SubBalance(PriceInfo::FromReal(Balance().GetReal() - 1), "test");
  Manager_Window::Instance().ShowWindow<Window_Machine_Info>(
      [](Window_Machine_Info& window) { window.Show("Grill", {}, UpgradeTypes::TimePortions, false, ""); });
  RunFrames(30);
  const Ref<Window_Machine_Info> window = Get<Window_Machine_Info>("Window_Machine_Info");
  ASSERT_TRUE(window);
  const int missing = window->RealPrice() - 1;
  window->BuyForSpoons();
  RunFrames(30);
  EXPECT_EQ(Upgrades().GetUpgradeLevel(_bistro, "Grill"), 1) << "nothing bought";
  EXPECT_EQ(Balance().GetReal(), 1) << "nothing converted";
  const Ref<Window_Buy_Spoons> shop = FindComponent<Window_Buy_Spoons>();
  ASSERT_TRUE(shop) << "the spoons shop, for the " << missing << " missing";
  CloseWindows();
}

// A tap on a card whose kit is to come shakes its lock and tells the level that brings it; at the last level a tap
// shows the best values; otherwise the info window opens, the lesson hears of it, and a player short of gold who holds
// some, with spoons enough for the whole price, is shown how spoons make up the rest.
TEST_F(MachineTest, ATapOpensTheNoticeTheBestInfoOrTheInfoWithTheSpoonsLesson) {
  Get<Machine>("Cheese")->TryUpgrade();
  EXPECT_TRUE(Tween::IsPlayingOn(&Get<SceneObject>("Cheese/Controls/Locked")->GetTransform())) << "shaken";
  RunFrames(30);
  ASSERT_TRUE(FindComponent<Window_Upgrade_Notice>());
  EXPECT_NE(FindComponent<Window_Upgrade_Notice>()->Description->GetText().find('3'), std::string::npos)
      << "the cheese kit's level, the town's third";
  EXPECT_FALSE(FindComponent<Window_Machine_Info>());
  CloseWindows();

  Controller_Tutorial& lessons = *Controller_Tutorial::Instance();
  ASSERT_TRUE(lessons.TryBeginTutorial("OpenTheGrill"));
  Get<Machine>("Grill")->TryUpgrade();
  RunFrames(30);
  ASSERT_TRUE(FindComponent<Window_Machine_Info>());
  EXPECT_TRUE(Shown("Buttons/EarnMore")) << "not the best mode";
  EXPECT_EQ(lessons.CurStepIndex(), 1) << "the lesson heard which card was opened";
  lessons.FinishTutorial("OpenTheGrill");
  CloseWindows();

  ASSERT_GE(Balance().GetReal(), 50);
  for (const auto& [gold, lesson] : {std::pair{0, false}, {10, true}, {50, false}}) {
    Balance().SubBalance(PriceInfo::FromGold("Paris", Balance().GetCurCityGold()), "test");
    GiveGold(gold);
    Get<Machine>("Grill")->TryUpgrade();
    RunFrames(30);
    EXPECT_EQ(lessons.CurTutorialName() == "BuyUpgradesForSpoons", lesson) << gold << " gold";
    if (lesson) lessons.FinishTutorial("BuyUpgradesForSpoons");
    lessons.ResetTutorial("BuyUpgradesForSpoons");
    CloseWindows();
  }

  Upgrades().DebugSetUpgrade(_bistro, "Grill", 7);
  EventManager::Fire(Upgrade_Change{"Grill"});
  RunFrames(1);
  EXPECT_TRUE(Shown("Grill/L2")) << "past its last picture a card shows the last";
  EXPECT_TRUE(Shown("Grill/Best"));
  Get<Machine>("Grill")->TryUpgrade();
  RunFrames(30);
  ASSERT_TRUE(FindComponent<Window_Machine_Info>());
  EXPECT_FALSE(Shown("Buttons/EarnMore")) << "the best mode";
  EXPECT_FALSE(Shown("Buttons/Upgrade"));
  CloseWindows();
}

// A region's pictures are found by upgrade name; a name it lacks, or an entry without pictures, gives an empty one.
// Cards and controls missing their parts say so to the scene's author.
TEST_F(MachineTest, AnUnknownUpgradeHasAnEmptyPictureEntryAndCardsCheckTheirParts) {
  const Ref<Setup_Upgrades> setup = Spawn(R"(<Object><Setup_Upgrades><Upgrades>
    <Item UpgradeName="Grill" UpgradeType="TimePortions" LevelSprs="icons/clock icons/star"/>
    <Item UpgradeName="Tray"/></Upgrades></Setup_Upgrades></Object>)")
                                        ->GetComponent<Setup_Upgrades>();
  const Setup_Upgrades::Upgrade& grill = setup->FindUpgrade("Grill");
  EXPECT_FALSE(grill.IsEmpty());
  EXPECT_EQ(grill.UpgradeType, UpgradeTypes::TimePortions);
  EXPECT_EQ(grill.LevelSprs.size(), 2u);
  EXPECT_TRUE(setup->FindUpgrade("Tray").IsEmpty()) << "no pictures";
  const Setup_Upgrades::Upgrade& none = setup->FindUpgrade("Nowhere");
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_TRUE(none.UpgradeName.empty());
  EXPECT_TRUE(none.ChildUpgrades.empty());

  TakeErrors();
  EXPECT_TRUE(Get<Machine>("Grill")->CheckDescription());
  EXPECT_TRUE(Get<Controls_Machine>("Grill/Controls")->CheckDescription());
  const Ref<SceneObject> bare = Spawn(R"(<Object name="Bare"><Machine Type="Tray"/></Object>)");
  EXPECT_FALSE(bare->GetComponent<Machine>()->CheckDescription());
  Controls_Machine& controls = *Get<Controls_Machine>("Grill/Controls");
  controls.Price = {};
  EXPECT_FALSE(controls.CheckDescription());
  EXPECT_EQ(TakeErrors(), (std::vector<std::string>{"Upgrade: Machine. Wrong description! (Bare)",
                                                    "Upgrade: Controls_Machine: Wrong description!"}));
}

}  // namespace
