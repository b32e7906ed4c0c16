/*
 * Runs the debug drawers for clans, clan tournaments and the back end against a fake HTTP service
 * and checks the text they draw. Most tests call Join first, which starts a campaign with clans
 * switched on and puts the player in a clan. A drawer is then hooked to Gui::Pass, frames are run,
 * and the captions are read back from Gui::LastPassTexts. Each hook captures a local drawer by
 * reference, so it has to be removed before that drawer goes out of scope. Presses go through the
 * same captions, so a screen must have been drawn before a test can press anything on it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "backend/braincloud/braincloud_records.h"
#include "base/format.h"
#include "cooking/state/social/controller_brain_cloud.h"
#include "cooking/state/social/controller_clans.h"
#include "cooking/state/social/controller_clans_tournaments.h"
#include "debug/gui/drawer_brain_cloud_debug.h"
#include "debug/gui/drawer_clans_debug.h"
#include "debug/gui/drawer_clans_tournaments_debug.h"
#include "engine/gui/gui.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"
#include "events/backend_events.h"
#include "framework/events/event_manager.h"
#include "support/campaign_test.h"
#include "support/fake_http.h"

namespace {

// Join starts the campaign with these; the test for unavailable clans starts one without them.
constexpr const char* ClansDefs = R"xml(
  <clans regionId="(Paris,0)" max_lives_help="5" hours_to_next_live_help="4" max_messages_count="50"
         max_members_count="30" players_state_refresh_timeout="60" max_message_char_size="120"
         max_clan_name_char_size="16"/>)xml";

/// A player of the local world who has joined one of its clans.
class SocialDrawersTest : public CampaignTest {
 protected:
  // The fake is installed while the fixture is built, ahead of the campaign that Join starts, so
  // the campaign's requests are recorded too. The fixture keeps only a reference to it.
  SocialDrawersTest() : Http(FakeHttp::Install()) {}

  // The ASSERT macros need a void function, and a failed one returns from Join alone, not from the
  // test that called it.
  void Join() {
    StartCampaign(ClansDefs, {}, "cfg_ver='7' braincloud='true' braincloud_clans='true'");
    Win(Paris(0, 0));
    Win(Paris(0, 1));
    RunSeconds(2);
    Controller_Clans& clans = *Controller_Clans::Instance();
    Wait(clans.RequestAvailableClans("", "", true, 1, 20, true));
    // Reads the cache with the same arguments as the request above, so that the lookup meets what
    // that request stored.
    const auto open = clans.GetCachedAvailableClans("", "", true, 1, 20, true);
    ASSERT_FALSE(open.empty());
    Wait(clans.JoinClan(open.front()->GroupId));
    Wait(clans.RequestPlayerClans(true));
    ASSERT_FALSE(clans.CurrentPlayerClanId().empty());
  }
  // Runs frames until the promise settles, or at most 600 of them, which is ten seconds at 1/60 s
  // a frame. It reports nothing itself: running out of frames or a failed promise shows only in
  // the caller's next check.
  template <class T>
  static void Wait(const Promise<T>& promise) {
    for (int frame = 0; frame < 600 && promise.IsPending(); ++frame) RunFrames();
  }
  // The count runs over every request recorded so far, Join's included, so a test compares it with
  // an earlier reading.
  int Reads() const {
    return static_cast<int>(std::ranges::count_if(
        Http.Requests, [](const HttpRequest& r) { return r.Body.find("READ_GROUP") != std::string::npos; }));
  }

  /// The clans drawer's first screen, as one pass draws it.
  static std::vector<std::string> ClansSummary() {
    // A new drawer for each call, so the result never depends on a screen opened earlier.
    Drawer_Clans_Debug drawer(Controller_Clans::Instance());
    const ListenerToken pass = Gui::Pass().Add([&] { drawer.Draw(); });
    RunFrames(2);
    Gui::Pass().Remove(pass);
    return Gui::LastPassTexts();
  }

  /// Presses the drawn button of that caption, whose rows are a unit high and stand 95 pixels apart from the top.
  void Press(std::string_view caption) {
    const std::vector<std::string> texts = Gui::LastPassTexts();
    // The position among all drawn texts serves as the row number, which holds only on screens
    // where each text has a row of its own. With repeated captions the first one is pressed.
    const auto row = std::ranges::find(texts, caption) - texts.begin();
    // A caption that was not drawn gives a row equal to the number of texts, which fails here
    // instead of tapping below the list.
    ASSERT_LT(row, std::ssize(texts)) << caption;
    // Row 0 is tapped 45 below the top edge and row 2 at 45 + 2 * 95 = 235 below it. Subtracting
    // from the height turns that into a coordinate that grows upwards.
    const Vector2 pixel = Display::ScreenToPixel({300, Screen::Size().y - (45 + 95.0f * row)});
    RunScript(Format("tap {0},{1}\nwait 0.2", static_cast<int>(pixel.x), static_cast<int>(pixel.y)));
  }
  // The whole text must match; a prefix is not enough.
  static bool Shows(std::string_view caption) { return std::ranges::count(Gui::LastPassTexts(), caption) > 0; }

  FakeHttp& Http;
};

TEST_F(SocialDrawersTest, TheEventScreenAsksForTheClanOnceOnEnteringNotInEveryPass) {
  Join();
  Drawer_Clans_Tournaments_Debug drawer(Controller_Clans_Tournaments::Instance());
  const ListenerToken pass = Gui::Pass().Add([&] { drawer.Draw(); });
  const int before = Reads();
  drawer.SetMode(Drawer_Clans_Tournaments_Debug::Mode::CurrentEventInfo);
  // About sixty passes at 1/60 s, so a drawer that asked in every pass would be far over the
  // single read allowed.
  RunSeconds(1);
  EXPECT_EQ(Reads(), before + 1);
  // Staying on it asks nothing more; a clan without event data draws its lines without it.
  drawer.SetMode(Drawer_Clans_Tournaments_Debug::Mode::CurrentEventInfo);
  // Setting the mode it already has must not count as entering the screen again.
  RunSeconds(1);
  EXPECT_EQ(Reads(), before + 1);
  Gui::Pass().Remove(pass);
  EXPECT_TRUE(TakeErrors().empty());
}

// With clans to be had and no event running in the cloud, the event's screens have nothing to show.
TEST_F(SocialDrawersTest, TheClanEventsScreensWaitForAnEventInTheCloud) {
  Join();
  ASSERT_FALSE(Controller_Clans_Tournaments::Instance()->IsEventActiveInCloud());
  Drawer_Clans_Tournaments_Debug drawer(Controller_Clans_Tournaments::Instance());
  const ListenerToken pass = Gui::Pass().Add([&] { drawer.Draw(); });
  RunFrames(2);
  Gui::Pass().Remove(pass);
  const std::vector<std::string>& texts = Gui::LastPassTexts();
  EXPECT_EQ(std::ranges::count(texts, "IsEventActiveInCloud: False"), 1);
  EXPECT_EQ(std::ranges::count(texts, "Show individual leaderboard"), 0);
}

TEST_F(SocialDrawersTest, TheClansSummaryOffersNothingWhileClansAreUnavailable) {
  StartCampaign();
  EXPECT_EQ(ClansSummary(), std::vector<std::string>{"Is available? False"});
}

TEST_F(SocialDrawersTest, TheClansSummaryCountsTheClansThePlayerIsIn) {
  Join();
  const std::vector<std::string> texts = ClansSummary();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front(), "Is available? True");
  EXPECT_EQ(std::ranges::count(texts, "Player clans (found: 1)"), 1);
}

// The summary offers the searches with what each has cached; a clan of the player's opens its details, with its
// members, and the drawer keeps the chat's messages whatever screen it shows.
TEST_F(SocialDrawersTest, TheClansScreensLeadFromTheSearchesToAClansMembersAndKeepItsChat) {
  Join();
  Controller_Clans& clans = *Controller_Clans::Instance();
  Drawer_Clans_Debug drawer(Controller_Clans::Instance());
  const ListenerToken pass = Gui::Pass().Add([&] { drawer.Draw(); });
  RunFrames(2);
  // Without a country code the second search has the same caption as the first, and Press then
  // takes the first.
  const std::string country = clans.CountryCode().value_or("");
  EXPECT_TRUE(Shows("Country code: '" + country + "'"));
  // Keeps the drawing order, which the comparison below checks as well.
  const auto searches = [] {
    std::vector<std::string> labels;
    for (const std::string& text : Gui::LastPassTexts()) {
      if (text.starts_with("10 clans for")) labels.push_back(text);
    }
    return labels;
  };
  // A search asks for open clans only, and so never fills what its button counts: the clans of either state.
  Press("10 clans for name '' and country '' (found: 0)");
  // Gives the search time to be answered before its screen is left.
  RunSeconds(2);
  Press("Back");
  RunFrames(2);
  EXPECT_EQ(searches(), (std::vector<std::string>{"10 clans for name '' and country '' (found: 0)",
                                                  "10 clans for name '' and country '" + country + "' (found: 0)",
                                                  "10 clans for name '' and country 'US' (found: 0)",
                                                  "10 clans for name 'test_' and country '' (found: 0)"}));
  // Join asked with 20 and true where this asks with 10 and false, so the lookup is aimed at the
  // pressed search's results.
  EXPECT_FALSE(clans.GetCachedAvailableClans("", "", true, 1, 10, false).empty()) << "the search did find some";

  Press("Player clans (found: 1)");
  ASSERT_EQ(drawer.CurrentMode(), Drawer_Clans_Debug::Mode::PlayerClans);
  const Controller_Clans::Clan mine = clans.TryGetCachedClan(clans.CurrentPlayerClanId());
  ASSERT_TRUE(mine);
  // Press finds a row by its exact caption, so this has to repeat the drawer's wording, down to
  // True and False.
  const std::string line = Format("{0}: {1}, isOpen? {2}, members: {3}", mine->GroupId, mine->Name,
                                  mine->IsOpenGroup ? "True" : "False", mine->MemberCount);
  RunFrames(2);
  Press(line);
  ASSERT_EQ(drawer.CurrentMode(), Drawer_Clans_Debug::Mode::ClanDetails);
  RunFrames(2);
  EXPECT_TRUE(Shows("id: " + mine->GroupId));
  EXPECT_TRUE(Shows("name: " + mine->Name));
  EXPECT_TRUE(Shows(Format("members: {0}", mine->MemberCount)));
  EXPECT_TRUE(Shows("Leave"));
  EXPECT_TRUE(Shows("Open chat"));
  EXPECT_FALSE(Shows("Join")) << "the player is in it already";
  EXPECT_EQ(
      std::ranges::count_if(Gui::LastPassTexts(), [](const std::string& text) { return text.starts_with("Member ("); }),
      std::ssize(mine->Members));

  auto message = std::make_shared<Dto::ChannelMessage>();
  message->from.id = "someone-unknown";
  message->content = Dto::Content_Message{.text = "hello"};
  EventManager::Fire(NewChatMessage{message});
  // No frame runs after Fire, so the drawer has to take the message while the event is being
  // delivered, not in its next pass.
  EXPECT_EQ(drawer.ChatMessages().size(), 1u) << "heard on the details screen too";
  Gui::Pass().Remove(pass);
}

// The back end's panel: the friends, then the login and both connectors, line by line in their order.
TEST_F(SocialDrawersTest, TheBackEndPanelShowsTheLoginAndBothConnectorsInOrder) {
  Join();
  Drawer_Brain_Cloud_Debug drawer;
  const ListenerToken pass = Gui::Pass().Add([&] { drawer.Draw(); });
  RunFrames(2);
  Gui::Pass().Remove(pass);
  // A copy, because the friends' part is cut off below.
  std::vector<std::string> texts = Gui::LastPassTexts();
  ASSERT_GE(texts.size(), 12u);
  EXPECT_EQ(texts.front(), "Ready friends:");
  // The number of friends' lines can vary; dropping everything up to and including ForceUpdate
  // gives the remaining lines fixed positions.
  texts.erase(texts.begin(), std::ranges::find(texts, "ForceUpdate") + 1);
  // Only the beginnings are compared, since the values after them depend on the session.
  const char* starts[] = {"Authenticated",
                          "Social: CurrentUser.DisplayName: ",
                          "Social: IsLoggedInAsGuest: ",
                          "Social: IsLoggedInAsUser: ",
                          "Local user name: ",
                          "Brain cloud ID: ",
                          "AnonymousConnector.IsConnected: ",
                          "AuthorizedConnector.IsConnected: ",
                          "AnonymousConnector. Contains user info: ",
                          "AuthorizedConnector. Contains user info: "};
  // The loop indexes both lists with one counter, so unequal lengths must stop the test here.
  ASSERT_EQ(texts.size(), std::size(starts)) << "the friends' lines come before ForceUpdate";
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_TRUE(texts[i].starts_with(starts[i])) << texts[i];
  // Index 5 is the ID line once the friends are cut off; text equal to the bare label would mean
  // an empty id.
  EXPECT_NE(texts[5], "Brain cloud ID: ") << "logged in, the player has an id";
}

}  // namespace
