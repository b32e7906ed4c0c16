/*
 * Plays cooking tournaments from joining to prize on a clock the tests move and a network whose
 * answers they script, then checks the saved state, the requests sent, the events told and the
 * windows drawn. Most cases walk one path: the config is added and the campaign started, a win
 * queues points, a wait posts them, a refresh reads the group back, and a skip past the end brings
 * the final table to be claimed. The order matters: points won reach the fetched score only after
 * both a post and a refresh. The expected hours are reckoned from the clock's start.
 */
#include <gmock/gmock.h>
#include <algorithm>
#include <cmath>
#include <map>

#include "base/format.h"
#include "base/json.h"
#include "base/strings.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/messaging/controller_notifications.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/messaging/statistics_groups.h"
#include "cooking/state/model/level_stats.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/state/social/controller_tournament.h"
#include "cooking/ui/common/tooltip.h"
#include "cooking/ui/common_windows/window_notice.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "cooking/ui/rewards/preview_reward.h"
#include "cooking/ui/tournament/content_league_info.h"
#include "cooking/ui/tournament/content_tournament_individual_goals.h"
#include "cooking/ui/tournament/tournament_windows.h"
#include "cooking/ui/window_events/event_tournament_windows.h"
#include "cooking/ui/window_events/helper_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/content/resources.h"
#include "engine/particles/particle_system.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "events/app_events.h"
#include "events/balance_events.h"
#include "events/battle_pass_events.h"
#include "events/chests_events.h"
#include "events/level_events.h"
#include "events/social_events.h"
#include "events/tournament_events.h"
#include "framework/events/event_manager.h"
#include "framework/xml/xml_document.h"
#include "platform/local_notifications.h"
#include "support/campaign_test.h"
#include "support/collect_items.h"
#include "support/drop_tables.h"
#include "support/logged_errors.h"
#include "support/profile_writes.h"

namespace {

using testing::HasSubstr;

/// The clock starts on 2027-01-04 10:00, inside Cup; Next follows it. Places 1 and 2 pay; goals at 15, 45 and 100
/// percent of 400 points.
constexpr const char* Config = R"xml(<root>
  <common unlock_level="(Paris,0,0)"/>
  <info update_time="60" post_cooldown="5" activity_cooldown="1" start_league="1" score_page_size="20"
        hidden_league="3" max_hidden_league="4" min_hard_league="4" last_minutes="60" grace_minutes="30" group_ttl="0">
    <subleagues><subleague rating_from="100" rating_to="70" direction="1"/></subleagues>
    <count_subleagues><count_subleague league="2" count="9"/><count_subleague league="3" count="2"/></count_subleagues>
  </info>
  <tournaments>
    <tournament name="Cup" start="2027-01-04 00-00" duration="48" target="dishes" enabled="true" move_up_percent="80"
                move_down_percent="20" max_league="5" group_size="20">
      <league_rewards><league league="1">
        <rewards>
          <reward place="1" immortality="30"><reward real="20"/></reward>
          <reward place="2"><reward real="10"/></reward>
          <reward place="3"/>
        </rewards>
        <individual_rewards max_score="400">
          <reward reward_index="0" reward_percent="15"><reward real="1"/></reward>
          <reward reward_index="1" reward_percent="45"><reward real="2"/></reward>
          <reward reward_index="2" reward_percent="100"><reward real="4"/></reward>
        </individual_rewards>
      </league></league_rewards>
    </tournament>
    <tournament name="Next" start="2027-01-06 00-00" duration="48" target="visitors" enabled="true" max_league="5"
                group_size="20">
      <league_rewards><league league="1">
        <rewards><reward place="1"><reward real="20"/></reward></rewards>
        <individual_rewards max_score="400"><reward reward_index="0" reward_percent="15"><reward real="1"/></reward></individual_rewards>
      </league></league_rewards>
    </tournament>
  </tournaments>
</root>)xml";

// Builds the score service's answer for a group. Each id travels with the ":rave" suffix and a
// screen name made of name, bar and avatar, because an entry without the bar and avatar updates a
// known player but adds no new one. Every rank is sent as 0, so a rank that a test reads later was
// worked out from the scores and not taken from the answer.
std::string ScoresAnswer(const std::vector<std::pair<std::string, int>>& players) {
  JsonValue scores = JsonValue::array();
  for (const auto& [id, score] : players) {
    scores.push_back(
        {{"identifier", id + ":rave"}, {"score", score}, {"userScreenName", id + "|(NewYork,1,False)"}, {"rank", 0}});
  }
  return DumpJson({{"tournamentName", "t"}, {"game", "g"}, {"scores", scores}});
}

// Shared ground of the tournament cases: it starts a campaign with the two cups of Config and
// wraps the steps of a cup's life. Win only queues points, Post sends them and Refresh fetches the
// table, so a case that reads the fetched score has to call them in that order.
class TournamentTest : public CampaignTest {
 protected:
  // The config has to be in place before the campaign starts, and the second that runs afterwards
  // gives the client time to announce the player and receive a group table. With name counts of 3
  // and 3 a generated name is one of nine, stdname_0_0 to stdname_2_2. Passing false for goals
  // leaves out the switch for the individual goals, so only the places pay.
  void Start(bool goals = true, const std::string& config = Config) {
    AddFile("Configs/Events/TournamentsConfig.xml", config);
    StartCampaign("<shared_state std_name_count='3' std_last_name_count='3'/>", {},
                  goals ? "individual_goals='true'" : "");
    State().TryRefreshConfigs();
    RunSeconds(1);
  }
  /// A player in Rome whose newest unlocked town is `newest`, having finished that many of Rome's levels.
  void StartInRome(const std::string& newest, int finished) {
    // Starts from a saved profile instead of a new one. The save is an XML text inside a JSON
    // string, hence the escaped quotes, and the doubled braces come out of Format as single ones.
    // For ("Rome", 0) the newest unlocked town is Rome and both the finished and the started level
    // are 0; for ("Dummy", 1) the player has gone past Rome into the placeholder town.
    AddFile("Configs/Events/TournamentsConfig.xml", Config);
    SetCampaignDefs("<shared_state std_name_count='3' std_last_name_count='3'/>");
    StartCooking(Format(
        R"({{"CookSaveData":"<root><tutorial><tutorial name=\"Story\" value=\"true\"/></tutorial>)"
        R"(<progress city=\"Rome\" region=\"0\" level=\"0\" finish_city=\"Rome\" finish_region=\"0\" )"
        R"(finish_level=\"{1}\" finish_sublevel=\"0\" unlocked_max_city=\"{0}\" unlocked_max_region=\"0\" )"
        R"(unlocked_max_level=\"0\" started_max_city=\"Rome\" started_max_region=\"0\" started_max_level=\"{1}\" )"
        R"(total_winCount=\"8\"/></root>"}})",
        newest, finished));
    State().TryRefreshConfigs();
    RunSeconds(1);
  }
  static Controller_Tournament& Tournament() { return *Controller_Tournament::Instance(); }
  static std::string Me() { return Tournament().GetCurrentRaveId(); }
  /// Makes the next frame fetch the group, and lets it arrive.
  static void Refresh() {
    // Three frames are run because the request has to leave and its answer has to come back before
    // the group can be read. Without them a check that follows would still see the table of the
    // fetch before.
    Tournament().ForceUpdateInfo();
    RunFrames(3);
  }
  // Tells the game that a level was won, through the same event the level's end fires, with the
  // points set as the tournament score. Nothing is sent here: the points join the queued total and
  // stay there until the post goes out.
  static void Win(int points, const LevelId& level = Paris(0, 1)) {
    auto stats = std::make_shared<LevelStats>();
    stats->TournamentScore = points;
    EventManager::Fire(Pre_Level_End{level, true, stats});
  }
  /// Posts what is queued; the post cooldown keeps the next post back.
  static void Post() { RunSeconds(6); }
  /// Ends the cup with this final table, where "ME" stands for the player.
  void EndTheCupWith(const std::vector<std::pair<std::string, int>>& scores) {
    // The start at 10:00 on the 4th plus 40 hours is 02:00 on the 6th, past both the cup's end at
    // 00:00 and its grace until 00:30, so the first page fetched is already the final one. The
    // replacement touches every "ME" in the body, in the identifier as well as the screen name, so
    // no other id in a table may contain those two capitals.
    Skip(TimeSpan::FromHours(40));
    _http.Answer("/scores?offset=0", {.Status = 200, .Body = Strings::Replace(ScoresAnswer(scores), "ME", Me())});
    RunSeconds(2);
  }
  /// Opens the Paris map as a player would, and lets it start for `seconds`.
  void OpenTheParisMap(double seconds = 2.0 / 60) {
    // The town is chosen before the map object is spawned, so that the map comes up in Paris. The
    // default of 2.0 / 60 seconds is just a moment, while cases that want the map to bring up its
    // own windows pass 3 seconds.
    Controller_Map::Instance()->SetCurCityName("Paris");
    Spawn("<Object><MapStarter/></Object>");
    RunSeconds(seconds);
  }
  /// Closes what the map opened by itself, one window at a time.
  static void CloseEveryWindow() {
    // Hiding one window can bring up the next from the queue, so the loop runs a second after each
    // and looks again until no window is current. The cases call it before opening a window of
    // their own, which might otherwise be queued or dropped behind one the map opened.
    Manager_Window& windows = Manager_Window::Instance();
    while (windows.CurrentWindow()) {
      windows.CurrentWindow()->Hide();
      RunSeconds(1);
    }
  }
  /// Ends the cup with the player first of two on the final table.
  void EndTheCupFirst() { EndTheCupWith({{"Fake_a", 300}, {"ME", 380}}); }
  // Gathers the parsed bodies of the posts whose address contains the given part, in the order
  // they were sent, so back() is the latest one. Reads of the same address are left out by the
  // method check, which matters for "/scores", where the client both posts and fetches.
  std::vector<JsonValue> Posted(std::string_view urlPart) const {
    std::vector<JsonValue> bodies;
    for (const HttpRequest& request : _http.Requests) {
      if (request.Method == HttpMethod::Post && request.Url.find(urlPart) != std::string::npos) {
        bodies.push_back(ParseJson(request.Body));
      }
    }
    return bodies;
  }
  // The rewards written as real in the config are paid into this balance, so the cases take it
  // before a claim and compare the difference afterwards.
  int Gems() const { return Balance().GetReal(); }
};

// Follows a new player from the announcement to a fetched score. The league is sent as one number
// made of ten times the league plus the sub-league, so league 1 with sub-league 1 goes out as 11.
// The end time sent is half an hour after the cup's own end, by the grace minutes of the config.
TEST_F(TournamentTest, ANewPlayerJoinsAGroupOfTheStartLeagueAndScoresLevelsWon) {
  Start();
  ASSERT_FALSE(Tournament().GetCurrentTournamentName().empty()) << "the group table arrived";
  const std::vector<JsonValue> activity = Posted("/tournaments?client_ver=");
  ASSERT_EQ(activity.size(), 1u);
  EXPECT_EQ(activity[0]["eventName"], "Cup");
  EXPECT_EQ(activity[0]["leagueIndex"], 11) << "league 1, sub-league 1";
  EXPECT_EQ(activity[0]["startTime"], "2027-01-04T00:00:00Z");
  EXPECT_EQ(activity[0]["endTime"], "2027-01-06T00:30:00Z") << "with the grace period";
  const auto announced = std::ranges::find_if(
      _http.Requests, [](const HttpRequest& request) { return request.Url.find("client_ver=") != std::string::npos; });
  ASSERT_NE(announced, _http.Requests.end());
  EXPECT_TRUE(announced->Url.ends_with("client_ver=" + std::to_string(Configs::Version().Major)))
      << "the major number alone: " << announced->Url;
  const Tournament::State& saved = Tournament().SavedState();
  EXPECT_THAT(saved.StateFlags.At("Cup").GroupName, HasSubstr("Cup_local_11_"));
  EXPECT_TRUE(saved.EverAppeared);

  Refresh();
  ASSERT_TRUE(Tournament().Available());
  const int rivals = Tournament().GetTournamentPlayersCount("Cup");
  // A group holds twenty players, so the rivals number at most 19 beside the player. The test's
  // world lets them join over time, which is why a range is checked and not one number.
  EXPECT_TRUE(rivals >= 3 && rivals <= 19) << "rivals, joining as the hours go by: " << rivals;
  Win(0);
  EXPECT_FALSE(Tournament().IsTournamentAppeared("Cup")) << "a win that scores nothing is no appearance";
  Win(30);
  EXPECT_TRUE(Tournament().IsTournamentAppeared("Cup"));
  Post();
  Refresh();
  EXPECT_EQ(Tournament().GetPlayerScore("Cup"), 30);
  Win(0);  // nothing to post
  // The 20 points of the grind level do not reach the queue: the fetched 30 plus the 25 of the
  // normal win make 55, where counting the grind level would have made 75. The queue holds a
  // single total to post and not a list of wins, so the next win turns 55 into 65 and adds no
  // second entry.
  Win(20, {"Paris", 0, 1, LevelType::Grind});
  Win(25);
  EXPECT_EQ(saved.QueueScores.At("Cup").Scores, std::vector{55}) << "the fetched total and the points";
  // A second win before the next refresh builds on the first, not on the fetched total.
  Win(10);
  EXPECT_EQ(saved.QueueScores.At("Cup").Scores, std::vector{65});
  Post();
  Refresh();
  EXPECT_EQ(Tournament().GetPlayerScore("Cup"), 65);
  // The last score post holds the player's id with its suffix and a screen name of generated name,
  // bar and avatar. The three-by-three name counts given at the start limit both numbers in the
  // name to 0, 1 or 2.
  const JsonValue last = Posted("/scores").back();
  EXPECT_EQ(last["user"], Me() + ":rave");
  EXPECT_THAT(last["userScreenName"].get<std::string>(),
              testing::MatchesRegex("stdname_[0-2]_[0-2]\\|\\(Free,0,False\\)"))
      << "a new player stands with the starting avatar";
  EXPECT_TRUE(_http.Requests.back().Headers.Get("Authorization").starts_with("Basic "));
}

// A name drawn anew is the player's name in every group already fetched, not only in the next fetch.
// The running cup reminds of its middle and its last hours and, while it still runs tomorrow, of the rivals a day on;
// the next cup is announced at its start.
TEST_F(TournamentTest, TheCupsRemindersFollowTheRunningCupAndAnnounceTheNext) {
  Start();
  Controller_Notifications& notes = *Controller_Notifications::Instance();
  // Schedules everything anew and then reads what is pending, so each call shows the state after a
  // fresh pass. The notices are kept by id with their delay in hours, and only those of the game's
  // own channel count.
  const auto pending = [&notes] {
    notes.ScheduleTournamentEvents();
    std::map<int, double> posted;
    for (const ScheduledNotification& notice : LocalNotifications::Current().Pending()) {
      if (notice.Channel == "cooking") posted[notice.Id] = notice.Delay.TotalHours();
    }
    return posted;
  };
  // Cup runs from ten hours ago for 48; Next starts in 38.
  const std::map<int, double> expected = {{32000, 38}, {33000, 14}, {34000, 32}, {35000, 24}};
  const std::map<int, double> posted = pending();
  EXPECT_EQ(posted.size(), expected.size());
  for (const auto& [id, hours] : expected) {
    ASSERT_TRUE(posted.contains(id)) << id;
    EXPECT_NEAR(posted.at(id), hours, 0.02) << id;
  }
  notes.SetEnabledState(CommonNotificationType::Tournament, false);
  // With the tournament kind switched off the new pass posts none of the four ids, and those
  // posted by the pass before must be gone as well. Notices outside the range belong to other
  // features and may stay.
  for (const auto& [id, hours] : pending()) EXPECT_TRUE(id < 32000 || id > 35000) << id;
  TakeErrors();
}

// A cup ending before this time tomorrow leaves no nudge for tomorrow, and a middle already past is not posted.
TEST_F(TournamentTest, ACupEndingBeforeTomorrowLeavesNoNudgeForTomorrow) {
  // Moved a day earlier, the cup ends at 00:00 on the 5th, 14 hours from now. Its middle was ten
  // hours ago and a nudge 24 hours ahead would come after the end, so of the cup's own three
  // notices only the last-hours one is left, 14 - 6 = 8 hours away.
  Start(true, Strings::Replace(Config, R"(start="2027-01-04 00-00")", R"(start="2027-01-03 00-00")"));
  Controller_Notifications::Instance()->ScheduleTournamentEvents();
  std::map<int, double> posted;
  for (const ScheduledNotification& notice : LocalNotifications::Current().Pending()) {
    if (notice.Channel == "cooking" && notice.Id >= 32000 && notice.Id <= 35000)
      posted[notice.Id] = notice.Delay.TotalHours();
  }
  // Cup ends in 14 hours; Next starts in 38.
  EXPECT_EQ(posted.size(), 2u);
  EXPECT_NEAR(posted[34000], 14 - 6, 0.02);
  EXPECT_NEAR(posted[32000], 38, 0.02);
  TakeErrors();
}

// The player's entry is changed in place when a new name is drawn. No refresh happens after the
// draw, so a name that waited for the next fetch would still read as the old one here.
TEST_F(TournamentTest, ANewNameShowsAtOnceInTheGroupsFetched) {
  Start();
  _http.Answer("/scores?offset=0",
               {.Status = 200, .Body = Strings::Replace(ScoresAnswer({{"Fake_a", 300}, {"ME", 100}}), "ME", Me())});
  Refresh();
  const Tournament::PlayerInfo* me = Tournament().GetLastPlayerInfo("Cup");
  ASSERT_TRUE(me);
  const std::string before = me->DisplayName;
  Controller_Social& social = *Controller_Social::Instance();
  // A draw can hit the name already in use, since the counts allow only nine, so the test draws
  // again until the name differs. The limit of 20 keeps it from looping forever if no new name
  // ever comes, and the check that follows then fails.
  for (int i = 0; i < 20 && social.CurrentUser().DisplayName == before; ++i) social.TryUpdateCurrentUserName("");
  ASSERT_NE(social.CurrentUser().DisplayName, before);
  // The same pointer shows that the fetched entry was kept and updated rather than replaced, so a
  // window that holds it sees the new name too.
  ASSERT_EQ(Tournament().GetLastPlayerInfo("Cup"), me);
  EXPECT_EQ(me->DisplayName, social.CurrentUser().DisplayName);
}

// The chef card's places to find ingredients count the running tournament: its places drop by the card's table.
TEST_F(TournamentTest, ARunningTournamentIsAChefCardSourceWhosePlacesDropTheirIngredients) {
  // The card runs for 72 hours from 10:00 on the 3rd and so covers the whole test. Its table gives
  // three Leek for the first place of a tournament in general and one for the second place of the
  // cup by name, so both the general and the named line have to be picked up.
  AddFile("Configs/Events/ChefCardConfig.xml", R"xml(<root cfg_ver="2"><common unlock_level="(Paris,0,0)"/>
    <cards><card cfg_ver="2" name="Soup" start="2027-01-03 10-00" duration="72" dish="Broth"/></cards>
    <dishes><dish cfg_ver="2" name="Broth" droprate="0">
      <ingredients><ingredient index="1" name="Leek" count="9" drop_probability="1"/></ingredients>
      <events_ingredient_reward><event_ingredient_reward name="Tournament">
        <ingredient_reward reward_index="1" index="1" value="3"/>
        <ingredient_reward event="Cup" reward_index="2" index="1" value="1"/>
      </event_ingredient_reward></events_ingredient_reward>
    </dish></dishes></root>)xml");
  Start();
  DownloadNewestConfigs();
  RunFrames(2);
  Refresh();
  Win(40);
  Post();
  Refresh();
  using ChefCard::ScoringEventType;
  const ChefCard::ScoringEvent* source = Controller_Chef_Card::GetScoringEvent(ScoringEventType::Tournament);
  ASSERT_TRUE(source && source->IsEventActive());
  ASSERT_TRUE(Controller_Chef_Card::Instance()->IsCardActive());
  // The league lists three places, and the third counts here although it pays nothing. The preview
  // adds up the first two of them, 3 + 1 = 4 Leek, which is more than one player can win, since a
  // player takes a single place.
  ASSERT_EQ(Tournament().CurEventRewardsCount(), 3);
  EXPECT_FALSE(source->CanGoToEvent()) << "only from a map";
  EXPECT_EQ(Controller_Chef_Card::Instance()->GetEventPreviewIngredients(*source),
            (std::vector<Controller_Chef_Card::Ingredient>{{"Leek", 4}}))
      << "the first two of three places";
  // The first place shows what it grants: the tables' place 1.
  EXPECT_EQ(Tournament().GetRewardInfoAtRank("Cup", 1)->Reward.Reward_Chef_Cards,
            (OrderedMap<std::string, int>{{"Leek", 3}}));
  // Finishing first grants only the three Leek of place 1. The four of the preview are a sum over
  // places, so a count of 4 here would mean that the preview had been paid out.
  EventManager::Fire(Tournament_Completed{"Cup", 1});
  EXPECT_EQ(Controller_Chef_Card::Instance()->GetIngredientCount("Leek"), 3);
}

// Ranks follow the distinct scores: 70 is first, the two with 50 share second, and 20 comes third,
// not fourth. The id sent as "fake_b" is expected back as "Fake_b", so code that compares ids has
// to use the form the controller keeps.
TEST_F(TournamentTest, EqualScoresShareARankAndTheNextRankFollowsOn) {
  Start();
  _http.Answer("/scores?offset=0",
               {.Status = 200, .Body = ScoresAnswer({{"Fake_a", 70}, {"fake_b", 50}, {"Fake_c", 50}, {"Fake_d", 20}})});
  Refresh();
  std::vector<std::pair<std::string, int>> ranks;
  for (const auto& player : *Tournament().GetLastPlayerGroupUsers("Cup"))
    ranks.emplace_back(player->RaveId, player->Rank);
  EXPECT_THAT(ranks, testing::UnorderedElementsAre(testing::Pair("Fake_a", 1), testing::Pair("Fake_b", 2),
                                                   testing::Pair("Fake_c", 2), testing::Pair("Fake_d", 3)));
  EXPECT_EQ(Tournament().GetPlayerRank("Cup"), -1) << "the player has not scored";
  // GetPlayerRank answers -1 for a player the table does not list, so it must not be used as a
  // place without a check. The other call always has a place to show: 5, one more than the four
  // listed players, and not 4, which would follow the last shared rank.
  EXPECT_EQ(Tournament().GetOrGenPlayerRank("Cup"), 5);

  // An entry without a name and avatar updates a player already known, and adds nobody.
  _http.Answer("/scores?offset=0",
               {.Status = 200,
                .Body = R"({"scores":[{"identifier":"Fake_d:rave","score":90,"userScreenName":"Dee"},)"
                        R"({"identifier":"Fake_z:rave","score":99,"userScreenName":"Zed"}]})"});
  // Neither entry has the bar and avatar in its screen name. Fake_d is already known and rises to
  // the front with 90, Fake_z is unknown and is ignored even with 99, and the three players
  // missing from this answer stay, so the count remains 4.
  Refresh();
  EXPECT_EQ(Tournament().GetTournamentPlayersCount("Cup"), 4);
  EXPECT_EQ(Tournament().GetLastPlayerGroupUsers("Cup")->front()->RaveId, "Fake_d");
  EXPECT_EQ(Tournament().GetLastPlayerGroupUsers("Cup")->front()->Rank, 1);
}

// Takes the button through its two different reasons for being offline. The player scores first,
// so the button has something to show offline; the connection event is then fired after each
// change to make the button paint its state again.
TEST_F(TournamentTest, TheMapButtonTellsWhyTheTournamentCannotBeReached) {
  Start();
  Refresh();
  Win(30);
  Post();
  Refresh();
  const Ref<SceneObject> icon =
      Spawn(R"(<Object><Canvas/><Object name="Icon" use="cooking/citymap_ui_icons/tournament"/></Object>)");
  const auto offline = [] { return Get<Transform>("Icon/Offline")->GetObject().IsActiveSelf(); };
  const auto reason = [] { return Get<Text>("Icon/Offline/Reason")->GetText(); };
  RunFrames(2);
  EXPECT_FALSE(offline());
  EXPECT_TRUE(Get<Transform>("Icon/Timer")->GetObject().IsActiveSelf());

  EventManager::Fire(Connection_Change{false});
  EXPECT_TRUE(offline());
  EXPECT_EQ(reason(), Controller_Locale::Trans(Button_Tournament::DisconnectedLoc));
  EXPECT_FALSE(Get<Transform>("Icon/Timer")->GetObject().IsActiveSelf());

  // Back on the network, a score service that fails is told apart from the player's own connection.
  _http.Answer("/scores", {.Status = 503});
  // The failing answer only matters once something is sent, so five points are won and posted. The
  // post's 503 marks the score service as down, and with the connection back the button has to
  // name the service and no longer the player's network.
  Win(5);
  Post();
  EventManager::Fire(Connection_Change{true});
  EXPECT_TRUE(offline());
  EXPECT_EQ(reason(), Controller_Locale::Trans(Button_Tournament::ServerDownLoc));
  _http.ClearAnswers();
  Post();
  Refresh();
  EventManager::Fire(Connection_Change{true});
  EXPECT_FALSE(offline()) << "the kept total went up";
}

// A reward's cup points fly to the cup's button on the map's bar, as many as the points within the five items a kind
// may show, each with the picture of what the cup counts; with the button out of sight they show nothing.
TEST_F(TournamentTest, ARewardsCupPointsFlyToTheCupsButtonOnTheBar) {
  Start();
  Refresh();
  ASSERT_TRUE(Tournament().Available());
  const auto bar = Spawn(R"(<Object size="400 1490"><Object use="cooking/map/icon_bar"/></Object>)")
                       ->GetComponentInChildren<Scroll_City_Map_UI>();
  bar->LoadTemplates({Resources::Load<Holder_City_Map_UI_Icon>("cooking/citymap_ui_icons/tournament")});
  RunFrames(2);
  const Icon_City_Map_UI* icon = bar->GetIcon_City_Map_UI(UIIconType::Tournament);
  ASSERT_TRUE(icon && icon->GO && icon->GO->IsActiveInHierarchy());
  const Ref<Button_Tournament> button = icon->GO->GetComponent<Button_Tournament>();
  // Describes one expected flying item: where it lands and which picture it carries. The target is
  // the spot the button offers for the end of such a flight, which the check below keeps apart
  // from the button's own transform.
  const CollectItem point{&button->TargetEndAnim(),
                          Controller_Sprite_Setup::Instance()->GetExtraTargetSprite(ExtraTargetType::Dishes)};
  ASSERT_NE(point.Target, Ref<Transform>(&button->GetTransform())) << "the button's own anchor";
  ASSERT_TRUE(point.Picture);
  // Three points fly as three items, while 40 are shown as five, the most one kind may show. The
  // number of items therefore tells nothing about the points gained once it reaches five.
  EXPECT_EQ(CollectItems({.TournamentTarget = 3}, RunFrames), std::vector(3, point));
  EXPECT_EQ(CollectItems({.TournamentTarget = 40}, RunFrames), std::vector(5, point));
  icon->GO->SetActive(false);
  EXPECT_TRUE(CollectItems({.TournamentTarget = 3}, RunFrames).empty());
  TakeErrors();
}

// Before the group was ever asked for, the button waits rather than blaming the connection; its timer repaints only
// on a new second; after the end, the box of the place won shows.
TEST_F(TournamentTest, TheMapButtonWaitsForTheFirstAnswerRepaintsEachSecondAndShowsThePlacesBox) {
  // After the start the player has been announced and has a table name, but the scores have never
  // been asked for. That is the state in which the button is offline with the waiting text, so no
  // refresh may come before these first checks.
  Start();
  const Ref<SceneObject> icon =
      Spawn(R"(<Object><Canvas/><Object name="Icon" use="cooking/citymap_ui_icons/tournament"/></Object>)");
  RunFrames(2);
  ASSERT_FALSE(Tournament().IsServerRequest());
  EXPECT_TRUE(Get<Transform>("Icon/Offline")->GetObject().IsActiveSelf());
  EXPECT_EQ(Get<Text>("Icon/Offline/Reason")->GetText(),
            Controller_Locale::Trans(Button_Tournament::WaitingResponseLoc));

  Refresh();
  Win(380);
  Post();
  Refresh();
  Text& timer = *Get<Text>("Icon/Timer/Label");
  // Writes a marker into the label before firing the event, so the returned text tells whether the
  // button painted at all. Without the marker a repaint with the same words could not be told from
  // no repaint.
  const auto tick = [&timer](float seconds) {
    timer.SetText("unchanged");
    EventManager::Fire(Tournament_TimerChanged{"Cup", TimeDelta::FromSec(seconds)});
    return timer.GetText();
  };
  EXPECT_EQ(tick(3725), TimeDelta::FromSec(3725).PrettyShortWithDays());
  EXPECT_EQ(tick(3725.5f), "unchanged") << "the same second";
  EXPECT_EQ(tick(3724), TimeDelta::FromSec(3724).PrettyShortWithDays());
  // 3724 seconds is 1:02:04 and 3664 is 1:01:04. Both end in the same four seconds, so the button
  // has to compare the whole number of seconds and not just the seconds shown on the clock face;
  // by the latter it would miss this change.
  EXPECT_NE(tick(3664), "unchanged") << "a minute on, with the same seconds";

  EndTheCupFirst();
  RunFrames(3);
  ASSERT_EQ(Tournament().GetPlayerRank("Cup"), 1);
  const Ref<Image> box = Get<Image>("Icon/Box");
  EXPECT_TRUE(box->GetObject().IsActiveSelf());
  EXPECT_EQ(box->GetSprite().Name(), "tournament/box_1") << "the first place's box";
  EXPECT_FALSE(Get<Transform>("Icon/Timer")->GetObject().IsActiveSelf());
  TakeErrors();
}

// A cup not yet seen wears the button's "new" effects until the player has met it.
TEST_F(TournamentTest, TheMapButtonWearsItsNewEffectsUntilTheCupIsMet) {
  // The cup has been fetched but nothing has been won, so it has not appeared to the player yet.
  // Marking it as met changes only the saved flag here, and the connection event that follows gets
  // the button to paint again.
  Start();
  Refresh();
  const Ref<SceneObject> icon =
      Spawn(R"(<Object><Canvas/><Object name="Icon" use="cooking/citymap_ui_icons/tournament"/></Object>)");
  RunFrames(2);
  const auto isNew = [] { return Get<Transform>("Icon/New")->GetObject().IsActiveSelf(); };
  ASSERT_FALSE(Tournament().IsTournamentAppeared("Cup"));
  EXPECT_TRUE(isNew());
  Tournament().ApplyTournamentAppear("Cup");
  EventManager::Fire(Connection_Change{true});
  EXPECT_FALSE(isNew()) << "met";
  TakeErrors();
}

// A piece dressed by the cup's target shows only the holder of what the running cup counts.
TEST_F(TournamentTest, APieceDressedByTheTargetShowsOnlyTheRunningCupsOwn) {
  Start();
  Refresh();
  ASSERT_EQ(Tournament().GetTournamentType("Cup"), ExtraTargetType::Dishes);
  // The scene starts the wrong way round, with the dishes hidden and the other two shown. The
  // component has to switch one on and two off, so it cannot pass by leaving the scene as it was.
  Spawn(R"(<Object><Content_Tournament><Content>
      <Item Type="Combo" Holder="@Combo"/><Item Type="Dishes" Holder="@Dishes"/><Item Type="Fish" Holder="@Fish"/>
    </Content></Content_Tournament>
    <Object name="Combo"/><Object name="Dishes" active="false"/><Object name="Fish"/></Object>)");
  RunFrames(1);
  EXPECT_FALSE(Get("Combo")->IsActiveSelf());
  EXPECT_TRUE(Get("Dishes")->IsActiveSelf());
  EXPECT_FALSE(Get("Fish")->IsActiveSelf());
}

/// After the end, the fourth place's box on the map's button, or none.
class TournamentFourthPlaceTest : public TournamentTest {
 protected:
  // Plays a cup in which the player ends fourth, behind 300, 250 and 200, and returns the box on
  // the map's button, or null when it is hidden. The player's 100 points also pass the first goal,
  // 15 percent of 400 = 60, so there is something to collect even where the fourth place pays
  // nothing. The button is spawned before the end and has to change while it is on screen.
  Ref<Image> FourthPlacesBox(const std::string& config) {
    Start(true, config);
    Refresh();
    Win(100);
    Post();
    Spawn(R"(<Object><Canvas/><Object name="Icon" use="cooking/citymap_ui_icons/tournament"/></Object>)");
    EndTheCupWith({{"Fake_a", 300}, {"Fake_b", 250}, {"Fake_c", 200}, {"ME", 100}});
    RunFrames(3);
    EXPECT_EQ(Tournament().GetPlayerRank("Cup"), 4);
    EXPECT_FALSE(Get<Transform>("Icon/Finished")->GetObject().IsActiveSelf()) << "something is still to collect";
    TakeErrors();
    const Ref<Image> box = Get<Image>("Icon/Box");
    return box->GetObject().IsActiveSelf() ? box : nullptr;
  }
};

// A paid place past the league's boxes shows the last of them.
TEST_F(TournamentFourthPlaceTest, APaidPlacePastTheBoxesShowsTheLast) {
  // The league has pictures for three boxes, while this config pays a fourth place as well. The
  // box number is held to the last picture, so place 4 shows box_3 and does not ask for a sprite
  // that is not there.
  const Ref<Image> box = FourthPlacesBox(Strings::Replace(
      Config, R"(<reward place="3"/>)", R"(<reward place="3"/><reward place="4"><reward real="1"/></reward>)"));
  ASSERT_TRUE(box);
  EXPECT_EQ(box->GetSprite().Name(), "tournament/box_3");
}

// A place that pays nothing, with the player's own goals reached, shows the goals' box.
TEST_F(TournamentFourthPlaceTest, GoalsAloneShowTheirOwnBox) {
  // Under the plain config the fourth place has no reward of its own. The 100 points still reached
  // the goal at 60, and that open goal alone is enough to bring up a box, the goals' own one.
  const Ref<Image> box = FourthPlacesBox(Config);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->GetSprite().Name(), "tournament/goal_box");
}

// In a hard league only the newest town counts: elsewhere the button's timer gives way to the no-progress mark.
TEST_F(TournamentTest, InAHardLeagueAnOlderTownShowsTheNoProgressMark) {
  Start();
  Refresh();
  Win(30);
  Post();
  Refresh();
  // The player starts in league 1 and the hard leagues begin at 4 in the config, so three steps up
  // are needed. Which town is the newest comes from the campaign, and the older one is simply the
  // other of Paris and Rome.
  for (int i = 0; i < 3; ++i) Tournament().DebugIncLeague();
  ASSERT_TRUE(Tournament().IsHardLeague());
  Spawn(R"(<Object><Canvas/><Object name="Icon" use="cooking/citymap_ui_icons/tournament"/></Object>)");
  const auto shown = [](const char* part) { return Get<Transform>(part)->GetObject().IsActiveSelf(); };
  const std::string newest = Campaign().MaxCityName();
  const std::string older = newest == "Paris" ? "Rome" : "Paris";
  for (const auto& [town, counts] : {std::pair{older, false}, {newest, true}}) {
    SCOPED_TRACE(town);
    Controller_Map::Instance()->SetCurCityName(town);
    EventManager::Fire(Connection_Change{true});
    RunFrames(1);
    EXPECT_EQ(Tournament().IsCityCorrect(town), counts);
    EXPECT_EQ(shown("Icon/WrongCity"), !counts);
    EXPECT_EQ(shown("Icon/Timer"), counts);
  }
  TakeErrors();
}

TEST(TournamentButtonTest, TheButtonShowsWhatThereIsToShowOnlineAndAnUnfinishedTournamentOffline) {
  struct Case {
    bool Town, Online, Scored, Something, Unfinished, Shown;
  };
  // Online, Something alone decides: an unfinished cup with nothing to show stays hidden, even
  // with a score. Offline the button needs more, either a score together with something to show,
  // or an unfinished cup. Off a town's map it is hidden in both cases. The function is static and
  // takes plain flags, so the table needs no campaign.
  for (const Case c : {Case{true, true, false, true, false, true}, Case{true, false, true, true, false, true},
                       Case{true, false, false, true, false, false}, Case{true, true, false, false, false, false},
                       Case{true, false, false, false, true, true}, Case{true, true, false, false, true, false},
                       Case{true, true, true, false, true, false},
                       // An event's own map hides it, whatever the cup's state.
                       Case{false, true, true, true, false, false}, Case{false, false, false, false, true, false}}) {
    EXPECT_EQ(Button_Tournament::IsShownFor(c.Town, c.Online, c.Scored, c.Something, c.Unfinished), c.Shown)
        << c.Town << c.Online << c.Scored << c.Something << c.Unfinished;
  }
}

// Only 400 and 405 make the client drop the total, since the check expects every other status here
// to keep it for another try, 404 and 401 included. Each round starts with an empty queue because
// the second post of the round before sent or dropped what was left.
TEST_F(TournamentTest, FailedPostsKeepOrDropTheTotalByTheirStatus) {
  Start();
  Refresh();
  const std::pair<int, bool> cases[] = {{405, false}, {400, false}, {404, true}, {401, true}, {499, true},
                                        {503, true},  {500, true},  {399, true}, {0, true}};
  for (const auto& [status, kept] : cases) {
    _http.Answer("/scores", {.Status = status, .Failure = status == 0 ? HttpFailure::Connection : HttpFailure::None});
    NetworkRequestResult result{};
    const ListenerToken token = EventManager::Subscribe<Tournament_Post_Score_Result>(
        this, [&](const Tournament_Post_Score_Result& e) { result = e.Result; });
    Win(5);
    Post();
    EventManager::Unsubscribe<Tournament_Post_Score_Result>(token);
    // This is a reference into the saved state, so the last check of the round reads the queue as
    // it stands after the second post and not a copy from before it.
    const auto& queue = Tournament().SavedState().QueueScores.At("Cup").Scores;
    EXPECT_EQ(!queue.empty(), kept) << status;
    // Anything under 400, such as 399 or the 0 of a broken connection, is an other error, 400 to
    // 499 is the client's and the rest the server's. Only a client error leaves the score service
    // marked as available, because such an answer shows that the service itself is up.
    const NetworkRequestResult expected = status < 400   ? NetworkRequestResult::OTHER_ERROR
                                          : status < 500 ? NetworkRequestResult::CLIENT_ERROR
                                                         : NetworkRequestResult::SERVER_ERROR;
    EXPECT_EQ(result, expected) << status;
    EXPECT_EQ(Tournament().IsScoreServerAvailable(), expected == NetworkRequestResult::CLIENT_ERROR) << status;
    _http.ClearAnswers();
    Post();  // a kept total goes out once the service answers again
    EXPECT_TRUE(queue.empty()) << status;
  }
}

// The same 404 is read in two ways. While the cup runs the table may still come, so the cup stays
// open; once the cup has ended it is closed without a prize although the player scored 50 points,
// and it is not offered as ready to complete.
TEST_F(TournamentTest, AMissingTableEndsAFinishedTournamentButNotARunningOne) {
  Start();
  Refresh();
  Win(50);
  Post();
  std::vector<std::string> changes;
  const ListenerToken changed = EventManager::Subscribe<Tournament_StateChanged>(
      this, [&](const Tournament_StateChanged& e) { changes.push_back(e.TournamentName); });
  NetworkRequestResult result{};
  const ListenerToken fetched = EventManager::Subscribe<Tournament_Get_Score_Result>(
      this, [&](const Tournament_Get_Score_Result& e) { result = e.Result; });
  _http.Answer("/scores?offset=0", {.Status = 404});
  Refresh();
  EXPECT_EQ(result, NetworkRequestResult::CLIENT_ERROR);
  EXPECT_FALSE(Tournament().IsComplete("Cup")) << "a running cup waits for its table";
  // One minute after the end is still inside the grace of 30 minutes. The cup is closed all the
  // same, so a missing table does not wait for the grace to run out.
  Skip(TimeSpan::FromHours(38) + TimeSpan::FromMinutes(1));
  RunFrames(3);
  EXPECT_TRUE(Tournament().IsComplete("Cup")) << "an ended cup without its table is over, without a prize";
  EXPECT_THAT(changes, testing::Contains("Cup"));
  EXPECT_EQ(Tournament().GetReadyToCompleteTournamentName(), "");
  EventManager::Unsubscribe<Tournament_StateChanged>(changed);
  EventManager::Unsubscribe<Tournament_Get_Score_Result>(fetched);
}

/// Whether the player has scored before the group grows old.
class TournamentOldGroupTest : public TournamentTest, public testing::WithParamInterface<bool> {};

// The group's life is set to one hour. After 50 minutes nothing happens, after 61 the player who
// has not scored is announced a second time and the flag for a new group is set. A player with 30
// points keeps the old group, because the points stand in its table. Two more hours bring no
// further request in either case.
TEST_P(TournamentOldGroupTest, AnOldGroupIsReplacedOnceAndOnlyBeforeThePlayerScores) {
  const bool scored = GetParam();
  Start(true, Strings::Replace(Config, R"(group_ttl="0")", R"(group_ttl="1")"));
  Refresh();
  if (scored) {
    Win(30);
    Post();
  }
  const auto asked = [this] { return Posted("/tournaments?client_ver=").size(); };
  ASSERT_EQ(asked(), 1u);
  Skip(TimeSpan::FromMinutes(50));
  RunFrames(3);
  EXPECT_EQ(asked(), 1u) << "not old yet";
  Skip(TimeSpan::FromMinutes(11));
  RunFrames(3);
  EXPECT_EQ(asked(), scored ? 1u : 2u);
  EXPECT_EQ(Tournament().GetNewGroupReceiveFlag("Cup"), !scored);
  Skip(TimeSpan::FromHours(2));
  RunFrames(3);
  EXPECT_EQ(asked(), scored ? 1u : 2u) << "a group is replaced once at most";
}

INSTANTIATE_TEST_SUITE_P(Scored, TournamentOldGroupTest, testing::Bool());

TEST_F(TournamentTest, AnEndedTournamentIsFetchedOnceThenWaitsOutItsGraceForTheFinalScores) {
  Start();
  Refresh();
  Win(50);
  Post();
  // Counts only reads of the first page. Posts also go to an address with "/scores" in it, and the
  // further pages of a large group have another offset, so neither disturbs the count.
  const auto fetches = [this] {
    return std::ranges::count_if(_http.Requests, [](const HttpRequest& request) {
      return request.Method == HttpMethod::Get && request.Url.find("/scores?offset=0") != std::string::npos;
    });
  };
  // The cup ends at midnight of the 6th, 38 hours after the clock's start; its grace is 30 minutes.
  Skip(TimeSpan::FromHours(38) + TimeSpan::FromMinutes(1));
  // The count is taken after the clock has jumped but before any frame has run, so the fetch that
  // the end causes falls into the next three frames and shows as exactly one more.
  const auto before = fetches();
  RunFrames(3);
  EXPECT_EQ(fetches(), before + 1) << "once at the end";
  EXPECT_TRUE(Tournament().IsWaitingFinalScoreUpdate("Cup"));
  RunSeconds(120);
  EXPECT_EQ(fetches(), before + 1) << "then nothing until the grace is over";
  EXPECT_TRUE(Tournament().IsWaitingFinalScoreUpdate("Cup"));
  // The jump to 00:01, the two minutes that ran and these 30 minutes bring the clock to about
  // 00:33, past the grace that ends at 00:30. A page fetched before that moment could still miss
  // late posts, so only this second fetch settles the scores.
  Skip(TimeSpan::FromMinutes(30));
  RunFrames(3);
  EXPECT_EQ(fetches(), before + 2);
  EXPECT_FALSE(Tournament().IsWaitingFinalScoreUpdate("Cup")) << "a page from after the grace is final";
  EXPECT_FALSE(Tournament().IsComplete("Cup")) << "the player scored: the claim completes it";
}

// With 380 points the goals at 60 and 180 are reached and the one at 400 is not. The first is
// collected during the cup and pays 1; the claim at the end pays the place's 20 and the second
// goal's 2, so 23 gems come in all, and the goal taken early is not paid again.
TEST_F(TournamentTest, TheFinalPlaceMovesTheLeagueAndPaysOnce) {
  Start();
  Refresh();
  Win(380);
  Post();
  ASSERT_TRUE(Tournament().HasIndividualRewards("Cup"));
  const int before = Gems();
  Tournament().TryCollectIndividualReward(0);
  Tournament().TryCollectIndividualReward(0);
  EXPECT_EQ(Gems(), before + 1) << "a goal pays once";

  EndTheCupFirst();
  ASSERT_EQ(Tournament().GetReadyToCompleteTournamentName(), "Cup");
  EXPECT_FALSE(Tournament().IsWaitingFinalScoreUpdate("Cup")) << "the final scores are in";
  ASSERT_EQ(Tournament().GetPlayerRank("Cup"), 1);
  // The best place rates at 100 percent, above the 80 that the cup asks for a move up. The same
  // rating lies in the band from 100 to 70 that moves the sub-league, so the claim below raises
  // both from 1 to 2.
  EXPECT_EQ(Tournament().PlayerLeagueMoveDirection("Cup"), 1);
  EXPECT_TRUE(Tournament().OnRatingClosed("Cup")) << "the first place has a reward for the reward window";
  // The reward window claims the place with the goals still open: 45 percent here, as the first was collected.
  Controller_Statistics& stats = *Controller_Statistics::Instance();
  // The marker stands in for the placement the next time it is used, so asking for it later shows
  // whether the placement was used in between. Asking uses it up, which is why the marker is set
  // again before the second event: if that event emits the placement the marker is gone, and the
  // last call gets the plain name back.
  stats.ReplacePlacementNextTime("tournament_end", "marker");
  Tournament().ClaimReward("Cup", true);
  EXPECT_EQ(Gems(), before + 1 + 20 + 2);
  EXPECT_TRUE(Tournament().IsComplete("Cup"));
  EXPECT_FALSE(Tournament().SavedState().NewPlayer);
  EXPECT_EQ(Tournament().SavedState().LeagueIndex, 2);
  EXPECT_EQ(Tournament().SavedState().SubleagueIndex, 2);
  // The end's placement waits for the player to collect the prize, and only a tournament prize counts.
  EventManager::Fire(Reward_Collected{RewardType::Chests});
  EXPECT_EQ(stats.TryReplacePlacement("tournament_end"), "marker") << "not emitted before the prize is collected";
  stats.ReplacePlacementNextTime("tournament_end", "marker");
  EventManager::Fire(Reward_Collected{RewardType::Tournament});
  EXPECT_EQ(stats.TryReplacePlacement("tournament_end"), "tournament_end") << "emitted once collected";
}

// The place claimed carries the pass points of its rank.
TEST_F(TournamentTest, TheFirstPlaceClaimedCarriesThePassPointsOfTheTop) {
  // The start is written out here because the pass needs its own switches, which the shared helper
  // does not take. Two lines of the pass table fit a first place, Top1 with 9 points and Top3 with
  // 5. The reward carries 9, so only the closest line counts and the two are not added up to 14.
  AddFile(DropTables::PassPath, DropTables::Pass(R"(<event_drop name="TournamentTop1" points="9"/>
    <event_drop name="TournamentTop3" points="5"/>)"));
  AddFile("Configs/Events/TournamentsConfig.xml", Config);
  StartCampaign("<shared_state std_name_count='3' std_last_name_count='3'/>", {}, "cfg_ver='7' battle_pass='true'");
  State().TryRefreshConfigs();
  RunSeconds(1);
  Refresh();
  Win(380);
  Post();
  EndTheCupFirst();
  ASSERT_EQ(Tournament().GetPlayerRank("Cup"), 1);
  const auto reward = Tournament().GetRewardToClaim("Cup", false);
  ASSERT_TRUE(reward);
  EXPECT_EQ(reward->Price.BattlePassPoints, 9);
}

// In the top league a band marked for the leagues below moves no sub-league.
TEST_F(TournamentTest, ABandThatDisregardsTheTopLeagueMovesNoSubLeagueThere) {
  Start(true, Strings::Replace(Config, R"(direction="1")", R"(direction="1" disregard_max_league="true")"));
  // Four steps lead from league 1 to 5, the top one of this cup. The first place rates at 100
  // percent and falls into the band, so it is the band's mark alone that keeps the sub-league
  // where it was when the reward is claimed.
  for (int i = 0; i < 4; ++i) Tournament().DebugIncLeague();
  ASSERT_EQ(Tournament().GetCurrentLeague("Cup"), Tournament().GetMaxLeague("Cup"));
  Refresh();
  Win(380);
  Post();
  EndTheCupFirst();
  ASSERT_EQ(Tournament().GetPlayerRank("Cup"), 1);
  const int subleague = Tournament().SavedState().SubleagueIndex;
  Tournament().ClaimReward("Cup", false);
  EXPECT_TRUE(Tournament().IsComplete("Cup"));
  EXPECT_EQ(Tournament().SavedState().SubleagueIndex, subleague);
}

/// A kill after any write of the claim leaves the place paid and the cup complete, or neither: paid and not complete,
/// the next start would pay the place again.
/// Whether the last claim reported the tournament's end with the player's rank group.
bool ReportedTheEnd() {
  // Rank groups are written with a percent sign, such as Top_80%, and that sign in the name is
  // what picks the end's report out of the other events that carry "tournament" in their first
  // detail.
  const auto& events = Controller_Statistics::Instance()->RecentEvents();
  return std::ranges::any_of(events, [](const auto& event) {
    return event.Details1 == "tournament" && event.Name.find('%') != std::string::npos;
  });
}

/// With a target and without one.
class TournamentTargetTest : public TournamentTest, public testing::WithParamInterface<bool> {};

// A target of -1 leaves the cup without anything it counts, and its event name is then empty,
// where the dishes cup is "dishes_Cup". Without an event name no end is reported, but the claim
// still completes the cup and moves the league, so the report must not stand in the way of the
// rest of the claim.
TEST_P(TournamentTargetTest, OnlyATournamentWithATargetReportsItsEnd) {
  const bool target = GetParam();
  Start(true, target ? Config : Strings::Replace(Config, R"(target="dishes")", R"(target="-1")"));
  EXPECT_EQ(Tournament().GetTournamentEventName("Cup"), target ? "dishes_Cup" : "");
  Refresh();
  Win(380);
  Post();
  EndTheCupFirst();
  ASSERT_EQ(Tournament().GetPlayerRank("Cup"), 1);
  Tournament().ClaimReward("Cup", false);
  EXPECT_TRUE(Tournament().IsComplete("Cup"));
  EXPECT_EQ(Tournament().SavedState().LeagueIndex, 2) << "the place moves the league all the same";
  EXPECT_EQ(ReportedTheEnd(), target);
}

INSTANTIATE_TEST_SUITE_P(Targets, TournamentTargetTest, testing::Bool());

// The scripted table holds two strangers and stays in force to the end, so the final page lacks
// the player as well. The 50 points won locally matter: without any progress the ended cup would
// complete by itself and there would be nothing to claim. Having no place, the player stays in
// league 3, reached by two steps up, and in sub-league 1.
TEST_F(TournamentTest, AClaimForAPlayerTheTableDoesNotListMovesNothingButCompletes) {
  Start();
  _http.Answer("/scores?offset=0", {.Status = 200, .Body = ScoresAnswer({{"Fake_a", 300}, {"Fake_b", 10}})});
  Refresh();
  Tournament().DebugIncLeague();
  Tournament().DebugIncLeague();
  Win(50);
  Post();
  Skip(TimeSpan::FromHours(40));
  RunSeconds(2);
  ASSERT_EQ(Tournament().GetReadyToCompleteTournamentName(), "Cup");
  ASSERT_FALSE(Tournament().GetLastPlayerInfo("Cup"));
  Tournament().ClaimReward("Cup", false);
  EXPECT_TRUE(Tournament().IsComplete("Cup"));
  EXPECT_FALSE(Tournament().SavedState().NewPlayer) << "a tournament with a group was finished";
  EXPECT_EQ(Tournament().SavedState().LeagueIndex, 3);
  EXPECT_EQ(Tournament().SavedState().SubleagueIndex, 1);
}

// The claim pays the gems and marks the cup complete, and both have to reach the disk in the same
// write. Each state that the disk went through is started from in turn: a complete cup must come
// with the gems after the claim, an open one with the gems before. Any mix would lose the prize or
// pay it twice.
TEST_F(TournamentTest, AKillAfterAnyWriteOfTheFinalClaimLeavesThePlacePaidOnceOrNotYet) {
  Start();
  Refresh();
  Win(380);
  Post();
  EndTheCupFirst();
  ASSERT_EQ(Tournament().GetPlayerRank("Cup"), 1);
  const int before = Gems();
  const std::vector<std::string> states = KillStates([&] { Tournament().ClaimReward("Cup", true); });
  const int after = Gems();
  ASSERT_GT(after, before);
  ASSERT_GT(states.size(), 1u) << "the claim reached the disk";

  for (size_t k = 0; k < states.size(); ++k) {
    RestartFrom(states[k]);
    RunFrames(2);
    const bool complete = Tournament().IsComplete("Cup");
    EXPECT_EQ(Gems(), complete ? after : before) << "after write " << k << " of " << states.size() - 1;
  }
}

/// A rise into the top league tells of the top, which the finished league, one below it, never would.
TEST_F(TournamentTest, TheLeagueChangeWindowShowsTheDropOrTheRiseToTheLeagueReached) {
  Start();
  struct Case {
    int League, Direction;
    bool Up;
    const char* Chef;
  };
  // The window gets the league just finished, the direction and the top league, 5. Two down from
  // index one: 2 - 1 - 1 = 0 names the first league; 3 + 1 - 1 = 3 the fourth; 4 + 1 - 1 = 4 the
  // fifth, which is the top and so gets the chef's special words. The drop has no chef's words to
  // check.
  for (const Case& c : {Case{2, -1, false, nullptr}, Case{3, 1, true, "LeagueUp"}, Case{4, 1, true, "LeagueUpMax"}}) {
    Manager_Window::Instance().ShowWindow<Window_Tournament_League_Change>(
        [&c](Window_Tournament_League_Change& window) { window.Show(c.League, c.Direction, 5); });
    RunSeconds(4);
    const char* shown = c.Up ? "Body/Up" : "Body/Down";
    EXPECT_TRUE(Get(shown)->IsActiveSelf()) << c.League;
    EXPECT_FALSE(Get(c.Up ? "Body/Down" : "Body/Up")->IsActiveSelf()) << c.League;
    // The title names the league the player is in now, by its index from zero.
    EXPECT_EQ(Get<Text>(Format("{0}/League", shown))->GetText(),
              Controller_Locale::Trans(
                  Format("MapUI.Window_Tournament_Start.Leagues.League_{0}", c.League + c.Direction - 1)));
    if (c.Chef) {
      EXPECT_EQ(Get<Text>("Body/Up/Chef")->GetText(),
                Controller_Locale::Trans(Format("MapUI.Window_Tournament_League_Change.{0}", c.Chef)));
    }
    Manager_Window::Instance().CurrentWindow()->Hide();
    RunSeconds(1);
  }
}

TEST_F(TournamentTest, TheLeagueRulesShowTheLadderOnlyWhenAskedAndMarkTheirHelpSeenWithOneSave) {
  Start();
  ASSERT_FALSE(Tournament().LeagueHelpAppeared());
  ProfileWrites writes;
  // Opens the rules with or without the ladder, notes whether the ladder was visible, and closes
  // the window again, so that each call starts with no window open. The answer is read before the
  // hiding, since the parts can no longer be looked at afterwards.
  const auto open = [](bool withLeague) {
    Manager_Window::Instance().ShowWindow<Window_Tournament_League_Info>(
        [withLeague](Window_Tournament_League_Info& info) { withLeague ? info.ShowWithLeague() : info.Show(); });
    RunSeconds(1);
    const bool ladder = Get("Leagues")->IsActiveSelf();
    Manager_Window::Instance().CurrentWindow()->Hide();
    RunSeconds(1);
    return ladder;
  };
  EXPECT_FALSE(open(false)) << "the plain rules come without the ladder";
  EXPECT_TRUE(Tournament().LeagueHelpAppeared());
  // The number of writes after the first opening is the mark to compare with. Opening the rules
  // again must not write the profile once more, as the help is already marked as seen.
  const size_t saved = writes.Texts.size();
  EXPECT_GE(saved, 1u);
  EXPECT_TRUE(open(true));
  EXPECT_EQ(writes.Texts.size(), saved) << "seen already: nothing more to save";
}

TEST_F(TournamentTest, TheRulesCountThePlacesThatPayInThePlayersLeague) {
  Start();
  Refresh();
  Manager_Window::Instance().ShowWindow<Window_Tournament_Help>([](Window_Tournament_Help& help) { help.Show(); });
  RunSeconds(1);
  // Places 1 and 2 pay; the third has an entry but no prize, and the tournament's list holds one league.
  EXPECT_EQ(Get<Text>("Steps/Places/Words")->GetText(),
            Controller_Locale::TransFormat("MapUI.Window_Tournament_Help.PrizeStep", 2));
}

// The rules name what the cup counts and how the leagues step: higher leagues have their own step. With no cup running
// or in its grace they fall back to dishes and three paid places.
TEST_F(TournamentTest, TheRulesNameTheTargetAndTheLeagueStepAndFallBackWithoutACup) {
  Start();
  Refresh();
  // Opens the rules, reads the three steps in the order target, places, leagues, and closes the
  // window. The callers rely on that order: index 2 is the step about the leagues.
  const auto rules = [] {
    Manager_Window::Instance().ShowWindow<Window_Tournament_Help>([](Window_Tournament_Help& help) { help.Show(); });
    RunSeconds(1);
    std::vector<std::string> texts;
    for (const char* part : {"Target", "Places", "Leagues"}) {
      texts.push_back(Get<Text>(Format("Steps/{0}/Words", part))->GetText());
    }
    Manager_Window::Instance().CurrentWindow()->Hide();
    RunSeconds(1);
    return texts;
  };
  const std::string dishes = Controller_Locale::Trans("MapUI.Window_Tournament_Help.Description_Target.dishes");
  const std::string low = Controller_Locale::Trans("MapUI.Window_Tournament_Help.LevelStep");
  EXPECT_EQ(rules(), (std::vector<std::string>{
                         dishes, Controller_Locale::TransFormat("MapUI.Window_Tournament_Help.PrizeStep", 2), low}));
  for (int i = 0; i < 3; ++i) Tournament().DebugIncLeague();
  ASSERT_TRUE(Tournament().IsHardLeague());
  EXPECT_EQ(rules().at(2), Controller_Locale::Trans("MapUI.Window_Tournament_Help.LevelStepUpperLeague"));

  // Six days on it is 10:00 on the 10th. Next ended at 00:00 on the 8th and its grace is over too,
  // so no cup is left to ask. The league step falls back to the plain one as well, although the
  // player still stands in league 4, because the hard step is tied to a cup.
  Skip(TimeSpan::FromDays(6));
  RunSeconds(2);
  ASSERT_EQ(Tournament().GetCurrentOrGraceTournament(), "");
  EXPECT_EQ(rules(), (std::vector<std::string>{
                         dishes, Controller_Locale::TransFormat("MapUI.Window_Tournament_Help.PrizeStep", 3), low}));
  TakeErrors();
}

// The login window shows the name the player competes under and marks itself seen for this cup; Regenerate draws a
// new name and shows it.
TEST_F(TournamentTest, TheLoginWindowShowsTheNameThePlayerCompetesUnderAndANewOneOnRegenerate) {
  Start();
  Refresh();
  // The player is listed in the group only after having scored, so the win, the post and the
  // refresh have to come first; before that there would be no entry to take the name from.
  Win(100);
  Post();
  Refresh();
  const auto* me = Tournament().GetLastPlayerInfo("Cup");
  ASSERT_TRUE(me);
  ASSERT_FALSE(Tournament().IsTournamentLoginAppeared("Cup"));
  Manager_Window::Instance().ShowWindow<Window_Tournament_Login>([](Window_Tournament_Login& login) { login.Show(); });
  RunSeconds(1.5);
  const Ref<Text> name = Get<Text>("Body/Name/Label");
  EXPECT_EQ(name->GetText(), Controller_Tournament::TryModifyDisplayName(me->DisplayName));
  EXPECT_TRUE(Tournament().IsTournamentLoginAppeared("Cup"));
  EXPECT_FALSE(Get("Body/Gold")->IsActiveSelf()) << "no premium pass";
  const std::string before = name->GetText();
  RunScript("tap Body/Regen\nwait 0.5");
  // After the redraw the label must follow the social profile's new name. Both sides go through
  // the same shortening for display, so a raw name in the label would fail here as soon as the two
  // forms differ.
  EXPECT_EQ(name->GetText(),
            Controller_Tournament::TryModifyDisplayName(Controller_Social::Instance()->CurrentUser().DisplayName));
  EXPECT_NE(name->GetText(), before);
  TakeErrors();
}

TEST_F(TournamentTest, APaidPlaceBelowThePodiumGetsTheConsolationViewWithItsPlace) {
  Start(true, Strings::Replace(Config, R"(<reward place="3"/>)",
                               R"(<reward place="3"/><reward place="4"><reward real="5"/></reward>)"));
  Refresh();
  Win(100);
  Post();
  // The final table puts the player fourth with 100 points, and this config pays that place 5. The
  // points also pass the goal at 60 but not the one at 180, so the claim brings 5 + 1 gems in one
  // go.
  EndTheCupWith({{"Fake_a", 300}, {"Fake_b", 250}, {"Fake_c", 200}, {"ME", 100}});
  ASSERT_EQ(Tournament().GetReadyToCompleteTournamentName(), "Cup");
  ASSERT_EQ(Tournament().GetPlayerRank("Cup"), 4);
  ASSERT_TRUE(Tournament().OnRatingClosed("Cup")) << "the fourth place pays here";

  // Without the league's clips the items stand at their places and the first tap collects.
  Manager_Window::Instance().ShowWindow<Window_Tournament_Reward>(
      [](Window_Tournament_Reward& window) { window.Show(nullptr); });
  RunSeconds(1);
  // Exactly one error is expected, the one about the missing look for league 1. Taking the errors
  // here also clears them, so that they do not count against the rest of the test.
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("Get not Content_Tournament_Reward_Window for 1")));
  EXPECT_TRUE(Get("Card/Consolation")->IsActiveSelf());
  EXPECT_FALSE(Get("Card/Podium")->IsActiveSelf());
  EXPECT_EQ(Get<Text>("Card/Consolation/Words")->GetText(),
            Format(Controller_Locale::Trans("MapUI.Window_Tournament_Reward.Description"), 4));
  EXPECT_EQ(Get<Text>("Card/Ribbon/Label")->GetText(),
            Controller_Locale::Trans("MapUI.Window_Tournament_Reward.Title"));
  const int before = Gems();
  RunScript("tap Card/Collect\nwait 1");
  EXPECT_EQ(Gems(), before + 5 + 1) << "the place and the first goal, reached at a quarter of the top score";
  EXPECT_TRUE(Tournament().IsComplete("Cup"));
}

// The start window names what the cup counts and the time left in hours and minutes, redrawn as the minute turns.
TEST_F(TournamentTest, TheStartWindowNamesWhatCountsAndTheTimeLeft) {
  Start();
  Refresh();
  Manager_Window::Instance().ShowWindow<Window_Tournament_Start>(
      [](Window_Tournament_Start& window) { window.Show(); });
  RunSeconds(1.5);
  EXPECT_EQ(Get<Text>("Body/Target")->GetText(),
            Controller_Locale::Trans("MapUI.Window_Tournament_Start.Description_Target.dishes"));
  const Ref<Text> timer = Get<Text>("Body/Timer/Label");
  // The time left stands 30 seconds past a whole minute. Taking away 20 leaves 10 seconds in the
  // same minute, so the label keeps the marker; taking away 70 crosses into the minute before and
  // makes the window paint.
  const TimeDelta left = TimeDelta::FromValues(0, 30, 5, 30);
  EventManager::Fire(Tournament_TimerChanged{"Cup", left});
  EXPECT_EQ(timer->GetText(), left.PrettyShort());
  timer->SetText("stale");
  EventManager::Fire(Tournament_TimerChanged{"Cup", left - TimeDelta::FromSec(20)});
  EXPECT_EQ(timer->GetText(), "stale") << "the same minute";
  EventManager::Fire(Tournament_TimerChanged{"Cup", left - TimeDelta::FromSec(70)});
  EXPECT_EQ(timer->GetText(), (left - TimeDelta::FromSec(70)).PrettyShort());
  TakeErrors();
}

// The first place gets the podium with its own title; the reward opens on the first press and is taken on the second.
TEST_F(TournamentTest, ThePodiumOpensOnTheFirstPressAndPaysOnTheSecond) {
  // The individual goals are off, so the claim is worth the first place's 20 gems alone, although
  // 380 points would have reached two goals. That makes the balance at the end a check of the
  // place's prize only.
  Start(false);
  Refresh();
  Win(380);
  Post();
  EndTheCupFirst();
  ASSERT_EQ(Tournament().GetPlayerRank("Cup"), 1);
  OpenTheParisMap();
  Manager_Window& windows = Manager_Window::Instance();
  // The map of an ended cup brings up windows by itself. They are closed first, and the cup is
  // checked to be still open afterwards, so that the reward window under test is the one that
  // completes it.
  CloseEveryWindow();
  TakeErrors();
  ASSERT_FALSE(Tournament().IsComplete("Cup"));
  MapStarter::Instance()->OpenWindow_Tournament_Reward("Cup");
  RunSeconds(1.5);
  ASSERT_TRUE(windows.HasActiveWindowType(WindowType::Window_Tournament_Reward));
  EXPECT_TRUE(Get("Card/Podium")->IsActiveSelf());
  EXPECT_FALSE(Get("Card/Consolation")->IsActiveSelf());
  EXPECT_EQ(Get<Text>("Card/Ribbon/Label")->GetText(),
            Controller_Locale::Trans("MapUI.Window_Tournament_Reward.Title_1"));
  EXPECT_EQ(Get<Image>("Card/Logo")->GetSprite(), Sprite::Find("tournament/league_1"));
  const int before = Gems();
  RunScript("tap Card/Collect\nwait 1");
  EXPECT_TRUE(windows.HasActiveWindowType(WindowType::Window_Tournament_Reward)) << "the first press opens the prize";
  EXPECT_FALSE(Tournament().IsComplete("Cup"));
  // The opening of the prize needs its time before a second press can take it. After that press
  // the window is gone and the cup complete, and ten more seconds are run before the gems are
  // counted.
  RunSeconds(3);
  RunScript("tap Card/Collect\nwait 1");
  EXPECT_FALSE(windows.HasActiveWindowType(WindowType::Window_Tournament_Reward));
  EXPECT_TRUE(Tournament().IsComplete("Cup"));
  RunSeconds(10);
  EXPECT_EQ(Gems(), before + 20);
  TakeErrors();
}

// A place that pays nothing says so, and its close still ends the cup. The third place stands on the podium all the
// same; without its league's look the window closes on the first press.
TEST_F(TournamentTest, APlaceThatPaysNothingSaysSoAndItsCloseStillEndsTheCup) {
  // The third place's entry is removed from the config and the goals are off, so there is nothing
  // at all to pay. The window still has to open and be closed by the player, because its close is
  // what completes the cup; skipping it would leave the cup waiting.
  Start(false, Strings::Replace(Config, R"(<reward place="3"/>)", ""));
  Refresh();
  Win(100);
  Post();
  EndTheCupWith({{"Fake_a", 300}, {"Fake_b", 250}, {"ME", 100}});
  ASSERT_EQ(Tournament().GetPlayerRank("Cup"), 3);
  Manager_Window::Instance().ShowWindow<Window_Tournament_Reward>(
      [](Window_Tournament_Reward& window) { window.Show(nullptr); });
  RunSeconds(1);
  EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("Window_Tournament_Reward: Reward is Empty")));
  EXPECT_TRUE(Get("Card/Podium")->IsActiveSelf());
  EXPECT_FALSE(Get("Card/Consolation")->IsActiveSelf());
  EXPECT_EQ(Get<Text>("Card/Ribbon/Label")->GetText(),
            Controller_Locale::Trans("MapUI.Window_Tournament_Reward.Title_3"));
  RunScript("tap Card/Collect\nwait 1");
  EXPECT_FALSE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Tournament_Reward));
  EXPECT_TRUE(Tournament().IsComplete("Cup"));
  TakeErrors();
}

// Scores that come in while the table is open are drawn into it as they come.
TEST_F(TournamentTest, TheOpenTableDrawsScoresThatComeInWhileItIsOpen) {
  Start();
  Refresh();
  Win(100);
  Post();
  const auto answer = [this](int others) {
    _http.Answer(
        "/scores?offset=0",
        {.Status = 200, .Body = Strings::Replace(ScoresAnswer({{"Fake_a", others}, {"ME", 100}}), "ME", Me())});
    Refresh();
  };
  // Looks for a label with this text that is really visible. Rows of the table's pool that are not
  // in use may keep an old text, so being active up the whole tree is part of the question.
  const auto shown = [](const std::string& text) {
    return std::ranges::any_of(FindComponents<Text>(), [&](const Ref<Text>& label) {
      return label->GetText() == text && label->GetObject().IsActiveInHierarchy();
    });
  };
  answer(300);
  Manager_Window::Instance().ShowWindow<Window_Tournament_Rating>(
      [](Window_Tournament_Rating& window) { window.Show("Cup"); });
  RunSeconds(3);
  ASSERT_TRUE(shown("300"));
  // A new answer for the same address takes the place of the earlier one, and the window is not
  // touched in between. That 300 disappears shows that the row was repainted and that no second
  // row was added beside it.
  answer(350);
  EXPECT_TRUE(shown("350"));
  EXPECT_FALSE(shown("300"));
  TakeErrors();
}

TEST_F(TournamentTest, TheTableShowsAClimbOnceAndThenKeepsThePlaceReached) {
  Start();
  Refresh();
  Win(100);
  Post();
  const auto answer = [this](int mine) {
    _http.Answer("/scores?offset=0",
                 {.Status = 200,
                  .Body = Strings::Replace(
                      ScoresAnswer({{"Fake_a", 300}, {"Fake_b", 250}, {"Fake_c", 200}, {"ME", mine}}), "ME", Me())});
    Refresh();
  };
  // Two answers are needed to make a climb: the first puts the player fourth with 100, the second
  // lifts the score to 400 and the place to first. The controller remembers 4 as the place before,
  // and the window uses it as the point to move from.
  answer(100);
  answer(400);
  ASSERT_EQ(Tournament().GetPlayerRank("Cup"), 1);
  ASSERT_EQ(Tournament().GetPreviousPlayerRank("Cup"), 4);

  Manager_Window::Instance().ShowWindow<Window_Tournament_Rating>(
      [](Window_Tournament_Rating& window) { window.Show("Cup"); });
  RunSeconds(3);
  EXPECT_EQ(Tournament().GetPreviousPlayerRank("Cup"), 4) << "the row is still on its way up";
  // The old place is let go only when the move has ended, 7 seconds after the opening in all. If
  // it were dropped at the opening, a window closed too early would lose the climb before it was
  // shown.
  RunSeconds(4);
  EXPECT_EQ(Tournament().GetPreviousPlayerRank("Cup"), 1) << "the climb is shown once";
  // A drop is no climb: the place before it is not kept to move from.
  answer(150);
  ASSERT_EQ(Tournament().GetPlayerRank("Cup"), 4);
  EXPECT_EQ(Tournament().GetPreviousPlayerRank("Cup"), 4);
  TakeErrors();
}

// A climb of one place has nowhere to travel: the row stays in the list and the old place is kept.
TEST_F(TournamentTest, AClimbOfOnePlaceStaysStill) {
  Start();
  Refresh();
  Win(100);
  Post();
  const auto answer = [this](int mine) {
    _http.Answer("/scores?offset=0",
                 {.Status = 200, .Body = Strings::Replace(ScoresAnswer({{"Fake_a", 300}, {"ME", mine}}), "ME", Me())});
    Refresh();
  };
  answer(100);
  answer(400);
  ASSERT_EQ(Tournament().GetPlayerRank("Cup"), 1);
  const int previous = Tournament().GetPreviousPlayerRank("Cup");
  // The climb from second to first is a single place, too short for the moving row. The old place
  // is therefore never used up, and after 7 seconds, when a longer climb would be over, it still
  // reads the same.
  ASSERT_EQ(previous - Tournament().GetPlayerRank("Cup"), 1);
  Manager_Window::Instance().ShowWindow<Window_Tournament_Rating>(
      [](Window_Tournament_Rating& window) { window.Show("Cup"); });
  RunSeconds(7);
  EXPECT_EQ(Get<Transform>("List/Scroll/Content/Row1")->Parent()->Name(), "Content") << "never taken out of the list";
  EXPECT_EQ(Tournament().GetPreviousPlayerRank("Cup"), previous);
  TakeErrors();
}

// A climb from the foot of the table takes the longest move, not one that grows with the distance. The table's pool
// holds twenty rows: a place past them still shows in the pinned row.
TEST_F(TournamentTest, ALongClimbTakesTheLongestMoveAndAPlacePastThePoolIsPinned) {
  Start();
  Refresh();
  Win(10);
  Post();
  // Gives the others falling scores, 1000, 990, 980 and so on, and puts the player at the end of
  // the list. Sixteen others and the player fit on the first page and leave the second one empty;
  // with 21 others the list of 22 is split into 20 and 2, so the player arrives with the second
  // page.
  const auto answer = [this](int others, int mine) {
    std::vector<std::pair<std::string, int>> players;
    for (int i = 0; i < others; ++i) players.emplace_back(Format("Fake_{0}", i), 1000 - i * 10);
    players.emplace_back(Me(), mine);
    // The group comes in pages of twenty.
    const auto split = players.begin() + std::min<size_t>(20, players.size());
    _http.Answer("/scores?offset=0", {.Status = 200, .Body = ScoresAnswer({players.begin(), split})});
    _http.Answer("/scores?offset=20", {.Status = 200, .Body = ScoresAnswer({split, players.end()})});
    Refresh();
  };
  const auto open = [] {
    Manager_Window::Instance().ShowWindow<Window_Tournament_Rating>(
        [](Window_Tournament_Rating& window) { window.Show("Cup"); });
  };
  answer(16, 1);
  answer(16, 2000);
  const int previous = Tournament().GetPreviousPlayerRank("Cup");
  ASSERT_GE(previous, 12) << "a climb of ten places or more";
  ASSERT_LE(previous, 20) << "from a row of the pool";
  open();
  // 2.75 s of lead-in, 2.1 s of move and 0.75 s to settle.
  RunSeconds(5);
  EXPECT_EQ(Tournament().GetPreviousPlayerRank("Cup"), previous) << "the row is still on its way up";
  RunSeconds(1.5);
  EXPECT_EQ(Tournament().GetPreviousPlayerRank("Cup"), 1) << "a climb of ten places or more moves in 2.1 s";
  Manager_Window::Instance().CurrentWindow()->Hide();
  RunSeconds(1);

  // The world's own rivals join the group too, under the others.
  answer(21, 1);
  const int rank = Tournament().GetPlayerRank("Cup");
  ASSERT_GT(rank, 20);
  open();
  RunSeconds(1.5);
  EXPECT_TRUE(Get<Transform>("Body/Pinned")->GetObject().IsActiveSelf()) << "no row of the pool shows the player";
  EXPECT_EQ(Get<Text>("Body/Pinned/Rank")->GetText(), std::to_string(rank));
  TakeErrors();
}

// While the cup runs the table shows its running panel, its rules and, with a group still filling, that more players
// are being looked for; once it has ended, the panel of the place won and no rules.
TEST_F(TournamentTest, TheTableShowsTheRunningPanelThenThePlaceWon) {
  Start();
  Refresh();
  Win(400);
  Post();
  // The player leads with 400 in a group of three, far from full, which is what makes the window
  // tell that more players are being looked for. The checks on the counts also show that only the
  // dishes' part is visible and the visitors' part is not.
  _http.Answer("/scores?offset=0",
               {.Status = 200,
                .Body = Strings::Replace(ScoresAnswer({{"Fake_a", 300}, {"Fake_b", 250}, {"ME", 400}}), "ME", Me())});
  Refresh();
  const auto open = [] {
    Manager_Window::Instance().ShowWindow<Window_Tournament_Rating>(
        [](Window_Tournament_Rating& window) { window.Show("Cup"); });
    RunSeconds(1.5);
  };
  const auto shown = [](const char* part) {
    return Get<Transform>(Format("Body/{0}", part))->GetObject().IsActiveSelf();
  };
  open();
  EXPECT_TRUE(shown("Active"));
  EXPECT_TRUE(shown("Active/Counts/Dishes")) << "the cup counts dishes";
  EXPECT_FALSE(shown("Active/Counts/Visitors"));
  EXPECT_FALSE(shown("GetReward"));
  EXPECT_FALSE(shown("Finished"));
  EXPECT_TRUE(Get<Transform>("Body/Help")->GetObject().IsActiveSelf());
  EXPECT_TRUE(shown("Searching")) << "three players of a group of many";
  Manager_Window::Instance().CurrentWindow()->Hide();
  RunSeconds(1);

  // The same window is opened again after the end. Now the player has the first place, so the
  // running panel, the rules and the search are hidden and the reward panel comes up with a medal,
  // while the place's number is filled in but kept out of sight.
  EndTheCupFirst();
  ASSERT_EQ(Tournament().GetPlayerRank("Cup"), 1);
  open();
  EXPECT_FALSE(shown("Active"));
  EXPECT_TRUE(shown("GetReward"));
  EXPECT_FALSE(Get<Transform>("Body/Help")->GetObject().IsActiveSelf());
  EXPECT_FALSE(shown("Searching"));
  EXPECT_EQ(Get<Text>("Body/GetReward/Place")->GetText(), "1");
  EXPECT_FALSE(shown("GetReward/Place")) << "the podium shows its medal instead";
  EXPECT_TRUE(shown("GetReward/Medal"));
  EXPECT_EQ(Get<Image>("Body/GetReward/Medal")->GetSprite(), Sprite::Find("tournament/medal_1"));
  EXPECT_EQ(Get<Text>("Body/GetReward/Words")->GetText(),
            Controller_Locale::Trans("MapUI.Window_Tournament_Rating.GetRewardDescription.Rank_1"));
  TakeErrors();
}

// Below the podium the reward panel names the place; a row shows a medal for the podium and the number below it.
TEST_F(TournamentTest, BelowThePodiumTheTableNamesThePlaceInPlaceOfAMedal) {
  Start();
  Refresh();
  Win(100);
  Post();
  EndTheCupWith({{"Fake_a", 300}, {"Fake_b", 250}, {"Fake_c", 200}, {"ME", 100}});
  ASSERT_EQ(Tournament().GetPlayerRank("Cup"), 4);
  Manager_Window::Instance().ShowWindow<Window_Tournament_Rating>(
      [](Window_Tournament_Rating& window) { window.Show("Cup"); });
  RunSeconds(1.5);
  const auto shown = [](const std::string& path) { return Get<Transform>("Body/" + path)->GetObject().IsActiveSelf(); };
  ASSERT_TRUE(shown("GetReward")) << "the goals reached still pay";
  EXPECT_TRUE(shown("GetReward/Place"));
  EXPECT_EQ(Get<Text>("Body/GetReward/Place")->GetText(), "4");
  EXPECT_FALSE(shown("GetReward/Medal"));
  // The podium ends at the third row. Row3 shows a medal and hides its number, Row4 does the
  // reverse, so in each row exactly one of the two is visible.
  for (const auto& [row, medal] : {std::pair("Row3", true), std::pair("Row4", false)}) {
    const std::string at = Format("List/Scroll/Content/{0}/", row);
    EXPECT_EQ(shown(at + "Medal"), medal) << row;
    EXPECT_EQ(shown(at + "Rank"), !medal) << row;
  }
  TakeErrors();
}

// The player's own row is gold and wears the league and, where the place moves it, an arrow whose tip says so; at the
// top league the tip says there is nowhere higher, whatever the place.
TEST_F(TournamentTest, ThePlayersRowShowsItsLeagueAndMoveAndItsTipSaysWhatThePlaceDoes) {
  Start();
  Refresh();
  Win(5);
  Post();
  const auto answer = [this](int mine) {
    _http.Answer(
        "/scores?offset=0",
        {.Status = 200,
         .Body = Strings::Replace(
             ScoresAnswer({{"Fake_a", 90}, {"Fake_b", 60}, {"Fake_c", 10}, {"ME", mine}, {"Fake_d", 0}}), "ME", Me())});
    Refresh();
  };
  // The steps up add to those of the cases before: the first is played in league 1, the second in
  // 2 and the third in 5, the top. There the arrow still points down for a low place, but the tip
  // speaks of the top league instead of the drop.
  const struct {
    int leaguesUp, mine;
    const char *arrow, *tip;
  } cases[] = {
      {0, 100, "tournament/up", Window_Tournament_Rating::TooltipTextPromotionLoc},
      {1, 5, "tournament/down", Window_Tournament_Rating::TooltipTextDemotionLoc},
      {3, 5, "tournament/down", Window_Tournament_Rating::TooltipTextMaxLeagueLoc},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tip);
    for (int i = 0; i < c.leaguesUp; ++i) Tournament().DebugIncLeague();
    answer(c.mine);
    Manager_Window::Instance().ShowWindow<Window_Tournament_Rating>(
        [](Window_Tournament_Rating& window) { window.Show("Cup"); });
    RunSeconds(7);  // past a climb to the place
    const int rank = Tournament().GetPlayerRank("Cup");
    // Rows are numbered by rank, so the player's row is found through the place just fetched, and
    // the other row to compare with is the first one, or the second when the player is first.
    const std::string own = Format("Body/List/Scroll/Content/Row{0}", rank);
    const std::string other = Format("Body/List/Scroll/Content/Row{0}", rank == 1 ? 2 : 1);
    EXPECT_EQ(Get<Image>(own)->GetSprite(), Sprite::Find("ui/card_yellow"));
    EXPECT_EQ(Get<Image>(other)->GetSprite(), Sprite::Find("ui/card"));
    EXPECT_TRUE(Get<Transform>(own + "/League")->GetObject().IsActiveSelf());
    EXPECT_EQ(Get<Image>(own + "/League")->GetSprite(),
              Sprite::Find(Format("tournament/league_{0}", Tournament().GetCurrentLeague("Cup"))));
    EXPECT_FALSE(Get<Transform>(other + "/League")->GetObject().IsActiveSelf());
    EXPECT_FALSE(Get<Transform>(other + "/Move")->GetObject().IsActiveSelf());
    ASSERT_TRUE(Get<Transform>(own + "/Move")->GetObject().IsActiveSelf());
    EXPECT_EQ(Get<Image>(own + "/Move/Arrow")->GetSprite(), Sprite::Find(c.arrow));
    // The path used for the tap begins at "List/", so the part before it is cut off. The row's own
    // arrow is pressed, and the tip that comes up has to carry the text chosen for this case.
    RunScript("tap " + own.substr(own.find("List/")) + "/Move\nwait 0.5");
    const Ref<Tooltip> tip = Get<Tooltip>("Body/MoveTip");
    EXPECT_TRUE(tip->Shown());
    EXPECT_EQ(tip->TextId, c.tip);
    Manager_Window::Instance().CurrentWindow()->Hide();
    RunSeconds(1);
  }
  TakeErrors();
}

// A row shows the box of a place that has a prize; a tap on it shows what the place pays, until the cup is over: then
// the player's own box collects it. The time left is redrawn as each second goes.
TEST_F(TournamentTest, ARowsBoxShowsWhatItsPlacePaysAndThePlayersOwnCollectsOnceTheCupIsOver) {
  Start();
  Refresh();
  Win(400);
  Post();
  _http.Answer("/scores?offset=0",
               {.Status = 200,
                .Body = Strings::Replace(ScoresAnswer({{"ME", 400}, {"Fake_a", 300}, {"Fake_b", 250}, {"Fake_c", 200}}),
                                         "ME", Me())});
  Refresh();
  Manager_Window& windows = Manager_Window::Instance();
  const auto open = [&] {
    windows.ShowWindow<Window_Tournament_Rating>([](Window_Tournament_Rating& window) { window.Show("Cup"); });
    RunSeconds(1.5);
  };
  const auto box = [](int row) { return Get<Image>(Format("Body/List/Scroll/Content/Row{0}/Box", row)); };
  open();
  ASSERT_EQ(Tournament().GetPlayerRank("Cup"), 1);
  EXPECT_TRUE(box(1)->GetObject().IsActiveSelf());
  EXPECT_EQ(box(1)->GetSprite(), Sprite::Find("tournament/box_1")) << "the league's box for the first place";
  EXPECT_EQ(box(2)->GetSprite(), Sprite::Find("tournament/box_2"));
  EXPECT_FALSE(box(4)->GetObject().IsActiveSelf()) << "the fourth place pays nothing";

  EventManager::Fire(Tournament_TimerChanged{"Cup", TimeDelta::FromHours(5)});
  EXPECT_EQ(Get<Text>("Body/Active/Timer/Label")->GetText(), TimeDelta::FromHours(5).Pretty());

  // While the cup runs the player's own box only shows what the place pays.
  RunScript("tap Row1/Box\nwait 0.5");
  EXPECT_TRUE(windows.HasActiveWindowType(WindowType::Window_Tournament_Rating));
  const auto hints = FindComponents<Preview_Reward_Items>();
  EXPECT_TRUE(std::ranges::any_of(hints, [](const auto& hint) { return hint->IsShown(); }));
  windows.CurrentWindow()->Hide();
  RunSeconds(1);

  // The reward comes through the map's openers.
  OpenTheParisMap(3);
  CloseEveryWindow();
  EndTheCupFirst();
  // With the map running the ended cup may bring up its table by itself, and a second one is not
  // wanted. The table is opened by hand only if it is not there yet.
  if (!windows.HasActiveWindowType(WindowType::Window_Tournament_Rating)) open();
  ASSERT_TRUE(Tournament().GetRewardToClaim("Cup", false));
  RunScript("tap Row1/Box\nwait 1.5");
  EXPECT_FALSE(windows.HasActiveWindowType(WindowType::Window_Tournament_Rating));
  EXPECT_TRUE(windows.HasActiveWindowType(WindowType::Window_Tournament_Reward));
  TakeErrors();
}

// The player's row low in a long table is pinned under the list, which gives up that room; scrolled into sight, the
// row stands in the list again and the list takes its whole height back.
TEST_F(TournamentTest, APlayersRowBelowTheViewIsPinnedUntilItIsScrolledIntoSight) {
  Start();
  Refresh();
  Win(10);
  Post();
  std::vector<std::pair<std::string, int>> players;
  // Sixteen others with scores from 1000 down to 850 push the player, with 10 points, out of the
  // visible part of the list. The place has to stay within the twenty rows of the pool, as
  // otherwise there would be no real row to scroll to and the pinned one could never give way.
  for (int i = 0; i < 16; ++i) players.emplace_back(Format("Fake_{0}", i), 1000 - i * 10);
  players.emplace_back(Me(), 10);
  _http.Answer("/scores?offset=0", {.Status = 200, .Body = ScoresAnswer(players)});
  Refresh();
  // The world's own rivals join the group too, under the others.
  const int rank = Tournament().GetPlayerRank("Cup");
  ASSERT_GE(rank, 17);
  ASSERT_LE(rank, 20) << "a row of the pool";
  Manager_Window::Instance().ShowWindow<Window_Tournament_Rating>(
      [](Window_Tournament_Rating& window) { window.Show("Cup"); });
  RunSeconds(1.5);
  const Ref<SceneObject> pinned = Get("Body/Pinned");
  const Ref<Transform> list = Get<Transform>("Body/List");
  EXPECT_TRUE(pinned->IsActiveSelf());
  EXPECT_EQ(Get<Text>("Body/Pinned/Rank")->GetText(), std::to_string(rank));
  // The height is read while the row is pinned. Scrolling to the foot brings the real row into
  // view, the pinned one goes, and the list is then taller by exactly the pinned row's height.
  const float shrunk = list->Size().y;
  Get<ScrollView>("Body/List/Scroll")->SetVerticalPosition(0);
  RunFrames(3);
  EXPECT_FALSE(pinned->IsActiveSelf());
  EXPECT_FLOAT_EQ(shrunk, list->Size().y - pinned->GetTransform().Size().y) << "the list ended above the pinned row";
  TakeErrors();
}

// Without the league's own look the table still works, and says what it lacks.
TEST_F(TournamentTest, ATableWithoutItsLeaguesLookSaysSo) {
  // Puts an object without the expected component in the place of league 1's look, before anything
  // is loaded. The window has to open all the same, with its back picture switched off and one
  // error naming the league.
  AddFile("cooking/windows/map/Window_Tournament_Rating_league1.xml",
          R"(<Object name="Window_Tournament_Rating_league1"/>)");
  Start();
  Refresh();
  Win(100);
  Post();
  Manager_Window::Instance().ShowWindow<Window_Tournament_Rating>(
      [](Window_Tournament_Rating& window) { window.Show("Cup"); });
  RunSeconds(1.5);
  EXPECT_THAT(TakeErrors(),
              testing::Contains(HasSubstr("Window_Tournament_Rating: Get not Content_Tournament_Rating_Window for 1")));
  EXPECT_TRUE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Tournament_Rating));
  EXPECT_FALSE(Get<Image>("Body/Back")->IsEnabled());
}

// On the town's map a player who has scored in the cup without logging in is asked to log in, only until asked once.
TEST_F(TournamentTest, TheCupsLoginWindowIsDueOnceThePlayerHasScoredUntilSeen) {
  Start();
  Refresh();
  OpenTheParisMap();
  const std::string cup = Tournament().GetCurrentTournamentName();
  ASSERT_FALSE(cup.empty());
  ASSERT_FALSE(Controller_Social::Instance()->IsFacebookLogged());
  // The event object is asked again and again, and each check sets its answer anew, so it can go
  // from false to true and back. The map is opened before it, because the question is due only on
  // a town's map.
  Event_Tournament_Login_Window login;
  login.CheckEvent();
  EXPECT_FALSE(login.HaveToShow) << "nothing scored yet";
  // Winning and posting is enough to make the login due, without a refresh. The flag that the
  // window was seen is kept for the cup by name, so another cup could ask again.
  Win(50);
  Post();
  login.CheckEvent();
  EXPECT_TRUE(login.HaveToShow);
  Tournament().ApplyTournamentLoginAppear(cup);
  login.CheckEvent();
  EXPECT_FALSE(login.HaveToShow) << "seen";
  TakeErrors();
}

// A cup that has ended calls for its table on the map only once its final scores are in.
TEST_F(TournamentTest, AnEndedCupCallsForItsTableOnlyOnceItsFinalScoresAreIn) {
  Start();
  Refresh();
  Win(50);
  Post();
  OpenTheParisMap(3);
  CloseEveryWindow();
  // One minute after the end the cup is ready to complete and has its group, yet its scores may
  // still change until the grace is over. The asserts before the check make sure that the waiting
  // is the only thing that holds the window back, and no goal to collect plays into it.
  Skip(TimeSpan::FromHours(38) + TimeSpan::FromMinutes(1));
  RunFrames(3);
  ASSERT_EQ(Tournament().GetReadyToCompleteTournamentName(), "Cup");
  ASSERT_TRUE(Tournament().HasGroupInfo("Cup"));
  ASSERT_TRUE(Tournament().IsWaitingFinalScoreUpdate("Cup"));
  ASSERT_FALSE(Tournament().CheckNoticeIndividualReward(Tournament().GetCurrentTournamentName(), false));
  Event_Tournament_Finish_Window finish;
  finish.CheckEvent();
  EXPECT_FALSE(finish.HaveToShow) << "its final scores are still being counted";
  Skip(TimeSpan::FromMinutes(30));
  RunFrames(3);
  ASSERT_FALSE(Tournament().IsWaitingFinalScoreUpdate("Cup"));
  finish.CheckEvent();
  EXPECT_TRUE(finish.HaveToShow);
  TakeErrors();
}

// While the final scores are counted the table steps aside for a notice, and its going starts no reward.
TEST_F(TournamentTest, WhileTheFinalScoresAreCountedTheTableGivesWayToANotice) {
  Start();
  Refresh();
  Win(380);
  Post();
  OpenTheParisMap(3);
  Manager_Window& windows = Manager_Window::Instance();
  CloseEveryWindow();
  // The clock stands at about 00:01 on the 6th, inside the grace. The table may not be shown with
  // scores that can still change, so asking for it ends in the notice, and closing that notice
  // must neither open the reward window nor complete the cup.
  Skip(TimeSpan::FromHours(38) + TimeSpan::FromMinutes(1));
  RunFrames(3);
  ASSERT_TRUE(Tournament().IsWaitingFinalScoreUpdate("Cup"));
  windows.ShowWindow<Window_Tournament_Rating>([](Window_Tournament_Rating& window) { window.Show("Cup"); });
  RunSeconds(1.5);
  EXPECT_FALSE(windows.HasActiveWindowType(WindowType::Window_Tournament_Rating));
  ASSERT_TRUE(windows.HasActiveWindowType(WindowType::Window_Notice));
  EXPECT_TRUE(std::ranges::any_of(FindComponents<Text>(), [](const Ref<Text>& text) {
    return text->GetObject().IsActiveInHierarchy() &&
           text->GetText() == Controller_Locale::Trans("Common.Window_Notice.MessageTypes.tournament_scores_counting");
  }));
  windows.CurrentWindow()->Hide();
  RunSeconds(1.5);
  EXPECT_FALSE(windows.HasActiveWindowType(WindowType::Window_Tournament_Reward));
  EXPECT_FALSE(Tournament().IsComplete("Cup"));
  TakeErrors();
}

// All values in the table are texts, numbers and flags included. A goal is written as its score
// and whether it was collected: with 70 points the first goal, 15 percent of 400 = 60, was reached
// and taken, giving "60,1", while 180 and 400 are still open with a 0.
TEST_F(TournamentTest, TheReportsTableNamesTheGroupTheRankAndEachGoalWithItsScore) {
  Start();
  Refresh();
  Win(70);
  Post();
  Refresh();
  Tournament().TryCollectIndividualReward(0);
  const std::optional<JsonValue> data = Controller_Statistics::Instance()->CreateJsonData(StatisticsGroups::Tournament);
  ASSERT_TRUE(data);
  ASSERT_TRUE(data->contains("tournament")) << data->dump();
  const JsonValue& table = (*data)["tournament"];
  EXPECT_EQ(table["event"], "Cup");
  EXPECT_EQ(table["league_id"], "1");
  EXPECT_EQ(table["score"], "70");
  EXPECT_EQ(table["start_date"], "2027-01-04");
  // The group arrived and the first win came on the clock's first morning; the group is the first one given.
  EXPECT_THAT(table["g_rec_time"].get<std::string>(), testing::StartsWith("2027-01-04 10:00:"));
  EXPECT_THAT(table["g_create_time"].get<std::string>(), testing::StartsWith("2027-01-04 10:00:"));
  EXPECT_THAT(table["e_start_time"].get<std::string>(), testing::StartsWith("2027-01-04 10:00:"));
  EXPECT_EQ(table["g_new_rec"], "False");
  // 15, 45 and 100 percent of 400 points; the first is collected.
  EXPECT_EQ(table["individual1_goal"], "60,1");
  EXPECT_EQ(table["individual2_goal"], "180,0");
  EXPECT_EQ(table["individual3_goal"], "400,0");
  // The keys are compared in their order and not just as a set, so a field added or moved in the
  // report shows up here.
  std::vector<std::string> keys;
  for (const auto& [key, value] : table.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"event", "league_id", "subleague_id", "group_id", "server_number",
                                            "group_size", "rank", "rank_group", "score", "start_date", "end_date",
                                            "g_create_time", "g_rec_time", "e_start_time", "g_new_rec", "avatar",
                                            "individual1_goal", "individual2_goal", "individual3_goal"}));
}

TEST_F(TournamentTest, GoalsCollectedBeforeTheEndAreNotPaidAgainWhenAPlaceWithoutRewardCloses) {
  Start();
  Refresh();
  _http.Answer("/scores?offset=0", {.Status = 200, .Body = ScoresAnswer({{"Fake_a", 900}, {"Fake_b", 800}})});
  Win(200);
  Post();
  _http.ClearAnswers();
  const int before = Gems();
  // The first goal, at 60, is collected while the cup runs with 200 points. At the end only the
  // second, at 180, is left to pay, and its 2 gems come from closing the table, since the fourth
  // place has no reward window of its own.
  Tournament().TryCollectIndividualReward(0);
  ASSERT_EQ(Gems(), before + 1);

  EndTheCupWith({{"Fake_a", 900}, {"Fake_b", 800}, {"Fake_c", 700}, {"ME", 200}});
  ASSERT_EQ(Tournament().GetPlayerRank("Cup"), 4);
  // The goals collected at once tell the cup's views first, then the chests and the pass, with the reward as paid.
  std::string told;
  const ListenerToken info = EventManager::Subscribe<Tournament_InfoUpdated>(
      this, [&told](const Tournament_InfoUpdated&) { told += "info; "; });
  const ListenerToken chests =
      EventManager::Subscribe<ChestsTicketEventCompleteReward>(this, [&told](const ChestsTicketEventCompleteReward& e) {
        told += Format("chests {0} {1} {2}; ", EnumName(e.Type), e.RewardLevel, e.Reward.Price.Real);
      });
  const ListenerToken pass = EventManager::Subscribe<BattlePassEventCompleteReward>(
      this, [&told](const BattlePassEventCompleteReward&) { told += "pass; "; });
  EXPECT_FALSE(Tournament().OnRatingClosed("Cup")) << "the fourth place pays nothing";
  EventManager::Unsubscribe<Tournament_InfoUpdated>(info);
  EventManager::Unsubscribe<ChestsTicketEventCompleteReward>(chests);
  EventManager::Unsubscribe<BattlePassEventCompleteReward>(pass);
  EXPECT_EQ(Gems(), before + 1 + 2) << "only the goal still open";
  EXPECT_NE(told.find("info; chests TournamentIndividual -1 2; pass; "), std::string::npos) << told;
  EXPECT_TRUE(Tournament().IsComplete("Cup"));

  // The next tournament starts with every goal open.
  _http.ClearAnswers();
  RunSeconds(3);
  ASSERT_EQ(Tournament().GetCurrentTournamentName(), "Next");
  Refresh();
  Win(100);
  Post();
  Refresh();
  // The saved marks of collected goals hold an index but no cup's name. They have to be cleared
  // when the next cup begins, or goal 0 of Next would count as taken because goal 0 of Cup was.
  // With 100 points in Next that goal, again at 60, pays its 1 gem.
  EXPECT_FALSE(Tournament().IsIndividualRewardPickedByIndex("Next", 0));
  EXPECT_EQ(Tournament().GetPlayerScore("Next"), 100);
  EXPECT_TRUE(Tournament().HasIndividualRewards("Next"));
  Tournament().TryCollectIndividualReward(0);
  EXPECT_EQ(Gems(), before + 1 + 2 + 1);
}

// The player joined a group but won nothing, so there is no place to claim and the end completes
// the cup without a window. The new-player mark stays, which tells this end apart from one reached
// through a claim.
TEST_F(TournamentTest, AnEndedTournamentWithoutProgressCompletesByItself) {
  Start();
  Refresh();
  Skip(TimeSpan::FromHours(40));
  RunSeconds(2);
  EXPECT_TRUE(Tournament().IsComplete("Cup"));
  EXPECT_TRUE(Tournament().SavedState().NewPlayer) << "nothing was finished with a group";
}

TEST_F(TournamentTest, TheSavedElementKeepsWhatWasMet) {
  const XmlDocument empty = XmlDocument::Parse("<root/>");
  // An empty element gives the defaults that a player without any tournament has. League and
  // sub-league count from 1, not from 0, and the lists are empty.
  Tournament::State state;
  state.Load(empty.Root());
  EXPECT_EQ(state.LeagueIndex, 1);
  EXPECT_EQ(state.SubleagueIndex, 1);
  EXPECT_TRUE(state.NewPlayer);
  EXPECT_TRUE(state.StateFlags.empty() && state.QueueScores.empty() && state.IndividualRewards.empty());

  Tournament::TournamentStateFlags flags;
  flags.Name = "Cup";
  flags.GroupName = "Cup_local_11_1_20_0_1";
  state.StateFlags.Set("Cup", flags);
  state.QueueScores.Set("Cup", {"Cup", {40, 0}, 40});
  state.IndividualRewards = {{0, true}, {1, false}};
  state.AvatarId = {"Paris", 3, false};
  const XmlDocument saved = XmlDocument::Parse("<root/>");
  state.Save(saved.Root());
  std::vector<std::string> order;
  for (const XmlNode child : saved.Root().Children()) order.emplace_back(child.Name());
  EXPECT_EQ(order, (std::vector<std::string>{"flags", "score", "individual_reward", "individual_reward"}));
  const XmlNode savedFlags = saved.Root().SelectFirstNode("flags");
  // A time that was never set is the smallest date, which lies before 1970 and is therefore saved
  // as a negative number of seconds. It has to come back as the same smallest date, since it means
  // something else than an attribute that is not there, which reads as 1970.
  EXPECT_TRUE(savedFlags.GetAttrValue("group_receive_time", "").starts_with("-")) << "unset, far before 1970";
  EXPECT_EQ(savedFlags.GetAttrValue("name", ""), "Cup");

  Tournament::State loaded;
  loaded.Load(saved.Root());
  const auto& back = loaded.StateFlags.At("Cup");
  EXPECT_EQ(back.GroupName, flags.GroupName);
  EXPECT_EQ(back.GroupReceiveTime, DateTime::MinValue()) << "an unset time stays unset";
  EXPECT_EQ(back.Rank, 999);
  EXPECT_EQ(loaded.QueueScores.At("Cup").Scores, (std::vector{40, 0}));
  EXPECT_TRUE(loaded.IndividualRewards[0].Picked && !loaded.IndividualRewards[1].Picked);
  EXPECT_EQ(loaded.AvatarId, state.AvatarId);

  // The older form writes times as a date with or without hours and minutes, and both are still
  // read. A score without a value counts as 0, and an unknown rank becomes 999, but flags without
  // a name are refused with an exception, as they could not be kept under any cup.
  const XmlDocument old = XmlDocument::Parse(
      "<root><flags name='A' group_create_time='2024-03-01 10-30' actual_start_time='2024-03-01'/>"
      "<score name='A'><score value='5'/><score/></score></root>");
  loaded.Load(old.Root());
  const auto& a = loaded.StateFlags.At("A");
  EXPECT_EQ(a.GroupReceiveTime, DateTime::UnixEpoch()) << "an absent time reads as set, at 1970";
  EXPECT_EQ(a.Rank, 999) << "no rank known";
  EXPECT_EQ(a.GroupCreationTime, DateTime(2024, 3, 1, 10, 30, 0));
  EXPECT_EQ(a.ActualStartTime, DateTime(2024, 3, 1, 0, 0, 0));
  EXPECT_EQ(loaded.QueueScores.At("A").Scores, (std::vector{5, 0}));
  EXPECT_ANY_THROW(loaded.Load(XmlDocument::Parse("<root><flags/></root>").Root()));
}

// Every field travels under its own name: a saved element of an earlier run loads whole and is written back as it was.
TEST_F(TournamentTest, EveryFieldOfTheSavedElementLoadsAndSavesUnderItsName) {
  // The values differ from the defaults wherever a default could hide a lost field: league 3 and
  // not 1, rank 4 and not 999, the new-player mark off and the others on. A field that was loaded
  // or saved under a wrong name would then show a wrong value below.
  const XmlDocument earlier = XmlDocument::Parse(
      "<root lastIndividualScore='7' league='3' subleague='2' activity='4' player_name='Ola' "
      "notice_individual_reward='2' new_player='false' avatar='(NewYork,1,True)' ever_appeared='true' "
      "help_appeared='true' hard_4_league='true' hard_5_league='true' avatarFrame='(Paris,2)'>"
      "<flags name='Cup' group_name='G' rave_id='r1' login_appeared='true' appeared='true' first_fail='true' "
      "completed='true' rank='4' notice_shown='true' new_group_received='true' group_receive_time='1700000000' "
      "group_create_time='1700000100' actual_start_time='1700000200' first_city_hard='true'/>"
      "<score name='Cup' local='40'><score value='40'/></score><individual_reward index='0' picked='true'/></root>");
  Tournament::State state;
  state.Load(earlier.Root());
  EXPECT_EQ(std::tie(state.LastIndividualScore, state.LeagueIndex, state.SubleagueIndex, state.ActivityScore,
                     state.NoticeIndividualReward),
            std::make_tuple(7, 3, 2, 4, 2));
  EXPECT_EQ(state.PlayerName, "Ola");
  EXPECT_FALSE(state.NewPlayer);
  EXPECT_TRUE(state.EverAppeared && state.LeagueHelpAppeared && state.ShowHard4League && state.ShowHard5League);
  EXPECT_EQ(state.AvatarId, (AvatarId{"NewYork", 1, true}));
  EXPECT_EQ(state.AvatarFrame, (AvatarFrame{"Paris", 2}));
  const Tournament::TournamentStateFlags& flags = state.StateFlags.At("Cup");
  EXPECT_EQ(std::tie(flags.GroupName, flags.RaveID), std::make_tuple(std::string("G"), std::string("r1")));
  EXPECT_TRUE(flags.LoginAppeared && flags.Appeared && flags.FirstFail && flags.Completed && flags.NoticeShown &&
              flags.NewGroupReceived && flags.FirstCityHard);
  EXPECT_EQ(flags.Rank, 4);
  EXPECT_EQ(flags.ActualStartTime, DateTime::FromUnixSeconds(1700000200));
  EXPECT_EQ(state.QueueScores.At("Cup").LocalCache, 40);

  const XmlDocument saved = XmlDocument::Parse("<root/>");
  state.Save(saved.Root());
  // Collects a node's attributes into a sorted map, so the comparison covers every name and value
  // in both directions but does not depend on the order in which they were written.
  const auto attributes = [](XmlNode node) {
    std::map<std::string, std::string> all;
    node.ForEachAttr([&](std::string_view name, std::string_view value) { all.emplace(name, value); });
    return all;
  };
  EXPECT_EQ(attributes(saved.Root()), attributes(earlier.Root()));
  EXPECT_EQ(attributes(saved.Root().SelectFirstNode("flags")), attributes(earlier.Root().SelectFirstNode("flags")));
  EXPECT_EQ(attributes(saved.Root().SelectFirstNode("score")), attributes(earlier.Root().SelectFirstNode("score")));
  EXPECT_EQ(attributes(saved.Root().SelectFirstNode("individual_reward")),
            attributes(earlier.Root().SelectFirstNode("individual_reward")));
}

TEST_F(TournamentTest, ServiceAnswersAreReadLeniently) {
  // An object without fields gives a creation time of 1970, while an answer that is no object
  // gives the smallest date, so the two can be told apart. A number sent as text, "60", is read as
  // 60 seconds, and the cup's name comes from the caller and not from the answer.
  const auto activity = [](const std::string& text) { return Parser_Tournament::DecodeActivityResponse("Cup", text); };
  EXPECT_EQ(activity("{}").TableCreationTime, DateTime::UnixEpoch());
  EXPECT_EQ(activity("[]").TableCreationTime, DateTime::MinValue());
  EXPECT_EQ(activity("null").TournamentTableName, "");
  EXPECT_EQ(activity(R"({"table": "T", "creation_time": "60"})").TableCreationTime, DateTime::FromUnixSeconds(60));
  EXPECT_EQ(activity("{}").TournamentName, "Cup");

  // The bare 3 in the list is skipped because it is no object, and the other entry is kept
  // although its fields have the wrong types: the text "12" becomes the score 12 and the number 4
  // in place of a name becomes an empty one. An answer without a list gives no scores and no
  // error.
  const auto scores = Parser_Tournament::DecodeGroupScoresResponse(
      R"({"scores": [3, {"identifier": "a:rave", "score": "12", "userScreenName": 4, "rank": 2}]})");
  ASSERT_EQ(scores.Scores.size(), 1u);
  EXPECT_EQ(scores.Scores[0].Score, 12);
  EXPECT_EQ(scores.Scores[0].UserScreenName, "");
  EXPECT_TRUE(Parser_Tournament::DecodeGroupScoresResponse(R"({"game": "g"})").Scores.empty());
}

TEST_F(TournamentTest, TheClientRefusesBadAnswersAndUnsafeTableNames) {
  Start();
  Controller_Network_Tournament client;
  // Turns a promise into one number: 1 when it was kept, -100 when it is still open after two
  // frames, and otherwise the status inside the network error. The values 1 and -100 are no HTTP
  // statuses, so they cannot be mistaken for one.
  const auto status = [](const AnyPromise& promise) {
    RunFrames(2);
    if (!promise.IsRejected()) return promise.IsResolved() ? 1 : -100;
    return static_cast<int>(promise.Error().As<Exception_Network>()->StatusCode);
  };
  _http.Answer("/tournaments?client_ver", {.Status = 200});
  // An announcement needs a body to read the table from, so a 200 without one is refused and its
  // error carries that same 200. A 304 with a body passes, and a score post passes with 201 and no
  // body, because nothing is read from it.
  EXPECT_EQ(status(client.PostActivity({.TournamentName = "Cup"})), 200) << "an empty body";
  _http.Answer("/tournaments?client_ver", {.Status = 304, .Body = R"({"table": "T"})"});
  EXPECT_EQ(status(client.PostActivity({.TournamentName = "Cup"})), 1);
  _http.Answer("/scores", {.Status = 201});
  EXPECT_EQ(status(client.PostScores("Cup", "T-1_a", {})), 1);
  // Table names become part of the address. A name with a slash, dots or a question mark is
  // refused with a 400 made by the client itself, before anything is sent, while letters, digits,
  // a dash and an underscore pass.
  EXPECT_EQ(status(client.GetGroupScores("Cup", "a/../b", 0)), 400);
  EXPECT_EQ(status(client.PostScores("Cup", "a?b", {})), 400);
  EXPECT_FALSE(_http.Requests.back().Url.find("a?b") != std::string::npos) << "nothing was sent";
  // The login header goes only with the score requests and never with the announcement, so the
  // address alone tells which requests have to carry it.
  for (const HttpRequest& request : _http.Requests) {
    const bool authorized = !request.Headers.Get("Authorization").empty();
    EXPECT_EQ(authorized, request.Url.find("/scores") != std::string::npos) << request.Url;
  }
}

// The id is "Fake_" and a generated identifier, the same on each call, and an override replaces it
// only while one is set. An id that nobody has gives an empty user and not an error, so callers
// must look at the id of what they get.
TEST_F(TournamentTest, TheSocialIdentityIsTheDevicesAndItsNameIsGenerated) {
  Start();
  Controller_Social& social = *Controller_Social::Instance();
  const UserInfo user = social.CurrentUser();
  EXPECT_THAT(user.RaveId, testing::MatchesRegex("Fake_[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"));
  EXPECT_EQ(social.CurrentUser().RaveId, user.RaveId);
  EXPECT_NE(user.DisplayName, Controller_Social::DefaultDisplayName);
  EXPECT_EQ(social.FindUser("somebody").RaveId, "");
  social.OverrideUserId("Tester");
  EXPECT_EQ(social.CurrentUser().RaveId, "Tester");
  social.OverrideUserId("");
  EXPECT_EQ(social.CurrentUser().RaveId, user.RaveId);

  // A new name from the counts, never an empty one.
  for (int i = 0; i < 5; ++i) {
    social.TryUpdateCurrentUserName("");
    EXPECT_THAT(social.StdPlayerName(), testing::MatchesRegex("stdname_[0-2]_[0-2]"));
  }

  int changes = 0;
  const ListenerToken token =
      EventManager::Subscribe<Social_LoggedInChange>(this, [&](const Social_LoggedInChange&) { ++changes; });
  int done = 0;
  social.TryLogin({this, [&] { ++done; }});
  social.TryLogin({this, [&] { ++done; }});
  EXPECT_TRUE(social.IsLoggedInAsUser() && !social.IsFacebookClassicLogged() && !social.IsLoggedInAsBrenkUser());
  EXPECT_TRUE(social.TryShowAccountInfo());
  EXPECT_FALSE(social.IsLoggedInAsUser());
  // Two changes stand against two answered calls: the first login and the logout through the
  // account button are told as changes, while the second login changes nothing but still calls
  // back.
  EXPECT_EQ(std::pair(changes, done), std::pair(2, 2));
  EventManager::Unsubscribe<Social_LoggedInChange>(token);
}

TEST_F(TournamentTest, TheLadderLightsThePlayersLeagueAndTellsOnlyOfTheLeaguesAbove) {
  Start();
  ASSERT_FALSE(Tournament().GetCurrentTournamentName().empty());
  const auto root = Spawn(R"(<Object><Canvas/>
    <Object name="List" size="100 200"><ScrollView Inertia="false" Content="@Content"/>
      <Object name="Content" anchor="top" pivot="top" size="100 1000"/></Object>
    <Object name="Ladder"><Content_League_Info LeaguesInfos="@L1 @L2 @L3 @L4 @L5" Tooltip="@../Tip:Tooltip"
      Scroll="@../List:ScrollView"/>
      <Object name="L$n" repeat="5" sprite="ui/slot" size="100" at="${n}20 0"><Button/>
        <Holder_League_Info LeagueImage="@." GlowEffect="@Glow:Image" Button="@.:Button"/>
        <Object name="Glow" sprite="ui/disc" active="false"/></Object></Object>
    <Object name="Tip" sprite="ui/slot" size="10"><Tooltip Label_text="@Label:Text" TextId="MapUI.Window_Tournament_Start.Leagues.Tooltip"/><Object name="Label"><Text/></Object></Object>
  </Object>)");
  const auto ladder = Get<Content_League_Info>("Ladder");
  const auto lit = [](int n) { return Get<Holder_League_Info>(Format("L{0}", n))->IsLit(); };
  // The ladder marks the player's league and scrolls the list to it. League 1 stands at position 0
  // and, after four steps up, league 5 at position 1, the two ends of the list.
  ladder->Setup(true);
  EXPECT_TRUE(lit(1));
  EXPECT_FALSE(lit(2));
  const Ref<ScrollView> list = Get<ScrollView>("List");
  EXPECT_NEAR(list->NormalizedPosition().y, 0, 0.01f) << "the list stands at the player's league";
  // The tooltip's index counts from zero, so L3 gives 2 and L4 gives 3, and -1 means that no
  // league is chosen. A press beside the ladder hides the tip but keeps the index, so the tip's
  // visibility and the index have to be read separately.
  RunScript("tap L3");
  EXPECT_EQ(ladder->TooltipIndex(), 2);
  EXPECT_TRUE(Get<Tooltip>("Tip")->Shown());
  RunScript("tap L4");
  EXPECT_EQ(ladder->TooltipIndex(), 3) << "another league moves it there";
  EXPECT_TRUE(Get<Tooltip>("Tip")->Shown());
  RunScript("tap 5,5");
  EXPECT_FALSE(Get<Tooltip>("Tip")->Shown()) << "a press anywhere else hides it";
  EXPECT_EQ(ladder->TooltipIndex(), 3) << "and keeps the league";
  // The first of these taps moves the choice from L4, whose index was kept after the tip was
  // hidden, to L3. Only the second finds its own league already chosen and clears it.
  RunScript("tap L3");
  RunScript("tap L3");
  EXPECT_EQ(ladder->TooltipIndex(), -1) << "a second tap on the same league closes it";
  ladder->Setup(false);
  RunScript("tap L1");
  EXPECT_EQ(ladder->TooltipIndex(), -1) << "the player's own league says nothing";

  // In league 5 all the others lie below. A tap on L4, which brought up the tip while the player
  // was in league 1, must now do nothing.
  for (int i = 0; i < 4; ++i) Tournament().DebugIncLeague();
  ladder->Setup(true);
  EXPECT_TRUE(lit(5));
  EXPECT_NEAR(list->NormalizedPosition().y, 1, 0.01f);
  EXPECT_FALSE(lit(1));
  RunScript("tap L4");
  EXPECT_EQ(ladder->TooltipIndex(), -1) << "nothing above the top league";
}

TEST_F(TournamentTest, TheHardLeagueNoticeIsDueOnceForEachHardLeague) {
  Start();
  const std::string cup = Tournament().GetCurrentTournamentName();
  EXPECT_FALSE(Tournament().IsShowRaiseHardLeague(cup));
  // Three steps lead from league 1 to 4, the first hard one. Leagues 4 and 5 each have their own
  // saved mark, so marking the notice as told in league 4 leaves the one for league 5 still due
  // after the next step.
  for (int i = 0; i < 3; ++i) Tournament().DebugIncLeague();
  ASSERT_EQ(Tournament().GetCurrentLeague(cup), 4);
  EXPECT_TRUE(Tournament().IsShowRaiseHardLeague(cup));
  Tournament().ApplyRaiseHardLeague();
  EXPECT_FALSE(Tournament().IsShowRaiseHardLeague(cup)) << "told once in league 4";
  Tournament().DebugIncLeague();
  EXPECT_TRUE(Tournament().IsShowRaiseHardLeague(cup)) << "league 5 is told of on its own";
  Tournament().ApplyRaiseHardLeague();
  EXPECT_FALSE(Tournament().IsShowRaiseHardLeague(cup));
}

/// The goals strip of the rating window: three boxes, the first two with their target score.
constexpr const char* GoalsStrip = R"(<Object><Canvas/>
    <Object name="Goals" active="false">
      <Content_Tournament_Individual_Goals ProgressBarImage="@Bar:Image" CurScoreText="@Score:Text" MaxScoreText="@Max:Text">
        <Rewards>
          <Item Root="@Mark1" Button="@Mark1:Button" TargetValueText="@Mark1/Value:Text" Particles="@Sparks:ParticleSystem"/>
          <Item Root="@Mark2" Button="@Mark2:Button" TargetValueText="@Mark2/Value:Text"/>
          <Item Root="@Mark3" Button="@Mark3:Button"/>
        </Rewards>
      </Content_Tournament_Individual_Goals>
      <Object name="Bar" sprite="ui/slot"><Image Type="Filled"/></Object>
      <Object name="Score"><Text/></Object><Object name="Max"><Text/></Object>
      <Object name="Sparks" active="false"><ParticleSystem/></Object>
      <Object name="Mark$n" repeat="3" sprite="ui/slot" size="50"><Button/><Object name="Value"><Text/></Object></Object>
    </Object></Object>)";

TEST_F(TournamentTest, TheGoalsStripPlacesItsBoxesByShareAndFillsUpToTheScoreOnce) {
  Start();
  Refresh();
  Win(150);
  Post();
  Refresh();
  ASSERT_EQ(Tournament().GetPlayerScore("Cup"), 150);
  Spawn(GoalsStrip);
  const auto goals = Get<Content_Tournament_Individual_Goals>("Goals");
  goals->Setup(true, "Cup");
  // A box stands at -35 plus its share of 710: 0.15 gives 106.5 - 35 = 71.5, 0.45 gives 319.5 - 35
  // = 284.5 and the full share 710 - 35 = 675. The labels show the shares of 400 points, 60 and
  // 180, and the third box has no label, since its score is the maximum shown on the strip.
  const auto x = [](int n) { return Get<Transform>(Format("Mark{0}", n))->LocalPosition().x; };
  // 15, 45 and 100 percent of a row of 710 that starts at -35.
  EXPECT_FLOAT_EQ(x(1), 71.5f);
  EXPECT_FLOAT_EQ(x(2), 284.5f);
  EXPECT_FLOAT_EQ(x(3), 675);
  EXPECT_EQ(Get<Text>("Mark1/Value")->GetText(), "60");
  EXPECT_EQ(Get<Text>("Mark2/Value")->GetText(), "180");
  EXPECT_EQ(Get<Text>("Max")->GetText(), "400");

  EXPECT_FALSE(goals->CanCollectLastReward()) << "the last goal waits for the others";
  // The bar runs from the score last seen up to 150 and opens the boxes it passes: the one at 60
  // shakes, the one at 180 stays as it was. The fill ends at 150 / 400 = 0.375, and the score
  // reached is saved so that the same run is not shown again.
  RunSeconds(3);
  EXPECT_EQ(goals->ProgressBarScore(), 150);
  EXPECT_NE(Get<Transform>("Mark1")->LocalAngle(), 0) << "the bar passed the first goal: its box shakes open";
  EXPECT_EQ(Get<Transform>("Mark2")->LocalAngle(), 0) << "not reached";
  EXPECT_EQ(Get<Transform>("Mark2")->LocalScale().x, 1);
  EXPECT_FLOAT_EQ(goals->ProgressFillAmount(), 150.f / 400);
  EXPECT_EQ(Tournament().GetLastIndividualScore(), 150) << "the next look starts from here";
  // The last goal can be collected only when the two before it have been taken. Switching both off
  // by hand stands in for collecting them here.
  goals->DisableReward(0);
  goals->DisableReward(1);
  EXPECT_TRUE(goals->CanCollectLastReward());
  goals->Setup(false, "Cup");
  EXPECT_FALSE(Get("Goals")->IsActiveSelf()) << "a cup whose goals have ended hides the strip";
}

// On screen already, a second set-up leaves the strip as it is. Shown again with nothing new scored, the bar stands
// still and every box it has passed opens again, one a frame.
TEST_F(TournamentTest, TheGoalsStripShownAgainOpensThePassedBoxesOneAFrame) {
  Start();
  Refresh();
  Win(400);
  Post();
  Refresh();
  Spawn(GoalsStrip);
  const auto goals = Get<Content_Tournament_Individual_Goals>("Goals");
  goals->Setup(true, "Cup");
  RunSeconds(6);  // the last box's shake ends 2.5 s after the bar reaches it
  ASSERT_EQ(Tournament().GetLastIndividualScore(), 400);
  const Ref<Transform> first = Get<Transform>("Mark1");
  // The box is moved to a place the strip would never give it, so any new set-up would show by
  // putting it back to 71.5. While the strip is on screen that must not happen, or a running
  // animation would be cut off.
  first->SetLocalPosition({0, 0, 0});
  goals->Setup(true, "Cup");
  EXPECT_EQ(first->LocalPosition().x, 0) << "already shown: nothing is set up again";

  // The strip is hidden so that the next set-up counts as a new showing, and the sparks are put
  // out so that their coming on again can be timed. The score is still 400, so the bar has no way
  // to go and starts full.
  Get("Goals")->SetActive(false);
  Get("Sparks")->SetActive(false);
  goals->Setup(true, "Cup");
  EXPECT_FLOAT_EQ(first->LocalPosition().x, 71.5f);
  EXPECT_FLOAT_EQ(goals->ProgressFillAmount(), 1) << "the bar starts where it ended";
  const auto opening = [](int n) { return Get<Transform>(Format("Mark{0}", n))->LocalAngle() != 0; };
  // A box opened in one frame turns from the next.
  RunFrames(2);
  EXPECT_TRUE(opening(1));
  EXPECT_FALSE(opening(2));
  RunFrames(1);
  EXPECT_TRUE(opening(2));
  EXPECT_FALSE(opening(3));
  RunFrames(1);
  EXPECT_TRUE(opening(3));
  // Its sparks a second after it opens; then, the shake over, it pulses to 1.2 of its size and back.
  const Ref<SceneObject> sparks = Get("Sparks");
  // The first box opened in the first of the four frames run so far, so 0.9 seconds more are just
  // short of the one second its sparks wait, and another 0.2 go past it. The 1.5 seconds after
  // that reach beyond the 2.5 seconds of the shake.
  RunSeconds(0.9);
  EXPECT_FALSE(sparks->IsActiveSelf());
  RunSeconds(0.2);
  EXPECT_TRUE(sparks->IsActiveSelf());
  RunSeconds(1.5);
  EXPECT_EQ(first->LocalAngle(), 0);
  float largest = 0;
  // The pulse is followed for 60 frames and its largest size kept, since a single look could miss
  // the peak. The last check needs the size to be coming down again by then, so a box that stayed
  // at 1.2 would fail.
  for (int frame = 0; frame < 60; ++frame) {
    RunFrames(1);
    largest = std::max(largest, first->LocalScale().x);
  }
  EXPECT_NEAR(largest, 1.2f, 0.01f);
  EXPECT_LT(first->LocalScale().x, 1.1f) << "and back";
}

// With the feature off the strip is never shown nor set up.
TEST_F(TournamentTest, WithoutIndividualGoalsTheStripStaysHidden) {
  // The set-up is called with the same arguments as when the feature is on. The box keeps its
  // place at 0 and the last seen score stays 0, so the strip was not only hidden but left alone,
  // and a later showing with the feature on would still have its whole run.
  Start(false);
  Refresh();
  Win(150);
  Post();
  Refresh();
  Spawn(GoalsStrip);
  Get<Content_Tournament_Individual_Goals>("Goals")->Setup(true, "Cup");
  RunSeconds(3);
  EXPECT_FALSE(Get("Goals")->IsActiveSelf());
  EXPECT_EQ(Get<Transform>("Mark1")->LocalPosition().x, 0);
  EXPECT_EQ(Tournament().GetLastIndividualScore(), 0);
}

// All three goals are reached with 400 points, so only the order of collecting is at stake.
// Pressing the last box first pays nothing and must not use it up: after the first two have paid 1
// and 2, the same box pays its 4.
TEST_F(TournamentTest, TheLastGoalsBoxPaysOnlyOnceTheBoxesBeforeItAreTaken) {
  Start();
  Refresh();
  Win(400);
  Post();
  Refresh();
  Spawn(GoalsStrip);
  Get<Content_Tournament_Individual_Goals>("Goals")->Setup(true, "Cup");
  RunSeconds(3);
  // The strip is wider than the test's screen, so its boxes are pressed in place.
  const auto tap = [](int n) {
    Get<Button>(Format("Mark{0}", n))->Click();
    RunSeconds(1);
  };
  const int before = Gems();
  tap(3);
  EXPECT_EQ(Gems(), before) << "the first two boxes still stand";
  tap(1);
  tap(2);
  EXPECT_EQ(Gems(), before + 1 + 2);
  EXPECT_FALSE(Get<Transform>("Mark1")->GetObject().IsActiveSelf()) << "a paid box leaves the strip";
  tap(3);
  EXPECT_EQ(Gems(), before + 1 + 2 + 4);
  TakeErrors();
}

TEST_F(TournamentTest, TheLeagueChangeBlockNamesTheNewLeagueAndBringsItsTitleInAfterTheClip) {
  Start();
  Spawn(R"(<Object><Canvas/>
    <Object name="Block"><Object name="Title"><Text/></Object><Object name="Spot" at="0 -200"/></Object>
  </Object>)");
  Info_League_Change_Window block;
  block.Parent = &Get<Transform>("Block")->GetObject();
  block.TitleObj = &Get<Transform>("Block/Title")->GetObject();
  block.TitleText = Get<Text>("Block/Title");
  // The set-up is for index 2, so the clip's length is the third one, 2 seconds, and with the
  // delay of 1 the title is due after 3. It is still hidden at 2.5 and there at 3.5. Taking one of
  // the other lengths would bring it after 1.5 seconds and fail the first check.
  block.Delay = 1;
  block.Durations = {0.5f, 0.5f, 2};
  block.AnimSequencesAction = {"a", "b", "c"};
  // There are fewer targets than leagues, so the index has to be held to the last one given. The
  // title then lands at -200, the place of the only spot.
  block.Targets = {Get<Transform>("Block/Spot")};
  TweenSequence sequence(nullptr);
  block.SetupView(2, sequence);
  EXPECT_FALSE(block.TitleObj->IsActiveSelf());
  EXPECT_EQ(block.TitleText->GetText(), Controller_Locale::Trans("MapUI.Window_Tournament_Start.Leagues.League_2"));
  RunSeconds(2.5f);
  EXPECT_FALSE(block.TitleObj->IsActiveSelf()) << "the third league's clip runs two seconds after the delay";
  RunSeconds(1);
  EXPECT_TRUE(block.TitleObj->IsActiveSelf());
  EXPECT_FLOAT_EQ(block.TitleObj->GetTransform().LocalPosition().y, -200) << "the one target serves every league";
}

/// Past is over at the clock's 2027-01-04 10:00 and Now runs; Off (disabled, and too short to overlap) and Tie start
/// together later. The loader refuses runs that overlap, so one tournament at most runs at a time.
constexpr const char* ScheduleConfig = R"xml(<root>
  <common unlock_level="(Paris,0,0)"/>
  <info update_time="60" post_cooldown="5" activity_cooldown="1" start_league="1" score_page_size="20"
        hidden_league="3" min_hard_league="4" last_minutes="60" grace_minutes="30" group_ttl="0"/>
  <tournaments>
    <tournament name="Past" start="2027-01-01 00-00" duration="24" target="dishes" enabled="true" max_league="5" group_size="20"/>
    <tournament name="Now" start="2027-01-04 06-00" duration="24" target="dishes" enabled="true" max_league="5" group_size="20"/>
    <tournament name="Off" start="2027-01-08 00-00" duration="0" target="dishes" enabled="false" max_league="5" group_size="20"/>
    <tournament name="Tie" start="2027-01-08 00-00" duration="24" target="dishes" enabled="true" max_league="5" group_size="20"/>
  </tournaments>
</root>)xml";

TEST_F(TournamentTest, TheScheduleWaitsForTheTableAndNamesTheEarliestStartNext) {
  AddFile("Configs/Events/TournamentsConfig.xml", ScheduleConfig);
  // The announcement is refused, so Now runs by the calendar but has no table. That splits the
  // questions: it is not the current cup, it is the one still to be joined, and it also counts as
  // the next one.
  _http.Answer("/tournaments?client_ver=", {.Status = 503});
  StartCampaign("<shared_state std_name_count='3' std_last_name_count='3'/>");
  State().TryRefreshConfigs();
  RunSeconds(1);
  TakeErrors();
  // Running, but without a table it is not active.
  EXPECT_EQ(Tournament().GetCurrentTournamentName(), "");
  EXPECT_EQ(Tournament().GetNotInitializedStartedTournament(), "Now");
  EXPECT_EQ(Tournament().GetNextTournamentName(), "Now") << "not active yet, so it still comes next";
  EXPECT_TRUE(Tournament().IsTournamentEnded("Past"));
  EXPECT_FALSE(Tournament().IsTournamentEnded("Nowhere"));
  EXPECT_EQ(Tournament().GetTournamentEndTime("Nowhere"), DateTime::MinValue());
  const DateTime jan = DateTime(2027, 1, 1);
  // Now runs from 06:00 on the 4th, 78 hours after the start of the year, to 06:00 on the 5th. The
  // first moment belongs to the run and the last one does not, so two cups that follow each other
  // directly never both count.
  const std::pair<DateTime, bool> at[] = {{jan + TimeSpan::FromHours(78), true},
                                          {jan + TimeSpan::FromHours(78 + 24), false},
                                          {jan + TimeSpan::FromDays(7), true}};  // Tie, not the disabled Off
  for (const auto& [time, active] : at) EXPECT_EQ(Tournament().HasActiveTournamentAt(time), active) << time.ToString();
  // The question covers the whole run as well as the grace after it, so it is true for Now
  // although that cup has not ended. Past ended at 00:00 on the 2nd and its 30 minutes are long
  // over.
  EXPECT_TRUE(Tournament().IsTournamentInGracePeriod("Now"));
  EXPECT_FALSE(Tournament().IsTournamentInGracePeriod("Past"));

  _http.ClearAnswers();
  RunSeconds(2);
  EXPECT_EQ(Tournament().GetCurrentTournamentName(), "Now");
  EXPECT_EQ(Tournament().GetNextTournamentName(), "Off") << "the earliest start, the first in order on a tie";
  // Within its last hour a tournament takes no new players.
  EXPECT_TRUE(Tournament().IsTournamentCanBeStarted(Tournament().GetTournament("Now")));
  // 19.5 hours after 10:00 it is 05:30 on the 5th, half an hour before the end and so inside the
  // last 60 minutes in which nobody may join any more.
  Skip(TimeSpan::FromHours(19.5));
  RunFrames(2);
  EXPECT_FALSE(Tournament().IsTournamentCanBeStarted(Tournament().GetTournament("Now")));
}

// Of two running tournaments without a table the later in the list is asked for one; of two with a table the first in
// the list is the current one.
TEST_F(TournamentTest, OfTwoRunningTournamentsTheLaterIsJoinedFirstAndTheFirstIsCurrent) {
  std::string twice = ScheduleConfig;
  const std::string now = R"(<tournament name="Now" )";
  // The running cup is renamed to Early and a second one with the same start and length is put in
  // before Tie, which places it after Early in the list. With equal times only the order in the
  // list can decide between the two.
  twice.replace(twice.find(now), now.size(), R"(<tournament name="Early" )");
  const std::string tie = R"(<tournament name="Tie" )";
  twice.insert(twice.find(tie), R"(<tournament name="Late" start="2027-01-04 06-00" duration="24" target="dishes" )"
                                R"(enabled="true" max_league="5" group_size="20"/>)");
  AddFile("Configs/Events/TournamentsConfig.xml", twice);
  _http.Answer("/tournaments?client_ver=", {.Status = 503});
  StartCampaign("<shared_state std_name_count='3' std_last_name_count='3'/>");
  State().TryRefreshConfigs();
  RunSeconds(1);
  TakeErrors();
  EXPECT_EQ(Tournament().GetNotInitializedStartedTournament(), "Late");
  _http.ClearAnswers();
  RunSeconds(2);
  EXPECT_TRUE(Tournament().HasGroupForTournament("Late"));
  EXPECT_EQ(Tournament().GetCurrentTournamentName(), "Late") << "the only one with a table";
  // A current tournament asks for no other table, so the earlier one's comes from an earlier run's save.
  Tournament().GetOrCreateTournamentFlags("Early")->GroupName = "Early_local_1_1_20_0_1";
  EXPECT_EQ(Tournament().GetCurrentTournamentName(), "Early");
}

// The listeners are set before the campaign starts, so that nothing told during the start is
// missed. Past is announced because it has ended and Now because it has begun, in the order of the
// list, while the two cups still to come are silent.
TEST_F(TournamentTest, TheFirstPassAnnouncesEachStartedAndEndedTournamentOnceAndTheTimerEveryFrame) {
  std::vector<std::string> changes;
  std::map<std::string, int> timers;
  const ListenerToken changed = EventManager::Subscribe<Tournament_StateChanged>(
      &_http, [&](const Tournament_StateChanged& e) { changes.push_back(e.TournamentName); });
  const ListenerToken ticked = EventManager::Subscribe<Tournament_TimerChanged>(
      &_http, [&](const Tournament_TimerChanged& e) { ++timers[e.TournamentName]; });
  AddFile("Configs/Events/TournamentsConfig.xml", ScheduleConfig);
  StartCampaign("<shared_state std_name_count='3' std_last_name_count='3'/>");
  State().TryRefreshConfigs();
  RunSeconds(2);
  ASSERT_EQ(Tournament().GetCurrentTournamentName(), "Now");
  EXPECT_TRUE(changes.empty()) << "nothing is announced before the group is in";

  Refresh();
  ASSERT_TRUE(Tournament().Available());
  EXPECT_EQ(changes, (std::vector<std::string>{"Past", "Now"})) << "once each, at the first pass";
  const int before = timers["Now"];
  EXPECT_GE(before, 1);
  // The timer event comes once for each of the five frames, and only for the running cup.
  // Listeners therefore have to decide for themselves whether anything they show has changed.
  RunFrames(5);
  EXPECT_EQ(changes.size(), 2u) << "and not again";
  EXPECT_EQ(timers["Now"], before + 5) << "an active tournament tells its time every frame";
  EXPECT_EQ(timers.size(), 1u);
  EventManager::Unsubscribe<Tournament_StateChanged>(changed);
  EventManager::Unsubscribe<Tournament_TimerChanged>(ticked);

  // An empty name is refused with its message; the help once seen stays seen.
  const size_t flags = Tournament().SavedState().StateFlags.size();
  Tournament().ApplyTournamentAppear("");
  EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("ApplyEventAppear: invalid tournament name!")));
  EXPECT_EQ(Tournament().SavedState().StateFlags.size(), flags);
  Tournament().SetLeagueHelpAppeared(true);
  // The mark goes only one way: setting it to false after true leaves it true, so the help does
  // not come back once it was seen.
  Tournament().SetLeagueHelpAppeared(false);
  EXPECT_TRUE(Tournament().LeagueHelpAppeared());
}

TEST_F(TournamentTest, TheRatingCountsOnlyPlayersWhoScoredAndTheLeagueStopsAtItsEnds) {
  Start();
  // Without a group there is nothing to rate against, and the answer is not a number. Comparisons
  // with it are all false, so a caller has to test for it and cannot treat it as 0.
  EXPECT_TRUE(std::isnan(Tournament().GetRatingPercent(1, "Next"))) << "no group for Next";
  EXPECT_EQ(Tournament().GetPlayerRankGroup(1, "Next"), "");
  // Ten players, three of whom scored; the player is among those who did not.
  const auto answer = [this](int mine) {
    _http.Answer("/scores?offset=0", {.Status = 200,
                                      .Body = Strings::Replace(ScoresAnswer({{"Fake_a", 90},
                                                                             {"Fake_b", 60},
                                                                             {"Fake_c", 10},
                                                                             {"ME", mine},
                                                                             {"Fake_d", 0},
                                                                             {"Fake_e", 0},
                                                                             {"Fake_f", 0},
                                                                             {"Fake_g", 0},
                                                                             {"Fake_h", 0},
                                                                             {"Fake_i", 0}}),
                                                               "ME", Me())});
    Refresh();
  };
  answer(0);
  struct Case {
    int Rank;
    float Percent;
    const char* Group;
  };
  // The percent is 100 less a share for each place above, reckoned from the three who scored:
  // place 2 gives 100 - 33.3 = 66.7, place 3 gives 33.3, and every place behind them is 0, the
  // tenth part of the group as much as the fourth player. From 80 up is the top group and below 20
  // the bottom one.
  for (const Case& c : {Case{1, 100, "Top_80%"}, Case{2, 100 - 100.f / 3, "Middle_0%"},
                        Case{3, 100 - 200.f / 3, "Middle_0%"}, Case{4, 0, "Bottom_20%"}, Case{9, 0, "Bottom_20%"}}) {
    EXPECT_NEAR(Tournament().GetRatingPercent(c.Rank, "Cup"), c.Percent, 1e-3) << c.Rank;
    EXPECT_EQ(Tournament().GetPlayerRankGroup(c.Rank, "Cup"), c.Group) << c.Rank;
  }
  // The player with no points is fourth and rates 0, which asks for a move down. In league 1 there
  // is nothing below, so the direction is 0, while in league 5 the same place gives -1. First
  // place in league 5 gives 0 for the opposite reason.
  ASSERT_EQ(Tournament().GetPlayerRank("Cup"), 4);
  EXPECT_EQ(Tournament().PlayerLeagueMoveDirection("Cup"), 0) << "at the bottom, but league 1 holds";
  for (int i = 0; i < 4; ++i) Tournament().DebugIncLeague();
  ASSERT_EQ(Tournament().GetCurrentLeague("Cup"), 5);
  EXPECT_EQ(Tournament().PlayerLeagueMoveDirection("Cup"), -1);
  answer(100);
  ASSERT_EQ(Tournament().GetPlayerRank("Cup"), 1);
  EXPECT_EQ(Tournament().PlayerLeagueMoveDirection("Cup"), 0) << "no league above the fifth";

  // The league is held to the tournament's range; one past the top starts again at the bottom.
  Tournament().DebugIncLeague();
  EXPECT_EQ(Tournament().GetCurrentLeague("Cup"), 1);
  EXPECT_EQ(Tournament().GetMaxLeague("Cup"), 5);
  EXPECT_EQ(Tournament().GetMaxLeague("Nowhere"), 0);
  // Sub-leagues: a league's own count, held to the cap of four; the hidden count for the rest.
  EXPECT_EQ(Tournament().GetMaxSubLeagueForLeague(1), 3);
  EXPECT_EQ(Tournament().GetMaxSubLeagueForLeague(2), 4);
  EXPECT_EQ(Tournament().GetMaxSubLeagueForLeague(3), 2);

  // Places by position: three places, the third without a prize.
  EXPECT_FALSE(Tournament().GetRewardInfoAtRank("Cup", 0));
  EXPECT_FALSE(Tournament().GetRewardInfoAtRank("Cup", -1));
  EXPECT_EQ(Tournament().GetRewardInfoAtRank("Cup", 1)->Immortality, 30);
  EXPECT_TRUE(Tournament().GetRewardInfoAtRank("Cup", 3));
  EXPECT_FALSE(Tournament().HasRewardAtRank("Cup", 3)) << "an empty place pays nothing";
  EXPECT_FALSE(Tournament().GetRewardInfoAtRank("Cup", 4));
  EXPECT_EQ(Tournament().GetImmortalityAtRank("Cup", 4), 0);
  EXPECT_EQ(Tournament().GetRewardedPlacesCount("Cup"), 1) << "one league has places";

  // The league look-ups: by the league's number, none for a league the list lacks.
  const auto& leagues = Tournament().GetTournament("Cup")->Rewards;
  EXPECT_EQ(Controller_Tournament::GetRewardsInLeague(leagues, 1), Tournament().GetRewardsByLeagueIndex("Cup"));
  EXPECT_FALSE(Controller_Tournament::GetRewardsInLeague(leagues, 2));
  ASSERT_TRUE(Controller_Tournament::GetIndividualRewardsInLeague(leagues, 1));
  EXPECT_EQ(Controller_Tournament::GetIndividualRewardsInLeague(leagues, 1)->size(), 3u);
  EXPECT_FALSE(Controller_Tournament::GetIndividualRewardsInLeague(leagues, 4));
  ASSERT_TRUE(Tournament().GetIndividualRewardTypeInCurrentLeague("Cup"));
  EXPECT_EQ(Tournament().GetIndividualRewardTypeInCurrentLeague("Cup")->MaxScore, 400);
  EXPECT_FALSE(Tournament().GetIndividualRewardTypeInCurrentLeague("Nowhere"));
  // The goal's index counts from zero and the answer is the percent as text, "45" for the second
  // goal, not its score of 180. An index past the last goal gives an empty text.
  EXPECT_EQ(Tournament().GetIndividualGoalForStatistics(1, "Cup"), "45");
  EXPECT_EQ(Tournament().GetIndividualGoalForStatistics(3, "Cup"), "") << "no fourth goal";
  EXPECT_EQ(Tournament().GetTournamentTarget("Cup"), ExtraTargetType::Dishes);
  EXPECT_EQ(Tournament().GetTournamentTarget("Nowhere"), ExtraTargetType::Unknown);
}

TEST_F(TournamentTest, OnlyTheNewestTownCountsInAHardLeague) {
  // Oslo is a town of the extra content, which counts in every league.
  AddFile("Configs/Events/ExtraContentEventConfig.xml",
          "<root><events/><city_balance><city name='Oslo'/></city_balance></root>");
  AddFile("Configs/Balance/ExtraCityConfig_Oslo.xml", "<root><city name='Oslo'><region cfg_ver='1'/></city></root>");
  StartInRome("Rome", 0);
  Refresh();
  ASSERT_TRUE(Tournament().Available());
  // The three levels stand for the ways the rule can go: a normal level of an older town, one of
  // the newest town, and a grind level of the older town. In league 1 the first still counts;
  // after three steps up only the other two do.
  const LevelId paris = Paris(0, 1), rome{"Rome", 0, 0}, grind{"Paris", 0, 1, LevelType::Grind};
  EXPECT_TRUE(Tournament().IsLevelCorrect(paris)) << "every town counts below the hard leagues";
  for (int i = 0; i < 3; ++i) Tournament().DebugIncLeague();
  ASSERT_TRUE(Tournament().IsHardLeague());
  EXPECT_FALSE(Tournament().IsLevelCorrect(paris));
  EXPECT_TRUE(Tournament().IsLevelCorrect(rome));
  EXPECT_TRUE(Tournament().IsLevelCorrect(grind)) << "only normal levels are held to the town";
  // The newest town is not enough by itself, the level has to exist in it as well. Further down an
  // empty town name counts for nothing, while Oslo passes as extra content although it is not the
  // newest town.
  EXPECT_FALSE(Tournament().IsLevelCorrect({"Rome", 0, 7})) << "no such level";
  EXPECT_FALSE(Tournament().IsCityCorrect(""));
  EXPECT_TRUE(Tournament().IsCityCorrect("Oslo"));
  EXPECT_FALSE(Tournament().IsCityCorrect("Paris"));
  // This is true for a town that does not count and only while the player has not been told in
  // this cup. It is false for Rome, where there is nothing to tell, and the mark set below
  // silences it for Paris.
  EXPECT_TRUE(Tournament().IsFirstCityHard("Cup", "Paris"));
  EXPECT_FALSE(Tournament().IsFirstCityHard("Cup", "Rome"));
  Tournament().ApplyFirstCityHard("Cup");
  EXPECT_FALSE(Tournament().IsFirstCityHard("Cup", "Paris")) << "told once a tournament";
}

// In a hard league a town's map that no longer counts calls for the window that says so, once a tournament.
TEST_F(TournamentTest, ATownThatNoLongerCountsIsToldOnItsMapOnceATournament) {
  // Rome is the newest town and the map opened is that of Paris, so the hard league makes the map
  // one that does not count. The saved mark for the cup is the only thing changed between the two
  // checks.
  StartInRome("Rome", 0);
  Refresh();
  for (int i = 0; i < 3; ++i) Tournament().DebugIncLeague();
  ASSERT_TRUE(Tournament().IsHardLeague());
  OpenTheParisMap();
  Event_Tournament_City_Hard_League_Window told;
  told.CheckEvent();
  EXPECT_TRUE(told.HaveToShow);
  Tournament().ApplyFirstCityHard("Cup");
  told.CheckEvent();
  EXPECT_FALSE(told.HaveToShow);
  TakeErrors();
}

// The placeholder past the last real town is no place to send the player: the town before it stands in.
TEST_F(TournamentTest, ThePlaceholderTownGivesWayToTheOneBeforeIt) {
  // The progress says the newest town is the placeholder, reached after Rome. The plain question
  // still names it, so code that sends the player somewhere has to use the one for the real town.
  StartInRome("Dummy", 1);
  ASSERT_EQ(Tournament().GetMaxCityName(), "Dummy");
  EXPECT_EQ(Tournament().GetMaxRealCityName(), "Rome") << "where the town window's Go takes the player";
}

// The cup's button on the map: a score server that was not asked yet is asked at once, and its answer opens the
// window: the notice of a server that is down, or the start window.
TEST_F(TournamentTest, TheCupsButtonAsksAServerNotYetAskedAndTellsADownOne) {
  Start();
  OpenTheParisMap();
  ASSERT_TRUE(MapStarter::Instance() && !MapStarter::Instance()->IsInLobby());
  TakeErrors();
  // Presses the button's action and gives the window that is visible after a moment, or null. A
  // window that is current but not yet shown is not returned, so the checks below cannot read one
  // that is still loading.
  const auto open = [] {
    MapStarter::Instance()->OpenRelevantTournamentWindow();
    RunSeconds(1.5);
    const Ref<Controller_Window> window = Manager_Window::Instance().CurrentWindow();
    return window && window->IsVisible() ? window : Ref<Controller_Window>();
  };
  // First makes sure the window is a notice at all, since the text is looked up by a path that
  // other windows do not have. The type is then told by the translated message it shows.
  const auto says = [](const Ref<Controller_Window>& window, std::string_view type) {
    if (!window || !window->GetComponent<Window_Notice>()) return false;
    return Get<Text>("BigVariant/Body/Column/Description")->GetText() ==
           Controller_Locale::Trans(Format("Common.Window_Notice.MessageTypes.{0}", type));
  };
  // The refresh is left out on purpose up to here, because opening the window has to send the
  // first request itself. Its 503 leads to the notice about the server, and after a good answer
  // the same action opens the start window.
  ASSERT_FALSE(Tournament().IsServerRequest());
  _http.Answer("/scores", {.Status = 503});
  Ref<Controller_Window> window = open();
  EXPECT_TRUE(Tournament().IsServerRequest());
  EXPECT_TRUE(says(window, "tournament_server_unavailable"));
  EXPECT_FALSE(says(window, "config_outdated"));
  window->Hide();
  RunSeconds(1);

  _http.ClearAnswers();
  Refresh();
  window = open();
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->GetComponent<Window_Tournament_Start>());
}

}  // namespace

namespace {

// The final place's reward and the league's move are told once. A window that the queue brings up as the table
// closes stands open when each of them is asked for, and must not drop them, as it would drop a window such as the
// cup's start.
TEST_F(TournamentTest, TheRewardAndTheLeagueMoveOpenOverAWindowThatTheQueueBroughtUp) {
  Start();
  Refresh();
  Win(380);
  Post();
  EndTheCupFirst();
  ASSERT_EQ(Tournament().GetReadyToCompleteTournamentName(), "Cup");
  OpenTheParisMap();
  TakeErrors();

  Manager_Window& windows = Manager_Window::Instance();
  const auto isOpen = [&windows](WindowType type) { return windows.HasActiveWindowType(type); };
  // The table is opened through the map, so that its close leads on to the reward. The notice
  // asked for while the table is open goes into the queue, and closing the table then sets off
  // both, the queue's window and the reward.
  MapStarter::Instance()->OpenWindow_Tournament_Rating("Cup");
  RunSeconds(1.5);
  ASSERT_TRUE(isOpen(WindowType::Window_Tournament_Rating));
  windows.ShowOrEnqueueSingleWindow<Window_Notice>(
      [](Window_Notice& notice) { notice.Show(NoticeMessageTypes::no_connection); });
  ASSERT_EQ(windows.QueueSize(), 1);

  windows.CurrentWindow()->Hide();
  RunSeconds(1.5);
  EXPECT_TRUE(isOpen(WindowType::Window_Notice)) << "the queue's window came up as the table closed";
  ASSERT_TRUE(isOpen(WindowType::Window_Tournament_Reward)) << "the reward came over it";
  EXPECT_EQ(windows.CurrentWindow()->Type, WindowType::Window_Tournament_Reward);

  // A safe window asked for now is dropped.
  MapStarter::Instance()->OpenWindow_Tournament_Start();
  RunSeconds(1);
  EXPECT_FALSE(isOpen(WindowType::Window_Tournament_Start));

  // The reward's claim puts away what stands over the map when it may be closed casually; one that may not, such as
  // the tracking question, stays under the move.
  windows.FindActiveWindow(WindowType::Window_Notice)->BackgroundHide = false;
  windows.CurrentWindow()->Hide();
  // Waits at most 900 frames and stops as soon as the window for the league is there. What comes
  // between the claim and that window takes its own time, so a fixed wait would have to be longer
  // than needed or might look too late.
  for (int i = 0; i < 900 && !isOpen(WindowType::Window_Tournament_League_Change); ++i) RunFrames(1);
  EXPECT_TRUE(isOpen(WindowType::Window_Tournament_League_Change)) << "the move up was told";
  // Names are counted from zero, so the finished league 1 with one step up is index 1 + 1 - 1 = 1.
  // The claim has already saved league 2, and a window that started from the saved league would
  // name index 2 here.
  EXPECT_EQ(Get<Text>("Body/Up/League")->GetText(),
            Controller_Locale::Trans("MapUI.Window_Tournament_Start.Leagues.League_1"))
      << "one up from the finished cup's league, which the claim had already moved";
  EXPECT_TRUE(isOpen(WindowType::Window_Notice));
  EXPECT_TRUE(Tournament().IsComplete("Cup"));
  TakeErrors();
}

// An outdated rating's notice leads to the rating of the cup that is ready to end, or else of the running one; with
// neither (the table never came), its answer only closes it.
TEST_F(TournamentTest, AnOutdatedRatingsNoticeOpensNoRatingWithoutACup) {
  AddFile("Configs/Events/TournamentsConfig.xml", ScheduleConfig);
  // Now is running by the calendar, but the refused announcement leaves it without a table, so it
  // is no current cup. Past is over and was never joined, so it is not ready to complete either,
  // and the notice has nowhere to lead.
  _http.Answer("/tournaments?client_ver=", {.Status = 503});
  StartCampaign("<shared_state std_name_count='3' std_last_name_count='3'/>");
  State().TryRefreshConfigs();
  RunSeconds(1);
  OpenTheParisMap();
  TakeErrors();
  ASSERT_EQ(Tournament().GetCurrentTournamentName(), "");
  ASSERT_EQ(Tournament().GetReadyToCompleteTournamentName(), "");

  Manager_Window& windows = Manager_Window::Instance();
  MapStarter::Instance()->OpenWindow_Notice(NoticeMessageTypes::tournament_outdated_rating);
  RunSeconds(1.5);
  ASSERT_TRUE(windows.HasActiveWindowType(WindowType::Window_Notice));
  windows.CurrentWindow()->Hide();
  RunSeconds(1.5);
  EXPECT_FALSE(windows.HasActiveWindowType(WindowType::Window_Tournament_Rating));
}

// Past the cup's own start windows, the outdated rating's answer leads to the running cup's rating.
TEST_F(TournamentTest, AnOutdatedRatingsNoticeOpensTheRunningCupsRating) {
  Start();
  Refresh();
  // Three seconds let the map bring up the start windows of the new cup, and they are closed
  // before the notice is opened. Otherwise the notice would compete with them and the tap could
  // land on another window.
  OpenTheParisMap(3);
  TakeErrors();
  ASSERT_EQ(Tournament().GetCurrentTournamentName(), "Cup");
  Manager_Window& windows = Manager_Window::Instance();
  CloseEveryWindow();
  MapStarter::Instance()->OpenWindow_Notice(NoticeMessageTypes::tournament_outdated_rating);
  RunSeconds(1.5);
  ASSERT_TRUE(windows.HasActiveWindowType(WindowType::Window_Notice));
  RunScript("tap BigVariant/Body/Ok");
  RunSeconds(1.5);
  EXPECT_TRUE(windows.HasActiveWindowType(WindowType::Window_Tournament_Rating));
  TakeErrors();
}

}  // namespace

namespace {

// A cup that ended and waits for its reward goes before the running one: the answer leads to its rating.
TEST_F(TournamentTest, AnOutdatedRatingsNoticeOpensTheEndedCupsRating) {
  Start();
  Refresh();
  Win(380);
  Post();
  EndTheCupFirst();
  ASSERT_EQ(Tournament().GetReadyToCompleteTournamentName(), "Cup");
  Controller_Map::Instance()->SetCurCityName("Paris");
  // The queue would bring up the ended cup's rating by itself; held back, only the answer can.
  Helper_Window::IsStartUpPassRunning() = true;
  Spawn("<Object><MapStarter/></Object>");
  RunFrames(2);
  TakeErrors();

  Manager_Window& windows = Manager_Window::Instance();
  MapStarter::Instance()->OpenWindow_Notice(NoticeMessageTypes::tournament_outdated_rating);
  RunSeconds(1.5);
  ASSERT_EQ(windows.CurrentWindow()->Type, WindowType::Window_Notice);
  RunScript("tap BigVariant/Body/Ok");
  RunSeconds(1.5);
  ASSERT_TRUE(windows.CurrentWindow());
  EXPECT_EQ(windows.CurrentWindow()->Type, WindowType::Window_Tournament_Rating);
  TakeErrors();
}

}  // namespace

// A new cup is announced once, on a town's map: with the league rules for a player who never read them, and counted
// as seen so that the next visit leaves it to its button.
TEST_F(TournamentTest, ANewCupIsAnnouncedOnATownMapOnceWithTheRulesUntilTheyAreRead) {
  Start();
  Refresh();
  const std::string cup = Tournament().GetCurrentTournamentName();
  ASSERT_FALSE(cup.empty());
  ASSERT_FALSE(Tournament().IsTournamentAppeared(cup));
  // The check is made by hand before the map exists and again after everything was shown and
  // closed. In between, the map itself does the asking and opens both windows, and it sets the
  // marks for the cup's appearance and its notice, which the second check depends on.
  Event_Tournament_Start_Window start;
  start.CheckEvent();
  EXPECT_FALSE(start.HaveToShow) << "the lobby has no map to announce it on";
  ASSERT_FALSE(Tournament().LeagueHelpAppeared());
  OpenTheParisMap(3);
  const Manager_Window& windows = Manager_Window::Instance();
  EXPECT_TRUE(windows.HasActiveWindowType(WindowType::Window_Tournament_Start));
  EXPECT_TRUE(windows.HasActiveWindowType(WindowType::Window_Tournament_League_Info));
  EXPECT_TRUE(Tournament().IsTournamentAppeared(cup));
  EXPECT_TRUE(Tournament().IsTournamentNoticeAppeared(cup));
  CloseEveryWindow();
  start.CheckEvent();
  EXPECT_FALSE(start.HaveToShow) << "seen";
  TakeErrors();
}

TEST_F(TournamentTest, APlayerWhoReadTheRulesMeetsTheNewCupAlone) {
  Start();
  Refresh();
  // The mark for the rules is set before the map opens, as the map decides in its first seconds
  // which windows to bring. The start window still comes, since the cup itself is new to the
  // player.
  Tournament().SetLeagueHelpAppeared(true);
  OpenTheParisMap(3);
  const Manager_Window& windows = Manager_Window::Instance();
  EXPECT_TRUE(windows.HasActiveWindowType(WindowType::Window_Tournament_Start));
  EXPECT_FALSE(windows.HasActiveWindowType(WindowType::Window_Tournament_League_Info));
  TakeErrors();
}
