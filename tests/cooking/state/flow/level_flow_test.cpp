/*
 * Drives the cooking game from a bare lobby or town map through the loading scene into a bare
 * Paris kitchen and back, checking what each road costs, pays, saves and reports. The fixture
 * writes small scene files and definitions, then opens the lobby; its helpers choose a level, end
 * it and leave it. Most level tests follow that order, since ending needs a live kitchen and the
 * map hears the result only after the return. A recorder in the fixture keeps the events as short
 * words, and a one-line summary of the player's holdings is compared before and after simulated
 * restarts.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "cooking/delivery/helper_loading.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/ui/small_kitchen_windows.h"
#include "cooking/map/effect_level_progress.h"
#include "cooking/map/map_centering.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/world/cafe.h"
#include "cooking/state/campaign/controller_grind.h"
#include "cooking/state/campaign/controller_replay.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/core/state_exceptions.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/flow/controller_loading.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/flow/controller_navigation.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/state/flow/starter_loading.h"
#include "cooking/state/messaging/controller_notifications.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/messaging/statistics_groups.h"
#include "cooking/state/model/nav_action.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/windows/back_button.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scenes.h"
#include "engine/ui/slider.h"
#include "events/kitchen_visitor_events.h"
#include "events/level_events.h"
#include "events/map_events.h"
#include "events/progress_events.h"
#include "events/scene_events.h"
#include "events/window_events.h"
#include "framework/delivery/bundles_holder.h"
#include "framework/events/event_manager.h"
#include "framework/log/log_tags.h"
#include "ids/notice_message_types.h"
#include "lobby/features/vip/subscribe_vip_controller.h"
#include "support/campaign_test.h"
#include "support/profile_writes.h"
#include "utils/cooking/operation.h"
#include "views/ui_view_controller.h"

namespace {

using enum BoosterName;
using Texts = std::vector<std::string>;

// A starter that does nothing but report its scene as a map. The lobby and both town maps use it,
// so a journey reaches a started scene without the contents of a real map.
class PlainMapStarter final : public Starter<PlainMapStarter> {
  SceneTypes GetSceneType() const override { return SceneTypes::Map; }
};
// The scene files below name this class as an element, so it has to be registered before one of
// them is loaded.
REGISTER_COMPONENT(PlainMapStarter);

// Turns events into short words, so a test can compare a whole sequence, order included, with one
// list. Kitchen events and map events go to separate lists because they happen at different times:
// the first as the level finishes, the second after the return.
struct Recorder : Object {
  Recorder() {
    EventManager::Subscribe(this, &Recorder::OnEnd);
    EventManager::Subscribe(this, &Recorder::OnWin);
    EventManager::Subscribe(this, &Recorder::OnLose);
    EventManager::Subscribe(this, &Recorder::OnProgress);
    // The five lambdas share one list on purpose: the order across different event types is what
    // the tests check. A win gives pre, recorded, end won, win; a loss gives pre, end, lose, with
    // nothing recorded.
    EventManager::Subscribe<Pre_Level_End>(this, [this] { Ends.push_back("pre"); });
    EventManager::Subscribe<Progress_SubLevelChanged>(this, [this] { Ends.push_back("recorded"); });
    EventManager::Subscribe<Level_End>(this, [this](const Level_End& e) { Ends.push_back(e.Win ? "end won" : "end"); });
    EventManager::Subscribe<Level_Win>(this, [this] { Ends.push_back("win"); });
    EventManager::Subscribe<Level_Lose>(
        this, [this](const Level_Lose& e) { Ends.push_back(e.Abandon ? "abandoned" : "lose"); });
  }
  void OnEnd(const Map_EndLevel&) { OnMap.push_back("end"); }
  // A win that brings the level's recommendation is written as "key" in place of "win", not in
  // addition to it.
  void OnWin(const Map_WinLevel& e) { OnMap.push_back(e.Recommendation ? "key" : "win"); }
  void OnLose(const Map_LoseLive&) { OnMap.push_back("life"); }
  void OnProgress(const Loading_SceneProgressChange& e) { Progress.push_back(e.Progress); }

  // What the map is told about a finished level. It stays empty while the player is still in the
  // kitchen.
  Texts OnMap;
  /// What the kitchen's end tells, as it happens.
  Texts Ends;
  // Each progress value in the order it was fired, over all loadings of the test, so back() is the
  // latest loading's last value.
  std::vector<float> Progress;
};

/// The whole road, through the real loading scene, between a bare lobby and a bare kitchen.
class LevelFlowTest : public CampaignTest {
 protected:
  /// `moreDefs` are further elements of the definitions.
  /// `townMap` joins the towns' maps.
  explicit LevelFlowTest(const std::string& moreDefs = {}, const std::string& townMap = {}) {
    // Scene files and definitions are put in place before OpenGameScene at the end of this
    // constructor, which starts the game on them.
    AddFile("lobby/GameScene.scene.xml", R"(<Scene><Object name='Context'><SceneContext/><GameInstaller/></Object>
      <Object name='Map'><PlainMapStarter/></Object></Scene>)");
    // Only region 0 of Paris gets a kitchen scene. A level of region 1 therefore has nowhere to
    // load, which the missing-kitchen test relies on.
    AddFile("test/Kitchen_Paris_0.scene.xml",
            "<Scene><Object name='Kitchen'><Handler_Audio/><Starter_Kitchen/></Object></Scene>");
    // Both towns get the same map, with townMap inside it. A test that needs a richer one adds a
    // file under the same path again.
    for (const char* map : {"test/Map_Paris.scene.xml", "test/Map_Rome.scene.xml"}) {
      AddFile(map, "<Scene><Object name='Map'><PlainMapStarter/></Object>" + townMap + "</Scene>");
    }
    AddFile("cooking/common/map/bundle.xml", "<Bundle name='common_map'/>");
    AddFile("cooking/common/map_scene/bundle.xml", "<Bundle name='common_map_scene'/>");
    // The two grind steps have different goals, one dish and then two likes, so a change of step
    // shows in the first target. The Drill tutorial has a single step that waits for the event
    // "skip", so a test can hold the lesson open and end it when it likes.
    SetCampaignDefs(R"(<grind enabled='true' wait='600'>
      <sublevel><target type='dishes' count='1'/></sublevel><sublevel><target type='likes' count='2'/></sublevel></grind>
      <tutorials><tutorial name='Drill' region='(Paris,0)'><step event='skip'/></tutorial></tutorials>)" +
                        moreDefs,
                    "<bundle name='common_map' tag='startup'/><bundle name='common_map_scene' tag='startup'/>");
    // The 100 given here is the third number of Standing before anything is won: one win of the
    // first level makes it 101.
    OpenGameScene(R"({"Jewel":100})");
    RunFrames(5);
  }

  // Waits for the named scene and then runs three more frames, so that callers look at a scene
  // that has had time to start and not at the moment it appeared.
  void WaitFor(const std::string& scene) {
    RunScript("wait-for " + scene + " 5");
    RunFrames(3);
  }
  // Opens Paris's map without waiting for a map scene, since GoToLevel is refused on a closed map.
  // If a map is already open, that one stays: opening Paris over Rome leaves Rome current. It
  // doesn't wait for the kitchen, so tests whose level can't load call it directly.
  static void Choose(const LevelId& level, const std::vector<BoosterName>& boosters = {}) {
    Controller_Map::Instance()->SumulatorEnterMap("Paris");
    Controller_Map::Instance()->GoToLevel(level, boosters);
  }
  /// The kitchen stakes a life as it wakes.
  void Enter(const LevelId& level, const std::vector<BoosterName>& boosters = {}) {
    Choose(level, boosters);
    WaitFor("Kitchen_Paris_0");
  }
  // Finishes the level with the kitchen's own statistics, so the kitchen must be loaded. The gold
  // is set first because FinishLevel pays it out. The level stays active and the kitchen stays up
  // afterwards; GoToMap is a separate step.
  static void End(bool win, int gold) {
    Starter_Kitchen::Instance()->RewardMoney = gold;
    Level().FinishLevel(win, false, false, Starter_Kitchen::Instance()->CurLevelStats);
  }
  // Fits levels entered through Choose, which return to the lobby. A level started from a loaded
  // town map returns to that map, so those tests call GoToMap and wait for Map_Paris themselves.
  void Leave() {
    Level().GoToMap();
    WaitFor("GameScene");
  }
  /// "level, gold, spoons, lives, boosters"
  static std::string Standing() {
    return Format("{0} {1} {2} {3} {4}", Campaign().MaxLevelId().LevelIndex(), Balance().GetGold("Paris"),
                  Balance().GetReal(), Controller_Lives::Instance()->Lives(), Boosters().GetBoosterCount(EcoFood));
  }

  // As a member it is built before the constructor's body runs, so its subscriptions are in place
  // before the lobby opens.
  Recorder _seen;
};

// The way back to the lobby is covered while the lobby sets itself up; the way into a kitchen is not.
TEST_F(LevelFlowTest, TheWayBackToTheLobbyIsCoveredAndTheWayIntoAKitchenIsNot) {
  Enter(Paris(0, 0));
  EXPECT_TRUE(Manager_Window::Instance().IsFakeLoadingHide());
  End(true, 0);
  Leave();
  EXPECT_FALSE(Manager_Window::Instance().IsFakeLoadingHide());
  // Leave runs only a few frames after the lobby appears, so the cover is still up at the check
  // above; this gives it time to go.
  RunSeconds(1.5);
  EXPECT_TRUE(Manager_Window::Instance().IsFakeLoadingHide()) << "and it goes by itself";
}

// Follows two wins of the same level through to a restart. The first pays 40 gold, 1 spoon and the
// staked life and uses up one booster, so "0 0 100 4 3" becomes "1 40 101 5 2". The second starts
// at the level's next sub-level and brings its key.
TEST_F(LevelFlowTest, AWinMovesOnPaysAndReturnsTheLife) {
  Enter(Paris(0, 0), {EcoFood});
  // On entry only the life is gone, 5 to 4. The booster is still counted as 3 and is taken when
  // the level ends.
  EXPECT_EQ(Standing(), "0 0 100 4 3");
  EXPECT_EQ(_seen.Progress.back(), 1);
  EXPECT_TRUE(std::ranges::is_sorted(_seen.Progress));

  // Holds on to the statistics object itself, so what FinishLevel writes into it can be read after
  // the level has ended.
  const auto stats = Starter_Kitchen::Instance()->CurLevelStats;
  End(true, 40);
  EXPECT_EQ(Standing(), "1 40 101 5 2");
  EXPECT_EQ(stats->RewardReal, 1);
  EXPECT_EQ(stats->UsedBoosters, std::vector{EcoFood});
  EXPECT_EQ(User().VipPoint.Value(), SubscribeVIPController::GetPointByStage());
  // Finished and active are separate states: a finished level remains active until the player
  // leaves for the map.
  EXPECT_TRUE(Level().IsLevelActive() && Level().IsLevelFinished());
  EXPECT_EQ(_seen.Ends, (Texts{"pre", "recorded", "end won", "win"})) << "the result is recorded between the two ends";
  // The map's events wait for the return. They appear in this list only after Leave, first the end
  // and then the win.
  EXPECT_EQ(_seen.OnMap, Texts{});

  Leave();
  EXPECT_FALSE(Level().IsLevelActive());
  EXPECT_EQ(_seen.OnMap, (Texts{"end", "win"}));
  // On the way back to the lobby the last reported value is 0.975, while the way into the kitchen
  // ended on 1. A listener can't take the value 1 as the sign that the lobby has arrived.
  EXPECT_FLOAT_EQ(_seen.Progress.back(), 0.975f);
  EXPECT_EQ(Starter_Loading::AfterSceneType(), SceneTypes::GameScene);

  Enter(Paris(0, 0));
  EXPECT_EQ(Level().CurSubLevelId().SubLevelIndex(), 1);
  End(true, 10);
  Leave();
  EXPECT_EQ(_seen.OnMap.back(), "key");
  RestartCooking();
  // The second win adds 17 gold and 2 spoons to the 40 and 101 of the first, which is more than
  // the 10 set as its reward. The number of boosters stays at 2 because none was taken along.
  EXPECT_EQ(Standing(), "1 57 103 5 2");
  // The best result is kept, not the last one: the second win's 10 doesn't replace the first one's
  // 40.
  EXPECT_EQ(Campaign().GetLevelMaxScore(Paris(0, 0)), 40);
  EXPECT_EQ(Campaign().GetTotalWinCount(), 2);
}

// A won level's finish report tells what it paid and what was picked up in it, and its flags tell the level's
// boosters and recommendation.
TEST_F(LevelFlowTest, AWonLevelsFinishReportTellsWhatItPaidAndWhatWasPickedUp) {
  Enter(Paris(0, 0), {EcoFood});
  // The flags are read while the level is running and kept as a separate value, because they
  // describe the current level and the checks come after it has ended.
  const JsonValue flags = (*Controller_Statistics::Instance()->CreateJsonData(StatisticsGroups::Flags))["flags"];
  // These two amounts tell the report's two parts apart. What was picked up or earned by combos
  // belongs to "collect" only, while "reward" holds just the spoon and the 40 gold.
  Starter_Kitchen::Instance()->CurLevelStats->CollectBooster(Freeze, 2);
  Starter_Kitchen::Instance()->RewardComboMoney = 6;
  End(true, 40);
  const auto& sent = Controller_Statistics::Instance()->RecentEvents();
  // Finds the first sent event whose first detail is "progression"; the assertion below guards the
  // dereferences that follow it.
  const auto finish =
      std::ranges::find(sent, std::string("progression"), &Controller_Statistics::EmittedEvent::Details1);
  ASSERT_NE(finish, sent.end());
  EXPECT_EQ(finish->Name, "normal");
  EXPECT_EQ(finish->Details2, "win");
  const JsonValue report = ParseJson(finish->Json);
  EXPECT_EQ(report["collect"], JsonValue::parse(R"({"premium": {"spoons": "1"},
    "soft": {"money": "40", "combomoney": "6", "tipsmoney": "0"}, "powerup": {"Freeze": "2"}})"));
  EXPECT_EQ(report["reward"], JsonValue::parse(R"({"premium": {"spoons": "1"}, "soft": {"money": "40"}})"));

  EXPECT_EQ(flags, JsonValue::parse(R"({"isbrenk": "0", "isfb": "0", "ispaying": "0", "unlimited_lives": "0",
    "endofcontent": "0", "tournament": "0", "signaturedish": "0", "iscrew": "0", "is_jinde_piao": "0",
    "extra_shift": "0", "eco_food": "1", "servestreak": "0", "hardlevel": "0", "chefsweep": "0"})"));

  // Once its key is earned, the level played again says so, and without the booster it says that too.
  Leave();
  // Applies the second win straight to the campaign instead of playing it. Together with the win
  // above this is enough for the recommendation, as two played wins give the map its "key".
  Campaign().ApplyFinishLevel(Paris(0, 0), {}, true, false, 0, 0, false);
  ASSERT_TRUE(Campaign().HasRecommendationForLevel(Paris(0, 0)));
  Enter(Paris(0, 0));
  const JsonValue again = (*Controller_Statistics::Instance()->CreateJsonData(StatisticsGroups::Flags))["flags"];
  EXPECT_EQ(again["is_jinde_piao"], "1");
  EXPECT_EQ(again["eco_food"], "0");
}

// Against the win's "1 40 101 5 2" a loss gives "0 15 100 4 2": the gold earned so far is kept,
// but the road doesn't move, no spoon comes, the staked life stays spent and the booster is used
// up all the same.
TEST_F(LevelFlowTest, ALossKeepsItsGoldAndCostsTheLifeAndTheBoosters) {
  Enter(Paris(0, 0), {EcoFood});
  End(false, 15);
  EXPECT_EQ(_seen.Ends, (Texts{"pre", "end", "lose"}));
  Leave();
  EXPECT_EQ(_seen.OnMap, (Texts{"end", "life"}));
  RestartCooking();
  EXPECT_EQ(Standing(), "0 15 100 4 2");
  // The 15 gold is paid but not taken as a score: a lost level on the road leaves its best at 0.
  EXPECT_EQ(Campaign().GetLevelMaxScore(Paris(0, 0)), 0);
}

// The map celebrates a sub-level only the first time it is won.
TEST_F(LevelFlowTest, ASubLevelWonAgainTellsTheMapOfItsEndAlone) {
  Enter(Paris(0, 0));
  End(true, 40);
  Leave();
  Enter(Paris(0, 0));
  // After one win the level would go on with its second sub-level, so the current one is set back
  // to the first to win that one again.
  Level().SetDebugCurSubLevelId({Paris(0, 0), 0});
  End(true, 40);
  Leave();
  EXPECT_EQ(_seen.OnMap, (Texts{"end", "win", "end"}));
}

/// Paris's map with the node of its first level.
class LevelFlowNodeTest : public LevelFlowTest {
 protected:
  // The node goes into the maps through the second argument. It is tied to region 0, level 0, the
  // level that Play runs.
  LevelFlowNodeTest()
      : LevelFlowTest({}, R"(<Object name='Node'><Image/><Level RegionIndex='0' LevelIndex='0'
          LockedSpr='citymap/node_off' UnlockedSpr='citymap/node_0' LevelSprs='citymap/node_0 citymap/node_1'/>
        <Object name='Content'><Content_Level/></Object></Object>)") {}
  // Counts the effects under the node with inactive ones included, so an effect that exists but is
  // switched off is still found.
  static size_t Badges() { return Get("Node")->GetComponentsInChildren<Effect_Fly_Level>(Inactive::Include).size(); }
  // Needs a loaded Paris map. It goes to the level from there without Choose, so the return is to
  // Map_Paris, where the node is, and not to the lobby.
  void Play(bool win) {
    Controller_Map::Instance()->GoToLevel(Paris(0, 0));
    WaitFor("Kitchen_Paris_0");
    End(win, win ? 40 : 0);
    Level().GoToMap();
    WaitFor("Map_Paris");
  }
};

// Back on the town's map, a won tier plays its effect on the level's node; a loss plays none.
TEST_F(LevelFlowNodeTest, AWonTierPlaysItsEffectOnTheNodeAndALossNone) {
  Controller_Map::Instance()->StartMap("Paris");
  WaitFor("Map_Paris");
  Play(true);
  EXPECT_EQ(Badges(), 1u);
  Play(false);
  EXPECT_EQ(Badges(), 0u) << "the map was built anew, and nothing played on it";
}

// The lose and replay windows both ask for the map as they hide, after a button of theirs may have asked already.
TEST_F(LevelFlowTest, ALevelStartedOnItsTownsMapIsLeftOnceThoughTwoWindowsAskForTheMap) {
  Controller_Map::Instance()->StartMap("Paris");
  WaitFor("Map_Paris");
  Controller_Map::Instance()->GoToLevel(Paris(0, 0));
  WaitFor("Kitchen_Paris_0");
  End(false, 0);
  Level().GoToMap();
  EXPECT_FALSE(Level().IsLevelActive());
  // Stands for the second window's request. GoToMap without an active level logs an error, so each
  // caller has to ask first; the empty error list below shows that the check is enough.
  if (Level().IsLevelActive()) Level().GoToMap();
  WaitFor("Map_Paris");
  EXPECT_EQ(TakeErrors(), Texts{});
  EXPECT_EQ(_seen.OnMap, (Texts{"end", "life"})) << "the map still hears how the level ended";
  EXPECT_EQ(Controller_Map::Instance()->CurCityName(), "Paris");
}

// Restarts straight after the finish, without GoToMap. The summary has all the win pays, with 3
// boosters because none was taken along, so the saving can't depend on the way back.
TEST_F(LevelFlowTest, AResultIsSavedBeforeThePlayerLeavesTheKitchen) {
  Enter(Paris(0, 0));
  End(true, 40);
  RestartCooking();
  EXPECT_EQ(Standing(), "1 40 101 5 3");
}

TEST_F(LevelFlowTest, ALobbyStarOwedByAWinIsSavedWithItAndPaidOnceOnTheMap) {
  // Closed before leaving the kitchen: the star waits in the save for the map.
  Enter(Paris(0, 0));
  // The star is owed before the level ends, so that the win's own save carries it.
  Level().OweLobbyStar();
  End(true, 40);
  RestartCooking();
  // The debt has survived the restart while the star itself is not yet paid. Starting the lobby's
  // map turns one into the other, and the second restart shows that the cleared debt was saved
  // too.
  EXPECT_EQ(Level().OwedLobbyStars(), 1);
  EXPECT_EQ(User().Star.Value(), 0);
  OpenGameScene("");
  RunFrames(3);
  EXPECT_EQ(User().Star.Value(), 1);
  EXPECT_EQ(Level().OwedLobbyStars(), 0);
  RestartCooking();
  OpenGameScene("");
  RunFrames(3);
  EXPECT_EQ(User().Star.Value(), 1);

  // Left the usual way, it is paid as the map starts, and a restart pays nothing more.
  Enter(Paris(0, 1));
  Level().OweLobbyStar();
  End(true, 10);
  // Finishing the level doesn't pay the star: the count is still 1 from before, and becomes 2 only
  // after Leave has brought the map back.
  EXPECT_EQ(User().Star.Value(), 1);
  Leave();
  EXPECT_EQ(User().Star.Value(), 2);
  RestartCooking();
  OpenGameScene("");
  RunFrames(3);
  EXPECT_EQ(User().Star.Value(), 2);
  EXPECT_EQ(Level().OwedLobbyStars(), 0);
}

// What a restart reads after a kill at any write of a win: the result with all it pays (gold, spoons, the life, VIP
// points, the lobby's star, owed or paid), or none of it.
TEST_F(LevelFlowTest, AKillAtAnyWriteOfAWinOrOfItsStarKeepsAllOfItOrNone) {
  // Paid and owed stars are added up, so 0 paid and 1 owed reads the same as 1 paid and 0 owed. A
  // state in which the star was lost or counted twice would read 0 or 2 and stand out.
  const auto standing = [] {
    return Format("{0} vip {1} stars {2}", Standing(), User().VipPoint.Value(),
                  User().Star.Value() + Level().OwedLobbyStars());
  };
  // Starts the game again from each saved state in turn and notes what it finds. The game is left
  // in the last state of the list, which the checks after each call build on.
  const auto restartEach = [&](const std::vector<std::string>& states) {
    std::vector<std::string> read;
    for (const std::string& state : states) {
      RestartFrom(state);
      read.push_back(standing());
    }
    return read;
  };
  Enter(Paris(0, 0));
  Level().OweLobbyStar();
  const std::vector<std::string> won = restartEach(KillStates([] { End(true, 40); }));
  // Without at least two states and a difference between first and last, the loop below could pass
  // without having compared anything that matters.
  ASSERT_GT(won.size(), 1u);
  ASSERT_NE(won.front(), won.back());
  ASSERT_NE(User().VipPoint.Value(), 0) << "the win pays VIP points";
  // The first and last states are the two permitted readings, so only those in between are tested.
  // A state with the gold but not the life, for instance, would match neither.
  for (size_t k = 1; k + 1 < won.size(); ++k)
    EXPECT_TRUE(won[k] == won.front() || won[k] == won.back()) << won[k] << " after write " << k;

  // The star owed is paid on the map: paid and cleared together.
  RestartFrom(KeyValueStore::Profile().GetString("UserData"));
  ASSERT_EQ(Level().OwedLobbyStars(), 1);
  const std::vector<std::string> paid = restartEach(KillStates([&] {
    OpenGameScene("");
    RunFrames(3);
  }));
  EXPECT_EQ(User().Star.Value(), 1);
  // The win is already complete here, so unlike above there is just one permitted reading: each
  // write on the way to paying must leave the sum of paid and owed stars as it was.
  for (size_t k = 0; k < paid.size(); ++k) EXPECT_EQ(paid[k], won.back()) << "after write " << k;
}

// Gold that the kitchen has counted but not paid is lost with the closing: of the 25 nothing
// reaches the summary. The booster stays at 3 because it is used up at the level's end, which
// never came.
TEST_F(LevelFlowTest, ClosingTheGameInMidLevelCostsTheStakedLifeOnly) {
  Enter(Paris(0, 0), {EcoFood});
  Starter_Kitchen::Instance()->RewardMoney = 25;
  RestartCooking();
  EXPECT_EQ(Standing(), "0 0 100 4 3");
  EXPECT_FALSE(Level().IsLevelActive());
}

// The end's first notice is a loss for a level left or cut short, and carries the kitchen's statistics only where a
// kitchen ran it to that point: its readers take the statistics only when they are there.
TEST_F(LevelFlowTest, ALevelLeftOrCutShortEndsAsALossWithStatisticsOnlyFromTheKitchen) {
  std::vector<std::string> heard;
  const ListenerToken pre = EventManager::Subscribe<Pre_Level_End>(this, [&heard](const Pre_Level_End& e) {
    heard.push_back(Format("{0} {1}", e.Win ? "won" : "lost", e.Stats ? "stats" : "none"));
  });
  Enter(Paris(0, 0));
  Starter_Kitchen::Instance()->LeaveLevelImmediate();
  WaitFor("GameScene");
  Enter(Paris(0, 0));
  Level().GoToStartUp();
  // Read right after GoToStartUp with no frame run in between, so the notice has to be sent within
  // that call.
  EXPECT_EQ(heard, (Texts{"lost stats", "lost none"}));
  // The listener writes to a local variable but belongs to the fixture, which outlives it, so it
  // is removed before the variable goes.
  EventManager::Unsubscribe<Pre_Level_End>(pre);
}

// A download that failed at start-up or under a window can only be answered by starting the game over, from a map
// or from a kitchen.
TEST_F(LevelFlowTest, AFailedDownloadsNoticeTakesTheGameBackToItsStartUp) {
  // The first notice is answered in the lobby and the second in a kitchen. Both rounds must end at
  // the start-up scene with no kitchen left.
  for (const auto& [type, inKitchen] : {std::pair{NoticeMessageTypes::download_error_startup_no_internet, false},
                                        {NoticeMessageTypes::download_error_window, true}}) {
    if (inKitchen) Enter(Paris(0, 0));
    Starter_Common::AbstractInstance()->OpenWindow_Notice(type);
    // Gives the notice window time to open before its button is tapped.
    RunFrames(60);
    RunScript("tap BigVariant/Body/Ok");
    WaitFor("StartUp");
    EXPECT_FALSE(Starter_Kitchen::Instance()) << EnumName(type);
    // Brings the lobby back from the start-up scene, as the next round enters its kitchen from
    // there.
    Controller_Scenes::Instance()->GoToDorrluneGameScene();
    WaitFor("GameScene");
  }
}

// A loading that failed goes back to where the player came from, whichever button answers it.
TEST_F(LevelFlowTest, AFailedLoadingsNoticeLeadsOutOfTheKitchen) {
  // Two notices are answered with Ok and one with the close button, and all three have to leave
  // the kitchen and end the level.
  for (const auto& [type, answer] :
       {std::pair{NoticeMessageTypes::download_error_loading, "tap BigVariant/Body/Ok"},
        {NoticeMessageTypes::download_error_loading_no_internet, "tap BigVariant/Close"},
        {NoticeMessageTypes::download_error_loading_no_disk_space, "tap BigVariant/Body/Ok"}}) {
    Enter(Paris(0, 0));
    Starter_Common::AbstractInstance()->OpenWindow_Notice(type);
    RunFrames(60);
    RunScript(answer);
    WaitFor("GameScene");
    EXPECT_FALSE(Starter_Kitchen::Instance() || Level().IsLevelActive()) << EnumName(type);
  }
}

// The super combo is offered in a level only for a goal of money or combos; every other booster always is.
TEST_F(LevelFlowTest, TheSuperComboHelpsOnlyAGoalOfMoneyOrCombos) {
  // The three rounds follow the goals of the level's successive sub-levels: dishes, money, combos.
  // The assertion on the goal stops the test if the definitions no longer have them in that order.
  for (const auto& [goal, helps] : {std::pair{"Dishes", false}, {"Money", true}, {"Combo", true}}) {
    Enter(Paris(0, 0));
    ASSERT_EQ(ToText(Level().CurSubLevelInfoTargets().at(0).Type), goal);
    EXPECT_EQ(Controller_Boosters::IsAvailableCurLevelBooster(BoosterName::SuperCombo), helps) << goal;
    EXPECT_TRUE(Controller_Boosters::IsAvailableCurLevelBooster(EcoFood)) << goal;
    Leave();
    // The round's level was left unfinished, which doesn't move it on. This win does, so the next
    // round meets the next goal.
    Win(Paris(0, 0));
  }
}

TEST_F(LevelFlowTest, ARestartOfTheLevelCostsNothing) {
  Enter(Paris(0, 0), {EcoFood});
  Level().RestartCurrentLevel();
  WaitFor("GameScene");
  // Both stakes are back: 5 lives and 3 boosters, as before the level was entered. Leaving in the
  // middle would have kept the life.
  EXPECT_EQ(Standing(), "0 0 100 5 3");
}

TEST_F(LevelFlowTest, AnEndlessBoosterIsActiveButNotUsedUp) {
  Boosters().ApplyEndless(EcoFood, 10);
  Enter(Paris(0, 0), {EcoFood});
  EXPECT_TRUE(Level().HasCurBooster(EcoFood) && Level().IsEndlessBoosterUse(EcoFood));
  // Bringing the endless booster into the level makes it active without counting as a use, so the
  // three uses below add up to exactly 3.
  EXPECT_EQ(Level().GetBoosterUseCount(EcoFood), 0);
  // Used from the buttons or bought in the lose offer, it counts each time.
  Level().UseBoosterInGame(EcoFood);
  Level().UseBoosterOnLose(EcoFood);
  Level().UseBoosterOnLose(EcoFood);
  EXPECT_EQ(Level().GetBoosterUseCount(EcoFood), 3);
  // The level report counts each use and marks the endless one; its skill table has every combo tier.
  const JsonValue report =
      *Controller_Statistics::Instance()->CreateJsonData(StatisticsGroups::Location | StatisticsGroups::Spend);
  EXPECT_EQ(report["spend"], JsonValue::parse(R"({"powerup": {"EcoFood": "3"}, "powerup_timed": {"EcoFood": "1"}})"));
  // The keys are compared in the order they are read. The expected list isn't alphabetical, so the
  // report has to keep the order in which they were put in.
  std::vector<std::string> skill;
  for (const auto& [key, value] : report["location"]["userskill"].items()) skill.push_back(key);
  EXPECT_EQ(skill, (std::vector<std::string>{"combo_tier1", "combo_tier2", "combo_tier3", "combo_earned",
                                             "combo_possible", "combo_multiplier"}));
  EXPECT_EQ(report["location"]["userskill"]["combo_tier1"], "0");
  End(false, 0);
  // This 3 is the stock, not the number of uses: three uses and a lost level have taken nothing
  // from it.
  EXPECT_EQ(Boosters().GetBoosterCount(EcoFood), 3);
}

TEST_F(LevelFlowTest, MisuseGetsItsErrorAndLeavesTheGameUsable) {
  // Errors of two kinds are checked here. A wrong level or sub-level throws before anything
  // changes, so the map opened by Choose is still active afterwards; a call at the wrong moment
  // only logs and is ignored.
  EXPECT_THROW(Choose(Paris(0, 9)), Exception_Incorrect_Level_Id);
  EXPECT_THROW(Controller_Map::Instance()->GoToSubLevel(Paris(0, 0), 3), IncorrectSubLevelIdException);
  EXPECT_THROW(Level().StartLevel({"Paris", 1, 0, LevelType::Grind}), Exception_Incorrect_Level_Id);
  EXPECT_THROW(Level().FinishLevel(true, false, false, nullptr), InvalidOperationException);
  EXPECT_TRUE(Controller_Map::Instance()->IsMapActive());
  Level().GoToMap();
  EXPECT_EQ(TakeErrors(), Texts{"Navigation: Controller_Level.GoToMap: Level isn't started!"});

  Enter(Paris(0, 0));
  // A second start during a running level is one logged error, and both the current and the last
  // level remain those of the first start.
  Level().StartLevel(Paris(0, 1));
  EXPECT_EQ(TakeErrors().size(), 1u);
  EXPECT_EQ(Level().CurLevelId(), Paris(0, 0));
  EXPECT_EQ(Level().LastLevelId(), Paris(0, 0));
}

TEST_F(LevelFlowTest, AMissingKitchenEndsInANoticeThatLeadsBackToTheLobby) {
  // Uses Choose and not Enter, since the kitchen of region 1 has no scene and waiting for it would
  // fail.
  Choose(Paris(1, 0));
  RunSeconds(2);
  EXPECT_FALSE(TakeErrors().empty());
  ASSERT_TRUE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Notice));
  EXPECT_GT(Get<Text>("Advice/Text")->GetText().size(), 10u);
  // Ok is tapped after the back key, so the notice has to be still there: it is the button that
  // leads out.
  RunScript("back");
  RunScript("tap Ok");
  WaitFor("GameScene");
  EXPECT_FALSE(Level().IsLevelActive() || Controller_Loading::Instance()->IsActive());
}

TEST_F(LevelFlowTest, AMissingUpgradesSceneEndsInANoticeThatLeadsBackToTheTownsMap) {
  Controller_Map::Instance()->SumulatorEnterMap("Paris");
  Controller_Map::Instance()->GoToUpgrade(_bistro);
  RunSeconds(2);
  EXPECT_FALSE(TakeErrors().empty());
  ASSERT_TRUE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Notice));
  RunScript("tap Ok");
  // The way out differs from that of a failed level: upgrades are opened from the town's map, so
  // the player returns to it and not to the lobby.
  WaitFor("Map_Paris");
  EXPECT_FALSE(Upgrades().IsUpgradesActive() || Controller_Loading::Instance()->IsActive());
  EXPECT_EQ(Controller_Map::Instance()->CurCityName(), "Paris");
}

TEST_F(LevelFlowTest, AGrindLevelChangesItsStepAndCostsNoLife) {
  Win(Paris(0, 0));
  const LevelId grind = Controller_Grind::Instance()->GetLevelId(_bistro);
  int opened = 0;
  LevelId openedLevel;
  // Counts the openings and keeps the level they name. Both matter, because closing the start
  // window must open the kitchen once and pass on the same level.
  EventManager::Subscribe<Kitchen_Open>(this, [&](const Kitchen_Open& e) {
    ++opened;
    openedLevel = e.KitchenLevelId;
  });
  Enter(grind);
  RunFrames(10);
  // The bare kitchen has no machines, so the generator has nothing to make its orders from.
  for (const std::string& error : TakeErrors()) EXPECT_THAT(error, testing::HasSubstr("SubLevel is invalid"));
  const Ref<Window_Start_Grind> start = FindComponent<Window_Start_Grind>();
  ASSERT_TRUE(start) << "a challenge waits for the player";
  EXPECT_EQ(opened, 0);
  start->Close();
  RunFrames(30);
  EXPECT_EQ(opened, 1) << "closing it opens the kitchen, once";
  EXPECT_EQ(openedLevel, grind) << "the opening names the level, as it does when no window waits";
  EXPECT_EQ(Level().CurLevelTipTimer(), Controller_Grind::Instance()->CurTipTimer());
  EXPECT_NE(Level().CurLevelTipTimer(), Controller_Defs::Instance()->Common().TipTimer.Time) << "its own tip time";
  // Copies the target instead of keeping the pointer, so that the old goal can be compared with
  // the one after the step has changed.
  const LevelTarget first = *Level().CurSubLevelInfoFirstTarget();
  Controller_Grind::Instance()->OnStepComplete(grind);
  EXPECT_NE(*Level().CurSubLevelInfoFirstTarget(), first);
  End(false, 30);
  RestartCooking();
  // The first win gives level 1 and spoon 101, and the grind adds its 30 gold although it was
  // lost. All 5 lives are there because a grind stakes none.
  EXPECT_EQ(Standing(), "1 30 101 5 3");
  // Differs from a level on the road: a lost grind still records its 30 as a score.
  EXPECT_EQ(Campaign().GetLevelMaxScore(grind), 30);
  EXPECT_THROW(Level().StartLevel(grind), IncorrectSubLevelIdException) << "it rests";
}

TEST_F(LevelFlowTest, NavigationWaitsForALoadingAndNeverInterruptsALevel) {
  Controller_Navigation& navigation = *Controller_Navigation::Instance();
  Enter(Paris(0, 0));
  // A running level turns the request down. Once it is finished, below, navigation may take the
  // player out of the same kitchen.
  EXPECT_FALSE(navigation.TryGoToLevel(Paris(0, 1)));
  End(true, 0);
  EXPECT_FALSE(navigation.TryGoTo(NavAction::ToCity("Rome"))) << "not opened";
  EXPECT_TRUE(navigation.TryGoTo(NavAction::ToRegion(_bistro)));
  // Stops in the middle of the first journey on purpose, so that the next wish comes while a
  // loading is running. It is accepted at once and carried out after that loading.
  RunScript("wait-for Loading_NewYork");
  // Rome was refused above as not opened. Completing both Paris regions and setting the campaign's
  // flag makes the same request valid.
  for (const int region : {0, 1}) Complete({"Paris", region});
  Campaign().SetFirstCityCompleted(true);
  EXPECT_TRUE(navigation.TryGoTo(NavAction::ToCity("Rome")));
  WaitFor("Map_Rome");
  EXPECT_EQ(Controller_Map::Instance()->CurCityName(), "Rome");
  EXPECT_FALSE(Level().IsLevelActive());
  // Carried out once: a later trip through the loading scene is not sent back there.
  ASSERT_TRUE(Controller_Map::Instance()->TryGoToCity("Paris"));
  WaitFor("Map_Paris");
  RunFrames(3);
  EXPECT_EQ(Controller_Map::Instance()->CurCityName(), "Paris");
}

TEST_F(LevelFlowTest, TheLobbyComesBackThroughTheLoadingSceneAndTheStartSceneDirectly) {
  Controller_Scenes& scenes = *Controller_Scenes::Instance();
  // Asking for the scene one is already in returns false and starts nothing. The forced call below
  // goes through the loading scene even though the lobby is already there.
  EXPECT_FALSE(scenes.GoToScene(SceneTypes::GameScene)) << "already there";
  EXPECT_FALSE(Controller_Loading::Instance()->IsActive());
  int popupsDropped = 0;
  const ListenerToken token = EventManager::Subscribe<DestroyViewPopup>(this, [&] { ++popupsDropped; });
  scenes.GoToDorrluneGameScene();
  // Removed before the frames of the journey run, so the count covers only what the call itself
  // sends.
  EventManager::Unsubscribe<DestroyViewPopup>(token);
  EXPECT_TRUE(Controller_Loading::Instance()->IsActive()) << "forced, so the lobby loads again";
  EXPECT_EQ(popupsDropped, 1) << "the lobby's popups go first";
  WaitFor("Loading_NewYork");
  WaitFor("GameScene");

  AddFile("test/Start.scene.xml", "<Scene/>");
  EXPECT_TRUE(scenes.GoToScene(SceneTypes::Start));
  EXPECT_FALSE(Controller_Loading::Instance()->IsActive());
  WaitFor("Start");
  EXPECT_FALSE(scenes.GoToStartScene()) << "already there";
}

// A journey elsewhere hides the lobby's views; asking for the lobby itself leaves them up.
TEST_F(LevelFlowTest, OnlyAJourneyAwayFromTheLobbyHidesItsViews) {
  Controller_Scenes& scenes = *Controller_Scenes::Instance();
  UIViewController::ShowViewWith("ItemInfo", {});
  RunFrames(30);
  ASSERT_TRUE(UIViewController::CheckView("ItemInfo"));
  EXPECT_FALSE(scenes.GoToScene(SceneTypes::GameScene));
  // Frames are run before looking, so a view that was on its way out would be gone by now.
  RunFrames(30);
  EXPECT_TRUE(UIViewController::CheckView("ItemInfo"));
  scenes.GoToScene(SceneTypes::Map_Paris);
  RunFrames(30);
  EXPECT_FALSE(UIViewController::CheckView("ItemInfo"));
  WaitFor("Map_Paris");
}

// The overlay over the scene being left shows the town's loading picture, and the event maps' own on the way to the
// basic event map.
TEST_F(LevelFlowTest, TheOverlayOfAJourneyShowsTheTownsPictureOrTheEventMapsOne) {
  AddFile("cooking/sprite_setups/extramap/ExtraMap.asset.xml",
          "<Setup_Sprite Helper_Loading='loading/helper_prague'/>");
  AddFile("test/ExtraMap_Basic.scene.xml", "<Scene><Object name='Map'><PlainMapStarter/></Object></Scene>");
  // The event maps' picture comes from this setup, so it is fetched and given some frames before
  // the first journey asks for it.
  Controller_Sprite_Setup::Instance()->TryDownload("ExtraMap");
  RunFrames(5);
  // Builds an overlay object with a picture below it and returns the picture. It starts switched
  // off, so finding it on proves that the journey set it. The overlay belongs to the scene being
  // left, so each journey gets a new one and the checks are made before waiting for the next
  // scene.
  const auto overlay = [] {
    const Ref<SceneObject> helper = SceneObject::Create("Overlay");
    helper->AddComponent<Helper_Loading>();
    const Ref<Image> picture =
        SceneObject::Create("Picture", Ref<Transform>(&helper->GetTransform()))->AddComponent<Image>();
    picture->SetEnabled(false);
    return picture;
  };
  Controller_Scenes& scenes = *Controller_Scenes::Instance();

  Ref<Image> picture = overlay();
  scenes.GoToScene(SceneTypes::ExtraMap_Basic, LoadingTypes::ExtraMap_Basic);
  EXPECT_TRUE(picture->IsEnabled());
  EXPECT_EQ(picture->GetSprite().Name(), "loading/helper_prague");
  WaitFor("ExtraMap_Basic");

  picture = overlay();
  scenes.GoToScene(SceneTypes::Map_Paris, LoadingTypes::Paris);
  EXPECT_EQ(picture->GetSprite().Name(), "loading/helper_newyork") << "Paris has none of its own";
  WaitFor("Map_Paris");

  // The food court's loading look is its own, so the overlay is left as it is.
  AddFile("test/ExtraMap_FoodCourt.scene.xml", "<Scene><Object name='Map'><PlainMapStarter/></Object></Scene>");
  picture = overlay();
  scenes.GoToScene(SceneTypes::ExtraMap_FoodCourt, LoadingTypes::ExtraMap_FoodCourt);
  EXPECT_FALSE(picture->IsEnabled());
  WaitFor("ExtraMap_FoodCourt");
}

TEST_F(LevelFlowTest, TheLoadingSceneShowsItsProgressAsAPercentAndABar) {
  Controller_Scenes::Instance()->GoToDorrluneGameScene();
  WaitFor("Loading_NewYork");
  const Ref<Text> label = Get<Text>("Bar/Label");
  const Ref<Slider> bar = Get<Slider>("Bar");
  // The values are fired by hand and read back with no frame in between, so the real loading can't
  // overwrite them. The percent is cut, not rounded: 0.999 shows as 99%. Going from 0.5 to 0.3
  // shows that the bar follows a smaller value too.
  for (const float progress : {0.5f, 0.3f, 0.999f}) {
    EventManager::Fire(Loading_SceneProgressChange{progress});
    EXPECT_EQ(label->GetText(), Format("{0}%", static_cast<int>(progress * 100)));
    EXPECT_FLOAT_EQ(bar->Value(), progress) << "it may move back";
  }
  WaitFor("GameScene");
}

// A download takes most of the bar, so it does not seem to stall; without one the scene's bundle and its load share it.
TEST(LoadingProgressTest, TheBarIsSharedAmongTheStagesByWhetherThereWasADownload) {
  // With a download the shares are 0.7 for the pack, 0.2 for the bundle and 0.1 for the load, so
  // half a pack gives 0.35. Without one the bundle and the load have 0.5 each, so 0.4 of the
  // bundle gives 0.2, and the pack's value of 1 counts for nothing.
  for (const auto& [hadPack, pack, bundle, load, total] : {std::tuple{true, 1.f, 0.f, 0.f, 0.7f},
                                                           {true, 1.f, 1.f, 0.f, 0.9f},
                                                           {true, 0.5f, 0.f, 0.f, 0.35f},
                                                           {true, 1.f, 1.f, 1.f, 1.f},
                                                           {false, 1.f, 1.f, 0.f, 0.5f},
                                                           {false, 1.f, 0.4f, 0.f, 0.2f},
                                                           {false, 1.f, 1.f, 1.f, 1.f}}) {
    EXPECT_FLOAT_EQ(Controller_Loading::TotalProgress(hadPack, pack, bundle, load), total)
        << hadPack << " " << pack << " " << bundle << " " << load;
  }
}

// Only a download larger than the threshold asks the player first.
TEST(LoadingProgressTest, OnlyADownloadPastTheThresholdNeedsLeave) {
  // Returns the excess over the limit, not the size: 130 against 100 is 30. A size equal to the
  // limit or below it gives 0, where a plain unsigned subtraction of 100 from 99 would wrap to a
  // huge number.
  EXPECT_EQ(Controller_Loading::SizeAboveThreshold(100, 100), 0u);
  EXPECT_EQ(Controller_Loading::SizeAboveThreshold(99, 100), 0u);
  EXPECT_EQ(Controller_Loading::SizeAboveThreshold(130, 100), 30u);
}

// A download that fails or is declined sends the player somewhere safe: from a kitchen, the level counts as lost and
// the lobby comes; from a town's map, its way out; from nowhere in particular, the start-up.
TEST_F(LevelFlowTest, AFailedDownloadSendsThePlayerSomewhereSafe) {
  Enter(Paris(0, 0));
  // Taken after the life has been staked, so an unchanged summary means the life was not given
  // back.
  const std::string before = Standing();
  Controller_Loading::Instance()->HandleDownloadError();
  WaitFor("GameScene");
  EXPECT_FALSE(Level().IsLevelActive());
  EXPECT_EQ(Standing(), before) << "lost: the staked life stays spent, nothing is won";
  EXPECT_EQ(_seen.Ends, (Texts{"pre", "end", "lose"}));

  Controller_Map::Instance()->StartMap("Paris");
  WaitFor("Map_Paris");
  ASSERT_TRUE(Controller_Map::Instance()->IsMapActive());
  Controller_Loading::Instance()->HandleDownloadError();
  RunSeconds(3);
  EXPECT_FALSE(Controller_Map::Instance()->IsMapActive());
  EXPECT_EQ(Scenes::Active().Name(), "Start");

  int startUps = 0;
  [[maybe_unused]] const ListenerToken token =
      EventManager::Subscribe<StartUp_Open>(this, [&](const StartUp_Open&) { ++startUps; });
  // No level and no map is open any more, so the failure has nothing to return to and asks for the
  // start-up once.
  Controller_Loading::Instance()->HandleDownloadError();
  RunSeconds(1);
  EXPECT_EQ(startUps, 1) << "nothing to go back to: the start-up";
}

TEST_F(LevelFlowTest, LoadingOutOfTurnAnswersNeutrallyAndASecondStartTakesTheNewTarget) {
  Controller_Loading& loading = *Controller_Loading::Instance();
  // Outside a loading each query logs an error and returns a harmless value: the loading scene's
  // type, size 0, no permission needed.
  EXPECT_EQ(loading.AfterSceneType(), SceneTypes::Loading);
  EXPECT_EQ(loading.DownloadSize(), 0u);
  EXPECT_FALSE(loading.IsNeedDownloadPermission());
  // Reports through its rejected promise alone. It adds no line to the error log, which is why the
  // list below has four entries for five calls.
  const Promise<BundleHandle> prepared = loading.PrepareForNextSceneLoading();
  ASSERT_TRUE(prepared.IsRejected());
  EXPECT_EQ(prepared.Error().Message(), "PrepareForNextSceneLoading: loading isn't active!");
  const Operation::Ptr context = Operation::New("Test", Tag_Cooking_Log::Loading);
  loading.LoadNextScene(context).Forget();
  EXPECT_TRUE(context->IsFailed());
  EXPECT_EQ(TakeErrors(),
            (Texts{"Loading: AfterSceneType: loading isn't active!", "Loading: DownloadSize: loading isn't active!",
                   "Loading: IsNeedDownloadPermission: loading isn't active!",
                   "Loading: Test: failed: 'LoadNextScene: loading isn't active!'."}));

  Controller_Map::Instance()->StartMap("Paris");
  ASSERT_EQ(loading.AfterSceneType(), SceneTypes::Map_Paris);
  // A second start is logged but not ignored: the loading under way changes its target, so the
  // player arrives in Rome and not in Paris.
  loading.StartLoading(SceneTypes::Map_Rome);
  EXPECT_EQ(TakeErrors(), Texts{"Loading: StartLoading: loading already started!"});
  WaitFor("Map_Rome");
  EXPECT_FALSE(loading.IsActive());
  EXPECT_FLOAT_EQ(_seen.Progress.back(), 1);
}

TEST_F(LevelFlowTest, TheSceneBeingLeftAnswersNoBackKey) {
  // A restless player asks for the lobby, then presses back before the scene is gone.
  int backs = 0;
  // If the key were heard, the callback would also start a journey to Paris, so the checks at the
  // end would show a map or a loading still active.
  BackButton::AddCallback({this, [&] { ++backs, Controller_Map::Instance()->StartMap("Paris"); }});
  Controller_Scenes::Instance()->GoToDorrluneGameScene();
  RunScript("back");
  EXPECT_EQ(backs, 0);
  WaitFor("GameScene");
  EXPECT_FALSE(Controller_Loading::Instance()->IsActive());
  EXPECT_FALSE(Controller_Map::Instance()->IsMapActive());
}

TEST_F(LevelFlowTest, EveryMoveFromAClosedMapOnlyLogsAndAStartedLevelClosesIt) {
  Controller_Map& map = *Controller_Map::Instance();
  Controller_World_Map& world = *Controller_World_Map::Instance();
  // These nine calls and the nine messages below are in the same order. Each logs under its own
  // name and returns, so a closed map costs one error per call and no exception.
  map.GoToSubLevel(Paris(0, 0), 1);
  map.GoToUpgrade(_bistro);
  map.GoToWorldMap();
  map.GoToMap("Rome");
  map.GoToStart(false);
  map.GoToStartUp();
  world.GoToStart();
  world.GoToCityMap("Rome");
  world.GoToStartUp();
  EXPECT_EQ(TakeErrors(), (Texts{"Navigation: Controller_Map.GoToSubLevel: Map isn't started!",
                                 "Navigation: Controller_Map.GoToUpgrade: Map isn't started!",
                                 "Navigation: Controller_Map.GoToWorldMap: Map isn't started!",
                                 "Navigation: Controller_Map.GoToMap: Map isn't started!",
                                 "Navigation: Controller_Map.GoToStart: Map isn't started!",
                                 "Navigation: Controller_Map.GoToStartUp: Map isn't started!",
                                 "Navigation: Controller_World_Map.GoToStart: WorldMap isn't started!",
                                 "Navigation: Controller_World_Map.GoToCityMap: WorldMap isn't started!",
                                 "Navigation: Controller_World_Map.GoToStartUp: WorldMap isn't started!"}));
  EXPECT_THROW(map.StartMap("Atlantis"), ArgumentException);
  EXPECT_FALSE(map.IsMapActive());
  // A town of the campaign without a map scene of its own is not an error: nothing opens.
  map.StartMap("Dummy");
  EXPECT_FALSE(map.IsMapActive() || Controller_Loading::Instance()->IsActive());
  EXPECT_EQ(TakeErrors(), Texts{});
  // The same unknown name that makes StartMap throw gives a plain false here.
  EXPECT_FALSE(map.TryGoToCity("Atlantis"));

  // Only an open map is asked for, not that of the level's own town.
  map.SumulatorEnterMap("Rome");
  map.SumulatorEnterMap("Paris");
  EXPECT_EQ(map.CurCityName(), "Rome");
  map.GoToLevel(Paris(0, 0));
  EXPECT_FALSE(map.IsMapActive());
  // The first GoToLevel has closed the map, so this repeated request only logs. The loading
  // already begun goes on and reaches the kitchen.
  map.GoToLevel(Paris(0, 0));
  EXPECT_EQ(TakeErrors(), Texts{"Navigation: Controller_Map.GoToLevel: Map isn't started!"});
  WaitFor("Kitchen_Paris_0");
  EXPECT_EQ(Level().CurLevelId(), Paris(0, 0));
}

/// Every completed level of a region may come back to be played again.
class ReplayFlowTest : public LevelFlowTest {
 protected:
  // Offers are allowed after each completed level, one level at a time, so a single completed
  // level is enough to get a predictable offer.
  ReplayFlowTest() : LevelFlowTest("<replay every_complete_levels='1' max_rand_levels='1'/>") {}
};

TEST_F(ReplayFlowTest, ALevelOfferedAgainIsPlayedFromTheMapAsAnExtraShift) {
  // The level is won three times before the offer is generated; the assertion below makes sure it
  // really is on offer before it is played.
  CampaignTest::Win(Paris(0, 0), 3);
  Controller_Replay::Instance()->TryGenerateLevels();
  ASSERT_TRUE(Controller_Replay::Instance()->IsReplayableLevel(Paris(0, 0)));
  Enter(Paris(0, 0));
  EXPECT_TRUE(Level().IsLevelExtraShift());
  End(true, 0);
  Leave();
  Enter(Paris(0, 1));
  EXPECT_FALSE(Level().IsLevelExtraShift()) << "a level on the road ahead";
}

TEST_F(LevelFlowTest, NavigationOnTheTownsOwnMapOnlyLooksAndATutorialHoldsEveryWish) {
  Controller_Navigation& navigation = *Controller_Navigation::Instance();
  Controller_Map::Instance()->StartMap("Paris");
  WaitFor("Map_Paris");
  // On the town's own map a wish for one of its regions or levels succeeds without a loading, so
  // true doesn't mean that a scene change is coming.
  EXPECT_TRUE(navigation.TryGoToRegion({"Paris", 1}));
  EXPECT_TRUE(navigation.TryGoTo(NavAction::ToLevel(Paris(0, 2))));
  EXPECT_FALSE(Controller_Loading::Instance()->IsActive()) << "the map stays";

  ASSERT_TRUE(Controller_Tutorial::Instance()->TryBeginTutorial("Drill"));
  EXPECT_FALSE(navigation.TryGoTo(NavAction::ToRegion(_bistro)));
  EXPECT_FALSE(navigation.TryGoToRegion(_bistro));
  EXPECT_FALSE(navigation.TryGoTo(NavAction::ToCity("Paris")));
  EXPECT_FALSE(navigation.TryGoToLevel(Paris(0, 0)));
  // Ends the lesson. The wishes refused during it are dropped, not kept for later, so the map must
  // still be Paris with no loading running.
  Controller_Tutorial::Instance()->EmitEvent("skip");
  RunFrames(3);
  EXPECT_EQ(Controller_Map::Instance()->CurCityName(), "Paris");
  EXPECT_FALSE(Controller_Loading::Instance()->IsActive()) << "nothing was left waiting";
}

// An opened notification leads to the town its action names, from anywhere but a kitchen; an empty one does nothing.
TEST_F(LevelFlowTest, ANotificationsActionLeadsToItsTownButNeverOutOfAKitchen) {
  for (const int region : {0, 1}) Complete({"Paris", region});
  Campaign().SetFirstCityCompleted(true);
  Controller_Map::Instance()->StartMap("Paris");
  WaitFor("Map_Paris");
  Controller_Notifications& notes = *Controller_Notifications::Instance();
  notes.PerformNotificationAction("");
  RunFrames(30);
  EXPECT_FALSE(Controller_Loading::Instance()->IsActive());
  notes.PerformNotificationAction(NavAction::ToCity("Rome").ToString());
  WaitFor("Map_Rome");
  EXPECT_EQ(Controller_Map::Instance()->CurCityName(), "Rome");

  Enter(Paris(0, 0));
  End(true, 0);
  // The level is finished, and a direct TryGoTo could leave from here. The notification's action
  // is stricter and stays out of the way as long as a kitchen is up.
  notes.PerformNotificationAction(NavAction::ToCity("Rome").ToString());
  RunFrames(60);
  EXPECT_TRUE(Starter_Kitchen::Instance()) << "the finished level is left only by its own buttons";
  EXPECT_FALSE(Controller_Loading::Instance()->IsActive());
}

// A region of another town opens that town's map, and once it has started the camera jumps to the region's cafe;
// a lesson begun meanwhile keeps the camera where it was.
TEST_F(LevelFlowTest, NavigationToAnotherTownLooksAtTheCafeUnlessALessonBeganMeanwhile) {
  // Replaces Rome's bare map with one that has a scrolling camera and a cafe far along the road,
  // so a jump to the cafe is clearly told apart from the starting position.
  AddFile("test/Map_Rome.scene.xml", R"(<Scene><Object name='Map'><PlainMapStarter/></Object><Object name="Rig">
      <Object name="Cam" at="540 0 -10"><Camera OrthographicSize="960"/><Scroll_Camera Controller="@Road"/><Map_Centering/></Object>
      <Object name="Road" size="8000 1920" pivot="0 0.5"><Canvas Mode="World" Camera="@Cam"/>
        <Controller_Camera_Scroll Content="@."/><HitArea/>
        <Object anchor="left" at="3000 0"><Cafe RegionIndex="0"/></Object></Object></Object></Scene>)");
  for (const int region : {0, 1}) Complete({"Paris", region});
  Campaign().SetFirstCityCompleted(true);
  Controller_Navigation& navigation = *Controller_Navigation::Instance();
  Controller_Map::Instance()->StartMap("Paris");
  for (const bool lesson : {false, true}) {
    WaitFor("Map_Paris");
    ASSERT_TRUE(navigation.TryGoToRegion({"Rome", 0})) << lesson;
    // The lesson begins after the journey was accepted and before Rome's map has started, which is
    // the gap in which the pending look must be given up.
    if (lesson) ASSERT_TRUE(Controller_Tutorial::Instance()->TryBeginTutorial("Drill"));
    WaitFor("Map_Rome");
    const Ref<Cafe> cafe = MapStarter::FindCafeForRegion({"Rome", 0});
    ASSERT_TRUE(cafe);
    const float atCafe = cafe->GetTransform().Position().x + cafe->CenterOffset;
    // One check for both rounds: the camera must be within 1 of the cafe's centre without a
    // lesson, and must not be there with one.
    EXPECT_EQ(std::abs(Map_Centering::GetCameraPosition() - atCafe) < 1, !lesson) << Map_Centering::GetCameraPosition();
    // Ends the lesson, which would otherwise hold back later wishes, and the next line returns to
    // Paris, where each round begins.
    if (lesson) Controller_Tutorial::Instance()->EmitEvent("skip");
    Controller_Map::Instance()->TryGoToCity("Paris");
  }
}

TEST_F(LevelFlowTest, ASceneListenerRunsOnceAndMayAskForTheNextTime) {
  using enum SceneEventTypes;
  Controller_Scenes& scenes = *Controller_Scenes::Instance();
  std::string heard;
  // A listener is removed when it runs. The one it adds meanwhile waits for the next emission, so
  // the three emissions give "ab", "c" and nothing, each closed by a bar: "ab|c||".
  scenes.Subscribe(SceneTypes::Kitchen, Start, [&] {
    heard += "a";
    scenes.Subscribe(SceneTypes::Kitchen, Start, [&] { heard += "c"; });
  });
  scenes.Subscribe(SceneTypes::Kitchen, Start, [&] { heard += "b"; });
  // Another event of the kitchen and the same event of another scene reach none of the listeners,
  // which are kept by scene type and event together.
  scenes.EmitEvent(SceneTypes::Kitchen, PostStart);
  scenes.EmitEvent(SceneTypes::Map, Start);
  for (int i = 0; i < 3; ++i) scenes.EmitEvent(SceneTypes::Kitchen, Start), heard += "|";
  EXPECT_EQ(heard, "ab|c||");

  // A listener that fails stops those after it, and the starter hears of the failure; none of them runs again.
  scenes.Subscribe(SceneTypes::Map, PostStart2, [] { throw std::runtime_error("broken"); });
  scenes.Subscribe(SceneTypes::Map, PostStart2, [&] { heard += "d"; });
  EXPECT_THROW(scenes.EmitEvent(SceneTypes::Map, PostStart2), std::runtime_error);
  // Neither the failed listener nor the one behind it is left: this second emission doesn't throw
  // and adds no "d".
  scenes.EmitEvent(SceneTypes::Map, PostStart2);
  EXPECT_EQ(heard, "ab|c||");
}

TEST_F(LevelFlowTest, TheCommonSceneJoinsTheKitchenBeforeItStarts) {
  AddFile("cooking/common/kitchen_scene/Kitchen_Common.scene.xml", "<Scene><Object name='Stage'/></Scene>");
  // The definitions are handed out as const, so the cast is what lets the test name a scene for
  // one bundle. The search result is used without a check, which requires a bundle of that name in
  // the definitions.
  auto& bundles = const_cast<DefsConfig&>(Controller_Defs::Instance()->Defs()).Bundles;
  std::ranges::find(bundles, "common_kitchen_scene", &BundleInfo::Name)->Scenes = {{"Kitchen_Common"}};
  bool wasThere = false;
  // Looks at the moment of the kitchen's Start event, not after Enter, when a scene that joined
  // too late would be there as well. It subscribes first because Enter runs the whole loading.
  Controller_Scenes::Instance()->Subscribe(SceneTypes::Kitchen, SceneEventTypes::Start,
                                           [&] { wasThere = static_cast<bool>(Scenes::Find("Kitchen_Common")); });
  Enter(Paris(0, 0));
  EXPECT_TRUE(wasThere);
}

}  // namespace
