#include <gtest/gtest.h>

#include "cooking/state/campaign/controller_recommendation_upgrade.h"
#include "events/level_events.h"
#include "events/progress_events.h"
#include "framework/events/event_manager.h"
#include "support/campaign_test.h"

namespace {

class RecommendationUpgradeTest : public CampaignTest {
 protected:
  void SetUp() override {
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

}  // namespace
