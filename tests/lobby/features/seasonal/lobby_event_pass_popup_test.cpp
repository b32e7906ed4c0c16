#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>

#include "economy/data_load.h"
#include "economy/game_data.h"
#include "engine/audio/audio.h"
#include "engine/particles/particle_system.h"
#include "engine/render/text.h"
#include "engine/scene/component_lookup.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/virtual_list.h"
#include "lobby/economy/energy_controller.h"
#include "lobby/features/passes/pass_step_state.h"
#include "lobby/features/passes/views/season_step_scroller.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/lobby_event_local.h"
#include "lobby/features/seasonal/views/effect_text_lobby_event.h"
#include "lobby/features/seasonal/views/lobby_event_pass_guide_view.h"
#include "lobby/features/seasonal/views/pass_purchase_after_event.h"
#include "lobby/shop/billing/billing_controller.h"
#include "lobby/sound/sound_ids.h"
#include "platform/store_kit.h"
#include "support/lobby_test.h"
#include "support/profile_writes.h"
#include "utils/lobby/term_format.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"

namespace {

/// The spring run of 2027 took points until April 4 and kept its shop until April 7; the player reached step 3.
class LobbyEventPassPopupTest : public LobbyTest {
 protected:
  void SetUp() override { Open("2027-04-08T10:00:00"); }
  void Open(const char* now) {
    Clock::Set(*DateTime::TryParse(now));
    OpenLobby(R"({"FirstAccessDate": "2027-01-10T09:00:00", "Quest": {"Completed": [1040]},
                  "LobbyEventLocal": {"LobbyEventDatas": {"Spring_2": {"EventKey": "Spring_2", "EventPoint": 100,
                  "EventStartTime": "2027-02-23T10:00:00", "EventEndTime": "2027-04-07T23:59:59"}}}})");
  }
  static LobbyEventController& Events() { return *LobbyEventController::Instance(); }
  /// The pass popup as the event's end shows it, with its guide to take what is waiting.
  Ref<BasePopup> ShowAfterTheEvent() {
    UIViewController::ShowView("EventPass_Spring_0", std::string("Spring_2"),
                               static_cast<int>(SeasonStepGuideViewType::AfterEvent));
    RunSeconds(1);
    return Get<BasePopup>("EventPass_Spring_0");
  }
  static std::shared_ptr<LobbyEventData> Run() { return User().LobbyEventLocal->GetLobbyEventData("Spring_2"); }
};

TEST_F(LobbyEventPassPopupTest, AfterTheEventThePassGivesWhatWaitedAndStaysUntilEachStepHasFlownThenOffersTheTicket) {
  PassPurchaseAfterEvent() = false;
  const auto popup = ShowAfterTheEvent();
  ASSERT_TRUE(Get("EventPass_Spring_0/Panel/Body/Guide")->IsActiveSelf());
  EXPECT_FALSE(popup->CanHide());
  // Given on opening, before any press: the free sides of steps 0 to 3.
  EXPECT_EQ(Run()->GetRewardStep->Count(), 4);
  Tap(AreaOf("Guide/ReceiveAll").Center());
  // Opened on step 3, the steps before it lie out of sight and fly nothing: step 3 flies its free reward, holds a
  // tenth, and a tenth follows it.
  RunSeconds(0.1);
  EXPECT_FALSE(popup->CanHide()) << "step 3 has not flown yet";
  EXPECT_FALSE(UIViewController::CheckView("EventPassPurchase_Spring_0"));
  RunSeconds(0.3);
  EXPECT_TRUE(popup->CanHide());
  // Steps reached without the ticket: it is offered, in its after-event form.
  EXPECT_TRUE(UIViewController::CheckView("EventPassPurchase_Spring_0"));
  EXPECT_TRUE(PassPurchaseAfterEvent());
  PassPurchaseAfterEvent() = false;
}

TEST_F(LobbyEventPassPopupTest, WithTheTicketTheFirstPressOnlySaysItsRewardsAreInToo) {
  Events().SetPassVip("Spring_2");
  const auto popup = ShowAfterTheEvent();
  Tap(AreaOf("Guide/ReceiveAll").Center());
  RunSeconds(1.5);
  EXPECT_FALSE(popup->CanHide());
  EXPECT_TRUE(Get("EventPass_Spring_0/Panel/Body/Guide")->IsActiveSelf());
  Tap(AreaOf("Guide/ReceiveAll").Center());
  RunSeconds(1.5);
  EXPECT_TRUE(popup->CanHide());
  EXPECT_FALSE(UIViewController::CheckView("EventPassPurchase_Spring_0"));
}

TEST_F(LobbyEventPassPopupTest, AStepWithOnlyItsTicketsRewardWaitingHoldsAnEighthBeforeTheNext) {
  Events().SetPassVip("Spring_2");
  for (int step = 0; step <= 3; ++step) Run()->GetRewardStep->Add(step);
  const auto popup = ShowAfterTheEvent();
  // The first press says the ticket's rewards are in too; the second flies step 3's, the one in sight.
  Tap(AreaOf("Guide/ReceiveAll").Center());
  RunSeconds(1.5);
  Tap(AreaOf("Guide/ReceiveAll").Center());
  RunSeconds(0.21);
  EXPECT_FALSE(popup->CanHide()) << "an eighth, then a tenth";
  RunSeconds(0.1);
  EXPECT_TRUE(popup->CanHide());
}

// The guide says where the player stands: what waited after the event, the ticket's rewards in too, or thanks for
// the purchase.
TEST_F(LobbyEventPassPopupTest, TheGuideSaysWhereThePlayerStands) {
  const auto words = [] { return Get<Text>("EventPass_Spring_0/Panel/Body/Guide/Words")->GetText(); };
  Events().SetPassVip("Spring_2");
  UIViewController::ShowView("EventPass_Spring_0", std::string("Spring_2"),
                             static_cast<int>(SeasonStepGuideViewType::AfterEvent));
  RunSeconds(4);
  EXPECT_EQ(words(), AppUtils::TermFormat("UISeasonStep_TutorialReceiveAll")) << "the steps given on opening";
  Tap(AreaOf("Guide/ReceiveAll").Center());
  RunSeconds(4);
  EXPECT_EQ(words(), AppUtils::TermFormat("UISeasonStep_TutorialAlreadyPurchased"));
  Tap(AreaOf("Guide/ReceiveAll").Center());
  RunSeconds(1.5);
  Get<BasePopup>("EventPass_Spring_0")->Hide();
  RunSeconds(1);

  UIViewController::ShowView("EventPass_Spring_0", std::string("Spring_2"),
                             static_cast<int>(SeasonStepGuideViewType::AfterPurchase));
  RunSeconds(4);
  EXPECT_EQ(words(), AppUtils::TermFormat("UISeasonStep_TutorialAfterPurchase"));
}

// With nothing left waiting after the event, the guide says there are steps still to reach, or, at the last step,
// recommends the ticket; each showing brings the receive-all button back.
TEST_F(LobbyEventPassPopupTest, WithNothingWaitingTheGuideSaysWhatIsLeftToReach) {
  UIViewController::ShowView("EventPass_Spring_0", std::string("Spring_2"));
  RunSeconds(1);
  LobbyEventPassGuideView& guide = *Get<LobbyEventPassGuideView>("EventPass_Spring_0/Panel/Body/Guide");
  const auto words = [] { return Get<Text>("EventPass_Spring_0/Panel/Body/Guide/Words")->GetText(); };
  const std::vector<std::pair<int, bool>> none;
  guide.SetButton(false);
  guide.SetView(SeasonStepGuideViewType::AfterEvent, &none);
  RunSeconds(4);
  EXPECT_TRUE(Get("EventPass_Spring_0/Panel/Body/Guide/ReceiveAll")->IsActiveSelf());
  EXPECT_EQ(words(), AppUtils::TermFormat("UISeasonStep_TutorialAfterEvent")) << "step 3 of more";
  Run()->EventPoint = 1000000;
  guide.SetView(SeasonStepGuideViewType::AfterEvent, nullptr);
  RunSeconds(4);
  EXPECT_EQ(words(), AppUtils::TermFormat("UISeasonStep_TutorialPurchaseRecommendation")) << "at the last step";
}

// A press after a purchase throws confetti over the screen before the rewards fly; one after the event throws none.
TEST_F(LobbyEventPassPopupTest, APressAfterAPurchaseThrowsConfetti) {
  Spawn("<Object name='Effects' stretch='both'><HudAnchors Are='Parent'/></Object>");
  const auto confetti = [] {
    int count = 0;
    for (const Ref<Transform>& child : Get<Transform>("Effects")->Children()) {
      count += child->IsActiveInHierarchy() && child->GetObject().Name().find("Paperconfetti") != std::string::npos;
    }
    return count;
  };
  for (const auto situation : {SeasonStepGuideViewType::AfterEvent, SeasonStepGuideViewType::AfterPurchase}) {
    SCOPED_TRACE(static_cast<int>(situation));
    UIViewController::ShowView("EventPass_Spring_0", std::string("Spring_2"), static_cast<int>(situation));
    RunSeconds(1);
    Tap(AreaOf("Guide/ReceiveAll").Center());
    RunFrames(2);
    EXPECT_EQ(confetti(), situation == SeasonStepGuideViewType::AfterPurchase ? 1 : 0);
    RunSeconds(2);
    if (UIViewController::CheckView("EventPassPurchase_Spring_0"))
      UIViewController::HideView("EventPassPurchase_Spring_0");
    Get<BasePopup>("EventPass_Spring_0")->Hide();
    RunSeconds(1);
  }
}

TEST_F(LobbyEventPassPopupTest, StepsAheadOfThePointsLieShadedUntilThePointsReachThem) {
  UIViewController::ShowView("EventPass_Spring_0", std::string("Spring_2"));
  RunSeconds(1);
  ASSERT_EQ(Events().GetRewardPassStep("Spring_2"), 3);
  EXPECT_FALSE(Get("Step3/Shade")->IsActiveSelf());
  EXPECT_TRUE(Get("Step4/Shade")->IsActiveSelf());
  // Taking a reward redraws the rows; by then the points have reached step 4.
  Run()->EventPoint = 1000;
  ASSERT_TRUE(Events().AcceptReward("Spring_2", 1, false));
  RunSeconds(0.5);
  EXPECT_FALSE(Get("Step4/Shade")->IsActiveSelf());
}

TEST_F(LobbyEventPassPopupTest, AfterTheEventAtStepZeroThePressFliesWhatWasGivenAndOffersNoTicket) {
  PassPurchaseAfterEvent() = false;
  Run()->EventPoint = 0;
  const auto popup = ShowAfterTheEvent();
  EXPECT_EQ(Run()->GetRewardStep->Count(), 1) << "step 0's free reward";
  Tap(AreaOf("Guide/ReceiveAll").Center());
  RunSeconds(1);
  EXPECT_TRUE(popup->CanHide());
  EXPECT_FALSE(UIViewController::CheckView("EventPassPurchase_Spring_0")) << "no step reached that the ticket adds to";
  EXPECT_FALSE(PassPurchaseAfterEvent());
}

TEST_F(LobbyEventPassPopupTest, ItsCloseButtonTakesPressesCloseTogetherAsOne) {
  UIViewController::ShowView("EventPass_Spring_0", std::string("Spring_2"),
                             static_cast<int>(SeasonStepGuideViewType::AfterEvent));
  RunSeconds(1);
  int clicks = 0;
  Audio::Started().Add([&clicks](std::string_view id) { clicks += id == EnumName(SFX::xu_changjiande_dianji); });
  RunScript("tap EventPass_Spring_0/Panel/Close\nwait 0.1\ntap EventPass_Spring_0/Panel/Close\nwait 0.3");
  EXPECT_EQ(clicks, 1) << "the second press came too soon";
  EXPECT_TRUE(UIViewController::CheckView("EventPass_Spring_0")) << "it stays until the rewards have flown";
  RunScript("tap EventPass_Spring_0/Panel/Close\nwait 0.3");
  EXPECT_EQ(clicks, 2) << "a press a quarter second later counts";
}

TEST_F(LobbyEventPassPopupTest, TheBarCountsWithinTheStepAndTheTicketsMarksFollowAPurchaseWhileOpen) {
  UIViewController::ShowView("EventPass_Spring_0", std::string("Spring_2"));
  RunSeconds(1);
  const auto label = [] { return Get<Text>("EventPass_Spring_0/Panel/Body/Progress/Bar/Label")->GetText(); };
  const auto bar = [] { return Get<Slider>("EventPass_Spring_0/Panel/Body/Progress/Bar"); };
  struct Case {
    int points;
    std::string text, badge;
  };
  // Steps 3 and 4 lie at 90 and 140; the last, 14, at 1200.
  for (const auto& [points, text, badge] :
       {Case{90, "0 / 50", "3"}, Case{115, "25 / 50", "3"}, Case{1200, "", "14"}, Case{1500, "", "14"}}) {
    Run()->EventPoint = points;
    RunSeconds(0.6);
    EXPECT_EQ(label(), text) << points;
    EXPECT_EQ(Get<Text>("EventPass_Spring_0/Panel/Body/Progress/Step/Value")->GetText(), badge) << points;
  }
  EXPECT_EQ(bar()->Value(), bar()->MaxValue()) << "full at the top";

  const auto ticket = [] { return Get("EventPass_Spring_0/Panel/Body/Ticket")->IsActiveSelf(); };
  const auto owned = [] { return Get("EventPass_Spring_0/Panel/Body/Owned")->IsActiveSelf(); };
  EXPECT_TRUE(ticket());
  EXPECT_FALSE(owned());
  Events().SetPassVip("Spring_2");
  RunFrames(2);
  EXPECT_FALSE(ticket());
  EXPECT_TRUE(owned());
}

TEST_F(LobbyEventPassPopupTest, ARewardShowsItsButtonOnlyOnAReachedStepAndTheTicketsSideOnlyWithTheTicket) {
  UIViewController::ShowView("EventPass_Spring_0", std::string("Spring_2"));
  RunSeconds(1);
  const auto shown = [](const std::string& path) { return Get(path)->IsActiveSelf(); };
  EXPECT_TRUE(shown("Step3/Free/Accept"));
  EXPECT_FALSE(shown("Step4/Free/Accept")) << "not reached";
  EXPECT_FALSE(shown("Step3/Vip/Accept")) << "no ticket";
  EXPECT_TRUE(shown("Step3/Vip/Lock"));
  EXPECT_FALSE(shown("Step3/Free/Lock"));

  RunScript("tap Step4/Free\nwait 0.6");
  EXPECT_FALSE(UIViewController::CheckView("EventPassPurchase_Spring_0")) << "a free step ahead only shakes";
  RunScript("tap Step4/Vip\nwait 1");
  EXPECT_TRUE(UIViewController::CheckView("EventPassPurchase_Spring_0")) << "a locked golden one offers the ticket";
  Get<BasePopup>("EventPassPurchase_Spring_0")->Hide();
  RunSeconds(1);

  // Bought elsewhere while the pass is open.
  Events().SetPassVip("Spring_2");
  RunFrames(2);
  EXPECT_TRUE(shown("Step3/Vip/Accept"));
  EXPECT_FALSE(shown("Step3/Vip/Lock"));
  ASSERT_TRUE(Events().AcceptReward("Spring_2", 3, true));
  RunFrames(2);
  EXPECT_FALSE(shown("Step3/Vip/Accept"));
  EXPECT_TRUE(shown("Step3/Vip/Received"));
}

// A slot that cannot be taken shakes where it stands when tapped, and settles back.
TEST_F(LobbyEventPassPopupTest, ASlotThatCannotBeTakenShakesWhenTapped) {
  UIViewController::ShowView("EventPass_Spring_0", std::string("Spring_2"));
  RunSeconds(1);
  const Ref<Transform> slot = Get<Transform>("Step4/Free");
  const Vector3 rest = slot->LocalPosition();
  RunScript("tap Step4/Free");
  RunFrames(6);
  EXPECT_NE(slot->LocalPosition(), rest) << "shaking";
  RunSeconds(0.6);
  EXPECT_EQ(slot->LocalPosition(), rest);
}

TEST_F(LobbyEventPassPopupTest, TheListOpensOnTheReachedStepEachTimeAndAtTheTopStepAtItsEnd) {
  const auto list = [] { return Get<VirtualList>("EventPass_Spring_0/Panel/Body/Well/Scroll"); };
  const auto open = [] {
    UIViewController::ShowView("EventPass_Spring_0", std::string("Spring_2"));
    RunSeconds(1);
  };
  open();
  // The head is entry 0, so step 3 is entry 4, which starts where entry 3 ends.
  EXPECT_EQ(list()->ScrollPosition(), list()->CellEnd(3));
  EXPECT_EQ(list()->CellCount(), 16) << "the head and steps 0 to 14";
  list()->SetScrollPosition(0);
  Get<BasePopup>("EventPass_Spring_0")->Hide();
  RunSeconds(1);
  open();
  EXPECT_EQ(list()->ScrollPosition(), list()->CellEnd(3)) << "back on the reached step, not where it was left";

  Get<BasePopup>("EventPass_Spring_0")->Hide();
  RunSeconds(1);
  Run()->EventPoint = 1200;
  open();
  EXPECT_EQ(list()->ScrollPosition(), list()->ScrollSize()) << "the last step: the very end";
}

// Reloaded where it lies, the list stays where the player left it; reloaded, it goes back to the reached step; moved
// to a step, it shows that step first, and with a rebuild it lies past that entry. Without the run's record a reload
// says so and leaves the list where it was.
TEST_F(LobbyEventPassPopupTest, TheListReloadsInPlaceOrOnTheReachedStepAndMovesToAStep) {
  UIViewController::ShowView("EventPass_Spring_0", std::string("Spring_2"));
  RunSeconds(1);
  const Ref<VirtualList> list = Get<VirtualList>("EventPass_Spring_0/Panel/Body/Well/Scroll");
  auto& steps = *static_cast<ISeasonStepScrollerViewController*>(lookup::First(
      &list->GetObject(), lookup::Scope::Self, Inactive::Include, &lookup::CastTo<ISeasonStepScrollerViewController>));
  const float reached = list->CellEnd(3);
  ASSERT_EQ(list->ScrollPosition(), reached);
  const float elsewhere = list->CellEnd(8);
  list->SetScrollPosition(elsewhere);
  steps.ReloadCurrent().Forget();
  RunFrames(2);
  EXPECT_NEAR(list->ScrollPosition(), elsewhere, 1);
  steps.Reload().Forget();
  RunFrames(2);
  EXPECT_NEAR(list->ScrollPosition(), reached, 1);
  steps.MoveToStep(6, 0, false).Forget();
  RunFrames(2);
  EXPECT_NEAR(list->ScrollPosition(), list->CellStart(6) - 14, 1) << "entry 6 at the top, the 14 of spacing before it";
  steps.MoveToStep(10, 0, true).Forget();
  RunFrames(3);
  EXPECT_NEAR(list->ScrollPosition(), list->CellEnd(10), 1);

  User().LobbyEventLocal->LobbyEventDatas.Remove("Spring_2");
  steps.Reload().Forget();
  RunFrames(2);
  EXPECT_NEAR(list->ScrollPosition(), list->CellEnd(10), 1);
  const std::vector<std::string> errors = TakeErrors();
  EXPECT_TRUE(std::ranges::count(errors, std::string("LobbyEventPassScroller Spring_2 data is null!")) > 0);
}

// The steps run in their own order, whatever order the table lists them in.
TEST_F(LobbyEventPassPopupTest, TheStepsRunInStepOrderWhateverTheTablesOrder) {
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  auto& steps = tables["LobbyEventSeasonPass"];
  std::reverse(steps.begin(), steps.end());
  GameData::Load(tables.dump());
  UIViewController::ShowView("EventPass_Spring_0", std::string("Spring_2"));
  RunSeconds(1);
  const auto list = Get<VirtualList>("EventPass_Spring_0/Panel/Body/Well/Scroll");
  list->SetScrollPosition(0);
  RunFrames(2);
  const auto shown = [&list] {
    std::vector<std::string> names;
    for (const auto& cell : list->ActiveCells()) names.push_back(cell->GetObject().Name());
    return names;
  };
  EXPECT_EQ(shown(), (std::vector<std::string>{"Head", "Step0", "Step1"}));
  list->SetScrollPosition(list->ScrollSize());
  RunFrames(2);
  ASSERT_FALSE(shown().empty());
  EXPECT_EQ(shown().back(), "Step14");
}

// Opened again for another run, the list follows the new run, while a bar that already follows a run keeps it.
TEST_F(LobbyEventPassPopupTest, AnotherRunRekeysTheListButNotABarThatHasOne) {
  User().LobbyEventLocal->TryAddLobbyEventData("Spring_1")->EventPoint = 0;
  const auto label = [] { return Get<Text>("EventPass_Spring_0/Panel/Body/Progress/Bar/Label")->GetText(); };
  UIViewController::ShowView("EventPass_Spring_0", std::string("Spring_2"));
  RunSeconds(1);
  const std::string bar = label();
  const float scroll = Get<VirtualList>("EventPass_Spring_0/Panel/Body/Well/Scroll")->ScrollPosition();
  Get<BasePopup>("EventPass_Spring_0")->Hide();
  RunSeconds(1);
  UIViewController::ShowView("EventPass_Spring_0", std::string("Spring_1"));
  RunSeconds(1);
  EXPECT_EQ(label(), bar) << "the bar keeps its run";
  EXPECT_NE(Get<VirtualList>("EventPass_Spring_0/Panel/Body/Well/Scroll")->ScrollPosition(), scroll)
      << "the list opens on the new run's step";
}

// The way down runs the list to its last step, with one click for presses close together.
TEST_F(LobbyEventPassPopupTest, TheWayDownRunsToTheLastStepWithOneClick) {
  UIViewController::ShowView("EventPass_Spring_0", std::string("Spring_2"));
  RunSeconds(1);
  const auto list = Get<VirtualList>("EventPass_Spring_0/Panel/Body/Well/Scroll");
  ASSERT_LT(list->ScrollPosition(), list->ScrollSize());
  int clicks = 0;
  Audio::Started().Add([&clicks](std::string_view id) { clicks += id == EnumName(SFX::xu_changjiande_dianji); });
  const auto bottom = Get<Button>("EventPass_Spring_0/Panel/Body/Bottom");
  const float start = list->ScrollPosition();
  bottom->Click();
  RunSeconds(0.1);
  bottom->Click();
  RunSeconds(0.4);
  EXPECT_GT(list->ScrollPosition(), start);
  EXPECT_LT(list->ScrollPosition(), list->ScrollSize()) << "it glides down over a second";
  RunSeconds(1.6);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(list->ScrollPosition(), list->ScrollSize());
}

// Opened on a step well down the track, the pass offers a way back up; at the start there is nowhere up to go.
TEST_F(LobbyEventPassPopupTest, TheWayUpShowsOnlyAwayFromTheStartAndLeadsThere) {
  Run()->EventPoint = 400;
  UIViewController::ShowView("EventPass_Spring_0", std::string("Spring_2"));
  RunSeconds(1);
  const auto list = Get<VirtualList>("EventPass_Spring_0/Panel/Body/Well/Scroll");
  ASSERT_GT(list->ScrollPosition(), 0.1f * list->ScrollSize());
  ASSERT_TRUE(Get("Well/Top")->IsActiveInHierarchy());
  Tap(AreaOf("Well/Top").Center());
  RunSeconds(1);
  EXPECT_EQ(list->ScrollPosition(), 0);
  EXPECT_FALSE(Get("Well/Top")->IsActiveInHierarchy());
  // Scrolled back down past a tenth of the track, it is there again.
  list->SetScrollPosition(0.3f * list->ScrollSize());
  RunSeconds(0.2);
  EXPECT_TRUE(Get("Well/Top")->IsActiveInHierarchy());
}

}  // namespace

namespace {

// After the shop period the ticket still sells once the player confirms; a refused store keeps the offer, and a
// purchase begun from the after-event guide brings the pass back with the ticket's confetti.
TEST_F(LobbyEventPassPopupTest,
       AfterTheShopPeriodTheTicketAsksFirstKeepsItsOfferOnARefusalAndReopensThePassOnceBought) {
  BillingController::Instance()->Initialize();
  bool approve = false;
  StoreKit::Current().SetSheetPresenter(
      [&approve](const StoreSheetRequest&, StoreKit::SheetAnswer answer) { answer(approve); });
  PassPurchaseAfterEvent() = true;
  UIViewController::ShowView("EventPassPurchase_Spring_0", std::string("Spring_2"));
  RunSeconds(1);
  ASSERT_TRUE(Get("EventPassPurchase_Spring_0/Panel/Body/AfterEvent")->IsActiveSelf());
  EXPECT_FALSE(Get("EventPassPurchase_Spring_0/Panel/Body/Words")->IsActiveSelf());
  const auto buy = [] {
    Get<Button>("EventPassPurchase_Spring_0/Panel/Body/BuyButton")->Click();
    RunSeconds(0.5);
  };

  buy();
  ASSERT_TRUE(UIViewController::CheckView("Request")) << "the shop period is over: it asks first";
  const auto said = [](const char* path) { return Get<Text>(std::string("Request/Panel/") + path)->GetText(); };
  EXPECT_EQ(said("Body/Well/Message"), AppUtils::TermFormat("UILobbyEventPassPurchase_EventEnd"));
  EXPECT_EQ(said("Title/Label"), AppUtils::TermFormat("NameKey_GoldenTicket"));
  EXPECT_EQ(said("Body/Answers/OK/Label"), AppUtils::TermFormat("SeasonPassPopup_btn_activate"));
  EXPECT_EQ(said("Body/Answers/No/Label"), AppUtils::TermFormat("Text_Cancel"));
  Get<Button>("Request/Panel/Body/Answers/No")->Click();
  RunSeconds(1);
  EXPECT_FALSE(Run()->IsVip->Value());
  EXPECT_TRUE(UIViewController::CheckView("EventPassPurchase_Spring_0"));

  buy();
  Get<Button>("Request/Panel/Body/Answers/OK")->Click();
  RunSeconds(2);
  EXPECT_FALSE(Run()->IsVip->Value()) << "the store refused";
  EXPECT_TRUE(UIViewController::CheckView("EventPassPurchase_Spring_0"));
  EXPECT_TRUE(Get<Button>("EventPassPurchase_Spring_0/Panel/Body/BuyButton")->IsInteractable());
  EXPECT_TRUE(PassPurchaseAfterEvent());

  approve = true;
  buy();
  Get<Button>("Request/Panel/Body/Answers/OK")->Click();
  RunSeconds(2);
  EXPECT_TRUE(Run()->IsVip->Value());
  EXPECT_FALSE(UIViewController::CheckView("EventPassPurchase_Spring_0"));
  ASSERT_TRUE(UIViewController::CheckView("EventPass_Spring_0"));
  EXPECT_TRUE(Get("EventPass_Spring_0/Panel/Body/Confetti")->IsActiveSelf()) << "the after-purchase guide";
  EXPECT_FALSE(PassPurchaseAfterEvent());
}

}  // namespace

namespace {

TEST_F(LobbyEventPassPopupTest, ATicketBoughtFromAStepReopensThePassWithoutAGuide) {
  BillingController::Instance()->Initialize();
  StoreKit::Current().SetSheetPresenter([](const StoreSheetRequest&, StoreKit::SheetAnswer answer) { answer(true); });
  PassPurchaseAfterEvent() = false;
  UIViewController::ShowView("EventPassPurchase_Spring_0", std::string("Spring_2"));
  RunSeconds(1);
  EXPECT_TRUE(Get("EventPassPurchase_Spring_0/Panel/Body/Words")->IsActiveSelf()) << "its plain words";
  Get<Button>("EventPassPurchase_Spring_0/Panel/Body/BuyButton")->Click();
  RunSeconds(0.5);
  Get<Button>("Request/Panel/Body/Answers/OK")->Click();
  RunSeconds(2);
  EXPECT_TRUE(Run()->IsVip->Value());
  ASSERT_TRUE(UIViewController::CheckView("EventPass_Spring_0"));
  EXPECT_FALSE(Get("EventPass_Spring_0/Panel/Body/Confetti")->IsActiveSelf());
  EXPECT_FALSE(Get("EventPass_Spring_0/Panel/Body/Guide")->IsActiveSelf());
  EXPECT_TRUE(Get<BasePopup>("EventPass_Spring_0")->CanHide());
}

}  // namespace

namespace {

/// The same run on April 2, while it still takes points and its shop is open.
class LobbyEventPassShopTest : public LobbyEventPassPopupTest {
 protected:
  void SetUp() override { Open("2027-04-02T10:00:00"); }
};

// In the shop period the ticket sells without a question, once its button wakes: the press clicks, the ticket's points
// float up and are counted, the energy fills past its usual top, the pass comes back under confetti, and the profile
// keeps the ticket.
TEST_F(LobbyEventPassShopTest, InTheShopPeriodTheTicketSellsAtOnceWithItsPointsAndConfetti) {
  BillingController::Instance()->Initialize();
  StoreKit::Current().SetSheetPresenter([](const StoreSheetRequest&, StoreKit::SheetAnswer answer) { answer(true); });
  ASSERT_TRUE(Events().CanUseEventPoint("Spring_2"));
  // The lobby's layer of effects, where the points float up and the confetti falls.
  Spawn(R"(<Object name="Effects"><HudAnchors Are="Parent"/></Object>)");
  int clicks = 0;
  const ListenerToken heard =
      Audio::Started().Add([&clicks](std::string_view id) { clicks += id == EnumName(SFX::xu_changjiande_dianji); });
  UIViewController::ShowView("EventPassPurchase_Spring_0", std::string("Spring_2"));
  RunFrames(2);
  const auto button = Get<Button>("EventPassPurchase_Spring_0/Panel/Body/BuyButton");
  EXPECT_FALSE(button->IsInteractable()) << "a tap meant for the view below must not buy";
  RunSeconds(0.5);
  ASSERT_TRUE(button->IsInteractable());
  const EnergyController& energy = *EnergyController::Instance();
  const int usualMax = energy.MaxEnergy();
  const ProfileWrites writes;
  const size_t confetti = FindComponents<ParticleSystem>().size();
  button->Click();
  RunSeconds(0.3);
  EXPECT_FALSE(UIViewController::CheckView("Request")) << "nothing to ask while the shop is open";
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(Run()->IsVip->Value());
  EXPECT_EQ(Run()->EventPoint.Value(), 200) << "the ticket's hundred points";
  // The spring ticket raises the energy's top until the run ends, and fills it.
  EXPECT_GT(energy.MaxEnergy(), usualMax);
  EXPECT_EQ(User().Energy.Value(), energy.MaxEnergy());
  EXPECT_EQ(FindComponents<EffectText_LobbyEvent>().size(), 1u) << "the points float up";
  EXPECT_EQ(FindComponents<ParticleSystem>().size(), confetti + 1) << "confetti";
  ASSERT_TRUE(UIViewController::CheckView("EventPass_Spring_0"));
  ASSERT_FALSE(writes.Texts.empty());
  EXPECT_NE(writes.Texts.back().find(R"("IsVip":true)"), std::string::npos);
  Audio::Started().Remove(heard);
}

}  // namespace
