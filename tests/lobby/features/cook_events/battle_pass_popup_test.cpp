#include <gtest/gtest.h>

#include "base/color.h"
#include "base/date_time.h"
#include "base/frame_time.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/economy/controller_avatars.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/ui/live_ops/battle_pass_row.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "ids/reward_info.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"
#include "views/prop_item.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

/// A pass of twelve points, open to everyone, whose first point pays two kinds at once. `secondFree` stands in for the
/// second point's free reward.
std::string Config(const std::string& secondFree = R"(<reward real="1"/>)",
                   const std::string& fifthFree = R"(<reward real="1"/>)") {
  std::string points =
      R"(<reward_point value="10"><reward_type><reward real="2"><booster name="NotOvercook" value="1"/></reward></reward_type>)"
      R"(<reward_type premium="true"><reward real="5"/></reward_type></reward_point>)";
  for (int i = 2; i <= 12; ++i)
    points += "<reward_point value=\"" + std::to_string(i * 10) + R"("><reward_type>)" +
              (i == 2   ? secondFree
               : i == 5 ? fifthFree
                        : R"(<reward real="1"/>)") +
              R"(</reward_type><reward_type premium="true"><reward real="3"/></reward_type></reward_point>)";
  return R"xml(<root><common unlock_level="(NewYork,0,0)"/>
    <drop_types><event_drop name="FinishLinearLevelTier1" points="10"/></drop_types>
    <event cfg_ver="2" name="Pass" start="2027-01-03 10-00" duration="40320" main_bundle="battle_pass_main" decorations="Harvest">)xml" +
         points + "</event></root>";
}

/// The event's art with places of its own for the track, the milestone and the milestone's prizes.
constexpr const char* Art = R"(<Object name="BattlePassWindow" stretch="both">
  <Object name="RewardContent" stretch="both"/>
  <Object name="EndRewardContent" stretch="both"/>
  <Object name="ObjItems"/>
  <Object name="TxtFree"/>
  <Object name="TxtPay"/>
</Object>)";

/// The event's start art with buttons of its own.
constexpr const char* StartArt = R"(<Object name="BattlePassStartWindow" stretch="both">
  <Object name="BtnConfirm" size="200 80"><Image/><Button/></Object>
  <Object name="BtnClose" size="80 80" at="0 200"><Image/><Button/></Object>
</Object>)";

class BattlePassPopupTest : public LobbyTest {
 protected:
  void SetUp() override {
    AddFile("Configs/Events/BattlePassConfig.xml", Config(_secondFree, R"(<reward real="7"/>)"));
    AddFile("cooking/battle_pass/BattlePassWindow.xml", Art);
    AddFile("cooking/battle_pass/BattlePassStartWindow.xml", StartArt);
    OpenGameScene(R"({"IsFirstPlay":1})");
    RunSeconds(2);
    ASSERT_TRUE(Pass().IsEventActive());
    Pass().SetIsFirstShowMainPopup(false);
  }
  static Controller_Battle_Pass& Pass() { return *Controller_Battle_Pass::Instance(); }
  static void AddPoints(int points) {
    Controller_Progress::Instance()->ApplyReward(
        RewardInfo{.Price = PriceInfo::FromBattlePassPoints("NewYork", points)}, 0, "test");
    RunSeconds(0.5f);
  }
  static void Open() {
    UIViewController::ShowView(ViewDB::CookBattlePass);
    RunSeconds(2);
  }
  static SceneObject& Popup() { return Get<Transform>("CookBattlePass")->GetObject(); }
  static constexpr const char* Track = "CookBattlePass/Panel/Body/Art/BattlePassWindow/RewardContent/Scroll";
  static Transform& Row(int index) { return *Get<ScrollView>(Track)->Content().GetChild(index); }
  static std::string ParentName(std::string_view path) { return Get<Transform>(path)->Parent()->GetObject().Name(); }

  FakeAnalytics& _analytics = FakeAnalytics::Install();
  std::string _secondFree = R"(<reward real="1"/>)";
};

/// The second point's free reward is a face the player may hold already.
class BattlePassAvatarStepTest : public BattlePassPopupTest {
 protected:
  void SetUp() override {
    _secondFree = R"x(<reward><avatar name="(NewYork,1,False)"/></reward>)x";
    BattlePassPopupTest::SetUp();
  }
};

// Four days and a little before the end the track reads days and hours, as the pass's button does, not "105h 25m".
TEST_F(BattlePassPopupTest, TheTimerReadsInDaysAndHoursAsThePassButtonDoes) {
  const TimeSpan left =
      Pass().EventTimer().Span - (TimeSpan::FromDays(4) + TimeSpan::FromHours(9) + TimeSpan::FromMinutes(25));
  Clock::Advance(left);
  FrameTime::SkipRealTime(left.TotalSeconds());
  RunSeconds(1);
  Open();
  EXPECT_EQ(Get<Text>("CookBattlePass/Panel/Body/Timer/Label")->GetText(), Pass().EventTimer().PrettyShortWithDays());
  EXPECT_EQ(Get<Text>("CookBattlePass/Panel/Body/Timer/Label")->GetText().substr(0, 3), "4d ");
  // Open, it keeps counting down.
  const TimeSpan day = TimeSpan::FromDays(1) + TimeSpan::FromMinutes(1);
  Clock::Advance(day);
  FrameTime::SkipRealTime(day.TotalSeconds());
  RunSeconds(1);
  EXPECT_EQ(Get<Text>("CookBattlePass/Panel/Body/Timer/Label")->GetText().substr(0, 3), "3d ");
}

TEST_F(BattlePassPopupTest, AClaimShowsOnlyWhatTheStepShowsAndReportsIt) {
  AddPoints(10);
  UIViewController::HideView(ViewDB::CookBattlePass);
  Open();
  _analytics.Take();
  Row(0).Find("FreeClaim")->GetObject().GetComponent<Button>()->Click();
  RunSeconds(1);
  EXPECT_TRUE(Pass().IsAlreadyCollected(0, false));
  ASSERT_TRUE(UIViewController::CheckView(ViewDB::CookReward));
  int shown = 0;
  for (const auto& item : Get<ScrollView>("CookReward/Panel/Body/Well/Scroll")->Content().Children())
    shown += item->IsActiveSelf();
  EXPECT_EQ(shown, 1) << "the step's second kind is granted, not shown";
  const std::string calls = _analytics.Take();
  EXPECT_NE(calls.find("pass_claim"), std::string::npos) << calls;
  EXPECT_NE(calls.find("is_exreaReward=False"), std::string::npos) << calls;

  UIViewController::HideView(ViewDB::CookReward);
  Pass().ApplyPremium();
  RunSeconds(1);
  Row(0).Find("PremiumClaim")->GetObject().GetComponent<Button>()->Click();
  RunSeconds(1);
  EXPECT_TRUE(Pass().IsAlreadyCollected(0, true));
  const std::string golden = _analytics.Take();
  EXPECT_NE(golden.find("is_exreaReward=True"), std::string::npos) << golden;
  EXPECT_NE(golden.find("is_golden=True"), std::string::npos) << golden;
}

TEST_F(BattlePassPopupTest, TheGoldenRowWithoutTheTicketOpensTheEventsPreview) {
  AddPoints(10);
  UIViewController::HideView(ViewDB::CookBattlePass);
  Open();
  Row(0).Find("Premium")->GetObject().GetComponent<Button>()->Click();
  RunSeconds(1);
  EXPECT_FALSE(Pass().IsAlreadyCollected(0, true));
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::ContentPreview));
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::BattlePassBuy));
  UIViewController::HideView(ViewDB::ContentPreview);
  RunSeconds(1);

  // Bought, the golden ticket's button has nothing left to offer.
  Pass().ApplyPremium();
  RunSeconds(0.5f);
  Popup().Call("OnClickGoldTicket");
  RunSeconds(1);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::ContentPreview));
}

// The art's pieces for players without the golden ticket and for those with it take turns as it is bought.
TEST_F(BattlePassPopupTest, TheArtsFreeAndGoldenPiecesShowByTheTicket) {
  Open();
  constexpr const char* Art = "CookBattlePass/Panel/Body/Art/BattlePassWindow/";
  const auto shown = [&](const char* part) {
    return Get<Transform>(std::string(Art) + part)->GetObject().IsActiveSelf();
  };
  EXPECT_TRUE(shown("TxtFree"));
  EXPECT_FALSE(shown("TxtPay"));
  Pass().ApplyPremium();
  RunSeconds(0.5f);
  EXPECT_FALSE(shown("TxtFree"));
  EXPECT_TRUE(shown("TxtPay"));
}

TEST_F(BattlePassPopupTest, TheArtGivesTheTrackAndMilestoneTheirPlacesAndGivesThemBack) {
  Open();
  EXPECT_EQ(ParentName(Track), "RewardContent");
  EXPECT_EQ(ParentName("CookBattlePass/Panel/Body/Art/BattlePassWindow/EndRewardContent/Milestone"),
            "EndRewardContent");
  // Showing again replaces the art; what it held outlives it.
  UIViewController::HideView(ViewDB::CookBattlePass);
  RunSeconds(1);
  Open();
  EXPECT_EQ(ParentName(Track), "RewardContent");
  EXPECT_TRUE(Get<Transform>(Track)->GetObject().IsActiveInHierarchy());

  // Near the end the milestone's prizes go with the milestone.
  Popup().Call("MoveViewToLastPoint");
  RunSeconds(3);
  EXPECT_FALSE(Get<Transform>("CookBattlePass/Panel/Body/Art/BattlePassWindow/ObjItems")->GetObject().IsActiveSelf());
}

TEST_F(BattlePassPopupTest, TheMilestoneFollowsTheTrackAndItsTapBringsItsPointIntoView) {
  Open();
  constexpr const char* Milestone = "CookBattlePass/Panel/Body/Art/BattlePassWindow/EndRewardContent/Milestone";
  const auto step = [&] { return Get<Text>(std::string(Milestone) + "/Plate/Step")->PlainText(); };
  EXPECT_EQ(step(), "5");
  // Of twelve points, the tenth is too near the end to be announced.
  ScrollView& scroll = *Get<ScrollView>(Track);
  scroll.SetHorizontalPosition(1);
  RunFrames(2);
  EXPECT_FALSE(Get<Transform>(Milestone)->GetObject().IsActiveSelf());
  scroll.SetHorizontalPosition(0);
  RunFrames(2);
  EXPECT_TRUE(Get<Transform>(Milestone)->GetObject().IsActiveSelf());
  EXPECT_EQ(step(), "5");

  Get<Transform>(Milestone)->GetObject().GetComponent<Button>()->Click();
  RunSeconds(2);
  const Rect view = scroll.Viewport().WorldRect(), fifth = Row(4).WorldRect();
  EXPECT_GE(fifth.x, view.x);
  EXPECT_LE(fifth.x + fifth.width, view.x + view.width);
}

TEST_F(BattlePassPopupTest, AnEventsFirstOpeningSweepsBackFromTheEndOnce) {
  Pass().SetIsFirstShowMainPopup(true);
  UIViewController::ShowView(ViewDB::CookBattlePass);
  RunFrames(3);
  ScrollView& scroll = *Get<ScrollView>(Track);
  EXPECT_LT(scroll.Content().AnchoredPosition().x, -100) << "it starts at the far end";
  EXPECT_FALSE(Pass().IsFirstShowMainPopup());
  RunSeconds(5);
  EXPECT_FLOAT_EQ(scroll.Content().AnchoredPosition().x, 0);

  // Later openings go to the point being climbed: the fifth, once four are reached.
  AddPoints(45);
  UIViewController::HideView(ViewDB::CookBattlePass);
  Open();
  const Rect view = scroll.Viewport().WorldRect(), fifth = Row(4).WorldRect();
  EXPECT_GE(fifth.x, view.x);
  EXPECT_LE(fifth.x + fifth.width, view.x + view.width);
}

// Four points reached: the first three read as behind, the fourth as the one last reached, the rest as ahead.
TEST_F(BattlePassPopupTest, TheNumberPlatesTellBehindFromLastReachedFromAhead) {
  AddPoints(45);
  Open();
  const auto tone = [](int index) {
    const Ref<Transform> plate = Row(index).GetObject().GetComponent<BattlePassRow>()->GetRewardPointDecoration();
    return plate->GetObject().GetComponent<Image>()->GetColor();
  };
  const Color behind = *Color::TryParseHex("#335c8e"), last = *Color::TryParseHex("#7d301b"),
              ahead = *Color::TryParseHex("#515050");
  for (const auto& [index, expected] : {std::pair{0, behind}, {2, behind}, {3, last}, {4, ahead}, {11, ahead}})
    EXPECT_EQ(tone(index), expected) << "point " << index + 1;
}

TEST_F(BattlePassPopupTest, AFreePrizeStillAheadSaysHowToReachIt) {
  Open();
  Row(3).Find("Free")->GetObject().GetComponent<Button>()->Click();
  RunFrames(2);
  std::string shown;
  for (const Ref<Text>& text : BubbleupNoticeView::Instance()->GetComponentsInChildren<Text>())
    shown += text->PlainText();
  EXPECT_NE(shown.find("Win more levels"), std::string::npos) << shown;
  EXPECT_FALSE(Pass().IsAlreadyCollected(3, false));
}

TEST_F(BattlePassPopupTest, ProgressWhileHiddenRefreshesTheTrackFromItsHead) {
  Open();
  UIViewController::HideView(ViewDB::CookBattlePass);
  RunSeconds(1);
  Pass().SetIsStartWindowShown(false);
  AddPoints(60);
  EXPECT_TRUE(Pass().IsStartWindowShown()) << "the refresh counts as the pass being shown";
}

// The head counts the points towards the next one, whose number it shows.
TEST_F(BattlePassPopupTest, TheHeadCountsThePointsTowardsTheNextOne) {
  AddPoints(45);
  Open();
  EXPECT_EQ(Get<Text>("CookBattlePass/Panel/Body/Head/Level/Value")->PlainText(), "5");
  EXPECT_EQ(Get<Text>("CookBattlePass/Panel/Body/Head/Bar/Label")->PlainText(), "45/50");
}

// Each reward shows one mark: to claim once reached (a golden one only with the ticket), claimed once taken, and
// locked otherwise.
TEST_F(BattlePassPopupTest, EachRewardShowsItsClaimClaimedOrLockMark) {
  AddPoints(20);
  Open();
  const auto marks = [](int index, bool premium) {
    std::string shown;
    const std::string side = premium ? "Premium" : "Free";
    for (const auto& [mark, path] :
         {std::pair{"Claim", side + "Claim"}, {"Done", side + "/Done"}, {"Lock", side + "/Locked"}}) {
      if (Row(index).Find(path)->GetObject().IsActiveSelf()) shown += mark;
    }
    return shown;
  };
  EXPECT_EQ(marks(0, false), "Claim");
  EXPECT_EQ(marks(0, true), "Lock") << "no ticket";
  EXPECT_EQ(marks(2, false), "Lock") << "still ahead";
  Row(0).Find("FreeClaim")->GetObject().GetComponent<Button>()->Click();
  RunSeconds(1);
  UIViewController::HideView(ViewDB::CookReward);
  EXPECT_EQ(marks(0, false), "Done");
  Pass().ApplyPremium();
  RunSeconds(0.5f);
  EXPECT_EQ(marks(0, true), "Claim");
  EXPECT_EQ(marks(2, true), "Lock");
}

// The milestone under the track shows the prizes of its own point, the fifth.
TEST_F(BattlePassPopupTest, TheMilestoneShowsThePrizesOfItsOwnPoint) {
  Open();
  const Ref<PropItem> free =
      Get<PropItem>("CookBattlePass/Panel/Body/Art/BattlePassWindow/EndRewardContent/Milestone/Free");
  EXPECT_EQ(free->CountText()->PlainText(), "7");
}

// The pass's entry in the lobby's column opens its start page until that has been seen, then the track.
TEST_F(BattlePassPopupTest, TheColumnsEntryOpensTheStartPageFirstThenTheTrack) {
  Pass().SetIsStartWindowShown(false);
  EventColumnEntry::Find("BattlePass")->Open();
  RunSeconds(1);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::BattlePassStart));
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::CookBattlePass));
  EXPECT_TRUE(Pass().IsStartWindowShown());
  UIViewController::HideView(ViewDB::BattlePassStart);
  RunSeconds(1);
  EventColumnEntry::Find("BattlePass")->Open();
  RunSeconds(1);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::CookBattlePass));
}

// A track climbed to its end opens at its last point while the map's marker is on its way there, and at the first
// prize left once the marker has arrived.
TEST_F(BattlePassPopupTest, AClimbedTrackOpensAtItsFirstPrizeLeftOnceTheMarkerHasArrived) {
  AddPoints(120);
  ASSERT_TRUE(Pass().IsLastPointReached());
  Pass().SetVehiclePointIndex(Pass().TargetVehiclePointIndex() - 1);
  const auto inView = [](int index) {
    const Rect view = Get<ScrollView>(Track)->Viewport().WorldRect(), row = Row(index).WorldRect();
    return row.x >= view.x && row.x + row.width <= view.x + view.width;
  };
  Open();
  EXPECT_TRUE(inView(11));
  EXPECT_FALSE(inView(0));
  UIViewController::HideView(ViewDB::CookBattlePass);
  RunSeconds(1);
  Pass().SetVehiclePointIndex(Pass().TargetVehiclePointIndex());
  Open();
  EXPECT_TRUE(inView(0));
}

// A face held already is paid in spoons when its step is claimed.
TEST_F(BattlePassAvatarStepTest, AFaceHeldAlreadyIsPaidInSpoonsWhenClaimed) {
  const AvatarId face{"NewYork", 1, false};
  Controller_Avatars::Instance()->Open(face);
  AddPoints(20);
  UIViewController::HideView(ViewDB::CookBattlePass);
  Open();
  const int spoons = Controller_Balance::Instance()->GetReal();
  Row(1).Find("FreeClaim")->GetObject().GetComponent<Button>()->Click();
  RunSeconds(1);
  EXPECT_TRUE(Pass().IsAlreadyCollected(1, false));
  EXPECT_EQ(Controller_Balance::Instance()->GetReal(), spoons + Controller_Battle_Pass::BattlePassAvatarGem);
}

// The start art's own buttons take the popup's parts: its confirm leads on to the track, its close only closes.
TEST_F(BattlePassPopupTest, TheStartArtsButtonsLeadToTheTrackOrClose) {
  for (const bool confirm : {false, true}) {
    UIViewController::ShowView(ViewDB::BattlePassStart);
    RunSeconds(1);
    Get<Button>(confirm ? "BattlePassStartWindow/BtnConfirm" : "BattlePassStartWindow/BtnClose")->Click();
    RunSeconds(1);
    EXPECT_FALSE(UIViewController::CheckView(ViewDB::BattlePassStart)) << confirm;
    EXPECT_EQ(UIViewController::CheckView(ViewDB::CookBattlePass), confirm);
  }
}

// The pass's keepsake avatar, once the player's, shows the golden ticket's offer as bought.
TEST_F(BattlePassPopupTest, TheKeepsakeAvatarHeldShowsTheTicketsOfferAsBought) {
  const auto shown = [](const char* part) {
    return Get<Transform>(std::string("BattlePassBuy/Panel/Body/") + part)->GetObject().IsActiveSelf();
  };
  UIViewController::ShowView(ViewDB::BattlePassBuy);
  RunSeconds(1);
  EXPECT_TRUE(shown("NoPurchase"));
  UIViewController::HideView(ViewDB::BattlePassBuy);
  RunSeconds(1);
  ASSERT_EQ(Pass().CurrentDecorations(), "Harvest");
  Controller_Avatars::Instance()->Open({"Harvest", 0, false});
  UIViewController::ShowView(ViewDB::BattlePassBuy);
  RunSeconds(1);
  EXPECT_FALSE(shown("NoPurchase"));
  EXPECT_TRUE(shown("Purchased"));
}

}  // namespace
