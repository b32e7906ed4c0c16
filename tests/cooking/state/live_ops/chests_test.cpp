/*
 * Exercises the chests' whole ticket cycle against a running campaign: tickets come in from
 * finished tiers, tournaments, granted rewards and a tutorial, a chest opens once its count
 * reaches the configured target, and the count survives saving. A test puts the config file in
 * place, starts the campaign, lets two frames pass and then works through the controllers' shared
 * instances, so that order matters. Two tests replay the saved states left by an opening to show
 * that tickets and prize reach the disk together. The later fixture adds a real icon bar to check
 * that the lesson scrolls to its icon.
 */
#include <gtest/gtest.h>

#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "cooking/ui/common_windows/window_notice.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/content/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/scroll_view.h"
#include "events/chests_events.h"
#include "events/map_events.h"
#include "events/tutorial_events.h"
#include "framework/events/event_manager.h"
#include "support/campaign_test.h"
#include "support/profile_writes.h"

namespace {

using Chests::ScoringEventType;

/// Open from Paris's first restaurant; the bronze chest opens at 5 for two spoons.
constexpr const char* Config = R"xml(<root><chests cfg_ver="1" regionId="(Paris,0)">
  <chest cfg_ver="2" name="Bronze" target="5"><group drop_rate="1"><rewards drop_rate="1"><reward real="2"/></rewards></group></chest>
  <chest cfg_ver="2" name="Silver" target="10"><group drop_rate="0"><rewards drop_rate="1"><reward real="9"/></rewards></group></chest>
  <drop_types>
    <event_drop name="FinishLinearLevelTier1"><reward><chest_ticket name="Bronze" value="0.5"/></reward></event_drop>
    <event_drop name="TournamentTop3"><reward><chest_ticket name="Silver" value="2"/></reward></event_drop>
    <event_drop name="TournamentTop10"><reward><chest_ticket name="Silver" value="1"/></reward></event_drop>
  </drop_types>
  <tutorial_tickets><reward><chest_ticket name="Bronze" value="3"/></reward></tutorial_tickets>
</chests></root>)xml";

// Start serves the tests that are content with the config above. A test that needs a tutorial
// table, another config or the feature switched off adds its own file and starts the campaign
// itself, because the config has to be there before StartCampaign.
class ChestsTest : public CampaignTest {
 protected:
  void Start() {
    AddFile("Configs/Configs/ChestsConfig.xml", Config);
    StartCampaign({}, {}, "chests='true'");
    RunFrames(2);
  }
  // Looked up on each call and not stored, because RestartFrom rebuilds the campaign in the middle
  // of a test and a reference kept from before might not outlive it.
  static Controller_Chests& Chest() { return *Controller_Chests::Instance(); }
  // Gives -1 for a chest that has no entry, so a missing entry can be told from an entry of 0. The
  // preview test expects a true 0, the tournament test a -1.
  static float Tickets(const RewardInfo& reward, ChestName chest) { return reward.ChestsTickets.GetOr(chest, -1.f); }
  /// Restarts from each state a kill left, opens the bronze chest again where it is still owed, and expects its two
  /// spoons paid once and the two tickets over the target kept.
  void ExpectOpenedOnceAfterEach(const std::vector<std::string>& states, const RewardInfo& reward, int spoons) {
    // The first state is the one from before the opening wrote anything, so the list has one entry
    // even if nothing was written; hence the "of size - 1" in the message and the callers' check
    // for more than one.
    for (size_t k = 0; k < states.size(); ++k) {
      RestartFrom(states[k]);
      RunFrames(2);
      // A state from before the opening still holds 7 tickets and is opened here; one from after
      // it holds 2, short of 5, and is left alone. Both ways must end with the same totals.
      if (Chest().IsRewardAvailable(ChestName::Bronze)) Chest().Open(ChestName::Bronze, reward, "test");
      // A torn save shows up here: spoons written beside the old 7 tickets would be paid again and
      // give spoons + 4, while tickets taken without the prize would leave the balance at spoons.
      EXPECT_EQ(Controller_Balance::Instance()->GetReal(), spoons + 2)
          << "after write " << k << " of " << states.size() - 1;
      EXPECT_EQ(Chest().GetCurCount(ChestName::Bronze), 2) << k;
    }
  }
};

TEST_F(ChestsTest, AFinishedTierPaysItsTicketsLostOrWonUntilItIsWon) {
  Start();
  const SubLevelId tier{Paris(0, 0), 0};
  // The loss pays 0.5, the first win another 0.5, and the second win nothing since the tier is
  // already won: 1 in all. Paying on each finish would give 1.5.
  for (const bool win : {false, true, true}) {
    Level().SetDebugCurSubLevelId(tier);
    Level().FinishLevel(win, false, false, nullptr);
  }
  EXPECT_EQ(Chest().GetCurCount(ChestName::Bronze), 1.f) << "a loss and the first win";
}

TEST_F(ChestsTest, ALevelDropsItsTicketsOnceAndARewardWithTicketsKeepsThem) {
  Start();
  ASSERT_TRUE(Chest().IsChestsAvailable());
  RewardInfo level;
  // Calling this twice on one reward must not add up: the first call puts in 0.5 for tier index 0,
  // and the second finds tickets already there and leaves them, so the result is 0.5 and not 1.
  Chest().LinearLevelsCombineWithDefaultTickets(level, 0, false);
  Chest().LinearLevelsCombineWithDefaultTickets(level, 0, false);
  EXPECT_EQ(Tickets(level, ChestName::Bronze), 0.5f);
  RewardInfo fourth;
  // Tiers are counted from 0, so 3 asks for a fourth tier, for which the config has no drop. The
  // reward then gets no entry at all, not an entry of 0.
  Chest().LinearLevelsCombineWithDefaultTickets(fourth, 3, false);
  EXPECT_TRUE(fourth.ChestsTickets.empty()) << "no fourth tier in the table";

  RewardInfo own;
  own.AddChestTicket(ChestName::Silver, 4);
  Chest().LinearLevelsCombineWithDefaultTickets(own, 0, false);
  // Comparing the whole map also proves that no bronze entry was slipped in beside the reward's
  // own silver tickets.
  EXPECT_EQ(own.ChestsTickets, (OrderedMap<ChestName, float>{{ChestName::Silver, 4.f}}));

  // Checks the edges of the bands: rank 3 still gets the 2 tickets of TournamentTop3, rank 9 the 1
  // of TournamentTop10, and rank 10 gets no entry, which Tickets turns into -1.
  for (const auto& [rank, tickets] : std::vector<std::pair<int, float>>{{3, 2}, {9, 1}, {10, -1}}) {
    RewardInfo place;
    Chest().TournamentCombineWithDefaultTickets(place, rank);
    EXPECT_EQ(Tickets(place, ChestName::Silver), tickets) << rank;
  }
}

// A finished food court's tier reports its tickets under the tier's name; other sources report theirs elsewhere.
TEST_F(ChestsTest, AFoodCourtTiersTicketsAreReportedByTheTier) {
  Start();
  RewardInfo reward;
  reward.ChestsTickets[ChestName::Silver] = 2;
  Controller_Statistics& stats = *Controller_Statistics::Instance();
  // A null Reported means that no report may be sent. Levels 3 and -1 lie just outside the three
  // tiers, and the last two rows show that the source's type decides too: a daily task with level
  // 0 must not pass for the first tier.
  const struct {
    ScoringEventType Type;
    int Level;
    const char* Reported;
  } cases[] = {{ScoringEventType::FoodCourt, 0, "food_court_tier1"},
               {ScoringEventType::FoodCourt, 1, "food_court_tier2"},
               {ScoringEventType::FoodCourt, 2, "food_court_tier_final"},
               {ScoringEventType::FoodCourt, 3, nullptr},
               {ScoringEventType::FoodCourt, -1, nullptr},
               {ScoringEventType::FoodTruck, -1, nullptr},
               {ScoringEventType::DailyTask, 0, nullptr}};
  for (const auto& c : cases) {
    stats.ScreenshotSave();  // a mark to tell a report from none
    EventManager::Fire(ChestsTicketEventCompleteReward{c.Level, c.Type, reward});
    const auto& sent = stats.LastEvent();
    // Without a report the last event is still the mark, whose Details3 is empty. Had the mark not
    // been set, the report of the row before would still be the last one and hide a missing or
    // wrong send.
    EXPECT_EQ(sent.Details3, c.Reported ? c.Reported : "") << c.Level;
    if (c.Reported) EXPECT_EQ(sent.Name, "Silver");
  }
  EXPECT_EQ(Chest().GetCurCount(ChestName::Silver), 0) << "the tickets travel in the granted reward";

  // A tournament's place is reported by the band of its rank, and a place past the tenth not at all.
  for (const auto& [rank, reported] : {std::pair{1, "tournament_top1"}, std::pair{3, "tournament_top3"},
                                       std::pair{9, "tournament_top10"}, std::pair{10, ""}}) {
    stats.ScreenshotSave();
    // Tournaments are reported by a direct call and not through the event used above. The rank
    // alone picks the band here; the reward is the same 2 silver tickets each time.
    Chest().SendTournamentStatistics(reward, rank);
    EXPECT_EQ(stats.LastEvent().Details3, reported) << rank;
  }
}

// The day's ticket tasks count each chest's share on its own, so a reward's tickets are told chest by chest.
TEST_F(ChestsTest, AGrantedRewardTellsTheTicketsOfEachChestApart) {
  Start();
  std::vector<float> heard;
  const ListenerToken added =
      EventManager::Subscribe<Chests_AddTicket>(this, [&](const Chests_AddTicket& e) { heard.push_back(e.Count); });
  RewardInfo reward;
  reward.ChestsTickets[ChestName::Bronze] = 1.5f;
  reward.ChestsTickets[ChestName::Silver] = 2;
  // ApplyReward is the path that both credits the chests and tells the listeners, so one call has
  // to yield two events, 1.5 and then 2, and not a single one of 3.5.
  Controller_Progress::Instance()->ApplyReward(reward, 0, "Test");
  EXPECT_EQ(heard, (std::vector<float>{1.5f, 2}));
  EXPECT_EQ(Chest().GetCurCount(ChestName::Silver), 2);
  heard.clear();
  Controller_Progress::Instance()->ApplyReward(RewardInfo{.Price = PriceInfo::FromReal(1)}, 0, "Test");
  EXPECT_TRUE(heard.empty()) << "a reward without tickets tells nothing";
  // The listener writes into the local vector by reference, so it has to be gone before the test
  // returns; a later event would otherwise write into a vector that no longer exists.
  EventManager::Unsubscribe<Chests_AddTicket>(added);
}

TEST_F(ChestsTest, APreviewShowsTheWholeTicketsThatWouldAppear) {
  Start();
  // A preview counts whole tickets gained by the 0.5 drop. From 2.6 the count goes to 3.1, passing
  // 3, so 1 is shown; from 2.2 it goes to 2.7, still 2 whole tickets, so 0 is shown.
  for (const auto& [held, shown] : std::vector<std::pair<float, float>>{{2.6f, 1}, {2.2f, 0}}) {
    // Load replaces the held count instead of adding to it, so the second round really starts from
    // 2.2.
    Chest().Load(XmlDocument::Parse(Format("<chests><chests name='Bronze' count='{0}'/></chests>", held))
                     .Node()
                     .SelectFirstNode("chests"));
    RewardInfo preview, real;
    Chest().LinearLevelsCombineWithDefaultTickets(preview, 0, true);
    Chest().LinearLevelsCombineWithDefaultTickets(real, 0, false);
    EXPECT_EQ(Tickets(preview, ChestName::Bronze), shown) << held;
    // What is really granted stays the fraction from the config, whatever the chest holds; the
    // rounding belongs to the preview alone.
    EXPECT_EQ(Tickets(real, ChestName::Bronze), 0.5f);
  }
}

TEST_F(ChestsTest, GrantedTicketsFillAChestThatOpensAtItsTargetAndKeepsTheSurplus) {
  Start();
  RewardInfo tickets;
  tickets.AddChestTicket(ChestName::Bronze, 12);
  Controller_Progress::Instance()->ApplyReward(tickets, 0, "test");
  EXPECT_EQ(Chest().GetCurCount(ChestName::Bronze), 12);
  ASSERT_TRUE(Chest().IsRewardAvailable(ChestName::Bronze));

  // GetReward draws the contents without taking tickets, and gives no value while the chest is
  // short of its target. The caller pays for the opening with SpendChestTickets.
  const auto reward = Chest().GetReward(ChestName::Bronze);
  ASSERT_TRUE(reward);
  EXPECT_EQ(reward->Price.Real, 2);
  EXPECT_EQ(Chest().GetCurCount(ChestName::Bronze), 12) << "asking changes nothing";
  // One opening costs the target of 5 and not the whole count: 12 goes to 7, which is enough for
  // another, and then to 2, which is not.
  Chest().SpendChestTickets(ChestName::Bronze, *reward);
  EXPECT_EQ(Chest().GetCurCount(ChestName::Bronze), 7);
  EXPECT_TRUE(Chest().IsRewardAvailable(ChestName::Bronze));
  Chest().SpendChestTickets(ChestName::Bronze, *Chest().GetReward(ChestName::Bronze));
  EXPECT_EQ(Chest().GetCurCount(ChestName::Bronze), 2);
  EXPECT_FALSE(Chest().GetReward(ChestName::Bronze));

  // A group that never takes part leaves the opening empty; a chest left out of the config never opens.
  Chest().AddTickets(ChestName::Silver, 10);
  // An opening that drops nothing still has a value, an empty reward. That differs from the
  // missing value of a chest that cannot open yet, so callers have to tell the two apart.
  EXPECT_TRUE(Chest().GetReward(ChestName::Silver).value().IsEmpty());
  Chest().AddTickets(ChestName::Diamond, 100);
  EXPECT_FALSE(Chest().IsRewardAvailable(ChestName::Diamond));
}

TEST_F(ChestsTest, AKillAfterAnyWriteOfAnOpeningLeavesTheChestOpenedOnceOrStillFull) {
  Start();
  // The tickets are added before the recording begins, so that even the first recorded state holds
  // all 7 and can be opened after a restart.
  Chest().AddTickets(ChestName::Bronze, 7);
  const int spoons = Controller_Balance::Instance()->GetReal();
  // The contents are drawn once and handed to each Open, here and after the restarts, so a new
  // draw cannot change the expected two spoons.
  const RewardInfo reward = *Chest().GetReward(ChestName::Bronze);
  const std::vector<std::string> states =
      KillStates([&] { EXPECT_TRUE(Chest().Open(ChestName::Bronze, reward, "test")); });
  // The opening took 5 of the 7 tickets. Open checks the target itself and refuses with false,
  // even when it is given a valid reward.
  EXPECT_FALSE(Chest().Open(ChestName::Bronze, reward, "test")) << "two tickets are short of the target";
  ASSERT_GT(states.size(), 1u) << "the opening reached the disk";

  ExpectOpenedOnceAfterEach(states, reward, spoons);
}

/// Inside an outer unsave group the opening waits for that group's save, and so does a lobby save meanwhile: written
/// then, it would hold the spoons beside the tickets as they were, and the chest would open again after a kill.
TEST_F(ChestsTest, AnOpeningInsideAnOuterGroupReachesTheDiskWholeWithThatGroup) {
  Start();
  Chest().AddTickets(ChestName::Bronze, 7);
  const int spoons = Controller_Balance::Instance()->GetReal();
  const RewardInfo reward = *Chest().GetReward(ChestName::Bronze);
  const std::vector<std::string> states = KillStates([&] {
    // The group lasts as long as this object, so it ends with the lambda, after the save below and
    // still within what KillStates records.
    const Group_Unsave outer = State().BeginGroup_Unsave();
    EXPECT_TRUE(Chest().Open(ChestName::Bronze, reward, "test"));
    // A save asked for while the group is open must not write at once. A state with the new spoons
    // beside 7 tickets would pay a second time after the restart.
    UserProfileSaveController::Instance()->Save(true);
  });
  ASSERT_GT(states.size(), 1u) << "the group's end wrote the opening";

  ExpectOpenedOnceAfterEach(states, reward, spoons);
}

TEST_F(ChestsTest, SavesEveryChestItHasTouchedAndKeepsUnknownOnes) {
  Start();
  // Ruby has no entry in the config, and Bronze is absent from this data, so one load covers both
  // a chest to carry along untouched and one that starts at 0.
  Chest().Load(
      XmlDocument::Parse("<chests><chests name='Ruby' count='3'/><chests name='Silver' count='1.25'/></chests>")
          .Node()
          .SelectFirstNode("chests"));
  EXPECT_EQ(Chest().GetCurCount(ChestName::Silver), 1.25f);
  EXPECT_EQ(Chest().GetCurCount(ChestName::Bronze), 0);
  XmlDocument saved = XmlDocument::Parse("<chests/>");
  Chest().Save(saved.Node().SelectFirstNode("chests"));
  // The text is compared exactly, so order and number format count too: the loaded chests keep
  // their places, Bronze follows with 0, and 1.25 keeps its fraction.
  EXPECT_EQ(saved.Node().SelectFirstNode("chests").OuterXml(),
            R"(<chests><chests name="Ruby" count="3"/><chests name="Silver" count="1.25"/>)"
            R"(<chests name="Bronze" count="0"/></chests>)");
}

/// The lesson begins on a map that shows the chests, pays its tickets once as it ends, and is saved as done.
TEST_F(ChestsTest, TheLessonRunsOnceAndPaysItsTicketsOnce) {
  AddFile("Configs/Configs/ChestsConfig.xml", Config);
  StartCampaign(R"(<tutorials><tutorial name='FirstWindow_Chests' region='(Paris,0)'>
      <step event='chests_window'/><step event='skip'/></tutorial></tutorials>)",
                {}, "chests='true'");
  RunFrames(2);
  Controller_Tutorial& tutorials = *Controller_Tutorial::Instance();
  // The tickets hang on the end of the chests' own lesson, so the end of a tutorial with another
  // name must credit nothing.
  EventManager::Fire(Tutorial_Finish{"SomethingElse"});
  EXPECT_EQ(Chest().GetCurCount(ChestName::Bronze), 0);

  EventManager::Fire(UIScroll_Loaded{});
  ASSERT_EQ(tutorials.CurTutorialName(), Controller_Chests::TutorialName);
  tutorials.EmitEvent("chests_window");
  EXPECT_EQ(Chest().GetCurCount(ChestName::Bronze), 0) << "nothing before the end";
  // This event completes the second and last step, which ends the tutorial and brings the 3
  // tickets of tutorial_tickets.
  tutorials.EmitEvent("skip");
  EXPECT_FALSE(tutorials.IsTutorialActive());
  EXPECT_EQ(Chest().GetCurCount(ChestName::Bronze), 3) << "credited before its window closes";

  XmlDocument saved = XmlDocument::Parse("<tutorial/>");
  tutorials.Save(saved.Node().SelectFirstNode("tutorial"));
  // The saved mark is what stops the lesson from being taught again in a later session, so its
  // name and value are looked for in the written text.
  EXPECT_NE(saved.Node().OuterXml().find(R"(name="FirstWindow_Chests" value="true")"), std::string::npos)
      << saved.Node().OuterXml();
  // Frames pass before the map loads again, so that what the finished lesson left running can
  // settle. A second run or payment would then show as an active tutorial or as 6 tickets.
  RunFrames(30);
  EventManager::Fire(UIScroll_Loaded{});
  EXPECT_FALSE(tutorials.IsTutorialActive()) << "a map shown again does not teach it again";
  EXPECT_EQ(Chest().GetCurCount(ChestName::Bronze), 3);
}

/// A player whom the lobby's lesson after the first kitchen taught the chests meets no second lesson on a map.
TEST_F(ChestsTest, TheMapTeachesNothingAfterTheLobbysChestLesson) {
  AddFile("Configs/Configs/ChestsConfig.xml", Config);
  StartCampaign(R"(<tutorials><tutorial name='FirstWindow_Chests' region='(Paris,0)'>
      <step event='chests_window'/><step event='skip'/></tutorial></tutorials>)",
                {}, "chests='true'");
  RunFrames(2);
  Controller_Tutorial& tutorials = *Controller_Tutorial::Instance();
  // Marks the lobby's lesson as done without playing it. It goes by another name than the map's
  // lesson, so the chests have to look at both before they start theirs.
  tutorials.DebugForceCompleteTutorial(TutorialNames::Chest);
  EventManager::Fire(UIScroll_Loaded{});
  // The start of the lesson can be put off, so some frames pass before its absence is checked.
  RunFrames(2);
  EXPECT_FALSE(tutorials.IsTutorialActive());
  EXPECT_EQ(Chest().GetCurCount(ChestName::Bronze), 0) << "its tickets are the lobby's to give";
}

/// The bar loads again under a window, as under a finished cup's league change: the lesson waits for it to close.
TEST_F(ChestsTest, TheLessonWaitsUntilNoWindowIsOpen) {
  AddFile("Configs/Configs/ChestsConfig.xml", Config);
  StartCampaign(R"(<tutorials><tutorial name='FirstWindow_Chests' region='(Paris,0)'>
      <step event='chests_window'/></tutorial></tutorials>)",
                {}, "chests='true'");
  RunFrames(2);
  Manager_Window& windows = Manager_Window::Instance();
  windows.ShowWindow<Window_Notice>([](Window_Notice& notice) { notice.Show(NoticeMessageTypes::no_connection); });
  // Gives the notice time to open; without a current window the wait below would not be tested.
  RunSeconds(1);
  ASSERT_TRUE(windows.CurrentWindow());
  const Controller_Tutorial& tutorials = *Controller_Tutorial::Instance();

  // Two loads under the same window: neither may start the lesson, and the time that follows shows
  // that waiting alone does not start it either.
  EventManager::Fire(UIScroll_Loaded{});
  EventManager::Fire(UIScroll_Loaded{});
  RunSeconds(1);
  EXPECT_FALSE(tutorials.IsTutorialActive()) << "not over the window";

  windows.CurrentWindow()->Hide();
  RunSeconds(2);
  ASSERT_FALSE(windows.HasWindows());
  // No further load is fired after the window has gone, so the pending wait itself has to notice
  // the closing and start the lesson.
  EXPECT_EQ(tutorials.CurTutorialName(), Controller_Chests::TutorialName);
}

/// The chests at the foot of a column of six icons where the map leaves room for two.
class ChestsLessonBarTest : public ChestsTest {
 protected:
  void SetUp() override {
    AddFile("Configs/Configs/ChestsConfig.xml", Config);
    // Each icon is a bare template of fixed height 166. The bar below is 990 high and keeps 990 -
    // 590 = 400 for the column, so two icons fit with 332 and a third, at 498, does not.
    for (const char* type : Types) {
      AddFile(std::string("test/icons/") + type + ".xml",
              std::string("<Object size=\"160 166\"><Holder_City_Map_UI_Icon Type=\"") + type +
                  "\"/><LayoutElement PreferredHeight=\"166\"/></Object>");
    }
    StartCampaign(R"(<tutorials><tutorial name='FirstWindow_Chests' region='(Paris,0)'>
      <step event='chests_window'/></tutorial></tutorials>)",
                  {}, "chests='true'");
    RunFrames(2);
  }
  /// Lays the column out, which tells the chests that the bar has loaded.
  Ref<Scroll_City_Map_UI> ShowBar() {
    // The bar leaves 590 to the top bar and the buttons.
    const Ref<Scroll_City_Map_UI> bar = Spawn(R"(<Object size="400 990"><Object use="cooking/map/icon_bar"/></Object>)")
                                            ->GetComponentInChildren<Scroll_City_Map_UI>();
    // The bar gets a few frames to set itself up before the templates arrive, since loading them
    // is what lays out the column.
    RunFrames(5);
    std::vector<Ref<Holder_City_Map_UI_Icon>> templates;
    for (const char* type : Types)
      templates.push_back(Resources::Load<Holder_City_Map_UI_Icon>(std::string("test/icons/") + type));
    bar->LoadTemplates(templates);
    return bar;
  }
  // Compares heights alone: the part of the icon inside the scroll's area must be as high as the
  // icon itself. The half unit allows for rounding in the layout and in the scroll position.
  static bool IsChestsIconWhole(const Scroll_City_Map_UI& bar) {
    const Transform& icon = bar.GetIcon_City_Map_UI(UIIconType::Chests)->GO->GetTransform();
    return bar.Scroll->GetTransform().WorldRect().Intersection(icon.WorldRect()).height >=
           icon.WorldRect().height - 0.5f;
  }
  static bool IsLessonOn() {
    return Controller_Tutorial::Instance()->CurTutorialName() == Controller_Chests::TutorialName;
  }

  // Serves both to write the template files and to load them, in this order. Chests comes last,
  // with five icons or 5 * 166 = 830 above it, so it lies outside the 400 in view until the column
  // scrolls.
  static constexpr const char* Types[] = {"Marathon", "HappyChef", "BattlePass", "Diner", "FoodCourt", "Chests"};
  static bool Shown() { return true; }
  static bool Hidden() { return false; }
  const CityMapIconEntry _entries[8] = {{UIIconType::Marathon, &Shown},      {UIIconType::HappyChef, &Shown},
                                        {UIIconType::BattlePass, &Shown},    {UIIconType::Diner, &Shown},
                                        {UIIconType::FoodCourt, &Shown},     {UIIconType::Chests, &Shown},
                                        {UIIconType::Achievements, &Hidden}, {UIIconType::Clans, &Hidden}};
};

/// As after a cup's windows, the bar loads under a window, and the lesson waits for it to close before it scrolls.
TEST_F(ChestsLessonBarTest, UnderAWindowTheLessonScrollsToTheChestsOnceItHasClosed) {
  Manager_Window& windows = Manager_Window::Instance();
  windows.ShowWindow<Window_Notice>([](Window_Notice& notice) { notice.Show(NoticeMessageTypes::no_connection); });
  RunSeconds(1);
  ASSERT_TRUE(windows.CurrentWindow());
  const Ref<Scroll_City_Map_UI> bar = ShowBar();
  RunFrames(2);
  // These two checks fix the starting point: with no lesson yet and the icon out of view, its
  // being whole at the end can be put down to the lesson's scrolling.
  ASSERT_FALSE(IsLessonOn());
  ASSERT_FALSE(IsChestsIconWhole(*bar)) << "the column stands at its top";

  windows.CurrentWindow()->Hide();
  RunSeconds(2);
  ASSERT_TRUE(IsLessonOn());
  EXPECT_TRUE(IsChestsIconWhole(*bar));
}

// Each group drops by its own chance; within a group the rewards are weighed against each other.
TEST_F(ChestsTest, AGroupDropsByItsRateAndPicksOneRewardByItsWeight) {
  // A target of 0 keeps the chest open without tickets, so it can be drawn from again and again.
  // The weights 3 and 1 give the cheap reward 3 / 4 of the draws, and the second group joins in a
  // quarter of them.
  AddFile("Configs/Configs/ChestsConfig.xml", R"xml(<root><chests cfg_ver="1" regionId="(Paris,0)">
    <chest cfg_ver="2" name="Bronze" target="0">
      <group drop_rate="1"><rewards drop_rate="3"><reward gold="1"/></rewards><rewards drop_rate="1"><reward gold="100"/></rewards></group>
      <group drop_rate="0.25"><rewards drop_rate="1"><reward real="1"/></rewards></group>
    </chest></chests></root>)xml");
  StartCampaign({}, {}, "chests='true'");
  RunFrames(2);
  constexpr int Openings = 2000;
  int cheap = 0, dear = 0, spoons = 0;
  for (int i = 0; i < Openings; ++i) {
    const std::optional<RewardInfo> reward = Chest().GetReward(ChestName::Bronze);
    ASSERT_TRUE(reward);
    // A comparison adds 1 or 0. Had both rewards of the group dropped at once, the gold would be
    // 101 and neither counter would grow, which the sum after the loop would reveal.
    cheap += reward->Price.Gold == 1;
    dear += reward->Price.Gold == 100;
    spoons += reward->Price.Real;
  }
  EXPECT_EQ(cheap + dear, Openings) << "the sure group always gives exactly one";
  // With 2000 draws the share strays by about 0.01 as a standard deviation, the root of 0.75 *
  // 0.25 / 2000, so 0.04 leaves room for about four of them and chance failures stay rare.
  EXPECT_NEAR(cheap / double{Openings}, 0.75, 0.04);
  EXPECT_NEAR(spoons / double{Openings}, 0.25, 0.04);
}

// Without their config the chests stay closed and drop nothing, and the missing config is told.
TEST_F(ChestsTest, WithoutItsConfigTheChestsStayClosed) {
  // The root tag is cut short, so the document cannot be parsed even though the file exists. The
  // feature is switched on, which leaves the config as the one reason for staying closed.
  AddFile("Configs/Configs/ChestsConfig.xml", "<root");
  StartCampaign({}, {}, "chests='true'");
  RunFrames(2);
  EXPECT_FALSE(Chest().IsChestsAvailable());
  RewardInfo level;
  Chest().LinearLevelsCombineWithDefaultTickets(level, 0, false);
  EXPECT_TRUE(level.ChestsTickets.empty());
  const std::vector<std::string> errors = TakeErrors();
  // The error text is matched as a whole, so a change to the message has to be made here as well.
  EXPECT_TRUE(std::ranges::find(errors, "Chests: Loading embedded config fail!") != errors.end())
      << ::testing::PrintToString(errors);
}

TEST_F(ChestsTest, WithTheFeatureOffTheChestsStayClosed) {
  // The config is the valid one that opens the chests elsewhere, so the switch passed to
  // StartCampaign is what keeps them closed.
  AddFile("Configs/Configs/ChestsConfig.xml", Config);
  StartCampaign({}, {}, "chests='false'");
  RunFrames(2);
  EXPECT_FALSE(Chest().IsChestsAvailable());
}

TEST_F(ChestsTest, ClosedBeforeItsRegionAddsNoDrops) {
  // Changes just the region that opens the chests. The drop table stays as it was, so the 0.5
  // tickets that tier index 0 would otherwise bring are held back by the closed state and not by a
  // missing entry.
  AddFile("Configs/Configs/ChestsConfig.xml", Strings::Replace(Config, "(Paris,0)", "(Rome,0)"));
  StartCampaign({}, {}, "chests='true'");
  RunFrames(2);
  EXPECT_FALSE(Chest().IsChestsAvailable());
  RewardInfo level;
  Chest().LinearLevelsCombineWithDefaultTickets(level, 0, false);
  EXPECT_TRUE(level.ChestsTickets.empty());
}

}  // namespace
