/*
 * Drives the controller of the upgrade offer through fired events and reads back its loss count,
 * its pause count and whether an offer may be shown. Level ends move both counts, an opened offer
 * uses up part of a row, a closed map allows a new row, and hiding an offer can begin a pause. The
 * window manager's active windows decide the rest, so a test has to put a level-start window there
 * before it can expect an offer.
 */
#include <gtest/gtest.h>

#include "base/format.h"

#include "cooking/state/campaign/controller_recommendation_upgrade.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/scene/scene_object.h"
#include "events/level_events.h"
#include "events/map_events.h"
#include "events/progress_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "support/campaign_test.h"

namespace {

class RecommendationUpgradeTest : public CampaignTest {
 protected:
  void SetUp() override {
    // With these numbers an offer is due from the second loss, one more may follow it in a row,
    // and one put away unbought pauses for three level ends. The counts expected in the tests
    // below depend on them.
    StartCampaign(R"(<recommendation_upgrade_info>
      <default_settings count_next_windows='1' number_losses_for_show_window='2' ignoring_window_if_was_closed='3'/>
    </recommendation_upgrade_info>)");
  }
  static Controller_Recommendation_Upgrade& Offer() { return *Controller_Recommendation_Upgrade::Instance(); }
  static void End(bool win) { EventManager::Fire(Level_End{Paris(0, 1), win, nullptr}); }
};

TEST_F(RecommendationUpgradeTest, OnlyLossesInARowCountTowardTheOffer) {
  End(false);
  EXPECT_EQ(Offer().LoseCount(), 1);
  End(true);
  EXPECT_EQ(Offer().LoseCount(), 0) << "a win in between starts the count again";
  End(false);
  End(false);
  EXPECT_EQ(Offer().LoseCount(), 2);
  EXPECT_FALSE(Offer().MayShow()) << "not without a level-start window under it";
}

TEST_F(RecommendationUpgradeTest, TheOfferIsDueOverALevelStartWindowFromTheSecondLossInARow) {
  // PlayWindow is the type that passes for a level-start window; without it two losses are not
  // enough, as the test above shows.
  const auto start = Spawn(R"(<Object name="Start"><Controller_Window Type="PlayWindow"/></Object>)")
                         ->GetComponent<Controller_Window>();
  Manager_Window::Instance().AddActiveWindow(start);
  End(false);
  EXPECT_FALSE(Offer().MayShow()) << "one loss";
  End(false);
  EXPECT_TRUE(Offer().MayShow());
  Manager_Window::Instance().RemoveActiveWindow(start);
}

// Between two closings of the map the offers follow each other up to one more than the configured count; a notice
// over the level-start window holds them back, and the last of a row starts the losses again.
TEST_F(RecommendationUpgradeTest, OffersInARowStopAtTheirCountUntilTheMapClosesAndANoticeHoldsThemBack) {
  const auto window = [this](const char* type) {
    const Ref<Controller_Window> shown =
        Spawn(Format(R"(<Object><Controller_Window Type="{0}"/></Object>)", type))->GetComponent<Controller_Window>();
    Manager_Window::Instance().AddActiveWindow(shown);
    return shown;
  };
  const Ref<Controller_Window> start = window("PlayWindow");
  End(false);
  End(false);
  const auto opened = [](bool last) {
    EventManager::Fire(Window_Recommendation_Upgrade_Open{"Oven", Paris(0, 1).RegionId(), last});
  };
  // A count of one allows the first offer and one next, so rounds 0 and 1 pass and the check after
  // the loop is refused.
  for (int shown = 0; shown < 2; ++shown) {
    ASSERT_TRUE(Offer().MayShow()) << shown;
    opened(false);
  }
  EXPECT_FALSE(Offer().MayShow()) << "two in a row with a count of one";
  // Closing the map ends the row but keeps the two losses, so an offer is due again with no
  // further level end.
  EventManager::Fire(Map_Close{});
  EXPECT_TRUE(Offer().MayShow()) << "a new stay";

  const Ref<Controller_Window> notice = window("Window_Notice");
  EXPECT_FALSE(Offer().MayShow()) << "a notice stands over the level-start window";
  Manager_Window::Instance().RemoveActiveWindow(notice);
  ASSERT_TRUE(Offer().MayShow());
  opened(true);
  EXPECT_EQ(Offer().LoseCount(), 0) << "the last of a row";
  Manager_Window::Instance().RemoveActiveWindow(start);
}

TEST_F(RecommendationUpgradeTest, AnOfferPutAwayUnboughtPausesForLevelEndsAndABoughtOneDoesNot) {
  const auto window =
      Spawn(R"(<Object name="Offer"><Controller_Window Type="Window_Recommendation_Upgrade"/></Object>)")
          ->GetComponent<Controller_Window>();
  End(false);
  End(false);
  EventManager::Fire(Window_Recommendation_Upgrade_Open{"Oven", Paris(0, 1).RegionId(), false});
  // No upgrade change came between opening and hiding, so the offer counts as put away: the losses
  // drop from 2 to 0 and the pause starts at the configured 3.
  EventManager::Fire(Window_Hide{window});
  EXPECT_EQ(std::pair(Offer().LoseCount(), Offer().IgnoringCount()), std::pair(0, 3));
  // The pause loses one at every level end, lost or won: 3, 2, 1.
  End(false);
  End(true);
  EXPECT_EQ(std::pair(Offer().LoseCount(), Offer().IgnoringCount()), std::pair(1, 1))
      << "losses count on through the pause, and a win there starts nothing again";
  End(false);
  EXPECT_EQ(std::pair(Offer().LoseCount(), Offer().IgnoringCount()), std::pair(2, 0));

  EventManager::Fire(Window_Recommendation_Upgrade_Open{"Oven", Paris(0, 1).RegionId(), false});
  Manager_Window::Instance().AddActiveWindow(window);
  // The change names the same upgrade as the offer and arrives while its window is active, so the
  // hide that follows leaves the two losses and starts no pause.
  EventManager::Fire(Upgrade_Change{"Oven"});
  Manager_Window::Instance().RemoveActiveWindow(window);
  EventManager::Fire(Window_Hide{window});
  EXPECT_EQ(std::pair(Offer().LoseCount(), Offer().IgnoringCount()), std::pair(2, 0)) << "bought, so no pause";
}

}  // namespace
