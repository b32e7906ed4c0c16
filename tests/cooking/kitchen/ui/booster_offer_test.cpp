#include <gtest/gtest.h>

#include "cooking/kitchen/ui/window_lose_use_booster.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/state/social/controller_social_boost.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/common_windows/window_buy_spoons.h"
#include "cooking/ui/windows/manager_window.h"
#include "economy/adverts/ads_controller.h"
#include "economy/adverts/ads_manager.h"
#include "engine/render/text.h"
#include "engine/ui/button.h"
#include "platform/advert_kit.h"
#include "platform/device.h"
#include "platform/sign_in.h"
#include "support/cooking_test.h"

namespace {

using enum BoosterName;

/// The offer after a loss, on the game's own first level.
class BoosterOfferTest : public CookingTest {
 protected:
  /// `lessons`: tutorial records added to the definitions'.
  explicit BoosterOfferTest(std::string_view lessons = {}) {
    if (!lessons.empty()) SetDefsSection("</tutorials>", "</tutorials>", std::string(lessons) + "</tutorials>");
    StartCooking();
    Controller_Level::Instance()->SetDebugCurSubLevelId(SubLevelId("NewYork", 0, 0, 0));
  }

  static Controller_Boosters& Stock() { return *Controller_Boosters::Instance(); }
  static Ref<Window_Lose_Use_Booster> Open(std::vector<BoosterName> boosters, LoseType lost = LoseType::Targets) {
    Manager_Window::Instance().ShowWindow<Window_Lose_Use_Booster>(
        [boosters, lost](Window_Lose_Use_Booster& window) { window.Show(boosters, 0, lost, {}); });
    RunSeconds(1);
    return FindComponent<Window_Lose_Use_Booster>();
  }
  static void SetSpoons(int spoons) {
    Controller_Balance& balance = *Controller_Balance::Instance();
    balance.SubBalance(PriceInfo::FromReal(balance.GetReal()), "test");
    balance.AddBalance(PriceInfo::FromReal(spoons), "test");
  }
};

TEST_F(BoosterOfferTest, OnlyTheOfferedBoostersShowAndTheFirstIsChosen) {
  const Ref<Window_Lose_Use_Booster> window = Open({AdvComp});
  EXPECT_TRUE(Get<SceneObject>("Rows/AdvComp")->IsActiveSelf());
  EXPECT_FALSE(Get<SceneObject>("Rows/Overtime")->IsActiveSelf());
  EXPECT_EQ(window->SelectedBooster(), AdvComp);
  EXPECT_EQ(Get<Text>("Rows/AdvComp/Count/Value")->GetText(), Format("x{0}", Stock().GetBoosterCount(AdvComp)));

  // A booster that is not on offer cannot be chosen.
  window->OnSelect(Overtime);
  EXPECT_EQ(window->SelectedBooster(), std::nullopt);
}

// A friend's help, while one is left, is chosen before the offer beside it; without one the other offer is.
TEST_F(BoosterOfferTest, AFriendsHelpLeftIsChosenFirst) {
  EXPECT_EQ(Open({Friend, AdvComp})->SelectedBooster(), AdvComp) << "no friend's help without a login";
  Manager_Window::Instance().CurrentWindow()->Hide();
  RunSeconds(1);

  Controller_Social::Instance()->TryLogin({});
  RunSeconds(1);
  ASSERT_GE(Stock().GetBoosterCount(Friend), 1) << "the chef helps once a day";
  EXPECT_EQ(Open({AdvComp, Friend})->SelectedBooster(), Friend);
  Manager_Window::Instance().CurrentWindow()->Hide();
  RunSeconds(1);

  Controller_Social_Boost::Instance()->ResetCount();
  EXPECT_EQ(Open({AdvComp, Friend})->SelectedBooster(), AdvComp);
}

TEST_F(BoosterOfferTest, ABoosterThePlayerCannotPayForKeepsTheOfferOpen) {
  Stock().SubBooster(SecondChance, Stock().GetBoosterCount(SecondChance));
  SetSpoons(0);
  const Ref<Window_Lose_Use_Booster> window = Open({SecondChance});
  EXPECT_TRUE(Get<SceneObject>("Rows/SecondChance/Price")->IsActiveSelf() ||
              Get<SceneObject>("Use/ButtonSpoons")->IsActiveSelf());
  EXPECT_TRUE(Get<SceneObject>("Use/Invalid")->IsActiveSelf());
  RunScript("tap Use\nwait 1");
  EXPECT_FALSE(window->IsBoosterUsed());
  EXPECT_EQ(Stock().GetBoosterCount(SecondChance), 0);
  // The packs that would cover the rest are offered over the window.
  const auto top = Manager_Window::Instance().CurrentWindow();
  ASSERT_TRUE(top && top->GetComponent<Window_Buy_Spoons>());
  top->Hide();

  SetSpoons(Controller_Boosters::GetOneBoosterPrice(SecondChance).Real);
  RunScript("wait 1\ntap Use");
  EXPECT_TRUE(window->IsBoosterUsed());
  EXPECT_EQ(Controller_Balance::Instance()->GetReal(), 0);
}

// Closing the offer reports both boosters it showed, and the one taken or that none was.
TEST_F(BoosterOfferTest, ClosingTheOfferReportsWhatWasOfferedAndWhatWasTaken) {
  const auto last = [] { return Controller_Statistics::Instance()->LastEvent(); };
  Open({AdvComp, Friend});
  Manager_Window::Instance().CurrentWindow()->Hide();
  RunSeconds(1);
  EXPECT_EQ(last().Name, "context_offer_declined");
  EXPECT_EQ(last().Details3, "context_booster_AdvComp_Friend");

  Stock().AddBooster(SecondChance, 1);
  Open({SecondChance});
  RunScript("tap Use\nwait 1");
  EXPECT_EQ(last().Name, "SecondChance");
  EXPECT_EQ(last().Details3, "context_booster_SecondChance");
}

// A choice is reported with what it did and what the offer held: used when owned, bought when not.
TEST_F(BoosterOfferTest, EachChoiceIsReportedWithWhatTheOfferHeld) {
  const auto reported = [](const std::string& name) {
    for (const auto& e : Controller_Statistics::Instance()->RecentEvents()) {
      if (e.Name == name) return e.Details1 + " " + e.Details2 + "|" + e.Details3;
    }
    return std::string("none");
  };
  Stock().AddBooster(AdvComp, 1);
  Open({AdvComp});
  RunScript("tap Use\nwait 1");
  EXPECT_EQ(reported("use_AdvComp"), "customers use_AdvComp|");

  Stock().SubBooster(SecondChance, Stock().GetBoosterCount(SecondChance));
  SetSpoons(0);
  Open({SecondChance});
  RunScript("tap Use\nwait 1");
  EXPECT_EQ(reported("buy_SecondChance"), "customers buy_SecondChance|");
}

}  // namespace

namespace {

/// The offer with the lesson of the second chance.
class SecondChanceLessonTest : public BoosterOfferTest {
 protected:
  SecondChanceLessonTest()
      : BoosterOfferTest(
            R"x(<tutorial name="UseSecondChanceBooster" region="(NewYork,0)"><step event="skip"/></tutorial>)x") {}
};

// Only a broken limit teaches the second chance; running out of time or customers does not.
TEST_F(SecondChanceLessonTest, OnlyABrokenLimitTeachesTheSecondChance) {
  Open({AdvComp});
  EXPECT_FALSE(Controller_Tutorial::Instance()->IsTutorialActive());
  Manager_Window::Instance().CurrentWindow()->Hide();
  RunSeconds(1);
  Open({SecondChance}, LoseType::Limits);
  EXPECT_EQ(Controller_Tutorial::Instance()->CurTutorialName(), "UseSecondChanceBooster");
}

// Only the second chance can be won by advert, only while one is loaded, and a watched one saves the level once.
TEST_F(BoosterOfferTest, AWatchedAdvertGivesTheSecondChanceOnce) {
  Stock().SubBooster(SecondChance, Stock().GetBoosterCount(SecondChance));
  Stock().SubBooster(AdvComp, Stock().GetBoosterCount(AdvComp));
  AdvertKit::Current().Configure(false, false);
  AdsController::CheckInit();
  EXPECT_FALSE(Open({AdvComp, SecondChance})->ShowVideoButton->IsActiveSelf()) << "no advert loaded";
  Manager_Window::Instance().CurrentWindow()->Hide();
  RunSeconds(1);

  AdvertKit::Current().Configure(true, false);
  AdsManager::Instance().Reload();
  EXPECT_FALSE(Open({AdvComp})->ShowVideoButton->IsActiveSelf()) << "no advert pays for another booster";
  Manager_Window::Instance().CurrentWindow()->Hide();
  RunSeconds(1);
  int watched = 0;
  bool toTheEnd = false;
  const ListenerToken card = AdvertKit::Current().AdvertRequested.Add(
      this, [&](AdvertKit::Kind, const std::function<void(bool)>& closed) { ++watched, closed(toTheEnd); });
  const Ref<Window_Lose_Use_Booster> window = Open({AdvComp, SecondChance});
  ASSERT_TRUE(window->ShowVideoButton->IsActiveSelf());
  RunScript("tap Video\nwait 1");
  EXPECT_EQ(Stock().GetBoosterCount(SecondChance), 0) << "an advert closed early gives nothing";
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->ShowVideoButton->IsActiveSelf()) << "and the offer stays";
  toTheEnd = true;
  RunScript("tap Video\nwait 1");
  AdvertKit::Current().AdvertRequested.Remove(card);
  EXPECT_EQ(watched, 2);
  // The second chance goes to the level at once, and the offer is over.
  EXPECT_FALSE(window);
}

// A second chance by advert counts as possible once per offer that lacks it, loaded or not; one the player owns is
// used, never watched for; a row's select button chooses its booster.
TEST_F(BoosterOfferTest, ASecondChanceByAdvertIsCountedWhenOfferedAndNeverShownToItsOwner) {
  const auto possible = [] {
    return std::ranges::count_if(Controller_Statistics::Instance()->RecentEvents(), [](const auto& e) {
      return e.Name == "SecondChance" && e.Details2 == "items_collect" && e.Details3 == "rv_dier_jihui";
    });
  };
  Stock().SubBooster(SecondChance, Stock().GetBoosterCount(SecondChance));
  Stock().SubBooster(AdvComp, Stock().GetBoosterCount(AdvComp));
  AdvertKit::Current().Configure(false, false);
  AdsController::CheckInit();
  const long before = possible();
  const Ref<Window_Lose_Use_Booster> window = Open({AdvComp, SecondChance});
  EXPECT_EQ(possible(), before + 1) << "once, though no advert is loaded";
  EXPECT_FALSE(window->ShowVideoButton->IsActiveSelf());
  Get<Button>("Rows/SecondChance/Select")->OnClick();
  EXPECT_EQ(window->SelectedBooster(), SecondChance);
  Manager_Window::Instance().CurrentWindow()->Hide();
  RunSeconds(1);

  AdvertKit::Current().Configure(true, false);
  AdsManager::Instance().Reload();
  Stock().AddBooster(SecondChance, 1);
  EXPECT_FALSE(Open({SecondChance})->ShowVideoButton->IsActiveSelf()) << "owned: nothing to watch for";
  EXPECT_EQ(possible(), before + 1);
}

/// The offer with the lesson on a friend's help.
class SocialBoosterLessonTest : public BoosterOfferTest {
 protected:
  SocialBoosterLessonTest()
      : BoosterOfferTest(R"x(<tutorial name="SocialBooster" region="(NewYork,0)"><step event="skip"/></tutorial>)x") {}
};

// Signed in with a friend's help left, a loss teaches that help, unless a second chance is on offer, the better help.
TEST_F(SocialBoosterLessonTest, AFriendsHelpIsTaughtAfterALossWithoutASecondChanceOnOffer) {
  Controller_Tutorial& tutorials = *Controller_Tutorial::Instance();
  Open({AdvComp, Friend});
  EXPECT_FALSE(tutorials.IsTutorialActive()) << "no friend's help without a login";
  Manager_Window::Instance().CurrentWindow()->Hide();
  RunSeconds(1);

  // Friends' help needs the sign-in's friends.
  struct FriendsSignIn final : SignInKit {
    bool HasFriendsPermission() const override { return true; }
  };
  SignInKit::Install(std::make_unique<FriendsSignIn>());
  Controller_Social::Instance()->TryLogin({});
  RunSeconds(1);
  ASSERT_TRUE(Controller_Social_Boost::Instance()->IsAvailable());
  ASSERT_GE(Controller_Social_Boost::Instance()->Count(), 1);
  Open({SecondChance, Friend});
  EXPECT_FALSE(tutorials.IsTutorialActive()) << "a second chance on offer";
  Manager_Window::Instance().CurrentWindow()->Hide();
  RunSeconds(1);
  Open({AdvComp, Friend});
  EXPECT_EQ(tutorials.CurTutorialName(), "SocialBooster");
}

}  // namespace
