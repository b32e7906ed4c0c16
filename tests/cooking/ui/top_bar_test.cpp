/*
 * Checks the top bar's lives timer, shop button and balance counters against the live controllers.
 * Each bar is spawned with just the parts its test reads, then frames or seconds are run so that
 * it can catch up with the state. Counting is checked twice, once midway and once at its end,
 * which tells a gradual change from a jump.
 */
#include <string>

#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/ui/map/map_ui.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/balance_events.h"
#include "framework/events/event_manager.h"
#include "support/cooking_test.h"

namespace {

class TopBarTest : public CookingTest {
 protected:
  void SetUp() override {
    StartCooking();
    _bar = Spawn(R"(<Object><TopUI LivesTimeText="@Timer" CurrentLivesText="@Count" NormalLiveImage="@Heart"/>
      <Object name="Heart"/><Object name="Count" text=""/><Object name="Timer" text=""/></Object>)")
               ->GetComponent<TopUI>();
    RunFrames(2);
  }
  std::string Timer() const { return _bar->LivesTimeText->GetText(); }
  // Takes both steps: the minutes are added first, then applied as a reward.
  static void GrantEndlessLives(int minutes) {
    Controller_Immortality::Instance()->TryAddImmortality(minutes);
    Controller_Immortality::Instance()->ApplyReward_Immortality();
  }

  Ref<TopUI> _bar;
};

TEST_F(TopBarTest, AnExtensionOfEndlessLivesCountsUpOnTheTimerInsteadOfJumping) {
  GrantEndlessLives(10);
  RunSeconds(1.5);
  EXPECT_FALSE(_bar->NormalLiveImage->IsActiveSelf()) << "endless lives hide the ordinary heart";
  const std::string before = Timer();
  // About a second and a half has gone from ten minutes, so either second may be showing.
  EXPECT_TRUE(before == "09:59" || before == "09:58") << before;

  // 10 and 170 minutes make 180, the three hours the timer has to climb to.
  GrantEndlessLives(170);
  RunSeconds(1);
  // At 1200 timer seconds a second, the three hours are reached in about eight and a half seconds.
  const std::string counting = Timer();
  // One second of counting adds about 1200 to some 598 seconds, which is near 30:00. Comparing as
  // text works because both sides are zero-padded mm:ss of five characters.
  EXPECT_TRUE(counting.size() == 5 && counting >= "20:00" && counting <= "40:00") << counting;
  RunSeconds(9);
  // Compares hours and minutes only, since the seconds depend on how many frames have run.
  EXPECT_EQ(Timer().substr(0, 5), "02:59") << Timer();
}

TEST_F(TopBarTest, TheLivesTimerShowsItsUnitsByLength) {
  // From a day up, minutes and seconds are dropped: 2 days, 3 hours, 4 minutes and 5 seconds give
  // "2d 3h". Below an hour the hours are left out, so 185 seconds read "03:05", and a zero span
  // reads "Full".
  for (const auto& [span, text] : {std::pair{TimeSpan::FromSeconds(185), "03:05"},
                                   {TimeSpan::FromSeconds(2 * 3600 + 3 * 60 + 4), "02:03:04"},
                                   {TimeSpan::FromSeconds(((2 * 24 + 3) * 60 + 4) * 60 + 5), "2d 3h"},
                                   {TimeSpan::FromSeconds(((1 * 24 + 13) * 60 + 6) * 60 + 9), "1d 13h"},
                                   {TimeSpan(), "Full"}}) {
    EXPECT_EQ(TopUI::FormatLivesTimer(TimeDelta::FromSpan(span)), text);
  }
}

TEST_F(TopBarTest, OffARunningMapTheShopButtonTakesNoTaps) {
  const Ref<TopUI> bar = Spawn(R"(<Object><TopUI ShopButton="@Shop"/><Object name="Shop"><Image/><Button/></Object>
    </Object>)")
                             ->GetComponent<TopUI>();
  RunFrames(2);
  EXPECT_FALSE(bar->ShopButton->IsInteractable());
}

TEST_F(TopBarTest, AfterAWinTheCounterCountsUpFromTheOldBalanceToTheOneHeld) {
  const std::string city = "NewYork";
  Controller_Map::Instance()->SetCurCityName(city);
  const int before = Controller_Balance::Instance()->GetBalance(city).Gold;
  Controller_Balance::Instance()->AddBalance(PriceInfo::FromGold(city, 40), "test");
  // Has to be set before the bar is spawned, because the bar takes its opening figure from here
  // and resets it to -1.
  Controller_Extra_Content_Event::Instance()->OldBalanceValue = before;
  const Ref<TopUI> bar =
      Spawn(R"(<Object><TopUI GoldBalanceText="@Gold"/><Object name="Gold" text=""/></Object>)")->GetComponent<TopUI>();
  const auto shown = [&] { return std::stoi(bar->GoldBalanceText->GetText()); };
  RunFrames(2);
  EXPECT_EQ(shown(), before) << "the bar opens on the balance before the win";
  EXPECT_EQ(Controller_Extra_Content_Event::Instance()->OldBalanceValue, -1) << "it is read once";
  // Short enough to catch the counter between the two balances; the later wait lets it finish.
  RunSeconds(0.9);
  EXPECT_GT(shown(), before);
  EXPECT_LT(shown(), before + 40) << "counted up, not jumped";
  RunSeconds(1.5);
  EXPECT_EQ(shown(), before + 40);
}

// Spending shows at once; a gain waits for its reward to land, so the counter never runs ahead of the flight.
TEST_F(TopBarTest, SpendingShowsAtOnceAndAGainWaitsForItsRewardToLand) {
  const Ref<TopUI> bar = Spawn(R"(<Object><TopUI RealBalanceText="@Spoons"/><Object name="Spoons" text=""/></Object>)")
                             ->GetComponent<TopUI>();
  RunFrames(2);
  Controller_Balance& balance = *Controller_Balance::Instance();
  const auto shown = [&] { return std::stoi(bar->RealBalanceText->GetText()); };
  const int start = balance.GetBalance({}).Real;
  // The balance must cover the 30 spent below.
  ASSERT_GE(start, 30);
  ASSERT_EQ(shown(), start);
  balance.SubBalance(PriceInfo::FromReal(30), "test");
  EXPECT_EQ(shown(), start - 30);
  balance.AddBalance(PriceInfo::FromReal(30), "test");
  EXPECT_EQ(shown(), start - 30) << "the gain is still in flight";
  // Fired by hand in place of a reward landing; until this event the bar keeps showing the lower
  // figure.
  EventManager::Fire(UpdateUI_Balance{});
  EXPECT_EQ(shown(), start);
}

TEST_F(TopBarTest, ABarOrABlockLackingAPartItDrivesIsReported) {
  // The fixture's bar has only its timer, count and heart, so the check finds parts missing.
  _bar->CheckDescription();
  Spawn("<Object><CityMapUI/></Object>")->GetComponent<CityMapUI>()->CheckDescription();
  const auto errors = TakeErrors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("TopUI. Wrong description!"), std::string::npos);
  EXPECT_NE(errors[1].find("CityMapUI: Wrong description!"), std::string::npos);
}

}  // namespace
