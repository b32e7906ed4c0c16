#include <gtest/gtest.h>

#include <algorithm>

#include "cooking/state/social/controller_brain_cloud.h"
#include "cooking/state/social/controller_clans.h"
#include "cooking/state/social/controller_clans_tournaments.h"
#include "debug/gui/drawer_clans_debug.h"
#include "debug/gui/drawer_clans_tournaments_debug.h"
#include "engine/gui/gui.h"
#include "support/campaign_test.h"
#include "support/fake_http.h"

namespace {

constexpr const char* ClansDefs = R"xml(
  <clans regionId="(Paris,0)" max_lives_help="5" hours_to_next_live_help="4" max_messages_count="50"
         max_members_count="30" players_state_refresh_timeout="60" max_message_char_size="120"
         max_clan_name_char_size="16"/>)xml";

/// A player of the local world who has joined one of its clans.
class SocialDrawersTest : public CampaignTest {
 protected:
  SocialDrawersTest() : Http(FakeHttp::Install()) {}

  void Join() {
    StartCampaign(ClansDefs, {}, "cfg_ver='7' braincloud='true' braincloud_clans='true'");
    Win(Paris(0, 0));
    Win(Paris(0, 1));
    RunSeconds(2);
    Controller_Clans& clans = *Controller_Clans::Instance();
    Wait(clans.RequestAvailableClans("", "", true, 1, 20, true));
    const auto open = clans.GetCachedAvailableClans("", "", true, 1, 20, true);
    ASSERT_FALSE(open.empty());
    Wait(clans.JoinClan(open.front()->GroupId));
    Wait(clans.RequestPlayerClans(true));
    ASSERT_FALSE(clans.CurrentPlayerClanId().empty());
  }
  template <class T>
  static void Wait(const Promise<T>& promise) {
    for (int frame = 0; frame < 600 && promise.IsPending(); ++frame) RunFrames();
  }
  int Reads() const {
    return static_cast<int>(std::ranges::count_if(
        Http.Requests, [](const HttpRequest& r) { return r.Body.find("READ_GROUP") != std::string::npos; }));
  }

  /// The clans drawer's first screen, as one pass draws it.
  static std::vector<std::string> ClansSummary() {
    Drawer_Clans_Debug drawer(Controller_Clans::Instance());
    const ListenerToken pass = Gui::Pass().Add([&] { drawer.Draw(); });
    RunFrames(2);
    Gui::Pass().Remove(pass);
    return Gui::LastPassTexts();
  }

  FakeHttp& Http;
};

TEST_F(SocialDrawersTest, TheEventScreenAsksForTheClanOnceOnEnteringNotInEveryPass) {
  Join();
  Drawer_Clans_Tournaments_Debug drawer(Controller_Clans_Tournaments::Instance());
  const ListenerToken pass = Gui::Pass().Add([&] { drawer.Draw(); });
  const int before = Reads();
  drawer.SetMode(Drawer_Clans_Tournaments_Debug::Mode::CurrentEventInfo);
  RunSeconds(1);
  EXPECT_EQ(Reads(), before + 1);
  // Staying on it asks nothing more; a clan without event data draws its lines without it.
  drawer.SetMode(Drawer_Clans_Tournaments_Debug::Mode::CurrentEventInfo);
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

}  // namespace
