#include <gtest/gtest.h>

#include "cooking/state/flow/controller_map.h"
#include "cooking/ui/window_events/event_city_postcard_window.h"
#include "support/campaign_test.h"

namespace {

class CityPostcardTest : public CampaignTest {
 protected:
  CityPostcardTest() { StartCampaign(); }

  static bool IsDueIn(const std::string& city) {
    Controller_Map::Instance()->SetCurCityName(city);
    Event_City_Postcard_Window event;
    event.CheckEvent();
    return event.HaveToShow;
  }
};

TEST_F(CityPostcardTest, OnlyALaterTownNotYetShownIsGreeted) {
  EXPECT_FALSE(IsDueIn("Paris")) << "the first town needs no greeting";
  EXPECT_FALSE(IsDueIn("")) << "no town";
  EXPECT_TRUE(IsDueIn("Rome"));
  Cities().ApplyCityAppear("Rome");
  EXPECT_FALSE(IsDueIn("Rome"));
}

TEST_F(CityPostcardTest, ADueCardPutAwayMeanwhileIsNotShownAgain) {
  // The check ran while the first card was still up; by its turn the town counts as shown.
  Controller_Map::Instance()->SetCurCityName("Rome");
  Event_City_Postcard_Window event;
  event.CheckEvent();
  ASSERT_TRUE(event.HaveToShow);
  Cities().ApplyCityAppear("Rome");
  EXPECT_FALSE(event.TryShow());
  EXPECT_FALSE(event.HaveToShow);
}

}  // namespace
