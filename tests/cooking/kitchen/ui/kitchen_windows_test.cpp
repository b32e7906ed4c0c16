#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "base/format.h"
#include "base/frame_time.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/ui/leave_windows.h"
#include "cooking/kitchen/ui/lose_window.h"
#include "cooking/kitchen/ui/stage_ui.h"
#include "cooking/kitchen/ui/win_window.h"
#include "cooking/kitchen/ui/window_pause.h"
#include "cooking/kitchen/ui/window_replay.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_replay.h"
#include "cooking/state/config/defs_config.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/core/features.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/extra_maps/controller_food_court.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/model/level_stats.h"
#include "cooking/state/social/controller_tournament.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/common/event_level_views.h"
#include "cooking/ui/common/window_utilities.h"
#include "cooking/ui/common_windows/window_buy_spoons.h"
#include "cooking/ui/map/ui_food_court.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/windows/manager_window.h"
#include "economy/adverts/ads_controller.h"
#include "engine/content/content_files.h"
#include "engine/particles/particle_system.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/application.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "events/booster_events.h"
#include "events/kitchen_visitor_events.h"
#include "events/level_events.h"
#include "events/map_events.h"
#include "events/purchase_events.h"
#include "events/scene_events.h"
#include "events/window_events.h"
#include "framework/context/service_settings.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/features/promotion/velkas_controller.h"
#include "lobby/features/vip/vip_event_view.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"
#include "platform/advert_kit.h"
#include "support/campaign_test.h"
#include "views/select_team.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

using enum BoosterName;

class WindowsMapStarter final : public Starter<WindowsMapStarter> {
  SceneTypes GetSceneType() const override { return SceneTypes::Map; }
};
REGISTER_COMPONENT(WindowsMapStarter);

/// A bare lobby and a bare kitchen, with the real windows between them.
/// Short runs from a day before the clock's 2027-01-04 10:00 to two hours after it, then thirty minutes of grace.
constexpr const char* GraceTournamentConfig = R"xml(<root>
  <common unlock_level="(Paris,0,0)"/>
  <info update_time="60" post_cooldown="5" activity_cooldown="1" start_league="1" score_page_size="20"
        hidden_league="3" min_hard_league="4" last_minutes="60" grace_minutes="30" group_ttl="0"/>
  <tournaments>
    <tournament name="Short" start="2027-01-03 12-00" duration="24" target="dishes" enabled="true" max_league="5"
                group_size="20"/>
  </tournaments>
</root>)xml";

class KitchenWindowsTest : public CampaignTest {
 protected:
  /// With a tournament config, a chests config, a first tier for Paris's levels and a chef card config, of the test's
  /// own, when given.
  /// With New York's first kitchen too, of five levels, when `newYork` is set.
  /// `features` are further switches of the definitions, `defs` further elements of them.
  explicit KitchenWindowsTest(const char* tournaments = nullptr, const char* chests = nullptr,
                              const char* firstTier = nullptr, bool newYork = false, const char* chefCards = nullptr,
                              const std::string& features = {}, const std::string& defs = {}) {
    if (chefCards) AddFile("Configs/Events/ChefCardConfig.xml", chefCards);
    if (firstTier) {
      const std::string paris = "Configs/Balance/CityConfig_Paris.xml";
      AddFile(paris, Strings::Replace(ContentFiles::Read(paris),
                                      "<sublevel><target type='dishes' count='5'/></sublevel>", firstTier));
    }
    if (tournaments) AddFile("Configs/Events/TournamentsConfig.xml", tournaments);
    if (chests) AddFile("Configs/Configs/ChestsConfig.xml", chests);
    AddFile("lobby/GameScene.scene.xml", R"(<Scene><Object name='Context'><SceneContext/><GameInstaller/></Object>
      <Object name='Map'><WindowsMapStarter/></Object></Scene>)");
    AddFile("test/Kitchen_Paris_0.scene.xml",
            "<Scene><Object name='Kitchen'><Handler_Audio/><Starter_Kitchen/></Object></Scene>");
    SetCampaignDefs(defs, {}, {}, (chests ? "chests='true' " : "") + features);
    if (newYork) {
      const std::string defs = "Configs/Configs/DefsConfig.xml";
      AddFile(defs, Strings::Replace(ContentFiles::Read(defs), R"(<city name="Dummy"/>)",
                                     R"(<city name="Dummy"/><city name="NewYork"/>)"));
      AddCity("NewYork", Region(5, ""));
      AddFile("cooking/kitchen_scenes/newyork_0/Kitchen_NewYork_0.scene.xml",
              "<Scene><Object name='Kitchen'><Handler_Audio/><Starter_Kitchen/></Object></Scene>");
    }
    OpenGameScene(R"({"Jewel":100})");
    RunFrames(5);
    _mapToken = EventManager::Subscribe<GoToMap>(this, [this] { ++_mapRequests; });
  }
  ~KitchenWindowsTest() override { EventManager::Unsubscribe<GoToMap>(_mapToken); }

  void Enter(const LevelId& level) {
    Controller_Map::Instance()->SumulatorEnterMap(level.RegionId().CityName());
    Controller_Map::Instance()->GoToLevel(level, {});
    RunScript(Format("wait-for Kitchen_{0}_{1} 5", level.RegionId().CityName(), level.RegionId().RegionIndex()));
    RunFrames(3);
  }
  /// A kitchen without customers is lost at once, for want of dishes.
  void Lose(const LevelId& level) {
    Enter(level);
    // The offer of a booster that would save the level comes first; the back key declines it.
    RunScript("wait-for Window_Lose_Use_Booster 10\nwait 1\nback\nwait-for LoseWindow 10\nwait 1.5");
  }
  /// Unless it is won the moment it opens.
  void Win(const LevelId& level) {
    const ListenerToken won =
        EventManager::Subscribe<Kitchen_Open>(this, [] { Starter_Kitchen::Instance()->WinLevel(); });
    Enter(level);
    EventManager::Unsubscribe<Kitchen_Open>(won);
    RunScript("wait-for WinWindow 10\nwait 2.5");
  }
  static bool IsOpen(WindowType type) { return Manager_Window::Instance().HasActiveWindowType(type); }
  static int Stars() { return FundController::Instance()->Star().Value(); }

  int _mapRequests = 0;
  ListenerToken _mapToken = ListenerToken::None;
  std::pair<bool, bool> _replayedWith;
};

TEST_F(KitchenWindowsTest, DrawingTheLoseWindowRecordsTheLossOnceAndHoldsTheKitchen) {
  Lose(Paris(0, 0));
  EXPECT_TRUE(IsOpen(WindowType::LoseWindow));
  EXPECT_TRUE(Level().IsLevelFinished());
  EXPECT_TRUE(Controller_Pause::Instance()->IsPaused());
  EXPECT_EQ(Get<Text>("LoseWindow/Page/Panel/Body/Header")->GetText(), "Level 1");
  EXPECT_EQ(Controller_Lives::Instance()->Lives(), Controller_Lives::MaxLives() - 1);
}

TEST_F(KitchenWindowsTest, OnlyAWonLevelLeavesARewardForTheMapToShow) {
  Lose(Paris(0, 0));
  EXPECT_EQ(Helper_Collect::Instance().WaitingLevelReward(), nullptr);
  RunScript("tap Map\nwait-for GameScene 5");

  Win(Paris(0, 0));
  const Holder_Reward* reward = Helper_Collect::Instance().WaitingLevelReward();
  ASSERT_NE(reward, nullptr);
  EXPECT_TRUE(reward->IsScheduled);
  EXPECT_EQ(reward->Level, Paris(0, 0)) << "its items start from the level's node";
}

TEST_F(KitchenWindowsTest, EveryWayOutOfTheLoseWindowEndsOnTheMap) {
  for (const char* way : {"tap Map", "tap Close", "tap 5,5"}) {
    SCOPED_TRACE(way);
    Lose(Paris(0, 0));
    _mapRequests = 0;
    RunScript(way);
    RunScript("wait-for GameScene 5");
    EXPECT_EQ(_mapRequests, 1);
    EXPECT_FALSE(Level().IsLevelActive());
  }
}

TEST_F(KitchenWindowsTest, TheLoseWindowShowsOnlyTheBrokenLimit) {
  Lose(Paris(0, 0));
  const std::string frame = "LoseWindow/Page/Panel/Body/Normal/TargetsFrame/Limits";
  EXPECT_FALSE(Get<SceneObject>(frame)->IsActiveSelf());

  // The cached window draws afresh for every loss.
  FindComponent<LoseWindow>()->Show(LoseType::Limits, LevelLimit{.Type = LevelLimit::Types::DontUseTrash}, 0);
  RunFrames(2);
  const std::string limits = "LoseWindow/Page/Panel/Body/Normal/TargetsFrame/Limits";
  EXPECT_TRUE(Get<SceneObject>(limits)->IsActiveInHierarchy());
  EXPECT_TRUE(Get<SceneObject>(limits + "/Kinds/DontUseTrash")->IsActiveSelf());
  EXPECT_FALSE(Get<SceneObject>(limits + "/Kinds/NotOvercook")->IsActiveSelf());
}

TEST_F(KitchenWindowsTest, TheLoseWindowReadsTheTargetAsCountOverGoalAndFillsItsBar) {
  Lose(Paris(0, 0));
  Starter_Kitchen& kitchen = *Starter_Kitchen::Instance();
  const LevelTarget::Types type = kitchen.GetTargetState().Type;
  ASSERT_EQ(type, LevelTarget::Types::Dishes);
  const int goal = kitchen.GetTargetState().Goal;
  ASSERT_GT(goal, 1);
  kitchen.CurrentState().SellDishCount = 1;
  FindComponent<LoseWindow>()->Show(LoseType::Targets, std::nullopt, 0);
  RunFrames(2);
  const std::string targets = "LoseWindow/Page/Panel/Body/Normal/TargetsFrame/Targets";
  EXPECT_EQ(Get<Text>(targets + "/Kinds/Dishes/Count")->GetText(), Format("1 / {0}", goal));
  EXPECT_FALSE(Get<SceneObject>(targets + "/Kinds/Tips")->IsActiveSelf());
  EXPECT_FLOAT_EQ(Get<Slider>(targets + "/Bar")->Value(), 1.f / static_cast<float>(goal));

  // An endless level has no goal to read against: the count stands alone.
  FindComponent<LoseWindow>()->TargetsFrame->Init(nullptr, std::nullopt, LoseType::Targets, true);
  EXPECT_EQ(Get<Text>(targets + "/Kinds/Dishes/Count")->GetText(), "1");
}

TEST_F(KitchenWindowsTest, TheReplayWindowStartsTheLevelAgainWithTheBoostersLeftChosen) {
  Lose(Paris(0, 0));
  RunScript("tap Replay\nwait 1");
  ASSERT_TRUE(IsOpen(WindowType::Window_Replay));
  EXPECT_TRUE(IsOpen(WindowType::LoseWindow));
  RunScript("tap EcoFood/Plate\ntap ChefHelping/Plate\ntap EcoFood/Plate");
  EXPECT_EQ(FindComponent<Window_Replay>()->ChosenBoosters(), std::vector{ChefHelping});

  const ListenerToken opened = EventManager::Subscribe<Kitchen_Open>(
      this, [this] { _replayedWith = {Level().HasCurBooster(EcoFood), Level().HasCurBooster(ChefHelping)}; });
  RunScript("tap Window_Replay/Page/Panel/Body/Replay\nwait 3");
  EventManager::Unsubscribe<Kitchen_Open>(opened);
  EXPECT_EQ(_replayedWith, std::pair(false, true));
}

TEST_F(KitchenWindowsTest, AnEndlessBoosterIsNeverChosenForTheReplay) {
  Lose(Paris(0, 0));
  RunScript("tap Replay\nwait 1");
  Controller_Boosters::Instance()->ApplyEndless(ChefHelping, 30);
  RunScript("tap ChefHelping/Plate\ntap EcoFood/Plate");
  EXPECT_EQ(FindComponent<Window_Replay>()->ChosenBoosters(), std::vector{EcoFood});
}

TEST_F(KitchenWindowsTest, TheReplayWindowKeepsItsBoostersInTheTemplatesOrder) {
  Lose(Paris(0, 0));
  RunScript("tap Replay\nwait 1");
  const auto order = [] {
    std::vector<std::string> names;
    for (const Ref<Transform>& slot : Get<Transform>("Window_Replay/Page/Panel/Body/Boosters")->Children()) {
      names.push_back(slot->GetObject().Name());
    }
    return names;
  };
  const std::vector<std::string> shown{"EcoFood", "NotOvercook", "ChefHelping"};
  EXPECT_EQ(order(), shown);
  // Chosen, and shown again: the cached window keeps its row as it was.
  RunScript("tap ChefHelping/Plate");
  EXPECT_EQ(order(), shown);
  FindComponent<Window_Replay>()->Show(Level().CurSubLevelId(), std::nullopt, LoseType::Targets, std::nullopt);
  RunFrames(2);
  EXPECT_EQ(order(), shown);
}

// The upgrade store is the campaign's: an event or grind level has nothing there to upgrade.
TEST_F(KitchenWindowsTest, TheReplayWindowOffersTheUpgradeStoreOnlyForANormalLevel) {
  Lose(Paris(0, 0));
  RunScript("tap Replay\nwait 1");
  ASSERT_TRUE(IsOpen(WindowType::Window_Replay));
  Window_Replay& window = *FindComponent<Window_Replay>();
  EXPECT_TRUE(window.UpgradeButton->IsActiveSelf());
  for (const LevelType type : {LevelType::Grind, LevelType::FoodCourt, LevelType::ExtraMap}) {
    SCOPED_TRACE(EnumName(type));
    window.Show({LevelId({"Paris", 0}, 0, type), 0}, std::nullopt, LoseType::Targets, std::nullopt);
    EXPECT_FALSE(window.UpgradeButton->IsActiveSelf());
  }
  // The cached window puts it back for the next normal level.
  window.Show(Level().CurSubLevelId(), std::nullopt, LoseType::Targets, std::nullopt);
  EXPECT_TRUE(window.UpgradeButton->IsActiveSelf());
}

// A booster the player has none of is offered for sale rather than chosen.
TEST_F(KitchenWindowsTest, TheReplayWindowSellsABoosterNotHeld) {
  Lose(Paris(0, 0));
  Controller_Boosters& boosters = *Controller_Boosters::Instance();
  boosters.SubBooster(NotOvercook, boosters.GetBoosterCount(NotOvercook));
  RunScript("tap Replay\nwait 1");
  ASSERT_TRUE(IsOpen(WindowType::Window_Replay));
  RunScript("tap NotOvercook/Plate\nwait 1");
  EXPECT_TRUE(IsOpen(WindowType::Window_Buy_Booster));
  EXPECT_TRUE(FindComponent<Window_Replay>()->ChosenBoosters().empty());
  TakeErrors();
}

// Each slot says what the player holds: a plus for none, the count for some, and for an endless one its clock.
TEST_F(KitchenWindowsTest, TheReplayWindowsSlotsShowWhatIsHeld) {
  Lose(Paris(0, 0));
  Controller_Boosters& boosters = *Controller_Boosters::Instance();
  boosters.SubBooster(NotOvercook, boosters.GetBoosterCount(NotOvercook));
  boosters.ApplyEndless(ChefHelping, 30);
  RunScript("tap Replay\nwait 1");
  ASSERT_TRUE(IsOpen(WindowType::Window_Replay));
  const auto shown = [](const std::string& slot, const char* part) {
    return Get<SceneObject>("Window_Replay/Page/Panel/Body/Boosters/" + slot + "/" + part)->IsActiveSelf();
  };
  EXPECT_TRUE(shown("NotOvercook", "AddBooster"));
  EXPECT_FALSE(shown("NotOvercook", "Endless"));
  EXPECT_FALSE(shown("EcoFood", "AddBooster"));
  EXPECT_TRUE(shown("EcoFood", "HaveBack/CounterBack"));
  EXPECT_EQ(Get<Text>("Window_Replay/Page/Panel/Body/Boosters/EcoFood/HaveBack/CounterBack/HaveValue")->GetText(),
            Format("x{0}", boosters.GetBoosterCount(EcoFood)));
  EXPECT_TRUE(shown("ChefHelping", "Endless"));
  EXPECT_TRUE(shown("ChefHelping", "TimerRoot"));
  EXPECT_FALSE(shown("ChefHelping", "HaveBack/CounterBack"));
}

// A booster the game keeps no record of wears the lock; a tap on the lock is still the slot's own.
TEST_F(KitchenWindowsTest, TheReplayWindowLocksABoosterWithoutARecord) {
  ASSERT_FALSE(Controller_Boosters::HasBoosterInfo(NotOvercook));
  ASSERT_TRUE(Controller_Boosters::HasBoosterInfo(EcoFood));
  Lose(Paris(0, 0));
  RunScript("tap Replay\nwait 1");
  ASSERT_TRUE(IsOpen(WindowType::Window_Replay));
  const auto locked = [](const std::string& slot) {
    return Get<SceneObject>("Window_Replay/Page/Panel/Body/Boosters/" + slot + "/Lock")->IsActiveSelf();
  };
  EXPECT_TRUE(locked("NotOvercook"));
  EXPECT_FALSE(locked("EcoFood"));
  EXPECT_FALSE(locked("ChefHelping"));
  RunScript("tap NotOvercook/Lock\nwait 1");
  EXPECT_TRUE(IsOpen(WindowType::Window_Buy_Booster));
  TakeErrors();
}

// The window holds the pause itself: the lose window beneath may let go first.
TEST_F(KitchenWindowsTest, TheReplayWindowHoldsThePauseWhileShown) {
  Lose(Paris(0, 0));
  RunScript("tap Replay\nwait 1");
  ASSERT_TRUE(IsOpen(WindowType::Window_Replay));
  const void* window = &*FindComponent<Window_Replay>();
  EXPECT_TRUE(Controller_Pause::Instance()->IsPausedBy(window));
  RunScript("tap Window_Replay/Page/Panel/Close\nwait 0.5");
  EXPECT_FALSE(Controller_Pause::Instance()->IsPausedBy(window));
}

// The store is the lobby's: the window goes back to the map and opens it there, on the level's own region.
TEST_F(KitchenWindowsTest, TheReplayWindowsUpgradeButtonOpensTheRegionsStore) {
  Lose(Paris(0, 0));
  RunScript("tap Replay\nwait 1");
  ASSERT_TRUE(IsOpen(WindowType::Window_Replay));
  RunScript("tap Window_Replay/Page/Panel/Body/Upgrade\nwait-for GameScene 5\nwait 2");
  ASSERT_TRUE(UIViewController::CheckView(ViewDB::Regional));
  EXPECT_EQ(Get<SelectTeam>("RegionTabs")->SelectedIndex, 1);
  EXPECT_EQ(Get<SelectTeam>("MainTabs")->SelectedIndex, 2) << "the upgrade store";
  TakeErrors();  // the bare lobby has neither the names nor the art of the store
}

TEST_F(KitchenWindowsTest, ClosingTheReplayWindowEndsOnTheMap) {
  Lose(Paris(0, 0));
  RunScript("tap Replay\nwait 1");
  ASSERT_TRUE(IsOpen(WindowType::Window_Replay));
  _mapRequests = 0;
  RunScript("tap Window_Replay/Page/Panel/Close\nwait-for GameScene 5");
  EXPECT_EQ(_mapRequests, 1);
}

TEST_F(KitchenWindowsTest, WithoutLivesTheReplayOffersLivesInstead) {
  Lose(Paris(0, 0));
  while (Controller_Lives::Instance()->Lives() > 0) Controller_Lives::Instance()->DropLive();
  RunScript("tap Replay\nwait 1");
  EXPECT_FALSE(IsOpen(WindowType::Window_Replay));
  EXPECT_TRUE(IsOpen(WindowType::Window_Lives));
}

TEST_F(KitchenWindowsTest, AReplayAskedForWithoutLivesOffersLivesAndStartsNothing) {
  Lose(Paris(0, 0));
  RunScript("tap Replay\nwait 1");
  ASSERT_TRUE(IsOpen(WindowType::Window_Replay));
  while (Controller_Lives::Instance()->Lives() > 0) Controller_Lives::Instance()->DropLive();
  int replays = 0;
  const ListenerToken token = EventManager::Subscribe<Replay_InstantReplay>(this, [&replays] { ++replays; });
  RunScript("tap Window_Replay/Page/Panel/Body/Replay\nwait 1");
  EventManager::Unsubscribe<Replay_InstantReplay>(token);
  EXPECT_EQ(replays, 0);
  EXPECT_TRUE(IsOpen(WindowType::Window_Lives));
}

TEST_F(KitchenWindowsTest, AFirstTierWinGivesOneStarQueuesTheRewardAndRecordsTheWin) {
  const int stars = Stars();
  Win(Paris(0, 0));
  EXPECT_TRUE(Level().IsLevelFinished());
  EXPECT_TRUE(Helper_Collect::Instance().HasHolders());
  EXPECT_EQ(FindComponent<WinWindow>()->ShownReward().Price.Real, 1);
  EXPECT_TRUE(FindComponent<WinWindow>()->Star->IsActiveSelf());
  // Its confetti went off as its contents were drawn.
  const Ref<Holder_Particles> confetti = FindComponent<WinWindow>()->WinParticles;
  ASSERT_TRUE(confetti);
  EXPECT_TRUE(confetti->GetComponent<ParticleSystem>()->HasPlayedThrough());

  _mapRequests = 0;
  RunScript("tap Great\nwait-for GameScene 5");
  EXPECT_EQ(_mapRequests, 1);
  RunFrames(3);
  EXPECT_EQ(Stars(), stars + 1);

  // The second tier brings no star, and shows none.
  Win(Paris(0, 0));
  EXPECT_TRUE(Level().IsLevelFinished());
  EXPECT_FALSE(FindComponent<WinWindow>()->Star->IsActiveSelf());
  Level().GoToMap();
  RunScript("wait-for GameScene 5");
  RunFrames(3);
  EXPECT_EQ(Stars(), stars + 1);
}

// The VIP badge waits for the profile lesson; after it, the window shows it as it opens.
TEST_F(KitchenWindowsTest, TheWinWindowsVipBadgeShowsOnceTheProfileLessonIsDone) {
  Win(Paris(0, 0));
  const Ref<WinWindow> window = FindComponent<WinWindow>();
  const Ref<SceneObject> tag = Spawn(R"(<Object name='Vip'><VipEventView WinObj='@Badge' WinText='@Badge/Bonus'/>
    <Object name='Badge'><Object name='Bonus' text=''/></Object></Object>)",
                                     Ref<Transform>(&window->GetTransform()));
  window->vipTag = tag->GetComponent<VipEventView>();
  for (const bool lessonDone : {false, true}) {
    UserData::Instance()->GameLockSetting->ProfileTutorialComplete = lessonDone;
    tag->GetTransform().Find("Badge")->GetObject().SetActive(!lessonDone);
    window->GetObject().SetActive(false);
    window->GetObject().SetActive(true);
    EXPECT_EQ(tag->GetTransform().Find("Badge")->GetObject().IsActiveSelf(), lessonDone) << lessonDone;
  }
}

// An event's dress hides the window's own layout; a later level with no dress to load wears that layout again.
TEST_F(KitchenWindowsTest, AWinWithoutADressShowsTheWindowsOwnLayoutAgain) {
  Win(Paris(0, 0));
  const Ref<WinWindow> window = FindComponent<WinWindow>();
  ASSERT_TRUE(window->MainWindowContent);
  window->MainWindowContent->SetActive(false);
  window->Content->TryLoadContent(*window, Paris(0, 0));
  RunFrames(2);
  EXPECT_TRUE(window->MainWindowContent->IsActiveSelf());
}

TEST_F(KitchenWindowsTest, DoublingTheGoldKeepsTheTiersOwnRewardAndTheOneStar) {
  const int stars = Stars();
  Win(Paris(0, 0));
  const Ref<WinWindow> window = FindComponent<WinWindow>();
  const PriceInfo first = Helper_Collect::Instance().WaitingLevelReward()->Info.Price;
  ASSERT_EQ(first.Real, 1);

  // The win is recorded before the video ends, and the tier counts as done by then.
  Starter_Kitchen::Instance()->RewardMoney = 10;
  window->TryDoubleRewardFromAd(true);
  const Holder_Reward* doubled = Helper_Collect::Instance().WaitingLevelReward();
  ASSERT_NE(doubled, nullptr);
  EXPECT_EQ(doubled->Info.Price.Real, 1);
  EXPECT_GE(doubled->Info.Price.Gold, 20);

  RunScript("tap Great\nwait-for GameScene 5");
  RunFrames(3);
  EXPECT_EQ(Stars(), stars + 1);
}

TEST_F(KitchenWindowsTest, WithScoresForVideosTheDoubledGoldAlsoRaisesTheBestScore) {
  SetCampaignDefs({}, {}, {}, "rewarded_video_scores='true'");
  Controller_Defs::ForceNextReload();
  Controller_Defs::Instance()->Init();
  ASSERT_TRUE(Features::RewardedVideo_Scores());
  Win(Paris(0, 0));
  const int best = Campaign().GetLevelMaxScore(Paris(0, 0)), gold = Balance().GetGold("Paris");
  Starter_Kitchen::Instance()->RewardMoney = 10;
  FindComponent<WinWindow>()->TryDoubleRewardFromAd(true);
  EXPECT_EQ(Campaign().GetLevelMaxScore(Paris(0, 0)), best + 10);
  EXPECT_EQ(Balance().GetGold("Paris"), gold + 10);
  EXPECT_GE(Helper_Collect::Instance().WaitingLevelReward()->Info.Price.Gold, 20);
}

TEST_F(KitchenWindowsTest, AWatchedVideoBringsTheHiddenWinWindowBackWithItsGoldDoubled) {
  Win(Paris(0, 0));
  const Ref<WinWindow> window = FindComponent<WinWindow>();
  Starter_Kitchen::Instance()->RewardMoney = 10;
  // As the video starts.
  window->GetObject().SetActive(false);
  WinWindow::OnAdFinish(true);
  EXPECT_TRUE(window->IsActiveInHierarchy());
  EXPECT_GE(Helper_Collect::Instance().WaitingLevelReward()->Info.Price.Gold, 20);
  _mapRequests = 0;
  RunScript("wait 1\ntap Great\nwait-for GameScene 5");
  EXPECT_EQ(_mapRequests, 1);
}

// A replayed level pays its gold again, but never the reward of a tier, even one an update left open.
TEST_F(KitchenWindowsTest, AReplayedLevelCarriesNoTierReward) {
  SetCampaignDefs("<replay max_rand_levels='1' every_complete_levels='1'/>");
  Controller_Defs::ForceNextReload();
  Controller_Defs::Instance()->Init();
  CampaignTest::Win(Paris(0, 0), 3);
  CampaignTest::Win(Paris(0, 1));
  ASSERT_TRUE(Controller_Replay::Instance()->IsReplayableLevel(Paris(0, 0)));
  Campaign().FindLevelState(Paris(0, 0))->MaxSubLevel = 1;
  Win(Paris(0, 0));
  ASSERT_EQ(Level().CurSubLevelId().SubLevelIndex(), 1);
  ASSERT_GT(Level().CurSubLevelReward().Real, 0);
  EXPECT_EQ(FindComponent<WinWindow>()->ShownReward().Price.Real, 0);
  // With no gold earned either there is nothing left to collect.
  const Holder_Reward* held = Helper_Collect::Instance().WaitingLevelReward();
  EXPECT_TRUE(!held || held->Info.Price.Real == 0);
}

/// A chef card whose dish drops seven leeks from every city level.
class ChefCardWinTest : public KitchenWindowsTest {
 protected:
  ChefCardWinTest()
      : KitchenWindowsTest(nullptr, nullptr, nullptr, false, R"xml(<root cfg_ver="2">
  <common unlock_level="(Paris,0,0)"/>
  <cards><card cfg_ver="2" name="Soup" start="2027-01-03 10-00" duration="72" dish="Broth"/></cards>
  <dishes><dish cfg_ver="2" name="Broth" droprate="1"><ingredients>
    <ingredient index="1" name="Leek" count="9" drop_probability="1" min_drop_count="7" max_drop_count="7"/>
  </ingredients></dish></dishes></root>)xml") {}
};

// The win is recorded as its window opens, which grants the level's ingredient; the window still shows it.
TEST_F(ChefCardWinTest, TheWinWindowShowsTheIngredientThatTheWinGranted) {
  DownloadNewestConfigs();
  Controller_Chef_Card& chef = *Controller_Chef_Card::Instance();
  chef.TryRefreshConfig();
  RunFrames(2);
  ASSERT_TRUE(chef.IsCardActive());
  Win(Paris(0, 0));
  EXPECT_EQ(chef.GetIngredientCount("Leek"), 7);
  EXPECT_EQ(FindComponent<WinWindow>()->ShownReward().Reward_Chef_Cards, (OrderedMap<std::string, int>{{"Leek", 7}}));
}

class NewYorkWinTest : public KitchenWindowsTest {
 protected:
  NewYorkWinTest() : KitchenWindowsTest(nullptr, nullptr, nullptr, true) {}
};

// New York's fifth level, on its first tier, asks for an advert placement of its own as its reward is collected;
// its other tiers and levels, and every other town's, ask for none.
TEST_F(NewYorkWinTest, OnlyNewYorksFifthLevelOnItsFirstTierAsksForItsOwnAdvertPlacement) {
  Controller_Statistics& statistics = *Controller_Statistics::Instance();
  struct Case {
    LevelId Level;
    int Tier;
    bool Placement;
  } const cases[] = {{Paris(0, 1), 0, false},
                     {{"NewYork", 0, 3}, 0, false},
                     {{"NewYork", 0, 4}, 0, true},
                     {{"NewYork", 0, 4}, 1, false}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Level.ToString());
    Win(test.Level);
    ASSERT_EQ(Level().CurSubLevelId(), SubLevelId(test.Level, test.Tier));
    const Holder_Reward* held = Helper_Collect::Instance().WaitingLevelReward();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(static_cast<bool>(held->Callback), test.Placement);
    EXPECT_EQ(statistics.IgnoreCommonPlacements(), test.Placement);
    if (held->Callback) {
      // Told once the collect window has shown the reward and the map is free again.
      statistics.SetSuppressPlacement(true);
      held->Callback();
      EXPECT_EQ(statistics.NextSpecificPlacement(), "Level_5-1_win");
      statistics.SetSuppressPlacement(false);
    }
    Level().GoToMap();
    RunScript("wait-for GameScene 5");
    RunFrames(3);
  }
}

// Whoever was offered the video and closes the window without it is counted once; whoever watched it is not.
TEST_F(KitchenWindowsTest, AnUnwatchedAdvertOfferIsReportedOnceAsTheWindowCloses) {
  const ListenerToken card = AdvertKit::Current().AdvertRequested.Add(
      this, [](AdvertKit::Kind, const std::function<void(bool)>& closed) { closed(true); });
  AdsController::CheckInit();
  const auto declined = [] {
    return std::ranges::count_if(Controller_Statistics::Instance()->RecentEvents(), [](const auto& event) {
      return event.Name == "continue" && event.Details2 == "video_doublecoins";
    });
  };
  for (int i = 0; i < 10; ++i) CampaignTest::Win(Paris(0, 0));
  for (const bool watch : {false, true}) {
    Win(Paris(0, 0));
    ASSERT_TRUE(Get("DoubleCoins")->IsActiveSelf());
    const auto before = declined();
    if (watch) RunScript("wait 1\ntap DoubleCoins\nwait 0.5");
    RunScript("wait 1\ntap Great\nwait-for GameScene 5");
    RunFrames(3);
    EXPECT_EQ(declined() - before, watch ? 0 : 1) << watch;
  }
  AdvertKit::Current().AdvertRequested.Remove(card);
}

TEST_F(KitchenWindowsTest, TenWinsBeforeALevelOfferAnAdvertThatDoublesItsGold) {
  int watched = 0;
  bool toTheEnd = true;
  const ListenerToken card = AdvertKit::Current().AdvertRequested.Add(
      this, [&](AdvertKit::Kind, const std::function<void(bool)>& closed) { ++watched, closed(toTheEnd); });
  AdsController::CheckInit();
  // The wins counted as the window opens are those before this one.
  for (int before = 0; before <= 10; ++before) {
    Win(Paris(0, 0));
    ASSERT_EQ(Controller_Progress::Instance()->GetTotalWinCount(), before + 1);
    const Ref<SceneObject> button = Get("DoubleCoins");
    EXPECT_EQ(button->IsActiveSelf(), before >= 10) << before;
    if (before == 10) {
      const int gold = Controller_Balance::Instance()->GetCurCityGold();
      Starter_Kitchen::Instance()->RewardMoney = 10;
      // An advert closed before its end pays nothing and leaves the offer open.
      toTheEnd = false;
      RunScript("wait 1\ntap DoubleCoins\nwait 0.5");
      EXPECT_EQ(watched, 1);
      EXPECT_TRUE(button->IsActiveSelf());
      EXPECT_EQ(Controller_Balance::Instance()->GetCurCityGold(), gold);
      toTheEnd = true;
      RunScript("tap DoubleCoins\nwait 0.5");
      EXPECT_EQ(watched, 2);
      EXPECT_TRUE(FindComponent<WinWindow>()->IsActiveInHierarchy());
      EXPECT_FALSE(button->IsActiveSelf());
      EXPECT_GE(Controller_Balance::Instance()->GetCurCityGold(), gold + 10);
    }
    RunScript("wait 1\ntap Great\nwait-for GameScene 5");
    RunFrames(3);
  }
  AdvertKit::Current().AdvertRequested.Remove(card);
}

// An event level's dress hands its pieces to the win window: the extra map its row of levels, the food court its
// dish and counter.
TEST_F(KitchenWindowsTest, AnEventLevelsDressHandsItsPiecesToTheWinWindow) {
  Win(Paris(0, 0));
  const Ref<WinWindow> window = FindComponent<WinWindow>();
  WinWindowContent::Initializer_Content& dressing = *window->Content;
  const RegionId paris("Paris", 0);
  // Loads the dress of one kind of level, stands the given content in for its bundle's, and draws it.
  const auto Dress = [&](LevelType type, const char* content) {
    dressing.TryLoadContent(*window, LevelId(paris, 0, type));
    RunFrames(3);
    TakeErrors();
    dressing.content = Spawn(content);
    dressing.DrawContent();
  };
  Dress(LevelType::ExtraMap, R"(<Object><WinWindowContent.Content_Extra_Map Content_Event_Level='@Row'/>
      <Object name='Row'><Content_Event_Level/></Object></Object>)");
  EXPECT_EQ(dressing.LoadedContent_Extra_Map, Get<Content_Event_Level>("Row"));

  Dress(LevelType::FoodCourt, R"(<Object><WinWindowContent.Content_Food_Court DishAnim='@Dish' UI_Food_Court='@Court'/>
      <Object name='Dish'/><Object name='Court'><UI_Food_Court/></Object></Object>)");
  EXPECT_EQ(dressing.LoadedDishAnim, Get("Dish"));
  EXPECT_EQ(dressing.LoadedUI_Food_Court, Get<UI_Food_Court>("Court"));

  Dress(LevelType::LargeFT, R"(<Object><WinWindowContent.Content_Large_FT EventContent='@Road'/>
      <Object name='Road'><Content_Event_Level/></Object></Object>)");
  EXPECT_EQ(dressing.LoadedContent_Extra_Map, Get<Content_Event_Level>("Road"));

  // The renovation's dress draws its progress for the won level and hands over the progress's row.
  Dress(LevelType::ExtraContent, R"(<Object><WinWindowContent.Content_Extra_Content View_Progress_Level='@Progress'/>
      <Object name='Progress'><View_Progress_Level Lines='@Lines' TypicalLevel='@Typical'/>
        <Object name='Lines'><Content_Event_Level/></Object><Object name='Typical' active='false'/></Object></Object>)");
  EXPECT_EQ(dressing.LoadedContent_Extra_Map, Get<Content_Event_Level>("Lines"));
  EXPECT_TRUE(Get("Typical")->IsActiveSelf()) << "drawn as a plain level of the road";
  TakeErrors();
}

// An event level's dress hides the window's own layout and sets a copy of its panel in; a second win of the same
// kind keeps it as it stands; a win on a town's level shows the window's own layout again and takes the copy away,
// while the dress stays loaded, out of sight, under its initializer.
TEST_F(KitchenWindowsTest, AnEventDressStaysForTheNextWinOfItsKindAndGoesForATownsLevel) {
  Win(Paris(0, 0));
  const Ref<WinWindow> window = FindComponent<WinWindow>();
  WinWindowContent::Initializer_Content& dressing = *window->Content;
  const size_t own = dressing.ContentRoot->ChildCount();
  const LevelId truck(RegionId("Paris", 0), 0, LevelType::ExtraMap);
  dressing.TryLoadContent(*window, truck);
  RunFrames(5);
  ASSERT_TRUE(dressing.content);
  EXPECT_FALSE(window->MainWindowContent->IsActiveSelf());
  ASSERT_EQ(dressing.ContentRoot->ChildCount(), own + 1);
  const Ref<Transform> panel = dressing.ContentRoot->GetChild(own);
  EXPECT_TRUE(panel->GetObject().IsActiveSelf());

  dressing.TryLoadContent(*window, truck);
  RunFrames(2);
  EXPECT_FALSE(window->MainWindowContent->IsActiveSelf()) << "no reset for the same dress";
  EXPECT_EQ(dressing.ContentRoot->GetChild(own), panel);

  dressing.TryLoadContent(*window, Paris(0, 1));
  RunFrames(2);
  EXPECT_TRUE(window->MainWindowContent->IsActiveSelf());
  EXPECT_EQ(dressing.ContentRoot->ChildCount(), own);
  ASSERT_TRUE(dressing.content);
  EXPECT_FALSE(dressing.content->IsActiveSelf());
  TakeErrors();
}

// The leave window takes the dress of its event's kind once: a food truck's picture goes into its place, and a later
// ask on the same window, of another kind, changes nothing.
TEST_F(KitchenWindowsTest, TheLeaveWindowTakesItsEventsDressOnceAndSetsItsPictureIn) {
  Enter(Paris(0, 0));
  Ref<Window_Leave_Event_Level> window;
  Manager_Window::Instance().ShowWindow<Window_Leave_Event_Level>([&window](Window_Leave_Event_Level& w) {
    window = &w;
    w.Show(false, LevelType::ExtraMap);
  });
  RunFrames(5);
  ASSERT_TRUE(window);
  Window_Leave_Event_Content_Level::Initializer_Content& dressing = *window->Content;
  EXPECT_TRUE(dynamic_cast<const Window_Leave_Event_Content_Level::Content_Extra_Map*>(dressing.ContentBase.Get()));
  ASSERT_EQ(dressing.ExtraMapRoot->ChildCount(), 1u);
  const Ref<SceneObject> picture(&dressing.ExtraMapRoot->GetChild(0)->GetObject());
  EXPECT_TRUE(picture->IsActiveSelf());

  dressing.TryLoadContent(*window, LevelType::LargeFT);
  RunFrames(5);
  EXPECT_TRUE(dynamic_cast<const Window_Leave_Event_Content_Level::Content_Extra_Map*>(dressing.ContentBase.Get()));
  EXPECT_EQ(Ref<SceneObject>(&dressing.ExtraMapRoot->GetChild(0)->GetObject()), picture);
  TakeErrors();
}

// The video that doubles the gold is offered only on a town's own level, from the tenth win on, with a video loaded.
TEST(WinWindowOffer, DoubleCoinsOnlyOnATownsOwnLevelAfterTenWinsWithAVideo) {
  const RegionId paris("Paris", 0);
  struct Case {
    int Wins;
    LevelType Type;
    bool Video, Offered;
  };
  for (const Case& test : {Case{9, LevelType::Normal, true, false}, Case{10, LevelType::Normal, true, true},
                           Case{10, LevelType::Normal, false, false}, Case{10, LevelType::Grind, true, false},
                           Case{10, LevelType::FoodCourt, true, false}, Case{10, LevelType::ExtraMap, true, false}}) {
    EXPECT_EQ(WinWindow::OffersDoubleCoins(test.Wins, SubLevelId(LevelId(paris, 0, test.Type), 0), test.Video),
              test.Offered)
        << test.Wins << " " << EnumName(test.Type) << " " << test.Video;
  }
}

TEST_F(KitchenWindowsTest, ThePauseWindowHoldsTheKitchenUntilItCloses) {
  const ListenerToken opened =
      EventManager::Subscribe<Kitchen_Open>(this, [] { Starter_Kitchen::Instance()->OpenWindow_Pause(true); });
  Enter(Paris(0, 0));
  EventManager::Unsubscribe<Kitchen_Open>(opened);
  RunSeconds(1);
  EXPECT_TRUE(Controller_Pause::Instance()->IsPaused());
  EXPECT_EQ(Get<Text>("Window_Pause/Page/Panel/Body/LevelText")->GetText(), "Level 1");
  const Window_Pause& window = *FindComponent<Window_Pause>(Inactive::Include);
  EXPECT_EQ(window.BackButtonText->GetText(), Controller_Locale::Trans("KitchenUI.Window_Pause.MainMenuButton"));
  // The player's own pause is an advert's place.
  EXPECT_EQ(std::ranges::count(Controller_Statistics::Instance()->RecentPlacements(), std::string("pause_menu")), 1);
  RunScript("tap Resume\nwait 1");
  EXPECT_FALSE(IsOpen(WindowType::Window_Pause));
  EXPECT_FALSE(Controller_Pause::Instance()->IsPaused());
}

// The pause window takes the pictures and decorations of the kitchen's region from its city's pause content.
TEST_F(KitchenWindowsTest, ThePauseWindowTakesItsRegionsBackdrop) {
  AddFile("cooking/windows/pause/Window_Pause_Paris.xml", R"(<Object name="Window_Pause_Paris">
    <Container_Region><Items><Cities><Item CityName="Paris" Items="@Regions/*"/></Cities></Items></Container_Region>
    <Object name="Regions"><Object name="Region0">
      <Container_Pause_Window BackgroundLeft="@Left:Image" BackgroundRight="@Right:Image" DecorationsFront="@Flags"/>
      <Object name="Left" sprite="kitchen_ui/pause_right" size="90" at="-100 400"/>
      <Object name="Right" sprite="kitchen_ui/pause_left" size="120" at="100 400"/>
      <Object name="Flags"><Object name="Flag"/></Object></Object></Object></Object>)");
  const ListenerToken opened =
      EventManager::Subscribe<Kitchen_Open>(this, [] { Starter_Kitchen::Instance()->OpenWindow_Pause(true); });
  Enter(Paris(0, 0));
  EventManager::Unsubscribe<Kitchen_Open>(opened);
  RunSeconds(1);
  const Window_Pause& window = *FindComponent<Window_Pause>(Inactive::Include);
  ASSERT_TRUE(window.BackgroundLeft->IsEnabled());
  ASSERT_TRUE(window.BackgroundRight->IsEnabled());
  EXPECT_EQ(window.BackgroundLeft->GetTransform().Size(), Vector2(90, 90));
  EXPECT_FLOAT_EQ(window.BackgroundLeft->GetTransform().AnchoredPosition().x, -100);
  EXPECT_EQ(window.BackgroundRight->GetTransform().Size(), Vector2(120, 120));
  EXPECT_EQ(window.FrontDecorations->ChildCount(), 1u);
}

// Pause content without the kitchen's region is a fault of the content: it is logged with the region.
TEST_F(KitchenWindowsTest, PauseContentWithoutTheKitchensRegionIsLogged) {
  AddFile("cooking/windows/pause/Window_Pause_Paris.xml", R"(<Object name="Window_Pause_Paris">
    <Container_Region><Items><Cities><Item CityName="London" Items="@Regions/*"/></Cities></Items></Container_Region>
    <Object name="Regions"><Object name="Region0"><Container_Pause_Window/></Object></Object></Object>)");
  const ListenerToken opened =
      EventManager::Subscribe<Kitchen_Open>(this, [] { Starter_Kitchen::Instance()->OpenWindow_Pause(true); });
  Enter(Paris(0, 0));
  EventManager::Unsubscribe<Kitchen_Open>(opened);
  RunSeconds(1);
  EXPECT_TRUE(IsOpen(WindowType::Window_Pause));
  EXPECT_THAT(TakeErrors(),
              testing::Contains(testing::HasSubstr("Window_Pause: Can't find background for '(Paris,0)'")));
}

// The pause window names the level and says where its back button leaves to, by the level's kind.
TEST_F(KitchenWindowsTest, ThePauseWindowsNamesFollowTheLevelsKind) {
  const RegionId paris("Paris", 0);
  const struct {
    LevelId Level;
    const char* Name;
    const char* Back;
  } cases[] = {
      {Paris(0, 2), "Level 3", "KitchenUI.Window_Pause.MainMenuButton"},
      {LevelId(paris, 0, LevelType::Grind), "Challenge", "KitchenUI.Window_Pause.MainMenuButton"},
      {LevelId(paris, 4, LevelType::Normal, "north", 1), "Level 5", "KitchenUI.Window_Pause.MainMenuButton"},
      {LevelId(paris, 1, LevelType::ExtraMap), nullptr, "KitchenUI.Window_Pause.BackButtonEvent"},
      {LevelId(paris, 1, LevelType::FoodCourt), nullptr, "KitchenUI.Window_Pause.BackButtonFoodCourt"},
      {LevelId(paris, 1, LevelType::ExtraContent), nullptr, "KitchenUI.Window_Pause.MainMenuButton"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.Level.ToString());
    if (test.Name) EXPECT_EQ(Window_Pause::LevelName(test.Level), test.Name);
    EXPECT_STREQ(Window_Pause::BackButtonTerm(test.Level), test.Back);
  }
  // The three back texts differ, so the player can tell where leaving takes him.
  EXPECT_NE(Controller_Locale::Trans("KitchenUI.Window_Pause.BackButtonEvent"),
            Controller_Locale::Trans("KitchenUI.Window_Pause.MainMenuButton"));
  EXPECT_NE(Controller_Locale::Trans("KitchenUI.Window_Pause.BackButtonFoodCourt"),
            Controller_Locale::Trans("KitchenUI.Window_Pause.MainMenuButton"));
}

// This kitchen has no customers and is lost soon after it runs, and the loss pauses it too: the focus goes while the
// level is still on, and the test looks at the pause window, not at the pause alone.
TEST_F(KitchenWindowsTest, ALostFocusOpensThePauseWindowAndRegainingItLeavesResumeToThePlayer) {
  Application::SetFocused(true);
  // The focus goes as soon as the opening's own pause ends.
  const ListenerToken left = EventManager::Subscribe<Pause_OnPauseChanged>(this, [](const Pause_OnPauseChanged& e) {
    if (!e.IsPaused && Starter_Kitchen::Instance()) Application::SetFocused(false);
  });
  Enter(Paris(0, 0));
  EventManager::Unsubscribe<Pause_OnPauseChanged>(left);
  RunSeconds(1);
  Application::SetFocused(true);
  RunSeconds(1);
  EXPECT_FALSE(Level().IsLevelFinished());
  EXPECT_TRUE(IsOpen(WindowType::Window_Pause)) << "a kitchen left for another app waits paused, with a way back";
  EXPECT_EQ(std::ranges::count(Controller_Statistics::Instance()->RecentPlacements(), std::string("pause_menu")), 0)
      << "not the player's own pause";
  EXPECT_TRUE(Controller_Pause::Instance()->IsPaused());
  RunScript("tap Resume\nwait 1");
  EXPECT_FALSE(IsOpen(WindowType::Window_Pause));
  EXPECT_TRUE(IsOpen(WindowType::LoseByTimeWindow)) << "resumed, it plays on, here to its loss for want of customers";
}

// A kitchen already paused, by a window of its own, opens no pause window of the lost focus's.
TEST_F(KitchenWindowsTest, ALostFocusWhileThePlayIsPausedOpensNoPauseWindow) {
  Application::SetFocused(true);
  bool paused = false;
  // Paused, and then the focus goes, as soon as the opening's own pause ends.
  const ListenerToken left =
      EventManager::Subscribe<Pause_OnPauseChanged>(this, [this, &paused](const Pause_OnPauseChanged& e) {
        if (e.IsPaused || paused || !Starter_Kitchen::Instance()) return;
        paused = true;
        Controller_Pause::Instance()->PauseBy(this);
        Application::SetFocused(false);
      });
  Enter(Paris(0, 0));
  EventManager::Unsubscribe<Pause_OnPauseChanged>(left);
  ASSERT_TRUE(paused);
  RunSeconds(1);
  Application::SetFocused(true);
  RunSeconds(1);
  EXPECT_FALSE(Level().IsLevelFinished());
  EXPECT_FALSE(IsOpen(WindowType::Window_Pause));
  Controller_Pause::Instance()->UnpauseBy(this);
}

/// With a lesson of the bistro's that no step of the game begins.
class KitchenLessonWindowsTest : public KitchenWindowsTest {
 protected:
  KitchenLessonWindowsTest()
      : KitchenWindowsTest(nullptr, nullptr, nullptr, false, nullptr, {},
                           R"xml(<tutorials><tutorial name="Lesson" region="(Paris,0)">
          <step event="skip" localeKey="Cook/Tutorials/KitchenDonuts/0"/></tutorial></tutorials>)xml") {}
};

// Nor does a kitchen in the middle of a lesson: the lesson holds the kitchen its own way, and a window over it would
// stand in its way.
TEST_F(KitchenLessonWindowsTest, ALostFocusDuringALessonOpensNoPauseWindow) {
  Application::SetFocused(true);
  bool taught = false;
  // The lesson begins, and then the focus goes, as soon as the opening's own pause ends.
  const ListenerToken left =
      EventManager::Subscribe<Pause_OnPauseChanged>(this, [&taught](const Pause_OnPauseChanged& e) {
        if (e.IsPaused || taught || !Starter_Kitchen::Instance()) return;
        Controller_Tutorial::Instance()->ForceBeginTutorialForDebug("Lesson");
        taught = Controller_Tutorial::Instance()->IsTutorialActive();
        Application::SetFocused(false);
      });
  Enter(Paris(0, 0));
  EventManager::Unsubscribe<Pause_OnPauseChanged>(left);
  ASSERT_TRUE(taught);
  RunSeconds(1);
  Application::SetFocused(true);
  RunSeconds(1);
  EXPECT_FALSE(IsOpen(WindowType::Window_Pause));
  TakeErrors();
}

TEST_F(KitchenWindowsTest, ABoosterSetGoingClosesThePauseWindow) {
  const ListenerToken opened =
      EventManager::Subscribe<Kitchen_Open>(this, [] { Starter_Kitchen::Instance()->OpenWindow_Pause(true); });
  Enter(Paris(0, 0));
  EventManager::Unsubscribe<Kitchen_Open>(opened);
  RunSeconds(1);
  ASSERT_TRUE(IsOpen(WindowType::Window_Pause));
  EventManager::Fire(Booster_StateChange{Freeze, false});
  RunSeconds(1);
  EXPECT_TRUE(IsOpen(WindowType::Window_Pause)) << "only a booster that starts closes it";
  EventManager::Fire(Booster_StateChange::Activate(Freeze));
  RunSeconds(1);
  EXPECT_FALSE(IsOpen(WindowType::Window_Pause));
}

// A window that stays open through the win (one a background tap cannot close) means the player has already waited:
// the win window comes at once, over it, and the win is granted and saved however long it takes to appear.
// This kitchen has no customers and is lost soon after it opens, so the win comes in the same moment as the window.
TEST_F(KitchenWindowsTest, AWinUnderAWindowThatStaysOpenShowsTheWinWindowAtOnce) {
  const int stars = Stars();
  bool pausedAtWin = false;
  const ListenerToken opened = EventManager::Subscribe<Kitchen_Open>(this, [&pausedAtWin] {
    Starter_Kitchen::Instance()->OpenWindow_Pause(true);
    const Ref<Controller_Window> pause = Manager_Window::Instance().CurrentWindow();
    pausedAtWin = pause && pause->Type == WindowType::Window_Pause;
    if (pausedAtWin) pause->BackgroundHide = false;
    Starter_Kitchen::Instance()->WinLevel();
  });
  Enter(Paris(0, 0));
  EventManager::Unsubscribe<Kitchen_Open>(opened);
  ASSERT_TRUE(pausedAtWin) << "the pause window must be open when the level is won";
  RunSeconds(1);
  const Ref<Controller_Window> top = Manager_Window::Instance().CurrentWindow();
  ASSERT_TRUE(top);
  EXPECT_EQ(top->Type, WindowType::WinWindow);
  EXPECT_TRUE(top->IsInteractable()) << "shown within a second, not after the usual wait";
  EXPECT_FALSE(IsOpen(WindowType::Window_Pause)) << "the win window takes the pause window's place";
  EXPECT_TRUE(Level().IsLevelFinished());
  EXPECT_TRUE(Helper_Collect::Instance().HasHolders());
  RunScript("wait 2\ntap Great\nwait-for GameScene 5");
  RunFrames(3);
  EXPECT_EQ(Stars(), stars + 1);
}

TEST_F(KitchenWindowsTest, AResultWindowTakesThePlaceOfThePauseWindow) {
  const ListenerToken opened =
      EventManager::Subscribe<Kitchen_Open>(this, [] { Starter_Kitchen::Instance()->OpenWindow_Pause(false); });
  Lose(Paris(0, 0));
  EventManager::Unsubscribe<Kitchen_Open>(opened);
  EXPECT_FALSE(IsOpen(WindowType::Window_Pause));
  EXPECT_TRUE(IsOpen(WindowType::LoseWindow));
}

}  // namespace

namespace {

TEST_F(KitchenWindowsTest, TheStageShowsTheTargetOfTheTierAndItsCustomers) {
  Enter(Paris(0, 0));
  Spawn("<Object><Canvas/><Object use='cooking/kitchen/ui/stage_ui'/></Object>");
  RunFrames(StageUI::ProgressFrames + 2);
  EXPECT_TRUE(Get<SceneObject>("Target/Kinds/Dishes")->IsActiveSelf());
  EXPECT_FALSE(Get<SceneObject>("Target/Kinds/Money")->IsActiveSelf());
  EXPECT_EQ(Get<Text>("Target/Kinds/Dishes/Count")->GetText(), "0/5");
  EXPECT_EQ(Get<Text>("Target/Kinds/Dishes/Per/Value")->GetText(),
            "+5");  // The price of a dish, and what the upgrades add to it.
  EXPECT_TRUE(Get<SceneObject>("Target/Kinds/Dishes/Per")->IsActiveSelf()) << "a city's own level shows its pay";
  EXPECT_TRUE(Get<SceneObject>("Limit/Visitors")->IsActiveSelf());
  EXPECT_FALSE(Get<SceneObject>("Limit/Timer")->IsActiveSelf());
}

// A target without a goal is left as it stands: no count is written and the bar stays.
TEST_F(KitchenWindowsTest, TheStageLeavesATargetWithoutAGoalAlone) {
  Enter(Paris(0, 0));
  Spawn("<Object><Canvas/><Object use='cooking/kitchen/ui/stage_ui'/></Object>");
  RunFrames(StageUI::ProgressFrames + 2);
  const Ref<Text> count = Get<Text>("Target/Kinds/Dishes/Count");
  ASSERT_EQ(count->GetText(), "0/5");
  LevelTarget& target = *const_cast<LevelTarget*>(Level().CurSubLevelInfoFirstTarget());
  target.Count = 0;
  Starter_Kitchen::Instance()->CurrentState().SellDishCount = 2;
  RunFrames(StageUI::ProgressFrames + 2);
  EXPECT_EQ(count->GetText(), "0/5");
  EXPECT_FLOAT_EQ(Get<Slider>("Target/Bar")->Value(), 0);
  target.Count = 5;
}

// "Serve the rest" only while somebody is left to serve: a goal met by the last of three customers has no rest.
// Spoons bought in the middle of a level count among what the level collected.
TEST_F(KitchenWindowsTest, SpoonsBoughtDuringALevelAreCountedAsCollectedThere) {
  Enter(Paris(0, 0));
  ASSERT_TRUE(Level().IsLevelActive());
  Manager_Window::Instance().ShowWindow<Window_Buy_Spoons>(
      [](Window_Buy_Spoons& window) { window.Setup(5, false, "test"); });
  RunFrames(2);
  const PurchasesConfig::PurchaseInfo* pack = Window_Buy_Spoons::ChoosePurchases(5).first;
  ASSERT_TRUE(pack);
  const int before = Starter_Kitchen::Instance()->CurStats()->CollectedReal;
  EventManager::Fire(Purchase_Success{pack->ProductId});
  EXPECT_EQ(Starter_Kitchen::Instance()->CurStats()->CollectedReal, before + pack->Count());
}

// A spoon offer left open when the level ends must not stand over the result, which would wait under it.
TEST_F(KitchenWindowsTest, TheWinWindowTakesASpoonOfferAwayAsItAppears) {
  const ListenerToken won =
      EventManager::Subscribe<Kitchen_Open>(this, [] { Starter_Kitchen::Instance()->WinLevel(); });
  Enter(Paris(0, 0));
  EventManager::Unsubscribe<Kitchen_Open>(won);
  Manager_Window::Instance().ShowWindow<Window_Buy_Spoons>(
      [](Window_Buy_Spoons& window) { window.Setup(5, false, "test"); });
  RunFrames(2);
  ASSERT_TRUE(IsOpen(WindowType::Window_Buy_Spoons));
  RunScript("wait-for WinWindow 10\nwait 2.5");
  EXPECT_FALSE(IsOpen(WindowType::Window_Buy_Spoons));
  EXPECT_TRUE(IsOpen(WindowType::WinWindow));
}

// The pause window steps aside for every result of the level, and a spoon offer for a win or a loss; any other window
// leaves them open.
TEST_F(KitchenWindowsTest, ThePauseAndASpoonOfferGiveWayToTheLevelsResultWindowsOnly) {
  const auto appears = [this](WindowType type) {
    const Ref<SceneObject> other = Spawn(Format(R"(<Object><Controller_Window Type="{0}"/></Object>)", EnumName(type)));
    EventManager::Fire(Window_Appear{other->GetComponent<Controller_Window>()});
    other->Destroy();
    RunFrames(2);
  };
  const std::pair<WindowType, std::pair<bool, bool>> cases[] = {
      // the window that appears, and whether the pause and the spoon offer give way to it
      {WindowType::PlayWindow, {false, false}},
      {WindowType::WinWindow, {true, true}},
      {WindowType::LoseWindow, {true, true}},
      {WindowType::LoseByTimeWindow, {true, false}},
      {WindowType::LoseByVisitorsWindow, {true, false}},
      {WindowType::Window_Replay, {true, false}}};
  for (const auto& [type, gives] : cases) {
    if (!IsOpen(WindowType::Window_Pause))
      Manager_Window::Instance().ShowWindow<Window_Pause>([](Window_Pause& window) { window.Show(true); });
    RunFrames(30);
    ASSERT_TRUE(IsOpen(WindowType::Window_Pause)) << EnumName(type);
    appears(type);
    EXPECT_EQ(!IsOpen(WindowType::Window_Pause), gives.first) << EnumName(type);
  }
  for (const auto& [type, gives] : cases) {
    if (!IsOpen(WindowType::Window_Buy_Spoons))
      Manager_Window::Instance().ShowWindow<Window_Buy_Spoons>(
          [](Window_Buy_Spoons& window) { window.Setup(5, false, "test"); });
    RunSeconds(1);
    ASSERT_TRUE(IsOpen(WindowType::Window_Buy_Spoons));
    appears(type);
    EXPECT_EQ(!IsOpen(WindowType::Window_Buy_Spoons), gives.second) << EnumName(type);
  }
}

class GoalBannerTest : public KitchenWindowsTest {
 protected:
  void MeetTheGoalWithCustomersDone(int done) {
    Spawn("<Object><Canvas/><Object use='cooking/kitchen/ui/stage_ui'/></Object>");
    RunFrames(StageUI::ProgressFrames + 2);
    Starter_Kitchen::State& state = Starter_Kitchen::Instance()->CurrentState();
    state.MaxVisitorCount = 3;
    state.SellDishCount = 5;
    state.DoneVisitorCount = done;
    RunFrames(3);
    ASSERT_TRUE(Get<SceneObject>("GoalReached")->IsActiveSelf());
    EXPECT_TRUE(Get<SceneObject>("GoalReached/Lines/Title")->IsActiveSelf());
  }
};

TEST_F(GoalBannerTest, AsksToServeTheRestWhileCustomersRemain) {
  Enter(Paris(0, 0));
  MeetTheGoalWithCustomersDone(1);
  EXPECT_TRUE(Get<SceneObject>("GoalReached/Lines/Words")->IsActiveSelf());
}

TEST_F(GoalBannerTest, MetByTheLastCustomerSaysNoMore) {
  Enter(Paris(0, 0));
  MeetTheGoalWithCustomersDone(3);
  EXPECT_FALSE(Get<SceneObject>("GoalReached/Lines/Words")->IsActiveSelf());
}

TEST_F(KitchenWindowsTest, TheStageAnimatesOneCountAtATime) {
  Enter(Paris(0, 0));
  Spawn("<Object><Canvas/><Object use='cooking/kitchen/ui/stage_ui'/></Object>");
  RunFrames(StageUI::ProgressFrames + 2);
  const Ref<Text> count = Get<Text>("Target/Kinds/Dishes/Count");
  const Ref<Slider> bar = Get<Slider>("Target/Bar");
  Starter_Kitchen::State& state = Starter_Kitchen::Instance()->CurrentState();
  state.SellDishCount = 2;
  RunFrames(1);
  EXPECT_EQ(count->GetText(), "2/5");
  state.SellDishCount = 3;
  RunFrames(5);
  EXPECT_EQ(count->GetText(), "2/5") << "a count that comes while the bar moves waits for it";
  EXPECT_GT(bar->Value(), 0);
  EXPECT_LT(bar->Value(), 0.4f);
  RunFrames(StageUI::ProgressFrames);
  EXPECT_EQ(count->GetText(), "3/5");
  RunFrames(StageUI::ProgressFrames + 1);
  EXPECT_NEAR(bar->Value(), 0.6f, 0.001f);
}

TEST_F(KitchenWindowsTest, ABonusCustomerReadsPlusOneAndTheCountComesBackWhenItLeaves) {
  Enter(Paris(0, 0));
  Spawn("<Object><Canvas/><Object use='cooking/kitchen/ui/stage_ui'/></Object>");
  RunFrames(1);
  const Ref<Text> left = Get<Text>("Limit/Visitors/Value");
  Starter_Kitchen& kitchen = *Starter_Kitchen::Instance();
  Starter_Kitchen::State& state = kitchen.CurrentState();
  EXPECT_EQ(left->GetText(), std::to_string(kitchen.MaxLevelVisitors()));
  state.DoneVisitorCount = kitchen.MaxLevelVisitors() - 1;
  RunFrames(1);
  EXPECT_EQ(left->GetText(), "1");
  state.UsedBonusVisitors = 1;
  RunFrames(1);
  EXPECT_EQ(left->GetText(), "+1");
  state.DoneBonusVisitors = 1;
  RunFrames(1);
  EXPECT_EQ(left->GetText(), "1") << "the same number, but no longer a bonus";
}

TEST_F(KitchenWindowsTest, TheEcoFoodBadgeMarksThePayWhileTheBoosterWorks) {
  Enter(Paris(0, 0));
  Spawn("<Object><Canvas/><Object use='cooking/kitchen/ui/stage_ui'/></Object>");
  RunFrames(2);
  const Ref<Image> badge = Get<Image>("Target/Kinds/Dishes/Per/Eco");
  const Ref<Text> pay = Get<Text>("Target/Kinds/Dishes/Per/Value");
  EXPECT_FALSE(badge->IsEnabled());
  EXPECT_EQ(pay->GetText(), "+5");
  ASSERT_TRUE(Starter_Kitchen::Instance()->TryApplyBooster(BoosterName::EcoFood, true));
  EXPECT_TRUE(badge->IsEnabled());
  RunFrames(1);
  EXPECT_EQ(pay->GetText(), "+10") << "the booster doubles the pay of a dish";
  Starter_Kitchen::Instance()->RemoveTransientBooster(BoosterName::EcoFood);
  EXPECT_FALSE(badge->IsEnabled());
  RunFrames(1);
  EXPECT_EQ(pay->GetText(), "+5");
}

// Without the booster's record the stage cannot know how much more a dish pays: it says so, and shows the plain pay.
TEST_F(KitchenWindowsTest, AnEcoFoodBoosterWithoutItsRecordLeavesThePlainPayAndSaysSo) {
  // As a config of a build that lacks it would be read.
  const_cast<DefsConfig&>(Controller_Defs::Instance()->Defs()).Boosters.Remove("EcoFood");
  ASSERT_FALSE(Controller_Defs::Instance()->FindBoosterInfo("EcoFood"));
  Enter(Paris(0, 0));
  Spawn("<Object><Canvas/><Object use='cooking/kitchen/ui/stage_ui'/></Object>");
  RunFrames(2);
  const Ref<Text> pay = Get<Text>("Target/Kinds/Dishes/Per/Value");
  EXPECT_EQ(pay->GetText(), "+5");
  Level().AddTransientBooster(BoosterName::EcoFood);
  RunFrames(1);
  EXPECT_EQ(pay->GetText(), "+5");
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("ecoInfo is null")));
  Level().RemoveTransientBooster(BoosterName::EcoFood);
}

TEST_F(KitchenWindowsTest, AStageLeftWithoutItsTournamentPanelFindsItBelowOrSaysItIsMissing) {
  Enter(Paris(0, 0));
  Spawn(
      "<Object name='Found'><Canvas/><StageUI/><Object name='Panel' "
      "active='false'><Content_Tournament/></Object></Object>");
  RunFrames(2);
  EXPECT_EQ(Get<StageUI>("Found")->Content_Tournament, Get<SceneObject>("Found/Panel"));
  EXPECT_TRUE(TakeErrors().empty());

  Spawn("<Object name='Bare'><Canvas/><StageUI/></Object>");
  RunFrames(2);
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Content_Tournament is missing"), std::string::npos);
}

/// The first tier drops half a bronze ticket, the second two.
constexpr const char* HalfTicketChestsConfig = R"xml(<root><chests cfg_ver="1" regionId="(Paris,0)">
  <chest cfg_ver="2" name="Bronze" target="5"><group drop_rate="1"><rewards drop_rate="1"><reward real="2"/></rewards></group></chest>
  <drop_types>
    <event_drop name="FinishLinearLevelTier1"><reward><chest_ticket name="Bronze" value="0.5"/></reward></event_drop>
    <event_drop name="FinishLinearLevelTier2"><reward><chest_ticket name="Bronze" value="2"/></reward></event_drop>
  </drop_types>
</chests></root>)xml";

class HalfTicketWinTest : public KitchenWindowsTest {
 protected:
  HalfTicketWinTest() : KitchenWindowsTest(nullptr, HalfTicketChestsConfig) {}

  /// What the window's reward items read.
  std::vector<std::string> Shown() const {
    std::vector<std::string> counts;
    for (const Ref<Tarvik::ItemData>& item : FindComponent<WinWindow>()->Rewards) {
      if (item->IsActiveSelf()) counts.push_back(item->Count->GetText());
    }
    return counts;
  }
};

// The win lists the whole tickets it put in the chest, as the region list promised them: the first tier's half from
// an empty chest completes none and shows no ticket, neither "0.5" nor "0"; the second tier's two, on top of that
// half, complete two.
TEST_F(HalfTicketWinTest, TheWinWindowShowsTheWholeTicketsItPutInTheChest) {
  for (const char* ticket : {"", "2"}) {
    Win(Paris(0, 0));
    if (*ticket) EXPECT_THAT(Shown(), testing::Contains(ticket));
    EXPECT_THAT(Shown(), testing::Not(testing::Contains("0.5"))) << ticket;
    EXPECT_THAT(Shown(), testing::Not(testing::Contains("0"))) << ticket;
    Level().GoToMap();
    RunScript("wait-for GameScene 5");
    RunFrames(3);
  }
}

class GraceTournamentTest : public KitchenWindowsTest {
 protected:
  GraceTournamentTest() : KitchenWindowsTest(GraceTournamentConfig) {}
};

// A level played in a tournament's grace time still counts for it, so its score goes on being shown; once the grace
// is over it is not written any more.
TEST_F(GraceTournamentTest, TheTournamentScoreIsShownThroughTheGraceTimeAndNotAfter) {
  Controller_Tournament& tournament = *Controller_Tournament::Instance();
  tournament.ForceUpdateInfo();
  RunSeconds(3);
  ASSERT_EQ(tournament.GetCurrentTournamentName(), "Short");
  Skip(TimeSpan::FromMinutes(130));
  RunFrames(2);
  ASSERT_EQ(tournament.GetCurrentTournamentName(), "");
  ASSERT_EQ(tournament.GetCurrentOrGraceTournament(), "Short");

  Enter(Paris(0, 0));
  Spawn("<Object><Canvas/><Object use='cooking/kitchen/ui/stage_ui'/></Object>");
  RunFrames(2);
  const Ref<Text> score = Get<Text>("Tournament/Content/Value");
  LevelStats& stats = *Starter_Kitchen::Instance()->CurStats();
  stats.TournamentScore = 7;
  RunFrames(1);
  EXPECT_EQ(score->GetText(), "7");
  Skip(TimeSpan::FromMinutes(30));
  RunFrames(2);
  ASSERT_EQ(tournament.GetCurrentOrGraceTournament(), "");
  stats.TournamentScore = 9;
  RunFrames(1);
  EXPECT_EQ(score->GetText(), "7");
}

// The tournament's first loss is told once: acknowledged, it is applied, and the next loss goes to the lose window.
TEST_F(GraceTournamentTest, TheFirstTournamentLossIsToldOnce) {
  Controller_Tournament& tournament = *Controller_Tournament::Instance();
  tournament.ForceUpdateInfo();
  RunSeconds(3);
  ASSERT_EQ(tournament.GetCurrentTournamentName(), "Short");
  Enter(Paris(0, 0));
  RunScript("wait-for Window_Lose_Use_Booster 10\nwait 1\nback\nwait-for Window_Tournament_First_Lose 10\nwait 1");
  EXPECT_FALSE(tournament.IsFirstLose("Short"));
  RunScript("tap Ok\nwait-for LoseWindow 10\nwait 1.5");
  EXPECT_TRUE(tournament.IsFirstLose("Short"));
  Level().GoToMap();
  RunScript("wait-for GameScene 5");
  RunFrames(3);
  Lose(Paris(0, 0));
  EXPECT_TRUE(IsOpen(WindowType::LoseWindow));
}

TEST(StageTargetText, APassedGoalShowsTheWholeCountOverTheGoal) {
  EXPECT_EQ(StageUI::TargetText(0, 5), "0/5");
  EXPECT_EQ(StageUI::TargetText(4, 4), "4/4");
  EXPECT_EQ(StageUI::TargetText(5, 4), "5/4");
  EXPECT_EQ(StageUI::TargetText(12, 10), "12/10");
}

TEST_F(KitchenWindowsTest, AllLimitsAreCountedButThatOfBoosters) {
  using enum LevelLimit::Types;
  const auto limits = [](std::initializer_list<LevelLimit::Types> types) {
    std::vector<LevelLimit> list;
    for (const LevelLimit::Types type : types) list.push_back({.Type = type});
    return list;
  };
  EXPECT_TRUE(StageUI::HasAllLimits(limits({DontUseTrash, NotAwayVisitors, NotOvercook, PerfectServing})));
  EXPECT_FALSE(StageUI::HasAllLimits(limits({DontUseTrash, NotAwayVisitors, NotOvercook, DontUseBoosters})));
}

}  // namespace
namespace {

TEST_F(KitchenWindowsTest, TheStageShowsTheOneLimitOfTheTier) {
  CampaignTest::Win(Paris(0, 0), 2);  // The third tier has a limit.
  Enter(Paris(0, 0));
  Spawn("<Object><Canvas/><Object use='cooking/kitchen/ui/stage_ui'/></Object>");
  RunFrames(2);
  EXPECT_TRUE(Get<SceneObject>("Limits/Kinds/NotOvercook")->IsActiveSelf());
  EXPECT_FALSE(Get<SceneObject>("Limits/Kinds/DontUseTrash")->IsActiveSelf());
  EXPECT_FALSE(Get<SceneObject>("Limits/All")->IsActiveSelf());
}

// On a grind level the stage counts the money earned and the seconds left, and leaves targets and limits alone.
TEST_F(KitchenWindowsTest, OnAGrindLevelTheStageCountsMoneyAndSecondsAndLeavesTheTargetAlone) {
  Enter(Paris(0, 0));
  Level().SetDebugCurSubLevelId({{"Paris", 0, 0, LevelType::Grind}, 0});
  Spawn("<Object><Canvas/><Object use='cooking/kitchen/ui/stage_ui'/></Object>");
  Starter_Kitchen& kitchen = *Starter_Kitchen::Instance();
  kitchen.GrindReward = 30;
  kitchen.CurrentState().SetMoney(12);
  kitchen.GrindTimer = 41.7f;
  RunFrames(2);
  EXPECT_TRUE(Get<SceneObject>("Grind")->IsActiveSelf());
  EXPECT_EQ(Get<Text>("Grind/Money/Value")->GetText(), "42");
  EXPECT_EQ(Get<Text>("Grind/Seconds/Value")->GetText(), "41");
  EXPECT_FALSE(Get<SceneObject>("Limit/Visitors")->IsActiveSelf());
  EXPECT_FALSE(Get<SceneObject>("Limit/Timer")->IsActiveSelf());
  EXPECT_EQ(Get<Text>("Target/Kinds/Dishes/Count")->GetText(), "") << "never written";
  kitchen.GrindTimer = -3;
  RunFrames(1);
  EXPECT_EQ(Get<Text>("Grind/Seconds/Value")->GetText(), "0");
}

struct TargetKindCase {
  const char* Xml;
  const char* Kind;
  void (*Count)(Starter_Kitchen::State&);
};

/// A first tier of each kind of target, with a goal of ten.
class StageTargetKindTest : public KitchenWindowsTest, public testing::WithParamInterface<TargetKindCase> {
 protected:
  StageTargetKindTest() : KitchenWindowsTest(nullptr, nullptr, FirstTier()) {}
  static const char* FirstTier() {
    static std::string tier;
    tier = Format("<sublevel><target type='{0}' count='10'/></sublevel>", GetParam().Xml);
    return tier.c_str();
  }
};

// Each kind of target counts what the kitchen counts for it, shows only its own description, and a count past the
// goal reads as it is over a full bar.
TEST_P(StageTargetKindTest, EachKindCountsItsOwnCounterPastTheGoal) {
  Enter(Paris(0, 0));
  Spawn("<Object><Canvas/><Object use='cooking/kitchen/ui/stage_ui'/></Object>");
  RunFrames(StageUI::ProgressFrames + 2);
  const std::string kind = GetParam().Kind;
  for (const char* other : {"Tips", "Money", "Dishes", "Visitors", "Likes", "Combo"}) {
    EXPECT_EQ(Get<SceneObject>(Format("Target/Kinds/{0}", other))->IsActiveSelf(), kind == other) << other;
  }
  const Ref<Text> count = Get<Text>(Format("Target/Kinds/{0}/Count", kind));
  EXPECT_EQ(count->GetText(), "0/10");
  GetParam().Count(Starter_Kitchen::Instance()->CurrentState());
  RunFrames(StageUI::ProgressFrames + 2);
  EXPECT_EQ(count->GetText(), "12/10");
  EXPECT_FLOAT_EQ(Get<Slider>("Target/Bar")->Value(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StageTargetKindTest,
    testing::Values(TargetKindCase{"tips", "Tips", [](Starter_Kitchen::State& s) { s.TipCount = 12; }},
                    TargetKindCase{"money", "Money", [](Starter_Kitchen::State& s) { s.SetMoney(12); }},
                    TargetKindCase{"dishes", "Dishes", [](Starter_Kitchen::State& s) { s.SellDishCount = 12; }},
                    TargetKindCase{"visitors", "Visitors", [](Starter_Kitchen::State& s) { s.DoneVisitorCount = 12; }},
                    TargetKindCase{"likes", "Likes", [](Starter_Kitchen::State& s) { s.LikesCount = 12; }},
                    TargetKindCase{"combo", "Combo", [](Starter_Kitchen::State& s) { s.ComboMoneyCount = 12; }}),
    [](const testing::TestParamInfo<TargetKindCase>& info) { return std::string(info.param.Kind); });

// A tier against the clock, with two limits: the stage counts seconds, never customers, and sums up the limits.
class TimedStageTest : public KitchenWindowsTest {
 protected:
  TimedStageTest()
      : KitchenWindowsTest(nullptr, nullptr,
                           "<sublevel timer='90'><target type='dishes' count='5'/><limit type='not_overcook'/>"
                           "<limit type='dont_use_trash'/></sublevel>") {}
};

TEST_F(TimedStageTest, TheStageCountsTheSecondsLeftAndShowsTwoLimitsTogether) {
  Enter(Paris(0, 0));
  const Starter_Kitchen& kitchen = *Starter_Kitchen::Instance();
  ASSERT_TRUE(kitchen.IsCurSubLevelWithTimer());
  Spawn("<Object><Canvas/><Object use='cooking/kitchen/ui/stage_ui'/></Object>");
  RunFrames(2);
  EXPECT_TRUE(Get<SceneObject>("Limit/Timer")->IsActiveSelf());
  EXPECT_FALSE(Get<SceneObject>("Limit/Visitors")->IsActiveSelf());
  const Ref<Text> seconds = Get<Text>("Limit/Timer/Value");
  const std::string first = seconds->GetText();
  EXPECT_EQ(first, std::to_string(kitchen.RemainingTime()));
  RunSeconds(2);
  EXPECT_EQ(seconds->GetText(), std::to_string(kitchen.RemainingTime()));
  EXPECT_NE(seconds->GetText(), first) << "the seconds run down";

  EXPECT_TRUE(Get<SceneObject>("Limits/All")->IsActiveSelf());
  for (const char* kind : {"NotOvercook", "DontUseTrash"}) {
    EXPECT_FALSE(Get<SceneObject>(std::string("Limits/Kinds/") + kind)->IsActiveSelf()) << kind;
  }
}

// The reward hub lives with the lobby and outlives it, so that the win's icons fly to the window's counters.
TEST_F(KitchenWindowsTest, TheWinsIconsFlyToTheirCountersThroughTheRewardHub) {
  Spawn(R"(<Object use="lobby/hud/reward_hub"/>)");
  const PoolController& pool = UIEventHandleManage::Instance()->Pool;
  const ListenerToken won =
      EventManager::Subscribe<Kitchen_Open>(this, [] { Starter_Kitchen::Instance()->WinLevel(); });
  Enter(Paris(0, 0));
  EventManager::Unsubscribe<Kitchen_Open>(won);
  RunScript("wait-for WinWindow 10");
  const auto flying = [&pool] {
    const auto* images = pool.GetPoolItem("Effect_Image");
    std::vector<Ref<SceneObject>> out;
    if (!images) return out;
    const Ref<Transform> active = UIEventHandleManage::Instance()->GetTransform().Find("Pool/Pool_Active");
    for (int i = 0; i < active->ChildCount(); ++i) {
      if (active->GetChild(i)->GetObject().IsActiveSelf()) out.push_back(&active->GetChild(i)->GetObject());
    }
    return out;
  };
  for (int frame = 0; frame < 300 && flying().empty(); ++frame) RunFrames(1);
  const std::vector<Ref<SceneObject>> images = flying();
  ASSERT_EQ(images.size(), 2u) << "a first win's spoon and star";
  const Ref<WinWindow> window = FindComponent<WinWindow>();
  RunSeconds(0.97f);
  for (const Ref<SceneObject>& image : images) {
    float nearest = 1e9f;
    for (const Ref<Image>& counter : {window->goldImg, window->jewelImg, window->starImg})
      nearest = std::min(nearest, Distance(image->GetTransform().Position(), counter->GetTransform().Position()));
    EXPECT_LT(nearest, 10) << "each lands on its counter";
  }
  RunSeconds(0.2f);
  EXPECT_TRUE(flying().empty());
  EXPECT_EQ(pool.GetPoolItem("Effect_Image")->size(), 2u) << "back in the pool";

  // Over the win window the piggy bank's gain flies nowhere.
  EXPECT_TRUE(UIEventHandleManage::Instance()->FlyToVipPiggy().IsCompleted());
  RunSeconds(2.5f);
  EXPECT_EQ(pool.GetPoolItem("VipPiggyImage"), nullptr);
}

// The promotion of another app of ours stands in the win window while the document names one; following it leaves
// the window as its continue button would, and it does not come back.
TEST_F(KitchenWindowsTest, APromotionInTheWinWindowLeavesItWhenFollowed) {
  Win(Paris(0, 0));
  EXPECT_FALSE(Get("Promotion")->IsActiveSelf());
  RunScript("tap Great\nwait-for GameScene 5");

  ServiceSettings::Current().Override(
      R"({"local_velkas": {"vorabell": {"icon": "", "url": "https://example.com/ours", "name": "Sister game"}}})");
  // The document is read again as the hour turns.
  Skip(TimeSpan::FromHours(1));
  RunScript("wait 2");
  ASSERT_TRUE(VelkasController::Instance()->GetData());
  Win(Paris(0, 0));
  ASSERT_TRUE(Get("Promotion")->IsActiveSelf());
  EXPECT_EQ(Get<Text>("Promotion/Name")->GetText(), "Sister game");
  _mapRequests = 0;
  RunScript("tap Promotion\nwait-for GameScene 5");
  EXPECT_EQ(_mapRequests, 1);
  EXPECT_EQ(User().VelkasData->ShownUrls, std::vector<std::string>{"https://example.com/ours"});

  Win(Paris(0, 0));
  EXPECT_FALSE(Get("Promotion")->IsActiveSelf());
}

/// A food court run through Paris's first region, from a day before the clock. It must be there before the game
/// starts, which reads it.
struct CourtRunConfig {
  CourtRunConfig() {
    ContentFiles::Mount("Configs/Events/FoodCourtConfig.xml", R"xml(<root><events>
  <event name="Court" start="2027-01-03 10-00" duration="72"><region value="(Paris,0)"/>
    <reward_level value="3"><reward real="1"/></reward_level></event>
</events><cities><city name="Paris"><region><level_info><level><sublevel><target type='dishes' count='3'/>
</sublevel></level></level_info><level_info><level><sublevel><target type='dishes' count='3'/>
</sublevel></level></level_info></region></city></cities></root>)xml");
    // The region's picture, which the run fetches when it starts.
    ContentFiles::Mount(
        "cdn/content/foodCourt/(Paris,0).svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'><circle cx='4' cy='4' r='4'/></svg>");
  }
};

class FoodCourtWinTest : private CourtRunConfig, public KitchenWindowsTest {
 protected:
  FoodCourtWinTest() : KitchenWindowsTest(nullptr, nullptr, nullptr, false, nullptr, "food_court='true'") {
    DownloadNewestConfigs();
    Controller_Food_Court::Instance()->TryRefreshConfig();
    Skip(TimeSpan::FromMinutes(1));
    EventManager::Fire(Map_Open{});
    RunFrames(2);
  }
  static LevelId Court(int index) { return {RegionId("Paris", 0), index, LevelType::FoodCourt}; }
};

// On a court's level the win shows the court's dish: it pops up, punches, shrinks away, and the court's bar that
// the player sees then counts the win.
TEST_F(FoodCourtWinTest, TheCourtsDishPopsAndShrinksAwayAndTheBarCountsTheWin) {
  ASSERT_TRUE(Controller_Food_Court::Instance()->IsEventActive());
  // A dress with a dish and a bar of its own; ours shows the bar as it stands, without a dish.
  AddFile("cooking/windows/kitchen/WinWindow_FoodCourt.xml", R"(<Object name='WinWindow_FoodCourt'>
      <WinWindowContent.Content_Food_Court Content='@Panel' DishAnim='@Panel/Dish' UI_Food_Court='@Court'/>
      <Object name='Panel'><Object name='Dish' active='false'/></Object>
      <Object name='Court'><UI_Food_Court ProgressBar='@Bar' IndicatorText='@Bar/Text:Text' Indicator='@Bar'
          Holder_Reward='@Bar' PrizeSetup='@Prize:Setup_Event_Prize' RulesHolder='@Bar' ProgressBarMinHeight='0'
          ProgressBarMaxHeight='100'/>
        <Object name='Bar' size='20 0'><Image/><Object name='Text'><Text/></Object></Object>
        <Object name='Prize' active='false'><Setup_Event_Prize/></Object></Object></Object>)");
  const ListenerToken won =
      EventManager::Subscribe<Kitchen_Open>(this, [] { Starter_Kitchen::Instance()->WinLevel(); });
  Enter(Court(0));
  EventManager::Unsubscribe<Kitchen_Open>(won);
  RunScript("wait-for WinWindow 10");
  const Ref<WinWindow> window = FindComponent<WinWindow>();
  ASSERT_TRUE(window);
  WinWindowContent::Initializer_Content& dressing = *window->Content;
  ASSERT_TRUE(dressing.LoadedDishAnim && dressing.LoadedUI_Food_Court);
  // What the player sees are the pieces set into the window, not the dress kept aside.
  EXPECT_TRUE(dressing.LoadedDishAnim->GetTransform().IsChildOf(*dressing.ContentRoot));
  ASSERT_TRUE(dressing.LoadedUI_Food_Court->GetTransform().IsChildOf(*dressing.UI_Food_CourtRoot));
  const Ref<SceneObject> dish = dressing.LoadedDishAnim;
  const Ref<Image> bar = dressing.LoadedUI_Food_Court->ProgressBar;
  const float before = bar->GetTransform().SizeDelta().y;
  EXPECT_FALSE(dish->IsActiveSelf()) << "not before its delay";
  float widest = 0, lowest = before;
  bool shown = false;
  for (int frame = 0; frame < 240; ++frame) {
    RunFrames(1);
    shown = shown || dish->IsActiveSelf();
    widest = std::max(widest, dish->GetTransform().LocalScale().x);
    lowest = std::min(lowest, bar->GetTransform().SizeDelta().y);
  }
  EXPECT_TRUE(shown);
  EXPECT_GT(widest, 1.05f) << "the punch swells it past its size";
  EXPECT_FALSE(dish->IsActiveSelf()) << "hidden at the end";
  EXPECT_FLOAT_EQ(dish->GetTransform().LocalScale().x, 0);
  // One step, up to the court's count with this win: one of two levels, a third of the way to the first prize.
  EXPECT_EQ(Controller_Food_Court::Instance()->GetTotalProgress(), 1);
  EXPECT_FLOAT_EQ(bar->GetTransform().SizeDelta().y, 100.f / 3) << "the bar ends on the court's count";
  EXPECT_FLOAT_EQ(lowest, 0) << "it steps up from one less";
  TakeErrors();
}

// A win that goes on hands the next level to the map; a court's does not, since the court's next level is the
// player's to choose.
TEST_F(FoodCourtWinTest, OnlyATownsWinHandsTheNextLevelToTheMap) {
  struct Case {
    LevelId Won;
    bool Continuing;
    LevelId Next, Handed;
  };
  const LevelId none;
  for (const Case& test :
       {Case{Paris(0, 0), true, Paris(0, 1), Paris(0, 1)}, Case{Paris(0, 0), false, Paris(0, 1), none},
        Case{Court(0), true, Court(1), none}, Case{Paris(0, 1), true, none, none}}) {
    EXPECT_EQ(WinWindow::ContinueLevel(test.Won, test.Continuing, test.Next), test.Handed)
        << test.Won.ToString() << " " << test.Continuing;
  }
}

// The pay of a dish and of a like is the town's: on a court's level the stage leaves it out.
TEST_F(FoodCourtWinTest, ThePayPerDishAndLikeShowsOnlyOnATownsLevel) {
  Enter(Court(0));
  for (const auto& [level, shown] : {std::pair{Court(0), false}, std::pair{Paris(0, 0), true}}) {
    SCOPED_TRACE(level.ToString());
    Level().SetDebugCurSubLevelId({level, 0});
    const Ref<SceneObject> stage = Spawn("<Object><Canvas/><Object use='cooking/kitchen/ui/stage_ui'/></Object>");
    RunFrames(2);
    for (const char* kind : {"Dishes", "Likes"}) {
      const Ref<Transform> pay = stage->GetTransform().GetChild(0)->Find(Format("Target/Kinds/{0}/Per", kind));
      ASSERT_TRUE(pay) << kind;
      EXPECT_EQ(pay->GetObject().IsActiveSelf(), shown) << kind;
    }
    stage->Destroy();
  }
  TakeErrors();
}

}  // namespace
