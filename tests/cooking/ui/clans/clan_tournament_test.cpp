/*
 * Takes a clan tournament from its schedule through its start, its points and its end to the paid
 * prize, and checks the controller, the server's boards and the windows, map button and kitchen
 * panel that show it. Most tests join a clan, move the clock past the start and let the configs be
 * read again; a won level then becomes a post to the server. Skipping 48 hours ends the cup, and a
 * result written into the clan's row reaches the game when the clan is read again. The controllers
 * are shared instances, so the order of joining, skipping and reading matters.
 */
#include <optional>

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "backend/braincloud/braincloud_connectors.h"
#include "backend/braincloud/leaderboard_service.h"
#include "base/format.h"
#include "base/json.h"
#include "base/strings.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/ui/show_lose_from_limit.h"
#include "cooking/kitchen/ui/stage_ui.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/config/tournament_configs.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/state/live_ops/timed_events.h"
#include "cooking/state/messaging/controller_notifications.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/messaging/notification.h"
#include "cooking/state/model/level_stats.h"
#include "cooking/state/social/controller_clans.h"
#include "cooking/state/social/controller_clans_tournaments.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/clans/clan_rating.h"
#include "cooking/ui/clans/clan_tournament_windows.h"
#include "cooking/ui/clans/clan_windows.h"
#include "cooking/ui/common_windows/window_notice.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "cooking/ui/window_events/event_live_ops_windows.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/content/resources.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/clan_events.h"
#include "events/level_events.h"
#include "events/map_events.h"
#include "framework/events/event_manager.h"
#include "framework/xml/xml_document.h"
#include "platform/database.h"
#include "platform/local_notifications.h"
#include "support/clan_ui_test.h"
#include "support/collect_items.h"
#include "support/profile_writes.h"

namespace {

/// The clock starts on 2027-01-04 10:00, two hours before Cup. The first four places pay in league 1; league 2 pays its
/// first.
constexpr const char* Config = R"xml(<root>
  <common unlock_level="(NewYork,1,10)"/>
  <tournaments>
    <tournament name="Cup" start="2027-01-04 12-00" duration="48" target="dishes" enabled="true" group_size="20">
      <league_rewards>
        <league league="1"><rewards>
          <reward place="1"><reward real="40"/></reward>
          <reward place="2"><reward real="20"/></reward>
          <reward place="3"><reward real="10"/></reward>
          <reward place="4"><reward real="5"/></reward>
        </rewards></league>
        <league league="2"><rewards><reward place="1"><reward real="80"/></reward></rewards></league>
      </league_rewards>
    </tournament>
  </tournaments>
</root>)xml";

// The server script that takes clan points. PostedPoints() recognises posts by this name, and one
// test runs the script directly with arguments of its own.
constexpr const char* PostScript = "clanevent/PostGroupEventScores_Competitive";

/// A player past the tournament's level, in the lobby (or with the cooking state alone, for a town map to be opened),
/// with the clan tournament of Config.
class ClanTournamentTest : public ClanUiTest {
 protected:
  // The profile stands at level 11 with level 10 finished, just past the unlock level
  // (NewYork,1,10) of Config. The config file is added before the game starts so that the start
  // already reads it.
  explicit ClanTournamentTest(bool inLobby = true) {
    AddFile("Configs/Events/ClansTournamentsConfig.xml", Config);
    const std::string profile =
        R"({"CookSaveData":"<root><tutorial><tutorial name=\"Story\" value=\"true\"/></tutorial>)"
        R"(<progress city=\"NewYork\" region=\"1\" level=\"11\" finish_city=\"NewYork\" finish_region=\"1\" )"
        R"(finish_level=\"10\" finish_sublevel=\"0\" unlocked_max_city=\"NewYork\" unlocked_max_region=\"1\" )"
        R"(unlocked_max_level=\"11\" started_max_city=\"NewYork\" started_max_region=\"1\" started_max_level=\"11\" )"
        R"(total_winCount=\"21\"></progress></root>"})";
    // The lobby opens the whole game scene; without it the cooking state alone starts and a test
    // brings its own map.
    inLobby ? OpenGameScene(profile) : StartCooking(profile);
    RunSeconds(3);
  }

  static Controller_Balance& Balance() { return *Controller_Balance::Instance(); }
  static Controller_Clans_Tournaments& Cup() { return *Controller_Clans_Tournaments::Instance(); }

  // A part counts as shown when it exists and it and its parents are active. A path that finds
  // nothing gives false too, so an EXPECT_FALSE on a misspelt path would pass unnoticed.
  static bool IsShownPart(Component& window, std::string_view path) {
    const Ref<Transform> found = window.GetTransform().Find(path);
    return found && found->GetObject().IsActiveInHierarchy();
  }

  // The cached list is looked up by its search arguments, so both calls must name the same ones.
  // Ids come in the order of the cached list.
  std::vector<std::string> OpenClanIds() {
    Wait(Clans().RequestAvailableClans("", "", true, 1, 20, true));
    std::vector<std::string> ids;
    for (const auto& clan : Clans().GetCachedAvailableClans("", "", true, 1, 20, true)) ids.push_back(clan->GroupId);
    return ids;
  }

  /// Joins an open clan before the tournament begins; the next look at the configs starts it.
  std::string JoinAndStart() {
    // Ten o'clock plus three hours is 13:00, one hour into the cup. Joining first makes this clan
    // the one recorded at the start, and points count for that clan alone.
    const std::string id = OpenClanIds().front();
    Wait(Clans().JoinClan(id));
    Skip(TimeSpan::FromHours(3));
    State().TryRefreshConfigs();
    RunSeconds(3);
    return id;
  }

  // Reports a won level through the event, without playing one. `clanPoints` is the level's clan
  // score, and the seconds run afterwards give the post time to go out and be answered.
  static void WinLevel(int clanPoints) {
    auto stats = std::make_shared<LevelStats>();
    stats->ClansTournamentScore = clanPoints;
    EventManager::Fire(Level_Win{SubLevelId(LevelId("NewYork", 1, 11), 0), stats});
    RunSeconds(3);
  }

  /// The script data of every posted clan point.
  std::vector<JsonValue> PostedPoints() const {
    // The posts are gathered from the requests recorded since the test began, so a count covers
    // the whole test and not just the last win.
    std::vector<JsonValue> posts;
    for (const HttpRequest& request : _http.Requests) {
      // The plain text search spares parsing requests of other kinds. A packet can carry several
      // messages, so each one's script name is still checked below.
      if (request.Body.find(PostScript) == std::string::npos) continue;
      const JsonValue packet = ParseJson(request.Body);
      for (const JsonValue& message : packet["messages"]) {
        const JsonValue& data = message["data"];
        if (data.value("scriptName", "") != PostScript) continue;
        const JsonValue script = data["scriptData"];
        // The script's data may come as an object or as a string holding JSON; both end up as an
        // object here.
        posts.push_back(script.is_string() ? ParseJson(script.get<std::string>()) : script);
      }
    }
    return posts;
  }

  /// The server ends the cup with the clan second in league 1.
  void FinishCupSecond(const std::string& clan) {
    // Works on the server's own row, so the game still holds its older copy until the clan is read
    // again. League 1 pays 20 for place 2, the sum the prize tests look for.
    JsonValue data = GroupData(clan);
    data["event_metadata"]["league"] = 1;
    data["event_metadata"]["events"]["Cup"]["status"] = "Finished";
    data["event_metadata"]["events"]["Cup"]["place"] = 2;
    SetGroupData(clan, data);
  }

  /// The same, then a map visit once the clan's data is read again.
  void FinishCupSecondAndOpenMap(const std::string& clan) {
    FinishCupSecond(clan);
    Wait(Clans().ReadClanInfo(clan));  // as the map's clans button does
    EventManager::Fire(Map_Open{});
    RunSeconds(2);
  }

  // The clan must have a row: the result is used without a check for an empty one.
  JsonValue GroupData(const std::string& id) {
    const auto row = _http.Services.Store().QueryRow("SELECT data FROM bc_groups WHERE group_id = ?", {id});
    return ParseJson((*row)[0].Text());
  }
  // The version goes up along with the data, as it would for a change the server made itself.
  void SetGroupData(const std::string& id, const JsonValue& data) {
    _http.Services.Store().Execute("UPDATE bc_groups SET data = ?, version = version + 1 WHERE group_id = ?",
                                   {DumpJson(data), id});
  }
};

// Follows one cup from its first points to its board. The count of posts is the thread: it reaches
// 1 with the first win and must stay there through a level without points, a waiting older prize
// and a change of clan.
TEST_F(ClanTournamentTest, ThreeClanPointsArePostedAndCountedOnlyForTheClanTheTournamentStartedWith) {
  const std::string clan = JoinAndStart();
  ASSERT_TRUE(Cup().IsEventActiveLocal());
  EXPECT_EQ(Cup().CurrentTournamentName(), "Cup");
  EXPECT_EQ(Cup().PlayerClanAtStartMoment(), clan);
  // Being seated comes before any points: the status is Prepared until the first post turns it to
  // Started, which is checked after the win.
  const auto* prepared = Cup().TryGetCurrentTournamentFromCloud();
  ASSERT_TRUE(prepared) << "the clan is seated in the run's board";
  EXPECT_EQ(prepared->status, Dto::GroupEventStatus::Prepared);
  EXPECT_EQ(prepared->group_leaderboard, "CompetitiveClanEvent_Cup_1");

  WinLevel(3);
  // One win gives one post, carrying the level's 3 points, the cup's name and the clan recorded at
  // the start.
  auto posts = PostedPoints();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0]["score"], 3);
  EXPECT_EQ(posts[0]["event_name"], "Cup");
  EXPECT_EQ(posts[0]["group_id"], clan);
  EXPECT_EQ(Cup().CurPlayerTournamentScore(), 3);
  ASSERT_TRUE(Cup().TryGetCurrentTournamentFromCloud());
  EXPECT_EQ(Cup().TryGetCurrentTournamentFromCloud()->status, Dto::GroupEventStatus::Started);
  WinLevel(0);
  EXPECT_EQ(PostedPoints().size(), 1u) << "a level without points posts nothing";

  // While an earlier cup's prize waits, a running cup's points are held back until it is claimed.
  Controller_Clans_Tournaments::State waiting = Cup().SavedState();
  // A completed event with points above zero is one whose prize still waits; zero means nothing is
  // left to claim. Five points on "Old" are therefore enough to hold the running cup back.
  waiting.CompletedEvents["Old"] = 5;
  Cup().Load(XmlDocument::CreateFrom(waiting).Root());
  WinLevel(3);
  EXPECT_EQ(PostedPoints().size(), 1u);
  waiting.CompletedEvents["Old"] = 0;
  // This loads the record copied before the held-back win, so the cup's own score is 3 again
  // whatever that win did to it.
  Cup().Load(XmlDocument::CreateFrom(waiting).Root());

  // The statistics' table of the cup.
  Controller_Statistics& stats = *Controller_Statistics::Instance();
  stats.ClansTournamentPostScores();
  // The end time is the start plus the 48 hours of the schedule, and the player's score is the 3
  // points of the one win that was posted.
  const JsonValue table = ParseJson(stats.LastEvent().Json)["crew_tournament"];
  EXPECT_EQ(table["name"], "Cup");
  EXPECT_EQ(table["id"], clan);
  EXPECT_EQ(table["league_id"], "1");
  EXPECT_EQ(table["player_score"], 3);
  EXPECT_EQ(table["start_time"], "2027-01-04 12:00:00");
  EXPECT_EQ(table["end_time"], "2027-01-06 12:00:00");

  // Another clan since the start: its points would be another clan's, so none go.
  Wait(Clans().LeaveClan(clan));
  // The list may still hold the clan just left, so another one is looked for by id. Joining the
  // same clan again would make the points valid and the check below worthless.
  const auto others = OpenClanIds();
  const auto other = std::ranges::find_if(others, [&](const std::string& id) { return id != clan; });
  ASSERT_NE(other, others.end());
  Wait(Clans().JoinClan(*other));
  Wait(Clans().ReadClanInfo(*other));
  // The new clan differs from PlayerClanAtStartMoment(), so neither the number of posts nor the
  // player's score moves from 1 and 3.
  WinLevel(3);
  EXPECT_EQ(PostedPoints().size(), 1u);
  EXPECT_EQ(Cup().CurPlayerTournamentScore(), 3);

  // The board first asks for the cup's name, once.
  MapStarter::OpenClansWindow_Tournament_Rating();
  // The first call leads to the window that asks for the name. After its OK,
  // NeedShowWindow_Login() is false and the same call opens the rating.
  const Ref<Window_Clans_Tournament_Login> login = Shown<Window_Clans_Tournament_Login>();
  ASSERT_TRUE(login);
  // It shows the name the boards will show, and the dice draws another, which becomes the player's.
  const Ref<Text> name = login->GetTransform().Find("Page/Panel/Body/Name/Label")->GetComponent<Text>();
  // The name is kept before the dice is clicked, so that both the label and the user's record can
  // be seen to have changed and to agree with each other.
  const std::string first = Controller_Social::Instance()->CurrentUser().DisplayName;
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(name->GetText(), first);
  EXPECT_FALSE(IsShownPart(*login, "Page/Panel/Body/Gold")) << "no premium pass";
  login->GetTransform().Find("Page/Panel/Body/Name/Dice")->GetComponent<Button>()->Click();
  RunFrames(2);
  EXPECT_NE(name->GetText(), first);
  EXPECT_EQ(name->GetText(), Controller_Social::Instance()->CurrentUser().DisplayName);
  login->GetTransform().Find("Page/Panel/Body/Ok")->GetComponent<Button>()->Click();
  RunFrames(30);
  EXPECT_FALSE(Cup().NeedShowWindow_Login());
  MapStarter::OpenClansWindow_Tournament_Rating();
  const Ref<Window_Clans_Tournaments_Rating> rating = Shown<Window_Clans_Tournaments_Rating>();
  ASSERT_TRUE(rating);
  // The player has changed clans since the start, so the board carries its late note instead of
  // the target and has no prize to claim.
  EXPECT_TRUE(IsShownPart(*rating, "Page/Panel/Body/Late"));
  EXPECT_FALSE(IsShownPart(*rating, "Page/Panel/Body/Target"));
  EXPECT_FALSE(IsShownPart(*rating, "Page/Panel/Body/Claim"));
  rating->GetTransform().Find("Page/Panel/Body/Help")->GetComponent<Button>()->Click();
  EXPECT_TRUE(Shown<Window_Clans_Tournaments_Help>()) << "the board's help";
}

// In a kitchen while the clan's cup runs, the stage (which the common scene hands to the kitchen's own canvas) shows
// the cup's panel rather than the player's own tournament's, and counts the level's clan points as they come.
TEST_F(ClanTournamentTest, TheStageCountsTheLevelsPointsForTheClansCup) {
  // The cup must be running before the kitchen is entered, as the stage is then expected to come
  // up with the cup's panel.
  JoinAndStart();
  ASSERT_TRUE(Cup().IsEventActiveLocal());
  Controller_Map::Instance()->SumulatorEnterMap("NewYork");
  Controller_Map::Instance()->GoToLevel(LevelId("NewYork", 1, 11), {});
  // The script waits for the kitchen's scene to appear and then a little longer, so that the stage
  // has moved to the kitchen's canvas before it is looked up.
  RunScript("wait-for Kitchen_NewYork_1 30\nwait 3");
  const Ref<StageUI> stage = FindComponent<StageUI>();
  ASSERT_TRUE(stage);
  const Starter_Kitchen& kitchen = *Starter_Kitchen::Instance();
  ASSERT_TRUE(kitchen.UICanvas);
  EXPECT_EQ(stage->GetTransform().Parent(), kitchen.UICanvas);
  // The lookup includes inactive objects, since this window may be hidden while the level is
  // running.
  EXPECT_EQ(FindComponent<Show_Lose_From_Limit>(Inactive::Include)->GetTransform().Parent(), kitchen.UICanvas);
  // Siblings are drawn in order, so index 1 puts the stage right after the timer; a kitchen
  // without a timer has the stage first, at 0.
  EXPECT_EQ(stage->GetTransform().SiblingIndex(), kitchen.TimerRoot ? 1 : 0) << "under the kitchen's own timer";
  EXPECT_TRUE(stage->ClansTournamentRoot->IsActiveSelf());
  EXPECT_FALSE(stage->TournamentRoot->IsActiveSelf());
  EXPECT_EQ(stage->ClansTournamentScores->GetText(), "0");
  // One call adds one point to the running level, so the text goes from "0" to "1" after the next
  // frame without a win being reported.
  Starter_Kitchen::Instance()->CurStats()->AddClansTournamentScore();
  RunFrames(1);
  EXPECT_EQ(stage->ClansTournamentScores->GetText(), "1");
  TakeErrors();
}

// A join while the clan's tournament has started reads the clan again and then tells the tournament's state; with
// no tournament started, a join tells nothing.
TEST_F(ClanTournamentTest, AJoinDuringAStartedTournamentRereadsTheClanThenTellsItsState) {
  // Adding the flag counts just the changes that came from reading the clan, as false adds 0.
  int told = 0;
  const ListenerToken state = EventManager::Subscribe<ClansTournament_StateChanged>(
      this, [&](const ClansTournament_StateChanged& e) { told += e.StateChangedByClanInfo; });
  // No tournament has started in the clan's data, so this first join is the case that must stay
  // silent.
  ASSERT_FALSE(Cup().IsEventActiveInCloud());
  EventManager::Fire(Clans_Join{});
  RunSeconds(2);
  EXPECT_EQ(told, 0);
  JoinAndStart();
  WinLevel(3);  // the clan's first points start its tournament
  RunSeconds(1);
  ASSERT_TRUE(Cup().IsEventActiveInCloud());
  // Joining and winning above may already have told the state, so the count starts again before
  // the join under test.
  told = 0;
  EventManager::Fire(Clans_Join{});
  RunSeconds(2);
  // The listener writes to a local variable, so it has to be gone before the test returns.
  EventManager::Unsubscribe<ClansTournament_StateChanged>(state);
  EXPECT_EQ(told, 1);
}

// Checks both which events a running-out cup sends and their order. By the time the state change
// is told the cup must already be inactive, so listeners that ask the controller see the finished
// state.
TEST_F(ClanTournamentTest, ATournamentWhoseTimeRunsOutTellsItsEndThenALastTickOfNothingLeft) {
  JoinAndStart();
  ASSERT_TRUE(Cup().IsEventActiveLocal());
  std::vector<std::string> heard;
  const ListenerToken state =
      EventManager::Subscribe<ClansTournament_StateChanged>(this, [&](const ClansTournament_StateChanged& e) {
        // Changes that come from reading the clan can arrive at their own time and would disturb
        // the order, so they are left out.
        if (!e.StateChangedByClanInfo) heard.push_back(Cup().IsEventActiveLocal() ? "state, running" : "state, over");
      });
  const ListenerToken end = EventManager::Subscribe<ClansTournament_EndEvent>(
      this, [&](const ClansTournament_EndEvent&) { heard.push_back("end"); });
  const ListenerToken timer =
      EventManager::Subscribe<ClansTournament_TimerChange>(this, [&](const ClansTournament_TimerChange& e) {
        // A tick with time left and the last one with none are written down differently, so a tick
        // that still promised time after the end would show in the list.
        heard.push_back(e.Timer.Span.TotalSeconds() > 0 ? "tick" : "tick 0");
      });
  // From 13:00 on the first day this leads to 13:00 two days later, an hour past the end at 12:00.
  Skip(TimeSpan::FromHours(48));
  RunSeconds(2);
  EventManager::Unsubscribe<ClansTournament_StateChanged>(state);
  EventManager::Unsubscribe<ClansTournament_EndEvent>(end);
  EventManager::Unsubscribe<ClansTournament_TimerChange>(timer);
  EXPECT_THAT(heard, testing::ElementsAre("state, over", "end", "tick 0")) << "and no tick once it is over";
}

// A schedule that now names another tournament for the same days ends the recorded one, then starts the new one once
// the player's clans are fetched.
TEST_F(ClanTournamentTest, ATournamentReplacedInTheScheduleEndsBeforeTheNewOneStarts) {
  // The recorded cup is named "Cup" before the schedule changes; everything heard below is
  // measured against that.
  JoinAndStart();
  ASSERT_EQ(Cup().SavedState().Info_Event_Progress.Name, "Cup");
  std::vector<std::string> heard;
  const ListenerToken state =
      EventManager::Subscribe<ClansTournament_StateChanged>(this, [&](const ClansTournament_StateChanged& e) {
        // The recorded name at the moment of the event is part of the entry: an empty one means
        // the old cup has been cleared and the new one is not yet recorded.
        if (!e.StateChangedByClanInfo) heard.push_back("state " + Cup().SavedState().Info_Event_Progress.Name);
      });
  const ListenerToken end = EventManager::Subscribe<ClansTournament_EndEvent>(
      this, [&](const ClansTournament_EndEvent&) { heard.push_back("end"); });
  std::string renamed = Config;
  // The 10 characters replaced are name="Cup" in full. The dates stay as they were, so the
  // schedule differs by name alone.
  renamed.replace(renamed.find("name=\"Cup\""), 10, "name=\"Bowl\"");
  auto schedule = std::make_shared<ClansTournamentsConfig>();
  ASSERT_TRUE(schedule->Load(XmlDocument::Parse(renamed).Root()));
  Cup().SetConfig(schedule);
  RunSeconds(3);
  EventManager::Unsubscribe<ClansTournament_StateChanged>(state);
  EventManager::Unsubscribe<ClansTournament_EndEvent>(end);
  // The old record is cleared before its end is told, and the new name appears only after that; a
  // listener to the end finds no current cup.
  EXPECT_THAT(heard, testing::ElementsAre("state ", "end", "state Bowl"));
  EXPECT_TRUE(Cup().SavedState().CompletedEvents.Contains("Cup"));

  // Back to the first schedule: the cup that ended here does not run again.
  auto first = std::make_shared<ClansTournamentsConfig>();
  ASSERT_TRUE(first->Load(XmlDocument::Parse(Config).Root()));
  // Bowl is missing from this schedule, so it ends as Cup did. Cup is in it and its days are not
  // over, but its entry among the completed events keeps it from starting again, which leaves no
  // name.
  Cup().SetConfig(first);
  RunSeconds(3);
  EXPECT_EQ(Cup().SavedState().Info_Event_Progress.Name, "");
  EXPECT_TRUE(Cup().SavedState().CompletedEvents.Contains("Bowl"));
}

// Of two cups over the same days the first in the schedule runs; once it is over the second starts only at the next
// look at the configs. A cup that ends without points is over with nothing to pay.
TEST_F(ClanTournamentTest, OfTwoCupsAtOnceTheFirstRunsAndTheSecondWaitsForTheNextLookAtTheConfigs) {
  // Bowl starts together with Cup and lasts 96 hours, so it still has about 47 hours to run when
  // Cup is over and the clock stands at 13:00 on the third day.
  std::string two = Config;
  two.insert(two.find("</tournaments>"),
             R"(<tournament name="Bowl" start="2027-01-04 12-00" duration="96" target="meat" enabled="true"/>)");
  // The schedule's check says the two overlap; a schedule that comes so is still followed.
  const auto schedule = [this, &two] {
    auto config = std::make_shared<ClansTournamentsConfig>();
    // Load() returns false and reports an error for the overlap, yet the config object is filled
    // and is passed on. The errors are taken here so that they don't count against the test.
    EXPECT_FALSE(config->Load(XmlDocument::Parse(two).Root()));
    EXPECT_FALSE(TakeErrors().empty());
    return config;
  };
  JoinAndStart();
  Cup().SetConfig(schedule());
  RunSeconds(2);
  ASSERT_EQ(Cup().CurrentTournamentName(), "Cup");

  Skip(TimeSpan::FromHours(48));
  RunSeconds(2);
  EXPECT_EQ(Cup().CurrentTournamentName(), "") << "the schedule was read while the first ran";
  // No level was won, so the completed entry exists with 0 points. The entry stops a second run
  // and the zero says there is no prize.
  EXPECT_EQ(*Cup().SavedState().CompletedEvents.Find("Cup"), 0);
  // Two visits, because a waiting prize shows its window on the second one. Neither a window nor a
  // counted visit may come from a cup without points.
  for (int visit = 0; visit < 2; ++visit) {
    EventManager::Fire(Map_Open{});
    RunSeconds(2);
  }
  EXPECT_FALSE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Clans_Tournaments_Reward));
  EXPECT_EQ(Cup().SavedState().MapVisitCountWithReward, 0);

  // Reading the same schedule anew is the look at the configs that lets Bowl start; its target,
  // meat, shows that the second entry was taken.
  Cup().SetConfig(schedule());
  RunSeconds(3);
  EXPECT_EQ(Cup().CurrentTournamentName(), "Bowl");
  EXPECT_EQ(Cup().GetCurrentTournamentTarget(), ExtraTargetType::Meat);
  TakeErrors();
}

// Walks the whole claim: the cup ends with 3 points kept, the server gives the clan place 2, the
// first map visit counts, the second opens the boxes, and Collect pays and clears the record.
TEST_F(ClanTournamentTest, AFinishedTournamentPaysItsPlaceOnTheSecondMapVisitAndIsThenDone) {
  const std::string clan = JoinAndStart();
  WinLevel(3);
  ASSERT_EQ(Cup().CurPlayerTournamentScore(), 3);
  Skip(TimeSpan::FromHours(48));
  RunSeconds(2);
  EXPECT_FALSE(Cup().IsEventActiveLocal());
  EXPECT_EQ(Cup().LastTournamentName(), "Cup");
  // The player's own points move into the completed events under the cup's name. Being above zero,
  // they mark the prize as still to be claimed.
  ASSERT_NE(Cup().SavedState().CompletedEvents.Find("Cup"), nullptr);
  EXPECT_EQ(*Cup().SavedState().CompletedEvents.Find("Cup"), 3);

  FinishCupSecond(clan);

  // The balance is read before the prize can be paid, so the check at the end measures the prize
  // alone.
  const int gems = Balance().GetReal();
  EventManager::Fire(Map_Open{});
  RunSeconds(2);
  EXPECT_EQ(Cup().SavedState().MapVisitCountWithReward, 1) << "the first visit only counts";
  EXPECT_EQ(Cup().GetFinalPlace(), 2);
  EXPECT_TRUE(Cup().IsLastEventRewardAvailable());
  EXPECT_FALSE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Clans_Tournaments_Reward));

  EventManager::Fire(Map_Open{});
  const Ref<Window_Clans_Tournaments_Reward> reward = Shown<Window_Clans_Tournaments_Reward>();
  ASSERT_TRUE(reward);
  // Shown() ran a second and a half: the second box is still closed, the others hidden.
  EXPECT_TRUE(IsShownPart(*reward, "Page/Card/Boxes/Box2/Closed"));
  EXPECT_FALSE(IsShownPart(*reward, "Page/Card/Boxes/Box2/Open"));
  EXPECT_FALSE(IsShownPart(*reward, "Page/Card/Boxes/Box1/Closed"));
  // One more second of the animation opens the box: place 2 belongs to the second box, which swaps
  // its closed picture for the open one.
  RunSeconds(1);
  EXPECT_FALSE(IsShownPart(*reward, "Page/Card/Boxes/Box2/Closed"));
  EXPECT_TRUE(IsShownPart(*reward, "Page/Card/Boxes/Box2/Open"));

  reward->GetTransform().Find("Page/Card/Collect")->GetObject().GetComponent<Button>()->Click();
  RunSeconds(3);
  // Place 2 of league 1 pays 20. The points fall to 0 and the visit count returns to 0 with it, so
  // later visits have nothing to offer.
  EXPECT_EQ(Balance().GetReal(), gems + 20);
  EXPECT_EQ(*Cup().SavedState().CompletedEvents.Find("Cup"), 0) << "claimed";
  EXPECT_TRUE(Cup().IsFinalLocalScoresIsZero());
  EXPECT_EQ(Cup().SavedState().MapVisitCountWithReward, 0);
  EXPECT_FALSE(Cup().IsLastEventRewardAvailable());
}

// A run that posted nothing, after a restart, still drops the finished cup's board once its prize is claimed.
TEST_F(ClanTournamentTest, OnceAPrizeIsClaimedNoBoardFromBeforeTheClaimIsServed) {
  const std::string clan = JoinAndStart();
  WinLevel(3);
  Skip(TimeSpan::FromHours(48));
  RunSeconds(2);
  // The restart comes after the end and before the result, so the new run knows the cup from its
  // save and has posted no points of its own.
  RestartCooking();
  RunSeconds(3);
  FinishCupSecondAndOpenMap(clan);
  ASSERT_TRUE(Cup().IsLastEventRewardAvailable());
  // This makes sure there is a filled board in the cache before the claim; otherwise the empty
  // answer at the end would prove nothing.
  ASSERT_TRUE(Cup().GetCachedClanLeaderboard());
  ASSERT_FALSE(Cup().GetCachedClanLeaderboard()->leaderboard.empty()) << "the finished cup's board";
  Cup().ApplyUnclaimedReward();
  EXPECT_TRUE(Wait(Cup().RequestClanLeaderboard(false)).leaderboard.empty());
}

/// The prize and the ended cup's points cleared reach the disk together: with the prize saved alone, the next map
/// visit would pay the place again.
TEST_F(ClanTournamentTest, AKillAfterAnyWriteOfTheCupsPrizeLeavesItPaidOnceOrNotYet) {
  // The claim is cut off after each of its writes in turn, and the game is started again from what
  // was on disk at that moment.
  const std::string clan = JoinAndStart();
  WinLevel(3);
  Skip(TimeSpan::FromHours(48));
  RunSeconds(2);
  FinishCupSecondAndOpenMap(clan);
  ASSERT_TRUE(Cup().IsLastEventRewardAvailable());

  const int gems = Balance().GetReal();
  // KillStates() runs the claim and returns the disk's states: number 0 is from before the first
  // write, the rest follow one write each. The claim itself runs to its end, which the next line
  // confirms.
  const std::vector<std::string> states = KillStates([&] { Cup().ApplyUnclaimedReward(); });
  ASSERT_EQ(Balance().GetReal(), gems + 20);
  ASSERT_GT(states.size(), 1u) << "the claim reached the disk";
  for (size_t k = 0; k < states.size(); ++k) {
    RestartFrom(states[k]);
    RunFrames(2);
    // Find() gives null when there is no entry. That counts as not claimed, the same as an entry
    // with points.
    const int* points = Cup().SavedState().CompletedEvents.Find("Cup");
    const bool claimed = points && *points == 0;
    // The money must agree with the points in each state: 20 more where the points are cleared,
    // the old sum where they are not. Any other mix would be a prize lost or one that could be
    // paid twice.
    EXPECT_EQ(Balance().GetReal(), claimed ? gems + 20 : gems) << "after write " << k << " of " << states.size() - 1;
  }
}

// Looks at the server's side of the cup: who may post points, whose score they raise, how the
// players' board relates to the clans' one, and how the final place follows from the final rank.
TEST_F(ClanTournamentTest, TheServerPlacesAClanByItsBoardAndPointsCountForTheSessionsPlayerOnly) {
  const std::string clan = JoinAndStart();
  WinLevel(3);
  const Dto::GroupLeaderboard live = Wait(Cup().RequestClanLeaderboard(true));
  EXPECT_EQ(live.leaderboardId, "CompetitiveClanEvent_Cup_1");
  EXPECT_EQ(live.leaderboard.size(), 5u) << "the made-up clans race, the player's among them";
  const Dto::PlayerLeaderboard players = Wait(Cup().RequestCompetitivePlayerLeaderboard(true));
  const auto me =
      std::ranges::find(players.leaderboard, Controller_Clans::PlayerId(), &Dto::PlayerLeaderboardScore::playerId);
  ASSERT_NE(me, players.leaderboard.end());
  EXPECT_EQ(me->score, 3);

  // A request naming a clan the caller is not in, or another player, changes nobody else's points.
  LeaderboardService service(BrainCloudWrapperHolder::Instance());
  const auto others = OpenClanIds();
  const auto other = std::ranges::find_if(others, [&](const std::string& id) { return id != clan; });
  ASSERT_NE(other, others.end());
  // Three posts must be refused: one for a clan the player is not in, one for a cup that does not
  // exist and one of zero points.
  EXPECT_THROW(Wait(service.PostGroupEventScoresCompetitive(*other, "Cup", 50)), std::runtime_error);
  EXPECT_THROW(Wait(service.PostGroupEventScoresCompetitive(clan, "NoSuchCup", 5)), std::runtime_error);
  EXPECT_THROW(Wait(service.PostGroupEventScoresCompetitive(clan, "Cup", 0)), std::runtime_error);
  // Gives no value for an id missing from the board, so an absent player is not mistaken for one
  // with 0 points.
  const auto ScoreOf = [](const Dto::PlayerLeaderboard& board, const std::string& id) -> std::optional<int64_t> {
    const auto found = std::ranges::find(board.leaderboard, id, &Dto::PlayerLeaderboardScore::playerId);
    return found == board.leaderboard.end() ? std::nullopt : std::optional(found->score);
  };
  ScriptRunner scripts(BrainCloudWrapperHolder::Instance());
  // The request names another player as "user", but the 2 points go to the caller: 3 and 2 make 5,
  // while the named player's score is the same before and after.
  Wait(scripts.RunScript(PostScript, {{"group_id", clan}, {"event_name", "Cup"}, {"score", 2}, {"user", "npc-0-1"}}));
  const Dto::PlayerLeaderboard after = Wait(Cup().RequestCompetitivePlayerLeaderboard(true));
  EXPECT_EQ(ScoreOf(after, Controller_Clans::PlayerId()), 5);
  EXPECT_EQ(ScoreOf(after, "npc-0-1"), ScoreOf(players, "npc-0-1"));

  // The made-up members of the made-up clan share its made-up points, so the chefs' tab is more than the player.
  ASSERT_TRUE(clan.starts_with("clan-"));
  // Cuts the five characters of "clan-" and builds the prefix of that clan's members: "clan-7"
  // would give "npc-7-".
  const std::string members = "npc-" + clan.substr(5) + "-";
  int64_t chefs = 0, made = 0;
  for (const auto& entry : after.leaderboard) {
    // The sum takes in the whole board, the player included, since it is compared with the clan's
    // total.
    chefs += entry.score;
    if (entry.playerId.starts_with(members)) ++made;
  }
  EXPECT_GT(made, 0);
  const Dto::GroupLeaderboard clans = Wait(Cup().RequestClanLeaderboard(true));
  const auto ours = std::ranges::find(clans.leaderboard, clan, &Dto::GroupLeaderboardScore::groupId);
  ASSERT_NE(ours, clans.leaderboard.end());
  EXPECT_LE(chefs, ours->score) << "the chefs never outscore their clan";

  // After the end the clan's place is its rank on the final board.
  Skip(TimeSpan::FromHours(48));
  Wait(Clans().ReadClanInfo(clan));
  // Copied: later reads replace the clan's records.
  ASSERT_TRUE(Cup().GetCloudEventDataByName("Cup"));
  const Dto::GroupEventData finished = *Cup().GetCloudEventDataByName("Cup");
  EXPECT_EQ(finished.status, Dto::GroupEventStatus::Finished);
  const Dto::GroupLeaderboard final = Wait(Cup().RequestClanLeaderboard(true));
  const auto own = std::ranges::find(final.leaderboard, clan, &Dto::GroupLeaderboardScore::groupId);
  ASSERT_NE(own, final.leaderboard.end());
  EXPECT_EQ(finished.place, own->rank);
  // The clan's final score must hold at least the player's 3 and 2 points, whatever the other
  // members added.
  EXPECT_GE(own->score, 5) << "posted points stay in the clan's total";
}

// The clock begins on a Monday, so seven days later a new week has opened. The player makes a clan
// of their own, posts 120 points once and then compares the weekly board with the overall one
// across that change.
TEST_F(ClanTournamentTest, TheWeeklyBoardsStartAgainOnMondayAndTheOverallOnesKeepTheirPoints) {
  Wait(Clans().CreateClan("Night Owls", true, LevelId("NewYork", 0, 0), "English", "clan_icon_2"));
  const std::string clan = Clans().GetCurrentPlayerClan()->GroupId;
  Clans().PostPlayerTournamentScores(120);
  RunSeconds(2);
  const auto scoreOn = [&](LeaderboardType type) -> std::optional<int64_t> {
    // The cache is cleared before each question, as a board kept from before the new week would
    // hide the reset. A clan missing from the board gives no value, which differs from a score of
    // 0.
    Clans().ClearLeaderboardsCache();
    const auto board = Wait(Clans().RequestLeaderboard(type));
    const auto found = std::ranges::find(board.leaderboard, clan, &Dto::GroupLeaderboardScore::groupId);
    return found == board.leaderboard.end() ? std::nullopt : std::optional(found->score);
  };
  const auto weekly = Wait(Clans().RequestLeaderboard(LeaderboardType::WorldClanThisWeek));
  EXPECT_GT(weekly.timeBeforeReset, 0) << "a weekly board tells when it resets";
  // Here a missing clan is read as 0, so the comparison with 120 fails plainly instead of using an
  // empty value.
  const int64_t overall = scoreOn(LeaderboardType::WorldClan).value_or(0);
  EXPECT_GE(overall, 120);
  EXPECT_GE(scoreOn(LeaderboardType::WorldClanThisWeek).value_or(0), 120);

  Skip(TimeSpan::FromDays(7));
  // The clan's row must be gone from the new week's board, not merely stand at zero, while the
  // overall score is exactly what it was.
  EXPECT_EQ(scoreOn(LeaderboardType::WorldClanThisWeek), std::nullopt) << "a new week";
  EXPECT_EQ(scoreOn(LeaderboardType::WorldClan), overall);
  Clans().ClearLeaderboardsCache();
  EXPECT_FALSE(Wait(Clans().RequestLeaderboard(LeaderboardType::WorldClanThisWeek)).leaderboard.empty())
      << "the made-up clans open the week";
}

// Schedules the clan's reminders and compares their delays with times worked out from the cup's 48
// hours. The clock stands shortly after 10:00, so each delay begins with the two hours up to the
// start, and a minute of tolerance covers the seconds already run.
TEST_F(ClanTournamentTest, AClanMembersRemindersTellOfTheCupsStartMiddleAndEndWithTheClansName) {
  using NotificationsImpl::Notification, NotificationsImpl::NotificationType;
  const std::string id = OpenClanIds().front();
  Wait(Clans().JoinClan(id));
  Wait(Clans().ReadClanInfo(id));
  ASSERT_TRUE(Clans().GetCurrentPlayerClan());
  const std::string clan = Clans().GetCurrentPlayerClan()->Name;
  Controller_Notifications::Instance()->ScheduleClansTournamentNotifications();
  std::map<int, std::pair<int64_t, std::string>> pending;
  for (const ScheduledNotification& notice : LocalNotifications::Current().Pending()) {
    // Other channels are passed over, and the delay's ticks are turned into whole seconds. The map
    // is keyed by the notification's id.
    if (notice.Channel == "cooking")
      pending[notice.Id] = {notice.Delay.Ticks() / TimeSpan::TicksPerSecond, notice.Text};
  }
  const int start = Notification::CreateId(NotificationType::ClansTournamentStart),
            middle = Notification::CreateId(NotificationType::ClansTournamentMiddle),
            end = Notification::CreateId(NotificationType::ClansTournamentEnd);
  ASSERT_TRUE(pending.contains(start) && pending.contains(middle) && pending.contains(end));
  // The cup runs from 12:00 for 48 hours: a tenth, a half and nine tenths in. The last, due at 07:12, waits out the
  // quiet night until nine.
  EXPECT_NEAR(pending[start].first, (2 + 4.8) * 3600, 60);
  // A tenth of 48 hours is 4.8, so the first reminder comes at 16:48; a half is 24, which gives
  // noon on the second day.
  EXPECT_NEAR(pending[middle].first, (2 + 24) * 3600, 60);
  // Nine tenths are 43.2 hours, at 07:12 on the third day. Two more hours move it to 09:12, which
  // is 47.2 hours from now.
  EXPECT_NEAR(pending[end].first, (2 + 43.2 + 2) * 3600, 60);
  for (const int each : {start, middle, end}) EXPECT_THAT(pending[each].second, testing::HasSubstr(clan)) << each;

  // Once help has been asked for, the clan's hearts are announced when the next request may go.
  const int help = Notification::CreateId(NotificationType::ClansLifeRequestReady);
  EXPECT_FALSE(pending.contains(help)) << "no help asked yet";
  // Records a request for help as made now, which gives the reminder a moment to count its four
  // hours from.
  Clans().UpdateLastAskedHelp();
  Controller_Notifications::Instance()->ScheduleClansTournamentNotifications();
  // Emptied first, so that an entry from the first scheduling can't pass for one of the second.
  pending.clear();
  for (const ScheduledNotification& notice : LocalNotifications::Current().Pending()) {
    if (notice.Channel == "cooking")
      pending[notice.Id] = {notice.Delay.Ticks() / TimeSpan::TicksPerSecond, notice.Text};
  }
  ASSERT_TRUE(pending.contains(help));
  EXPECT_NEAR(pending[help].first, 4 * 3600, 60);
  EXPECT_EQ(pending[help].second, Format("You can ask {0} for hearts again. Your crew is ready to help!", clan));

  // Scheduling again with the switch off must also take away the start reminder that was already
  // pending, not just add none.
  Controller_Notifications::Instance()->SetEnabledState(CommonNotificationType::Clans, false);
  Controller_Notifications::Instance()->ScheduleClansTournamentNotifications();
  for (const ScheduledNotification& notice : LocalNotifications::Current().Pending())
    EXPECT_NE(notice.Id, start) << "the clans' switch is off";
}

// Covers how a reward is looked up by cup, league and place, what the controller answers before
// and during a cup, and that the saved record comes back whole from its XML.
TEST_F(ClanTournamentTest, RewardsByLeagueAndPlaceAndTheSavedRecord) {
  EXPECT_EQ(Cup().GetMaxGroupSize(), 30) << "before the start";
  EXPECT_EQ(Cup().GetCurrentTournamentTarget(), ExtraTargetType::Unknown);
  Skip(TimeSpan::FromHours(3));
  RunSeconds(1);
  EXPECT_EQ(Cup().GetReward("Cup", 1, 2)->Price.Real, 20);
  // There are two ways of finding nothing: a league without that place gives null, while an
  // unknown league or cup gives an empty reward. A caller has to be ready for both.
  EXPECT_EQ(Cup().GetReward("Cup", 2, 2), nullptr) << "the league pays no second place";
  EXPECT_TRUE(Cup().GetReward("Cup", 3, 1)->IsEmpty()) << "no such league";
  EXPECT_TRUE(Cup().GetReward("Nothing", 1, 1)->IsEmpty());
  EXPECT_TRUE(Cup().GetUnclaimedRewards()->IsEmpty()) << "no clan, nothing waits";
  // The size now comes from the running cup's group_size, which is 20, in place of the 30 given
  // while no cup runs.
  EXPECT_EQ(Cup().GetMaxGroupSize(), 20);
  EXPECT_EQ(Cup().GetCurrentTournamentTarget(), ExtraTargetType::Dishes);

  Controller_Clans_Tournaments::State state;
  EXPECT_TRUE(state.EndWindowShown) << "a new record";
  state.CompletedEvents["Old"] = 7;
  state.MapVisitCountWithReward = 1;
  state.LastEventName = "Old";
  state.Info_Event_Progress.Name = "Cup";
  state.Info_Event_Progress.Progress = 9;
  state.Info_Event_Progress.PlayerClanAtStartMoment = "g1";
  state.Info_Event_Progress.Timer = OffTimer(DateTime(2027, 1, 4), TimeDelta::FromHours(48));
  // The fields are set to values unlike their defaults, so one that is left out of the save or of
  // the load would be noticed.
  const XmlDocument saved = XmlDocument::CreateFrom(state);
  Controller_Clans_Tournaments::State loaded;
  loaded.Load(saved.Root());
  EXPECT_EQ(*loaded.CompletedEvents.Find("Old"), 7);
  EXPECT_EQ(loaded.MapVisitCountWithReward, 1);
  EXPECT_EQ(loaded.LastEventName, "Old");
  EXPECT_EQ(loaded.Info_Event_Progress.Name, "Cup");
  EXPECT_EQ(loaded.Info_Event_Progress.Progress, 9);
  EXPECT_EQ(loaded.Info_Event_Progress.PlayerClanAtStartMoment, "g1");
  EXPECT_EQ(loaded.Info_Event_Progress.Timer.StartTime, DateTime(2027, 1, 4));
  // 48 hours come back as 172,800,000 milliseconds, so the timer keeps its length as well as its
  // start.
  EXPECT_EQ(loaded.Info_Event_Progress.Timer.DeltaTime.MsLong(), 48 * 3600 * 1000);
  Controller_Clans_Tournaments::State old;
  old.Load(XmlDocument::Parse("<root progress='2'/>").Root());
  // A new record starts with true, but loading a save that lacks the attribute sets false; the
  // default does not survive the load.
  EXPECT_FALSE(old.EndWindowShown) << "a save without the attribute";
  // An entry that has a value and nothing else makes Load() throw instead of being skipped.
  EXPECT_THROW(old.Load(XmlDocument::Parse("<root><completed_events value='1'/></root>").Root()), std::exception);
}

// The panel picks the holder whose type matches the cup's target. In the markup Dishes starts
// hidden and Visitors shown, so a panel that changed neither would fail both checks.
TEST_F(ClanTournamentTest, TheKitchensClanPanelShowsTheCupsTargetOrHidesItself) {
  constexpr const char* Panel = R"(<Object name='Panel'>
    <Content_Clans_Tournament><Content><Item Type='Dishes' Holder='@Dishes'/><Item Type='Visitors' Holder='@Visitors'/>
    </Content></Content_Clans_Tournament>
    <Object name='Dishes' active='false'/><Object name='Visitors'/>
  </Object>)";
  const Ref<SceneObject> early = Spawn(Panel);
  RunFrames(2);
  EXPECT_FALSE(early->IsActiveSelf()) << "no cup runs yet";

  JoinAndStart();
  // A second panel is made after the start, because the first has switched itself off.
  const Ref<SceneObject> running = Spawn(Panel);
  RunFrames(2);
  EXPECT_TRUE(running->IsActiveSelf());
  EXPECT_TRUE(running->GetTransform().Find("Dishes")->GetObject().IsActiveSelf());
  EXPECT_FALSE(running->GetTransform().Find("Visitors")->GetObject().IsActiveSelf());
}

// The cup's "not for you" window says why in the words of its reason; for a player without a clan its OK leads to the
// clans' start, for any other reason nowhere.
TEST_F(ClanTournamentTest, TheNotAvailableWindowSaysWhyAndLeadsAClanlessPlayerToTheClans) {
  using enum ClansTournamentNotAvailableType;
  // Each reason is paired with the end of its text key, which need not carry the same name:
  // PlayerClansIsEmpty uses "ClanRequired". The flag tells whether closing leads on to the clans'
  // start.
  const struct {
    ClansTournamentNotAvailableType reason;
    const char* key;
    bool start;
  } cases[] = {{ClanCreatedAfterStart, "ClanCreatedAfterStart", false},
               {PlayerClansIsEmpty, "ClanRequired", true},
               {Default, "Default", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    MapStarter::OpenClansTournamentNotAvailableWindow(c.reason);
    const Ref<Window_Clans_Tournaments_Not_Available> window = Shown<Window_Clans_Tournaments_Not_Available>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->GetTransform().Find("Page/Panel/Body/Message")->GetObject().GetComponent<Text>()->GetText(),
              Controller_Locale::Trans(Format("MapUI.ClansTournament.NotAvailableWindow.{0}", c.key)));
    window->Controller().Hide();
    // Closing takes some frames, and the clans' start, when it follows, opens after that; a look
    // too soon would miss it.
    RunFrames(90);
    EXPECT_EQ(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Clans_Start), c.start);
    // The clans' start may be open now, so the windows are cleared before the next reason is
    // tried.
    Manager_Window::Instance().TryToHideAllWindows();
    RunSeconds(1);
  }
  TakeErrors();
}

// The cup's board opens on the clans and its other tab shows the clan's own players, each tab lit while it is open.
TEST_F(ClanTournamentTest, TheBoardsTabsSwitchBetweenTheClansAndTheClansOwnPlayers) {
  JoinAndStart();
  MapStarter::OpenClansWindow_Tournament_Rating();
  // The name window comes first when the name has not been asked for yet. It is closed and the
  // board is asked for again, so the test goes on the same way whether it came or not.
  if (const Ref<Window_Clans_Tournament_Login> login = Shown<Window_Clans_Tournament_Login>()) {
    login->Controller().Hide();
    RunFrames(30);
    MapStarter::OpenClansWindow_Tournament_Rating();
  }
  const Ref<Window_Clans_Tournaments_Rating> rating = Shown<Window_Clans_Tournaments_Rating>();
  ASSERT_TRUE(rating);
  const auto tab = [&](const char* name) {
    return rating->GetTransform().Find(Format("Page/Panel/Body/Tabs/{0}", name))->GetObject().GetComponent<Image>();
  };
  EXPECT_TRUE(IsShownPart(*rating, "Page/Panel/Body/Clans"));
  EXPECT_FALSE(IsShownPart(*rating, "Page/Panel/Body/Players"));
  // The lit sprite is taken from the tab that opens first and serves as the measure for both tabs
  // after the switch.
  const Sprite lit = tab("Clans")->GetSprite();
  EXPECT_NE(tab("Players")->GetSprite(), lit);
  rating->GetTransform().Find("Page/Panel/Body/Tabs/Players")->GetObject().GetComponent<Button>()->Click();
  RunFrames(2);
  EXPECT_FALSE(IsShownPart(*rating, "Page/Panel/Body/Clans"));
  EXPECT_TRUE(IsShownPart(*rating, "Page/Panel/Body/Players"));
  EXPECT_EQ(tab("Players")->GetSprite(), lit);
  EXPECT_NE(tab("Clans")->GetSprite(), lit);
  TakeErrors();
}

// Goes through the button's answers in turn: no clan, a clan made after the start, and a cup that
// takes any clan. What it opens is read from the window's own reason and not from its text.
TEST_F(ClanTournamentTest, TheMapButtonTellsAPlayerWithoutAClanOrWithOneMadeAfterTheStartWhyThereIsNoRating) {
  Spawn(R"(<Object><Canvas/><Object name="Icon" use="cooking/citymap_ui_icons/clans_tournament"/></Object>)");
  RunFrames(2);
  const Ref<Button_Clans_Tournaments> button = FindComponent<Button_Clans_Tournaments>();
  ASSERT_TRUE(button);
  // Opens what the button leads to and returns the reason shown there, or no value when that
  // window did not come. The window is closed again, so the lambda can be called repeatedly.
  const auto reason = [&button] {
    button->OpenRelatedWindow();
    RunSeconds(2);
    const Ref<Window_Clans_Tournaments_Not_Available> notice = Shown<Window_Clans_Tournaments_Not_Available>();
    std::optional<ClansTournamentNotAvailableType> type;
    if (notice) {
      type = notice->Reason();
      notice->Controller().Hide();
      RunSeconds(1);
    }
    return type;
  };
  EXPECT_EQ(reason(), ClansTournamentNotAvailableType::PlayerClansIsEmpty);

  Skip(TimeSpan::FromHours(3));
  State().TryRefreshConfigs();
  RunSeconds(3);
  // A member since after the start who then leaves and makes a clan of their own.
  const std::string joined = OpenClanIds().front();
  // The join and the leaving both happen during the cup, and the new clan is then younger than the
  // start, so the player is too late to take part with it.
  Wait(Clans().JoinClan(joined));
  Wait(Clans().LeaveClan(joined));
  Wait(Clans().CreateClan("Late Bakers", true, LevelId("NewYork", 0, 0), "English", "clan_icon_2"));
  // Leaving opened the clans' start; the tap is made from the map.
  if (const Ref<Controller_Window> start = Manager_Window::Instance().CurrentWindow()) start->Hide();
  RunSeconds(1);
  ASSERT_FALSE(Cup().IsPlayerInTimeToParticipateTournament());
  EXPECT_EQ(reason(), ClansTournamentNotAvailableType::ClanCreatedAfterStart);
  // With this switch on, the same player and the same clan no longer meet the window, so the
  // lambda returns no value.
  Cup().IgnoreWrongClanOrMissedEvent = true;
  EXPECT_EQ(reason(), std::nullopt) << "a cup that lets every clan in";
}

// A reward's clan points fly to the clan cup's button on the map's bar, within the five items a kind may show, with
// the picture of what the cup counts; before the cup runs they show nothing.
TEST_F(ClanTournamentTest, ARewardsClanPointsFlyToTheClanCupsButtonWhileTheCupRuns) {
  const auto bar = Spawn(R"(<Object size="400 1490"><Object use="cooking/map/icon_bar"/></Object>)")
                       ->GetComponentInChildren<Scroll_City_Map_UI>();
  // The bar gets the cup's icon alone, so other icons play no part in where the points fly.
  bar->LoadTemplates({Resources::Load<Holder_City_Map_UI_Icon>("cooking/citymap_ui_icons/clans_tournament")});
  RunFrames(2);
  const auto icon = [&bar]() -> Ref<SceneObject> {
    const Icon_City_Map_UI* found = bar->GetIcon_City_Map_UI(UIIconType::ClansTournament);
    return found ? found->GO : nullptr;
  };
  ASSERT_FALSE(Cup().IsEventActiveLocal());
  // An icon that exists is switched on by hand; the empty result then comes from there being no
  // cup and not from a hidden button.
  if (const Ref<SceneObject> early = icon()) early->SetActive(true);
  EXPECT_TRUE(CollectItems({.ClansTournamentTarget = 2}, RunFrames).empty()) << "no cup runs yet";

  JoinAndStart();
  ASSERT_TRUE(Cup().IsEventActiveLocal());
  RunFrames(2);
  ASSERT_TRUE(icon() && icon()->IsActiveInHierarchy());
  const Ref<Button_Clans_Tournaments> button = icon()->GetComponent<Button_Clans_Tournaments>();
  // The expected item is put together from the button's own target and the sprite of the cup's
  // target, the same pair each flying point has to carry.
  const CollectItem point{&button->MapItemTarget(), Controller_Sprite_Setup::Instance()->GetExtraTargetSprite(
                                                        Cup().GetCurrentTournamentTarget())};
  ASSERT_NE(point.Target, Ref<Transform>(&button->GetTransform())) << "the button's own anchor";
  ASSERT_TRUE(point.Picture);
  EXPECT_EQ(CollectItems({.ClansTournamentTarget = 2}, RunFrames), std::vector(2, point));
  // Nine points exceed the limit of five for a kind, so five items fly; two points give two items.
  EXPECT_EQ(CollectItems({.ClansTournamentTarget = 9}, RunFrames), std::vector(5, point));
  TakeErrors();
}

// While the cup runs the button fills as its time goes; once it ends with points kept, the prize mark pulses.
TEST_F(ClanTournamentTest, TheMapButtonFillsWithTheTimeGoneThenPulsesWhileAnEndedCupsPointsWait) {
  JoinAndStart();
  WinLevel(3);
  Spawn(R"(<Object><Canvas/><Object name="Icon" use="cooking/citymap_ui_icons/clans_tournament"/></Object>)");
  RunFrames(2);
  const Ref<Button_Clans_Tournaments> button = FindComponent<Button_Clans_Tournaments>();
  ASSERT_TRUE(button);
  // The 3 points belong to the running cup. This question is about an ended one, so it is still
  // answered with zero and no prize mark shows.
  ASSERT_TRUE(Cup().IsFinalLocalScoresIsZero());
  const TimeDelta left = TimeDelta::FromHours(36);
  // The tick is sent by hand to fix the time left at 36 hours: 12 of 48 are gone, which makes
  // 0.25.
  EventManager::Fire(ClansTournament_TimerChange{left});
  EXPECT_FLOAT_EQ(Get<Image>("Icon/Fill/Bar")->FillAmount(), 0.25f) << "twelve hours of a cup of forty-eight";
  EXPECT_EQ(Get<Text>("Icon/Timer/Label")->GetText(), left.PrettyShortWithDays());
  EXPECT_FALSE(Get<Transform>("Icon/Reward")->GetObject().IsActiveSelf());
  EXPECT_FALSE(button->IsPrizeAnimStarted());

  // The end moves the 3 points to the completed events. That turns the prize mark on and puts the
  // finish text where the time stood.
  Skip(TimeSpan::FromHours(48));
  RunSeconds(2);
  ASSERT_FALSE(Cup().IsFinalLocalScoresIsZero());
  EXPECT_TRUE(Get<Transform>("Icon/Reward")->GetObject().IsActiveSelf());
  EXPECT_TRUE(button->IsPrizeAnimStarted());
  EXPECT_EQ(Get<Text>("Icon/Timer/Label")->GetText(),
            Controller_Locale::Trans(Button_Clans_Tournaments::FinishTimerLoc));

  // The prize claimed, as the reward window's closing claims it, the button stops calling for it at once.
  Cup().ApplyUnclaimedReward();
  RunFrames(2);
  EXPECT_FALSE(Get<Transform>("Icon/Reward")->GetObject().IsActiveSelf());
}

// A clan's row reads the clan and shows a burger for each place it has a picture for, newest first.
TEST_F(ClanTournamentTest, AClansRowShowsABurgerForEachPlaceWithAPicture) {
  const std::string clan = OpenClanIds().front();
  JsonValue data = GroupData(clan);
  // Read from the newest, d has place 1, c place 4, b none and a place 2. With three pictures to
  // choose from, that leaves the burgers for 1 and 2, in this order.
  for (const auto& [name, place] : {std::pair{"a", 2}, {"b", 0}, {"c", 4}, {"d", 1}}) {
    data["event_metadata"]["events"][name]["place"] = place;
  }
  SetGroupData(clan, data);
  const Ref<SceneObject> row = Spawn(R"(<Object><Canvas/>
    <Object name="Burgers"><Burgers_Clans_Tournaments BurgerTemaplates="@First @Second @Third" Root="@."/>
      <Object name="First" active="false"/><Object name="Second" active="false"/><Object name="Third" active="false"/>
    </Object></Object>)");
  // Setup() gets just the clan's id and has to read the clan first, which the second that follows
  // allows for.
  Get<Burgers_Clans_Tournaments>("Burgers")->Setup(clan);
  RunSeconds(1);
  const Transform& root = *Get<Transform>("Burgers");
  std::vector<std::string> shown;
  for (int i = 0; i < root.ChildCount(); ++i) {
    const Ref<Transform> child = root.GetChild(i);
    // The three templates are children of the same root but inactive, so they drop out here. The
    // names are compared by their beginning, which leaves room for an addition to a copy's name.
    if (child->GetObject().IsActiveSelf()) shown.push_back(child->GetObject().Name());
  }
  EXPECT_THAT(shown, testing::ElementsAre(testing::StartsWith("First"), testing::StartsWith("Second")))
      << "places 1 and 2; the fourth has no picture, an unplaced cup none";
}

// Checks the small rules behind the views without starting the game: the order and limit of
// burgers, the box for a place, and the number shown in a row.
TEST(ClanTournamentViews, BurgersPlacesMarkersAndBoxes) {
  Dto::StandardEventMetadata metadata;
  metadata.events["a"].place = 2;
  metadata.events["b"].place = 0;
  metadata.events["c"].place = 1;
  EXPECT_EQ(Burgers_Clans_Tournaments::PlacesToShow(metadata), (std::vector<int>{1, 2}))
      << "newest first, unplaced left out";
  // Four more placed cups make six with a and c, and the list stops at five.
  for (const char* name : {"d", "e", "f", "g"}) metadata.events[name].place = 3;
  EXPECT_EQ(Burgers_Clans_Tournaments::PlacesToShow(metadata).size(), 5u);

  // The index is the place less one, so place 4 of 4 gives 3. Place 0, a place past the boxes and
  // a set of three boxes give -1, the last even for place 2.
  for (const auto& [place, count, box] : std::initializer_list<std::tuple<int, size_t, int>>{
           {1, 4, 0}, {2, 4, 1}, {4, 4, 3}, {5, 4, -1}, {0, 4, -1}, {2, 3, -1}}) {
    EXPECT_EQ(Window_Clans_Tournaments_Reward::BoxIndexForPlace(place, count), box) << place << " of " << count;
  }

  Dto::GroupLeaderboardScore entry;
  // Without a rank the number comes from the row's index plus one, so 5 gives "6", and a negative
  // index gives a dash. A rank that is set goes before the index: 37 wins over row 20.
  EXPECT_EQ(Leaderboard_Clans_Tournament_Item::NumberText(entry, 0), "1");
  EXPECT_EQ(Leaderboard_Clans_Tournament_Item::NumberText(entry, 5), "6");
  EXPECT_EQ(Leaderboard_Clans_Tournament_Item::NumberText(entry, -1), "-");
  entry.rank = 37;
  EXPECT_EQ(Leaderboard_Clans_Tournament_Item::NumberText(entry, 20), "37")
      << "a clan below the top page keeps its rank";
}

// Once the cup is over here but the server still counts its points, the board has nothing true to show: a refresh
// hides it with the counting note, and the opener tells the player instead of opening it.
TEST_F(ClanTournamentTest, WhileTheServerCountsTheFinalPointsTheBoardHidesAndItsOpenerTellsWhy) {
  // The points make this a cup with something to count. After the 48 hours it is over by the
  // clock, while the server's word on it is set by hand further down.
  const std::string clan = JoinAndStart();
  WinLevel(3);
  Skip(TimeSpan::FromHours(48));
  RunSeconds(2);
  MapStarter::OpenClansWindow_Tournament_Rating();
  if (const Ref<Window_Clans_Tournament_Login> login = Shown<Window_Clans_Tournament_Login>()) {
    login->Controller().Hide();
    RunFrames(30);
    MapStarter::OpenClansWindow_Tournament_Rating();
  }
  const Ref<Window_Clans_Tournaments_Rating> rating = Shown<Window_Clans_Tournaments_Rating>();
  ASSERT_TRUE(rating);

  // The clan's record as last read, before the server has closed the cup.
  const auto own = Clans().GetCurrentPlayerClan();
  ASSERT_TRUE(own && own->GroupId == clan);
  // Started on a cup whose time has run out is the state in which the server is still counting. It
  // is written into the game's own copy, with no change to the server's row.
  own->Data.event_metadata.events["Cup"].status = Dto::GroupEventStatus::Started;
  ASSERT_TRUE(Cup().IsServerCalculatingScores());
  rating->Refresh();
  // The note has to be there at once, while the window is still closing; a second later the window
  // itself must be gone.
  EXPECT_TRUE(IsShownPart(*rating, "Page/Panel/Body/Calculating"));
  RunSeconds(1);
  EXPECT_FALSE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Clans_Tournaments_Rating));

  // The clan is fetched again and its status set again, since a read in between may have replaced
  // the record changed above.
  Clans().GetCurrentPlayerClan()->Data.event_metadata.events["Cup"].status = Dto::GroupEventStatus::Started;
  ASSERT_TRUE(Cup().IsServerCalculatingScores());
  MapStarter::OpenClansWindow_Tournament_Rating();
  RunSeconds(1);
  EXPECT_FALSE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Clans_Tournaments_Rating));
  EXPECT_TRUE(Shown<Window_Notice>()) << "the counting notice";
  TakeErrors();
}

// The start window's button leads a player without a clan to the reason there is no board, and a clan's member in
// the cup to its board.
TEST_F(ClanTournamentTest, TheStartButtonLeadsToWhyThereIsNoBoardOrToTheBoard) {
  // Opens the start window and presses its button. It returns false if the window did not come, so
  // the ASSERT at the call can stop the test.
  const auto start = [&] {
    MapStarter::OpenClansWindow_Tournament_Start();
    const Ref<Window_Clans_Tournaments_Start> window = Shown<Window_Clans_Tournaments_Start>();
    if (!window) return false;
    window->GetTransform().Find("Page/Panel/Body/Start")->GetComponent<Button>()->Click();
    RunSeconds(3);
    return true;
  };
  ASSERT_TRUE(start());
  const Ref<Window_Clans_Tournaments_Not_Available> notice = Shown<Window_Clans_Tournaments_Not_Available>();
  ASSERT_TRUE(notice) << "no clan";
  // Closing the reason is what brings the clans' start, as the player has no clan.
  notice->Controller().Hide();
  RunSeconds(2);
  EXPECT_TRUE(Shown<Window_Clans_Start>()) << "the way into a clan";
  Manager_Window::Instance().TryToHideAllWindows();
  RunSeconds(1);

  JoinAndStart();
  ASSERT_TRUE(start());
  // Either window is right: the board asks for the player's name first if that has not been done
  // yet.
  EXPECT_TRUE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Clans_Tournaments_Rating) ||
              Manager_Window::Instance().HasActiveWindowType(WindowType::ClansWindow_Login));
  TakeErrors();
}

/// The same player, for a town map to be opened.
class ClanCupOnMapTest : public ClanTournamentTest {
 protected:
  // False starts the cooking state without the lobby, so the town map can be spawned by the test
  // when it is ready for it.
  ClanCupOnMapTest() : ClanTournamentTest(false) {}
  /// The boosters this player reached are taken first, their lessons done: their hint would come before the cup.
  void OpenTheNewYorkMap() {
    // Each booster has up to three lessons, for the shop, the character and the booster itself.
    // They are completed before the booster is opened, so that opening it finds none left to
    // begin.
    Controller_Boosters& boosters = *Controller_Boosters::Instance();
    Controller_Tutorial& lessons = *Controller_Tutorial::Instance();
    for (const BoosterName booster : boosters.GetBoostersReadyForClaimInWindow()) {
      for (const std::string& lesson :
           {Controller_Tutorial::GetTutorialNameShop(booster), Controller_Tutorial::GetTutorialNameClickNPC(booster),
            Controller_Tutorial::GetTutorialNameBooster(booster)})
        lessons.DebugForceCompleteTutorial(lesson);
      boosters.TryOpenBooster(booster);
    }
    // The town is set before the map is spawned, so the map starts with it as the current one.
    Controller_Map::Instance()->SetCurCityName("NewYork");
    Spawn("<Object><MapStarter/></Object>");
  }
};

// A clan's member meets the running cup's start window on a town's map by itself, once: closing it counts it as seen.
TEST_F(ClanCupOnMapTest, AMemberIsShownTheCupsStartWindowOnATownMapUntilItIsClosed) {
  JoinAndStart();
  Event_Clans_Tournaments_Start_Window start;
  // The same event object is checked twice: first with no map open, and at the end with the map
  // open but the window seen. Both must refuse, for different reasons.
  start.CheckEvent();
  EXPECT_FALSE(start.HaveToShow) << "no town map is open";
  OpenTheNewYorkMap();
  const Ref<Window_Clans_Tournaments_Start> window = Shown<Window_Clans_Tournaments_Start>();
  ASSERT_TRUE(window);
  // Closing the window writes StartWindowShown into the cup's record, which is what the later
  // check goes by.
  window->Controller().Hide();
  RunSeconds(2);
  EXPECT_TRUE(Cup().SavedState().Info_Event_Progress.StartWindowShown);
  start.CheckEvent();
  EXPECT_FALSE(start.HaveToShow) << "seen";
  TakeErrors();
}

// The cup runs and its start window could be shown, but the player belongs to no clan.
// CanShowStartWindow() does not look at the clan, so being true here it shows that the refusal
// comes from the event on the map.
TEST_F(ClanCupOnMapTest, APlayerWithoutAClanIsNotShownTheCupsStartWindowOnTheMap) {
  Skip(TimeSpan::FromHours(3));
  State().TryRefreshConfigs();
  RunSeconds(3);
  ASSERT_TRUE(Cup().CanShowStartWindow());
  OpenTheNewYorkMap();
  RunSeconds(3);
  EXPECT_FALSE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Clans_Tournaments_Start));
  TakeErrors();
}

// The start window's timer tells the time left while the cup runs here, and nothing once it has ended.
// The start window comes once a cup: closed, it is not offered again until the next cup.
TEST_F(ClanTournamentTest, TheStartWindowIsOfferedUntilItIsClosed) {
  JoinAndStart();
  ASSERT_TRUE(Cup().CanShowStartWindow());
  MapStarter::OpenClansWindow_Tournament_Start();
  const Ref<Window_Clans_Tournaments_Start> window = Shown<Window_Clans_Tournaments_Start>();
  ASSERT_TRUE(window);
  // Being open is not enough to count as seen: the mark is set on closing, so a window cut off by
  // a restart is still owed to the player.
  EXPECT_TRUE(Cup().CanShowStartWindow()) << "still open";
  window->GetComponent<Controller_Window>()->Hide();
  RunSeconds(1);
  EXPECT_FALSE(Cup().CanShowStartWindow());
  EXPECT_TRUE(Cup().SavedState().Info_Event_Progress.StartWindowShown);
  TakeErrors();
}

// A player short of the cups' unlock level meets none.
TEST_F(ClanTournamentTest, APlayerShortOfTheUnlockLevelMeetsNoCup) {
  Wait(Clans().JoinClan(OpenClanIds().front()));
  Skip(TimeSpan::FromHours(3));
  std::string locked = Config;
  // The 14 characters replaced are the whole unlock level, moved from region 1 to region 3. The
  // player stands at level 11 of region 1, so the cup's time has come but the player's has not.
  locked.replace(locked.find("(NewYork,1,10)"), 14, "(NewYork,3,0)");
  auto schedule = std::make_shared<ClansTournamentsConfig>();
  ASSERT_TRUE(schedule->Load(XmlDocument::Parse(locked).Root()));
  Cup().SetConfig(schedule);
  RunSeconds(3);
  EXPECT_FALSE(Cup().IsEventsUnlocked());
  // The player has a clan and the date fits, so the level alone is left to keep the cup from being
  // recorded.
  EXPECT_EQ(Cup().SavedState().Info_Event_Progress.Name, "");
  TakeErrors();
}

// The next cup is the one that starts soonest, wherever the schedule lists it.
TEST_F(ClanTournamentTest, TheNextCupIsTheSoonestToStart) {
  auto schedule = std::make_shared<ClansTournamentsConfig>();
  // Late stands first in the list but starts ten days after Soon, so taking the first entry would
  // give the wrong name and a length of 24 hours.
  ASSERT_TRUE(schedule->Load(XmlDocument::Parse(R"xml(<root><common unlock_level="(NewYork,1,10)"/><tournaments>
    <tournament name="Late" start="2027-01-20 12-00" duration="24" target="dishes"/>
    <tournament name="Soon" start="2027-01-10 12-00" duration="48" target="dishes"/></tournaments></root>)xml")
                                 .Root()));
  Cup().SetConfig(schedule);
  RunSeconds(1);
  ASSERT_TRUE(Cup().GetNextSuitableEvent());
  EXPECT_EQ(Cup().GetNextSuitableEvent()->Name, "Soon");
  // The wait is counted from the controller's present time to noon on the 10th, and the length
  // belongs to the same cup.
  EXPECT_EQ(Cup().GetNearestStartTimeSpan(), DateTime(2027, 1, 10, 12) - TimedEvents::Now());
  EXPECT_EQ(Cup().GetNearestDuration(), TimeDelta::FromHours(48));
}

// Sends the same tick of 36 hours twice, once during the cup and once after it. The second must
// leave the label empty although the tick still carries time, so the window has to ask whether the
// cup runs.
TEST_F(ClanTournamentTest, TheStartWindowsTimerTellsTheTimeLeftOnlyWhileTheCupRuns) {
  JoinAndStart();
  MapStarter::OpenClansWindow_Tournament_Start();
  const Ref<Window_Clans_Tournaments_Start> window = Shown<Window_Clans_Tournaments_Start>();
  ASSERT_TRUE(window);
  const Ref<Text> timer = window->GetTransform().Find("Page/Panel/Body/Timer/Label")->GetComponent<Text>();
  const TimeDelta left = TimeDelta::FromHours(36);
  EventManager::Fire(ClansTournament_TimerChange{left});
  EXPECT_EQ(timer->GetText(), left.PrettyShortWithDays());
  Skip(TimeSpan::FromHours(48));
  RunSeconds(2);
  ASSERT_FALSE(Cup().IsEventActiveLocal());
  EventManager::Fire(ClansTournament_TimerChange{left});
  EXPECT_EQ(timer->GetText(), "");
  TakeErrors();
}

// A row short of its four place backgrounds shows none and says how many it has.
TEST_F(ClanTournamentTest, ARowShortOfItsPlaceBackgroundsShowsNoneAndSaysSo) {
  // Builds a row of the named component with three backgrounds, one fewer than it needs. They
  // start visible, so an empty result below means the row hid them itself.
  const auto row = [&](const char* component) {
    return Spawn(Format(R"(<Object><Canvas/><Object name="Row"><{0} NameText="@Name:Text" NumberText="@Number:Text"
        ScoreText="@Score:Text" NumberBackgrounds="@A @B @C"/><Object name="Name" text=""/>
        <Object name="Number" text=""/><Object name="Score" text=""/>
        <Object name="A"/><Object name="B"/><Object name="C"/></Object></Object>)",
                        component));
  };
  const auto shown = [](const Ref<SceneObject>& holder) {
    std::string names;
    for (const char* name : {"A", "B", "C"}) {
      if (holder->GetTransform().Find(Format("Row/{0}", name))->GetObject().IsActiveSelf()) names += name;
    }
    return names;
  };
  Dto::GroupLeaderboardScore entry;
  entry.groupId = "short";
  entry.groupName = "Short";
  // Errors from before are cleared, so the two expected at the end are the ones from these two
  // rows.
  TakeErrors();
  const Ref<SceneObject> rating = row("Leaderboard_Clan_Item");
  // Index 0 would take the first background, which exists. The row refuses all the same, since it
  // checks the count and not whether this one place has its picture.
  rating->GetComponentInChildren<Leaderboard_Clan_Item>()->Setup(entry, 0);
  const Ref<SceneObject> cup = row("Leaderboard_Clans_Tournament_Item");
  cup->GetComponentInChildren<Leaderboard_Clans_Tournament_Item>()->Setup(entry, 0);
  EXPECT_EQ(shown(rating), "");
  EXPECT_EQ(shown(cup), "");
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Background count: 3 < 4"),
                                                 testing::HasSubstr("Background count: 3 < 4")));
}

// A row's place marker shows the marker of its place, the last for a place past them, and nothing without a reward.
TEST_F(ClanTournamentTest, APlaceMarkerShowsItsPlaceTheLastPastThemAndNoneWithoutAReward) {
  const auto marker = Spawn(R"(<Object><Place_Clans_Tournaments_Content_By Places="@A @B @C"/>
      <Object name="A"/><Object name="B"/><Object name="C"/></Object>)")
                          ->GetComponent<Place_Clans_Tournaments_Content_By>();
  // The names of all visible markers are joined, so two shown at once would read "AB" and fail.
  const auto shown = [&](int place, bool reward) {
    marker->Setup(place, reward);
    std::string names;
    for (const Ref<Transform>& child : marker->GetTransform().Children()) {
      if (child->GetObject().IsActiveSelf()) names += child->GetObject().Name();
    }
    return names;
  };
  // Place 0 is treated as the first. From there the marker is the place less one, held at the
  // last: 3 and 7 both give C.
  EXPECT_EQ(shown(0, true), "A");
  EXPECT_EQ(shown(2, true), "B");
  EXPECT_EQ(shown(3, true), "C");
  EXPECT_EQ(shown(7, true), "C");
  EXPECT_EQ(shown(1, false), "");
}

// While its board is on its way the cup's clan board asks no second time, and fills once it comes.
TEST_F(ClanTournamentTest, TheCupsClanBoardAsksOnceWhileItsBoardIsOnItsWay) {
  JoinAndStart();
  WinLevel(3);
  MapStarter::OpenClansWindow_Tournament_Rating();
  if (const Ref<Window_Clans_Tournament_Login> login = Shown<Window_Clans_Tournament_Login>()) {
    login->Controller().Hide();
    RunFrames(30);
    MapStarter::OpenClansWindow_Tournament_Rating();
  }
  const Ref<Window_Clans_Tournaments_Rating> rating = Shown<Window_Clans_Tournaments_Rating>();
  ASSERT_TRUE(rating);
  const Ref<Clan_Clans_Rating_Panel_My> board =
      rating->GetTransform().Find("Page/Panel/Body/Clans")->GetObject().GetComponent<Clan_Clans_Rating_Panel_My>();
  ASSERT_TRUE(board);
  Cup().ClaimRewardComplete();  // every board is asked for afresh from here on
  // Requests for a board are told from the rest by "startIndex" in their body. The count covers
  // the whole test, so the checks use the difference from `before`.
  const auto asked = [this] {
    return std::ranges::count_if(_http.Requests, [](const HttpRequest& request) {
      return request.Body.find("startIndex") != std::string::npos;
    });
  };
  const auto before = asked();
  // Two calls with no frame between them: the second finds the first request still open and must
  // send none.
  board->Setup();
  board->Setup();
  RunSeconds(2);
  EXPECT_EQ(asked(), before + 1);
  // The first board has arrived by now, so nothing holds this request back and the count goes up
  // to 2.
  board->Setup();
  RunSeconds(2);
  EXPECT_EQ(asked(), before + 2) << "asked again once the first came";
  TakeErrors();
}

// Checks the row added for a player or clan that a board lacks. A player goes below the last
// entry, a clan to the group's last place, and one already on the board is not added twice.
TEST_F(ClanTournamentTest, APlayerOrClanMissingFromABoardShowsLastBelowItsEntries) {
  Dto::PlayerLeaderboard players;
  for (int rank = 1; rank <= 3; ++rank) {
    Dto::PlayerLeaderboardScore entry;
    entry.playerId = Format("p{0}", rank);
    entry.rank = rank;
    entry.score = 100 - rank;
    players.leaderboard.push_back(entry);
  }
  const auto shown = Individual_Clans_Rating_Panel::EntriesToShow(players);
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown.back().playerId, Controller_Clans::PlayerId());
  // Three entries are there, so the player gets rank 4 with a score of 0. On an empty board the
  // same rule gives rank 1.
  EXPECT_EQ(shown.back().rank, 4) << "not first";
  EXPECT_EQ(shown.back().score, 0);
  EXPECT_EQ(Individual_Clans_Rating_Panel::EntriesToShow({}).front().rank, 1) << "alone on an empty board";

  const std::string clan = JoinAndStart();
  Dto::GroupLeaderboard clans;
  // Two blank entries are enough, as only their ids matter here and neither matches the clan.
  clans.leaderboard.resize(2);
  const auto withOwn = Clan_Clans_Rating_Panel_My::EntriesToShow(clans, 20);
  ASSERT_EQ(withOwn.size(), 3u);
  EXPECT_EQ(withOwn.back().groupId, clan);
  // The clan's rank is the group size passed in, 20, and not 3 as counting on from the two entries
  // would give.
  EXPECT_EQ(withOwn.back().rank, 20) << "at the group's last place";
  clans.leaderboard[1].groupId = clan;
  EXPECT_EQ(Clan_Clans_Rating_Panel_My::EntriesToShow(clans, 20).size(), 2u);
}

// The cup's target card shows the picture of what the running cup counts, with its words.
TEST_F(ClanTournamentTest, TheTargetCardShowsWhatTheRunningCupCountsInItsWords) {
  JoinAndStart();
  const ExtraTargetType target = Cup().GetCurrentTournamentTarget();
  ASSERT_NE(target, ExtraTargetType::Unknown);
  const Ref<SceneObject> card = Spawn(R"(<Object><Canvas/><Object use="cooking/windows/map/clans_tournament_target"/>
    </Object>)");
  RunFrames(2);
  // One badge is expected to be visible, the one whose name is the target's; the loop looks at the
  // others too, so a second one left on would fail.
  for (const Ref<Transform>& holder : Get<Transform>("Target/Badge")->Children())
    EXPECT_EQ(holder->GetObject().IsActiveSelf(), holder->GetObject().Name() == ToText(target))
        << holder->GetObject().Name();
  EXPECT_EQ(Get<Text>("Target/Words")->GetText(),
            Controller_Locale::Trans(
                Format("MapUI.ClansTournament.Description_Target.{0}", Strings::ToLower(ToText(target)))));
}

// The claim panel names the player's place, and its button opens the cup's reward window.
TEST_F(ClanTournamentTest, TheClaimPanelNamesThePlaceAndOpensTheRewardWindow) {
  JoinAndStart();
  const Ref<SceneObject> panel = Spawn(R"(<Object><Canvas/><Object name="Claim">
    <Panel_Clans_Tournaments_Rating_Window_Claim_Reward ClaimButton="@Collect:Button" PlaceText="@Place:Text"/>
    <Object name="Place" text=""/><Object name="Collect" size="200 100"><Button/></Object></Object></Object>)");
  RunFrames(1);
  // The place is handed over directly, so the panel's text can be checked without a finished cup
  // or a place from the server.
  Get<Panel_Clans_Tournaments_Rating_Window_Claim_Reward>("Claim")->Setup(3);
  EXPECT_EQ(Get<Text>("Claim/Place")->GetText(),
            Controller_Locale::TransFormat("MapUI.ClansTournament.YourPlaceIs", 3));
  Get<Button>("Claim/Collect")->Click();
  RunSeconds(2);
  EXPECT_TRUE(Shown<Window_Clans_Tournaments_Reward>());
  TakeErrors();
}

// The map button glows while the cup's start window may yet show, and no longer once that window has been seen.
TEST_F(ClanTournamentTest, TheMapButtonGlowsUntilTheCupsStartWindowHasBeenSeen) {
  JoinAndStart();
  Spawn(R"(<Object><Canvas/><Object name="Icon" use="cooking/citymap_ui_icons/clans_tournament"/></Object>)");
  RunFrames(2);
  ASSERT_TRUE(Cup().CanShowStartWindow());
  EXPECT_TRUE(Get("Icon/New")->IsActiveSelf());
  // The window is opened and closed, as closing is what marks it as seen. The button does not need
  // to be pressed for its glow to go.
  Manager_Window::Instance().ShowWindow<Window_Clans_Tournaments_Start>(
      [](Window_Clans_Tournaments_Start& window) { window.Show(); });
  RunSeconds(2);
  if (const Ref<Controller_Window> start = Manager_Window::Instance().CurrentWindow()) start->Hide();
  RunSeconds(1);
  ASSERT_FALSE(Cup().CanShowStartWindow());
  // The state change is sent by hand, so the button looks at the cup again at this moment and the
  // check need not wait for a change of its own.
  EventManager::Fire(ClansTournament_StateChanged{});
  EXPECT_FALSE(Get("Icon/New")->IsActiveSelf());
  TakeErrors();
}

}  // namespace
