/*
 * Runs the cooking game against a fake HTTP back end and checks how level scores are queued,
 * posted, read back and merged on two boards: the back end's, keyed by profile, and an older one,
 * keyed by user. Tests prepare definitions or canned answers as needed, call Start, then trigger a
 * post or a read and advance simulated time so the queues take their turns. Results are read from
 * three places: the controllers' own state, the requests the fake recorded, and the errors logged.
 * Expected waits are counted in simulated seconds against the controllers' intervals, so a changed
 * interval shifts the RunSeconds values here too.
 */
#include <gmock/gmock.h>

#include "backend/braincloud/braincloud_connectors.h"
#include "base/console.h"
#include "base/format.h"
#include "cooking/kitchen/ui/window_scores.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/social/controller_brain_cloud.h"
#include "cooking/state/social/controller_scores.h"
#include "cooking/state/social/controller_shared_state.h"
#include "cooking/state/social/controller_social.h"
#include "engine/content/content_files.h"
#include "engine/scene/scene_object.h"
#include "events/level_events.h"
#include "framework/events/event_manager.h"
#include "framework/storage/device_storage.h"
#include "framework/xml/xml_document.h"
#include "platform/database.h"
#include "platform/sign_in.h"
#include "support/cooking_test.h"
#include "support/fake_http.h"

namespace {

/// A player with the first three levels of NewYork won: 300, 400 and 1200.
class ScoresTest : public CookingTest {
 protected:
  // The fake goes in before Start, so the requests the game makes while it starts, its login among
  // them, already reach it.
  ScoresTest() : Http(FakeHttp::Install()) {}
  // Kept out of the constructor so that a test can change the definitions first, as the migration
  // interval test does. Each entry of the region's progress text begins with the level's
  // zero-based index and its best score, so "2,1200,1" gives the third level 1200.
  void Start() {
    StartCooking(
        R"({"CookSaveData":"<root><tutorial><tutorial name=\"Story\" value=\"true\"/></tutorial>)"
        R"(<progress city=\"NewYork\" region=\"0\" level=\"3\" finish_city=\"NewYork\" finish_region=\"0\" )"
        R"(finish_level=\"2\" finish_sublevel=\"0\" unlocked_max_city=\"NewYork\" unlocked_max_region=\"0\" )"
        R"(unlocked_max_level=\"3\" started_max_city=\"NewYork\" started_max_region=\"0\" started_max_level=\"3\" )"
        R"(total_winCount=\"3\"><city name=\"NewYork\">)"
        R"(<region index=\"0\" progress=\"0,300,1|1,400,1|2,1200,1|\"/></city></progress></root>"})");
    // One second is enough for the login to finish; tests read the profile id and post scores
    // right after this.
    RunSeconds(1);
  }

  static Controller_Scores& Scores() { return *Controller_Scores::Instance(); }
  static Controller_Brain_Cloud_Scores& Board() { return Scores().BrainCloud(); }
  static Controller_Legacy_Scores& Legacy() { return Scores().Legacy(); }
  static LevelId Third() { return LevelId("NewYork", 0, 2); }
  // Counts requests whose body contains the text, at most once each however often it occurs. A
  // read of a board names that board too, so a count for a board id covers reads as well as score
  // posts.
  int Posts(std::string_view what) const {
    int count = 0;
    for (const HttpRequest& request : Http.Requests) count += request.Body.find(what) != std::string::npos;
    return count;
  }
  static std::string ProfileId() { return Controller_Brain_Cloud::Instance()->Connector().UserId(); }

  FakeHttp& Http;
};

TEST_F(ScoresTest, BoardsAndParametersAreNamedByCityAndNumber) {
  // Ids count from zero and names from one. Level index 2 gives "LinearLevel_NewYork_3", while an
  // endless board belongs to a whole region, so region index 2 gives "EndlessLevel_NewYork_3" and
  // the level index plays no part.
  Start();
  ASSERT_EQ(Controller_Progress::Instance()->GetLevelMaxScore(Third()), 1200);
  EXPECT_EQ(Controller_Brain_Cloud_Scores::TryGetLeaderboardId(Third()), "LinearLevel_NewYork_3");
  EXPECT_EQ(Controller_Brain_Cloud_Scores::TryGetLeaderboardId(LevelId("NewYork", 2, 0, LevelType::Grind)),
            "EndlessLevel_NewYork_3");
  // An empty id means that this type of level has no board.
  EXPECT_EQ(Controller_Brain_Cloud_Scores::TryGetLeaderboardId(LevelId("NewYork", 0, 0, LevelType::ExtraMap)), "");
  EXPECT_EQ(Controller_Legacy_Scores::GetLevelParameter(Third()), "BrooklynMap_3");

  struct Case {
    int Region, Number, Manhattan;
  };
  // Each later region shifts the number by its own amount: 11 becomes 1 in region 1 (less ten), 51
  // becomes 60 in region 2 (plus nine), 72 becomes 82 in region 3 (plus ten), and region 0 keeps
  // its number.
  for (const Case& each : {Case{0, 7, 7}, Case{1, 11, 1}, Case{2, 51, 60}, Case{3, 72, 82}}) {
    EXPECT_EQ(Controller_Legacy_Scores::ConvertNewYorkToManhattanLevelIndex(each.Region, each.Number), each.Manhattan);
  }
  // The way back has no region to go by and must find the shift from the number alone: 60 loses
  // nine and gives 51, while 30 gains ten and gives 40.
  EXPECT_EQ(Controller_Legacy_Scores::ConvertManhattanToNewYorkLevelIndex(60), 51);
  EXPECT_EQ(Controller_Legacy_Scores::ConvertManhattanToNewYorkLevelIndex(30), 40);
  EXPECT_EQ(Controller_Legacy_Scores::GetLevelIdFromLevelParameter("BrooklynMap_7"), LevelId::FromGlobalIndex(6));
  // Two steps: Manhattan 60 is converted to the running number 51, and the global index is one
  // less, 50. The "NewYorkMap_12" form below already holds the running number, so it only drops to
  // 11.
  EXPECT_EQ(Controller_Legacy_Scores::GetLevelIdFromLevelParameter("ManhattanMap_60"), LevelId::FromGlobalIndex(50));
  EXPECT_EQ(Controller_Legacy_Scores::GetLevelIdFromLevelParameter("NewYorkMap_12"), LevelId::FromGlobalIndex(11));
  // A key without a number, with an unknown prefix or with text for its number yields the default
  // LevelId.
  for (const char* broken : {"", "Map", "Brooklyn_3", "BrooklynMap_x", "AtlantisMap_2"})
    EXPECT_EQ(Controller_Legacy_Scores::GetLevelIdFromLevelParameter(broken), LevelId()) << broken;
  // An old key comes back in the current form; an endless one never changes.
  EXPECT_EQ(Legacy().TryChangeLevelParameter("NewYorkMap_3"), "BrooklynMap_3");
  EXPECT_EQ(Legacy().TryChangeLevelParameter("Endless_4"), "Endless_4");
}

TEST_F(ScoresTest, ABestScoreGoesToItsLevelBoardAndIsRecordedAsReported) {
  Start();
  ASSERT_TRUE(Controller_Brain_Cloud::Instance()->Connector().IsLoggedIn());
  // Minus one stands for a level that has had no successful report.
  EXPECT_EQ(Board().GetLastReportedScore(Third()), -1);
  Scores().PostScore(Third(), false);
  Scores().PostScore(LevelId("NewYork", 0, 3), false);  // never played: nothing to post
  ASSERT_EQ(Board().State().QueueScores.size(), 1u);
  EXPECT_EQ(*Board().State().QueueScores.Find(Third().ToString()), 1200);
  // Six seconds take in one turn of the five-second post interval.
  RunSeconds(6);
  EXPECT_EQ(Posts("LinearLevel_NewYork_3"), 1);
  EXPECT_TRUE(Board().IsQueueEmpty());
  // The reported score is recorded once the post succeeds; the migrator relies on this to avoid
  // sending the same score again.
  EXPECT_EQ(Board().GetLastReportedScore(Third()), 1200);

  // The board answers with the player's own entry, kept by profile.
  int changes = 0;
  const Ref<Object> listener = MakeRef<Object>();
  const ListenerToken token = EventManager::Subscribe<Scores_Change>(
      listener.Get(), [&](const Scores_Change& e) { changes += e.LevelId == Third(); });
  // This read goes out at once rather than waiting for the post interval, so a few frames are
  // enough for the answer.
  Scores().UpdateScores(Third());
  RunFrames(5);
  EXPECT_THAT(Board().GetLevelScores(Third()), testing::ElementsAre(testing::Pair(ProfileId(), 1200)));
  EXPECT_EQ(changes, 1);
  Scores().UpdateScores(Third());
  RunFrames(5);
  EXPECT_EQ(changes, 1) << "the same answer again changes nothing";
  EventManager::Unsubscribe<Scores_Change>(token);

  // Of the two boards, the back end's score stands for a player whom its shared record names.
  Controller_Shared_State::Instance()->ApplyState(ProfileId(), R"({"raveId": "me"})");
  EXPECT_EQ(Controller_Scores::MergeScores({{"me:raveid", 500}}, Board().GetLevelScores(Third())).at("me:raveid"),
            1200);
}

// The win window's friends panel, shown for a level, posts the player's best there and asks for the level's board.
TEST_F(ScoresTest, TheFriendsPanelPostsTheBestAndAsksForTheBoardOfItsLevel) {
  Start();
  const Ref<Window_Scores> panel =
      Spawn("<Object name='Scores'><Window_Scores/></Object>")->GetComponent<Window_Scores>();
  EXPECT_EQ(Posts("LinearLevel_NewYork_3"), 0);
  panel->Init(Third());
  ASSERT_NE(Board().State().QueueScores.Find(Third().ToString()), nullptr) << "posted";
  // Five frames are far shorter than the post interval, so the request counted next can only be
  // the read of the board.
  RunFrames(5);
  EXPECT_GE(Posts("LinearLevel_NewYork_3"), 1) << "the board asked for before the post goes";
  EXPECT_NE(Board().State().QueueScores.Find(Third().ToString()), nullptr) << "the post waits its turn";
  TakeErrors();
}

// A cheat's score goes nowhere; a higher score waiting keeps its place over a lower best; and a queued level that no
// longer exists is dropped with its line, unsent.
TEST_F(ScoresTest, OnlyAnHonestBestGoesAndAVanishedLevelIsDropped) {
  Start();
  {
    // Cheat mode lasts as long as this object, so the braces end it before the honest post further
    // down.
    const CheatGroup cheat = GameState::Instance()->BeginCheatGroup();
    Scores().PostScore(Third(), false);
  }
  EXPECT_TRUE(Board().IsQueueEmpty()) << "in cheat mode";
  const std::string queued = Format(
      R"x(<root><bc_queue_scores name="{0}" value="1500"/><bc_queue_scores name="(Atlantis,0,0)" value="7"/></root>)x",
      Third().ToString());
  // Loading saved lines is how the test queues a score above the player's best, and a level that
  // PostScore could not be given through progress.
  Board().LocalLoad(XmlDocument::Parse(queued).Root());
  Scores().PostScore(Third(), false);
  EXPECT_EQ(*Board().State().QueueScores.Find(Third().ToString()), 1500) << "the best is 1200";
  // Twelve seconds hold two five-second turns, enough for both queued lines in either order.
  RunSeconds(12);
  EXPECT_THAT(TakeErrors(),
              testing::Contains(testing::HasSubstr("is not exists (created from queue key '(Atlantis,0,0)')")));
  EXPECT_EQ(Board().State().QueueScores.Find("(Atlantis,0,0)"), nullptr);
  EXPECT_EQ(Posts("Atlantis"), 0);
  EXPECT_EQ(Posts("LinearLevel_NewYork_3"), 1);
  // What counts as reported is the score that was sent, 1500, and not the 1200 held in progress.
  EXPECT_EQ(Board().GetLastReportedScore(Third()), 1500);
}

TEST_F(ScoresTest, AFinishedLevelQueuesItsBestScore) {
  Start();
  const LevelId fourth("NewYork", 0, 3);
  // Nothing here calls PostScore: finishing the level queues the score by itself. The level had no
  // earlier result, so 500 is its best.
  Controller_Progress::Instance()->ApplyFinishLevel(fourth, {}, true, false, 500, 30, false);
  ASSERT_NE(Board().State().QueueScores.Find(fourth.ToString()), nullptr);
  EXPECT_EQ(*Board().State().QueueScores.Find(fourth.ToString()), 500);
}

TEST_F(ScoresTest, AFailedPostWaitsFifteenSecondsAndTheNextSuccessFive) {
  Start();
  Scores().PostScore(Third(), false);
  Http.Answer("braincloud", {.Status = 503, .Body = "down"});
  // If the failure comes at about second 5, the retry falls at about second 20. The check at
  // second 16 must still find the score queued, and the one at second 22 must find it gone.
  RunSeconds(6);
  EXPECT_EQ(Board().CurrentInterval(), Controller_Brain_Cloud_Scores::FailureInterval);
  EXPECT_FALSE(Board().IsQueueEmpty()) << "the score stays queued";
  Http.ClearAnswers();
  RunSeconds(10);
  EXPECT_FALSE(Board().IsQueueEmpty()) << "still waiting out the fifteen seconds";
  RunSeconds(6);
  EXPECT_TRUE(Board().IsQueueEmpty());
  EXPECT_EQ(Board().CurrentInterval(), Controller_Brain_Cloud_Scores::PostInterval);
}

// A look at a level's board without a session (the sign-in still under way, or lost) is refused; it is no error.
TEST_F(ScoresTest, ABoardRefusedForWantOfASessionIsLeftForTheNextLook) {
  Start();
  Http.Answer("braincloud", HttpResponse{403, R"({"status":403,"reason_code":40304,"status_message":"No session"})"});
  Board().UpdateScores(Third());
  RunSeconds(2);
  Http.ClearAnswers();
  // Without this check the empty error list would also pass if no request had been made.
  EXPECT_GE(Posts("GET_SOCIAL_LEADERBOARD"), 1) << "the board was asked";
  EXPECT_TRUE(TakeErrors().empty());
}

// A better score queued while the board's post travels keeps its place and is not taken as reported; a lower best
// never displaces what waits.
TEST_F(ScoresTest, TheBoardKeepsABetterScoreQueuedWhileThePostTravels) {
  Start();
  // The answer is held back, so the post stays under way until Release and the queue can change
  // beneath it.
  Http.Hold("braincloud");
  Scores().PostScore(Third(), false);
  RunSeconds(6);
  ASSERT_TRUE(Board().IsSending());
  const XmlDocument better =
      XmlDocument::Parse(Format(R"(<scores><bc_queue_scores name="{0}" value="1500"/></scores>)", Third().ToString()));
  // The queue now holds 1500 while 1200 travels. When the answer arrives, the sent score no longer
  // matches the queued one, so the entry must not be removed.
  Board().LocalLoad(better.Node().SelectFirstNode("scores"));
  Http.Release();
  // One second is enough to deliver the answer but shorter than the post interval. The 1500 has
  // therefore not gone out yet, and the reported score can still be seen at -1.
  RunSeconds(1);
  EXPECT_FALSE(Board().IsSending());
  ASSERT_FALSE(Board().IsQueueEmpty());
  EXPECT_EQ(*Board().State().QueueScores.Find(Third().ToString()), 1500);
  EXPECT_EQ(Board().GetLastReportedScore(Third()), -1);
  Scores().PostScore(Third(), false);  // its best is 1200
  EXPECT_EQ(*Board().State().QueueScores.Find(Third().ToString()), 1500);
}

// Nobody has posted to a level's board yet: the back end says so, and that is nothing to report.
TEST_F(ScoresTest, AskingABoardNobodyHasPostedToSaysNothing) {
  Start();
  std::vector<std::string> lines;
  // Listens for warnings as well as errors, which makes this stricter than a look at TakeErrors.
  // The callback writes to a local vector, so it has to be removed before the test ends.
  const ListenerToken token = Console::Written().Add([&](Severity severity, std::string_view text) {
    if (severity >= Severity::Warning) lines.emplace_back(text);
  });
  Http.Answer("braincloud",
              HttpResponse{400, R"({"status":400,"reason_code":40499,"status_message":"No leaderboard found"})"});
  Board().UpdateScores(Third());
  RunSeconds(2);
  Http.ClearAnswers();
  Console::Written().Remove(token);
  EXPECT_GE(Posts("GET_SOCIAL_LEADERBOARD"), 1) << "the board was asked";
  EXPECT_THAT(lines, testing::IsEmpty());
  EXPECT_TRUE(Board().GetLevelScores(Third()).empty());
}

TEST_F(ScoresTest, TheMigratorBringsEachBestScoreOntoTheBoardsOneByOne) {
  Start();
  // No test code posts here; the migrator feeds the board from saved progress, and forty seconds
  // leave time for all three levels.
  RunSeconds(40);
  const int best[] = {300, 400, 1200};
  for (int level = 0; level < 3; ++level) {
    EXPECT_EQ(Board().GetLastReportedScore(LevelId("NewYork", 0, level)), best[level]) << level;
  }
  EXPECT_EQ(Posts("LinearLevel_NewYork_1"), 1) << "a reported score is not posted again";
}

// A migration interval that is not a positive number gives way to five seconds, and says so.
class MigrationIntervalTest : public ScoresTest, public testing::WithParamInterface<std::pair<const char*, float>> {};

TEST_P(MigrationIntervalTest, OnlyAPositiveIntervalIsTaken) {
  const auto [text, interval] = GetParam();
  XmlDocument defs = XmlDocument::Parse(ContentFiles::Read("Configs/Configs/DefsConfig.xml"));
  defs.Root().SelectFirstNode("common").AddAttrValue("braincloud_leaderboard_migration_interval", std::string(text));
  // The definitions must be in place before Start, because the migrator takes its interval while
  // it initialises.
  SetDefs(defs.Root().OuterXml());
  Start();
  EXPECT_FLOAT_EQ(Scores().Migrator().Interval(), interval);
  // A fallback is recognised by the expected value alone, so a valid case added below must not use
  // five seconds: it would be taken for a fallback and expected to log the error.
  const bool fallback = interval == Migrator_Legacy_To_Brain_Cloud_Scores::DefaultInterval;
  EXPECT_EQ(std::ranges::count_if(TakeErrors(),
                                  [](const std::string& line) {
                                    return line.find(
                                               "Migrator_Legacy_To_Brain_Cloud_Scores.PostInit: no valid "
                                               "configuration value") != std::string::npos;
                                  }),
            fallback ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Values, MigrationIntervalTest,
                         testing::Values(std::pair{"12", 12.f}, std::pair{"0", 5.f}, std::pair{"-3", 5.f}));

TEST_F(ScoresTest, TheOldBoardWaitsForASignInThenPostsUnderTheCurrentParameter) {
  Start();
  // A score queued before the per-city names came in.
  const XmlDocument saved = XmlDocument::Parse(R"(<scores><queue_scores name="NewYorkMap_3" value="1100"/></scores>)");
  // The old key and the current one name the same level but remain separate entries for now: 1100
  // under "NewYorkMap_3" and, after the next line, 1200 under "BrooklynMap_3".
  Legacy().LocalLoad(saved.Node().SelectFirstNode("scores"));
  Scores().PostScore(Third(), false);
  EXPECT_EQ(Legacy().State().QueueScores.at("BrooklynMap_3"), 1200);
  RunSeconds(12);
  EXPECT_EQ(Http.Count("leaderboard/"), 0) << "nobody to post as";

  // Setting the flag is enough: the waiting scores go out on a later turn without another
  // PostScore.
  Context_Cooking::DeviceStorage().SetBool(Controller_Social::LoggedInKey, true);
  RunSeconds(12);
  EXPECT_TRUE(Legacy().State().QueueScores.empty());
  EXPECT_EQ(Http.Count("leaderboard/NewYorkMap_3/score"), 0);
  EXPECT_EQ(Http.Count("leaderboard/BrooklynMap_3/score"), 2) << "its own, then the old key moved onto it";
  const auto row = Http.Services.Store().QueryRow("SELECT user, score FROM legacy_level_scores WHERE level = ?",
                                                  {std::string("BrooklynMap_3")});
  ASSERT_TRUE(row);
  // The 1100 from the old key was posted second, yet the stored score is still 1200: a lower score
  // does not replace a higher one.
  EXPECT_EQ((*row)[1].Integer(), 1200);
  EXPECT_TRUE((*row)[0].Text().ends_with(":raveid"));
}

TEST_F(ScoresTest, TheOldBoardDropsALevelItDoesNotKnowAndRetriesOtherFailures) {
  Start();
  Context_Cooking::DeviceStorage().SetBool(Controller_Social::LoggedInKey, true);
  Http.Answer("leaderboard/BrooklynMap_3", {.Status = 500, .Body = "{}"});
  Scores().PostScore(Third(), false);
  RunSeconds(12);
  // Each passes on an empty list, so this count is what proves that a post was tried and refused.
  EXPECT_GE(Http.Count("leaderboard/BrooklynMap_3"), 1);
  EXPECT_FALSE(Legacy().State().QueueScores.empty()) << "kept for a retry";
  // Taking the errors also clears them, which lets the last check expect exactly one line, the
  // 404.
  EXPECT_THAT(TakeErrors(), testing::Each(testing::HasSubstr("StatusCode (500)")));
  // A 404 means the board does not know the level and a retry cannot help, so the entry is dropped
  // after one attempt, where a 500 kept it.
  Http.Answer("leaderboard/BrooklynMap_3", {.Status = 404, .Body = "{}"});
  RunSeconds(6);
  EXPECT_TRUE(Legacy().State().QueueScores.empty());
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("StatusCode (404)")));
}

TEST_F(ScoresTest, TheMergedScoresNameTheBackEndsPlayersByTheirSharedState) {
  Start();
  const std::map<std::string, int32_t> legacy{{"ann:raveid", 500}, {"bob:raveid", 700}};
  const std::map<std::string, int64_t> board{{"unknown-profile", 900}};
  // Board entries are keyed by profile and can join the result only through a shared record that
  // gives the player's other id. With none for this profile, its 900 disappears and the older
  // scores come back unchanged.
  EXPECT_EQ(Controller_Scores::MergeScores(legacy, board), legacy) << "a player without a shared state is left out";
  EXPECT_TRUE(Scores().FriendScores(Third()).empty()) << "no friends' login on this device";
}

TEST_F(ScoresTest, WithoutAFeaturesRecordOnlyTheOldBoardIsWrittenUnderItsGlobalNumber) {
  XmlDocument defs = XmlDocument::Parse(ContentFiles::Read("Configs/Configs/DefsConfig.xml"));
  // Without this element the older board falls back to the "NewYorkMap" key with the global
  // number, here index 2 plus one, and the back end's board is neither posted to nor marked as
  // reported.
  defs.Root().RemoveChild(defs.Root().SelectFirstNode("features"));
  SetDefs(defs.Root().OuterXml());
  Start();
  Context_Cooking::DeviceStorage().SetBool(Controller_Social::LoggedInKey, true);
  Scores().PostScore(Third(), false);
  RunSeconds(12);
  EXPECT_EQ(Http.Count("leaderboard/NewYorkMap_3/score"), 1);
  EXPECT_EQ(Posts("LinearLevel_"), 0);
  EXPECT_EQ(Board().GetLastReportedScore(Third()), -1);
}

}  // namespace

namespace {

/// A sign-in that lists friends, as a phone's social sign-in with the friends' permission does.
class FriendsSignIn final : public SignInKit {
 public:
  bool HasFriendsPermission() const override { return true; }
  // These ids are bare; the request for scores adds the suffix, so "ann" is asked for as
  // "ann:raveid".
  std::vector<PlatformFriend> Friends() const override { return {{"ann", "Ann"}, {"bob", "Bob"}}; }
};

// The old board is asked for the friends' scores of a level; what it answers replaces what was kept, less the
// entries that name nobody or score nothing.
TEST_F(ScoresTest, TheOldBoardKeepsTheFriendsScoresItAnswersWithAndSkipsTheEmptyOnes) {
  Start();
  Legacy().UpdateScores(Third());
  RunSeconds(1);
  EXPECT_EQ(Http.Count("filtration"), 0) << "no friends, no question";

  // Both are needed before a request goes out: a sign-in that lists friends, and the flag that the
  // player is logged in.
  SignInKit::Install(std::make_unique<FriendsSignIn>());
  Context_Cooking::DeviceStorage().SetBool(Controller_Social::LoggedInKey, true);
  // Three of the five entries are skipped: a score of zero, a user that is not a string and an
  // empty user. "cy" is kept although the sign-in does not list that friend, so the answer is not
  // checked against the ids asked for.
  Http.Answer("leaderboard/BrooklynMap_3/filtration",
              {.Status = 200,
               .Body = R"({"scores":[{"user":"ann:raveid","score":500},{"user":"bob:raveid","score":0},)"
                       R"({"user":7,"score":9},{"user":"","score":4},{"user":"cy:raveid","score":300}]})"});
  int changes = 0;
  // Counts changes for every level, so the single change expected below shows that one answer
  // announces itself once and not once for each score.
  const ListenerToken token = EventManager::Subscribe<Scores_Change>(&Http, [&](const Scores_Change&) { ++changes; });
  Legacy().UpdateScores(Third());
  RunSeconds(1);
  EventManager::Unsubscribe<Scores_Change>(token);
  // This must stop the test on failure, since the search below is dereferenced without a check of
  // its own.
  ASSERT_EQ(Http.Count("filtration"), 1);
  const auto asked = std::ranges::find_if(
      Http.Requests, [](const HttpRequest& request) { return request.Url.find("filtration") != std::string::npos; });
  EXPECT_EQ(asked->Body, R"({"users":["ann:raveid","bob:raveid"]})");
  EXPECT_EQ(Legacy().GetLevelScores(Third()),
            (std::map<std::string, int32_t>{{"ann:raveid", 500}, {"cy:raveid", 300}}));
  EXPECT_EQ(changes, 1);

  // The next answer replaces the last: a friend it no longer lists is gone; one without a scores list empties it.
  Http.Answer("leaderboard/BrooklynMap_3/filtration",
              {.Status = 200, .Body = R"({"scores":[{"user":"cy:raveid","score":350}]})"});
  Legacy().UpdateScores(Third());
  RunSeconds(1);
  EXPECT_EQ(Legacy().GetLevelScores(Third()), (std::map<std::string, int32_t>{{"cy:raveid", 350}}));
  // A successful answer with no scores list still counts as an answer: it clears what was kept
  // instead of leaving the 350 in place.
  Http.Answer("leaderboard/BrooklynMap_3/filtration", {.Status = 200, .Body = R"({"game":"g"})"});
  Legacy().UpdateScores(Third());
  RunSeconds(1);
  EXPECT_TRUE(Legacy().GetLevelScores(Third()).empty());
}

// A better score queued while the post of the last one travels keeps its place for a post of its own.
TEST_F(ScoresTest, TheOldBoardKeepsABetterScoreQueuedWhileThePostTravels) {
  Start();
  Context_Cooking::DeviceStorage().SetBool(Controller_Social::LoggedInKey, true);
  Http.Hold("leaderboard/BrooklynMap_3/score");
  Scores().PostScore(Third(), false);
  RunSeconds(12);
  // The request counts as soon as it is sent, though its answer is held. Exactly one also shows
  // that no second post starts while the first is under way.
  ASSERT_EQ(Http.Count("leaderboard/BrooklynMap_3/score"), 1);
  const XmlDocument better =
      XmlDocument::Parse(R"(<scores><queue_scores name="BrooklynMap_3" value="1500"/></scores>)");
  // Puts 1500 straight into the queue under the key being posted. Had the answer to the 1200 post
  // cleared the entry by key alone, the better score would be lost unsent.
  Legacy().LocalLoad(better.Node().SelectFirstNode("scores"));
  Http.Release();
  RunSeconds(1);
  // Looks for the score in the request body, since both posts go to the same address and a count
  // by address could not tell them apart.
  EXPECT_EQ(Posts("\"score\":1500"), 1) << "the better score waited for a post of its own";
  EXPECT_TRUE(Legacy().State().QueueScores.empty());
}

}  // namespace
