#include <gtest/gtest.h>

#include "base/format.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/live_ops/controller_holiday_reward.h"
#include "cooking/state/live_ops/controller_welcome_back.h"
#include "cooking/ui/rewards/postcard_reward_windows.h"
#include "cooking/ui/rewards/reward_views.h"
#include "cooking/ui/window_events/event_holiday_reward_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "framework/time/time_utils.h"
#include "support/cooking_test.h"

namespace {

/// The clock starts on 2027-01-04: "gone" has ended, "now" runs, "later" overlaps it and starts a day after.
constexpr const char* Holidays = R"xml(<root><holidays>
  <holiday from="2027-01-05 00-00" to="2027-01-06 23-59" title="later" min_level="(NewYork,0,0)"><reward real="7"/></holiday>
  <holiday from="2027-01-01 00-00" to="2027-01-02 23-59" title="gone" min_level="(NewYork,0,0)"><reward real="5"/></holiday>
  <holiday from="2027-01-03 00-00" to="2027-01-05 23-59" title="now" min_level="(NewYork,0,0)"><reward real="6"/><immortality value="30"/></holiday>
</holidays></root>)xml";

constexpr const char* WelcomeBack = R"xml(<root><welcome_back_types>
  <type hours_delay="24" min_level="(NewYork,0,0)" payer="false"><reward real="1"/></type>
  <type hours_delay="72" min_level="(NewYork,0,0)" payer="false"><reward real="3"/></type>
  <type hours_delay="24" min_level="(NewYork,0,0)" payer="true"><reward real="9"/></type>
</welcome_back_types></root>)xml";

class MapGiftsTest : public CookingTest {
 protected:
  void SetUp() override {
    const XmlDocument defs = XmlDocument::Parse(ContentFiles::Read("Configs/Configs/DefsConfig.xml"));
    defs.Root().SelectFirstNode("features").SetValuesAt("@holiday_rewards", "true");
    defs.Root().SelectFirstNode("features").SetValuesAt("@welcome_back_rewards", "true");
    SetDefs(defs.Root().OuterXml());
    AddFile("Configs/Events/HolidaysConfig.xml", _holidays);
    AddFile("Configs/Events/WelcomeBackConfig.xml", _welcomeBack);
    StartCooking();
    RunFrames(2);
  }
  static Controller_Holiday_Reward& Holiday() { return *Controller_Holiday_Reward::Instance(); }
  static Controller_Welcome_Back& Welcome() { return *Controller_Welcome_Back::Instance(); }
  static int Today() { return Controller_Time::Instance()->InterpolatedDay(); }

  std::string _holidays = Holidays;
  std::string _welcomeBack = WelcomeBack;
  static void Days(int count) {
    Skip(TimeSpan::FromDays(count));
    RunFrames(90);
  }
};

TEST_F(MapGiftsTest, EachHolidayPaysOnceAndTheEarlierComesFirst) {
  Holiday().CheckTodayReward();
  ASSERT_TRUE(Holiday().HasReward());
  EXPECT_EQ(Holiday().RewardInfo()->Title, "now");
  const int real = Controller_Balance::Instance()->GetReal();
  ASSERT_FALSE(Controller_Immortality::Instance()->IsActualImmortal());
  Holiday().TryToApplyReward();
  EXPECT_EQ(Controller_Balance::Instance()->GetReal(), real + 6);
  EXPECT_NEAR(Controller_Immortality::Instance()->ImmortalTimer().Span.TotalMinutes(), 30, 0.1)
      << "the holiday's unlimited lives come with its spoons";
  EXPECT_EQ(Holiday().LastRewardedDay(), TimeUtils::GetDateTimeDay(DateTime(2027, 1, 3)));
  Holiday().CheckTodayReward();
  EXPECT_FALSE(Holiday().HasReward());  // not again that day
  Days(1);
  Holiday().CheckTodayReward();
  ASSERT_TRUE(Holiday().HasReward());  // the later one, which starts after the one paid
  EXPECT_EQ(Holiday().RewardInfo()->Title, "later");
}

/// The running holiday waits for a level further on; the one after it asks for none.
class HolidayLevelTest : public MapGiftsTest {
 protected:
  HolidayLevelTest() {
    _holidays = R"xml(<root><holidays>
  <holiday from="2027-01-03 00-00" to="2027-01-05 23-59" title="now" min_level="(NewYork,0,9)"><reward real="6"/></holiday>
  <holiday from="2027-01-04 00-00" to="2027-01-05 23-59" title="open" min_level="(NewYork,0,0)"><reward real="7"/></holiday>
</holidays></root>)xml";
  }
};

/// Two running holidays written later first.
class HolidayOrderTest : public MapGiftsTest {
 protected:
  HolidayOrderTest() {
    _holidays = R"xml(<root><holidays>
  <holiday from="2027-01-04 00-00" to="2027-01-06 23-59" title="second" min_level="(NewYork,0,0)"><reward real="7"/></holiday>
  <holiday from="2027-01-03 00-00" to="2027-01-06 23-59" title="first" min_level="(NewYork,0,0)"><reward real="6"/></holiday>
</holidays></root>)xml";
  }
};

TEST_F(HolidayOrderTest, OfTwoRunningHolidaysTheOneThatBeganFirstIsOfferedFirst) {
  Holiday().CheckTodayReward();
  ASSERT_TRUE(Holiday().HasReward());
  EXPECT_EQ(Holiday().RewardInfo()->Title, "first");
}

TEST_F(HolidayLevelTest, AHolidayWaitsForItsLevelAndTheNextThatAsksLessIsOffered) {
  Holiday().CheckTodayReward();
  ASSERT_TRUE(Holiday().HasReward());
  EXPECT_EQ(Holiday().RewardInfo()->Title, "open");
}

// On a town's map the holiday's gift calls for its window while it is there to give, and no longer once paid: a flag
// kept up would hold back the popups that wait for no other to be due.
TEST_F(MapGiftsTest, AHolidaysGiftIsCalledForOnTheMapOnlyWhileItIsThere) {
  Controller_Map::Instance()->SetCurCityName("NewYork");
  Spawn("<Object><MapStarter/></Object>");
  RunFrames(2);
  TakeErrors();  // the tests' own starter came first
  ASSERT_TRUE(MapStarter::Instance() && !MapStarter::Instance()->IsInLobby());
  Event_Holiday_Reward_Window due;
  due.CheckEvent();
  EXPECT_TRUE(due.HaveToShow);
  Holiday().TryToApplyReward();
  due.CheckEvent();
  EXPECT_FALSE(due.HaveToShow);
  TakeErrors();
}

TEST_F(MapGiftsTest, AnAbsenceIsMeasuredFromTheLastCheckAndTheLongestItCoversWins) {
  Welcome().CheckTodayReward();
  EXPECT_FALSE(Welcome().HasReward());  // the first check only records the day
  EXPECT_EQ(Welcome().LastRewardedDay(), Today());
  Days(1);
  Welcome().CheckTodayReward();
  EXPECT_FALSE(Welcome().HasReward());  // a daily player never qualifies for a day away
  Days(2);
  Welcome().CheckTodayReward();
  ASSERT_TRUE(Welcome().HasReward());
  EXPECT_EQ(Welcome().RewardInfo()->Delay, 24);  // two days: past one, not three
  const int real = Controller_Balance::Instance()->GetReal();
  Welcome().TryToApplyReward();
  EXPECT_EQ(Controller_Balance::Instance()->GetReal(), real + 1);
  Days(4);
  Welcome().CheckTodayReward();
  ASSERT_TRUE(Welcome().HasReward());
  EXPECT_EQ(Welcome().RewardInfo()->Delay, 72);
}

/// One gift, for a day and a half away.
class WelcomeBackHalfDaysTest : public MapGiftsTest {
 protected:
  WelcomeBackHalfDaysTest() {
    _welcomeBack = R"xml(<root><welcome_back_types>
  <type hours_delay="36" min_level="(NewYork,0,0)" payer="false"><reward real="4"/></type>
</welcome_back_types></root>)xml";
  }
};

// A day and a half away asks for two whole days since the last check: one day is not enough.
TEST_F(WelcomeBackHalfDaysTest, ADayAndAHalfAwayNeedsTwoDaysSinceTheLastCheck) {
  Welcome().CheckTodayReward();
  Days(1);
  Welcome().CheckTodayReward();
  EXPECT_FALSE(Welcome().HasReward());
  Days(2);
  Welcome().CheckTodayReward();
  ASSERT_TRUE(Welcome().HasReward());
  EXPECT_EQ(Welcome().RewardInfo()->Delay, 36);
}

TEST_F(MapGiftsTest, APayerIsWelcomedBackWithThePayersGiftAlone) {
  Controller_Purchases::Instance()->Load(
      XmlDocument::Parse(R"(<root><purchase name="spoons_pack_5" count="1"/></root>)").Root());
  Welcome().CheckTodayReward();
  Days(4);
  Welcome().CheckTodayReward();
  ASSERT_TRUE(Welcome().HasReward());
  EXPECT_TRUE(Welcome().RewardInfo()->Payer);  // the longer absence's gift is for those who never bought
  EXPECT_EQ(Welcome().RewardInfo()->Delay, 24);
}

TEST_F(MapGiftsTest, TheWelcomeBackPostcardGrantsOnceEvenWhenClosedBeforeItsButtonGrowsIn) {
  int grants = 0;
  Manager_Window::Instance().ShowWindow<Window_Welcome_Back_Reward>([&](Window_Welcome_Back_Reward& window) {
    window.Init(RewardInfo::FromPrice("NewYork", 5), 0, [&] { ++grants; });
  });
  RunSeconds(1);
  const Ref<Window_Welcome_Back_Reward> window = FindComponent<Window_Welcome_Back_Reward>();
  ASSERT_TRUE(window);
  EXPECT_EQ(Get("Window_Welcome_Back_Reward/Page/Confirm")->GetTransform().LocalScale().x, 0);
  EXPECT_FALSE(Get("Window_Welcome_Back_Reward/Page/Card/Prize")->IsActiveInHierarchy());
  EXPECT_EQ(grants, 0);
  window->Controller().Kill();
  RunSeconds(2);
  EXPECT_EQ(grants, 1);
}

// The welcome-back postcard opens at two seconds, shows its title and gift a moment later, and its button grows in
// last, from three and a half seconds.
TEST_F(MapGiftsTest, TheWelcomeBackPostcardOpensAfterItsBoxAndItsButtonComesLast) {
  Manager_Window::Instance().ShowWindow<Window_Welcome_Back_Reward>(
      [](Window_Welcome_Back_Reward& window) { window.Init(RewardInfo::FromPrice("NewYork", 5), 0, {}); });
  const auto scale = [](const char* path) {
    return Get(Format("Window_Welcome_Back_Reward/Page/{0}", path))->GetTransform().LocalScale().x;
  };
  const auto shown = [](const char* path) {
    return Get(Format("Window_Welcome_Back_Reward/Page/{0}", path))->IsActiveSelf();
  };
  RunSeconds(1.9);
  EXPECT_EQ(scale("Card"), 0);
  EXPECT_FALSE(shown("Card/Prize") || shown("Card/Ribbon/Label"));
  RunSeconds(0.45);
  EXPECT_GT(scale("Card"), 0);
  EXPECT_TRUE(shown("Card/Prize") && shown("Card/Ribbon/Label"));
  RunSeconds(1.1);
  EXPECT_EQ(scale("Confirm"), 0);
  RunSeconds(0.45);
  EXPECT_NEAR(scale("Confirm"), 1, 0.01);
  FindComponent<Window_Welcome_Back_Reward>()->Controller().Kill();
  RunSeconds(1);
}

// The holiday postcard has a slot for each booster, then the gems, then the unlimited lives; a booster with minutes
// shows them, one given by count its count, and what the slots cannot hold is granted unshown.
TEST_F(MapGiftsTest, TheHolidayPostcardShowsEachPartOfItsGiftInOrderAsFarAsItsSlotsGo) {
  const std::string lives = Model_Sprite_And_Text_View::DurationText(60);
  const RewardBoosterInfo cakes("Cakes", 2), freeze("Freeze", 1, 45), waiter("Waiter", 3);
  RewardInfo spoons = RewardInfo::FromPrice("NewYork", 0, 5);
  const struct {
    std::vector<RewardBoosterInfo> Boosters;
    bool Spoons;
    int Immortality;
    std::vector<std::string> Shown;
  } cases[] = {
      {{cakes, freeze}, true, 60, {"2", Model_Sprite_And_Text_View::DurationText(45), "5", lives}},
      {{cakes}, false, 0, {"2"}},
      {{cakes, waiter, freeze}, true, 60, {"2", "3", Model_Sprite_And_Text_View::DurationText(45), "5"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Shown.size());
    RewardInfo reward = c.Spoons ? spoons : RewardInfo::FromPrice("NewYork");
    reward.Boosters = c.Boosters;
    int grants = 0;
    Manager_Window::Instance().ShowWindow<Window_Holiday_Reward>([&](Window_Holiday_Reward& window) {
      window.Init(reward, c.Immortality, "Holidays.valentine.Title", "Holidays.none.Description", [&] { ++grants; });
    });
    RunSeconds(4);
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
      const std::string slot = Format("Window_Holiday_Reward/Page/Card/Rewards/Slot{0}/", i + 1);
      if (!Get(slot.substr(0, slot.size() - 1))->IsActiveSelf()) continue;
      const Ref<SceneObject> duration = Get(slot + "Duration");
      shown.push_back(Get<Text>(slot + (duration->IsActiveSelf() ? "Duration" : "Count"))->GetText());
    }
    EXPECT_EQ(shown, c.Shown);
    EXPECT_EQ(Get<Text>("Window_Holiday_Reward/Page/Card/Ribbon/Label")->GetText(),
              Controller_Locale::Trans("Holidays.valentine.Title"));
    EXPECT_EQ(Get<Text>("Window_Holiday_Reward/Page/Card/Description")->GetText(), "") << "a key without a text";
    RunScript("tap Confirm");
    RunSeconds(1);
    EXPECT_EQ(grants, 1);
  }
}

// The box plays first; the postcard opens at two seconds with its words and gift, and the button grows in at 3.5 s.
TEST_F(MapGiftsTest, TheHolidayPostcardOpensAfterItsBoxAndItsButtonComesLast) {
  int grants = 0;
  Manager_Window::Instance().ShowWindow<Window_Holiday_Reward>([&](Window_Holiday_Reward& window) {
    window.Init(RewardInfo::FromPrice("NewYork", 0, 5), 0, "", "", [&] { ++grants; });
  });
  const auto scale = [](const char* path) {
    return Get(Format("Window_Holiday_Reward/Page/{0}", path))->GetTransform().LocalScale().x;
  };
  RunSeconds(0.75);
  EXPECT_NE(scale("Box"), 1) << "the box plays";
  RunSeconds(1.15);
  EXPECT_EQ(scale("Card"), 0);
  EXPECT_FALSE(Get("Window_Holiday_Reward/Page/Card/Rewards")->IsActiveSelf());
  EXPECT_FALSE(Get("Window_Holiday_Reward/Page/Card/Description")->IsActiveSelf());
  RunSeconds(0.5);
  EXPECT_GT(scale("Card"), 0.9);
  EXPECT_TRUE(Get("Window_Holiday_Reward/Page/Card/Rewards")->IsActiveSelf());
  EXPECT_TRUE(Get("Window_Holiday_Reward/Page/Card/Description")->IsActiveSelf());
  EXPECT_EQ(Get<Text>("Window_Holiday_Reward/Page/Card/Ribbon/Label")->GetText(), "");
  RunSeconds(1);
  EXPECT_EQ(scale("Confirm"), 0);
  EXPECT_EQ(scale("Card/Rewards"), 1);
  RunSeconds(0.5);
  EXPECT_GT(scale("Confirm"), 0);
  // Closed by any way, the gift is granted once.
  FindComponent<Window_Holiday_Reward>()->Controller().Kill();
  RunSeconds(2);
  EXPECT_EQ(grants, 1);
}

}  // namespace
